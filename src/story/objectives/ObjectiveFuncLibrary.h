#pragma once
// What objective and "ActiveIf" scripts measure the game with. Each function
// is script-callable, takes texts and answers a number; statistics come from
// the duties since the bound objective started, the running one included.
// Service and bonus names are parsed exactly; an unknown one fails the script.
#include <memory>
#include <string>

#include "engine/reflect/ReflectFwd.h"
#include "model/catalogue/ManagementObject.h"

class GenericObjective;
class Statistics;
enum class VehicleBonus : std::int32_t;

class ObjectiveFuncLibrary {
public:
    static void Describe(engine::ClassBuilder<ObjectiveFuncLibrary>& c);

    ObjectiveFuncLibrary() = default;
    explicit ObjectiveFuncLibrary(std::shared_ptr<GenericObjective> measured) : objective(std::move(measured)) {}

    // Gear types are named by their catalogue id; an unknown id fails the script.
    float CheckGearCount(std::string gearType);
    float CheckGearCountEquipped(std::string gearType);
    float CheckEffectivenessOfType(std::string incidentType);
    float CheckEffectivenessOfCategory(std::string category);
    float CheckEffectiveness();
    float CheckEffectivenessOfIncident(std::string incidentId);
    float CheckBigFireEffectiveness();
    float CheckSolvedIncidentCount(std::string incidentId);
    float IncidentCount(std::string incidentId);
    float FinalChaseEffectiveness();
    // The running duty's incidents that cost reputation, of every category.
    float CheckNegativeReputationInCategory(std::string category);
    float CheckBudget();
    float CheckIncome(std::string incomeType);
    float CheckSquadCount(std::string serviceType);
    float CheckWounded(std::string serviceType);
    float CheckTeamMemberCount(std::string serviceType);
    float CheckUnitCount(std::string serviceType);
    float CheckUnitWithBonusCount(std::string bonus);
    float CheckCountOfCorrectAnswerInCall(std::string callId);
    float CheckTimedOut();
    float CheckReputation();
    float CheckLastReputation();
    float CheckReputationOfCategory(std::string category);
    float CheckUnitBoughtType(std::string serviceType);
    float CheckUnitBought(std::string vehicleTypeId);
    float CheckNoGuns();
    int32_t CheckMembersDeaths();
    float CheckDispatcherBought();
    float CheckCivilDeaths();
    float CheckTicketsCash();
    float CheckInjuredMembers();

    // Exact, case-sensitive names; anything else throws.
    static ManagementObject::ObjectType ServiceType(const std::string& name);
    static VehicleBonus Bonus(const std::string& name);

    // The objective measured for; none for a module without objectives.
    std::shared_ptr<GenericObjective> objective;

private:
    // The objective's window: its duties since start, the running one included.
    std::shared_ptr<Statistics> Window() const;
    // The last finished duty with the running one.
    static std::shared_ptr<Statistics> LastDuty();
};
