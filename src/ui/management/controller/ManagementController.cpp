/*
 * Acts as the hub of the management screen: button presses, swipes and duty events come in, and
 * panel changes go out through ShopToggled, InfoToggled and UIToggled. InitializeSingleton and
 * Start hook it to objects that can outlive the scene, and OnDestroy releases them. A duty is left
 * and entered in two ways: StartDuty validates the squads and switches the game state, while
 * ChangeViewOnlny lays the screen over a stopped duty and takes it away again. Locks are set with
 * a reason, so progress, view-only mode and career points each manage their own.
 */
#include "ui/management/controller/ManagementController.h"

#include <fmt/format.h>

#include "app/CameraManager.h"
#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "app/state/GameStateServices.h"
#include "app/loading/SceneLoader.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "city/area/CityArea.h"
#include "city/view/MapCamera.h"
#include "engine/log/Log.h"
#include "foundation/ui/ButtonAssignment.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ProgressData.h"
#include "model/squads/Squad.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/management/controller/ProgressController.h"
#include "ui/toolkit/input/SwipeManager.h"
#include "ui/toolkit/layout/DeviceOrientationManager.h"
#include "ui/toolkit/looks/UiToggler.h"

using engine::Log;

namespace {
// The largest int32_t, so as a minimum cost it means that no neighbour has been priced: a real
// cost would have replaced it.
constexpr int32_t kNoNeighbourLeft = 2147483647;

// Skips references that are not set, so callers can bind a button without testing it first.
void Bind(const std::shared_ptr<engine::Button>& button, std::function<void()> action) {
    if (button) SceneLoader::BindButton(*button, std::move(action));
}

// Null without a camera manager and also when the game camera is of another type, so callers test
// the result before use.
CityMapCamera* GameMapCamera() {
    CameraManager* cameras = CameraManager::instance();
    return cameras ? dynamic_cast<CityMapCamera*>(cameras->gameCamera) : nullptr;
}

// A vehicle alone keeps a squad from counting as empty, so DeleteEmtySquads leaves a squad with a
// vehicle and no members in place.
bool IsEmpty(const Squad& squad) { return squad.members.empty() && !squad.vehicle; }
}  // namespace

ManagementController::~ManagementController() = default;

// Applies the current progress at once and again on each change. While the squad buttons do not
// exist LockByProgress does nothing, which is why AssignButtonActions repeats the call after
// creating them.
void ManagementController::InitializeSingleton() {
    LockByProgress(&LevelDataHelper::GetProgressData());
    progressSubscription_ = ProgressData::UnlockedFeatures.Subscribe([this](ProgressData& data) { LockByProgress(&data); });
}

void ManagementController::Start() {
    AssignButtonActions();
    GameManager* duty = GameManager::instance();
    std::shared_ptr<LevelData> game = duty ? duty->levelData() : nullptr;
    if (game && addDistrict)
        addDistrict->SetBlocking(game->campaignData->isCampaignPlay || game->isScenario, EButtonInteractableReson::Reason3);
    if (LevelDataHelper::GetLevelData()) OnCareerPointsUpdated(false, 0);

    // The handles are kept because the callbacks capture this, and the duty, the level data events
    // and the swipe detector can outlive the screen.
    subscriptions_.push_back(InfoToggled.Subscribe([this](InfoType type) { UnselectDistrict(type); }));
    if (duty) {
        subscriptions_.push_back(duty->ManagementStarted.Subscribe([this](int32_t number) { ShowAddDistrictPanel(number); }));
        subscriptions_.push_back(duty->DutyStarted.Subscribe([this] { LeftOnClick(); }));
    }
    subscriptions_.push_back(LevelDataHelper::CareerPointsUpdated.Subscribe(
        [this](bool isCampaign, int32_t points) { OnCareerPointsUpdated(isCampaign, points); }));
    subscriptions_.push_back(ShopToggled.Subscribe([this](ShopType type) { DisableSwipeBetweenPanels(type); }));
    subscriptions_.push_back(InfoToggled.Subscribe([this](InfoType type) { SetLastInfoType(type); }));
    subscriptions_.push_back(InfoToggled.Subscribe([this](InfoType type) { FacilityInfoType(type); }));
    if (swipeDetector) {
        subscriptions_.push_back(swipeDetector->OnSwipeRight.Subscribe([this] { TogglePreviousInfoPanel(); }));
        subscriptions_.push_back(swipeDetector->OnSwipeLeft.Subscribe([this] { ToggleNextInfoPanel(); }));
    }
    subscriptions_.push_back(
        DeviceOrientationManager::OnScreenOrientationChanged.Subscribe([this](ScreenOrientation) { FollowOrientation(); }));
    leftRightMoveCorutine = StartRoutine(LefRightMove(false));
}

