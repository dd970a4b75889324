/*
 * Supplies the measuring functions that objective scripts call by name, turning game state into
 * numbers that can be compared with a target. Describe exposes them to the scripts. Some count
 * items held by the current game, while others read statistics through Window, which spans the
 * duties since the objective started, or LastDuty, which covers one duty. Names given as script
 * text are turned into enum values or gear types by small helpers that throw when a name is
 * unknown.
 */
#include "story/objectives/ObjectiveFuncLibrary.h"

#include <fmt/format.h>

#include <stdexcept>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "calls/conversation/Conversation.h"
#include "calls/window/CallWindow.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "model/catalogue/EquipmentCatalogue.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/DutyServices.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"
#include "model/statistics/Statistics.h"
#include "model/statistics/StatisticsIncident.h"
#include "model/story/GenericObjective.h"
#include "story/events/security/FinalChase.h"

using engine::Log;

CR_REGISTER(ObjectiveFuncLibrary);

// Scripts reach these functions by the quoted names, so renaming one here breaks the objective
// texts that use it. A new function needs an entry here as well as its definition.
void ObjectiveFuncLibrary::Describe(engine::ClassBuilder<ObjectiveFuncLibrary>& c) {
    using L = ObjectiveFuncLibrary;
    c.method("CheckGearCount", &L::CheckGearCount).scriptCallable().params({"gearType"});
    c.method("CheckGearCountEquipped", &L::CheckGearCountEquipped).scriptCallable().params({"gearType"});
    c.method("CheckEffectivenessOfType", &L::CheckEffectivenessOfType).scriptCallable().params({"incidentType"});
    c.method("CheckEffectivenessOfCategory", &L::CheckEffectivenessOfCategory).scriptCallable().params({"category"});
    c.method("CheckEffectiveness", &L::CheckEffectiveness).scriptCallable();
    c.method("CheckEffectivenessOfIncident", &L::CheckEffectivenessOfIncident).scriptCallable().params({"incidentId"});
    c.method("CheckBigFireEffectiveness", &L::CheckBigFireEffectiveness).scriptCallable();
    c.method("CheckSolvedIncidentCount", &L::CheckSolvedIncidentCount).scriptCallable().params({"incidentId"});
    c.method("IncidentCount", &L::IncidentCount).scriptCallable().params({"incidentId"});
    c.method("FinalChaseEffectiveness", &L::FinalChaseEffectiveness).scriptCallable();
    c.method("CheckNegativeReputationInCategory", &L::CheckNegativeReputationInCategory)
        .scriptCallable()
        .params({"category"});
    c.method("CheckBudget", &L::CheckBudget).scriptCallable();
    c.method("CheckIncome", &L::CheckIncome).scriptCallable().params({"incomeType"});
    c.method("CheckSquadCount", &L::CheckSquadCount).scriptCallable().params({"serviceType"});
    c.method("CheckWounded", &L::CheckWounded).scriptCallable().params({"serviceType"});
    c.method("CheckTeamMemberCount", &L::CheckTeamMemberCount).scriptCallable().params({"serviceType"});
    c.method("CheckUnitCount", &L::CheckUnitCount).scriptCallable().params({"serviceType"});
    c.method("CheckUnitWithBonusCount", &L::CheckUnitWithBonusCount).scriptCallable().params({"bonus"});
    c.method("CheckCountOfCorrectAnswerInCall", &L::CheckCountOfCorrectAnswerInCall)
        .scriptCallable()
        .params({"callId"});
    c.method("CheckTimedOut", &L::CheckTimedOut).scriptCallable();
    c.method("CheckReputation", &L::CheckReputation).scriptCallable();
    c.method("CheckLastReputation", &L::CheckLastReputation).scriptCallable();
    c.method("CheckReputationOfCategory", &L::CheckReputationOfCategory).scriptCallable().params({"category"});
    c.method("CheckUnitBoughtType", &L::CheckUnitBoughtType).scriptCallable().params({"serviceType"});
    c.method("CheckUnitBought", &L::CheckUnitBought).scriptCallable().params({"vehicleTypeId"});
    c.method("CheckNoGuns", &L::CheckNoGuns).scriptCallable();
    c.method("CheckMembersDeaths", &L::CheckMembersDeaths).scriptCallable();
    c.method("CheckDispatcherBought", &L::CheckDispatcherBought).scriptCallable();
    c.method("CheckCivilDeaths", &L::CheckCivilDeaths).scriptCallable();
    c.method("CheckTicketsCash", &L::CheckTicketsCash).scriptCallable();
    c.method("CheckInjuredMembers", &L::CheckInjuredMembers).scriptCallable();
}

