#include "ui/tutorials/lessons/DutyScripts.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/TutorialsConfig.h"
#include "app/config/world/CityGeometryConfig.h"
#include "calls/conversation/Conversation.h"
#include "calls/window/CallWindow.h"
#include "calls/window/DialogueOption.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/grids/BigFireGrid.h"
#include "city/grids/GridsParent.h"
#include "city/grids/SearchServices.h"
#include "city/view/MapCamera.h"
#include "app/CameraManager.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/collections/IenumerableExtensions.h"
#include "incidents/hazards/HazardIncidents.h"
#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/interaction/Search.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "incidents/marker/SceneTag.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelDataHelper.h"
#include "model/squads/Squad.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/incidentpanels/NewIncidentsButtonsPanel.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/tutorials/manager/TutorialManager.h"
#include "units/spawn/DutySquads.h"
#include "units/tags/UnitTag.h"
#include "units/unit/Unit.h"

using TM = TutorialManager;
using Slot = TutorialPanelScreenPositions;
using Shape = FocusOnRect::FocusType;

namespace {

const TutorialsConfig& Settings() { return DevSection<TutorialsConfig>(); }

InGameUI* Ui() { return InGameUI::Current(); }
IncidentInfo* Panel() { return Ui() ? Ui()->incidentInfo.get() : nullptr; }
NewIncidentsButtonsPanel* Bar() { return Ui() ? Ui()->newIncidentsButtonsPanel.get() : nullptr; }
bool PanelShown() { return Panel() && Panel()->IsShown(); }

// Waits until the engine routine, run on the manager, has ended.
TaskRoutine RunToEnd(engine::Routine routine) {
    TutorialManager* manager = TutorialManager::instance();
    if (!manager) co_return;
    engine::RoutineHandle handle = manager->StartRoutine(std::move(routine));
    while (handle.IsRunning()) co_yield NextFrame();
}

// The tutorial of that id in the manager's list, or none.
std::shared_ptr<GenericTutorial> Listed(const std::string& id) {
    TutorialManager* manager = TutorialManager::instance();
    if (!manager) return nullptr;
    for (const auto& t : manager->tutorials)
        if (t && t->Id() == id) return t;
    return nullptr;
}

Scene* FirstScene(Incident* incident) {
    if (!incident) return nullptr;
    std::vector<Scene*> scenes = incident->GetScenes();
    return scenes.empty() ? nullptr : scenes.front();
}

Scene* FirstScene(const std::shared_ptr<IHazardIncident>& hazard) {
    auto* map = dynamic_cast<MapHazardIncident*>(hazard.get());
    return map ? FirstScene(map->incident.Get()) : nullptr;
}

// What a map press or frame on a marker aims at: its tag, else the marker.
engine::GameObject* MarkerTarget(Scene& marker) {
    engine::GameObject* object = marker.gameObject();
    if (!object) return nullptr;
    if (SceneTag* tag = object->GetComponentInChildren<SceneTag>(false)) return tag->gameObject();
    return object;
}

// Scripts hold map objects by their game objects: a handle to a component
// kept in a script outlives the shutdown of the scene it was in.
engine::Handle<engine::GameObject> Hold(engine::Component* c) {
    return engine::Handle<engine::GameObject>(c ? c->gameObject() : nullptr);
}
Scene* SceneOn(const engine::Handle<engine::GameObject>& object) {
    return object ? object->GetComponent<Scene>() : nullptr;
}

BigFireGrid* FireGrid() {
    GridsParent* grids = GridsParent::instance();
    return grids && grids->FireGrid ? grids->FireGrid.get() : nullptr;
}

CityMapCamera* MapCameraNow() {
    CameraManager* cameras = CameraManager::instance();
    return cameras ? dynamic_cast<CityMapCamera*>(cameras->gameCamera) : nullptr;
}

}  // namespace

// The guided first duty.

TutorialDuty::TutorialDuty() : FixedTutorial(TM::TUTORIAL_DUTY) {}

