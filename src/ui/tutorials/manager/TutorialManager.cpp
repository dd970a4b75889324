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
#include "app/config/events/EventConfig.h"
#include "calls/audio/AudioManager.h"
#include "calls/window/CallWindow.h"
#include "city/grids/BigFireGrid.h"
#include "city/view/ViewData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"
#include "foundation/ui/ButtonAssignment.h"
#include "foundation/assets/ResourcesLoader.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "onsite/tasks/FightTask.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/radio/RadioBar.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/reinforcements/UnitsReinforcementsPanel.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/summary/DutySummary.h"
#include "ui/tutorials/steps/GenericTutorial.h"
#include "units/tasks/TaskExecuter.h"

using Slot = TutorialPanelScreenPositions;
using engine::Vector2;

namespace {

Config& Settings() { return Config::instance(); }

// The played list gains the id (made when missing) and is saved.
void RecordPlayed(const std::string& id) {
    std::vector<std::string>& played = Settings().playerConfig.tutorialsToSkip;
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
    runner->defaultUpdateCategory = UpdateCategory::TUTORIAL;
    auto* manager = object->AddComponent<TutorialManager>();
    object->SetActive(true);
    if (TutorialManager::instance() != manager) return TutorialManager::instance();
    manager->tutorials = std::move(tutorialList);
    manager->BuildInterface();
    for (auto& t : manager->tutorials)
        if (t) t->CheckAssertions();
    return manager;
}

void TutorialManager::Start() {
    exec = gameObject()->GetComponent<TaskExecuter>();
    if (exec) subscriptions_.push_back(exec->OnTaskIdle.Subscribe([this] { TutorialsEnded(); }));
    if (SkipTutorialButton) ButtonAssignment::Assign(*SkipTutorialButton, [this] { AbortTutorial(); }, ClickType::NORMAL);
    for (auto& b : {confirmButton, confirmButton2})
        if (b) ButtonAssignment::Assign(*b, [this] { SkipCurrentTutorialStateWithoutParameters(); }, ClickType::NORMAL);

    GameManager* duty = GameManager::instance();
    if (duty) subscriptions_.push_back(duty->ManagementStarted.Subscribe([this](int32_t n) { ManagementStarted(n); }));
    if (duty) subscriptions_.push_back(duty->DutyStarted.Subscribe([this] { DutyStarted(); }));
    if (DutySummary* summary = DutySummary::instance()) {
        subscriptions_.push_back(summary->AddDistrictPanelShown.Subscribe([this] { AddDistrictsTutorial(); }));
        subscriptions_.push_back(summary->DutySummaryShown.Subscribe([this] { EndDutyTutorial(); }));
    }
    subscriptions_.push_back(CallWindow::CallStarted.Subscribe([this] { StartTutorial(TUTORIAL_V2_NEW_CALL, true); }));
    subscriptions_.push_back(CallWindow::CallEnded.Subscribe([this] { StartTutorial(TUTORIAL_V2_END_CALL, true); }));
    subscriptions_.push_back(BigFireGrid::StartBurning.Subscribe([this] { StartTutorial(TUTORIAL_V2_FIRE_START, true); }));
    subscriptions_.push_back(UnitsReinforcementsPanel::OnReinforcementsPanelOpen.Subscribe(
        [this] { StartTutorial(TUTORIAL_V2_REINFORCEMENTS, true); }));
    subscriptions_.push_back(IncidentSpawner::OnSceneSpawned.Subscribe([this](IncidentScene& s) { RunNewIncidentTutorial(s); }));
    InGameUI* ui = InGameUI::Current();
    if (IncidentInfo* panel = ui ? ui->incidentInfo.get() : nullptr) {
        subscriptions_.push_back(panel->OnIncidentSceneInfoShown.Subscribe([this](Scene& s) { RunIncidentInfoTutorial(s); }));
        subscriptions_.push_back(panel->OnPanelClosed.Subscribe([this] { StartTutorial(TUTORIAL_V2_DUTY_REPUTATION, true); }));
        subscriptions_.push_back(panel->OnToggleOnsite.Subscribe([this](Scene& s) { RunOnsiteTutorial(s); }));
        subscriptions_.push_back(panel->OnIncidentSceneInfoShown.Subscribe([this](Scene& s) { RunSearchTutorial(s); }));
    }
    if (RadioBar* radio = RadioBar::instance())
        subscriptions_.push_back(radio->OnListShown.Subscribe([this](engine::Widget* list) { RunRadioTutorial(list); }));
    if (duty) unitSelected_ = duty->OnUnitSelected.Subscribe([this](ISquadUnit&) { RunUnitSelectedTutorial(); });
    subscriptions_.push_back(ViewData::LayerVisibilityChanged.Subscribe([this](MapLayer layer, bool) {
        GameManager* g = GameManager::instance();
        if (layer == MapLayer::POIS && g && g->GetGameMode() == GameManager::GameMode::DUTY)
            StartTutorial(TUTORIAL_V2_STATIONS, true);
    }));
    subscriptions_.push_back(
        LevelDataHelper::NewUnitCreated.Subscribe([this](const std::shared_ptr<Squad>&) { StartTutorial(TUTORIAL_V2_CREATE_UNIT, true); }));
    if (ManagementController* controller = ManagementController::instance())
        subscriptions_.push_back(controller->DutyStarting.Subscribe([this](StartDutyEventArgs& args) {
            std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
            if (game && game->isScenario) return;
            if (StartTutorial(TUTORIAL_V2_DEPLOY_TIP, true)) args.canStart = false;
        }));
    subscriptions_.push_back(ManagementController::InfoToggled.Subscribe([this](InfoType type) {
        const char* id = nullptr;
        switch (type) {
            case InfoType::OBJECTIVES: id = TUTORIAL_V2_MGMT_MISSIONS; break;
            case InfoType::MAIL: id = TUTORIAL_V2_MGMT_MAILS; break;
            case InfoType::WEATHER: id = TUTORIAL_V2_MGMT_WEATHER; break;
            case InfoType::GENERAL_STATS: id = TUTORIAL_V2_MGMT_STATS; break;
            case InfoType::DISTRICTS: id = TUTORIAL_V2_MGMT_DISTRICTS; break;
            default: break;
        }
        if (id) StartTutorial(id, true);
    }));
    subscriptions_.push_back(FightTask::OnShootoutStarted.Subscribe([this](IUnitScene* scene) {
        lastShootoutScene = engine::Handle<Scene>(dynamic_cast<Scene*>(scene));
        StartTutorial(TUTORIAL_V2_SHOOTOUT_HELP, true);
    }));
    subscriptions_.push_back(AudioMixer::MainVolumeChanged.Subscribe([this] { AudioVolumeChanged(); }));
    subscriptions_.push_back(AudioMixer::BackgroundVolumeChanged.Subscribe([this] { AudioVolumeChanged(); }));
    AudioVolumeChanged();

    if (DevSection<TutorialsConfig>().onlyFocus && overlayImage) overlayImage->color = {0, 0, 0, 0};
    AlwaysShowPulse = DevSection<TutorialsConfig>().onlyFocus;
}

void TutorialManager::OnDestroy() {
    SceneSingleton<TutorialManager>::OnDestroy();
    subscriptions_.clear();
    unitSelected_.Disconnect();
    if (canvas) {
        engine::UiSystem::Main().RemoveCanvas(canvas.get());
        canvas.reset();
    }
}

void TutorialManager::AudioVolumeChanged() { audioSource.SetVolume(AudioMixer::main() * AudioMixer::background()); }

bool TutorialManager::FirstGenerationRunning() const {
    return exec && exec->HasAnyTask() && runningTutorial.rfind("TutorialManager.", 0) == 0;
}

bool TutorialManager::StartTutorial(const std::string& id, bool checkIfHasBeenStarted) {
    // A fixed script explains what the events would: they wait until it is over.
    if (FirstGenerationRunning()) return false;
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if ((game && !game->showTutorial) || !Settings().playerConfig.options.gameplay.runTutorials) return false;
    if (checkIfHasBeenStarted && IsTutorialHasBeenStarted(id)) return false;
    for (const auto& tutorial : tutorials) {
        if (!tutorial || tutorial->Id() != id) continue;
        if (!ActivateTutorial(tutorial)) return false;
        AddTutorialToSkip(id);
        return true;
    }
    engine::Log::Error(fmt::format("Incorrect tutorial id: {0}", id));
    return false;
}

bool TutorialManager::ActivateTutorial(const std::shared_ptr<GenericTutorial>& tutorial) {
    if (!tutorial->CheckExecutionConditions()) {
        engine::Log::Warning(fmt::format("Tutorial {0} execution conditions wasn't met at start", tutorial->Id()));
        return false;
    }
    tutorial->PreStart();
    engine::Log::Info(fmt::format("Tutorial started: {0}", tutorial->Id()));
    if (tutorialObj) tutorialObj->SetActive(true);
    if (exec) exec->EnqueueTask(tutorial);
    if (DevSection<GameConfig>().useTutorialVO)
        if (AudioManager* audio = AudioManager::instance()) audio->Mute(AudioManager::MuteReason::TUTORIAL);
    return true;
}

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
    if (!DevSection<TutorialsConfig>().skipFinishedTutorials) return;
    RecordPlayed(id);
    // Unit selections no longer reach the manager once their tutorial is played.
    if (id == TUTORIAL_V2_UNIT_SELECTED) unitSelected_.Disconnect();
}

