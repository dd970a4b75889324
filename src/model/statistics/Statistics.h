#pragma once
// The figures of one duty, and also sums over several duties (the facade adds
// duty records into a fresh one).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"
#include "engine/core/Seam.h"
#include "model/catalogue/ManagementObject.h"

class TeamMember;
class IncidentStats;
class IStatisticsIncident;
class StatisticInfo;

class TeamMemberEvent {
public:
    enum class TeamMemberEventType : int32_t { NEW_LEVEL = 0, INJURED = 1, DEAD = 2, PANDEMIC_ILL = 3, DESTROYED = 4 };

    static void Describe(engine::ClassBuilder<TeamMemberEvent>& c);

    TeamMemberEvent() = default;
    // INJURED or DEAD of a defuse robot is stored as DESTROYED.
    TeamMemberEvent(std::shared_ptr<TeamMember> member, TeamMemberEventType type);

    void SetEventType(TeamMemberEventType t) { type = t; }

    // Tells whether a member is a defuse robot; tests install their own.
    static SeamFn<bool(const TeamMember&)>& IsDefuseRobot();

    std::shared_ptr<TeamMember> member;
    TeamMemberEventType type = TeamMemberEventType::NEW_LEVEL;
};
void Describe(engine::EnumBuilder<TeamMemberEvent::TeamMemberEventType>& e);

// One labelled line of a statistics list.
class StatsInfo {
public:
    static void Describe(engine::ClassBuilder<StatsInfo>& c);

    StatsInfo() = default;
    StatsInfo(std::string id, bool finances) : id(std::move(id)), Finances(finances) {}

    const std::string& Id() const { return id; }
    bool IsFinances() const { return Finances; }
    int32_t Value() const { return value; }
    void AddValue(int32_t amount) { value += amount; }

    std::string id;
    bool Finances = false;
    int32_t value = 0;
};

class Statistics {
public:
    static void Describe(engine::ClassBuilder<Statistics>& c);

    float GetOpinion() const { return opinion; }
    int32_t GetTicketsGivenValue() const { return ticketsGivenValue; }
    int32_t GetTechworksSolved() const { return techworksSolvedCount; }
    int32_t GetFiresSolved() const { return firesSolvedCount; }
    int32_t GetFinancialAwards() const { return financialAwards; }
    int32_t OvertimePenalty() const { return overtimePenalty; }
    void SetOvertimePenalty(int32_t v) { overtimePenalty = v; }
    int32_t GetMissionRewards() const { return missionRewards; }
    int32_t GetSpentMoney() const { return spentMoney; }
    int32_t GetInjuredMembersCount() const { return injuredMembersCount; }
    int32_t GetExtinguishedCells() const { return extingushedCells; }
    int32_t GetCiviliansDeathCount() const { return civiliansDeathCount; }
    int32_t GetBoughtDispatcherCount() const { return boughtDispatchers; }
    float GetBigFireOpinion() const { return bigFireOpinion; }
    int32_t GetBigFireMaxOpinion() const { return bigFireMaxOpinion; }
    int32_t GetMaxRepToGet() const { return maxReputationToGet; }
    int32_t GetCollectedPosRep() const { return collectedPositivelyReputation; }
    int32_t GetDeathMembersCount() const { return deathMembersCount; }

    void SumTicketsGivenValue(int32_t v) { ticketsGivenValue += v; }
    void SumTechworksSolved(int32_t v) { techworksSolvedCount += v; }
    void SumFiresSolved(int32_t v) { firesSolvedCount += v; }
    void SumFinancialAwards(int32_t v) { financialAwards += v; }
    void SumOvertimePenalty(int32_t v) { overtimePenalty += v; }
    void SumMissionRewards(int32_t v) { missionRewards += v; }
    void SumSpentMoney(int32_t v) { spentMoney += v; }
    void SumDeathMembers(int32_t v) { deathMembersCount += v; }
    void SumDeathCivilians(int32_t v) { civiliansDeathCount += v; }
    void SumExtingushedCells(int32_t v) { extingushedCells += v; }
    void SumBoughtDispatcher(int32_t v) { boughtDispatchers += v; }
    void SumInjuredMember(int32_t v) { injuredMembersCount += v; }
    void SumOpinion(float v) { opinion += v; }
    void SumOverallReputationToGet(int32_t v) { maxReputationToGet += v; }
    void SumPositiveReputation(int32_t v) { collectedPositivelyReputation += v; }
    void SumBigfiresOpinion(float opinionValue, int32_t maxOpinion) {
        bigFireOpinion = opinionValue;
        bigFireMaxOpinion = maxOpinion;
    }

    // POLICE, MEDICAL and FIRE have counts of their own; every call also counts
    // in boughtUnits.
    void SumBoughtUnits(ManagementObject::ObjectType type, int32_t amount);
    void SumBoughtUnits(const std::string& vehicleTypeId, int32_t amount);
    int32_t GetBoughtUnitsOfTypeCount(ManagementObject::ObjectType type) const;
    int32_t GetBoughtUnitsCount(const std::string& vehicleTypeId) const;