void TutorialDuty::TaskStarted() {
    GenericTutorial::TaskStarted();
    playerClickedOnTimeSpeed = false;
    TimeController::PauseGame();
    IncidentSpawner::LockGenerationAllIncidents();
    bool& merge = DevSection<CityGeometryConfig>().sceneMergeEnabled;
    lastSceneMergeState = merge;
    mergeStored_ = true;
    // Markers stay apart while the player is shown one of them.
    merge = false;
    holdCalls_ = CallWindow::CallStarting.Subscribe([](const std::string& id, CallWindow::StartCallEventArgs& args) {
        engine::Log::Info(fmt::format("Call {0} held back by the guided first duty", id));
        args.canStart = false;
    });
}

void TutorialDuty::FinishTutorial() {
    holdCalls_.Disconnect();
    if (!mergeStored_) return;
    DevSection<CityGeometryConfig>().sceneMergeEnabled = lastSceneMergeState;
    mergeStored_ = false;
}

void TutorialDuty::TaskEnded() {
    FinishTutorial();
    GenericTutorial::TaskEnded();
}

Unit* TutorialDuty::GetUnit(engine::Vector3 position) {
    Unit* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (Unit* u : DutySquads::Current().UnitList()) {
        if (!u || !u->squad || u->squad->Type() != ManagementObject::ObjectType::POLICE) continue;
        const float d = engine::Vector3::Distance(u->AttachedToNode(), position);
        if (d < bestDistance) {
            bestDistance = d;
            best = u;
        }
    }
    return best;
}

void TutorialDuty::SetUnit(Unit* u) { unitObject = Hold(u); }

Unit* TutorialDuty::Sent() const { return unitObject ? unitObject->GetComponent<Unit>() : nullptr; }

void TutorialDuty::MoveUnitToScene(const std::vector<ISquadUnit*>& units, Scene& marker) {
    TimeController::UnPauseGame();
    if (GameManager* duty = GameManager::instance()) duty->MoveUnitsToScene(units, marker, "aar_squad_order_solve", "", true);
}

// The nearest police unit to the tutorial's scene, the one the player sends;
// false (with a warning) when there is none whose tag can be framed.
bool TutorialDuty::ChooseUnitToSend() {
    SetUnit(SceneOn(markerObject) ? GetUnit(SceneOn(markerObject)->GetPosition()) : nullptr);
    if (Sent() && Sent()->Tag() && Sent()->Tag()->vehicleBackground) return true;
    engine::Log::Warning("Tutorial duty: no police unit to send");
    return false;
}

