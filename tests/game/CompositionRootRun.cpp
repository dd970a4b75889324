// The wiring test's one game run and the probes it runs in the game's scenes:
// each looks at a scene once it is active and writes what it saw into the run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include "calls/conversation/Conversation.h"
#include "calls/window/CallWindow.h"
#include "calls/window/CallWindowServices.h"
#include "calls/audio/AudioManager.h"
#include "calls/audio/NamedSounds.h"
#include "calls/radio/CallsUnitRadio.h"
#include "calls/radio/RadioMessageLibrary.h"
#include "calls/radio/RadioServices.h"
#include "calls/radio/RadioTooltip.h"
#include "calls/maptexts/SceneMarkerTextsView.h"
#include "incidents/marker/SceneMarkerTemplate.h"
#include "ui/duty/radio/RadioBar.h"
#include "city/area/District.h"
#include "engine/core/Time.h"
#include "citybuilder/traffic/RoadblockJamController.h"
#include "mapdata/roads/NavConnection.h"
#include "model/duty/DutyServices.h"
#include "devtools/DutySwitch.h"
#include "engine/ui/Canvas.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/management/nextduty/DateTimePanel.h"
#include "ui/management/nextduty/DistrictsPanel.h"
#include "ui/management/shell/ManagementUI.h"
#include "ui/management/summary/DutySummary.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"
#include <unistd.h>
#include <filesystem>
#include <optional>
#include <set>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include "app/CameraManager.h"
#include "app/config/Config.h"
#include "app/config/DevConfig.h"
#include "app/state/GameStateServices.h"
#include "citybuilder/loading/BorderFog.h"
#include "citybuilder/loading/CityTileMap.h"
#include "city/view/GameCamera.h"
#include "city/view/SelectionManager.h"
#include "city/view/ViewData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/testing/TemporaryFolder.h"
#include "foundation/expressions/QuorvaneExpressions.h"
#include "foundation/updates/UpdateSystem.h"
#include "start/StartServices.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/squads/Squad.h"
#include "app/VideoManager.h"
#include "city/weather/UnitInSnowManager.h"
#include "city/area/CityArea.h"
#include "city/view/MapCamera.h"
#include "foundation/assets/DlcBundleLoader.h"
#include "foundation/updates/RoutineRunner.h"
#include "foundation/assets/TemplateDatabase.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "start/GameSaves.h"
#include "incidents/IncidentsServices.h"
#include "model/squads/ISquadUnit.h"
#include "tests/game/StagedMarker.h"
#include "model/squads/VehicleInstance.h"
#include "mapdata/roads/NavNode.h"
#include "tests/units/SceneTestSupport.h"
#include "ui/duty/mapoverlays/DutyTooltip.h"
#include "ui/duty/unitpanels/DutyUnitTagScreens.h"
#include "ui/duty/scenes/OnsitePanelPicture.h"
#include "onsite/sideview/OnsiteView.h"
#include "onsite/figures/OnsiteTooltip.h"
#include "units/tasks/TaskExecuter.h"
#include "engine/path/Seeker.h"
#include "ui/toolkit/popup/PopUpWindow.h"
#include "engine/render/Camera.h"
#include "ui/duty/root/InGameUI.h"
#include "engine/core/testing/SeamSwap.h"
#include "ui/menu/play/PlayMenu.h"
#include "ui/menu/scene/MenuServices.h"
#include "ui/menu/scene/MenuAudio.h"
#include "ui/menu/room/MenuEarth.h"
#include "ui/menu/room/MainMenuRoomCamera.h"
#include "app/audio/AudioMixer.h"
#include "ui/menu/escape/MenuEscapeWindows.h"
#include "ui/menu/escape/OptionsPanel.h"
#include "story/modules/StoryModuleServices.h"
#include "ui/duty/unitpanels/PanelUnits.h"
#include "ui/toolkit/lists/ListViewAbstract.h"
#include "incidents/live/IIncidentCallWindow.h"
#include "ui/management/nextduty/DistrictSelector.h"
#include "ui/management/summary/DistrictsAddView.h"
#include "app/state/GameState.h"
#include "citybuilder/loading/TerrabindMaterials.h"
#include "citybuilder/loading/POIObject.h"
#include "city/view/ViewportCamera.h"
#include "engine/ui/Slider.h"
#include "ui/menu/escape/SavedGames.h"
#include "ui/menu/scenarios/ScenarioList.h"
#include "ui/duty/unitpanels/SelectedUnitPanel.h"
#include "ui/duty/incidentpanels/NewIncidentsButtonsPanel.h"
#include "ui/duty/unitpanels/UnitsList.h"
#include "model/game/ModelServices.h"
#include "tests/game/CompositionRootRun.h"

// Runs the whole program once inside the test process and keeps what was seen in a GameRun that
// the tests read afterwards. A handler at each frame's end drives it: the active scene's name and
// the flags in the run decide the next step. The start menu is probed first, then a delayed script
// runs, the gameplay scene is loaded and probed in a single frame, and the way back to the menu is
// recorded. The probes share the live scenes, so most put back what they change, and a field left
// at its default means its step was not reached or did not hold.
int ControlRoomMain(int argc, char** argv);