    // collectedPositivelyReputation / maxReputationToGet; 0 when nothing was obtainable.
    float OverallEfficiency() const;
    // bigFireOpinion / bigFireMaxOpinion clamped to 0..1; 1 without big fires.
    float GetBigFireEffectivness() const;

    // Replaces financialAwards with the award for the city's career points.
    void CalculateFinancialAwards();
    static int32_t FinancialAward(int64_t cityCareerPoints, int32_t moneyForOneCareerPoint, int32_t maxIncomePerDuty,
                                  int32_t baseIncome);

    void NotifyTeamMemberEvent(const std::shared_ptr<TeamMember>& member, TeamMemberEvent::TeamMemberEventType type);

    // --- incident counters, one per incident type and district
    // Creates the counter when missing (named after the incident).
    void NotifyIncidentOccurrence(const IStatisticsIncident& incident, int32_t occurrences);
    // On an existing counter: the incident's opinion effect and the count.
    // Without one, a warning and nothing else.
    void NotifyIncidentResolved(const IStatisticsIncident& incident, int32_t resolved);
    void NotifyIncidentFailed(const IStatisticsIncident& incident, int32_t failed);
    void NotifyIncidentTimedOut(const IStatisticsIncident& incident, int32_t count);
    void SetIncidentStatisticInfo(const IStatisticsIncident& incident, const StatisticInfo& info);
    void AddIncidentImprisonedInfo(const IStatisticsIncident& incident, const StatisticInfo& info);
    void AddIncidentHospitalizedInfo(const IStatisticsIncident& incident, const StatisticInfo& info);
    std::shared_ptr<IncidentStats> GetIncidentStatsPerDistrict(const std::string& typeId, int64_t districtId) const;
    std::shared_ptr<IncidentStats> AddIncidentToStats(const IStatisticsIncident& incident);

    int32_t NumberOfIncidentsResolved() const;
    int32_t NumberOfIncidentsUnresolved() const;
    int32_t NumberOfIncidentsTimedOut() const;
    // Sums of the five lines over every counter.
    std::shared_ptr<StatisticInfo> GetStatisticInfo() const;
    std::shared_ptr<IncidentStats> GetIncidentStatsOfIncident(const std::string& incidentId) const;
    // resolved / occurrences of the first counter of that incident; 1 without
    // a counter or without occurrences.
    float GetIncidentEffectiveness(const std::string& incidentId) const;
    int32_t GetIncidentSolvedCount(const std::string& incidentId) const;
    int32_t GetIncidentCount(const std::string& incidentId) const;
    std::vector<std::shared_ptr<IncidentStats>> GetIncidentStatsOfType(const std::string& typeId) const;
    int32_t GetTypeResolved(const std::string& typeId) const;
    int32_t GetTypeOccurrences(const std::string& typeId) const;
    // Total resolved / total occurrences; 1 when there were none.
    float GetTypeEffectiveness(const std::string& typeId) const;
    std::vector<std::shared_ptr<IncidentStats>> GetIncidentStatsOfCategory(const std::string& category) const;
    float GetCategoryEffectiveness(const std::string& category) const;
    int32_t GetCategoryOpinion(const std::string& category) const;

    // --- end of duty
    // Collected and obtainable reputation and the big fires, from the
    // incidents that left the map.
    void SaveActiveReputationState();
    void SumPositiveReputation();
    void SumMaxDutyReputation();

    float opinion = 0;
    int32_t ticketsGivenValue = 0;
    int32_t techworksSolvedCount = 0;
    int32_t firesSolvedCount = 0;
    int32_t financialAwards = 0;
    int32_t overtimePenalty = 0;
    int32_t missionRewards = 0;
    int32_t spentMoney = 0;
    int32_t maxReputationToGet = 0;
    int32_t collectedPositivelyReputation = 0;
    int32_t boughtUnits = 0;
    int32_t boughtPoliceUnits = 0;
    int32_t boughtFireWorkUnits = 0;
    int32_t boughtMedicUnits = 0;
    int32_t boughtDispatchers = 0;
    int32_t injuredMembersCount = 0;
    int32_t deathMembersCount = 0;
    int32_t civiliansDeathCount = 0;
    int32_t extingushedCells = 0;
    float bigFireOpinion = 0;
    int32_t bigFireMaxOpinion = 0;
    std::map<std::string, int32_t> boughtUnitsOfId;
    std::vector<std::shared_ptr<IStatisticsIncident>> incidentsRemovedFromMap;  // not stored
    std::vector<std::shared_ptr<IncidentStats>> incidentsStats;
    std::vector<std::shared_ptr<TeamMemberEvent>> lastDutyMemberEvents;
};