TaskRoutine TutorialDuty::Execute() {
    TutorialManager* manager = Manager();
    if (!manager) co_return;
    TimeController::PauseGame();
    co_yield Confirm("cutscene1_alpha", Slot::MIDDLE);
    co_yield Confirm("map", Slot::LEFT);
    co_yield Confirm("teams", Slot::LEFT);
    co_yield Confirm("wait_incident", Slot::LEFT);

    // The tutorial incident, in the city's first district.
    std::shared_ptr<CityArea> area = LevelDataHelper::cityArea.lock();
    if (area) area->ToggleMergedScenes(false, true);
    IncidentSpawner* spawner = IncidentSpawner::Current();
    std::vector<District*> districts = area ? area->GetAllDistricts() : std::vector<District*>{};
    if (!spawner || districts.empty() || !districts.front()) {
        engine::Log::Warning("Tutorial incident: no spawner or district");
        co_return;
    }
    auto spawned = std::make_shared<IncidentSpawner::IncidentResponse>();
    co_yield RunToEnd(spawner->SpawnIncidentAt(Settings().tutorialIncidentId, districts.front()->CenterPoint, spawned));
    tutorialIncident = Hold(spawned->responseObject.Get());
    Scene* marker = FirstScene(spawned->responseObject.Get());
    spawned.reset();
    if (!marker) {
        engine::Log::Warning(fmt::format("Tutorial incident {0} has no scene", Settings().tutorialIncidentId));
        co_return;
    }
    markerObject = Hold(marker);

    if (NewIncidentsButtonsPanel* bar = Bar()) {
        Text("new_incident", Slot::LEFT);
        co_yield HighlightClick(bar->newIncidentObject, bar->newIncidentButton, Shape::CIRCLE);
    }
    ClearHighlight();
    Text("read_incident", Slot::LEFT);
    while (!PanelShown()) co_yield NextFrame();
    co_yield HighlightConfirm(Panel()->MainInfoPanel, Shape::RECT);

    if (!ChooseUnitToSend()) co_return;
    engine::GameObject* icon = Sent()->Tag()->vehicleBackground->gameObject();
    Text("select_unit", manager->GetPositionForTutorialWindow(Slot::LEFT, icon->transform()->position()));
    co_yield manager->FocusOnMapElement(
        engine::Handle<engine::GameObject>(icon), 0,
        [this] {
            if (GameManager* duty = GameManager::instance(); duty && Sent()) duty->SelectUnit(Sent(), false, false);
        },
        true);
    if (!SceneOn(markerObject) || !Sent()) co_return;
    engine::GameObject* outline = MarkerTarget(*SceneOn(markerObject));
    Text("send_unit", manager->GetPositionForTutorialWindow(Slot::LEFT, outline->transform()->position()));
    co_yield manager->FocusOnMapElement(
        engine::Handle<engine::GameObject>(outline), 1,
        [this] {
            if (Scene* target = SceneOn(markerObject); Sent() && target) MoveUnitToScene({Sent()}, *target);
        },
        true);

    ClearHighlight();
    Text("unit_moves", Slot::LEFT);
    const int okListener =
        manager->confirmButton ? manager->confirmButton->onClick.AddListener([this] { PlayerClickedOk(); }) : -1;
    bool speedShown = false;
    for (;;) {
        Scene* scene = SceneOn(markerObject);
        if (!scene || !Sent()) break;
        const bool squadThere = scene->Site() && scene->Site()->SquadsCount() > 0;
        if (!playerClickedOnTimeSpeed) {
            if (squadThere) break;
            // The scene's countdown stands still while the unit drives.
            scene->timeToReact += TimeController::GameTimeDelta();
        } else if (!speedShown) {
            speedShown = true;
            TimeController::PauseGame();
            Text("change_speed", Slot::UP);
            if (InGameUI* ui = Ui(); ui && ui->speed4Button) co_yield HighlightClick(ui->speed4Button, ui->speed4Button, Shape::RECT);
            ClearHighlight();
            continue;
        } else {
            if (Sent()->atOnsite) break;
            if (!squadThere) scene->timeToReact += TimeController::GameTimeDelta();
        }
        co_yield NextFrame();
    }
    if (manager->confirmButton && okListener >= 0) manager->confirmButton->onClick.RemoveListener(okListener);
    ClearHighlight();

    if (std::shared_ptr<GenericTutorial> onsite = Listed(TM::TUTORIAL_ONSITE))
        co_yield TaskValue(onsite);
    else
        co_yield NextFrame();

    TM::SetTutorialAsPlayed(TM::TUTORIAL_ONSITE);
    TimeController::SetTimeSpeed2();
    manager->SetTutorialBlockingLayerState(false);
    while (Sent() && Sent()->atOnsite) co_yield NextFrame();

    manager->SetTutorialBlockingLayerState(true);
    holdCalls_.Disconnect();
    if (manager->IsTutorialHasBeenStarted(TM::TUTORIAL_CALL)) {
        TimeController::PauseGame();
    } else if (CallWindow* window = IncidentInfo::Window(); window && !Settings().tutorialCallIds.empty()) {
        const std::string callId = IenumerableExtensions::RandomElement(Settings().tutorialCallIds);
        co_yield RunToEnd(window->StartCall(callId, true, false, false, {}, "1"));
        // The call is explained while it runs; played once, like the on-site view.
        if (std::shared_ptr<GenericTutorial> call = Listed(TM::TUTORIAL_CALL)) {
            co_yield TaskValue(call);
            TM::SetTutorialAsPlayed(TM::TUTORIAL_CALL);
        }
        TimeController::PauseGame();
    }
    manager->SetTutorialBlockingLayerState(false);
    co_yield Confirm("reputation", Slot::MIDDLE);
    co_yield Confirm("cutscene3", Slot::MIDDLE);
    TimeController::UnPauseGame();
    tutorialIncident = {};
    unitObject = {};
    markerObject = {};
}

