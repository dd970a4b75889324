#pragma once
// A catalogue recipe for a whole squad: a vehicle type and the member kinds,
// each with an optional gear set.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"
#include "model/catalogue/ManagementObject.h"
#include "model/squads/VehicleInstance.h"

class GearType;
class ProgressData;
class TeamMember;

// One member of a bundle being bought: the person and the gear it gets.
struct PredefinedSquadTeamMember {
    std::shared_ptr<TeamMember> teamMember;
    std::shared_ptr<GearType> gearType;
};

enum class MemberType : std::int32_t {
    POLICEMAN = 0, FIREMAN, MEDIC, POLICE_SERGEANT, FIRE_SERGEANT, DOCTOR, DOG, ROBOT, ARMY
};
void Describe(engine::EnumBuilder<MemberType>& e);

// What a bundle's availability reads of the career progress.
struct BundleUnlocks {
    std::vector<std::string> unlockedVehicleIds;
    // Absent in saves older than the gear unlocks.
    std::shared_ptr<std::vector<std::shared_ptr<GearType>>> unlockedGears;
    bool advancedMembersUnlock = false;
    bool dogUnlock = false;
    bool defuseRobotUnlock = false;
};

class PredefinedSquadMember {
public:
    static void Describe(engine::ClassBuilder<PredefinedSquadMember>& c);
    std::string gearType;
    MemberType memberType = MemberType::POLICEMAN;

    bool IsGearAvailable(const std::vector<std::shared_ptr<GearType>>* gears) const;
    bool IsTeamMemberAvailable(const BundleUnlocks& progress) const;
};

class PredefinedSquad : public IBuyable {
public:
    static void Describe(engine::ClassBuilder<PredefinedSquad>& c);
    std::string id;
    ManagementObject::ObjectType type = ManagementObject::ObjectType::NONE;
    std::string vehicleType;
    std::vector<PredefinedSquadMember> members;
    int Price = 0;

    int GetPrice() const override { return Price; }
    void SetPrice(int p) { Price = p; }
    void IncreasePrice(int amount) { Price += amount; }

    bool IsAvailable(const BundleUnlocks& progress) const;
    bool IsVehicleAvailable(const std::vector<std::string>& unlockedVehicleIds) const;
    bool AreTeamMembersAvailable(const BundleUnlocks& progress) const;
    // The vehicle list rule, with the bundle's own price and service.
    static int Compare(const PredefinedSquad* x, const PredefinedSquad* y, VehicleSortOrder order);
};
