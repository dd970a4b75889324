#pragma once
// Turns squad bundles into squads with new random members, names the
// reinforcements of a duty and makes random squads and members.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Seam.h"
#include "model/catalogue/ManagementObject.h"
#include "model/squads/PredefinedSquad.h"

class Squad;
class TeamMember;
class VehicleType;

class SquadFactory {
public:
    // A fresh squad id; by default the facade's for the current game.
    static SeamFn<std::string()> generateSquadId;

    int reinforcementCount = 0;

    void ResetCounter() { reinforcementCount = 0; }
    std::shared_ptr<Squad> CreateReinforcement(const PredefinedSquad& bundle,
                                               const std::vector<std::shared_ptr<TeamMember>>* members,
                                               bool reinforcement);
    static std::shared_ptr<Squad> CreateSquad(const std::shared_ptr<Squad>& squad, const PredefinedSquad& bundle,
                                              const std::vector<std::shared_ptr<TeamMember>>* members);
    static std::shared_ptr<Squad> CreateFromPredefined(const PredefinedSquad& bundle);
    static std::shared_ptr<TeamMember> RandomizeTeamMember(MemberType kind, const std::string& gearId);
    static std::shared_ptr<TeamMember> RandomizeTeamMember(ManagementObject::ObjectType service);
    static std::shared_ptr<Squad> RandomizeSquad(const VehicleType& type, const std::string& id);
};