namespace {

using ObjectType = ManagementObject::ObjectType;

// The game measured; a script run without one is a script error.
LevelData& Game() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) throw std::runtime_error("no game to measure");
    // The facade keeps the game alive for the length of the script.
    return *game;
}

template <class E>
E EnumNamed(const std::string& name, const char* what) {
    // The text has to match a registered value name of the enum. An unknown name throws, so a typo
    // in a script is not mistaken for a count of zero.
    const std::optional<int64_t> value = engine::typeOf<E>()->EnumValueOf(name);
    if (!value) throw std::invalid_argument(fmt::format("unknown {0} '{1}'", what, name));
    return static_cast<E>(*value);
}

std::shared_ptr<GearType> GearTypeNamed(const std::string& id) {
    // Turns a missing catalogue entry into an exception, so callers can dereference the result
    // without a check.
    std::shared_ptr<GearType> type = EquipmentCatalogue::GearTypeById(id);
    if (!type) throw std::invalid_argument(fmt::format("unknown gear type '{0}'", id));
    return type;
}

template <class List, class Pred>
float CountIf(const List& list, Pred pred) {
    // Counts in float because the script functions return float. Null entries in the list are
    // passed over, so the predicate receives a real object.
    float n = 0;
    for (const auto& item : list)
        if (item && pred(*item)) ++n;
    return n;
}

}  // namespace

ObjectType ObjectiveFuncLibrary::ServiceType(const std::string& name) {
    return EnumNamed<ObjectType>(name, "service type");
}

VehicleBonus ObjectiveFuncLibrary::Bonus(const std::string& name) { return EnumNamed<VehicleBonus>(name, "bonus"); }

// The span grows with the objective: one started three duties ago is measured over the last three
// duties. A library without an objective asks for zero duties.
std::shared_ptr<Statistics> ObjectiveFuncLibrary::Window() const {
    // Called only for its exception when there is no game; the result is not needed.
    Game();
    return LevelDataHelper::GetStatsFromLastDuties(objective ? objective->DutiesSinceStart() : 0, true);
}

// The span is fixed at one duty, however long the objective has been running.
std::shared_ptr<Statistics> ObjectiveFuncLibrary::LastDuty() {
    Game();
    return LevelDataHelper::GetStatsFromLastDuties(1, true);
}

float ObjectiveFuncLibrary::CheckGearCount(std::string gearType) {
    // Looked up once, before the count, so an unknown id throws even when the game holds no gear.
    const std::shared_ptr<GearType> type = GearTypeNamed(gearType);
    return CountIf(Game().gears, [&](const GearInstance& g) {
        const GearType* t = g.GearType();
        // Gear whose type is missing is left out of the count.
        return t && t->Equals(type.get());
    });
}

float ObjectiveFuncLibrary::CheckGearCountEquipped(std::string gearType) {
    const std::shared_ptr<GearType> type = GearTypeNamed(gearType);
    // The counting is done by the helper; this call only makes sure that a game exists.
    Game();
    return static_cast<float>(LevelDataHelper::EquippedGearCount(*type));
}

// The incident type is passed on as plain text, without the name check that service types and
// bonuses get.
float ObjectiveFuncLibrary::CheckEffectivenessOfType(std::string incidentType) {
    return Window()->GetTypeEffectiveness(incidentType);
}

float ObjectiveFuncLibrary::CheckEffectivenessOfCategory(std::string category) {
    return Window()->GetCategoryEffectiveness(category);
}

// Unlike the type, category and incident variants, this one looks at the last duty alone, so
// earlier duties of the objective do not weigh on it.
float ObjectiveFuncLibrary::CheckEffectiveness() { return LastDuty()->OverallEfficiency(); }

