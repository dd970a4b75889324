/*
 * Checks how a player's progress data unlocks features, vehicles and gear, and which notifications
 * go out on the way. Feature tests work on a bare ProgressData and count raises of its shared
 * event. Vehicle and gear tests go through a game fixture: they fill the global catalogue, set
 * duty numbers in the faked services, call an unlock method, then compare the stored lists with
 * the recorded events and mails. The catalogue and the events are shared by the whole process, so
 * entries must be registered before the unlock call and cleared between tests. The last test takes
 * the data through the serializer and back.
 */
#include <gtest/gtest.h>

#include "../GameStateFixture.h"
#include "foundation/serialization/Serializer.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/squads/VehicleInstance.h"

namespace {

using Stage = LevelData::CareerStage;

class ProgressEventsTest : public ::testing::Test {
protected:
    // Declared before the subscription because members are initialised in order and the handler
    // increments this counter. A new fixture object is built per test, so it starts at 0.
    int raised = 0;
    engine::Subscription sub = ProgressData::UnlockedFeatures.Subscribe([this](ProgressData&) { ++raised; });
};

// The stage moves upwards only: repeating SENIOR or asking for JUNIOR afterwards leaves both the
// stage and the raise count as they were.
TEST_F(ProgressEventsTest, StageUnlockRaisesOnlyWhenHigher) {
    ProgressData p;
    p.Unlock(Stage::SENIOR);
    EXPECT_EQ(p.maxUnlockedCareerStage, Stage::SENIOR);
    EXPECT_EQ(raised, 1);
    p.Unlock(Stage::SENIOR);
    p.Unlock(Stage::JUNIOR);
    EXPECT_EQ(p.maxUnlockedCareerStage, Stage::SENIOR);
    EXPECT_EQ(raised, 1);
}

TEST_F(ProgressEventsTest, FeatureFlagsSetAndClearAndAlwaysRaise) {
    struct Case {
        ProgressUnlocks feature;
        // A pointer to member lets one loop check that a feature value drives its own bool and not
        // a neighbour's.
        bool ProgressData::*flag;
    } cases[] = {{ProgressUnlocks::TeamMemberSwap, &ProgressData::teamMemberSwapUnlocked},
                 {ProgressUnlocks::GearSwap, &ProgressData::gearSwapUnlocked},
                 {ProgressUnlocks::VehicleSwap, &ProgressData::vehicleSwapUnlocked},
                 {ProgressUnlocks::NewSquad, &ProgressData::newSquadUnlocked},
                 {ProgressUnlocks::PredefinedSquad, &ProgressData::predefinedSquadsUnlocked},
                 {ProgressUnlocks::Dispatchers, &ProgressData::dispatchersUnlocked},
                 {ProgressUnlocks::Reinforcements, &ProgressData::reinforcementsUnlocked},
                 {ProgressUnlocks::AreaFire, &ProgressData::areaFireUnlocked},
                 {ProgressUnlocks::AdvancedMembers, &ProgressData::advancedMembersUnlock},
                 {ProgressUnlocks::Dog, &ProgressData::dogUnlock},
                 {ProgressUnlocks::Robot, &ProgressData::defuseRobotUnlock}};
    for (const auto& c : cases) {
        ProgressData p;
        // The subscription outlives the loop's ProgressData objects, so the counter is reset here;
        // Lock, Unlock and Lock then give exactly 3 raises.
        raised = 0;
        p.Lock(c.feature);  // already clear: still raises
        p.Unlock(c.feature);
        EXPECT_TRUE(p.*c.flag);
        p.Lock(c.feature);
        EXPECT_FALSE(p.*c.flag);
        EXPECT_EQ(raised, 3);
    }
    ProgressData p;
    raised = 0;
    // Neither call changes the count, which stays at the 1 of a fresh object, yet both raise the
    // event. Listeners therefore can't take a raise as proof that something was unlocked.
    p.Unlock(ProgressUnlocks::Nothing);
    p.Unlock(static_cast<ProgressUnlocks>(3));
    EXPECT_EQ(p.GetUnlockCount(), 1);
    EXPECT_EQ(raised, 2);
}

TEST(ProgressDataTest, UnlockCountCountsEightFlagsAndTheStage) {
    ProgressData fresh;
    EXPECT_EQ(fresh.GetUnlockCount(), 1);
    // Eleven flags are set but 8 are counted; PRINCIPAL adds the other 3, giving 11. The list
    // holds the 8 flags without the stage.
    ProgressData all(true, true, true, true, true, true, true, true, true, true, true, Stage::PRINCIPAL);
    EXPECT_EQ(all.GetUnlockCount(), 11);
    EXPECT_EQ(all.UnlockList().size(), 8u);
    // The last three flags are left out of the count, and JUNIOR adds 0, so the result is 0
    // although three flags are true.
    ProgressData kindsOnly(false, false, false, false, false, false, false, false, true, true, true, Stage::JUNIOR);
    EXPECT_EQ(kindsOnly.GetUnlockCount(), 0);
}

TEST(ProgressDataTest, DueIdsFollowTheDutyCountAndNeverTakeMinusOne) {
    // An id is due when its number is at most the duty count, and results keep the input order: at
    // 5, g5 and g0 qualify and g6 does not. The -1 entry has to be excluded explicitly, since -1
    // is also below any such count.
    const std::vector<std::pair<std::string, int>> items = {{"g5", 5}, {"g6", 6}, {"gnever", -1}, {"g0", 0}};
    EXPECT_EQ(ProgressData::DueIds(items, 5), (std::vector<std::string>{"g5", "g0"}));
    EXPECT_EQ(ProgressData::DueIds(items, 6), (std::vector<std::string>{"g5", "g6", "g0"}));
    // One above the largest int. If the count were narrowed to 32 bits it would typically turn
    // negative and nothing would be due.
    EXPECT_EQ(ProgressData::DueIds(items, 2147483648LL), (std::vector<std::string>{"g5", "g6", "g0"}));
}

// Catalogue entries for the unlock tests; the catalogue is emptied afterwards.
class UnlockTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        GameContent::instance().Clear();
        subs.push_back(ProgressData::UnlockedVehicles.Subscribe(
            [this](const std::vector<std::shared_ptr<VehicleInstance>>& v) { vehicleEvents.push_back(Ids(v)); }));
        subs.push_back(ProgressData::UnlockedGears.Subscribe(
            [this](const std::vector<std::shared_ptr<GearType>>& all, const std::vector<std::shared_ptr<GearType>>* added) {
                // The second argument is a pointer that may be null; the marker keeps a null apart
                // from an empty list of additions.
                gearEvents.push_back({Ids(all), added ? Ids(*added) : std::vector<std::string>{"<none>"}});
            }));
    }
    void TearDown() override {
        GameContent::instance().Clear();
        GameStateTest::TearDown();
    }
    static void Vehicle(const std::string& id, const std::string& terrain = "road") {
        auto t = std::make_shared<VehicleType>();
        t->Id = id;
        t->Terrain = terrain;
        GameContent::instance().allTypeVehicle.push_back(t);
    }
    static void Gear(const std::string& id) {
        auto g = std::make_shared<GearType>();
        g->Id = id;
        GameContent::instance().AddGear(g);
    }
    template <class T>
    static std::vector<std::string> Ids(const std::vector<std::shared_ptr<T>>& items) {
        std::vector<std::string> ids;
        for (const auto& i : items) {
            // The branch must be resolved at compile time, because a vehicle instance is
            // identified by its type's id while gear has its own. Entries are dereferenced
            // unchecked, so a null in the list would break the helper.
            if constexpr (std::is_same_v<T, VehicleInstance>)
                ids.push_back(i->ofTypeId);
            else
                ids.push_back(i->Id);
        }
        return ids;
    }
    ProgressData& progress() { return *game->progressData; }

    std::vector<engine::Subscription> subs;
    std::vector<std::vector<std::string>> vehicleEvents;
    std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> gearEvents;
};