// The on-site view, nested in the first duty.

TutorialOnsite::TutorialOnsite() : FixedTutorial(TM::TUTORIAL_ONSITE) {}

void TutorialOnsite::TaskStarted() {
    GenericTutorial::TaskStarted();
    panelHidden_ = !PanelShown();
    if (!panelHidden_) return;
    engine::Log::Error("Incident info window is hidden");
    // Abandoned once this start is over: the runner is inside it now.
    if (TutorialManager* manager = Manager()) {
        auto abandon = [](TutorialManager* m) -> engine::Routine {
            co_yield nullptr;
            m->AbortTutorial();
        };
        manager->StartRoutine(abandon(manager));
    }
}

TaskRoutine TutorialOnsite::Execute() {
    // Held until the abandon: nothing queued behind may start meanwhile.
    if (panelHidden_)
        for (;;) co_yield NextFrame();
    TimeController::SetTimeSpeed2();
    IncidentInfo* panel = Panel();
    if (!panel) co_return;
    // The on-site view is what the text is about.
    if (panel->shownView != IncidentInfo::View::onsite && panel->scene) panel->ShowOnsite();
    Text("showOnSite", Slot::MIDDLE);
    co_yield HighlightConfirm(panel->onsiteView ? panel->onsiteView : panel->panel, Shape::RECT);
    co_yield Confirm("automatic", Slot::MIDDLE);
}

void TutorialOnsite::TaskEnded() {
    ClearHighlight();
    GenericTutorial::TaskEnded();
}

// The call: answered, the address asked, talked to its end, its form read.

TutorialCall::TutorialCall() : FixedTutorial(TM::TUTORIAL_CALL) {}

namespace {

// Puts the widget under the parent at the sibling index.
void MoveObject(const std::shared_ptr<engine::Widget>& object, engine::Widget* parent, int index) {
    if (!object || !parent || object->parent() == parent) return;
    std::shared_ptr<engine::Widget> held = object->Detach();
    parent->Attach(held, index);
}

// The incident panel's home and the widgets the call's steps frame.
struct CallPlaces {
    std::shared_ptr<engine::Widget> dialogWindowParent, callForm;
    engine::Widget* incidentInfoPanels = nullptr;
};

CallPlaces Places() {
    CallPlaces p;
    if (IncidentInfo* panel = Panel()) {
        p.dialogWindowParent = panel->panel;
        p.callForm = panel->panel;
        p.incidentInfoPanels = panel->panel ? panel->panel->parent() : nullptr;
    }
    return p;
}

}  // namespace

void TutorialCall::TaskStarted() {
    GenericTutorial::TaskStarted();
    IncidentSpawner::LockGenerationAllIncidents();
    TimeController::PauseGame();
}

void TutorialCall::FinishTutorial() {
    if (TutorialManager* manager = Manager()) {
        if (watcher_.IsRunning()) manager->StopRoutine(watcher_);
        manager->SetOverlayRaycastState(true);
    }
    watcher_ = {};
    if (IncidentInfo* panel = Panel(); panel && panel->ignoreButton) panel->ignoreButton->interactable = true;
    // Back home from the overlay, however far the script got.
    if (TutorialManager* manager = Manager()) {
        CallPlaces p = Places();
        if (p.dialogWindowParent && p.dialogWindowParent->parent() == manager->Overlay.get() && homeParent_)
            MoveObject(p.dialogWindowParent, homeParent_, 1);
    }
}

