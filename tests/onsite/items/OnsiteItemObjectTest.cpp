/*
 * Runs stage items through their updates and checks what reaches the scene, the widget and the
 * log. An update scales the work's change by the game clock's delta and moves the amount; the
 * outcome then shows up in the scene's counters and reports. Random draws are answered by the
 * installed rules, so a test sets the answer before the call that draws. The clock and the level
 * data are reached through global hooks, which tests point at their own objects and clear
 * afterwards. Working spots, the weather factor, the kinds of work and the tooltip names are
 * tested beside this.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/BigFireConfig.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "foundation/updates/UtilsGameTime.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "../OnsiteFixture.h"
#include "model/people/PersonDetails.h"

using T = OnsiteItemType;

namespace {

// With the default delta of 1 an update changes the amount by exactly the work's change. The field
// is open so that a test can alter the pace between two updates.
struct FixedClock : IGameplayClock {
    float delta = 1;
    float GameTimeDelta() const override { return delta; }
    bool IsDutyMode() const override { return true; }
};

// Keeps every call in order, so a test can read the last amount shown and see how often, and with
// which reasons, the widget was deleted.
struct Widget : IOnsiteWorkWidget {
    std::vector<float> shown;
    std::vector<std::string> deleted;
    void ShowAmount(float amount) override { shown.push_back(amount); }
    void Delete(const std::string& reason) override { deleted.push_back(reason); }
};

// Points the global game clock at the fixture's own clock for the length of one test.
class Items : public ::testing::Test {
protected:
    void SetUp() override { Utils::SetGameplayClock(&clock); }
    // The clock dies with the fixture, so the global pointer has to be cleared or a later test
    // would read a dead object.
    void TearDown() override { Utils::SetGameplayClock(nullptr); }
    InstalledRules rules;
    FixedClock clock;
    Stage stage;
};

TEST(WorkingSpotsTest, NearestFreeSpotEarliestOnATieAndARandomOneWhenFull) {
    InstalledRules rules;
    // The offset is the member's place relative to the item's centre. From the centre spot 1 at
    // (1, 0, 1) is about 1.41 away and spot 4 at (0, 0, -1.5) is 1.5 away, so the diagonal spots
    // win there and the lowest number settles the tie.
    struct Case {
        engine::Vector3 offset;
        int spot;
    } cases[] = {{{0.9f, 0, 0.9f}, 1}, {{0, 0, 0}, 1}, {{-1.4f, 0, 0.1f}, 6}, {{0, 0, 9}, 0}};
    for (const Case& c : cases) {
        // New spots for each case, or the member of an earlier case would still occupy its place.
        WorkingSpots spots;
        int fighter = 0;
        spots.AssignSpotForMember(&fighter, c.offset);
        EXPECT_EQ(spots.SpotOf(&fighter), c.spot);
    }
    WorkingSpots spots;
    // Members are told apart by address alone, so the values are never read. Nine are needed to
    // have one more than the eight spots.
    int fighters[9];
    for (int& f : fighters) spots.AssignSpotForMember(&f, {});
    EXPECT_EQ(spots.SpotOf(&fighters[8]), -1) << "all 8 taken: none";
    // The fallback draws a spot at random without reserving it. Answer 4 means an offset of (0, 0,
    // -1.5), which puts the member at (10, 0, 8.5).
    rules.random.rangeAnswer = 4;
    EXPECT_EQ(spots.GetSpotForMember(&fighters[8], {10, 0, 10}), engine::Vector3(10, 0, 8.5f));
    {
        engine::LogCapture log;
        spots.AssignSpotForMember(&fighters[0], {});
        // The text is matched letter by letter, so the message and this line must change together.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AssignSpotForMember spootalready taken"));
    }
    // The fourth of eight at the centre took spot 7 (1, 3, 5, 7 tie first).
    EXPECT_EQ(spots.SpotOf(&fighters[3]), 7);
    // Spot 7 is now the only free one, so the ninth member must get it although the other
    // diagonals are just as near.
    spots.RemoveFromSpot(&fighters[3]);
    spots.AssignSpotForMember(&fighters[8], {});
    EXPECT_EQ(spots.SpotOf(&fighters[8]), 7);
}

TEST(Weather, RainSlowsWorkDownToHalf) {
    WeatherForecast forecast;
    // The numbers agree with 1 - rain / 20, held between 0.5 and 1: 4 gives 0.8, 25 would give
    // -0.25 and stops at 0.5, and -2 would give 1.1 and stops at 1. The second argument picks the
    // entry, and one outside the list leaves the work at full speed.
    forecast.precipitation = {4, 25, -2, 0};
    EXPECT_FLOAT_EQ(OnsiteItemObject::WeatherMultiplier(&forecast, 0), 0.8f);
    EXPECT_FLOAT_EQ(OnsiteItemObject::WeatherMultiplier(&forecast, 1), 0.5f);
    EXPECT_FLOAT_EQ(OnsiteItemObject::WeatherMultiplier(&forecast, 2), 1);
    EXPECT_FLOAT_EQ(OnsiteItemObject::WeatherMultiplier(&forecast, 3), 1);
    EXPECT_FLOAT_EQ(OnsiteItemObject::WeatherMultiplier(&forecast, 12), 1) << "outside the forecast";
    EXPECT_FLOAT_EQ(OnsiteItemObject::WeatherMultiplier(&forecast, -1), 1);
    EXPECT_FLOAT_EQ(OnsiteItemObject::WeatherMultiplier(nullptr, 0), 1) << "no forecast";
}

TEST_F(Items, FireAtTheThresholdStaysWhileLockedAndAsksForAnAreaFireWhenUnlocked) {
    OnsiteItemObject& fire = stage.Add("f", T::FIRE);
    float threshold = DevSection<BigFireConfig>().startAreaFireThreshold;
    // The literals below depend on this setting, so a different threshold stops the test here and
    // not in a later, less obvious check.
    ASSERT_FLOAT_EQ(threshold, 2500);
    fire.work->workAmount = threshold - 5;
    fire.work->workChange = 10;
    Widget widget;
    fire.onsiteWork = &widget;
    // 2495 + 10 x 1 = 2505, which is cut back to 2500 because the area fire is still locked.
    fire.CustomUpdate();
    EXPECT_FLOAT_EQ(fire.work->workAmount, 2500);
    EXPECT_EQ(stage.scene.backUpAsked, 1) << "the fire grew";
    EXPECT_EQ(stage.scene.areaFires, 0);
    fire.CustomUpdate();
    EXPECT_FLOAT_EQ(fire.work->workAmount, 2500) << "cut back while the area fire is locked";
    stage.scene.bigFireUnlocked = true;
    // Once unlocked the amount is no longer cut: it goes to 2510 and then 2520, and both updates
    // ask for an area fire.
    fire.CustomUpdate();
    fire.CustomUpdate();
    EXPECT_EQ(stage.scene.areaFires, 2) << "every frame at or above the threshold";
    EXPECT_FLOAT_EQ(widget.shown.back(), 2520);
    // Shrinking stops the back-up report.
    fire.work->workChange = -10;
    fire.CustomUpdate();
    EXPECT_EQ(stage.scene.backUpStopped, 1);
}

// The touched flag suppresses only the report. Being done, the log line and the end script must
// come out the same in both rounds.
TEST_F(Items, BurnedOutFireReportsOnlyWhenNoMemberTouchedIt) {
    for (bool touched : {false, true}) {
        // Each round has its own stage, so the counters start from zero.
        Stage s;
        OnsiteItemObject& fire = s.Add("f", T::FIRE);
        static_cast<WorkRecord&>(*fire.onsiteItem).touchedByTeamMember = touched;
        fire.work->workAmount = 1;
        // 1 - 2 x 1 passes below zero in a single update, which is enough to finish the fire.
        fire.work->workChange = -2;
        engine::LogCapture log;
        fire.CustomUpdate();
        EXPECT_TRUE(fire.Done());
        EXPECT_TRUE(log.Contains("f (FIRE): DONE, fire burned out"));
        EXPECT_EQ(s.scene.reports.size(), touched ? 0u : 1u);
        if (!touched) {
            EXPECT_EQ(s.scene.reports[0].first, "aar_fire_burned_out");
        }
        EXPECT_EQ(s.scene.endScripts, 1);
    }
}

TEST_F(Items, WorkWithoutChangeStopsEarlyAndTheGameClockDrivesIt) {
    // No widget is attached, so the updates must also cope with an item that has none.
    OnsiteItemObject& search = stage.Add("s", T::SEARCH);
    search.work->workAmount = 10;
    search.CustomUpdate();
    EXPECT_FLOAT_EQ(search.work->workAmount, 10);
    search.work->workChange = -1;
    // Half a unit of time at a change of -1 takes 0.5 off: 10 becomes 9.5.
    clock.delta = 0.5f;
    search.CustomUpdate();
    EXPECT_FLOAT_EQ(search.work->workAmount, 9.5f);
    EXPECT_EQ(search.GetUpdateCategory(), UpdateCategory::ONSITE_UNITS);
}

TEST_F(Items, SetDoneFalseOnAnUndoneItemDeletesTheWidgetRunsNoScriptAndSweeps) {
    OnsiteItemObject& item = stage.Add("t", T::TECH);
    Widget widget;
    item.onsiteWork = &widget;
    engine::LogCapture log;
    // Passing false still logs, deletes the widget with the given reason, clears the link and
    // sweeps the scene; only the end script is left out.
    item.SetDone(false, "reset");
    EXPECT_EQ(widget.deleted, std::vector<std::string>{"reset"});
    EXPECT_EQ(item.onsiteWork, nullptr);
    EXPECT_TRUE(log.Contains("t (TECH): DONE, reset"));
    EXPECT_EQ(stage.scene.endScripts, 0);
    EXPECT_EQ(stage.scene.sweeps, 1);
    // The widget is already gone, so this call must manage without one. It runs the script for the
    // first time and sweeps for the second.
    item.SetDone(true, "");
    EXPECT_EQ(stage.scene.endScripts, 1);
    EXPECT_EQ(stage.scene.sweeps, 2);
}

TEST_F(Items, ACuffedOrDoneBlockerFreesTheItemAndItsIconGoes) {
    OnsiteItemObject& door = stage.Add("door", T::TECH);
    SuspectObject& guard = stage.AddSuspect("guard", T::SUSPECT);
    OnsiteItemObject& lock = stage.Add("lock", T::TECH);
    // Blockers are named by id and tried in this order, so the guard comes before the lock.
    door.onsiteItem->blockedBy = {"guard", "lock"};
    // The result tells whether the item has just become free, not whether it is blocked. It is
    // therefore false while a blocker is found, and false again at the end when the item was free
    // already.
    EXPECT_FALSE(door.SetBlockingObject());
    EXPECT_EQ(door.blockingObject, &guard);
    EXPECT_EQ(stage.scene.iconsSpawned, 1);
    // Cuffing is enough to stop a suspect from blocking; the guard is never marked as done.
    guard.onsiteItem->onsiteItemType = T::SUSPECT_IN_CHAINS;
    EXPECT_FALSE(door.SetBlockingObject());
    EXPECT_EQ(door.blockingObject, &lock) << "the next blocker takes over, the icon stays";
    lock.onsiteItem->done = true;
    EXPECT_TRUE(door.SetBlockingObject()) << "free: the scene's members look for new work";
    EXPECT_FALSE(door.IsBlocked());
    EXPECT_EQ(stage.scene.iconsReturned, 1);
    EXPECT_FALSE(door.SetBlockingObject());
}

TEST_F(Items, MembersAreAddedOnceGetTheNearestSpotAndCanFallSick) {
    auto game = std::make_shared<LevelData>();
    game->dutyNumber = 4;
    // The provider is global and the lambda keeps the level data alive. It supplies the duty
    // number 4 that is noted with the sickness.
    LevelDataHelper::levelDataProvider() = [game] { return game; };
    OnsiteItemObject& injured = stage.Add<InjuredRecord>("i", T::INJURED, {10, 0, 10});
    injured.onsiteItem->sicknessChance = 0.5f;
    auto medic = std::make_shared<Medic>();
    medic->appearance = std::make_shared<PersonDetails>();
    TeamMemberObject& me = stage.AddMember(medic, nullptr, {11, 0, 11});
    // chance 0.5 x (1 - 0.15): a draw of 0.43 stays healthy, 0.42 falls sick.
    rules.random.values = {0.43f};
    injured.AddToWorkingMembers(&me);
    EXPECT_EQ(me.WorkingOn, &injured);
    // The member stands at offset (1, 0, 1) from the item, which is spot 1, and the answer comes
    // back in stage coordinates.
    EXPECT_EQ(injured.GetSpotForTeamMember(&me), engine::Vector3(11, 0, 11));
    EXPECT_FALSE(medic->sickness);
    rules.random.values = {0.42f};
    engine::LogCapture log;
    // The second call is refused as a duplicate, so the count stays at 1, yet it still draws for
    // sickness, and that draw makes the medic ill.
    injured.AddToWorkingMembers(&me);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Why you trying add working member second time"));
    EXPECT_EQ(injured.CountToWorkingMembers(), 1);
    EXPECT_TRUE(medic->sickness);
    EXPECT_EQ(medic->sickenstDutyNumber, 4);
    ASSERT_EQ(stage.scene.reports.size(), 1u);
    EXPECT_EQ(stage.scene.reports[0].first, "aar_onsite_pandemic_becomeIll");
    EXPECT_EQ(stage.scene.statusEvents, 2);
    // Removal has to clear both sides: the item's list and the member's own link to the item.
    injured.RemoveAllWorkingMember();
    EXPECT_EQ(me.WorkingOn, nullptr);
    EXPECT_EQ(injured.CountToWorkingMembers(), 0);
    // Puts back a provider without level data, so that later tests do not see duty 4.
    LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
}

TEST(WorkTypes, EveryWorkKindHasItsWidgetAndOthersAreHandcuffs) {
    const std::vector<std::pair<T, WorkType>> kinds = {
        {T::FIRE, WorkType::FIRE},       {T::TECH, WorkType::TECH},       {T::SEARCH, WorkType::SEARCH},
        {T::WORK_POLICE, WorkType::POLICE}, {T::WORK_MEDICAL, WorkType::MEDICAL}, {T::BOMB, WorkType::BOMB},
        {T::ONSITE_SEARCH, WorkType::ONSITE_SEARCH}};
    for (const auto& [kind, widget] : kinds) EXPECT_EQ(OnsiteLogic::GetWorkType(kind), widget);
    engine::LogCapture log;
    // A kind without a work widget is not refused: it falls back to handcuffs and leaves an error
    // in the log.
    EXPECT_EQ(OnsiteLogic::GetWorkType(T::DEAD), WorkType::HANDCUFF);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unhandled OnSite work type DEAD"));
    // The predicates' sets: DYING belongs to none, carried suspects are no suspects.
    EXPECT_FALSE(OnsiteLogic::IsSuspect(T::SUSPECT_IN_TRANSPORT));
    // The three are joined with or, so a single predicate accepting a dying person fails the line.
    EXPECT_FALSE(OnsiteLogic::IsInjured(T::DYING) || OnsiteLogic::RequiresMedical(T::DYING) || OnsiteLogic::IsWork(T::DYING));
    // The dead belong to two sets at once, so police and medical needs do not exclude each other.
    EXPECT_TRUE(OnsiteLogic::RequiresPolice(T::DEAD) && OnsiteLogic::RequiresMedical(T::DEAD));
    EXPECT_TRUE(OnsiteLogic::IsInjured(T::INJURED_TO_HOSPITAL));
}

// The names a tooltip shows, read from the packaged English: the scene's key
// part with the item's id, and the blocker's and threatener's lines built on it.
class ItemNames : public engine::testing::EngineFixture {
protected:
    // The language counts as loaded only once its change event has fired. The assets are set and
    // the event subscribed to before the language is chosen, so the event cannot be missed, and
    // the wait is bounded so that a failed load ends in an assert.
    void SetUp() override {
        EngineFixture::SetUp();
        LEManager::UseAssets(std::make_shared<FolderLanguageAssets>(std::string(CONTROLROOM_DATA_DIR) + "/Languages"));
        int changed = 0;
        auto sub = LEManager::OnLanguageChanged.Subscribe([&] { ++changed; });
        LEManager::SetCurrentLocSet("en-US");
        ASSERT_TRUE(RunUntil([&] { return changed > 0; }, 10));
    }
};

TEST_F(ItemNames, TheItemsTextTheBlockerAndTheThreatener) {
    Stage s;
    // The text key is this part joined with the item's id, which is why the ids below are key
    // endings from the packaged texts.
    s.scene.locKeyPart = "incident.rep_shoplifting";
    OnsiteItemObject& thief = s.AddSuspect("rep_shoplifting", T::SUSPECT);
    OnsiteItemObject& till = s.Add("description", T::WORK_POLICE);
    EXPECT_EQ(thief.GetObjectName(), "Shoplifting");
    EXPECT_EQ(till.GetBlockerName(), "") << "no blocker, no line";
    till.onsiteItem->blockedBy = {"rep_shoplifting"};
    // The list holds only ids. The blocker's name can be read after this call has turned them into
    // an object.
    till.SetBlockingObject();
    EXPECT_EQ(till.GetBlockerName(), "Blocked by Shoplifting");
    EXPECT_EQ(thief.GetThreatenerName(), "Threatened by Shoplifting");
}

}  // namespace
