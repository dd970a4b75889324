/*
 * Gathers the figures of a duty: purchases, events of team members, incident results, reputation
 * and the financial award. An incident's occurrence must be notified before its outcome, because
 * only the occurrence makes the counter for its type and district; an outcome without a counter is
 * logged and dropped. The getters then sum those counters by incident, type or category. The
 * end-of-duty sums instead read incidentsRemovedFromMap and add to the reputation totals behind
 * OverallEfficiency and GetBigFireEffectivness. Whole-number sums are mostly made in 64 bits and
 * then held within the int32_t range.
 */
#include "model/statistics/Statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "model/statistics/IncidentStats.h"
#include "model/statistics/StatisticsIncident.h"
#include "model/game/ModelServices.h"
#include "model/game/ModelSettings.h"
#include "model/people/TeamMember.h"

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

// The check is built on the first call and the same object is returned from then on, so a
// replacement put into it holds for all later events.
SeamFn<bool(const TeamMember&)>& TeamMemberEvent::IsDefuseRobot() {
    static SeamFn<bool(const TeamMember&)> check{"TeamMemberEvent::IsDefuseRobot", [](const TeamMember& m) {
        return dynamic_cast<const DefuseRobot*>(&m) != nullptr;
    }};
    return check;
}

namespace {
// Made with the program, not by the first hurt team member: the seam map, made
// from what the registry holds, then lists it whatever ran before.
[[maybe_unused]] const auto& isDefuseRobotMadeAtStart = TeamMemberEvent::IsDefuseRobot();
}  // namespace

// Injury or death of a defuse robot is recorded as DESTROYED; other events, such as NEW_LEVEL,
// keep their type.
TeamMemberEvent::TeamMemberEvent(std::shared_ptr<TeamMember> m, TeamMemberEventType t)
    : member(std::move(m)), type(t) {
    const auto& isRobot = IsDefuseRobot();
    // The seam is tested before it is called, so with no check installed, or no member, the given
    // type stands.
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
    // incidentsRemovedFromMap is never stored: the live incidents go with the duty.
    c.field("incidentsStats", &Statistics::incidentsStats);
    c.field("lastDutyMemberEvents", &Statistics::lastDutyMemberEvents);
}

// Example: 2 POLICE units and then 1 of a type without its own counter leave boughtPoliceUnits at
// 2 and boughtUnits at 3.
void Statistics::SumBoughtUnits(ObjectType type, int32_t amount) {
    if (type == ObjectType::POLICE)
        boughtPoliceUnits += amount;
    else if (type == ObjectType::MEDICAL)
        boughtMedicUnits += amount;
    else if (type == ObjectType::FIRE)
        boughtFireWorkUnits += amount;
    boughtUnits += amount;
}

// Counts by vehicle type only and leaves the totals of the other overload alone. A type not seen
// before starts at 0.
void Statistics::SumBoughtUnits(const std::string& vehicleTypeId, int32_t amount) {
    boughtUnitsOfId[vehicleTypeId] += amount;
}

int32_t Statistics::GetBoughtUnitsOfTypeCount(ObjectType type) const {
    switch (type) {
        case ObjectType::POLICE: return boughtPoliceUnits;
        case ObjectType::MEDICAL: return boughtMedicUnits;
        case ObjectType::FIRE: return boughtFireWorkUnits;
        // A type without its own counter gets the total of all types, not 0.
        default: return boughtUnits;
    }
}

int32_t Statistics::GetBoughtUnitsCount(const std::string& vehicleTypeId) const {
    // Looks up with find, since operator[] would insert an entry and cannot be used in a const
    // method.
    auto it = boughtUnitsOfId.find(vehicleTypeId);
    return it == boughtUnitsOfId.end() ? 0 : it->second;
}

// Nothing obtainable gives 0. The result is not clamped, unlike that of GetBigFireEffectivness.
float Statistics::OverallEfficiency() const {
    if (maxReputationToGet == 0) return 0.0f;
    return static_cast<float>(collectedPositivelyReputation) / static_cast<float>(maxReputationToGet);
}

float Statistics::GetBigFireEffectivness() const {
    // With no big fire counted the result is full effectiveness, which also avoids dividing by
    // zero.
    if (bigFireMaxOpinion == 0) return 1.0f;
    // Example: an opinion of 30 out of 20 gives 1, and -5 out of 20 gives 0.
    return std::clamp(bigFireOpinion / static_cast<float>(bigFireMaxOpinion), 0.0f, 1.0f);
}

