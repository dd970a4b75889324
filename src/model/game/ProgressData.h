#pragma once
// What the player has unlocked in one game: management features, the highest
// career stage, and the vehicle and gear types the shops may offer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "model/game/LevelDataEnums.h"

class VehicleInstance;
class GearType;
class LevelData;

enum class ProgressUnlocks : int32_t {
    Nothing = 0,
    TeamMemberSwap = 1,
    GearSwap = 2,
    VehicleSwap = 4,
    NewSquad = 8,
    PredefinedSquad = 16,
    Dispatchers = 32,
    Reinforcements = 64,
    AreaFire = 128,
    AdvancedMembers = 256,
    Dog = 512,
    Robot = 1024,
};
void Describe(engine::EnumBuilder<ProgressUnlocks>& e);

class ProgressData {
public:
    static void Describe(engine::ClassBuilder<ProgressData>& c);

    ProgressData() = default;
    ProgressData(bool teamMemberSwap, bool gearSwap, bool vehicleSwap, bool newSquad, bool predefinedSquads,
                 bool dispatchers, bool reinforcements, bool areaFire, bool advancedMembers, bool dog,
                 bool defuseRobot, LevelDataCareerStage stage);

    // Eight counted feature flags that are set, plus the career stage's value.
    int32_t GetUnlockCount();
    void UpdateUnlockList();
    // Raises UnlockedFeatures only when the stage is higher than the stored one.
    void Unlock(LevelDataCareerStage stage);
    // Set or clear one flag; UnlockedFeatures is raised in every case.
    void Unlock(ProgressUnlocks featureToUnlock);
    void Lock(ProgressUnlocks featureToUnlock);
    // Appends one vehicle instance per new type (skipping empty and known ids,
    // and water vehicles in a city without water), sends the mails, then raises
    // UnlockedVehicles with the new ones (also when there are none).
    void UnlockVehicles(const std::vector<std::string>& ids);
    // Catalogue gear types by id; nothing happens when none is found.
    void UnlockGears(const std::vector<std::string>& ids);
    // Appends the gear types not yet unlocked, sends the mails (the empty gear
    // left out) and raises UnlockedGears.
    void UnlockGears(const std::vector<std::shared_ptr<GearType>>& gears);
    // A player-made gear type joins the unlocked list (once); UnlockedGears
    // is raised with it as the only new one.
    void AddCustomGear(const std::shared_ptr<GearType>& gearType);
    // The gear type leaves the shop; UnlockedGears is raised with no new list.
    void HideCustomGear(const std::shared_ptr<GearType>& gearType);
    // Unlocks every catalogue vehicle and gear type whose unlockOnDuty is
    // 0 or more and at most the game's duty number + dutiesFromStartingStage + 1.
    void UnlockBasedOnDutyNumber(const LevelData& game);
    // The ids due at duty count n, in the given order.
    static std::vector<std::string> DueIds(const std::vector<std::pair<std::string, int>>& unlockDuties, int64_t n);

    const std::vector<bool>& UnlockList() const { return unlockList; }

    static engine::Event<ProgressData&> UnlockedFeatures;
    static engine::Event<const std::vector<std::shared_ptr<VehicleInstance>>&> UnlockedVehicles;
    static engine::Event<const std::vector<std::shared_ptr<GearType>>&, const std::vector<std::shared_ptr<GearType>>*>
        UnlockedGears;

    bool teamMemberSwapUnlocked = false;
    bool gearSwapUnlocked = false;
    bool vehicleSwapUnlocked = false;
    bool newSquadUnlocked = false;
    bool predefinedSquadsUnlocked = false;
    bool dispatchersUnlocked = false;
    bool reinforcementsUnlocked = false;
    bool areaFireUnlocked = false;
    bool advancedMembersUnlock = false;
    bool dogUnlock = false;
    bool defuseRobotUnlock = false;
    LevelDataCareerStage maxUnlockedCareerStage = LevelDataCareerStage::MIDDLE;
    std::vector<std::shared_ptr<VehicleInstance>> unlockedVehicles;
    std::vector<std::shared_ptr<GearType>> unlockedGears;
    float achievement_achiv_driving_Progress = 0;
    float achievement_achiv_envmerit_Progress = 0;
    float achievement_achiv_fires_Progress = 0;
    float achievement_achiv_form_Progress = 0;
    float achievement_achiv_meds_Progress = 0;
    float achievement_achiv_virtuti_Progress = 0;
    float achievement_achiv_last_kills_Progress = 0;

private:
    bool* FlagOf(ProgressUnlocks feature);
    std::vector<bool> unlockList;
};
