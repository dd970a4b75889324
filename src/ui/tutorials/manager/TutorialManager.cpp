/*
 * Decides whether a tutorial may run, queues it on the task runner and cleans up when the runner
 * goes idle. Events come in through StartTutorial, which applies the settings and the played list,
 * and the console through its own entry; both meet in ActivateTutorial. While a script runs, it
 * sets panel text and voice here, and the confirm buttons close the panel before ending the
 * current task. TutorialsEnded is the shared exit for a finished and an aborted run.
 */
#include "ui/tutorials/manager/TutorialManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/state/LEManager.h"
#include "app/audio/AudioMixer.h"
#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/TutorialsConfig.h"
#include "calls/audio/AudioManager.h"
#include "calls/window/CallWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"
#include "foundation/ui/ButtonAssignment.h"
#include "foundation/assets/ResourcesLoader.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "ui/duty/radio/RadioBar.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/tutorials/steps/GenericTutorial.h"
#include "units/tasks/TaskExecuter.h"

using Slot = TutorialPanelScreenPositions;
using engine::Vector2;

namespace {

Config& Settings() { return Config::instance(); }

// The played list gains the id (made when missing) and is saved.
void RecordPlayed(const std::string& id) {
    std::vector<std::string>& played = Settings().playerConfig.tutorialsToSkip;
    // An id already listed returns before the save, so the config is written once per new id and
    // the list holds no duplicates added here.
    if (std::find(played.begin(), played.end(), id) != played.end()) return;
    played.push_back(id);
    Settings().SavePlayerConfig();
}

}  // namespace

TutorialManager* TutorialManager::Create(std::vector<std::shared_ptr<GenericTutorial>> tutorialList) {
    auto object = engine::GameObject::Create("TutorialManager");
    // The runner takes its tick category when it is enabled.
    object->SetActive(false);
    auto* runner = object->AddComponent<TaskExecuter>();
    // Must be set while the object is still inactive; after SetActive(true) the runner has already
    // taken its category.
    runner->defaultUpdateCategory = UpdateCategory::TUTORIAL;
    auto* manager = object->AddComponent<TutorialManager>();
    object->SetActive(true);
    // When another manager already holds the singleton, that one is returned unchanged and the
    // list passed in is not used.
    if (TutorialManager::instance() != manager) return TutorialManager::instance();
    manager->tutorials = std::move(tutorialList);
    manager->BuildInterface();
    for (auto& t : manager->tutorials)
        if (t) t->CheckAssertions();
    return manager;
}

// Finds the runner that Create put on the same object, then wires buttons, triggers and volume.
// Both confirm buttons do the same thing.
void TutorialManager::Start() {
    exec = gameObject()->GetComponent<TaskExecuter>();
    if (exec) subscriptions_.push_back(exec->OnTaskIdle.Subscribe([this] { TutorialsEnded(); }));
    if (SkipTutorialButton) ButtonAssignment::Assign(*SkipTutorialButton, [this] { AbortTutorial(); }, ClickType::NORMAL);
    for (auto& b : {confirmButton, confirmButton2})
        if (b) ButtonAssignment::Assign(*b, [this] { SkipCurrentTutorialStateWithoutParameters(); }, ClickType::NORMAL);

    SubscribeTriggers();
    SubscribeManagementTriggers();
    subscriptions_.push_back(AudioMixer::MainVolumeChanged.Subscribe([this] { AudioVolumeChanged(); }));
    subscriptions_.push_back(AudioMixer::BackgroundVolumeChanged.Subscribe([this] { AudioVolumeChanged(); }));
    // Called once by hand because the two events above report only later changes.
    AudioVolumeChanged();

    if (DevSection<TutorialsConfig>().onlyFocus && overlayImage) overlayImage->color = {0, 0, 0, 0};
    AlwaysShowPulse = DevSection<TutorialsConfig>().onlyFocus;
}

void TutorialManager::OnDestroy() {
    SceneSingleton<TutorialManager>::OnDestroy();
    // The handlers capture this, so none may outlive the manager. unitSelected_ is kept apart from
    // the list since AddTutorialToSkip drops it alone.
    subscriptions_.clear();
    unitSelected_.Disconnect();
    if (canvas) {
        engine::UiSystem::Main().RemoveCanvas(canvas.get());
        canvas.reset();
    }
}

// The two volumes multiply: 0.5 main and 0.5 background play the voice at 0.25, and either at 0
// silences it.
void TutorialManager::AudioVolumeChanged() { audioSource.SetVolume(AudioMixer::main() * AudioMixer::background()); }