int32_t Statistics::FinancialAward(int64_t cityCareerPoints, int32_t moneyForOneCareerPoint, int32_t maxIncomePerDuty,
                                   int32_t baseIncome) {
    // Wide product: a large city must not wrap round to a negative award.
    const int64_t earned = cityCareerPoints * static_cast<int64_t>(moneyForOneCareerPoint);
    if (earned < 0) return 0;
    // The base income uses up part of the duty's maximum. Example: 500 points at 10 each earn
    // 5000, but a maximum of 4000 with a base of 1000 leaves 3000 as the award.
    const int64_t cap = static_cast<int64_t>(maxIncomePerDuty) - baseIncome;
    return static_cast<int32_t>(std::min(earned, cap));
}

void Statistics::CalculateFinancialAwards() {
    const ModelSettings s = ModelSettings::Current();
    // Replaces the earlier award instead of adding to it, so it can be worked out again when
    // points change.
    financialAwards =
        FinancialAward(ModelCity().CityCareerPoints(), s.moneyForOneCareerPoint, s.maxIncomePerDuty, s.baseIncome);
}

// Keeps the list short per member: a repeated event is dropped, and a death takes the place of an
// earlier injury. Example: INJURED, NEW_LEVEL, DEAD for one person leaves DEAD, NEW_LEVEL.
void Statistics::NotifyTeamMemberEvent(const std::shared_ptr<TeamMember>& member,
                                       TeamMemberEvent::TeamMemberEventType type) {
    using T = TeamMemberEvent::TeamMemberEventType;
    for (auto& entry : lastDutyMemberEvents) {
        // The scan goes on past entries of the same member with unrelated types, since a later one
        // may still match.
        if (!entry || entry->member != member) continue;
        if (entry->type == type) return;
        if (type == T::DEAD && entry->type == T::INJURED) {
            entry->SetEventType(T::DEAD);
            return;
        }
    }
    lastDutyMemberEvents.push_back(std::make_shared<TeamMemberEvent>(member, type));
}

// ---- incident counters -------------------------------------------------------

