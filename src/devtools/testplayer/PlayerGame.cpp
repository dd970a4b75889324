// The census runs' player: the game's start (a city's free game, the campaign or
// a scenario from the menu), its round of duties with a save and a load
// between them, and the add-districts view.
#ifdef CONTROLROOM_TEST_PLAYER

#include "devtools/testplayer/Player.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include <fmt/format.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define CR_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define CR_SANITIZER_HEAP 1
#endif
#endif
#if defined(CR_SANITIZER_HEAP)
// The sanitizers' allocator interface (GCC installs no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
#define CR_GLIBC_HEAP 1
#include <malloc.h>
#endif

#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "devtools/DutySwitch.h"
#include "devtools/testplayer/PlayerSupport.h"
#include "devtools/testplayer/PlayerWait.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "model/duty/DutyServices.h"
#include "services/achievements/AchievementsConfig.h"
#include "start/GameSaves.h"
#include "story/events/ScenarioEvent.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/summary/DutySummary.h"
#include "ui/tutorials/manager/TutorialManager.h"
#include "ui/tutorials/steps/GenericTutorial.h"

using engine::Log;

namespace testplayer {

namespace {

constexpr const char* kSaveName = "test_player";

// The heap the game's allocations hold, in bytes; -1 where the allocator cannot
// tell. A sanitizer's allocator keeps freed blocks and their pages back (its
// quarantine, its size classes' caches), and the C library's keeps free chunks:
// neither is the game's, and both grow with the machine and the allocator's
// history, so the count of what is allocated is the measure of what the game keeps.
long long HeapInUse() {
#if defined(CR_SANITIZER_HEAP)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#elif defined(CR_GLIBC_HEAP)
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
#else
    return -1;
#endif
}

// The process's memory in kB, as the duty's end logs it: memoryKb is what its
// allocations hold (its anonymous pages where the allocator cannot tell),
// ownKb its anonymous pages (heap, stacks and the allocator's caches),
// residentKb adds the mapped files' pages, which the kernel drops and reads
// back as the machine's load goes; only memoryKb is steady from one duty to
// the next. 0 where /proc is missing.
std::string MemoryFigures() {
    std::ifstream status("/proc/self/status");
    std::string line;
    long resident = 0;
    long file = -1;
    long anon = -1;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) resident = std::atol(line.c_str() + 6);
        if (line.rfind("RssAnon:", 0) == 0) anon = std::atol(line.c_str() + 8);
        if (line.rfind("RssFile:", 0) == 0) file = std::atol(line.c_str() + 8);
    }
    const long own = anon >= 0 ? anon : file >= 0 ? resident - file : resident;
    const long long heap = HeapInUse();
    return fmt::format("memoryKb={0} ownKb={1} residentKb={2}", heap >= 0 ? heap / 1024 : own, own, resident);
}

}  // namespace

Player::Player(std::string game, int duties, std::string difficulty, std::optional<LevelDataCareerStage> stage,
               std::set<std::string> leaving)
    : game_(std::move(game)),
      difficulty_(std::move(difficulty)),
      duties_(duties),
      stage_(stage),
      leaving_(std::move(leaving)),
      looksDraw_(static_cast<std::uint32_t>(DevSection<IncidentsConfig>().seed)),
      selectionDraw_(static_cast<std::uint32_t>(DevSection<IncidentsConfig>().seed) ^ 0x5e1ec7u) {}

engine::Routine Player::Run(std::shared_ptr<Player> self) { co_yield self->Play(); }

void Player::Fail(const std::string& what) {
    Log::Error("Test player stopped: " + what);
    engine::Engine::RequestQuit(1);
}

void Player::LogPackaged() {
    for (const std::string& id : ScenarioEvent::eventsIds()) Log::Info("Packaged special event: " + id);
    for (const AchievementID& id : AchievementsConfig::allAchievements()) Log::Info("Packaged achievement: " + id.Id());
}

void Player::LogTutorials() {
    TutorialManager* tutorials = TutorialManager::instance();
    if (loggedTutorials_ || !tutorials) return;
    loggedTutorials_ = true;
    for (const auto& tutorial : tutorials->GetTutorials())
        if (tutorial) Log::Info("Packaged tutorial: " + tutorial->Id());
}