namespace {

namespace fs = std::filesystem;

// Takes the place of the duty panels while a seam is swapped and notes the calls in the order they
// come. Both pointers must be set before the first call, because the overrides use them unchecked;
// they point into the run's record, and this struct owns neither.
struct RecordingDutyPanels : IInGameUIPanels {
    std::vector<std::string>* calls = nullptr;
    std::size_t* units = nullptr;
    void SetUnits(const std::vector<ISquadUnit*>& u) override {
        calls->push_back("SetUnits");
        *units = u.size();
    }
    void InitReinforcements() override { calls->push_back("InitReinforcements"); }
};

// The duty controller's and the camera manager's steps that reach the scene's
// duty interface.
void CheckTheDutyInterface(GameRun::DutyInterface& d) {
    InGameUI* ui = InGameUI::Current();
    engine::Widget* canvas = GameStateServices::Gameplay().GameUICanvas();
    // Built means more than two non-null pointers: the canvas handed out by the game-state
    // services must be the very one the duty interface holds.
    d.built = ui != nullptr && canvas != nullptr && canvas == ui->gameUICanvas.get();
    if (canvas) d.canvasName = canvas->name;
    if (!ui) return;
    // The canvas is given the address of this local camera, so the later call with null has to
    // come before the function ends. That call also shows the way back: without a camera the
    // canvas must be in overlay mode again.
    engine::Camera camera;
    GameStateServices::Gameplay().SetCanvasesCamera(&camera);
    d.cameraModeWithCamera = ui->gameUICanvas->renderMode == engine::RenderMode::ScreenSpaceCamera &&
                             ui->gameUICanvas->worldCamera.get() == &camera;
    GameStateServices::Gameplay().SetCanvasesCamera(nullptr);
    d.overlayWithout = ui->gameUICanvas->renderMode == engine::RenderMode::ScreenSpaceOverlay;

    DutyServices::Screens().ShowSpeedIcon(IDutyScreens::SpeedIcon::PAUSE);
    // The sprite is tested for null before the comparison, so an image without a sprite does not
    // pass as the pause icon when the pause sprite is missing too.
    d.pauseIconShown = ui->timeTopImage && ui->timeTopImage->sprite && ui->timeTopImage->sprite == ui->spritePause;
    RecordingDutyPanels panels;
    panels.calls = &d.panelCalls;
    panels.units = &d.unitsGiven;
    {
        // The recorder is declared outside this block and the swap inside it, so the real panels
        // are back in the seam before the recorder goes away. The fade-in has to be read before
        // CloseInGameUI, since afterwards the show routine is expected to have given way to the
        // hide routine.
        SeamSwap recording(InGameUIServices::panels, &panels);
        DutyServices::Screens().InitInGameUI();
        d.fadeInStarted = ui->showRunning();
        DutyServices::Screens().UpdateUnitsList();
        DutyServices::Screens().CloseInGameUI();
        d.fadeOutStarted = ui->hideRunning() && !ui->showRunning();
    }

    // The side panels: the units list opens from the root, a map unit's
    // status and selection reach the list and the selected-unit panel.
    ui->ShowPanel(InGameUI::EPanel::unitsList);
    d.unitsListOpened = DutyServices::Screens().UnitsListShown();
    ui->HidePanels();
    {
        // A complete ground unit is put together by hand: its components are added before Init,
        // and the squad gets a vehicle and a member before it is assigned. Squad and unit are then
        // linked in both directions.
        auto go = engine::GameObject::Create("WiringProbeUnit");
        auto* unit = go->AddComponent<GroundFollower>();
        go->AddComponent<TaskExecuter>();
        go->AddComponent<engine::Seeker>();
        auto squad = std::make_shared<Squad>("wiring_probe", false);
        squad->Name = "Wiring probe";
        squad->vehicle = std::make_shared<VehicleInstance>("ve_polcar");
        squad->members.push_back(std::make_shared<Policeman>());
        unit->Init();
        unit->AssignSquad(squad);
        squad->unit = unit;
        d.unitStatusRead = PanelUnits::Get().Status(*unit) == UnitStatusType::IDLE;
        InGameUIServices::Panels().SetUnits({unit});
        // The row is looked up in this same frame, so the list views are updated by hand between
        // handing over the units and reading the row. The same pair of calls with an empty list
        // takes the row away again.
        ListViewAbstract::UpdateElementForDirtyObject(false);
        d.unitsListRow = ui->unitsList && ui->unitsList->RowOf(UnitRef{unit}) &&
                         ui->unitsList->RowOf(UnitRef{unit})->IsUnitClickedAssigned();
        unit->Select();
        d.selectionReachedThePanel = ui->selectUnitPanel && ui->selectUnitPanel->selectedUnit == unit;
        unit->Deselect();
        InGameUIServices::Panels().SetUnits({});
        ListViewAbstract::UpdateElementForDirtyObject(false);
        // The squad's pointer back to the unit is cleared before the object is destroyed, and the
        // list has been emptied by then, so neither is left pointing at a unit that is gone.
        squad->unit = nullptr;
        engine::Destroy(go);
    }

    // Opening and closing would normally fall in different frames, but everything here runs in
    // one. The click flag is therefore cleared by hand before each following step, here and in the
    // radio part below.
    ui->WeatherTopBotomOnClick();
    ui->topBotomOnClickWasClickInThisFrame = false;  // as in a later frame
    DutyServices::Screens().CloseDropDownPanels();
    d.dropPanelClosedByHover = ui->weatherTopObject && !ui->weatherTopObject->activeSelf();
    if (RadioBar* radio = RadioBar::instance()) {
        radio->FindSource();
        // Whether the radio panel really opened is kept, because the exclusion is only proved by a
        // panel that was open before the weather click and closed after it. A panel that never
        // opened gives false.
        const bool opened = radio->_radioTooltipAll->activeSelf();
        ui->topBotomOnClickWasClickInThisFrame = false;
        ui->WeatherTopBotomOnClick();
        d.radioPanelInTheExclusion = opened && !radio->_radioTooltipAll->activeSelf();
        ui->HideWeatherTopBotomObject();
        ui->topBotomOnClickWasClickInThisFrame = false;
    }
    // The casts look at which implementation stands behind the service, not at what it does: any
    // other type installed there gives null and so false.
    d.tagScreensFromTheDutyScreen =
        dynamic_cast<DutyUnitTagScreens*>(&UnitTagServices::Screens()) != nullptr && DutyTooltip::instance() != nullptr;
    {
        bool picture = false;
        // Only components on the scene's root objects themselves are looked at. Once one picture
        // is found, the remaining roots are no longer asked.
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            picture = picture || root->GetComponent<OnsitePanelPicture>() != nullptr;
        d.sideViewInTheIncidentPanel = picture && dynamic_cast<DutyOnsitePanel*>(&OnsiteView::Panel()) != nullptr &&
                                       dynamic_cast<DutyOnsiteTooltipWindow*>(&OnsiteTooltip::window.Get()) != nullptr &&
                                       !OnsiteView::Panel().ScrolledIn();
    }

    // The flag starts as the service's own answer and is then narrowed: if a dialog exists, it
    // must also be a child of the duty canvas. The texts are copied before Hide, while the dialog
    // still stands.
    d.noticeShown = DutyServices::Screens().ShowPublicOrderPopup([] {});
    if (PopUpWindowVariables* dialog = PopUpWindow::Variables()) {
        d.noticeText = dialog->text->text;
        d.noticeButton = dialog->confirmationText->text;
        d.noticeShown = d.noticeShown && dialog->parent() == ui->gameUICanvas.get();
    }
    PopUpWindow::Hide();
}

// The management screen of the gameplay scene through every seam it fills.
void CheckTheManagementScreen(GameRun& r) {
    GameRun::Management& m = r.management;
    ManagementController* controller = ManagementController::instance();
    ManagementUI* ui = ManagementUI::instance();
    m.built = controller && ui;
    // Without a controller and a screen the function stops here, and the other management fields
    // keep their defaults.
    if (!m.built) return;
    engine::Widget* canvas = GameStateServices::Gameplay().ManagementCanvas();
    m.canvasIsTheScenes = canvas && canvas == ui->managementCanvas.get();
    engine::Camera uiCamera;
    GameStateServices::Gameplay().SetCanvasesCamera(&uiCamera);
    m.canvasFollowsTheCamera = ui->managementCanvas->renderMode == engine::RenderMode::ScreenSpaceCamera;
    GameStateServices::Gameplay().SetCanvasesCamera(nullptr);

    // The screen has one current info that each step replaces, so it is copied right after
    // showing, after the incident statistics and after hiding. Moving a step changes what the
    // later copies mean.
    StartServices::Management().ShowManagementUI();
    m.afterStartShow = ui->CurrentInfo;
    m.poiInManagementWhenShown = IPoiMarkerActions::Current().InManagement();
    ModelScreens().ShowIncidentStats(std::nullopt, true);
    m.afterIncidentStats = ui->CurrentInfo;
    m.tagsSeeIncidentStats = DistrictTagServices::Current().CurrentInfo();
    // The shop is toggled first so that the map view has something to hide. The hide hook is a
    // slot that may be empty; then nothing is called and the panel's own state decides the result.
    ManagementController::ShopToggled.Invoke(ShopType::VEHICLES);
    if (ViewData::hideAllShops) ViewData::hideAllShops(false);
    m.shopsHiddenByTheMapView = !ui->vehicleShopPanel->activeSelf();

    // The duty starts at -1 so that a panel that was never told differs from one told a number:
    // after SetDateTimePanel(4) reaches it, it holds 4.
    struct DatePanel : IDateTimePanel {
        void OnManagementStarted(int32_t number) override { duty = number; }
        void ChangeWeatherImage() override { ++weatherImages; }
        int duty = -1, weatherImages = 0;
    } datePanel;
    // The screen's own panel has to be read before the swap below, since inside that block the
    // seam holds the recorder.
    m.screenHasItsDatePanel = dynamic_cast<DateTimePanel*>(ManagementSeams::datePanel.get()) != nullptr;
    {
        SeamSwap panel(ManagementSeams::datePanel, &datePanel);
        DutyServices::ManagementScreens().SetDateTimePanel(4);
        m.datePanelDuty = datePanel.duty;
        StoryModuleServices::Screens().ChangeWeatherImage();
        m.storyWeatherImages = datePanel.weatherImages;
    }

    // A story script's start-duty press reaches the controller's button,
    // vetoed here so the run stays in management.
    {
        // The handler counts the press and then refuses it through canStart, so one press that
        // arrives makes the count 1 and no duty begins.
        engine::Subscription veto = controller->DutyStarting.Subscribe([&m](StartDutyEventArgs& args) {
            ++m.storyStartDutyPresses;
            args.canStart = false;
        });
        StoryModuleServices::Screens().StartDuty();
        // The flag sits in the controller's own arguments, which outlive this block, so it is set
        // back to true here.
        controller->startDutyArgs.canStart = true;
    }

    // A district picked on the management map, then cleared by the duty start.
    GameManager* duty = GameManager::instance();
    auto districtObject = engine::GameObject::Create("WiringDistrict");
    District* district = districtObject->AddComponent<District>();
    if (duty && ManagementViewportCamera::hooks().selectDistrict) {
        // The pick is tried in MANAGEMENT mode and with no left-right move routine held by the
        // controller. The earlier mode is put back straight after, because the later probes use
        // the same GameManager.
        const GameManager::GameMode mode = duty->GetGameMode();
        duty->SetGameMode(GameManager::GameMode::MANAGEMENT);
        controller->leftRightMoveCorutine = {};
        ManagementViewportCamera::hooks().selectDistrict(districtObject.Get());
        m.districtPickedOnTheMap = ViewData::SelectedDistrict() == district;
        duty->SetGameMode(mode);
    }
    // The selection is cleared before the probe's district is destroyed, so it cannot keep
    // pointing at it. A null selection is also what remains when nothing was picked, so this
    // result means something only together with districtPickedOnTheMap.
    DutyServices::ManagementScreens().ClearDistrictSelection();
    m.districtClearedByTheDuty = ViewData::SelectedDistrict() == nullptr;
    engine::Destroy(districtObject.Get());

    // The values are kept in order: one notice for each of the two switches below gives true, then
    // false. The subscription is cut before the screen is hidden, so changes after that are not
    // recorded.
    engine::Subscription toolkitViewOnly = DutyServices::ManagementScreens().viewOnlyChange().Subscribe(
        [&m](bool viewOnly) { m.toolkitHeardViewOnly.push_back(viewOnly); });
    DutyServices::ManagementScreens().ChangeViewOnly(true);
    m.viewOnlyEntered = DutyServices::ManagementScreens().IsViewOnly();
    // Addresses are compared, not values: both names must lead to one event object, so that
    // whoever subscribes through the service hears what the controller raises.
    m.dutyScreenSeesViewOnly =
        &DutyServices::ManagementScreens().viewOnlyChange() == &ManagementController::viewOnlyChange;
    // A bare area is announced as the changed city area and then asked twice, once with view-only
    // on and once with it off. An answer stuck at true or at false fails one of the two.
    auto area = std::make_shared<CityArea>();
    LevelDataHelper::CityAreaChanged.Invoke(area);
    m.cityAreaAsksTheScreen = area->Duty().ManagementViewOnly();
    DutyServices::ManagementScreens().ChangeViewOnly(false);
    m.viewOnlyLeft = !DutyServices::ManagementScreens().IsViewOnly() && !area->Duty().ManagementViewOnly();
    toolkitViewOnly.Disconnect();

    DutyServices::ManagementScreens().HideManagementUI();
    m.afterHide = ui->CurrentInfo;
    m.poiInManagementWhenHidden = IPoiMarkerActions::Current().InManagement();

    // The duty switch presses the management start (vetoed here, so nothing starts).
    auto veto = controller->DutyStarting.Subscribe([&m](StartDutyEventArgs& args) {
        ++m.switchStartsReached;
        args.canStart = false;
    });
    DutySwitch::Screens().StartDuty();
}

// Takes the duty summary through one full round using the services the duty uses: overlay, lists,
// the summary itself, then closing by the switch. Without a summary in the scene it records only
// that and returns.
void CheckTheDutySummary(GameRun& r) {
    GameRun::Summary& s = r.summary;
    DutySummary* summary = DutySummary::instance();
    s.built = summary != nullptr;
    if (!s.built) return;
    s.canvasIsTheScenes = GameStateServices::Gameplay().DutySummaryCanvas() == summary->dutySummaryCanvas.get();
    engine::Camera uiCamera;
    GameStateServices::Gameplay().SetCanvasesCamera(&uiCamera);
    auto* canvas = dynamic_cast<engine::Canvas*>(summary->dutySummaryCanvas.get());
    s.canvasFollowsTheCamera = canvas && canvas->renderMode == engine::RenderMode::ScreenSpaceCamera;
    GameStateServices::Gameplay().SetCanvasesCamera(nullptr);

    // The overlay, the lists and the summary are called in this order, and the state passed in
    // must be the one the summary reports back. The overlay's answer is read while the summary
    // still stands.
    DutyServices::ManagementScreens().ActivateSummaryOverlay(DutySummaryState::REGULAR);
    DutyServices::ManagementScreens().FillSummaryLists();
    DutyServices::ManagementScreens().ShowSummary(DutySummaryState::REGULAR, "");
    s.shownByTheDuty = summary->Visible() && summary->summaryState == DutySummaryState::REGULAR;
    s.overlayAnswered = DutyServices::ManagementScreens().SummaryOverlayShown();
    s.nextDutyShown = summary->nextDutyButton->activeInHierarchy();

    // Closed by the console's switch: management comes back and the next
    // duty's management phase starts (recorded here, not run).
    struct Deployments : IStartDutyController {
        // One entry is added per call, so the list's length is the number of deployments started
        // and each value tells whether the call said the game was just loaded.
        void StartInManagementDeployment(bool justLoaded) override { calls.push_back(justLoaded); }
        std::vector<bool> calls;
    } deployments;
    {
        SeamSwap duty(StartServices::duty, &deployments);
        // Management is hidden first, so that finding it shown after the summary closes can only
        // come from the closing.
        DutyServices::ManagementScreens().HideManagementUI();
        DutySwitch::Screens().CloseSummary();
    }
    s.closedBySwitch = !summary->Visible();
    ManagementController* controller = ManagementController::instance();
    s.managementShownOnClose = controller && controller->showManagementUI;
    s.deploymentsStarted = deployments.calls;

    // The management controller's district purchase opens the summary's view.
    struct View : IDistrictsAddView {
        void Activate(bool, const std::shared_ptr<DistrictsData>&, int32_t, const std::vector<int64_t>&) override {
            opened = true;
        }
        bool opened = false;
    } view;
    {
        // The recorder replaces the add-districts view only while the controller's panel is asked
        // for, so the real view is not opened and the flag shows that the request crossed the
        // seam.
        SeamSwap recording(DistrictsAddViewService::view, &view);
        ManagementSeams::AddDistricts().ShowAddDistrictPanel();
    }
    s.addViewOpenedByManagement = view.opened;

    // The rows of the summary's lists and of the hospital lists.
    s.rowTemplatesResolve = true;
    // One missing template is enough for false, and after it the remaining names are no longer
    // spawned.
    for (const char* name : {"IncidentLabelNew", "TeamMemberNotification", "TeamMemberInjuredGridLabel"})
        s.rowTemplatesResolve = s.rowTemplatesResolve && UiTemplateDatabase::Main().Spawn(name) != nullptr;
}

// In the gameplay scene's first frame: its shared objects, the duty's city
// and platform steps, then a game of its controller autosaved and left for the
// main menu.
void CheckTheSquadsAndShops(GameRun& r) {
    // Stands a small game with one squad behind the level-data provider, sends lists through
    // LevelDataHelper as the game would, and finds the resulting rows by their widget paths. A
    // renamed widget therefore fails here just as an unconnected list does. Nothing is recorded
    // without a management screen.
    GameRun::SquadsAndShops& s = r.squads;
    ManagementUI* ui = ManagementUI::instance();
    if (!ui) return;
    auto game = std::make_shared<LevelData>();
    // The swap is held in an optional so that it can be ended by reset before the function does:
    // the closing empty lists have to be sent after the probe's game is gone from the provider.
    std::optional<SeamSwap<SeamFn<std::shared_ptr<LevelData>()>>> current;
    current.emplace(LevelDataHelper::levelDataProvider(), [game] { return game; });
    auto squad = std::make_shared<Squad>("wiring", false);
    squad->Name = "Wiring";
    squad->vehicle = std::make_shared<VehicleInstance>(VehicleInstance::FALLBACK_TYPE_ID);
    game->squads.push_back(squad);
    LevelDataHelper::UpdateSquadList();
    s.rowFoundThroughTheSeam = ManagementSeams::SquadsPanel().GetNewSquadLabel(squad) != nullptr;
    const std::vector<std::shared_ptr<VehicleInstance>> offers = {
        std::make_shared<VehicleInstance>(VehicleInstance::FALLBACK_TYPE_ID)};
    LevelDataHelper::UpdateVehicleShop.Invoke(offers);
    LevelDataHelper::UpdateVehicleReserve.Invoke(offers);
    // A shop row is named after its vehicle's type id, so the full path looked up is
    // VehicleShop/Content/ followed by that id. The reserve row has a fixed name instead.
    const std::string row = std::string("Content/") + VehicleInstance::FALLBACK_TYPE_ID;
    s.shopRowShown = ui->vehicleShopPanel->Find("VehicleShop/" + row) != nullptr;
    s.reserveRowShown = ui->vehicleShopPanel->Find("VehicleReserve/Content/VehicleGridLabel") != nullptr;
    ManagementSeams::MemberViews().ShowVehicleOfSquad(squad);
    if (auto* name = dynamic_cast<engine::Text*>(ui->vehicleShopPanel->Find("VehicleTagShow/NameText")))
        s.vehicleViewName = name->text;
    s.bundleListHeard = LevelDataHelper::PredefinedSquadListUpdate.HasListeners() &&
                        ui->predefinedSquadsPanel->Find("PredefinedSquads/Content") != nullptr;
    // Every lit dot adds its name, so the ARMY filter should leave exactly ARMY. If the police dot
    // stayed lit as well, the text would be POLICEARMY. The filter is set back to NONE afterwards.
    ManagementController::instance()->FilterSquads(ManagementObject::ObjectType::ARMY);
    for (const char* mode : {"NONE", "POLICE", "MEDICAL", "FIRE", "ARMY"})
        if (engine::Widget* dot = ui->squadsPanel->Find(std::string("SquadFilterButtons/Filter") + mode + "/SelectionDot");
            dot && dot->activeSelf())
            s.filterDotOn += mode;
    ManagementController::instance()->FilterSquads(ManagementObject::ObjectType::NONE);
    // The controller's city load and unload reach the districts tab's rows.
    s.districtsTabReached = ManagementSeams::Districts().HasDistrictsPanel();
    if (DistrictsPanel* tab = DistrictsPanel::instance()) {
        // The district has its bounds, its id 77 and its name before the controller is told that
        // the city is loaded, since the row and the choosers below are looked up by them.
        auto cityObject = engine::GameObject::Create("wiring city");
        auto* city = cityObject->AddComponent<CityArea>();
        auto districtObject = engine::GameObject::Create("wiring district");
        auto* district = districtObject->AddComponent<District>();
        district->DistrictBounds = std::make_shared<DistrictBounds>();
        city->Districts = {engine::Handle<District>(district)};
        district->DistrictBounds->id = 77;
        district->DistrictBounds->SetName("Wiring district");
        ManagementController::instance()->FinishLoadingCityData(city->SharedHandle());
        s.districtRowShown = tab->GetLabel(district) != nullptr;
        ManagementController* c = ManagementController::instance();
        // After the first option, all districts.
        if (auto chooser = c->districtSelector.lock())
            for (std::size_t i = 1; i < chooser->dropdown->options.size(); ++i)
                s.squadsChooserOptions += chooser->dropdown->options[i].text + ";";
        c->SetDistrictSelectorSquad(77);
        c->ShowIncidentStats(77, false);
        // The chooser's value is an index into its options, so the text is taken from the option
        // at that index. With no options there is nothing to index and the result stays empty.
        if (auto chooser = c->districtSelectorStatistic.lock(); chooser && !chooser->dropdown->options.empty())
            s.statisticsChooserChoice = chooser->dropdown->options[static_cast<std::size_t>(chooser->dropdown->value())].text;
        ManagementSeams::Districts().DistrictsUnloaded();
        s.districtRowsClearedOnUnload = tab->GetLabel(district) == nullptr;
    }
    // The probe's game leaves the provider first; then empty lists go out so that the squad list,
    // shop and reserve do not keep rows for the probe's squad and vehicles.
    current.reset();
    LevelDataHelper::SquadListUpdate.Invoke({}, false);
    LevelDataHelper::UpdateVehicleShop.Invoke({});
    LevelDataHelper::UpdateVehicleReserve.Invoke({});
}

// Runs the three management probes and then its own checks of the scene's services. Leaving for
// the main menu has to stay the last step. Without a GameManager it returns before the autosave
// and the exit, and then the return to the menu is never recorded.
void CheckTheGameplaySceneServices(GameRun& r) {
    CheckTheManagementScreen(r);
    CheckTheSquadsAndShops(r);
    CheckTheDutySummary(r);
    r.routineRunner = RoutineRunner::instance() != nullptr;
    r.dlcBundleLoader = DlcBundleLoader::instance() != nullptr;
    if (TemplateDatabase* templates = TemplateDatabase::instance()) {
        r.templateDatabase = true;
        // The template is registered by the probe itself with a set-up that does nothing, so the
        // spawn tests the database and not some piece of game content.
        templates->AddToDatabase("WiringProbe", [](engine::GameObject&) {});
        engine::Handle<engine::GameObject> copy = templates->Spawn("WiringProbe");
        r.templateSpawned = copy.Get() != nullptr;
        TemplateDatabase::Despawn(copy.Get());
    }
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (root && root->GetComponentInChildren<VideoManager>()) r.videoManager = true;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (auto* snow = root ? root->GetComponentInChildren<UnitInSnowManager>() : nullptr) {
            // Outside a duty no weather time buries anything, whatever it held.
            snow->_unitInSnowActive = true;
            LevelDataHelper::WeatherTimeChanged.Invoke(0);
            r.snowWatcherFollowsTheWeatherTime = !snow->_unitInSnowActive;
        }
    {
        engine::LogCapture log;
        DutyServices::Platform().PlayVideo("End_Game_V1", nullptr);
        r.videoReachedTheManager = log.Contains(engine::LogLevel::Info, "PlayVideo videoName=End_Game_V1");
        // A missing clip would show as an error in the log, so no errors counts as found only when
        // the log also proves that the request arrived. An empty log alone proves nothing.
        r.videoClipFound = r.videoReachedTheManager && log.Count(engine::LogLevel::Error) == 0;
    }

    CameraManager* cameras = CameraManager::instance();
    if (auto* camera = cameras ? dynamic_cast<MapCamera*>(cameras->gameCamera) : nullptr) {
        // The distance is set to -1 beforehand, so that a match with the camera's height comes
        // from the raise and not from an older value.
        camera->CurrentCameraDistance = -1;
        DutyServices::City().RaiseCameraZoom();
        r.zoomRaised = camera->CurrentCameraDistance == camera->Position().y;
        r.zoomListenersBefore = camera->OnZoomChanged.SubscriberCount();
        // Attaching twice and detaching once is deliberate: the three listener counts tell whether
        // a second attach adds another listener and whether a single detach brings the count back
        // to where it began.
        DutyServices::City().AttachPathLineWidth(true);
        DutyServices::City().AttachPathLineWidth(true);
        r.zoomListenersAttached = camera->OnZoomChanged.SubscriberCount();
        DutyServices::City().AttachPathLineWidth(false);
        r.zoomListenersDetached = camera->OnZoomChanged.SubscriberCount();
    }
    ViewData::ChangeFilter(false, ManagementObject::ObjectType::POLICE);
    DutyServices::City().ClearViewData();
    r.viewDataCleared = ViewData::CurrentFilterMode() == ManagementObject::ObjectType::NONE;
    // A filter is set again because the clearing just above should have left NONE; without it the
    // reset would have nothing to undo and would pass untested.
    ViewData::ChangeFilter(false, ManagementObject::ObjectType::FIRE);
    DutyServices::City().ResetMapFilters();
    r.filtersReset = ViewData::CurrentFilterMode() == ManagementObject::ObjectType::NONE;

    GameManager* duty = GameManager::instance();
    if (!duty) return;
    auto game = std::make_shared<LevelData>();
    game->districtsData = std::make_shared<DistrictsData>();
    auto district = std::make_shared<DistrictBounds>();
    district->id = 77;
    game->districtsData->areas.push_back(district);
    duty->SetLevelData(game);
    // The run keeps only a weak reference to this game. It can therefore tell later whether the
    // game was freed, without keeping it alive itself.
    r.controllersGame = game;
    r.autosavePath = GameSaves::GetAutosavePath(*game);
    // A failed autosave leaves autosaveWritten false instead of ending the run, so the exit to the
    // menu is still tried.
    try {
        DutyServices::Platform().Autosave(*game);
        r.autosaveWritten = true;
    } catch (const std::exception&) {
    }
    // The local owner is dropped before the exit. If it were kept, the game would stay alive
    // through ExitToMainMenu whatever the controller did.
    game.reset();
    duty->ExitToMainMenu();
    r.leftForTheMenu = true;
}

// The gameplay scene's audio manager answers the escape menu and the duty
// start; the units' radio, the dispatchers' voices, the chatter clips, the bar
// and the districts' bubbles are the radio's.
void CheckTheRadio(GameRun& r) {
    GameRun::Radio& radio = r.radio;
    AudioManager* audio = AudioManager::instance();
    radio.managerInScene = audio != nullptr;
    if (audio) {
        radio.managementMuted = audio->IsMutedBy(AudioManager::MuteReason::MANAGEMENT_UI);
        // Mute reasons are kept apart. The management reason is read first, and after the escape
        // menu is left only its own reason is checked, because the audio may still be muted for
        // another one.
        GameStateServices::muteForEscMenu(true);
        radio.escapeMenuMutes = audio->IsMutedBy(AudioManager::MuteReason::ESC_MENU) && audio->callAudio.mute();
        GameStateServices::muteForEscMenu(false);
        radio.escapeMenuUnmutes = !audio->IsMutedBy(AudioManager::MuteReason::ESC_MENU);
        // The last message is dated now, so a different message asked for at once must find the
        // radio busy. Setting the time to -1000 afterwards puts it far in the past, so the probe's
        // message does not hold back later ones.
        DutyServices::Calls().SetLastRadioMessageTime(engine::Time::realtimeSinceStartupAsDouble());
        RadioMessage other;
        radio.dutyStartHoldsMessages = audio->IsPlayingSameOneShotRadioMessage(&other);
        audio->lastMessageTime2 = -1000;
    }
    const UnitRadioMessage* go = UnitRadioServices::Radio().GetMessage("go");
    radio.unitsReadTheLibrary = go && go->useTooltip && go->useRadioBar && UnitRadioServices::Radio().GetMessage("polreq")->toolTipStay;
    radio.dispatcherVoices = !ModelDispatchers().DispatcherVoiceIds(true).empty() &&
                             ModelDispatchers().DispatcherVoiceIds(false) == RadioMessageLibrary::Main().messageDispatcherIDMale;
    radio.chatterClipsListed = AudioServices::NamedSounds().GetAll("Audio/Radio/chatter").size() == 4;
    if (RadioBar* bar = RadioBar::instance()) {
        // The count is taken before the report, so messages already in the bar do not matter: with
        // 2 there, 3 must follow. The text is read before the bar is cleared.
        const std::size_t before = bar->radioMessages.size();
        RadioServices::Bar().NewReport(*RadioMessageLibrary::Main().GetMessage("go"), "rvoice_go_1", {});
        radio.barTakesReports = bar->radioMessages.size() == before + 1;
        radio.barText = bar->newestMessageText->text;
        bar->ClearBar();
    }
    auto probe = engine::GameObject::Create("RadioProbeDistrict");
    District* district = probe->AddComponent<District>();
    radio.districtsGetBubbles = dynamic_cast<RadioTooltip*>(district->RadioTolTip.Get()) != nullptr;
    engine::Destroy(probe.Get());
    radio.dutyEndCleansUnitBubbles = dynamic_cast<CallsUnitRadio*>(&UnitRadioServices::Radio()) != nullptr;
    // The markers' points and name labels are drawn as the bubbles are.
    engine::Handle<engine::GameObject> marker = SceneMarkerTemplate::Spawn(nullptr);
    radio.markersGetScreenTexts = marker->GetComponent<SceneMarkerTextsView>() != nullptr;
    engine::Destroy(marker.Get());
}

// A call made in code stands in the scene's call window while the installed
// services are asked about it.
void CheckTheCallWindow(GameRun& r) {
    CallWindow* window = CallWindow::instance();
    r.callWindowInScene = window != nullptr;
    if (!window) return;
    // The call is set both as the current and as the displayed conversation, and rolling by hand,
    // because no caller rings in this run. Both are emptied at the end so that the window does not
    // keep the probe's call.
    auto call = std::make_shared<Conversation>("c_wiring_probe");
    call->rolling = true;
    window->currentConv = call;
    window->displayedConversation = call;
    r.dutySeesTheRollingCall = DutyServices::Calls().IsRollingConversation();
    if (IDutyController* duty = GameStateServices::dutyController) {
        // Stopping must show in two places, the call's own rolling flag and the window's stopped
        // state. Rolling is switched on again straight after, since the checks below use the same
        // call.
        duty->SetConversationRolling(false);
        r.escapeMenuHoldsTheCall = !call->rolling && window->gameStopped;
        duty->SetConversationRolling(true);
    }
    CallWindowServices::Screens().ShowNewConversationButton(35);
    // The duty interface's new-call button (the window's own stand-in without one).
    InGameUI* hud = InGameUI::Current();
    r.pickUpButtonShownWhileRinging = hud && hud->newIncidentsButtonsPanel
                                          ? hud->newIncidentsButtonsPanel->NewCallShown()
                                          : window->pickUpBtn->activeSelf();
    CallWindowServices::Screens().HideNewConversationButton();
    // The call through the service comes first in the condition, so the count is read after it. A
    // new conversation's count must then be 1.
    r.incidentScriptsReachTheCall =
        IncidentsServices::CallWindow().IncreaseCorrectAnswer() && call->amountOfCorrectAnswer == 1;
    window->currentConv.reset();
    window->displayedConversation.reset();
}

// The menu audio behind the game-state services, the click hook and the duty
// screens' levels; the play menu's globe and room camera.
void CheckTheMenuLook(GameRun::MenuLook& m) {
    // The mark is set before anything can return, so the probe runs once even in a menu without
    // audio and is not tried again each frame.
    m.checked = true;
    MenuAudio* audio = MenuAudio::instance();
    if (!audio) return;
    m.audioKept = true;
    // The address is kept to be compared after the game, when the menu scene has been loaded a
    // second time.
    m.first = audio;
    m.clicksReachIt = ButtonAssignment::hooks.menuAudio && ButtonAssignment::hooks.menuAudio() == audio;
    // Only the music's target is saved and put back; the background is set to 1 afterwards. The
    // two probe levels differ, 0.25 and 0.5, so music and background mixed up would be noticed.
    const float target = audio->musicTargetVolume;
    DutyServices::ToolkitScreens().SetMenuMusicVolume(0.25f);
    GameStateServices::MenuAudio().SetBackgroundVolume(0.5f, false);
    m.dutyScreensFadeIt = audio->musicTargetVolume == 0.25f && audio->backgroundTargetVolume == 0.5f;
    DutyServices::ToolkitScreens().SetMenuMusicVolume(target);
    GameStateServices::MenuAudio().SetBackgroundVolume(1, false);
    if (MainMenuRoomCamera* room = MainMenuRoomCamera::instance()) {
        MenuServices::RoomCamera().CenterOnScreen();
        m.roomCameraMoves = !room->idleSway;
        MenuServices::RoomCamera().MakeIdle();
    }
    if (MenuEarth* earth = MenuEarth::instance()) {
        MenuServices::Globe().ShowPlace(43.7f, 7.4f);
        m.globeShowsPlaces = dynamic_cast<ShowPlaceState*>(earth->currentState.get()) != nullptr;
        MenuServices::Globe().Idle();
    }
    // The received-city dialog stands in the menu, hidden, its cancel bound.
    if (PlayMenu* menu = PlayMenu::instatnce; menu && menu->receivedCityPopUp.root) {
        ReceivedCityPopUp& dialog = menu->receivedCityPopUp;
        m.receivedCityDialogHidden = !dialog.root->activeSelf() && dialog.root->parent() == menu->canvas.get();
        // The dialog is opened by hand so that the cancel button has something to close. The last
        // SetActive hides it even if the button did nothing, so that the menu probes after it
        // start without it.
        dialog.root->SetActive(true);
        dialog.cancelBtn->Press();
        m.receivedCityDialogCancels = !dialog.root->activeSelf();
        dialog.root->SetActive(false);
    }
}

// The options window, the save and load lists through the escape menu's
// windows, and the main panel's saved-games and scenarios buttons.
void CheckTheMenuWindows(GameRun::MenuWindows& w) {
    w.tried = true;
    IEscapeMenuWindows& windows = GameStateServices::Windows();
    windows.ActivateOptions();
    w.optionsOpened = windows.IsOptionsActive();
    // The interface can open and close the windows, but the sliders and rows can only be read from
    // the concrete type. With any other implementation these fields keep their defaults.
    if (auto* menuWindows = dynamic_cast<MenuEscapeWindows*>(&windows)) {
        OptionsPanel* options = menuWindows->Options();
        // Three readings of the mixer are taken around one slider move to 0.31: before, while
        // dragging, and after leaving with Back. They tell whether the move is heard at once and
        // what leaving the window does to it.
        w.volumeBefore = AudioMixer::main();
        options->audioOptions.mainSlider->SetValue(0.31f);
        w.volumeWhileDragging = AudioMixer::main();
        options->Back();
        w.volumeAfterBack = AudioMixer::main();
        w.optionsClosed = !windows.IsOptionsActive();
        windows.ActivateLoadList();
        PlayMenuPanelLoadGame* load = menuWindows->LoadList();
        w.loadListShown = load->IsShown();
        w.loadListNote = load->rows.empty() && load->emptyNote->activeSelf();
        windows.DeactivateLoadList();
        w.loadListHidden = !load->IsShown();
        windows.ActivateSaveList();
        PlayMenuPanelLoadGame* save = menuWindows->SaveList();
        if (!save->rows.empty()) w.saveListFirstRow = save->rows.front()->root->name;
        windows.DeactivateSaveList();
    }
    if (PlayMenu* menu = PlayMenu::instatnce) {
        menu->mainPanel.LoadBtn();
        w.savedGamesPanelFromMain = menu->IsCurrentPanel(menu->loadGamePanel.get());
        menu->mainPanel.ScenariosBtn();
        w.scenariosPanelFromMain = menu->IsCurrentPanel(menu->scenariosPanel.get());
        w.scenarioRows = menu->scenariosPanel->rows.size();
        w.scenariosEmptyNote = menu->scenariosPanel->emptyNote->activeSelf();
        // The main panel is made current again, because the two buttons pressed above have moved
        // the menu to other panels.
        menu->SetPanel(&menu->mainPanel, nullptr);
    }
}

}  // namespace