void TutorialCall::TaskEnded() {
    FinishTutorial();
    GenericTutorial::TaskEnded();
}

engine::Routine TutorialCall::WaitUntilConversationRolling() {
    for (;;) {
        if (!tutorialConversation || !tutorialConversation->rolling) {
            if (TutorialManager* manager = Manager()) {
                CallPlaces p = Places();
                if (p.dialogWindowParent && homeParent_ && p.dialogWindowParent->parent() == manager->Overlay.get())
                    MoveObject(p.dialogWindowParent, homeParent_, 1);
                manager->SkipCurrentTutorialState(nullptr, true);
            }
            co_return;
        }
        // No reminder and no time-out while the player learns the call.
        if (CallWindow* window = IncidentInfo::Window(); window && window->waitingForAnswer) window->waitingForAnswer = false;
        co_yield nullptr;
    }
}

TaskRoutine TutorialCall::Execute() {
    TutorialManager* manager = Manager();
    if (!manager) co_return;
    co_yield Confirm("wait_call", Slot::MIDDLE);
    CallWindow* window = IncidentInfo::Window();
    // The call may still be on its way to the window.
    while (window && !window->CurrentConversation()) co_yield NextFrame();
    tutorialConversation = window ? window->CurrentConversation() : nullptr;
    TimeController::PauseGame();
    Text("new_call", Slot::MIDDLE);
    if (NewIncidentsButtonsPanel* bar = Bar(); bar && bar->newCallButton)
        co_yield HighlightClick(bar->newCallButton, bar->newCallButton, Shape::CIRCLE);
    ClearHighlight();
    watcher_ = manager->StartRoutine(WaitUntilConversationRolling());

    IncidentInfo* panel = Panel();
    if (panel && panel->ignoreButton) panel->ignoreButton->interactable = false;
    while (!PanelShown()) co_yield NextFrame();
    panel = Panel();
    Text("time_slows", Slot::CALL);
    co_yield HighlightConfirm(panel->dialogueView, Shape::RECT);

    Text("ask_address", Slot::CALL);
    while (window && window->dialogueOptions && window->dialogueOptions->childCount() == 0 && tutorialConversation &&
           tutorialConversation->rolling)
        co_yield NextFrame();
    std::shared_ptr<engine::Button> address;
    if (window && window->dialogueOptions) {
        for (const std::shared_ptr<engine::Widget>& child : window->dialogueOptions->children()) {
            auto option = std::dynamic_pointer_cast<DialogueOption>(child);
            if (!option || !option->activeSelf()) continue;
            const ConversationElement* e = option->GetConversationElement();
            if (e && e->id == "address") address = option;
            // A call without an address question: its first answer stands in.
            else if (!address && !firstOption_) firstOption_ = option;
        }
        if (!address) address = firstOption_;
        firstOption_.reset();
    }
    if (address) co_yield HighlightClick(address, address, Shape::RECT);

    Text("finish_conv", Slot::CALL);
    CallPlaces places = Places();
    homeParent_ = places.incidentInfoPanels;
    if (tutorialConversation && tutorialConversation->rolling) {
        MoveObject(places.dialogWindowParent, manager->Overlay.get(), 0);
        manager->SetOverlayRaycastState(false);
        co_yield HighlightWait(panel->dialogueView);
    }

    MoveObject(places.dialogWindowParent, homeParent_, 1);
    manager->SetOverlayRaycastState(true);
    ClearHighlight();
    TimeController::PauseGame();
    co_yield Confirm("decision", Slot::CALL);
    Text("report", Slot::CALL);
    co_yield HighlightConfirm(panel->panel, Shape::RECT);
    manager->SetOverlayRaycastState(false);
    Text("symbols", Slot::CALL);
    co_yield HighlightConfirm(panel->HintList ? panel->HintList : panel->panel, Shape::RECT);
    Text("description", Slot::CALL);
    co_yield HighlightConfirm(panel->MainInfoPanel ? panel->MainInfoPanel : panel->panel, Shape::RECT);
    Text("can_ignore", Slot::CALL);
    co_yield HighlightConfirm(panel->ignoreButtonContainer ? panel->ignoreButtonContainer : panel->panel, Shape::RECT);
    ClearHighlight();
    TimeController::SetTimeSpeed2();
    manager->SetOverlayRaycastState(true);
}

