#pragma once
// The five per-incident counters that the duty statistics show: billed, dead,
// hospitalized, healed and imprisoned people.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"
#include "model/statistics/Statistics.h"

class StatisticInfo {
public:
    static void Describe(engine::ClassBuilder<StatisticInfo>& c);

    // Makes the five lines, each at 0.
    StatisticInfo();

    // A new line of that id, also appended to stats.
    std::shared_ptr<StatsInfo> CreateNewStat(const std::string& id);

    std::shared_ptr<StatsInfo> billed;
    std::shared_ptr<StatsInfo> dead;
    std::shared_ptr<StatsInfo> hospitalized;
    std::shared_ptr<StatsInfo> healed;
    std::shared_ptr<StatsInfo> imprisoned;
    // The same five lines, in that order.
    std::vector<std::shared_ptr<StatsInfo>> stats;

    // The value of a line; 0 for a line a save left out.
    static int32_t ValueOf(const std::shared_ptr<StatsInfo>& line) { return line ? line->value : 0; }
    // Adds the other's five lines (all of them, or only imprisoned or
    // hospitalized) to these.
    void Add(const StatisticInfo& other);
    void AddImprisoned(const StatisticInfo& other);
    void AddHospitalized(const StatisticInfo& other);
    // After reading a save: every line is there again.
    void EnsureLines();
};