// Lets go in both directions: first what this object listens to, then those who listen to it. The
// progress subscription has its own member because InitializeSingleton makes it, apart from the
// list that Start fills.
void ManagementController::OnDestroy() {
    ManagementSeams::Districts().DistrictsUnloaded();
    subscriptions_.clear();
    progressSubscription_.Disconnect();
    // The screen's events die with it: no panel of this scene is called again.
    ShopToggled.Clear();
    InfoToggled.Clear();
    ElementSelected.Clear();
    UIToggled.Clear();
    viewOnlyChange.Clear();
    SceneSingleton<ManagementController>::OnDestroy();
}

void ManagementController::AssignButtonActions() {
    if (addSquadListOfButtons) {
        auto newSquad = addSquadListOfButtons->Add(
            {GameStateServices::Text("text.descriptions.Text_NewSquadButton_SquadsPanel_ManagementCanvas"),
             [this] { CreateNewSquad(); }});
        newSquad->name = "NewSquadButton";
        auto predefined = addSquadListOfButtons->Add(
            {GameStateServices::Text("text.descriptions.Text_PredefinedSquadsButton_SquadsPanel_ManagementCanvas"),
             [this] { OpenPredefinedSquadsPanel(); }});
        predefined->name = "PredefinedSquadsButton";
        // The blockers wrap buttons made just above, so they stay null when the scene has no
        // button list, and later uses test for that.
        newSquadButtonInteractable = std::make_unique<ButtonInteractableChange>(newSquad);
        predefinedSquadsButtonInteractable = std::make_unique<ButtonInteractableChange>(predefined);
        // While blocked, a squad button says why: its career lock, view-only
        // mode during a duty, or the money.
        for (ButtonInteractableChange* blocker : {newSquadButtonInteractable.get(), predefinedSquadsButtonInteractable.get()})
            blocker->ExplainReasons({"text.descriptions.BlockedByProgress", "text.descriptions.BlockedInViewOnly", "",
                                     "text.descriptions.BlockedByMoney"});
    }
    LockByProgress(&LevelDataHelper::GetProgressData());
    Bind(openGearEditorButton, [this] { OpenGearEditor(); });
    const std::pair<std::shared_ptr<engine::Button>, InfoType> infoButtons[] = {
        {squadsPanelButton, InfoType::SQUADS},         {objectivesPanelButton, InfoType::OBJECTIVES},
        {mailPanelButton, InfoType::MAIL},             {weatherPanelButton, InfoType::WEATHER},
        {districtsPanelButton, InfoType::DISTRICTS},   {statisticsPanelButton, InfoType::GENERAL_STATS},
        {facilitiesPanelButton, InfoType::FACILITIES},
    };
    for (const auto& [button, type] : infoButtons) {
        // The callback takes the plain pointer because a shared_ptr held by the button's own
        // callback would form a cycle and keep the button alive.
        engine::Button* raw = button.get();
        InfoType t = type;
        Bind(button, [this, raw, t] { InfoPanelButtonAction(raw, t); });
    }
    if (startDeploymentButtonText)
        startDeploymentButtonText->SetText(GameStateServices::Text("text.descriptions.DeployOrder"));
    Bind(startDeploymentButton, [this] { StartDuty(); });
    Bind(hamburgerBtn, [this] {
        canSwipeBetweenPanel = false;
        if (SceneLoader* loader = SceneLoader::instance()) loader->ChangeEscPopUpState();
    });
    Bind(addDistrictButton, [this] { AddDistrickOnClick(); });
    Bind(goToDuty, [this] { GoToDutyOnClick(); });
    Bind(left, [this] { LeftOnClick(); });
    Bind(right, [this] { RightOnClick(); });
    Bind(togglePanelsStateBtn, [this] { ToggleManagementPanelsState(); });
}