void TutorialManager::StaticAddTutorialToSkip(const std::string& id) {
    if (DevSection<TutorialsConfig>().skipFinishedTutorials) RecordPlayed(id);
}

void TutorialManager::SetTutorialAsPlayed(const std::string& id) { RecordPlayed(id); }

void TutorialManager::TutorialsEnded() {
    if (Panel) Panel->HidePanel();
    if (tutorialObj) tutorialObj->SetActive(false);
    ZoomOff();
    audioSource.Stop();
    lastAudioClip.reset();
    audioSource.clip.reset();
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

void TutorialManager::SetTutorialOption(const std::string& option, const GenericTutorial& tutorial, Slot slot) {
    const std::string key = option.empty() ? fmt::format("text.descriptionsMobie.{0}", tutorial.Id())
                                           : fmt::format("text.descriptionsMobie.{0}_{1}", tutorial.Id(), option);
    std::string text = LEManager::Get(key);
    if (text.empty()) text = key;
    if (Panel) Panel->ShowPanel(slot, text);
    if (!DevSection<GameConfig>().useTutorialVO) return;
    const std::string clip = option.empty() ? tutorial.Id() : fmt::format("{0}_{1}", tutorial.Id(), option);
    AudioClipPtr found = ResourcesLoader::GetAudioClip(clip, engine::Paths::DataDir() + "/Tutorial/", false, false);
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

void TutorialManager::RunRadioTutorial(engine::Widget* radioList) {
    if (radioTutorialPending) return;
    radioTutorialPending = true;
    auto wait = [](TutorialManager* self, engine::Widget* list) -> engine::Routine {
        const float until = engine::Time::realtimeSinceStartup() + 1.0f;
        while (engine::Time::realtimeSinceStartup() < until) co_yield nullptr;
        if (list && list->activeInHierarchy() && self->exec && !self->exec->IsExecutingTask())
            self->StartTutorial(TUTORIAL_V2_RADIO, true);
        self->radioTutorialPending = false;
    };
    radioTutorialRoutine = StartRoutine(wait(this, radioList));
}

void TutorialManager::ManagementStarted(int32_t dutyNumber) {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    const bool campaign = game && game->campaignData && game->campaignData->isCampaignPlay;
    if (dutyNumber == 0 && campaign) return;
    canvasRectCached = false;
    StartTutorial(TUTORIAL_V2_MANAGEMENT, true);
    if (game && game->progressData && game->progressData->dispatchersUnlocked)
        StartTutorial(TUTORIAL_V2_DISPATCHER_ASSIGN, true);
}

void TutorialManager::DutyStarted() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    const bool campaign = game && game->campaignData && game->campaignData->isCampaignPlay;
    if (!game || game->dutyNumber != 0) return;
    // The campaign's first duty is the guided one, with the configured
    // tutorial incident and calls; any other first duty is introduced in a
    // few words.
    if (campaign)
        StartTutorial(TUTORIAL_DUTY, true);
    else
        StartDutyTutorial();
}

void TutorialManager::AddDistrictsTutorial() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    const bool campaign = game && game->campaignData && game->campaignData->isCampaignPlay;
    StartTutorial(campaign ? TUTORIAL_V2_ADD_DISTRICT_CAMPAIGN : TUTORIAL_V2_ADD_DISTRICT_FREEGAME, true);
}

