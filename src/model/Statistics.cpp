/*
 * Counts purchases, rewards and losses, and keeps the list of what happened to team members.
 * Purchases are tallied by department and by vehicle type id in two separate calls. The ratios and
 * the financial award are worked out from the stored counters, the model settings and the city's
 * career points. Member events go through NotifyTeamMemberEvent, which merges repeats before it
 * appends.
 */
#include "model/Statistics.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"
#include "model/ModelServices.h"
#include "model/ModelSettings.h"
#include "model/TeamMember.h"

CR_REGISTER(TeamMemberEvent);
CR_REGISTER(StatsInfo);
CR_REGISTER(Statistics);

using ObjectType = ManagementObject::ObjectType;

void Describe(engine::EnumBuilder<TeamMemberEvent::TeamMemberEventType>& e) {
    using T = TeamMemberEvent::TeamMemberEventType;
    e.value("NEW_LEVEL", T::NEW_LEVEL);
    e.value("INJURED", T::INJURED);
    e.value("DEAD", T::DEAD);
    e.value("PANDEMIC_ILL", T::PANDEMIC_ILL);
    e.value("DESTROYED", T::DESTROYED);
}

void TeamMemberEvent::Describe(engine::ClassBuilder<TeamMemberEvent>& c) {
    c.field("member", &TeamMemberEvent::member);
    c.field("type", &TeamMemberEvent::type);
}

// Gives access to the replaceable robot test; the default asks for the dynamic type. The
// constructor below also accepts an empty function and then leaves the event type as it was given.
std::function<bool(const TeamMember&)>& TeamMemberEvent::IsDefuseRobot() {
    static std::function<bool(const TeamMember&)> check = [](const TeamMember& m) {
        return dynamic_cast<const DefuseRobot*>(&m) != nullptr;
    };
    return check;
}

// A robot is not hurt or killed but destroyed: INJURED or DEAD for a DefuseRobot is stored as
// DESTROYED, while its NEW_LEVEL stays as it is. A null member keeps the given type.
TeamMemberEvent::TeamMemberEvent(std::shared_ptr<TeamMember> m, TeamMemberEventType t)
    : member(std::move(m)), type(t) {
    const auto& isRobot = IsDefuseRobot();
    if ((t == TeamMemberEventType::INJURED || t == TeamMemberEventType::DEAD) && member && isRobot && isRobot(*member))
        type = TeamMemberEventType::DESTROYED;
}

void StatsInfo::Describe(engine::ClassBuilder<StatsInfo>& c) {
    c.field("id", &StatsInfo::id);
    c.field("Finances", &StatsInfo::Finances);
    c.field("value", &StatsInfo::value);
}

void Statistics::Describe(engine::ClassBuilder<Statistics>& c) {
    c.field("opinion", &Statistics::opinion);
    c.field("ticketsGivenValue", &Statistics::ticketsGivenValue);
    c.field("techworksSolvedCount", &Statistics::techworksSolvedCount);
    c.field("firesSolvedCount", &Statistics::firesSolvedCount);
    c.field("financialAwards", &Statistics::financialAwards);
    c.field("overtimePenalty", &Statistics::overtimePenalty);
    c.field("missionRewards", &Statistics::missionRewards);
    c.field("spentMoney", &Statistics::spentMoney);
    c.field("maxReputationToGet", &Statistics::maxReputationToGet);
    c.field("collectedPositivelyReputation", &Statistics::collectedPositivelyReputation);
    c.field("boughtUnits", &Statistics::boughtUnits);
    c.field("boughtPoliceUnits", &Statistics::boughtPoliceUnits);
    c.field("boughtFireWorkUnits", &Statistics::boughtFireWorkUnits);
    c.field("boughtMedicUnits", &Statistics::boughtMedicUnits);
    c.field("boughtDispatchers", &Statistics::boughtDispatchers);
    c.field("injuredMembersCount", &Statistics::injuredMembersCount);
    c.field("deathMembersCount", &Statistics::deathMembersCount);
    c.field("civiliansDeathCount", &Statistics::civiliansDeathCount);
    c.field("extingushedCells", &Statistics::extingushedCells);
    c.field("bigFireOpinion", &Statistics::bigFireOpinion);
    c.field("bigFireMaxOpinion", &Statistics::bigFireMaxOpinion);
    c.field("boughtUnitsOfId", &Statistics::boughtUnitsOfId);
    // incidentsRemovedFromMap is never stored; incidentsStats is stored once the
    // incident counters are registered by their subsystem.
    c.field("lastDutyMemberEvents", &Statistics::lastDutyMemberEvents);
}