// The flag is set before the events go out, so a subscriber that reads it, or a map marker asking
// InManagement, already gets the new answer.
void ManagementController::ShowManagementUI() {
    showManagementUI = true;
    if (CityMapCamera* camera = GameMapCamera()) camera->SetManagementClamp(false);
    ShopToggled.Invoke(ShopType::NONE);
    InfoToggled.Invoke(InfoType::SQUADS);
    UIToggled.Invoke(true);
    // This is a toggle and not a setter: without the test, panels that are already showing would
    // be hidden.
    if (arePanelsHidden) ToggleManagementPanelsState();
}

void ManagementController::HideManagementUI() {
    showManagementUI = false;
    ShopToggled.Invoke(ShopType::NONE);
    InfoToggled.Invoke(InfoType::NONE);
    UIToggled.Invoke(false);
}

// With the panels showing, a press only hides them and returns. With them hidden, it removes an
// empty squad, validates the roster and enters DutyState, or goes back to the squads panel if
// validation fails.
void ManagementController::StartDuty() {
    // Reset on each press because the arguments are a member: a veto from an earlier attempt would
    // otherwise persist. Subscribers to DutyStarting refuse the start by clearing canStart.
    startDutyArgs.canStart = true;
    DutyStarting.Invoke(startDutyArgs);
    if (!startDutyArgs.canStart) {
        Log::Info("New duty not started");
        return;
    }
    if (!arePanelsHidden) {
        ToggleManagementPanelsState();
        return;
    }
    canSwipeBetweenPanel = false;
    // Comes before the validation, so that the check sees the roster without the leftover empty
    // squad.
    DeleteEmtySquads();
    if (LevelDataHelper::ValidateSquads()) {
        if (GameStateManager* states = GameStateManager::instance()) states->SetState(std::make_shared<DutyState>());
        else Log::Error("StartDuty without a game-state manager");
        return;
    }
    FilterSquads(ObjectType::NONE);
    SelectDistrict(nullptr, false);
    ToggleInfoPanel(squadsPanelButton.get(), InfoType::SQUADS, false);
    StartRoutine(WaitAndValidate());
}

void ManagementController::StartDutyFromScript() {
    // Read before the call because StartDuty changes arePanelsHidden. If the panels were hidden
    // already, that one call went all the way and no second one follows.
    const bool panelsWereShown = !arePanelsHidden;
    StartDuty();
    // The first press only cleared the view when it hid the panels and the
    // start was not vetoed; a script means the duty itself.
    if (panelsWereShown && arePanelsHidden && startDutyArgs.canStart) StartDuty();
}

// The yield puts the check off until the routine is resumed, after StartDuty has opened the squads
// panel. The result is dropped, so starting the duty still takes another press.
engine::Routine ManagementController::WaitAndValidate() {
    co_yield nullptr;
    LevelDataHelper::ValidateSquads();
}

void ManagementController::DeleteEmtySquads() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    INewSquadLabel* found = nullptr;
    bool foundOne = false;
    if (game) {
        for (const auto& squad : game->squads) {
            if (!squad || !IsEmpty(*squad)) continue;
            if (foundOne) Log::Error("thisis error two emty squads pls fix this");
            foundOne = true;
            found = ManagementSeams::SquadsPanel().GetNewSquadLabel(squad);
        }
    }
    // Removal waits for the end of the loop, since changing game->squads while iterating over it
    // could invalidate the iteration.
    if (found) found->RemoveSquad();
    else Log::Info("nsl is null");
}

