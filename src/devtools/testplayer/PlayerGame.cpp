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
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/config/CareerConfig.h"
#include "app/config/DebugConfig.h"
#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "devtools/DutySwitch.h"
#include "devtools/testplayer/PlayerSupport.h"
#include "devtools/testplayer/TestPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/duty/DutyServices.h"
#include "model/game/NewGameChoices.h"
#include "model/game/ProgressData.h"
#include "model/story/ScenarioData.h"
#include "services/achievements/AchievementsConfig.h"
#include "start/GameSaves.h"
#include "start/StartNewCampaign.h"
#include "start/StartOnNewCityArea.h"
#include "start/StartSteps.h"
#include "story/events/ScenarioEvent.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/summary/DutySummary.h"
#include "ui/menu/districts/DistrictDataTag.h"
#include "ui/menu/districts/DistrictsViewAddPanel.h"
#include "ui/menu/districts/DistrictsViewScenarioPanel.h"
#include "ui/menu/districts/DistrictsViewport.h"
#include "ui/menu/play/PlayMenu.h"
#include "ui/toolkit/popup/PopUpWindow.h"
#include "ui/tutorials/manager/TutorialManager.h"
#include "ui/tutorials/steps/GenericTutorial.h"

using engine::Log;

namespace testplayer {

namespace {

constexpr const char* kSaveName = "test_player";

// The process's resident memory in kB (0 where /proc is missing).
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

}  // namespace

Player::Player(std::string game, int duties, std::string difficulty, std::optional<LevelDataCareerStage> stage)
    : game_(std::move(game)),
      difficulty_(std::move(difficulty)),
      duties_(duties),
      stage_(stage),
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

void Player::Start() {
    GameStateManager* manager = GameStateManager::instance();
    if (!manager) throw std::runtime_error("no game-state manager");
    if (Campaign()) {
        SetNewCampaign();
        return;
    }
    std::shared_ptr<DistrictsData> city = StartSteps::ReadPackagedDistricts(game_);
    if (!city) throw std::runtime_error("no packaged city '" + game_ + "'");
    // The play menu's free game at a stage the player has (FreeGameStage),
    // from a start district the games' seed picks, so the census's games
    // start all over the city, with the neighbours the stage's minimum of
    // career points asks for (StartDistricts).
    const std::vector<std::shared_ptr<DistrictBounds>> districts = city->Districts();
    if (districts.empty()) throw std::runtime_error("the city '" + game_ + "' has no districts");
    const int32_t seed = DevSection<IncidentsConfig>().seed;
    const auto pick = (static_cast<std::size_t>(seed < 0 ? -seed : seed) + retries_) % districts.size();
    const std::optional<LevelDataCareerStage> picked = FreeGameStage(seed);
    if (!picked) throw std::runtime_error("the play menu locks the career stage asked for to this player");
    const LevelDataCareerStage stage = *picked;
    const CareerStage* milestone = nullptr;
    for (const CareerStage& m : DevSection<CareerConfig>().milestones)
        if (m.Type == stage) milestone = &m;
    const bool validated = DevSection<ValidationConfig>().validateDistricts;
    std::vector<std::shared_ptr<DistrictBounds>> chosen;
    for (std::size_t i : TestPlayer::StartDistricts(districts, pick,
                                                    validated && milestone ? milestone->minToSpendCareerPoints : 0,
                                                    milestone ? milestone->initialCareerPoints : 0))
        chosen.push_back(districts[i]);
    std::shared_ptr<DistrictsData> startArea = PlayMenu::BuildStartingAreas(chosen, *city, city->name);
    if (!startArea) throw std::runtime_error("no starting area for the city '" + game_ + "'");
    std::string names;
    for (const auto& d : chosen) names += (names.empty() ? "" : ", ") + d->Name();
    Log::Info(fmt::format("Test player starts on {0}", names));
    NewGameChoices::Current().difficultySelected = LevelDataDificulty::NORMAL;
    Customise(seed);
    auto start = std::make_shared<StartOnNewCityArea>(startArea, city, stage);
    manager->SetState(std::make_shared<ManagementState>(start, false, ManagementState::GAMEPLAY_SCENE));
}

// What a person switches in the customise window before a free game: on
// even seeds the 911 calls (off by default), so that the census's games
// ring them too (three among two hundred calls the queue plays once
// each); the window's other choices stay as they open.
void Player::Customise(int32_t seed) {
    if (seed <= 0 || seed % 2 != 0) return;
    NewGameChoices::Current().enable911Calls = true;
    Log::Info("Test player switches the 911 calls on");
}

std::optional<LevelDataCareerStage> Player::FreeGameStage(int32_t seed) const {
    const std::shared_ptr<ProgressData> progress = GameSaves::LoadGlobalProgress();
    const CareerConfig& career = DevSection<CareerConfig>();
    return TestPlayer::FreeGameStage(seed, progress ? progress->maxUnlockedCareerStage : LevelDataCareerStage::JUNIOR,
                                     career.entryCareerStage, career.unlockAllCareerStages, stage_);
}

// A packaged scenario started as a person starts it from the main menu:
// the scenarios button, the scenario's row, the difficulty (the view
// chooses the districts), START; a duty-based scenario has its medals
// chosen by the view and a START of its own. The controls question that
// follows is answered while the wait goes on. ok: the game left the menu.
engine::Routine Player::StartScenario(std::shared_ptr<bool> ok) {
    const auto view = [] {
        return PlayMenu::instatnce ? PlayMenu::instatnce->districtsViewPanel.scenarioView : nullptr;
    };
    co_yield WaitFor("the scenarios button", [] { return PressShown("MainPanel/ScenariosBtn"); }, ok);
    if (!*ok) co_return;
    const std::string row = "ScenariosPanel/Scroll/Rows/" + game_;
    co_yield WaitFor("the scenario's row", [&row] { return PressShown(row); }, ok);
    if (!*ok) co_return;
    co_yield WaitFor("the scenario's view", [&view] { return view() && view()->data; }, ok);
    if (!*ok) co_return;
    const bool dutyBased = view()->data->isDutyBased;
    const std::string difficulty = "DifficultyInfo/" + difficulty_;
    if (!dutyBased) {
        co_yield WaitFor("the scenario's difficulty", [&difficulty] { return PressShown(difficulty); }, ok);
        if (!*ok) co_return;
    }
    co_yield WaitFor("the scenario's districts", [&view] {
        return view() && !view()->cSetDistrictWait.IsRunning() && !view()->ChosenDistricts().empty();
    }, ok);
    if (!*ok) co_return;
    const std::string start = dutyBased ? "ScenarioView/Side/StartDutyBasedBtn" : "ScenarioView/Side/StartBtn";
    co_yield WaitFor("the scenario's start", [&start] { return PressShown(start); }, ok);
    if (!*ok) co_return;
    co_yield WaitFor("the scenario's game", [] {
        GameStateManager* states = GameStateManager::instance();
        return states && !dynamic_cast<MainMenuState*>(states->CurrentState());
    }, ok);
}

// The game's start: a scenario's from the menu, a city's or the campaign's at once.
engine::Routine Player::StartGame(std::shared_ptr<bool> ok) {
    if (Scenario()) {
        co_yield StartScenario(ok);
        co_return;
    }
    // A start the game cannot make (a stage the menu locks, a city not
    // packaged) ends the run: left to the scene loader, the run would wait
    // in the menu for good.
    try {
        Start();
    } catch (const std::exception& e) {
        Fail(e.what());
        co_return;
    }
    *ok = true;
}

// Waits until `ready` holds, answering pop-up questions meanwhile; false
// (and the run stopped) when it never does.
template <class Ready>
engine::Routine Player::WaitFor(const char* what, Ready ready, std::shared_ptr<bool> ok) {
    for (int frame = 0; frame < kMaxWaitFrames; ++frame) {
        if (ready()) {
            *ok = true;
            co_return;
        }
        if (TutorialAsks()) {
            co_yield PlayTutorialStep();
            continue;
        }
        if (frame % 30 == 29 && !TutorialHoldsPlay()) AnswerPopUp();
        co_yield nullptr;
    }
    *ok = false;
    Fail(std::string("waited in vain for ") + what);
}

engine::Routine Player::Play() {
    Log::Info(fmt::format("Test player plays {0} for {1} duties", game_, duties_));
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
        Log::Info(fmt::format("Test player: duty {0} ended state={1} memoryKb={2}", played_, Name(state),
                              ResidentKb()));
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

// The shown add-districts view, once its districts are drawn and take clicks.
DistrictsViewAddPanel* Player::ReadyDistrictView() {
    auto* view = dynamic_cast<DistrictsViewAddPanel*>(DistrictsViewPanel::Current());
    if (!view || !view->IsActive() || !view->loaded || DistrictsViewPanel::spawnDistrictsWaitingForResult ||
        !view->districtsViewport)
        return nullptr;
    return view;
}

// Whether every district the view offers shows its area on the map.
bool Player::OfferedDrawn(const DistrictsViewAddPanel& view) {
    for (const DistrictDataTag* tag : view.availableDistricts)
        if (tag && tag->TagState() == DistrictTagState::Enabled && tag->area && !tag->area->activeInHierarchy())
            return false;
    return true;
}

// The cheapest district the view offers (next to the held ones) that the
// points left cover, where its map shows it; none.
DistrictDataTag* Player::CheapestOffered(const DistrictsViewAddPanel& view, engine::Vector2* at) {
    DistrictDataTag* best = nullptr;
    for (DistrictDataTag* tag : view.availableDistricts) {
        if (!tag || !tag->DistrictsData || tag->TagState() != DistrictTagState::Enabled) continue;
        const int32_t cost = tag->DistrictsData->CareerPoints();
        if (cost > view.AvailableCareerPoints() || (best && cost >= best->DistrictsData->CareerPoints())) continue;
        const std::optional<engine::Vector2> point = view.districtsViewport->WindowPointOf(tag->DistrictsData->Name());
        if (!point) continue;
        best = tag;
        *at = *point;
    }
    return best;
}

// A left click at a window pixel, as the window hands the game the mouse
// (the district map takes its clicks through its own camera, while the
// interface's pointer is over its picture: the interface's clicks moved
// that pointer too, so it is brought there as well).
engine::Routine Player::MouseClick(engine::Vector2 at) { return TestPlayer::MouseClick(at); }

// The add-districts view as a person takes it: in a free game the
// cheapest district on offer is clicked on the map, again while START
// stays off (a game that must grow spends until too few points are left),
// then START; a campaign's view has its new stage chosen and asks only for
// START. The city then loads again behind the loading screen, whose start
// is pressed. A free game's view with nothing to buy is cancelled.
// ok: false (and the run stopped) when a screen never comes.
engine::Routine Player::TakeDistrictView(std::shared_ptr<bool> ok) {
    co_yield WaitFor("the add-districts view's districts", [] { return ReadyDistrictView() != nullptr; }, ok);
    if (!*ok) co_return;
    // The districts on offer come up one after another, the farther
    // later: a person waits until they all show before choosing (read at
    // once, only the nearest were there to click).
    co_yield WaitFor("the offered districts drawn", [] {
        DistrictsViewAddPanel* shown = ReadyDistrictView();
        return !shown || OfferedDrawn(*shown);
    }, ok);
    if (!*ok) co_return;
    DistrictsViewAddPanel* view = ReadyDistrictView();
    const bool campaign = view->IsCampaing();
    for (int click = 0; !campaign && click < 12; ++click) {
        co_yield FollowTutorial();
        view = ReadyDistrictView();
        if (!view) break;
        const bool added = static_cast<int32_t>(view->ChosenDistricts().size()) > view->InitialDistrictsCount();
        if (added && view->StartEnabled()) break;
        engine::Vector2 at;
        DistrictDataTag* tag = CheapestOffered(*view, &at);
        if (!tag) break;
        // What the pointer meets there (the map's own picture, or what covers it).
        engine::UiSystem& ui = engine::UiSystem::Main();
        const engine::Widget* over = ui.Raycast({at.x, static_cast<float>(ui.screenSize().y) - at.y});
        Log::Info(fmt::format("Test player buys the district {0} for {1} career points (under the pointer: {2}{3})",
                              tag->DistrictsData->Name(), tag->DistrictsData->CareerPoints(),
                              over ? over->name : std::string("nothing"),
                              PopUpWindow::IsPopUpWindowActive() ? ", a pop-up is open" : ""));
        co_yield MouseClick(at);
        if (DistrictsViewAddPanel* shown = ReadyDistrictView())
            Log::Info(fmt::format("Test player: {0} districts chosen, {1} points left, the district's state {2}, "
                                  "clicked {3}, pointer over the map {4}",
                                  shown->ChosenDistricts().size(), shown->AvailableCareerPoints(),
                                  static_cast<int>(tag->TagState()),
                                  shown->districtsViewport->viewportCamera &&
                                          shown->districtsViewport->viewportCamera->currentTag
                                      ? shown->districtsViewport->viewportCamera->currentTag->name
                                      : std::string("none"),
                                  shown->districtsViewport->image && shown->districtsViewport->image->IsMouseOver));
    }
    co_yield FollowTutorial();
    view = ReadyDistrictView();
    if (!view) {
        *ok = false;
        Fail("the add-districts view went away");
        co_return;
    }
    const bool added = static_cast<int32_t>(view->ChosenDistricts().size()) > view->InitialDistrictsCount();
    if (!campaign && (!added || !view->StartEnabled())) {
        Log::Warning(fmt::format("Test player cancels the add-districts view: {0}",
                                 added ? view->StartInfoKey() : std::string("no district it can pay for")));
        if (view->cancelBtn && view->cancelBtn->IsInteractable()) co_yield Click(view->cancelBtn->screenRect().center(), false);
        *ok = true;
        co_return;
    }
    if (!view->startBtn || !view->startBtn->IsInteractable()) {
        *ok = false;
        Fail("the add-districts view's START is off");
        co_return;
    }
    Log::Info(fmt::format("Test player starts on {0} districts", view->ChosenDistricts().size()));
    co_yield Click(view->startBtn->screenRect().center(), false);
    // A click an overlay took is tried again, as a person clicks again.
    int frames = 0;
    co_yield WaitFor("the loading screen's start", [&frames] {
        if (++frames % 600 == 0)
            if (DistrictsViewAddPanel* shown = ReadyDistrictView(); shown && shown->startBtn) shown->startBtn->Press();
        return DutySwitch::Screens().LoadingStartButtonReady();
    }, ok);
    if (!*ok) co_return;
    DutySwitch::Screens().PressLoadingStartButton();
    districtsAdded_ = true;
}

}  // namespace testplayer

#endif