// The big fire: grown to its set size, then held there.

TutorialFire::TutorialFire() : FixedTutorial(TM::TUTORIAL_FIRE) {}

void TutorialFire::TaskStarted() {
    GenericTutorial::TaskStarted();
    if (TutorialManager* manager = Manager()) shaping_ = manager->StartRoutine(WaitForFireSpread());
    IncidentSpawner::LockGenerationAllIncidents();
}

engine::Routine TutorialFire::WaitForFireSpread() {
    for (;;) {
        BigFireGrid* grid = FireGrid();
        if (!grid) co_return;
        const std::vector<BigFireGrid::Cell> burning = grid->BurningTiles();
        if (!(Settings().tutorialFireSize > static_cast<float>(burning.size()))) break;
        for (const BigFireGrid::Cell& c : burning) grid->AddFuel(c, 10);
        co_yield nullptr;
    }
    if (BigFireGrid* grid = FireGrid()) grid->FireSpreadingStopped = true;
    while (FireGrid() && FireGrid()->lastFireIncident) co_yield nullptr;
    if (BigFireGrid* grid = FireGrid()) grid->FireSpreadingStopped = false;
}

void TutorialFire::FinishFireTutorial() {
    if (BigFireGrid* grid = FireGrid()) grid->FireSpreadingStopped = false;
    IncidentSpawner::UnlockGenerationAllIncidents();
    if (TutorialManager* manager = Manager(); manager && shaping_.IsRunning()) manager->StopRoutine(shaping_);
    shaping_ = {};
}

void TutorialFire::TaskEnded() {
    FinishFireTutorial();
    GenericTutorial::TaskEnded();
}

TaskRoutine TutorialFire::Execute() {
    while (!(FireGrid() && FireGrid()->lastFireIncident)) co_yield NextFrame();
    if (Scene* marker = FirstScene(FireGrid()->lastFireIncident))
        co_yield TM::CameraMoveTo(marker->GetPosition(), Settings().zoomForFire);
    TimeController::PauseGame();
    co_yield Confirm("start", Slot::LEFT);
    Text("wind", Slot::LEFT);
    if (InGameUI* ui = Ui(); ui && ui->windInfo) co_yield HighlightConfirm(ui->windInfo, Shape::CIRCLE);
    ClearHighlight();
    TimeController::UnPauseGame();
}

// The evacuation of a big fire.

TutorialFireEvacuation::TutorialFireEvacuation() : FixedTutorial(TM::TUTORIAL_EVACUATION) {}

void TutorialFireEvacuation::TaskEnded() {
    ClearHighlight();
    GenericTutorial::TaskEnded();
}

TaskRoutine TutorialFireEvacuation::Execute() {
    TutorialManager* manager = Manager();
    BigFireGrid* grid = FireGrid();
    Scene* marker = grid ? FirstScene(grid->lastEvacuationIncident) : nullptr;
    if (!manager || !marker) {
        engine::Log::Warning("Evacuation tutorial: no evacuation on the map");
        co_return;
    }
    markerObject = Hold(marker);
    co_yield TM::CameraMoveTo(marker->GetPosition(), Settings().zoomForFire);
    if (!SceneOn(markerObject)) co_return;
    TimeController::PauseGame();
    engine::GameObject* target = MarkerTarget(*SceneOn(markerObject));
    Text("evacuation", manager->GetPositionForTutorialWindow(Slot::LEFT, target->transform()->position()));
    co_yield manager->FocusOnMapElement(engine::Handle<engine::GameObject>(target), 0,
                                        [this] {
                                            if (Scene* scene = SceneOn(markerObject)) scene->OnClick(true);
                                        },
                                        false);
    TimeController::UnPauseGame();
}