TEST_F(UnlockTest, UnlocksWhatIsDueAtTheNextDuty) {
    Gear("g5");
    Gear("g6");
    Gear("gnever");
    Vehicle("v6");
    services->gearDuties = {{"g5", 5}, {"g6", 6}, {"gnever", -1}};
    services->vehicleDuties = {{"v6", 6}};
    // The next duty is one past the sum of both counters, so 4 makes 5 due: g5 is unlocked, while
    // g6 and v6 wait until dutiesFromStartingStage raises the result to 6.
    game->dutyNumber = 4;
    progress().UnlockBasedOnDutyNumber(*game);
    EXPECT_TRUE(vehicleEvents.empty());  // nothing due: no vehicle event
    EXPECT_EQ(Ids(progress().unlockedGears), (std::vector<std::string>{"g5"}));
    game->dutiesFromStartingStage = 1;
    progress().UnlockBasedOnDutyNumber(*game);
    EXPECT_EQ(Ids(progress().unlockedVehicles), (std::vector<std::string>{"v6"}));
    EXPECT_EQ(Ids(progress().unlockedGears), (std::vector<std::string>{"g5", "g6"}));
    // Both gears are due again here but already held, so the list gains no duplicates, and gnever
    // still stays out.
    game->dutyNumber = 2147483647;  // the sum is taken wide
    progress().UnlockBasedOnDutyNumber(*game);
    EXPECT_EQ(Ids(progress().unlockedGears), (std::vector<std::string>{"g5", "g6"}));
}