engine::Routine Player::Play() {
    Log::Info(fmt::format("Test player plays {0} for {1} duties", game_, duties_));
    for (const std::string& left : leaving_) Log::Info("Test player leaves the scenes of " + left + " alone");
    LogPackaged();
    auto ok = std::make_shared<bool>(false);
    co_yield StartGame(ok);
    if (!*ok) co_return;
    while (played_ < duties_) {
        co_yield WaitFor("the loading screen's start", [] {
            GameStateManager* states = GameStateManager::instance();
            return DutySwitch::Screens().LoadingStartButtonReady() ||
                   (states && dynamic_cast<MainMenuState*>(states->CurrentState()));
        }, ok);
        if (!*ok) co_return;
        if (!DutySwitch::Screens().LoadingStartButtonReady()) {
            // Back in the menu before the first duty: the start was
            // turned down; the next district is tried, as a person would.
            if (Campaign() || Scenario() || played_ > 0 || ++retries_ > 8) {
                Fail("the game went back to the main menu");
                co_return;
            }
            Log::Info("Test player: the start was turned down, it picks another district");
            co_yield Pause(1.0f);
            Start();
            continue;
        }
        DutySwitch::Screens().PressLoadingStartButton();
        co_yield WaitFor("management", [] { return Duty(Mode::MANAGEMENT) && ManagementController::instance(); }, ok);
        if (!*ok) co_return;
        co_yield Pause(2.0f);
        LogTutorials();
        co_yield FinishTutorials();
        // Districts bought in management load the city again, and
        // management begins anew on the grown city.
        for (int round = 0; round < 3; ++round) {
            districtsAdded_ = false;
            co_yield Manage();
            if (!districtsAdded_) break;
            co_yield WaitFor("management on the grown city",
                             [] { return Duty(Mode::MANAGEMENT) && ManagementController::instance(); }, ok);
            if (!*ok) co_return;
            co_yield Pause(2.0f);
            co_yield FinishTutorials();
        }
        co_yield FinishTutorials();
        // The management's start, pressed until the duty runs (a tip or
        // the deployment may take the first press).
        int presses = 0;
        co_yield WaitFor("the duty", [&presses] {
            if (Duty(Mode::DUTY)) return true;
            if (++presses % 120 == 1 && Duty(Mode::MANAGEMENT)) DutySwitch::Screens().StartDuty();
            return false;
        }, ok);
        if (!*ok) co_return;
        Log::Info(fmt::format("Test player: duty {0} started", played_ + 1));
        co_yield PlayDuty();
        if (stalled_) break;
        co_yield WaitFor("the duty summary", [] {
            DutySummary* summary = DutySummary::instance();
            return summary && summary->Visible();
        }, ok);
        if (!*ok) co_return;
        ++played_;
        co_yield Pause(1.0f);
        co_yield FinishTutorials();
        DutySummary* summary = DutySummary::instance();
        const DutySummaryState state = summary ? summary->summaryState : DutySummaryState::NONE;
        Log::Info(fmt::format("Test player: duty {0} ended state={1} {2}", played_, Name(state), MemoryFigures()));
        if (state == DutySummaryState::CONGRATS) {
            // The game won: a person leaves by the summary's exit, which
            // closes a campaign on its last scene and the credits.
            if (summary && summary->exitButton) {
                Log::Info("Test player: exit pressed on the congratulations");
                summary->exitButton->Press();
                // The campaign's closing screen goes on by its continue button.
                bool continued = false;
                co_yield WaitFor("the main menu after the won game", [&continued] {
                    GameStateManager* states = GameStateManager::instance();
                    if (states && dynamic_cast<MainMenuState*>(states->CurrentState())) return true;
                    auto* next = dynamic_cast<engine::Button*>(
                        engine::UiSystem::Main().FindShown("LastDutyFinalCanvas/FinalScreen/ContinueBtn"));
                    if (next && !continued) {
                        Log::Info("Test player: continue pressed on the closing screen");
                        next->Press();
                        continued = true;
                    }
                    return false;
                }, ok);
                if (!*ok) co_return;
            }
            break;
        }
        if (state == DutySummaryState::GAMEOVER) break;
        // Closed after the last duty too: a duty's mails (its story
        // modules' among them) come with the management after it.
        DutySwitch::Screens().CloseSummary();
        co_yield Pause(2.0f);
        // A promotion's district view (a campaign's next stage, or a free
        // game that must grow), taken as a person takes it.
        if (DutySwitch::Screens().DistrictViewActive()) {
            co_yield TakeDistrictView(ok);
            if (!*ok) co_return;
        }
        co_yield WaitFor("the next duty's management", [] { return Duty(Mode::MANAGEMENT) != nullptr; }, ok);
        if (!*ok) co_return;
        co_yield Pause(2.0f);
        if (played_ >= duties_) break;
        // Saved as the escape menu saves, and loaded back as its load window does.
        if (!GameSaves::Save(kSaveName, false, kSaveName)) {
            Fail("the game was not saved");
            co_return;
        }
        const std::string path = GameSaves::savePath;
        Log::Info("Test player: saved and loads " + path);
        co_yield Pause(0.5f);
        GameSaves::LoadSave(path, nullptr, false);
    }
    Log::Info(fmt::format("Test player finished: {0} duties of {1}", played_, game_));
    engine::Engine::RequestQuit(0);
}

}  // namespace testplayer

#endif
