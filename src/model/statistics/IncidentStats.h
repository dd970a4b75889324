#pragma once
// The counters of one incident type in one district, kept in a duty's
// statistics and saved with the game.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"
#include "model/statistics/StatisticInfo.h"

class IncidentStats {
public:
    static void Describe(engine::ClassBuilder<IncidentStats>& c);

    IncidentStats() = default;
    IncidentStats(std::string typeId, std::vector<std::string> categories, int64_t districtId, std::string incidentId);

    void AddOccurrences(int32_t n) { occurrences += n; }
    void AddResolved(int32_t n) { resolved += n; }
    void AddFailed(int32_t n) { failed += n; }
    void AddTimedOut(int32_t n) { timedOut += n; }
    void AddOpinion(int32_t n) { opinion += n; }
    // Adds an incident's dead, billed, healed, imprisoned and hospitalized
    // counts; nothing for none.
    void AddInfo(const StatisticInfo* info);
    void AddImprisonedInfo(const StatisticInfo* info);
    void AddHospitalizedInfo(const StatisticInfo* info);
    // resolved / occurrences; 0 without occurrences.
    float OccurrenceEfficiency() const;
    void SetPopularity(float p) { popularity = p; }
    float GetPopularity() const { return popularity; }

    std::string incidentId;
    std::string incidentTypeId;
    std::vector<std::string> incidentTypeCategories;
    int32_t occurrences = 0;
    int32_t resolved = 0;
    int32_t failed = 0;
    int32_t timedOut = 0;
    int32_t opinion = 0;
    std::shared_ptr<StatisticInfo> info = std::make_shared<StatisticInfo>();
    int64_t districtId = 0;

private:
    // Written only by the incident statistics panel on its own copies.
    float popularity = 0;
};
