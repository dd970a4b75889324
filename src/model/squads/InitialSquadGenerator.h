#pragma once
// Gives a game squads without the player's choice: the starting squads and
// those earned as the city's career points pass the configured thresholds,
// spread over the districts that had none yet, boats for newly found water
// districts by the size of their water, and single random squads. Keeps no
// state between calls.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/collections/WeightedSet.h"
#include "model/catalogue/ManagementObject.h"
#include "model/game/ModelServices.h"

class LevelData;
class Squad;
class TeamMember;
class VehicleType;
class VehicleInstance;
class District;
class InitialWaterUnits;

class InitialSquadGenerator {
public:
    using MemberMaker = std::function<std::shared_ptr<TeamMember>()>;

    // The squads due in the playable city (through the model's services).
    void GenerateSquads(LevelData& game);
    // A custom start: one random squad per vehicle id, in order, with no district.
    void GenerateSquads(LevelData& game, const std::vector<std::string>& vehicleIds);
    void GenerateAdditionalSquads(LevelData& game, int cityCareerPoints);
    // The thresholds reached and not yet paid out (each marked paid), their
    // vehicle types sorted by service.
    std::vector<std::shared_ptr<VehicleType>> GetAvailableVehiclesToAdd(LevelData& game, int cityCareerPoints);
    void GenerateInitialWaterDistrictSquads(LevelData& game, const IModelCity::WaterDistrictInfo& district);
    static std::vector<std::string> GetWaterUnitsForDistrict(double absArea, const std::vector<InitialWaterUnits>& tiers);

    std::shared_ptr<Squad> GenerateRandom(LevelData& game, const std::string& vehicleId);
    std::shared_ptr<Squad> GenerateRandom(LevelData& game, const std::string& vehicleId,
                                          ManagementObject::ObjectType service);
    // A vehicle of the service drawn from the game's unlocked ones by spawn
    // chance; none when the game has none.
    std::shared_ptr<Squad> GenerateRandom(LevelData& game, ManagementObject::ObjectType service);
    WeightedSet<std::shared_ptr<VehicleInstance>> GetVehiclesSet(const LevelData& game,
                                                                 ManagementObject::ObjectType service) const;
    // Police, medical, fire and army have a member kind; other services none.
    static MemberMaker MemberCtor(ManagementObject::ObjectType service);
    std::shared_ptr<Squad> GenerateRandomGenericSquad(const LevelData& game, const std::string& vehicleId,
                                                      const MemberMaker& maker);
};