// The first call plays the game and later calls return the same record, so any test may come first
// and none starts a second run. The record is never deleted: references to it stay valid, as do
// the addresses of its probes given to the update system.
GameRun& RunGameOnce() {
    static GameRun* run = [] {
        auto* r = new GameRun();
        // A temporary per-user folder, removed when the test process ends
        // (the checks read what the run wrote); the web-service lists name a
        // local port nothing listens on, and no other host may be asked.
        static const engine::testing::TemporaryFolder folder("wiring");
        const fs::path& user = folder.path();
        // The folder is emptied before use, so that a save found later was written by this run.
        fs::remove_all(user);
        fs::create_directories(user / "Config");
        // The developer document the game reads at start-up.
        std::ofstream(user / "Config" / "devConfig.json")
            << R"({"overrideProdConfigVersion": )" << DevConfig::curentVersionConfig
            << R"(, "devCommands": true, "runInBackground": false, "cityGeometry": {"quadSize": 8}, )"
            << R"("webService": {"cdnAdresses": ["127.0.0.1:9/cdn"], "storageAddresses": ["127.0.0.1:9/st"], )"
            << R"("generateAddresses": ["127.0.0.1:9/gen"]}})";

        UpdateSystem::AddUpdateable(&r->splashProbe);  // queued before any dispatcher exists
        engine::Subscription frames = engine::Engine::onFrameEnd.Subscribe([r] {
            // The flag is set before the probes, so they run at the end of the first frame in
            // which the gameplay scene is active and not again in the frames that pass until the
            // menu is back.
            if (engine::SceneManager::GetActiveScene().name() == ManagementState::GAMEPLAY_SCENE) {
                if (r->gameplayLoaded) return;
                r->gameplayLoaded = true;
                CameraManager* cameras = CameraManager::instance();
                r->gameCameraIsTheMainMapCamera =
                    cameras && dynamic_cast<GameCamera*>(cameras->gameCamera) != nullptr &&
                    cameras->currentCamera == cameras->gameCamera;
                r->selectionManagerPresent = SelectionManager::instance() != nullptr;
                if (RoadblockJamController* jams = RoadblockJamController::instance()) {
                    r->sceneHasJamController = true;
                    // The road is given plain pointers to its two nodes, so both nodes must live
                    // at least as long as the road; being declared before it, they are released
                    // after it.
                    auto from = NavNode::Create(91, {}, nullptr, false);
                    auto to = NavNode::Create(92, {}, nullptr, false);
                    auto road = std::make_shared<NavConnection>(91, false, from.get(), to.get(), nullptr, 0, false,
                                                                100.0f, std::nullopt, "", 1);
                    jams->StartCongestion(road, false, 300);
                    // The first lane's value is set to 3 by hand, so the 0 after clearing is a
                    // real change. The jam must also be gone from the controller's list, not only
                    // from the road.
                    road->congestion[0] = 3;
                    DutyServices::City().ClearAllCongestion();  // what the duty end calls
                    r->dutyEndClearedTheScenesJam = road->congestion[0] == 0 && jams->ongoingJams.empty();
                }
                if (GameManager* duty = GameManager::instance())
                    r->achievementsFollowTheDuty = duty->ManagementStarted.SubscriberCount() > 0 &&
                                                   duty->DutyEnded.SubscriberCount() > 0 &&
                                                   duty->DutyStarted.SubscriberCount() > 0;
                if (CityTileMap* map = CityTileMap::instance()) {
                    r->mapRootHasBorderLook = map->worldMaterials && map->worldMaterials->tagMaterial &&
                                              map->waterMaterials && map->waterMaterials->tagMaterial &&
                                              map->waterMaterials->waterDistrictMaterial;
                    // The span is set before the camera and the fog are told to follow the grid,
                    // since they are expected to take it from the map. Width 3 and height 2
                    // differ, so swapped sides would show.
                    map->gridSpanW = 3;
                    map->gridSpanH = 2;
                    GameStateServices::Gameplay().InitGameCamera();
                    GameStateServices::Gameplay().SetBorderFogToGrid();
                    if (auto* fog = map->gameObject()->GetComponentInChildren<BorderFog>())
                        r->fogCorner = fog->botRightBorder->position();
                    if (auto* camera = cameras ? dynamic_cast<GameCamera*>(cameras->gameCamera) : nullptr) {
                        r->cameraGridW = camera->gridW;
                        r->cameraGridH = camera->gridH;
                    }
                }
                // All gameplay probes share this one frame. The exit to the menu is asked for
                // inside the third, yet the call window and the incident panels are still probed
                // after it, before another scene becomes active.
                CheckTheRadio(*r);
                CheckTheDutyInterface(r->duty);
                CheckTheGameplaySceneServices(*r);
                CheckTheCallWindow(*r);
                CheckTheIncidentPanels(r->incidentPanels);
                return;
            }
            if (r->leftForTheMenu && !r->backInTheMenu &&
                engine::SceneManager::GetActiveScene().name() == MainMenuState::MAIN_MENU_SCENE) {
                r->backInTheMenu = true;
                // One menu audio for the run: the menu scene loaded again keeps the first.
                r->menuLook.sameAfterTheGame = r->menuLook.first && MenuAudio::instance() == r->menuLook.first;
                // A game was put behind the provider before the gameplay scene was loaded, so null
                // here shows that after leaving nothing hands out a game any more.
                r->menuHasNoGame = LevelDataHelper::GetLevelData() == nullptr;
                r->oldGameFreed = r->controllersGame.expired();
                return;
            }
            if (engine::SceneManager::GetActiveScene().name() != MainMenuState::MAIN_MENU_SCENE) return;
            // The gameplay scene is asked for only once the delayed script has run, which in turn
            // waits for the menu probe. With gameplayLoaded set, the menu does not load it a
            // second time.
            if (r->delayRan && !r->gameplayLoaded) {
                engine::SceneManager::LoadScene(ManagementState::GAMEPLAY_SCENE);
                return;
            }
            if (PlayMenu* menu = PlayMenu::instatnce)
                r->playMenuShown = r->playMenuShown || (menu->canvas && menu->IsCurrentPanel(&menu->mainPanel) &&
                                                        menu->mainPanel.IsShown());
            if (r->playMenuShown && !r->menuLook.checked) CheckTheMenuLook(r->menuLook);
            if (r->playMenuShown && !r->menuWindows.tried) CheckTheMenuWindows(r->menuWindows);
            if (!r->menuProbeRegistered) {
                r->menuProbeRegistered = true;
                UpdateSystem::AddUpdateable(&r->menuProbe);
                return;
            }
            // The probe's list stays empty until the update system has called it, so the script
            // waits for at least one update after the registration. The second condition keeps it
            // from running twice.
            if (r->menuProbe.scenes.empty() || r->delayRan) return;
            // A script postpones its work by two duties in the running game.
            QuorvaneExpressions expressions;
            // The first run has no game behind it and is expected to fail; the message is kept for
            // the tests. If it does not throw, the text stays empty.
            try {
                expressions.Run(ExprContext{QuorvaneExpressions::EMPTY_FUNC_LIB()}, "Delay(2 < 3, 2)", true);
            } catch (const std::exception& e) {
                r->delayFailureWithoutGame = e.what();
            }
            // The same script is run again with a game at duty 3. Its condition 2 < 3 is true, so
            // the work is put off by 2 duties, to duty 5.
            r->game = std::make_shared<LevelData>();
            r->game->dutyNumber = 3;
            // The provider captures its own shared pointer, so the game stays alive as long as the
            // provider is installed, whatever happens to the run's field.
            std::shared_ptr<LevelData> current = r->game;
            LevelDataHelper::levelDataProvider() = [current] { return current; };
            expressions.Run(ExprContext{QuorvaneExpressions::EMPTY_FUNC_LIB()}, "Delay(2 < 3, 2)", true);
            r->delayRan = true;
        });
        std::string program = "controlroom";
        // The run is asked for 480 frames, and every step of the handler above has to fit into
        // them. A step added there that waits for further frames uses up the same number.
        std::vector<std::string> args = {program,         "--headless",  "--frames", "480", "--user-dir",
                                         user.string(),   "--only-host", "127.0.0.1"};
        std::vector<char*> argv;
        // The argument pointers lead into the strings of args, so that vector must neither change
        // nor go away until ControlRoomMain has returned.
        for (std::string& a : args) argv.push_back(a.data());
        r->exitCode = ControlRoomMain(static_cast<int>(argv.size()), argv.data());
        // The handler is cut off once the game has ended, so frames that other tests run later in
        // this process do not set off the probes again.
        frames.Disconnect();
        return r;
    }();
    return *run;
}

// For the composition-root checks of other translation units (whose headers
// cannot share this one): the one game run of the binary.
void CompositionRootRunGame() { RunGameOnce(); }
