/*
 * Checks when a unit gets stuck in snow and when the zombie variant may run. The fakes stand in
 * for the unit, the duty and the random source, so a case fixes the unit's state and the draw,
 * calls the manager and reads what was spawned and radioed. The duty and the random source are
 * process-wide pointers to fixture members, which is why they are set for each test and not left
 * behind.
 */
#include "city/weather/UnitInSnowManager.h"

#include <gtest/gtest.h>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/core/testing/SeamSwap.h"
#include "foundation/random/RandomSource.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

namespace {

// The defaults describe a unit that can be buried: moving, on a road, in the normal state and not
// on site. A case therefore changes just the one property it is about.
class FakeUnit : public ISnowUnit {
public:
    // Patrolling counts as movement only if the caller asks for it.
    bool IsMovingForSnow(bool withPatrol) const override { return moving || (withPatrol && patrolling); }
    bool IsWaterUnit() const override { return water; }
    bool IsAirUnit() const override { return false; }
    bool IsPoliceUnit() const override { return true; }
    bool IsInNormalState() const override { return normal; }
    bool IsOnSite() const override { return onSite; }
    bool OnRoadWithClass(int32_t& roadClass) const override {
        // The class is written even when the return value is false, so the two can be set
        // independently.
        roadClass = road;
        return onRoad;
    }
    void TellOnRadioStuckInSnow() override { ++radioed; }
    bool moving = true, patrolling = false, water = false, normal = true, onSite = false, onRoad = true;
    int32_t road = 2;
    int radioed = 0;
};

class RecordingDuty : public ISnowDuty {
public:
    std::vector<ISnowUnit*> Units() override { return units; }
    void SpawnSquadIncident(ISnowUnit&, const std::string& id) override { spawned.push_back(id); }
    // Plain pointers: the units belong to the test and must outlive their use through the duty.
    std::vector<ISnowUnit*> units;
    std::vector<std::string> spawned;
};

class FixedDraw : public IRandomSource {
public:
    float Value() override { return 0; }
    // Ignores the bounds, so a case can force a draw such as 99 whatever range the manager asks
    // for.
    int Range(int, int) override { return draw; }
    float Range(float lo, float) override { return lo; }
    int draw = 0;
};

class UnitInSnowChecks : public ::testing::Test {
protected:
    void SetUp() override {
        UnitInSnowManager::duty = &duty;
        GameRandom::SetShared(&random);
    }
    void TearDown() override {
        // The shared source points at a fixture member and would dangle once the fixture is
        // destroyed.
        GameRandom::SetShared(nullptr);
        LevelDataHelper::levelDataProvider() = nullptr;
    }
    SeamSwap<decltype(UnitInSnowManager::duty)> keptDuty_{UnitInSnowManager::duty};
    RecordingDuty duty;
    FixedDraw random;
};

TEST_F(UnitInSnowChecks, AMovingUnitIsBuriedByChanceOrOffTheRoads) {
    // The default chance is 8: draws up to 8 bury.
    struct Case {
        const char* name;
        void (*set)(FakeUnit&);
        int draw;
        bool buried;
    } cases[] = {
        {"draw at the chance", [](FakeUnit&) {}, 8, true},
        {"draw above the chance", [](FakeUnit&) {}, 9, false},
        {"off the roads always", [](FakeUnit& u) { u.road = -1; }, 99, true},
        {"standing still", [](FakeUnit& u) { u.moving = false; }, 0, false},
        {"a water unit", [](FakeUnit& u) { u.water = true; }, 0, false},
        {"not in the normal state", [](FakeUnit& u) { u.normal = false; }, 0, false},
        {"working on site", [](FakeUnit& u) { u.onSite = true; }, 0, false},
    };
    // The draws isolate the rules. The excluded units get 0, which would bury them by chance, so
    // only their state can save them. The unit off the roads gets 99, far above 8, so only its
    // road class of -1 can bury it.
    for (const Case& c : cases) {
        FakeUnit unit;
        c.set(unit);
        random.draw = c.draw;
        // The duty is shared by the cases while the unit is new each time, so only the duty's
        // record needs emptying.
        duty.spawned.clear();
        UnitInSnowManager::TryToBuryUnitInSnow(&unit);
        EXPECT_EQ(!duty.spawned.empty(), c.buried) << c.name;
        EXPECT_EQ(unit.radioed, c.buried ? 1 : 0) << c.name;
        if (c.buried) {
            EXPECT_EQ(duty.spawned.front(), "rep_buried_in_snow");
        }
    }
    // A null unit must be accepted; the check is that the call returns.
    UnitInSnowManager::TryToBuryUnitInSnow(nullptr);
}

TEST_F(UnitInSnowChecks, TheZombieCheckWaitsForItsStageAndADuty) {
    auto game = std::make_shared<LevelData>();
    // Captures the shared pointer by value, so the provider itself keeps the game state alive
    // until TearDown removes it.
    LevelDataHelper::levelDataProvider() = [game] { return game; };
    UnitInSnowManager watcher;
    FakeUnit unit;
    duty.units = {&unit};
    game->lastDutyStage = DevSection<GameConfig>().burryInZombiesConfig.minLastStage - 1;
    // Any value but zero would do: it makes the later reset to zero visible.
    watcher.zombieDelay = 5;
    EXPECT_FALSE(watcher.TryBuryUnitInZombies());
    EXPECT_EQ(watcher.zombieDelay, 5);  // too early a stage: nothing changes
    // Now exactly the minimum stage, which is enough: the call gets past the stage check and
    // resets the delay before it gives up.
    game->lastDutyStage += 1;
    EXPECT_FALSE(watcher.TryBuryUnitInZombies());  // no duty running
    EXPECT_EQ(watcher.zombieDelay, 0);
    EXPECT_TRUE(duty.spawned.empty());
}

}  // namespace
