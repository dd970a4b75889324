/*
 * Scripts the lessons about hazards already on the map: the big fire, its evacuation, the search
 * and the shoot-out. The scripts share a path: find the scene, fly the camera there, then explain
 * it with texts, confirms or a framed marker. The fire also runs a second routine beside its
 * script that grows the blaze and holds its size. What a lesson changes in the game, such as the
 * spread flag or the incident lock, outlives the coroutine and has to be undone in the end or
 * abort handlers.
 */
#include "ui/tutorials/lessons/DutyScripts.h"

// The fixed scripts of what is already on the map when they start: the big
// fire, its evacuation, the search and the shoot-out.
#include <memory>
#include <vector>

#include "app/CameraManager.h"
#include "city/grids/BigFireGrid.h"
#include "city/grids/GridsParent.h"
#include "city/grids/SearchServices.h"
#include "city/view/MapCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "app/config/TutorialsConfig.h"
#include "incidents/hazards/HazardIncidents.h"
#include "incidents/interaction/Search.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/live/Scene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "model/duty/TimeController.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/tutorials/lessons/DutyScriptSteps.h"
#include "ui/tutorials/manager/TutorialManager.h"

using TM = TutorialManager;
using Slot = TutorialPanelScreenPositions;
using Shape = FocusOnRect::FocusType;
using namespace DutyScriptSteps;