bool TutorialManager::FirstGenerationRunning() const {
    // rfind with position 0 is a prefix test: "TutorialManager.TUTORIAL_DUTY" matches,
    // "tutorial_v2_radio" does not. The runner must hold a task as well.
    return exec && exec->HasAnyTask() && runningTutorial.rfind("TutorialManager.", 0) == 0;
}

// True means the tutorial passed its checks and was handed on to run; callers rely on this, as the
// deploy tip does to hold back the duty. Passing false for the second argument skips only the
// played list.
bool TutorialManager::StartTutorial(const std::string& id, bool checkIfHasBeenStarted) {
    // A fixed script explains what the events would: they wait until it is over.
    if (FirstGenerationRunning()) return false;
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // Missing level data does not forbid a tutorial; only a level with showTutorial off does. The
    // player's own option must be on in either case.
    if ((game && !game->showTutorial) || !Settings().playerConfig.options.gameplay.runTutorials) return false;
    if (checkIfHasBeenStarted && IsTutorialHasBeenStarted(id)) return false;
    for (const auto& tutorial : tutorials) {
        if (!tutorial || tutorial->Id() != id) continue;
        if (!ActivateTutorial(tutorial)) return false;
        // Recorded at the start, not the end, so an aborted tutorial counts as played. One whose
        // conditions failed returned above and may still come later.
        AddTutorialToSkip(id);
        return true;
    }
    engine::Log::Error(fmt::format("Incorrect tutorial id: {0}", id));
    return false;
}

// Shared by events and console. PreStart runs as the tutorial is queued, which can be before its
// turn on the runner.
bool TutorialManager::ActivateTutorial(const std::shared_ptr<GenericTutorial>& tutorial) {
    if (!tutorial->CheckExecutionConditions()) {
        engine::Log::Warning(fmt::format("Tutorial {0} execution conditions wasn't met at start", tutorial->Id()));
        return false;
    }
    tutorial->PreStart();
    engine::Log::Info(fmt::format("Tutorial started: {0}", tutorial->Id()));
    if (tutorialObj) tutorialObj->SetActive(true);
    if (exec) exec->EnqueueTask(tutorial);
    // TutorialsEnded lifts this mute under the same setting; the two conditions must stay alike or
    // the audio would remain muted.
    if (DevSection<GameConfig>().useTutorialVO)
        if (AudioManager* audio = AudioManager::instance()) audio->Mute(AudioManager::MuteReason::TUTORIAL);
    return true;
}

// Skips the settings, the played list and the wait for a fixed script, and records nothing, but
// the tutorial's own execution conditions still apply.
void TutorialManager::StartTutorialFromConsole(const std::string& id) {
    for (const auto& tutorial : tutorials)
        if (tutorial && tutorial->Id() == id) {
            ActivateTutorial(tutorial);
            return;
        }
    engine::Log::Error(fmt::format("Incorrect tutorial id: {0}", id));
}

bool TutorialManager::IsTutorialHasBeenStarted(const std::string& id) const {
    const std::vector<std::string>& played = Settings().playerConfig.tutorialsToSkip;
    return std::find(played.begin(), played.end(), id) != played.end();
}

void TutorialManager::AddTutorialToSkip(const std::string& id) {
    // With this setting off nothing is recorded, so tutorials can come back at each of their
    // events.
    if (!DevSection<TutorialsConfig>().skipFinishedTutorials) return;
    RecordPlayed(id);
    // Unit selections no longer reach the manager once their tutorial is played.
    if (id == TUTORIAL_V2_UNIT_SELECTED) unitSelected_.Disconnect();
}

void TutorialManager::StaticAddTutorialToSkip(const std::string& id) {
    if (DevSection<TutorialsConfig>().skipFinishedTutorials) RecordPlayed(id);
}

// Unlike the two methods above, records the id whatever skipFinishedTutorials says.
void TutorialManager::SetTutorialAsPlayed(const std::string& id) { RecordPlayed(id); }

void TutorialManager::TutorialsEnded() {
    if (Panel) Panel->HidePanel();
    if (tutorialObj) tutorialObj->SetActive(false);
    ZoomOff();
    audioSource.Stop();
    lastAudioClip.reset();
    audioSource.clip.reset();
    // An empty id makes FirstGenerationRunning false, so events may start tutorials again.
    runningTutorial.clear();
    IncidentSpawner::UnlockGenerationAllIncidents();
    if (DevSection<GameConfig>().useTutorialVO)
        if (AudioManager* audio = AudioManager::instance()) audio->UnMute(AudioManager::MuteReason::TUTORIAL);
    engine::Log::Info("Tutorials ended");
}