namespace {
// Example: 3,000,000,000 becomes 2,147,483,647 instead of wrapping to a negative number.
int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Toward zero, held within the int range (a huge or broken figure must not
// become undefined behaviour).
int32_t WholeTowardZero(double v) {
    // NaN needs its own test because clamping does not remove it, and casting it to an integer is
    // undefined.
    if (std::isnan(v)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(v), static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
}

// Differs from WholeTowardZero only below zero: -2.7 becomes -3 here and -2 there.
int32_t WholeRoundedDown(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int32_t>(std::clamp(std::floor(v), static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
}

void WarnNoCounter(const IStatisticsIncident& incident, const char* what) {
    engine::Log::Warning("Cannot add stats for incident '" + incident.TypeId() + "' at district " +
                         std::to_string(incident.DistrictId()) + " (" + what + ")");
}

float Ratio(int64_t resolved, int64_t occurrences) {
    // No occurrences counts as fully effective here, while IncidentStats::OccurrenceEfficiency
    // gives 0 for the same case.
    if (occurrences == 0) return 1.0f;
    return static_cast<float>(static_cast<double>(resolved) / static_cast<double>(occurrences));
}

template <class F>
int32_t SumOver(const std::vector<std::shared_ptr<IncidentStats>>& counters, F field) {
    // The sum is wide and is limited once at the end, so two counters of 2,000,000,000 give the
    // int32_t maximum and not a wrapped value.
    int64_t sum = 0;
    for (const auto& c : counters)
        if (c) sum += field(*c);
    return Saturate(sum);
}
}  // namespace

// Type and district together are the key of a counter. The first match is returned, null if there
// is none.
std::shared_ptr<IncidentStats> Statistics::GetIncidentStatsPerDistrict(const std::string& typeId,
                                                                       int64_t districtId) const {
    for (const auto& c : incidentsStats)
        if (c && c->incidentTypeId == typeId && c->districtId == districtId) return c;
    return nullptr;
}

// Does not look for an existing counter, so the caller must have done so; a second one for the
// same pair would be hidden behind the first. The incident's Name() becomes the counter's
// incidentId.
std::shared_ptr<IncidentStats> Statistics::AddIncidentToStats(const IStatisticsIncident& incident) {
    auto counter = std::make_shared<IncidentStats>(incident.TypeId(), incident.TypeCategories(), incident.DistrictId(),
                                                   incident.Name());
    incidentsStats.push_back(counter);
    return counter;
}

void Statistics::NotifyIncidentOccurrence(const IStatisticsIncident& incident, int32_t occurrences) {
    auto counter = GetIncidentStatsPerDistrict(incident.TypeId(), incident.DistrictId());
    // Later incidents of the same type and district share this counter, which keeps the name of
    // the incident that made it.
    if (!counter) counter = AddIncidentToStats(incident);
    counter->AddOccurrences(occurrences);
}

void Statistics::NotifyIncidentResolved(const IStatisticsIncident& incident, int32_t count) {
    auto counter = GetIncidentStatsPerDistrict(incident.TypeId(), incident.DistrictId());
    if (!counter) return WarnNoCounter(incident, "RESOLVED");
    // The opinion effect is added once per call, whatever the count, and loses its fraction each
    // time. Example: an effect of 4.8 with a count of 3 adds 4 to opinion and 3 to resolved.
    counter->AddOpinion(WholeTowardZero(incident.OpinionEffect()));
    counter->AddResolved(count);
}

void Statistics::NotifyIncidentFailed(const IStatisticsIncident& incident, int32_t count) {
    auto counter = GetIncidentStatsPerDistrict(incident.TypeId(), incident.DistrictId());
    if (!counter) return WarnNoCounter(incident, "FAILED");
    // A failure brings its opinion effect too, and a negative one lowers the counter's opinion:
    // -2.7 adds -2.
    counter->AddOpinion(WholeTowardZero(incident.OpinionEffect()));
    counter->AddFailed(count);
}

void Statistics::NotifyIncidentTimedOut(const IStatisticsIncident& incident, int32_t count) {
    auto counter = GetIncidentStatsPerDistrict(incident.TypeId(), incident.DistrictId());
    if (!counter) return WarnNoCounter(incident, "TIMEOUT");
    counter->AddOpinion(WholeTowardZero(incident.OpinionEffect()));
    counter->AddTimedOut(count);
}

void Statistics::SetIncidentStatisticInfo(const IStatisticsIncident& incident, const StatisticInfo& info) {
    auto counter = GetIncidentStatsPerDistrict(incident.TypeId(), incident.DistrictId());
    if (!counter) return WarnNoCounter(incident, "SETSTATS");
    // Despite the Set in the name this adds to the counter's lines, so each incident's figures
    // should be passed once.
    counter->AddInfo(&info);
}

void Statistics::AddIncidentImprisonedInfo(const IStatisticsIncident& incident, const StatisticInfo& info) {
    auto counter = GetIncidentStatsPerDistrict(incident.TypeId(), incident.DistrictId());
    if (!counter) return WarnNoCounter(incident, "SETSTATS");
    // Touches the imprisoned line alone, so dead, billed, healed and hospitalized people are not
    // counted again.
    counter->AddImprisonedInfo(&info);
}

void Statistics::AddIncidentHospitalizedInfo(const IStatisticsIncident& incident, const StatisticInfo& info) {
    auto counter = GetIncidentStatsPerDistrict(incident.TypeId(), incident.DistrictId());
    if (!counter) return WarnNoCounter(incident, "SETSTATS");
    counter->AddHospitalizedInfo(&info);
}

int32_t Statistics::NumberOfIncidentsResolved() const {
    return SumOver(incidentsStats, [](const IncidentStats& c) { return c.resolved; });
}

// Whatever is not resolved counts, failed and timed-out incidents included. Example: 10
// occurrences with 6 resolved and 3 timed out give 4.
int32_t Statistics::NumberOfIncidentsUnresolved() const {
    return Saturate(static_cast<int64_t>(SumOver(incidentsStats, [](const IncidentStats& c) { return c.occurrences; })) -
                    NumberOfIncidentsResolved());
}

int32_t Statistics::NumberOfIncidentsTimedOut() const {
    return SumOver(incidentsStats, [](const IncidentStats& c) { return c.timedOut; });
}

std::shared_ptr<StatisticInfo> Statistics::GetStatisticInfo() const {
    // The sum is a new object, so changing it leaves the counters as they were.
    auto sum = std::make_shared<StatisticInfo>();
    for (const auto& c : incidentsStats)
        if (c && c->info) sum->Add(*c->info);
    return sum;
}

// Matches the name stored when the counter was made and returns the first such counter; null if
// there is none.
std::shared_ptr<IncidentStats> Statistics::GetIncidentStatsOfIncident(const std::string& incidentId) const {
    for (const auto& c : incidentsStats)
        if (c && c->incidentId == incidentId) return c;
    return nullptr;
}

float Statistics::GetIncidentEffectiveness(const std::string& incidentId) const {
    auto c = GetIncidentStatsOfIncident(incidentId);
    // An incident without a counter gives 1, the same as one that never occurred.
    return c ? Ratio(c->resolved, c->occurrences) : 1.0f;
}

int32_t Statistics::GetIncidentSolvedCount(const std::string& incidentId) const {
    auto c = GetIncidentStatsOfIncident(incidentId);
    return c ? c->resolved : 0;
}

int32_t Statistics::GetIncidentCount(const std::string& incidentId) const {
    auto c = GetIncidentStatsOfIncident(incidentId);
    return c ? c->occurrences : 0;
}

// Gives one entry per district that has the type. The entries are the live counters, not copies.
std::vector<std::shared_ptr<IncidentStats>> Statistics::GetIncidentStatsOfType(const std::string& typeId) const {
    std::vector<std::shared_ptr<IncidentStats>> out;
    for (const auto& c : incidentsStats)
        if (c && c->incidentTypeId == typeId) out.push_back(c);
    return out;
}

int32_t Statistics::GetTypeResolved(const std::string& typeId) const {
    return SumOver(GetIncidentStatsOfType(typeId), [](const IncidentStats& c) { return c.resolved; });
}

int32_t Statistics::GetTypeOccurrences(const std::string& typeId) const {
    return SumOver(GetIncidentStatsOfType(typeId), [](const IncidentStats& c) { return c.occurrences; });
}

// Divides the sums over all districts rather than averaging their ratios. Example: 1 of 1 and 0 of
// 3 give 0.25, not 0.5.
float Statistics::GetTypeEffectiveness(const std::string& typeId) const {
    return Ratio(GetTypeResolved(typeId), GetTypeOccurrences(typeId));
}

std::vector<std::shared_ptr<IncidentStats>> Statistics::GetIncidentStatsOfCategory(const std::string& category) const {
    std::vector<std::shared_ptr<IncidentStats>> out;
    for (const auto& c : incidentsStats) {
        if (!c) continue;
        const auto& cats = c->incidentTypeCategories;
        // A counter with several categories is found under each of them, so category figures can
        // add up to more than the duty's total.
        if (std::find(cats.begin(), cats.end(), category) != cats.end()) out.push_back(c);
    }
    return out;
}

float Statistics::GetCategoryEffectiveness(const std::string& category) const {
    const auto counters = GetIncidentStatsOfCategory(category);
    return Ratio(SumOver(counters, [](const IncidentStats& c) { return c.resolved; }),
                 SumOver(counters, [](const IncidentStats& c) { return c.occurrences; }));
}

int32_t Statistics::GetCategoryOpinion(const std::string& category) const {
    return SumOver(GetIncidentStatsOfCategory(category), [](const IncidentStats& c) { return c.opinion; });
}

// ---- end of duty -----------------------------------------------------------------

void Statistics::SaveActiveReputationState() {
    // Both sums add to stored totals and leave incidentsRemovedFromMap as it is, so a second run
    // over the same incidents would count them again.
    SumPositiveReputation();
    SumMaxDutyReputation();
}

void Statistics::SumPositiveReputation() {
    float positive = 0;
    for (const auto& incident : incidentsRemovedFromMap) {
        if (!incident) continue;
        const float effect = incident->OpinionEffect();
        // Negative effects are left out, not subtracted; a NaN effect fails the comparison and is
        // left out too.
        if (effect > 0) positive += effect;
    }
    // The fraction is cut once, after summing. Example: effects of 1.6 and 1.6 make 3.2 and add 3,
    // whereas the incident counters cut each one and get 2.
    collectedPositivelyReputation =
        Saturate(static_cast<int64_t>(collectedPositivelyReputation) + WholeTowardZero(positive));
}

void Statistics::SumMaxDutyReputation() {
    const int32_t bigFireBasicOpinion = ModelSettings::Current().bigFireBasicOpinion;
    // Starts from the stored total, so earlier sums are kept.
    int64_t obtainable = maxReputationToGet;
    for (const auto& incident : incidentsRemovedFromMap) {
        if (!incident) continue;
        const std::vector<IncidentSceneOpinion> scenes = incident->SceneOpinions();
        for (const auto& scene : scenes) {
            if (!scene.active) continue;
            // The larger of the scene's final effect and its maximum counts, so a scene that went
            // beyond its maximum also raises what was obtainable. Example: with a maximum of 10, a
            // final effect of 12.7 counts 12 and one of 7 counts 10.
            obtainable += scene.finalOpinionEffect > static_cast<float>(scene.maximumOpinionEffect)
                              ? WholeRoundedDown(scene.finalOpinionEffect)
                              : scene.maximumOpinionEffect;
        }
        // Only the first scene decides whether the incident is a big fire, and the empty test must
        // come before front(). The incident then counts once with its whole effect, however many
        // scenes it has. Example: with a basic opinion of 50, two big fires with effects of 40 and
        // 20 add 60 and 100, an effectiveness of 0.6.
        if (!scenes.empty() && !scenes.front().merged && scenes.front().bigFire) {
            bigFireOpinion += incident->OpinionEffect();
            bigFireMaxOpinion = Saturate(static_cast<int64_t>(bigFireMaxOpinion) + bigFireBasicOpinion);
        }
    }
    maxReputationToGet = Saturate(obtainable);
}