// A type other than the three departments adds to the total alone, so the department counters need
// not add up to boughtUnits. The count per vehicle id is untouched here.
void Statistics::SumBoughtUnits(ObjectType type, int32_t amount) {
    if (type == ObjectType::POLICE)
        boughtPoliceUnits += amount;
    else if (type == ObjectType::MEDICAL)
        boughtMedicUnits += amount;
    else if (type == ObjectType::FIRE)
        boughtFireWorkUnits += amount;
    boughtUnits += amount;
}

// Changes just the count for this id; an id seen for the first time starts from zero. Department
// counters and the total need the other overload.
void Statistics::SumBoughtUnits(const std::string& vehicleTypeId, int32_t amount) {
    boughtUnitsOfId[vehicleTypeId] += amount;
}

// For a type without its own counter this is the total over all types, not zero.
int32_t Statistics::GetBoughtUnitsOfTypeCount(ObjectType type) const {
    switch (type) {
        case ObjectType::POLICE: return boughtPoliceUnits;
        case ObjectType::MEDICAL: return boughtMedicUnits;
        case ObjectType::FIRE: return boughtFireWorkUnits;
        default: return boughtUnits;
    }
}

// Uses find rather than the index operator, so asking about an unknown id does not add an entry.
int32_t Statistics::GetBoughtUnitsCount(const std::string& vehicleTypeId) const {
    auto it = boughtUnitsOfId.find(vehicleTypeId);
    return it == boughtUnitsOfId.end() ? 0 : it->second;
}

// The result is not limited to 1: 3 of 4 gives 0.75 and 5 of 4 gives 1.25. A maximum of 0 is
// caught first to avoid dividing by zero.
float Statistics::OverallEfficiency() const {
    if (maxReputationToGet == 0) return 0.0f;
    return static_cast<float>(collectedPositivelyReputation) / static_cast<float>(maxReputationToGet);
}

// With nothing to gain the result is full, 1, unlike OverallEfficiency, which gives 0. Otherwise
// 15 of 20 gives 0.75, and a negative opinion is raised to 0.
float Statistics::GetBigFireEffectivness() const {
    if (bigFireMaxOpinion == 0) return 1.0f;
    return std::clamp(bigFireOpinion / static_cast<float>(bigFireMaxOpinion), 0.0f, 1.0f);
}

int32_t Statistics::FinancialAward(int64_t cityCareerPoints, int32_t moneyForOneCareerPoint, int32_t maxIncomePerDuty,
                                   int32_t baseIncome) {
    // Wide product: a large city must not wrap round to a negative award.
    const int64_t earned = cityCareerPoints * static_cast<int64_t>(moneyForOneCareerPoint);
    if (earned < 0) return 0;
    // The base income takes up part of the ceiling. With 200 points at 10 each, earned is 2000; a
    // maximum of 1500 and a base of 300 leave a cap of 1200, which is the award.
    const int64_t cap = static_cast<int64_t>(maxIncomePerDuty) - baseIncome;
    return static_cast<int32_t>(std::min(earned, cap));
}

// Overwrites the previous award instead of adding to it, so a repeated call with the same inputs
// gives the same figure.
void Statistics::CalculateFinancialAwards() {
    const ModelSettings s = ModelSettings::Current();
    financialAwards =
        FinancialAward(ModelServices().CityCareerPoints(), s.moneyForOneCareerPoint, s.maxIncomePerDuty, s.baseIncome);
}

// Members are compared by pointer. A repeat of a stored type is dropped, and a death replaces the
// same member's stored injury: INJURED followed by DEAD leaves one DEAD entry. A NEW_LEVEL entry
// of that member does not stop the search and stays beside it.
void Statistics::NotifyTeamMemberEvent(const std::shared_ptr<TeamMember>& member,
                                       TeamMemberEvent::TeamMemberEventType type) {
    using T = TeamMemberEvent::TeamMemberEventType;
    for (auto& entry : lastDutyMemberEvents) {
        if (!entry || entry->member != member) continue;
        if (entry->type == type) return;
        if (type == T::DEAD && entry->type == T::INJURED) {
            entry->SetEventType(T::DEAD);
            return;
        }
    }
    lastDutyMemberEvents.push_back(std::make_shared<TeamMemberEvent>(member, type));
}