void TutorialManager::AbortTutorial() {
    if (exec) {
        exec->AbortNestedTasks();
        exec->AbortAllTasks();
    }
    TutorialsEnded();
}

void TutorialManager::SkipCurrentTutorialState(std::function<void()> action, bool endTask) {
    StartRoutine(CloseTutorialPanel(std::move(action), endTask));
}

void TutorialManager::SkipCurrentTutorialStateWithoutParameters() {
    // A click in the panel's first second is one meant for what was there before.
    if (!Panel || Panel->TimeSinceOpened() < 1.0f) return;
    StartRoutine(CloseTutorialPanel(nullptr, true));
}

// With endTask the order is hide, wait frame by frame until the panel has shrunk to almost
// nothing, end the task, then run the action. Without it the panel stays open and only the action
// runs. Panel is tested on each pass because it may vanish during the wait.
engine::Routine TutorialManager::CloseTutorialPanel(std::function<void()> action, bool endTask) {
    if (endTask) {
        if (Panel) {
            Panel->HidePanel();
            while (Panel && Panel->Scale() >= 1e-5f) co_yield nullptr;
        }
        if (exec && exec->CurrentTask()) exec->CurrentTask()->TaskEnded();
    }
    if (action) action();
}

// For id "tutorial_v2_radio" and option "start" the text key ends in "tutorial_v2_radio_start" and
// the voice clip bears that same name; an empty option leaves the bare id.
void TutorialManager::SetTutorialOption(const std::string& option, const GenericTutorial& tutorial, Slot slot) {
    const std::string key = option.empty() ? fmt::format("text.descriptionsMobie.{0}", tutorial.Id())
                                           : fmt::format("text.descriptionsMobie.{0}_{1}", tutorial.Id(), option);
    std::string text = LEManager::Get(key);
    // A missing translation shows its key in the panel instead of a blank text.
    if (text.empty()) text = key;
    if (Panel) Panel->ShowPanel(slot, text);
    if (!DevSection<GameConfig>().useTutorialVO) return;
    const std::string clip = option.empty() ? tutorial.Id() : fmt::format("{0}_{1}", tutorial.Id(), option);
    AudioClipPtr found = ResourcesLoader::GetAudioClip(clip, engine::Paths::DataDir() + "/Tutorial/", false, false);
    // Stopped before looking at the result, so the previous step's voice does not run on under the
    // new text when the clip is missing.
    audioSource.Stop();
    lastAudioClip.reset();
    if (found) {
        lastAudioClip = found;
        audioSource.clip = found;
        audioSource.Play();
        engine::Log::Info("Tutorial voice played: " + clip);
    } else {
        engine::Log::Warning(fmt::format("Missing audio file for tutorial with id = {0}", clip));
    }
}

void TutorialManager::SetTutorialTitle(const std::string& title) {
    if (!tutorialTitleText) return;
    tutorialTitleText->SetText(title);
    // An empty title hides the widget.
    tutorialTitleText->SetActive(!title.empty());
}

void TutorialManager::SetTutorialBlockingLayerState(bool on) {
    if (blockingLayer) blockingLayer->SetActive(on);
}

void TutorialManager::SetOverlayRaycastState(bool on) {
    if (overlayImage) overlayImage->raycastTarget = on;
}

void TutorialManager::OnPointerClick(const engine::PointerEventData& data) {
    if (PointerClickHandler.SubscriberCount() > 0) PointerClickHandler.Invoke(data);
}

// Highlight.

void TutorialManager::WatchForIdleDuty() {
    GameManager* duty = GameManager::instance();
    CallWindow* window = CallWindow::instance();
    const bool waiting = duty && duty->GetGameMode() == GameManager::GameMode::DUTY && !TimeController::Paused() &&
                         DutyServices::Incidents().SceneCount() == 0 && !(window && window->AnyCallIsPlaying()) &&
                         !(exec && exec->HasAnyTask());
    // A single frame that fails the test returns the count to 0: after 25 idle seconds a playing
    // call means a full 30 are needed again.
    idleDutySeconds_ = waiting ? idleDutySeconds_ + TimeController::GameTimeDelta() : 0;
    if (idleDutySeconds_ < kIdleDutySecondsBeforeSpeedMenu) return;
    // Cleared before the call, so if StartTutorial refuses, the next attempt comes after another
    // 30 seconds and not on the next frame.
    idleDutySeconds_ = 0;
    OnDoNothing();
}
