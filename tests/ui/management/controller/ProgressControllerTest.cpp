// The progress and view-only locks on the squad labels.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ProgressData.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/management/controller/ProgressController.h"

namespace {

using R = EButtonInteractableReson;

// A label that keeps each control's reasons as a blocker would.
class RecordingLabel : public INewSquadLabel {
public:
    // The five lock setters feed one map under fixed names, and the tests look controls up by
    // these same strings. A renamed key here must be renamed there too.
    void SetLockSquadDelete(bool allowed, R reason) override { Set("delete", allowed, reason); }
    void SetLockVehicleSwap(bool allowed, R reason) override { Set("vehicle", allowed, reason); }
    void SetLockTeammateSwap(bool allowed, R reason) override { Set("member", allowed, reason); }
    void SetLockGearSwap(bool allowed, R reason) override { Set("gear", allowed, reason); }
    void SetLockAddNewMember(bool allowed, R reason) override { Set("add", allowed, reason); }
    void SetUsableByDispatcherToggleState(bool shown) override { dispatcherToggle = shown; }
    void Set(const std::string& control, bool allowed, R reason) {
        BlockingForReason& b = blockers[control];
        // The interface speaks of "allowed" and the blocker of "blocking", hence the negation. The
        // reason is passed in both cases, so lifting one reason can leave another in force on the
        // same control.
        b.SetBlocking(!allowed, reason);
    }
    // The lookup creates a default entry for a name that was never set, so a mistyped control name
    // does not fail by itself.
    bool Blocked(const std::string& control) { return blockers[control].Blocking(); }
    std::map<std::string, BlockingForReason> blockers;
    bool dispatcherToggle = false;
};

// Runs a ProgressController on a bare engine fixture, with a small LevelData of its own instead of
// a full management screen.
class ProgressLocks : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        game = std::make_shared<LevelData>();
        game->progressData = std::make_shared<ProgressData>();
        // The provider is shared static state and its lambda captures this. TearDown replaces it
        // with one that returns null, so nothing calls into a destroyed fixture.
        LevelDataHelper::levelDataProvider() = [this] { return game; };
        auto object = engine::GameObject::Create("Progress");
        progress = object->AddComponent<ProgressController>();
    }
    void TearDown() override {
        LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
        EngineFixture::TearDown();
    }
    std::shared_ptr<LevelData> game;
    ProgressController* progress = nullptr;
};

// The four progress flags are switched on first, so progress itself gives no ground for a lock and
// the five blocks must come from view-only mode. The mode is set before the label is added, which
// covers a label that arrives late.
TEST_F(ProgressLocks, ALabelBoundInViewOnlyModeGetsAllFiveViewOnlyLocks) {
    ProgressData& p = *game->progressData;
    p.newSquadUnlocked = p.vehicleSwapUnlocked = p.teamMemberSwapUnlocked = p.gearSwapUnlocked = true;
    progress->SetBlockByOnlyViewMode(true);
    RecordingLabel label;
    progress->AddNewLabel(&label);
    progress->LockSquadFeaturesByProgress(label);
    for (const char* control : {"delete", "vehicle", "member", "gear", "add"}) {
        EXPECT_TRUE(label.Blocked(control)) << control;
        // The comparison is for equality, so the control must carry the view-only reason and no
        // other mixed into it.
        EXPECT_EQ(label.blockers[control].buttonBlockReason, static_cast<int32_t>(R::ReasonOnlyView)) << control;
    }
}

// Two features are unlocked and two are not. After view-only mode goes on and off again, vehicle
// and gear must still be blocked by progress, while delete and member are free. The add control is
// free as well, with none of the flags set here locking it.
TEST_F(ProgressLocks, LeavingViewOnlyClearsOnlyItsReason) {
    ProgressData& p = *game->progressData;
    p.newSquadUnlocked = true;
    p.vehicleSwapUnlocked = false;
    p.teamMemberSwapUnlocked = true;
    p.gearSwapUnlocked = false;
    p.dispatchersUnlocked = true;
    RecordingLabel label;
    progress->AddNewLabel(&label);
    progress->LockSquadFeaturesByProgress(label);
    EXPECT_TRUE(label.dispatcherToggle);
    progress->SetBlockByOnlyViewMode(true);
    progress->SetBlockByOnlyViewMode(false);
    const std::pair<const char*, bool> kExpected[] = {
        {"delete", false}, {"vehicle", true}, {"member", false}, {"gear", true}, {"add", false}};
    for (const auto& [control, blocked] : kExpected) EXPECT_EQ(label.Blocked(control), blocked) << control;
}

// A repeated registration is reported but not refused, so the list holds 1 + 1 = 2 entries.
// Removing the label takes out one entry and leaves the other.
TEST_F(ProgressLocks, RegisteringTwiceLogsAndKeepsTwoEntries) {
    RecordingLabel label;
    progress->AddNewLabel(&label);
    // The capture starts after the first registration, so the message must come from the second.
    engine::LogCapture log;
    progress->AddNewLabel(&label);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "you adding secondTime"));
    EXPECT_EQ(progress->listLabel.size(), 2u);
    progress->RemoveFromList(&label);
    EXPECT_EQ(progress->listLabel.size(), 1u);
}

}  // namespace