void TutorialManager::RunNewIncidentTutorial(IncidentScene& scene) {
    std::shared_ptr<IncidentInstance> incident = scene.Incident();
    if (!incident || !incident->Type) return;
    if (incident->Type->id == DevSection<EventConfig>().vipEventConfig.callId)
        StartTutorial(TUTORIAL_V2_VIP, true);
    else if (scene.dangerousSuspects != 0)
        StartTutorial(TUTORIAL_V2_SHOOTOUT_START, true);
    else
        StartTutorial(TUTORIAL_V2_NEW_INCIDENT, true);
}

void TutorialManager::RunIncidentInfoTutorial(Scene& marker) {
    if (marker.incidentScene && !marker.incidentScene->isCallerScene) StartTutorial(TUTORIAL_V2_INCIDENT_PANEL, true);
}

void TutorialManager::RunSearchTutorial(Scene& marker) {
    if (marker.IsSearch()) StartTutorial(TUTORIAL_V2_SELECT_SEARCH, true);
}

void TutorialManager::RunOnsiteTutorial(Scene& marker) {
    if (StartTutorial(TUTORIAL_V2_ONSITE, true)) marker.OnClick(true);
}

void TutorialManager::RunUnitSelectedTutorial() {
    GameManager* duty = GameManager::instance();
    if (duty && duty->GetGameMode() == GameManager::GameMode::DUTY) StartTutorial(TUTORIAL_V2_UNIT_SELECTED, true);
}

// Highlight.

void TutorialManager::WatchForIdleDuty() {
    GameManager* duty = GameManager::instance();
    CallWindow* window = CallWindow::instance();
    const bool waiting = duty && duty->GetGameMode() == GameManager::GameMode::DUTY && !TimeController::Paused() &&
                         DutyServices::Incidents().SceneCount() == 0 && !(window && window->AnyCallIsPlaying()) &&
                         !(exec && exec->HasAnyTask());
    idleDutySeconds_ = waiting ? idleDutySeconds_ + TimeController::GameTimeDelta() : 0;
    if (idleDutySeconds_ < kIdleDutySecondsBeforeSpeedMenu) return;
    idleDutySeconds_ = 0;
    OnDoNothing();
}
