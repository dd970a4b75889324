#include "story/objectives/ObjectiveFuncLibrary.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "model/catalogue/VehicleType.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"
#include "model/statistics/Statistics.h"
#include "model/story/GenericObjective.h"

using engine::Log;

CR_REGISTER(ObjectiveFuncLibrary);

void ObjectiveFuncLibrary::Describe(engine::ClassBuilder<ObjectiveFuncLibrary>& c) {
    using L = ObjectiveFuncLibrary;
    c.method("CheckEffectivenessOfType", &L::CheckEffectivenessOfType).scriptCallable().params({"incidentType"});
    c.method("CheckEffectivenessOfCategory", &L::CheckEffectivenessOfCategory).scriptCallable().params({"category"});
    c.method("CheckEffectiveness", &L::CheckEffectiveness).scriptCallable();
    c.method("CheckEffectivenessOfIncident", &L::CheckEffectivenessOfIncident).scriptCallable().params({"incidentId"});
    c.method("CheckBigFireEffectiveness", &L::CheckBigFireEffectiveness).scriptCallable();
    c.method("CheckSolvedIncidentCount", &L::CheckSolvedIncidentCount).scriptCallable().params({"incidentId"});
    c.method("IncidentCount", &L::IncidentCount).scriptCallable().params({"incidentId"});
    c.method("CheckBudget", &L::CheckBudget).scriptCallable();
    c.method("CheckIncome", &L::CheckIncome).scriptCallable().params({"incomeType"});
    c.method("CheckSquadCount", &L::CheckSquadCount).scriptCallable().params({"serviceType"});
    c.method("CheckWounded", &L::CheckWounded).scriptCallable().params({"serviceType"});
    c.method("CheckTeamMemberCount", &L::CheckTeamMemberCount).scriptCallable().params({"serviceType"});
    c.method("CheckUnitCount", &L::CheckUnitCount).scriptCallable().params({"serviceType"});
    c.method("CheckUnitWithBonusCount", &L::CheckUnitWithBonusCount).scriptCallable().params({"bonus"});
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
    const std::optional<int64_t> value = engine::typeOf<E>()->EnumValueOf(name);
    if (!value) throw std::invalid_argument(fmt::format("unknown {0} '{1}'", what, name));
    return static_cast<E>(*value);
}

template <class List, class Pred>
float CountIf(const List& list, Pred pred) {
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

std::shared_ptr<Statistics> ObjectiveFuncLibrary::Window() const {
    Game();
    return LevelDataHelper::GetStatsFromLastDuties(objective ? objective->DutiesSinceStart() : 0, true);
}

std::shared_ptr<Statistics> ObjectiveFuncLibrary::LastDuty() {
    Game();
    return LevelDataHelper::GetStatsFromLastDuties(1, true);
}

float ObjectiveFuncLibrary::CheckEffectivenessOfType(std::string incidentType) {
    return Window()->GetTypeEffectiveness(incidentType);
}

float ObjectiveFuncLibrary::CheckEffectivenessOfCategory(std::string category) {
    return Window()->GetCategoryEffectiveness(category);
}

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
    return static_cast<float>(Window()->GetIncidentSolvedCount(incidentId));
}

float ObjectiveFuncLibrary::IncidentCount(std::string incidentId) {
    return static_cast<float>(Window()->GetIncidentCount(incidentId));
}

float ObjectiveFuncLibrary::CheckBudget() { return static_cast<float>(Game().Money()); }

float ObjectiveFuncLibrary::CheckIncome(std::string /*incomeType*/) {
    Game();
    return static_cast<float>(LevelDataHelper::GetIncomes());
}

float ObjectiveFuncLibrary::CheckSquadCount(std::string serviceType) {
    return CountIf(Game().squads, [&](const Squad& s) { return s.Type() == ServiceType(serviceType); });
}

float ObjectiveFuncLibrary::CheckWounded(std::string serviceType) {
    return CountIf(Game().injuredMembers, [&](const TeamMember& m) { return m.type == ServiceType(serviceType); });
}

float ObjectiveFuncLibrary::CheckTeamMemberCount(std::string serviceType) {
    float n = 0;
    for (const auto& squad : Game().squads)
        if (squad)
            n += CountIf(squad->members, [&](const TeamMember& m) { return m.type == ServiceType(serviceType); });
    return n;
}

float ObjectiveFuncLibrary::CheckUnitCount(std::string serviceType) {
    return CountIf(Game().vehicles, [&](const VehicleInstance& v) { return v.Type() == ServiceType(serviceType); });
}

float ObjectiveFuncLibrary::CheckUnitWithBonusCount(std::string bonus) {
    return CountIf(Game().vehicles, [&](const VehicleInstance& v) {
        const VehicleType* type = v.VehicleType();
        return type && type->Bonuses.count(Bonus(bonus)) > 0;
    });
}

float ObjectiveFuncLibrary::CheckTimedOut() { return static_cast<float>(Window()->NumberOfIncidentsTimedOut()); }

float ObjectiveFuncLibrary::CheckReputation() {
    Log::Info("CheckingReputation From FuncLibrary");
    return Window()->GetOpinion();
}

float ObjectiveFuncLibrary::CheckLastReputation() {
    Log::Info("CheckingReputation From FuncLibrary");
    return LastDuty()->GetOpinion();
}

float ObjectiveFuncLibrary::CheckReputationOfCategory(std::string category) {
    return static_cast<float>(Window()->GetCategoryOpinion(category));
}

float ObjectiveFuncLibrary::CheckUnitBoughtType(std::string serviceType) {
    return static_cast<float>(Window()->GetBoughtUnitsOfTypeCount(ServiceType(serviceType)));
}

float ObjectiveFuncLibrary::CheckUnitBought(std::string vehicleTypeId) {
    return static_cast<float>(Window()->GetBoughtUnitsCount(vehicleTypeId));
}

float ObjectiveFuncLibrary::CheckNoGuns() {
    Game();
    return LevelDataHelper::PoliceHasGuns() ? 1.0f : 0.0f;
}

int32_t ObjectiveFuncLibrary::CheckMembersDeaths() { return Window()->GetDeathMembersCount(); }

float ObjectiveFuncLibrary::CheckDispatcherBought() { return static_cast<float>(Window()->GetBoughtDispatcherCount()); }

float ObjectiveFuncLibrary::CheckCivilDeaths() { return static_cast<float>(Window()->GetCiviliansDeathCount()); }

float ObjectiveFuncLibrary::CheckTicketsCash() { return static_cast<float>(Window()->GetTicketsGivenValue()); }

float ObjectiveFuncLibrary::CheckInjuredMembers() { return static_cast<float>(Window()->GetInjuredMembersCount()); }