// The search.

TutorialSearch::TutorialSearch() : FixedTutorial(TM::TUTORIAL_SEARCH) {}

float TutorialSearch::CameraHeight(float zoomSetting, float searchArea) {
    if (zoomSetting > -1) return zoomSetting;
    return searchArea < 9 ? searchArea + 1.75f : 10.0f;
}

Scene* TutorialSearch::SearchScene() {
    if (auto* search = dynamic_cast<Search*>(SearchServices::Duty().ActiveSearchScene())) return &search->scene;
    return nullptr;
}

void TutorialSearch::Abort() {
    if (TutorialManager* manager = Manager()) manager->SetOverlayRaycastState(true);
    if (Scene* scene = SearchScene(); scene && scene->search) scene->search->SetDefaultTimeForCells();
}

TaskRoutine TutorialSearch::Execute() {
    Scene* scene = SearchScene();
    if (!scene) {
        engine::Log::Warning("Search tutorial: no active search");
        co_return;
    }
    const float area = scene->incidentScene ? scene->incidentScene->searchArea : 0;
    co_yield TM::CameraMoveTo(scene->GetPosition(), CameraHeight(Settings().zoomForSeach, area));
    TimeController::PauseGame();
    co_yield Confirm("start", Slot::RIGHT);
    co_yield Confirm("send", Slot::RIGHT);
    co_yield Confirm("manual_search", Slot::LEFT);
    co_yield Confirm("stay", Slot::RIGHT);
    co_yield Confirm("found", Slot::RIGHT);
    TimeController::UnPauseGame();
}

// The shoot-out.

TutorialShootout::TutorialShootout() : FixedTutorial(TM::TUTORIAL_SHOOTOUT) {}

void TutorialShootout::TaskStarted() {
    GenericTutorial::TaskStarted();
    IncidentSpawner::LockGenerationAllIncidents();
    TimeController::PauseGame();
}

Scene* TutorialShootout::ShootoutScene() {
    for (Incident* incident : IncidentsOnMap::LiveIncidents()) {
        Scene* first = FirstScene(incident);
        if (first && first->incidentScene && first->incidentScene->dangerousSuspects >= 2) return first;
    }
    return nullptr;
}

void TutorialShootout::FinishTutorial() {
    // A camera move cut short leaves the player's camera locked.
    if (CityMapCamera* camera = MapCameraNow(); camera && camera->DisableMoving()) camera->SetDisableMoving(false);
}

void TutorialShootout::TaskEnded() {
    FinishTutorial();
    GenericTutorial::TaskEnded();
}

TaskRoutine TutorialShootout::Execute() {
    TutorialManager* manager = Manager();
    Scene* marker = ShootoutScene();
    if (!manager || !marker) {
        engine::Log::Warning("Shoot-out tutorial: no incident with armed suspects");
        co_return;
    }
    markerObject = Hold(marker);
    co_yield TM::CameraMoveTo(marker->GetPosition(), Settings().zoomForShootout);
    if (!SceneOn(markerObject)) co_return;
    engine::GameObject* outline = MarkerTarget(*SceneOn(markerObject));
    Text("start", manager->GetPositionForTutorialWindow(Slot::RIGHT, outline->transform()->position()));
    co_yield manager->FocusOnMapElement(engine::Handle<engine::GameObject>(outline), Shape::CIRCLE);
}

std::vector<std::shared_ptr<GenericTutorial>> MakeFixedDutyTutorials() {
    return {std::make_shared<TutorialDuty>(),   std::make_shared<TutorialOnsite>(),
            std::make_shared<TutorialCall>(),   std::make_shared<TutorialFire>(),
            std::make_shared<TutorialFireEvacuation>(), std::make_shared<TutorialSearch>(),
            std::make_shared<TutorialShootout>()};
}