float ObjectiveFuncLibrary::CheckEffectivenessOfIncident(std::string incidentId) {
    const float value = Window()->GetIncidentEffectiveness(incidentId);
    Log::Info(fmt::format("CheckingReputation of Incident From FuncLibrary: {0}", value));
    return value;
}

float ObjectiveFuncLibrary::CheckBigFireEffectiveness() {
    const float value = Window()->GetBigFireEffectivness();
    // A measurement, not a fault: below error level so a run stays clean.
    Log::Info(fmt::format("BIG FIRE EFF: {0}", value));
    return value;
}

float ObjectiveFuncLibrary::CheckSolvedIncidentCount(std::string incidentId) {
    // The statistics give a count, which is cast to the float the scripts work with.
    return static_cast<float>(Window()->GetIncidentSolvedCount(incidentId));
}

float ObjectiveFuncLibrary::IncidentCount(std::string incidentId) {
    return static_cast<float>(Window()->GetIncidentCount(incidentId));
}

// Gives 1 or 0, never a share. It takes a living president, no runaway left uncaught, and at least
// one solved incident with the configured call id within the objective's window.
float ObjectiveFuncLibrary::FinalChaseEffectiveness() {
    // Checked first, so a dead president gives 0 whatever the chases came to.
    if (DutyServices::Story().IsPresidentDead()) {
        Log::Info("President is dead, that why player lost the game");
        return 0;
    }
    // These counters are static members of FinalChase, so they do not belong to one objective and
    // are not limited to its window.
    const int32_t ran = FinalChase::runAwayFinalChaseOccurence;
    // No runaways counts as all caught, which also avoids dividing by zero. With 3 runaways and 2
    // solved the ratio is about 0.67 and the result is 0; with 3 of 3 it is 1.
    const bool everyRunawayCaught =
        ran == 0 || static_cast<float>(FinalChase::runAwayFinalChaseSolved) / static_cast<float>(ran) >= 1.0f;
    const std::string& callId = DevSection<EventConfig>().finalChaseEventConfig.callId;
    return everyRunawayCaught && CheckSolvedIncidentCount(callId) >= 1 ? 1.0f : 0.0f;
}

float ObjectiveFuncLibrary::CheckNegativeReputationInCategory(std::string /*category*/) {
    // Reads the running statistics directly instead of a window of duties; when there are none the
    // count is 0.
    const std::shared_ptr<Statistics>& running = Game().activeStatistics;
    if (!running) return 0;
    // Only a negative effect counts; an incident with an effect of exactly 0 is left out.
    return CountIf(running->incidentsRemovedFromMap,
                   [](const IStatisticsIncident& incident) { return incident.OpinionEffect() < 0; });
}

float ObjectiveFuncLibrary::CheckBudget() { return static_cast<float>(Game().Money()); }

float ObjectiveFuncLibrary::CheckIncome(std::string /*incomeType*/) {
    Game();
    return static_cast<float>(LevelDataHelper::GetIncomes());
}

float ObjectiveFuncLibrary::CheckSquadCount(std::string serviceType) {
    // The name is converted inside the predicate, once per squad. An unknown service type
    // therefore throws only when there is a squad to compare; an empty list gives 0.
    return CountIf(Game().squads, [&](const Squad& s) { return s.Type() == ServiceType(serviceType); });
}

float ObjectiveFuncLibrary::CheckWounded(std::string serviceType) {
    // Goes by the type of the injured member and reads the game's current list, not the
    // statistics, so someone no longer on that list is not counted.
    return CountIf(Game().injuredMembers, [&](const TeamMember& m) { return m.type == ServiceType(serviceType); });
}

// Adds up the members of all squads by each member's own type, not the squad's. Two squads with 4
// and 3 matching members give 7.
float ObjectiveFuncLibrary::CheckTeamMemberCount(std::string serviceType) {
    float n = 0;
    for (const auto& squad : Game().squads)
        if (squad)
            n += CountIf(squad->members, [&](const TeamMember& m) { return m.type == ServiceType(serviceType); });
    return n;
}

