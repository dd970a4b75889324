// Composition-root checks of joins the running game had left empty: each
// fails when its library's install leaves the slot at its default.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "calls/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/core/testing/SeamSwap.h"
#include "model/duty/DutyDiagnostics.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "model/story/mail/MailBox.h"
#include "model/story/mail/MailToSend.h"
#include "onsite/tasks/ExtinguishFireTask.h"
#include "onsite/stage/OnsiteScene.h"
#include "units/movement/MapMoveTask.h"

void CompositionRootRunGame();

namespace {

// The on-site fire-fighters ask the city's fire grid whether their scene is
// fire-safe, and ground units moving on the roads see the duty's flood grid.
TEST(CompositionRoot, FireSafeCellsAndTheFloodGridReachTheTasksThatAskThem) {
    CompositionRootRunGame();
    EXPECT_TRUE(ExtinguishFireTask::isFireSafe) << "fire-fighters never learn their scene is fire-safe";
    ASSERT_TRUE(RoadMoveTask::hooks.floodGrid) << "units drive through flooded cells";
    EXPECT_EQ(RoadMoveTask::hooks.floodGrid(), nullptr) << "no flood grid stands after the run";
}

// The duty's end writes the counters each library keeps: path searches and
// move redraws, list views, map memory.
TEST(CompositionRoot, TheDutysEndLogsEveryLibrarysCounters) {
    CompositionRootRunGame();
    engine::LogCapture log;
    DutyDiagnostics::LogAll();
    for (const char* line : {"frameAvarageInMidDuty =", "SeekPathTask.debugCountHowManyTimeStartSearchAstar =",
                             "BaseMoveTask.redrawRemoveBeforeDraw =", "debugListViewOldDraw=", "managedHeapSize="})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, line)) << "no line " << line;
    const auto lines = log.Messages(engine::LogLevel::Info);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("frameCountMin =", 0), 0u) << "the frame rates open the lines: " << lines.front();
}

// A promotion below the top rank queues the member's promotion mail.
TEST(CompositionRoot, APromotedMemberGetsThePromotionMail) {
    CompositionRootRunGame();
    MailBox::Reset();
    auto game = std::make_shared<LevelData>();
    SeamSwap current(LevelDataHelper::levelDataProvider(), [game] { return game; });
    auto member = std::make_shared<Fireman>();
    member->appearance = std::make_shared<PersonDetails>();
    member->AddExperience(1500);  // rank 1
    const auto& queue = MailBox::Current().Queue();
    const bool promoted = std::any_of(queue.begin(), queue.end(), [](const std::shared_ptr<MailToSend>& m) {
        return m && m->mail && m->mail->id == "mail_promote";
    });
    EXPECT_TRUE(promoted) << "no promotion mail: the promotion hook is not installed";
    MailBox::Reset();
}

// A bomb going off on site plays the explosion on the duty's audio.
TEST(CompositionRoot, ABombOnSitePlaysTheExplosion) {
    CompositionRootRunGame();
    AudioManager* audio = AudioManager::Create();
    engine::LogCapture log;
    // Without its clip the audio says so: the bomb reached it.
    audio->explosionClip = nullptr;
    OnsiteScene::playBombExplosion();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "explosion clip is null"))
        << "the bomb's explosion never reaches the audio";
    engine::Object::Destroy(audio->gameObject());
}

}  // namespace