// Refused in a campaign while dutyNumber is below 1. Entering is also refused during a current or
// rolling call conversation, but leaving is not, so the player can always get back to a
// conversation.
void ManagementController::ChangeViewOnlny(bool newViewOnly) {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (game && game->campaignData->isCampaignPlay && game->dutyNumber < 1) return;
    if (newViewOnly && (DutyServices::Calls().HasCurrentConversation() || DutyServices::Calls().IsRollingConversation()))
        return;
    // Stands before the no-change test, so the button follows the requested mode even when
    // viewOnly already has that value.
    if (facilitiesPanelButton) facilitiesPanelButton->interactable = !newViewOnly;
    // The rest must run once per real change: TryToToggleExpertBlur flips its flag, so a repeated
    // request would invert the blur.
    if (newViewOnly == viewOnly) return;
    viewOnly = newViewOnly;
    if (viewOnly) TimeController::StopGame();
    else TimeController::UnStopGame();
    const auto reason = EButtonInteractableReson::ReasonOnlyView;
    if (addDistrict) addDistrict->SetBlocking(viewOnly, reason);
    if (newSquadButtonInteractable) newSquadButtonInteractable->SetBlocking(viewOnly, reason);
    if (predefinedSquadsButtonInteractable) predefinedSquadsButtonInteractable->SetBlocking(viewOnly, reason);
    ManagementSeams::MemberViews().SetBlockByOnlyViewMode(viewOnly);
    if (ProgressController* progress = ProgressController::instance()) progress->SetBlockByOnlyViewMode(viewOnly);
    if (viewOnly) ManagementSeams::DutyInterface().CloseInGameUI();
    else ManagementSeams::DutyInterface().ShowInGameUI();
    if (viewOnly && !showManagementUI) ShowManagementUI();
    else if (!viewOnly && showManagementUI) HideManagementUI();
    // Sent after the locks and the screen have been switched, so subscribers find showManagementUI
    // in line with the new mode.
    viewOnlyChange.Invoke(viewOnly);
    if (!viewOnly) {
        SelectDistrict(nullptr, false);
        if (ManagementSeams::Districts().HasDistrictsPanel()) ManagementSeams::Districts().HideDispatcherFaces();
    }
    TryToToggleExpertBlur();
    if (CityMapCamera* camera = GameMapCamera()) {
        if (!viewOnly) {
            camera->SetDutyClamp(false, true);
            camera->MoveToPositionBeforeClamp(false);
        } else {
            camera->SetManagementClamp(false);
            // Entering sets new limits without a zoom by the player, so the zoom event is raised
            // by hand with the camera's current height.
            camera->TriggerOnZoomChanged(camera->Position().y);
        }
    }
}

void ManagementController::TryToToggleExpertBlur() {
    if (LevelDataHelper::Difficulty() == LevelData::Dificulty::EXPERT) ExpertModeBlur.enabled = !ExpertModeBlur.enabled;
}

void ManagementController::GoToDutyOnClick() {
    if (viewOnly) ChangeViewOnlny(false);
}

bool ManagementController::ReturnToDutyShown() const {
    return goToDuty && goToDuty->activeInHierarchy();
}

// The two buttons are opposites: view-only mode blocks the start and frees the return to duty, and
// normal management does the reverse.
void ManagementController::RefreshBlockingObject() {
    if (botomStart) botomStart->SetBlocking(viewOnly, EButtonInteractableReson::ReasonOnlyView);
    if (botomReturnToDuty) botomReturnToDuty->SetBlocking(!viewOnly, EButtonInteractableReson::ReasonOnlyView);
}

// Both arguments are ignored and the figures are read again from the level data, which is why
// Start can pass false and 0 for the first refresh.
void ManagementController::OnCareerPointsUpdated(bool, int32_t) {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    bool tooCostly = false;
    if (game) {
        // The minimum can still say that no neighbour is left while the two area lists differ in
        // size. It is then set to 1, so a balance of 1 is enough; at 2147483647 any smaller
        // balance would count as too low.
        if (game->DistictNeighberCostMin() == kNoNeighbourLeft && game->districtsData && game->neighboursData &&
            game->districtsData->areas.size() != game->neighboursData->areas.size())
            game->SetDistictNeighberCostMin(1);
        // Having exactly the cost is enough: 3 points against a minimum of 3 leave the button
        // free, 2 block it.
        tooCostly = game->CareerPoints() < game->DistictNeighberCostMin();
        if (game->DistictNeighberCostMin() == kNoNeighbourLeft) Log::Info("youAddAllDistricts");
    }
    if (addDistrictButtonInteractableChange)
        addDistrictButtonInteractableChange->SetBlocking(tooCostly, EButtonInteractableReson::Reason3);
    if (startButtonBlockerTooltip) {
        auto text = std::make_shared<TooltipText>();
        text->text = GameStateServices::Text("text.descriptions.NOT AVAILABLE BUY DISTRICT");
        text->HexTextColor = "#FFFFFF";
        text->textSize = 12;
        text->alignment = engine::TextAnchor::MiddleLeft;  // no status line
        startButtonBlockerTooltip->tooltip = text;
    }
    // The level data may be null here; the call then logs an error and returns false, which hides
    // the blocker.
    const bool mustAdd = MustAddDistictValue(game);
    if (startButtonBlocker) startButtonBlocker->SetActive(mustAdd);
}

