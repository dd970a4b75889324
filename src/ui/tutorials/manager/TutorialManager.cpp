#include "ui/tutorials/manager/TutorialManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/CameraManager.h"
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
#include "city/view/MapCamera.h"
#include "city/view/ViewData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture.h"
#include "engine/log/Log.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "foundation/ui/ButtonAssignment.h"
#include "foundation/assets/ResourcesLoader.h"
#include "foundation/assets/ShaderUtils.h"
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
#include "ui/tutorials/manager/TutorialOverlay.h"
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

engine::Rect Bounds(const engine::Widget& rect) { return rect.screenRect(); }

engine::Camera* GameCameraOf() {
    CameraManager* cameras = CameraManager::instance();
    return cameras && cameras->gameCamera ? cameras->gameCamera->Cam() : nullptr;
}

std::shared_ptr<TutorialScreenContainer> SlotContainer(engine::Widget& parent, Slot slot, Vector2 anchor, Vector2 offset) {
    auto c = parent.AddChild<TutorialScreenContainer>(TutorialPanel::ContainerName(slot));
    c->screenPosition = slot;
    c->SetAnchors(anchor, anchor);
    c->SetAnchoredPosition(offset);
    c->SetSizeDelta({460, 170});
    return c;
}

std::shared_ptr<engine::Button> PanelButton(engine::Widget& parent, const char* name, const std::string& caption,
                                            Vector2 anchor, Vector2 pos, Vector2 size) {
    auto b = parent.AddChild<engine::Button>(name);
    b->SetAnchors(anchor, anchor);
    b->SetPivot(anchor);
    b->SetAnchoredPosition(pos);
    b->SetSizeDelta(size);
    b->color = {0.20f, 0.26f, 0.36f, 1};
    auto t = b->AddChild<engine::Text>("Caption");
    t->Stretch();
    t->SetText(caption);
    t->SetFontSize(15);
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->color = {0.92f, 0.94f, 0.97f, 1};
    t->raycastTarget = false;
    return b;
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

void TutorialManager::BuildInterface() {
    canvas = engine::UiSystem::Main().CreateCanvas("TutorialCanvas", kSortingOrder);
    tutorialObj = canvas->AddChild<engine::Widget>("Tutorial");
    tutorialObj->Stretch();
    // The tutorial frames a part of the screen and talks over the rest.
    tutorialObj->overlay = engine::OverlayKind::TutorialHighlight;
    auto overlay = tutorialObj->AddChild<TutorialOverlay>("Overlay");
    overlay->Stretch();
    overlay->color = {0, 0, 0, 0.55f};
    overlay->raycastTarget = false;
    overlay->onClick = [this](const engine::PointerEventData& d) { OnPointerClick(d); };
    Overlay = overlay;
    overlayImage = overlay.get();
    blockingLayer = tutorialObj->AddChild<engine::Panel>("BlockingLayer");
    blockingLayer->Stretch();
    blockingLayer->color = {0, 0, 0, 0};
    blockingLayer->raycastTarget = true;
    blockingLayer->SetActive(false);
    // Under the overlay: it stops the game below, never the tutorial's own
    // frame, panel or what a script lifts into the overlay.
    blockingLayer->SetAsFirstSibling();

    auto container = tutorialObj->AddChild<engine::Widget>("PanelContainer");
    container->Stretch();
    container->blocksRaycasts = true;
    SlotContainer(*container, Slot::LEFT, {0, 0.5f}, {250, 0});
    SlotContainer(*container, Slot::TOP_LEFT, {0, 1}, {250, -200});
    SlotContainer(*container, Slot::RIGHT, {1, 0.5f}, {-250, 0});
    SlotContainer(*container, Slot::DOWN, {0.5f, 0}, {0, 130});
    SlotContainer(*container, Slot::UP, {0.5f, 1}, {0, -130});
    SlotContainer(*container, Slot::MIDDLE, {0.5f, 0.5f}, {0, 0});
    // Beside the call's conversation, which sits on the left.
    SlotContainer(*container, Slot::CALL, {1, 1}, {-250, -200});
    SlotContainer(*container, Slot::TOP1_Android, {0.5f, 1}, {0, -200});
    SlotContainer(*container, Slot::TOP2_Android, {0.5f, 1}, {0, -260});
    SlotContainer(*container, Slot::TOP3_Android, {0.5f, 1}, {0, -320});

    Panel = std::make_shared<TutorialPanel>("TutorialPanel");
    container->Find("middle")->Attach(Panel);
    Panel->Stretch();
    Panel->color = {0, 0, 0, 0};
    Panel->PanelContainer = container.get();
    Panel->tutorialWindow = Panel->AddChild<engine::Panel>("Window");
    Panel->tutorialWindow->Stretch();
    Panel->tutorialWindow->color = {0.09f, 0.12f, 0.17f, 0.96f};
    tutorialTitleText = Panel->AddChild<engine::Text>("Title");
    tutorialTitleText->SetAnchors({0, 1}, {1, 1});
    tutorialTitleText->SetPivot({0.5f, 1});
    tutorialTitleText->SetAnchoredPosition({0, -8});
    tutorialTitleText->SetSizeDelta({-24, 26});
    tutorialTitleText->SetFontSize(18);
    tutorialTitleText->SetBold(true);
    tutorialTitleText->color = {0.98f, 0.71f, 0.20f, 1};
    tutorialTitleText->raycastTarget = false;
    Panel->Title = tutorialTitleText;
    Panel->Text = Panel->AddChild<engine::Text>("Text");
    Panel->Text->Stretch(12, 44, 12, 38);
    Panel->Text->SetFontSize(15);
    Panel->Text->color = {0.92f, 0.94f, 0.97f, 1};
    Panel->Text->raycastTarget = false;
    confirmButton = PanelButton(*Panel, "ConfirmButton", LEManager::Get("text.descriptions.tutorial_ok"), {1, 0}, {-10, 8}, {90, 30});
    confirmButton2 = PanelButton(*Panel, "ConfirmButton2", LEManager::Get("text.descriptions.tutorial_ok"), {0.5f, 0}, {0, 8}, {90, 30});
    confirmButton2->SetActive(false);
    SkipTutorialButton = PanelButton(*Panel, "SkipTutorialButton", LEManager::Get("text.descriptions.tutorial_skip"),
                                     {0, 0}, {10, 8}, {150, 30});
    Panel->Create();
    tutorialObj->SetActive(false);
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

void TutorialManager::Update() {
    WatchForIdleDuty();
    if (!stopShaderRecalculation && frameCounter < 1) {
        animTimeSec += engine::Time::unscaledDeltaTime();
        const float t = std::clamp(animTimeSec / totalAnimTimeSec, 0.0f, 1.0f);
        const float factor = DotBlendAnimation ? DotBlendAnimation(t) : t;
        CurrentDotState.LerpValues(BaseDotState, TargetDotState, factor);
        const bool pulse = AlwaysShowPulse || ShowPulse;
        ShaderUtils::SetTutorialDot(CurrentDotState.Position, CurrentDotState.Radius, CurrentDotState.Shape,
                                    CurrentDotState.InteriorX, CurrentDotState.InteriorY, pulse);
        if (auto* overlay = dynamic_cast<TutorialOverlay*>(Overlay.get())) {
            overlay->shown = CurrentDotState;
            overlay->pulse = pulse;
        }
    } else {
        --frameCounter;
    }
}

float TutorialManager::GetRadiusForFocus(const engine::Rect& box, FocusOnRect::FocusType type) {
    switch (type) {
        case FocusOnRect::FocusType::RECT: return std::max(box.height, box.width) * 0.05f;
        case FocusOnRect::FocusType::CIRCLE: return std::max(box.height, box.width) * 0.5f;
    }
    engine::Log::Error(fmt::format("Unsupported focus type: {0}", static_cast<int>(type)));
    return 1;
}

Vector2 TutorialManager::CentreFromScreenMiddle(const engine::Rect& box) const {
    const Vector2 centre = box.center();
    return {centre.x - static_cast<float>(engine::Screen::width() / 2), centre.y - static_cast<float>(engine::Screen::height() / 2)};
}

void TutorialManager::StartBlend() {
    BaseDotState = CurrentDotState;
    animTimeSec = 0;
}

void TutorialManager::HighlightRectRound(const engine::Widget& rect, float) {
    StartBlend();
    const engine::Rect box = Bounds(rect);
    TargetDotState.SetValues(CentreFromScreenMiddle(box), GetRadiusForFocus(box, FocusOnRect::FocusType::CIRCLE), 2, 0, 0);
}

void TutorialManager::HighlightRectRect(const engine::Widget& rect, float) {
    StartBlend();
    const engine::Rect box = Bounds(rect);
    TargetDotState.SetValues(CentreFromScreenMiddle(box), GetRadiusForFocus(box, FocusOnRect::FocusType::RECT), 4,
                             box.width / InteriorFactor, box.height / InteriorFactor);
}

void TutorialManager::ZoomOff() {
    StartBlend();
    const float radius = static_cast<float>(std::max(engine::Screen::width(), engine::Screen::height())) * 0.6f;
    TargetDotState.SetValues({0, 0}, radius, 2, 0, 0);
}

void TutorialManager::UpdateRect(const engine::Widget& rect, FocusOnRect::FocusType type, engine::GameObject* followed) {
    const engine::Rect box = Bounds(rect);
    const Vector2 c = box.center();
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    if (c.x < 0 || c.y < 0 || c.x > w || c.y > h) {
        TargetDotState.SetValues({2 * w, 2 * h}, 0);
        return;
    }
    engine::Camera* camera = followed ? GameCameraOf() : nullptr;
    if (followed && camera) {
        if (!canvasRectCached && Overlay) {
            canvasRect = Overlay->screenRect();
            canvasRectCached = true;
        }
        const engine::Vector3 v = camera->WorldToViewportPoint(followed->transform()->position());
        TargetDotState.SetValues({v.x * canvasRect.width - canvasRect.width * 0.5f, v.y * canvasRect.height - canvasRect.height * 0.5f},
                                 GetRadiusForFocus(box, type));
        return;
    }
    TargetDotState.SetValues(CentreFromScreenMiddle(box), GetRadiusForFocus(box, type));
}

void TutorialManager::SetupBackground(bool on) {
    if (on) {
        stopShaderRecalculation = true;
        ShaderUtils::SetTutorialDot({0, 0}, 0, 0, 0, 0, true);
        if (auto* overlay = dynamic_cast<TutorialOverlay*>(Overlay.get())) {
            overlay->shown.SetValues({0, 0}, 0, 0, 0, 0);
            overlay->pulse = true;
        }
    } else {
        frameCounter = 2;
        stopShaderRecalculation = false;
    }
}

Slot TutorialManager::GetPositionForTutorialWindow(Slot, engine::Vector3 worldPoint) const {
    engine::Camera* camera = GameCameraOf();
    if (!camera) return Slot::LEFT;
    const engine::Vector3 p = camera->WorldToScreenPoint(worldPoint);
    return p.x < static_cast<float>(engine::Screen::width() / 2) ? Slot::RIGHT : Slot::LEFT;
}

engine::Widget* TutorialManager::GetFirstClickableElement(const engine::Widget& parent) {
    if (parent.childCount() == 0) {
        engine::Log::Error("TutorialManager GetFirstClickableElement");
        return nullptr;
    }
    return parent.GetChild(0);
}

std::shared_ptr<engine::Widget> TutorialManager::CreateEmptyObjToHighlight(engine::GameObject& object) {
    if (!Overlay) return nullptr;
    auto highlight = Overlay->AddChild<engine::Image>("Object_To_Highlight");
    highlight->color = {0, 0, 0, 0};
    highlight->raycastTarget = true;
    highlight->SetAsLastSibling();
    SetHighlightPosition(*highlight, object);
    highlight->SetSizeDelta(GetHighlightSize(object));
    return highlight;
}

Vector2 TutorialManager::GetHighlightSize(engine::GameObject& object) {
    engine::Camera* camera = GameCameraOf();
    if (!camera || !object.transform()) return {1, 1};
    // The quad the object draws, in its own space; a unit square without one.
    Vector2 lo{-0.5f, -0.5f}, hi{0.5f, 0.5f};
    // The object's own picture, else the first one drawn under it (a tag's face).
    engine::GameObject* drawn = &object;
    auto* sprite = object.GetComponent<engine::SpriteRendererComponent>();
    if (!sprite)
        if ((sprite = object.GetComponentInChildren<engine::SpriteRendererComponent>(false))) drawn = sprite->gameObject();
    if (sprite)
        if (const auto& s = (*sprite)->sprite; s && s->pixelsPerUnit > 0) {
            const float w = s->rect.width / s->pixelsPerUnit, h = s->rect.height / s->pixelsPerUnit;
            lo = {-s->pivot.x * w, -s->pivot.y * h};
            hi = {lo.x + w, lo.y + h};
        }
    const engine::Matrix4x4 world = engine::WorldMatrix(*drawn->transform());
    // Bottom left, top left, top right: the corners the sides are read from.
    const engine::Vector3 local[3] = {{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}};
    engine::Vector3 screen[3];
    for (int i = 0; i < 3; ++i) screen[i] = camera->WorldToScreenPoint(world.MultiplyPoint3x4(local[i]));
    const float width = std::abs(screen[2].x - screen[1].x), height = std::abs(screen[1].y - screen[0].y);
    const float side = std::min(width, height);
    return {side, side};
}

void TutorialManager::SetHighlightPosition(engine::Widget& highlight, engine::GameObject& object) {
    if (!Overlay) return;
    const engine::Rect r = Overlay->canvasRect();
    if (auto* cameras = CameraManager::instance())
        if (auto* map = dynamic_cast<MapCamera*>(cameras->gameCamera)) map->ClampCamera();
    engine::Camera* camera = GameCameraOf();
    if (!camera) return;
    const engine::Vector3 v = camera->WorldToViewportPoint(object.transform()->position());
    highlight.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    highlight.SetAnchoredPosition({v.x * r.width - r.width * 0.5f, v.y * r.height - r.height * 0.5f});
}

void TutorialManager::OnPointerDownDelegate(int pressedButton, int pointerButton, std::function<void()> action, bool endTask) {
    if (pressedButton == pointerButton) SkipCurrentTutorialState(std::move(action), endTask);
}

float TutorialManager::StartCameraMove(engine::Vector3 point, float height) {
    CameraManager* cameras = CameraManager::instance();
    auto* map = cameras ? dynamic_cast<CityMapCamera*>(cameras->gameCamera) : nullptr;
    if (!map) return 0;
    point.y = height > 0 ? height : map->gameObject()->transform()->position().y;
    map->StartMoveTo(point, false);
    return map->transitionTime;
}

TaskRoutine TutorialManager::CameraMoveTo(engine::Vector3 point, float height) {
    const float until = engine::Time::realtimeSinceStartup() + StartCameraMove(point, height);
    while (engine::Time::realtimeSinceStartup() < until) co_yield NextFrame();
}

TaskRoutine TutorialManager::FocusOnMapElement(engine::Handle<engine::GameObject> object, FocusOnRect::FocusType type) {
    if (!object) co_return;
    co_yield CameraMoveTo(object->transform()->position(), -1);
    if (!object) co_return;
    std::shared_ptr<engine::Widget> highlight = CreateEmptyObjToHighlight(*object);
    co_yield NextFrame();
    if (highlight) co_yield TaskValue(std::make_shared<FocusOnRect>(highlight, type, true, nullptr, object));
    if (highlight) highlight->Destroy();
}

TaskRoutine TutorialManager::FocusOnMapElement(engine::Handle<engine::GameObject> object, int pointerButton,
                                               std::function<void()> action, bool cameraFollow,
                                               std::optional<engine::Vector2> size) {
    if (!object) co_return;
    if (cameraFollow) co_yield CameraMoveTo(object->transform()->position(), -1);
    if (!object) co_return;
    std::shared_ptr<engine::Widget> highlight = CreateEmptyObjToHighlight(*object);
    if (highlight && size) highlight->SetSizeDelta(*size);
    if (highlight)
        highlight->On(engine::PointerEventType::Down).AddListener([this, pointerButton, action](const engine::PointerEventData& d) {
            // The interface reports the mouse's left button only (pointer -1).
            OnPointerDownDelegate(d.pointerId < 0 ? 0 : d.pointerId, pointerButton, action, true);
        });
    // The other mouse buttons never reach the interface: their presses over
    // the highlight are read from the mouse itself.
    engine::RoutineHandle otherButtons;
    if (highlight && pointerButton > 0) {
        auto watch = [](TutorialManager* self, std::weak_ptr<engine::Widget> target, int button,
                        std::function<void()> act) -> engine::Routine {
            for (;;) {
                std::shared_ptr<engine::Widget> w = target.lock();
                if (!w || w->destroyed()) co_return;
                if (engine::Input::GetMouseButtonDown(static_cast<engine::MouseButton>(button)) &&
                    w->screenRect().Contains(engine::Input::MousePosition())) {
                    self->OnPointerDownDelegate(button, button, act, true);
                    co_return;
                }
                co_yield nullptr;
            }
        };
        otherButtons = StartRoutine(watch(this, highlight, pointerButton, action));
    }
    co_yield NextFrame();
    if (highlight)
        co_yield TaskValue(std::make_shared<FocusOnRect>(highlight, FocusOnRect::FocusType::CIRCLE, false, nullptr, object));
    if (otherButtons.IsRunning()) StopRoutine(otherButtons);
    if (highlight) highlight->Destroy();
}