TEST_F(UnlockTest, VehiclesSkipEmptyAndKnownIdsWithOneEventPerCall) {
    // Registered because it is the type that unknown vehicle ids fall back to further down.
    Vehicle("ve_medvan");
    Vehicle("v_car");
    Vehicle("v_boat", "water");
    // One vehicle comes out of four ids: the empty one is skipped, the repeated v_car counts once,
    // and v_boat is held back while the city has no water.
    progress().UnlockVehicles({"", "v_car", "v_car", "v_boat"});
    EXPECT_EQ(vehicleEvents, (std::vector<std::vector<std::string>>{{"v_car"}}));
    EXPECT_EQ(services->vehicleMails.size(), 1u);
    progress().UnlockVehicles({"v_car"});
    EXPECT_EQ(vehicleEvents.back(), std::vector<std::string>{});  // raised also when nothing is new
    services->hasWater = true;
    engine::LogCapture log;
    progress().UnlockVehicles({"v_boat", "v_unknown", "v_unknown2"});
    // An unknown id gives the fallback type once, with the constructor's warning.
    EXPECT_EQ(vehicleEvents.back(), (std::vector<std::string>{"v_boat", "ve_medvan"}));
    // Both unknown ids log a warning, but the second resolves to ve_medvan again, which is by then
    // already unlocked, so it is added once.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_EQ(Ids(progress().unlockedVehicles), (std::vector<std::string>{"v_car", "v_boat", "ve_medvan"}));
    EXPECT_EQ(vehicleEvents.size(), 3u);
}

TEST_F(UnlockTest, GearByIdSkipsKnownAndUnknownAndKeepsTheEmptyGearOutOfTheMails) {
    Gear("ge_vest");
    Gear("ge_empty");
    Gear("ge_gun");
    // A null entry planted in the stored list. The unlock call has to drop it, or Ids would
    // dereference it in the check of unlockedGears below.
    progress().unlockedGears.push_back(nullptr);
    engine::LogCapture log;
    progress().UnlockGears(std::vector<std::string>{"ge_vest", "ge_empty", "ge_nothing", "ge_vest"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No gear with id = ge_nothing"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "RemoveEmtyGearFromMail"));
    // ge_empty is unlocked like other gear; it is filtered just from the additions passed to the
    // event and the mail, which hold ge_vest alone.
    EXPECT_EQ(Ids(progress().unlockedGears), (std::vector<std::string>{"ge_vest", "ge_empty"}));
    ASSERT_EQ(gearEvents.size(), 1u);
    EXPECT_EQ(gearEvents[0].second, std::vector<std::string>{"ge_vest"});
    ASSERT_EQ(services->gearMails.size(), 1u);
    EXPECT_EQ(Ids(services->gearMails[0]), std::vector<std::string>{"ge_vest"});

    // Unlike vehicles, where a call with nothing new still raises an event with an empty list,
    // gear stays silent.
    progress().UnlockGears(std::vector<std::string>{"ge_vest", "ge_nothing"});  // nothing found: no event
    EXPECT_EQ(gearEvents.size(), 1u);
    // The overload taking gear objects reports the same way: the full list first, then what this
    // call added.
    progress().UnlockGears(std::vector<std::shared_ptr<GearType>>{GameContent::instance().GetGearTypeShared("ge_gun")});
    EXPECT_EQ(gearEvents.back().first, (std::vector<std::string>{"ge_vest", "ge_empty", "ge_gun"}));
    EXPECT_EQ(gearEvents.back().second, std::vector<std::string>{"ge_gun"});
}

TEST(ProgressDataTest, AchievementFiguresAreStored) {
    auto p = std::make_shared<ProgressData>();
    p->achievement_achiv_last_kills_Progress = 0.75f;
    p->areaFireUnlocked = true;
    // A count is taken before saving to show that doing so leaves no unlockList in the stored
    // text; the flags themselves are what survives the round trip.
    p->GetUnlockCount();
    const std::string text = Serializer::SaveObjectGraphToString(p);
    EXPECT_EQ(text.find("unlockList"), std::string::npos);
    auto back = Serializer::ParseObjectGraph<ProgressData>(text);
    EXPECT_FLOAT_EQ(back->achievement_achiv_last_kills_Progress, 0.75f);
    EXPECT_TRUE(back->areaFireUnlocked);
}

}  // namespace