bool ManagementController::MustAddDistictValue(const std::shared_ptr<LevelData>& levelData) {
    static const char* kMissing =
        "shoud not hapend levelData != null && levelData.neighboursData != null && levelData.districtsData != null";
    bool result = false;
    if (levelData) {
        GameManager* duty = GameManager::instance();
        CityArea* area = duty ? duty->cityArea.get() : nullptr;
        const int32_t threshold = DevSection<GameConfig>().careerPointsConfig.addDistrictCareerPointsThreshold;
        // Both limits are inclusive. With a dearest neighbour at 5 and a threshold of 10, a
        // balance of 5 and an area at 10 points still force the expansion, while an area at 11
        // does not.
        if (!levelData->campaignData->isCampaignPlay && area &&
            levelData->CareerPoints() >= levelData->DistictNeighberCostMax() && threshold >= area->CareerPoints() &&
            levelData->forceAreaExpand)
            result = true;
        if (!levelData->neighboursData || !levelData->districtsData) {
            // Without the district data nothing says a district is left to add.
            Log::Error(kMissing);
            result = false;
        } else if (levelData->neighboursData->areas.size() == levelData->districtsData->areas.size()) {
            // Equal sizes mean that no district is left to add, so the demand is withdrawn;
            // otherwise the start blocker would stay up with nothing to buy.
            Log::Info("Change mustAddDistict to false");
            result = false;
        }
    } else {
        Log::Error(kMissing);
    }
    Log::Info(std::string("mustAddDistict=") + (result ? "True" : "False"));
    return result;
}

// Opens the panel unasked when a management phase starts, but only if a district must be added;
// AddDistrickOnClick opens it without that condition.
void ManagementController::ShowAddDistrictPanel(int32_t) {
    GameManager* duty = GameManager::instance();
    if (duty && MustAddDistictValue(duty->levelData())) ManagementSeams::AddDistricts().ShowAddDistrictPanel();
}

void ManagementController::AddDistrickOnClick() { ManagementSeams::AddDistricts().ShowAddDistrictPanel(); }

// Uses a reason of its own, so unlocking a feature does not lift the view-only block that
// ChangeViewOnlny sets on the same buttons.
void ManagementController::LockByProgress(ProgressData* progressData) {
    if (!progressData || !newSquadButtonInteractable) return;
    newSquadButtonInteractable->SetBlocking(!progressData->newSquadUnlocked, EButtonInteractableReson::ReasonProgresData);
    if (predefinedSquadsButtonInteractable)
        predefinedSquadsButtonInteractable->SetBlocking(!progressData->predefinedSquadsUnlocked,
                                                        EButtonInteractableReson::ReasonProgresData);
}

// Covers the same events that OnDestroy clears, so the two lists have to be kept in step. The name
// passed with each count ties a leftover subscriber to its event.
void ManagementController::VerifyHandlers(IVerifyEventHandlers& verifier) {
    verifier.VerifyUnhooked(ShopToggled.SubscriberCount(), "ShopToggled");
    verifier.VerifyUnhooked(InfoToggled.SubscriberCount(), "InfoToggled");
    verifier.VerifyUnhooked(ElementSelected.SubscriberCount(), "ElementSelected");
    verifier.VerifyUnhooked(UIToggled.SubscriberCount(), "UIToggled");
    verifier.VerifyUnhooked(viewOnlyChange.SubscriberCount(), "viewOnlyChange");
}