namespace {

Scene* FirstScene(const std::shared_ptr<IHazardIncident>& hazard) {
    auto* map = dynamic_cast<MapHazardIncident*>(hazard.get());
    // The namespace is spelled out because this overload hides the one in DutyScriptSteps from
    // inside its own scope. An empty hazard, or one of another kind, gives null.
    return map ? DutyScriptSteps::FirstScene(map->incident.Get()) : nullptr;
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

// The big fire: grown to its set size, then held there.

TutorialFire::TutorialFire() : FixedTutorial(TM::TUTORIAL_FIRE) {}

// The shaping routine runs on the manager, apart from Execute. The lock on new incidents is
// released in FinishFireTutorial, which both Abort and TaskEnded call.
void TutorialFire::TaskStarted() {
    GenericTutorial::TaskStarted();
    if (TutorialManager* manager = Manager()) shaping_ = manager->StartRoutine(WaitForFireSpread());
    IncidentSpawner::LockGenerationAllIncidents();
}

engine::Routine TutorialFire::WaitForFireSpread() {
    for (;;) {
        // Looked up again after each yield, as the grid may be gone by then.
        BigFireGrid* grid = FireGrid();
        if (!grid) co_return;
        const std::vector<BigFireGrid::Cell> burning = grid->BurningTiles();
        // With a set size of 6, four burning tiles keep the loop going and six end it. A size of
        // zero or less ends it on the first pass.
        if (!(Settings().tutorialFireSize > static_cast<float>(burning.size()))) break;
        // Refuelling the burning tiles keeps them alight while the fire spreads to the set size.
        for (const BigFireGrid::Cell& c : burning) grid->AddFuel(c, 10);
        co_yield nullptr;
    }
    // Spreading stays off until the fire incident is gone, then is switched back on for later
    // fires.
    if (BigFireGrid* grid = FireGrid()) grid->FireSpreadingStopped = true;
    while (FireGrid() && FireGrid()->lastFireIncident) co_yield nullptr;
    if (BigFireGrid* grid = FireGrid()) grid->FireSpreadingStopped = false;
}

void TutorialFire::FinishFireTutorial() {
    // The routine may be stopped between setting the flag and clearing it, so the flag is cleared
    // here as well. Otherwise later fires would not spread.
    if (BigFireGrid* grid = FireGrid()) grid->FireSpreadingStopped = false;
    IncidentSpawner::UnlockGenerationAllIncidents();
    if (TutorialManager* manager = Manager(); manager && shaping_.IsRunning()) manager->StopRoutine(shaping_);
    // Emptying the handle lets this run a second time, from Abort and then TaskEnded, without
    // stopping a routine twice.
    shaping_ = {};
}

void TutorialFire::TaskEnded() {
    FinishFireTutorial();
    GenericTutorial::TaskEnded();
}

TaskRoutine TutorialFire::Execute() {
    while (!(FireGrid() && FireGrid()->lastFireIncident)) co_yield NextFrame();
    // A fire without a scene skips just the flight; the texts still follow.
    if (Scene* marker = FirstScene(FireGrid()->lastFireIncident))
        co_yield TM::CameraMoveTo(marker->GetPosition(), Settings().zoomForFire);
    TimeController::PauseGame();
    co_yield Confirm("start", Slot::LEFT);
    Text("wind", Slot::LEFT);
    // The wind text is skipped over at once if the UI has no wind display to frame.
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
    // Held by its object, because the evacuation may end during the flight; SceneOn finds the
    // scene again afterwards.
    markerObject = Hold(marker);
    co_yield TM::CameraMoveTo(marker->GetPosition(), Settings().zoomForFire);
    // Leaves before the pause, so the clock is not left standing.
    if (!SceneOn(markerObject)) co_return;
    TimeController::PauseGame();
    engine::GameObject* target = MarkerTarget(*SceneOn(markerObject));
    Text("evacuation", manager->GetPositionForTutorialWindow(Slot::LEFT, target->transform()->position()));
    co_yield manager->FocusOnMapElement(engine::Handle<engine::GameObject>(target), 0,
                                        [this] {
                                            // The press opens the marker as a normal click would.
                                            // The scene is looked up at that moment, not captured,
                                            // since it may be gone by then.
                                            if (Scene* scene = SceneOn(markerObject)) scene->OnClick(true);
                                        },
                                        false);
    TimeController::UnPauseGame();
}

// The search.

TutorialSearch::TutorialSearch() : FixedTutorial(TM::TUTORIAL_SEARCH) {}

float TutorialSearch::CameraHeight(float zoomSetting, float searchArea) {
    // Any setting above -1 is taken as it is, even 0. At -1 or below the height follows the area:
    // 4 gives 5.75, while 9 and 12 both give 10.
    if (zoomSetting > -1) return zoomSetting;
    return searchArea < 9 ? searchArea + 1.75f : 10.0f;
}

Scene* TutorialSearch::SearchScene() {
    // The cast also covers having no active search, as casting null gives null.
    if (auto* search = dynamic_cast<Search*>(SearchServices::Duty().ActiveSearchScene())) return &search->scene;
    return nullptr;
}

void TutorialSearch::Abort() {
    if (TutorialManager* manager = Manager()) manager->SetOverlayRaycastState(true);
    // Looks the scene up afresh, since Execute's own pointer is local to the coroutine.
    if (Scene* scene = SearchScene(); scene && scene->search) scene->search->SetDefaultTimeForCells();
}

TaskRoutine TutorialSearch::Execute() {
    Scene* scene = SearchScene();
    if (!scene) {
        engine::Log::Warning("Search tutorial: no active search");
        co_return;
    }
    // A missing incident scene counts as area 0, which gives a derived height of 1.75.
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
        // One dangerous suspect is not enough, and later scenes of an incident are not looked at.
        if (first && first->incidentScene && first->incidentScene->dangerousSuspects >= 2) return first;
    }
    return nullptr;
}

void TutorialShootout::FinishTutorial() {
    // A camera move cut short leaves the player's camera locked.
    if (CityMapCamera* camera = MapCameraNow(); camera && camera->DisableMoving()) camera->SetDisableMoving(false);
}

void TutorialShootout::TaskEnded() {
    // The camera is released here too, so a normal end and an abort both leave it movable.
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
    // The incident can end during the flight, so the marker is found again before it is
    // dereferenced.
    if (!SceneOn(markerObject)) co_return;
    engine::GameObject* outline = MarkerTarget(*SceneOn(markerObject));
    // Placed after the flight, from the position of the target that the next step frames.
    Text("start", manager->GetPositionForTutorialWindow(Slot::RIGHT, outline->transform()->position()));
    co_yield manager->FocusOnMapElement(engine::Handle<engine::GameObject>(outline), Shape::CIRCLE);
}