float ObjectiveFuncLibrary::CheckUnitCount(std::string serviceType) {
    // Counts vehicles held now, whenever they were acquired; CheckUnitBoughtType is the one that
    // measures purchases within the window.
    return CountIf(Game().vehicles, [&](const VehicleInstance& v) { return v.Type() == ServiceType(serviceType); });
}

float ObjectiveFuncLibrary::CheckUnitWithBonusCount(std::string bonus) {
    return CountIf(Game().vehicles, [&](const VehicleInstance& v) {
        const VehicleType* type = v.VehicleType();
        // A vehicle without a type cannot have a bonus and is not counted. Each vehicle counts
        // once, however many other bonuses its type has.
        return type && type->Bonuses.count(Bonus(bonus)) > 0;
    });
}

// The window keeps the duty's calls until the objectives of its end are
// decided, so a duty-end check still sees them.
float ObjectiveFuncLibrary::CheckCountOfCorrectAnswerInCall(std::string callId) {
    CallWindow* window = CallWindow::instance();
    // Without a call window there are no played calls to look at, so the answer is 0 and not a
    // script error.
    if (!window) return 0;
    // Uses find so that asking about a call that was not played adds no entry to the map. Such a
    // call, or one stored as null, gives 0.
    const auto played = window->conversationsPlayedThisDuty.find(callId);
    return played != window->conversationsPlayedThisDuty.end() && played->second ? played->second->amountOfCorrectAnswer
                                                                                 : 0.0f;
}

float ObjectiveFuncLibrary::CheckTimedOut() { return static_cast<float>(Window()->NumberOfIncidentsTimedOut()); }

// Opinion over the duties since the objective started; CheckLastReputation gives the same figure
// for the last duty only.
float ObjectiveFuncLibrary::CheckReputation() {
    Log::Info("CheckingReputation From FuncLibrary");
    return Window()->GetOpinion();
}

float ObjectiveFuncLibrary::CheckLastReputation() {
    Log::Info("CheckingReputation From FuncLibrary");
    return LastDuty()->GetOpinion();
}

float ObjectiveFuncLibrary::CheckReputationOfCategory(std::string category) {
    // Covers the same window as CheckReputation, narrowed to one category.
    return static_cast<float>(Window()->GetCategoryOpinion(category));
}

float ObjectiveFuncLibrary::CheckUnitBoughtType(std::string serviceType) {
    // The name is converted before the count is asked for, so an unknown service type throws even
    // when nothing was bought.
    return static_cast<float>(Window()->GetBoughtUnitsOfTypeCount(ServiceType(serviceType)));
}

// Takes the id of one vehicle type, where CheckUnitBoughtType takes a whole service. The id is not
// checked against a catalogue here.
float ObjectiveFuncLibrary::CheckUnitBought(std::string vehicleTypeId) {
    return static_cast<float>(Window()->GetBoughtUnitsCount(vehicleTypeId));
}

float ObjectiveFuncLibrary::CheckNoGuns() {
    Game();
    return LevelDataHelper::PoliceHasGuns() ? 1.0f : 0.0f;
}

// The one function here that returns a whole number; the others return float, so a script
// comparing the two mixes number types.
int32_t ObjectiveFuncLibrary::CheckMembersDeaths() { return Window()->GetDeathMembersCount(); }

float ObjectiveFuncLibrary::CheckDispatcherBought() { return static_cast<float>(Window()->GetBoughtDispatcherCount()); }

// Civilian deaths over the objective's window; deaths of team members are measured separately by
// CheckMembersDeaths.
float ObjectiveFuncLibrary::CheckCivilDeaths() { return static_cast<float>(Window()->GetCiviliansDeathCount()); }

// Measures the value of the tickets given, not how many there were.
float ObjectiveFuncLibrary::CheckTicketsCash() { return static_cast<float>(Window()->GetTicketsGivenValue()); }

// Takes the injuries recorded in the statistics window, while CheckWounded counts those on the
// game's injured list at this moment.
float ObjectiveFuncLibrary::CheckInjuredMembers() { return static_cast<float>(Window()->GetInjuredMembersCount()); }
