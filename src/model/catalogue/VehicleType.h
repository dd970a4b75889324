#pragma once
// One entry of the vehicle catalogue: the figures that drive a unit on the
// map, its work bonuses, the weather that stops it and its price.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/reflect/ReflectFwd.h"
#include "engine/core/Seam.h"
#include "model/catalogue/ManagementObject.h"
#include "model/catalogue/OnsiteItemType.h"
#include "model/catalogue/PoiType.h"

enum class VehicleBonus : std::int32_t { SEARCH = 0, INJURED = 1, FIRE = 2, TECH = 3, TALL = 4, DYING = 5, STUN = 6 };
void Describe(engine::EnumBuilder<VehicleBonus>& e);

namespace engine {
class Sprite;
}

class VehicleType : public ManagementObject {
public:
    // The asset library's sprite of a name ("/Vehicles/" + id), none when it has none.
    static SeamFn<std::shared_ptr<engine::Sprite>(const std::string& name)> librarySprite;

    static void Describe(engine::ClassBuilder<VehicleType>& c);
    static constexpr const char* VEHICLE_ICONS_PATH_STREAMINGASSETS = "/Vehicles/";

    float Visibility = 0;
    float Armour = 0;
    float MaxSpeed = 0;
    float Acceleration = 0;
    float OffroadSpeedModif = 0;
    float TrafficSpeedModif = 0;
    int TeammembersSeats = 0;
    int TransportSeats = 0;
    int Upkeep = 0;
    std::string Terrain;
    bool Patrols = false;
    float WaterCapacity = 0;
    float SpawnChance = 0;
    bool AllDrive = false;
    float ChaseProficiency = 0;
    int UnlockOnDuty = -1;
    std::string OnsiteModel;
    PoiType DeployInto = PoiType::NONE;
    std::map<VehicleBonus, float> Bonuses;
    std::map<IncidentTagType, float> ImmobilizedBy;
    // Not stored: made on first use.
    mutable std::shared_ptr<engine::Sprite> vehicleIcon;

    // The icon, made once: from the asset library when allowed, else from
    // the packaged picture; none when neither exists.
    std::shared_ptr<engine::Sprite> LoadIcon() const;

    float GetStunBonus() const;
    // The bonus that speeds work on an item kind; 0 where the kind has none or the vehicle lacks it.
    float GetVehicleBonusEfficiency(OnsiteItemType type) const;
    float GetBonus(VehicleBonus b) const;
    bool IsWaterVehicle() const { return Terrain == "water"; }
    bool IsWaterRoadVehicle() const { return Terrain.find("water") != std::string::npos; }

    class VehicleBuilder : public ManagementObject::ManagementObjectBuilder<VehicleType, VehicleBuilder> {
    public:
        VehicleBuilder& SetVisibility(float v) { visibility = v; return *this; }
        VehicleBuilder& SetArmour(float v) { armour = v; return *this; }
        VehicleBuilder& SetMaxSpeed(float v) { maxSpeed = v; return *this; }
        VehicleBuilder& SetAcceleration(float v) { acceleration = v; return *this; }
        VehicleBuilder& SetOffroadSpeedModif(float v) { offroadSpeedModif = v; return *this; }
        VehicleBuilder& SetTrafficSpeedModif(float v) { trafficSpeedModif = v; return *this; }
        VehicleBuilder& SetTeammembersSeats(int v) { teammembersSeats = v; return *this; }
        VehicleBuilder& SetTransportSeats(int v) { transportSeats = v; return *this; }
        VehicleBuilder& SetUpkeep(int v) { upkeep = v; return *this; }
        VehicleBuilder& SetTerrain(std::string v) { terrain = std::move(v); return *this; }
        VehicleBuilder& SetPatrols(bool v) { patrols = v; return *this; }
        VehicleBuilder& SetWaterCapacity(float v) { waterCapacity = v; return *this; }
        VehicleBuilder& SetSpawnChance(float v) { spawnChance = v; return *this; }
        VehicleBuilder& SetChaseProficiency(float v) { chaseProficiency = v; return *this; }
        VehicleBuilder& SetUnlockOnDuty(int v) { unlockOnDuty = v; return *this; }
        VehicleBuilder& SetOnsiteModel(std::string v) { onsiteModel = std::move(v); return *this; }
        VehicleBuilder& SetAllDrive(bool v) { allDrive = v; return *this; }
        // "NONE" anywhere empties the table; otherwise NAME=value pairs
        // joined by ",". A bad name or number raises CatalogueParseError.
        VehicleBuilder& SetBonus(const std::string& text);
        VehicleBuilder& SetImmobilizedBy(const std::string& text);
        // An unknown kind logs a warning and deploys into NONE.
        VehicleBuilder& SetDeployInto(const std::string& text);
        VehicleType Build() override;

    private:
        float visibility = 0, armour = 0, maxSpeed = 0, acceleration = 0, offroadSpeedModif = 0,
              trafficSpeedModif = 0, chaseProficiency = 0, waterCapacity = 0, spawnChance = 0;
        int teammembersSeats = 0, transportSeats = 0, upkeep = 0, unlockOnDuty = -1;
        std::string terrain, onsiteModel;
        bool patrols = false, allDrive = false;
        std::map<VehicleBonus, float> bonuses;
        std::map<IncidentTagType, float> immobilizedBy;
        PoiType deployInto = PoiType::NONE;
    };
};
