/*
 * Runs the guided first duty, the on-site view and the call lesson as coroutine scripts, and
 * defines the map lookups they share. TutorialDuty is the outer script: it pauses the game, holds
 * calls back, spawns an incident, leads the player through sending a unit, and then yields the
 * on-site and call tutorials as nested tasks. Global state changed for a lesson, such as marker
 * merging, the call veto and the overlay's raycasts, is put back in FinishTutorial, which
 * TaskEnded calls first. Because a wait can outlast map objects and panels, the scripts hold
 * handles and look things up again after yielding.
 */
#include "ui/tutorials/lessons/DutyScripts.h"

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/TutorialsConfig.h"
#include "app/config/world/CityGeometryConfig.h"
#include "calls/conversation/Conversation.h"
#include "calls/window/CallWindow.h"
#include "calls/window/DialogueOption.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/collections/IenumerableExtensions.h"
#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/marker/SceneTag.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelDataHelper.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/incidentpanels/NewIncidentsButtonsPanel.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/tutorials/lessons/DutyScriptSteps.h"
#include "ui/tutorials/manager/TutorialManager.h"

using TM = TutorialManager;
using Slot = TutorialPanelScreenPositions;
using Shape = FocusOnRect::FocusType;
using namespace DutyScriptSteps;

namespace DutyScriptSteps {

const TutorialsConfig& Settings() { return DevSection<TutorialsConfig>(); }

InGameUI* Ui() { return InGameUI::Current(); }

Scene* FirstScene(Incident* incident) {
    if (!incident) return nullptr;
    std::vector<Scene*> scenes = incident->GetScenes();
    return scenes.empty() ? nullptr : scenes.front();
}

engine::GameObject* MarkerTarget(Scene& marker) {
    engine::GameObject* object = marker.gameObject();
    if (!object) return nullptr;
    if (SceneTag* tag = object->GetComponentInChildren<SceneTag>(false)) return tag->gameObject();
    return object;
}

engine::Handle<engine::GameObject> Hold(engine::Component* c) {
    return engine::Handle<engine::GameObject>(c ? c->gameObject() : nullptr);
}

// Gives null both when the object is gone and when it carries no Scene, so callers need a single
// check.
Scene* SceneOn(const engine::Handle<engine::GameObject>& object) {
    return object ? object->GetComponent<Scene>() : nullptr;
}

}  // namespace DutyScriptSteps

namespace {

// Returns a plain pointer that is good for the moment; after a yield it should be asked for again,
// since the duty screen may have changed.
IncidentInfo* Panel() { return Ui() ? Ui()->incidentInfo.get() : nullptr; }
NewIncidentsButtonsPanel* Bar() { return Ui() ? Ui()->newIncidentsButtonsPanel.get() : nullptr; }
bool PanelShown() { return Panel() && Panel()->IsShown(); }

// Waits until the engine routine, run on the manager, has ended.
TaskRoutine RunToEnd(engine::Routine routine) {
    // The routine is handed to the manager and polled once a frame. Without a manager it is not
    // started and the task ends at once, so callers must check the result they were waiting for.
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

}  // namespace


// The guided first duty.

TutorialDuty::TutorialDuty() : FixedTutorial(TM::TUTORIAL_DUTY) {}

void TutorialDuty::TaskStarted() {
    GenericTutorial::TaskStarted();
    playerClickedOnTimeSpeed = false;
    TimeController::PauseGame();
    IncidentSpawner::LockGenerationAllIncidents();
    // A reference into the shared config, so the old value has to be saved before the write below.
    // mergeStored_ records that there is a value to put back.
    bool& merge = DevSection<CityGeometryConfig>().sceneMergeEnabled;
    lastSceneMergeState = merge;
    mergeStored_ = true;
    // Markers stay apart while the player is shown one of them.
    merge = false;
    // Refuses calls for as long as the connection lasts. It is dropped in Execute just before the
    // lesson's own call, or in FinishTutorial if the script ends sooner.
    holdCalls_ = CallWindow::CallStarting.Subscribe([](const std::string& id, CallWindow::StartCallEventArgs& args) {
        engine::Log::Info(fmt::format("Call {0} held back by the guided first duty", id));
        args.canStart = false;
    });
}

void TutorialDuty::FinishTutorial() {
    holdCalls_.Disconnect();
    // May run more than once: after the first restore the flag is off, so a later run cannot write
    // an outdated merge setting over a newer one.
    if (!mergeStored_) return;
    DevSection<CityGeometryConfig>().sceneMergeEnabled = lastSceneMergeState;
    mergeStored_ = false;
}

void TutorialDuty::TaskEnded() {
    FinishTutorial();
    GenericTutorial::TaskEnded();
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
    // Shared with the spawn routine, which writes the incident into it; the result is read once
    // RunToEnd is over.
    auto spawned = std::make_shared<IncidentSpawner::IncidentResponse>();
    co_yield RunToEnd(spawner->SpawnIncidentAt(Settings().tutorialIncidentId, districts.front()->CenterPoint, spawned));
    tutorialIncident = Hold(spawned->responseObject.Get());
    Scene* marker = FirstScene(spawned->responseObject.Get());
    // A local would otherwise live in the coroutine's frame until the script ends, and with it a
    // handle to the incident component. From here on, the incident is held through its game
    // object.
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
    // PanelShown has just been true and nothing was yielded since, so Panel() is not null here.
    co_yield HighlightConfirm(Panel()->MainInfoPanel, Shape::RECT);

    if (!ChooseUnitToSend()) co_return;
    engine::GameObject* icon = SentIcon();
    Text("select_unit", manager->GetPositionForTutorialWindow(Slot::LEFT, icon->transform()->position()));
    co_yield manager->FocusOnMapElement(
        engine::Handle<engine::GameObject>(icon), 0,
        [this] { SelectSent(); },
        true);
    // The player may have taken any length of time over the last step; the marker and the unit
    // must still exist before the marker is dereferenced for the next frame.
    if (!SceneOn(markerObject) || !Sent()) co_return;
    engine::GameObject* outline = MarkerTarget(*SceneOn(markerObject));
    Text("send_unit", manager->GetPositionForTutorialWindow(Slot::LEFT, outline->transform()->position()));
    // The action looks the marker up when it runs, not when the step is set up, so a marker that
    // has vanished by then is passed over.
    co_yield manager->FocusOnMapElement(
        engine::Handle<engine::GameObject>(outline), 1,
        [this] {
            if (Scene* target = SceneOn(markerObject)) SendSentTo(*target);
        },
        true);

    ClearHighlight();
    Text("unit_moves", Slot::LEFT);
    // The result is -1 when there is no confirm button, which the removal after the loop tests
    // for. The listener captures this, so it must not stay on the button once the loop is over.
    const int okListener =
        manager->confirmButton ? manager->confirmButton->onClick.AddListener([this] { PlayerClickedOk(); }) : -1;
    bool speedShown = false;
    // Waits for the unit in two phases. Until playerClickedOnTimeSpeed is set, a squad at the
    // scene ends the loop. Once it is set, the speed button is offered a single time, and then
    // SentOnsite ends the loop. A vanished marker or unit ends it in either phase, and all exits
    // lead to the listener's removal below.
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
            // Starts over without another frame's wait, because the scene pointer from before the
            // highlight may be stale. speedShown is already true, so the next pass takes the last
            // branch and yields even if there was no speed button.
            continue;
        } else {
            if (SentOnsite()) break;
            if (!squadThere) scene->timeToReact += TimeController::GameTimeDelta();
        }
        co_yield NextFrame();
    }
    if (manager->confirmButton && okListener >= 0) manager->confirmButton->onClick.RemoveListener(okListener);
    ClearHighlight();

    // The nested tutorial runs as a step of this one, and the script goes on when it has ended. If
    // the manager does not list it, one frame passes instead.
    if (std::shared_ptr<GenericTutorial> onsite = Listed(TM::TUTORIAL_ONSITE))
        co_yield TaskValue(onsite);
    else
        co_yield NextFrame();

    TM::SetTutorialAsPlayed(TM::TUTORIAL_ONSITE);
    TimeController::SetTimeSpeed2();
    // The blocking layer is off while the squad works and goes back on before the call part
    // begins.
    manager->SetTutorialBlockingLayerState(false);
    while (SentOnsite()) co_yield NextFrame();

    manager->SetTutorialBlockingLayerState(true);
    // Must come before StartCall below, or this script's own veto would hold back the call it
    // wants to show.
    holdCalls_.Disconnect();
    if (manager->IsTutorialHasBeenStarted(TM::TUTORIAL_CALL)) {
        // The player has already met the call tutorial, so no second call is started and the game
        // is just paused for the closing texts.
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
    // The tutorial object stays in the manager's list after the script ends, so the handles are
    // emptied instead of pointing at this duty's objects.
    tutorialIncident = {};
    unitObject = {};
    markerObject = {};
}

// The on-site view, nested in the first duty.

TutorialOnsite::TutorialOnsite() : FixedTutorial(TM::TUTORIAL_ONSITE) {}

void TutorialOnsite::TaskStarted() {
    GenericTutorial::TaskStarted();
    // Decided once at the start. Execute reads the flag and idles until the abort, even if the
    // panel appears in the meantime.
    panelHidden_ = !PanelShown();
    if (!panelHidden_) return;
    engine::Log::Error("Incident info window is hidden");
    // Abandoned once this start is over: the runner is inside it now.
    if (TutorialManager* manager = Manager()) {
        // The manager is a parameter and not a capture: a coroutine copies its parameters into its
        // own frame, while captures belong to the lambda object, which is gone when the routine
        // resumes.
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
    // The view is switched only when the panel has a scene to show; otherwise the text is shown
    // over whatever view is open.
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
    // Does nothing when the widget is already under that parent, so the script, the watcher and
    // FinishTutorial can all send the panel home without upsetting its place.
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
        // This is the panel's parent at the moment of the call. Once the panel sits in the overlay
        // it would be the overlay, which is why Execute stores homeParent_ before the first move.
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
        // The watcher is stopped first, so it cannot skip a step of whatever tutorial runs next.
        if (watcher_.IsRunning()) manager->StopRoutine(watcher_);
        manager->SetOverlayRaycastState(true);
    }
    watcher_ = {};
    if (IncidentInfo* panel = Panel(); panel && panel->ignoreButton) panel->ignoreButton->interactable = true;
    // Back home from the overlay, however far the script got.
    if (TutorialManager* manager = Manager()) {
        CallPlaces p = Places();
        // Moves the panel only if it is still in the overlay and a home was recorded; a script
        // that ended before the move has nothing to undo.
        if (p.dialogWindowParent && p.dialogWindowParent->parent() == manager->Overlay.get() && homeParent_)
            MoveObject(p.dialogWindowParent, homeParent_, 1);
    }
}

void TutorialCall::TaskEnded() {
    FinishTutorial();
    GenericTutorial::TaskEnded();
}

// Runs beside the script and looks at the conversation once a frame. When the call is over, or
// there was none, it takes the panel home and skips the step the script is waiting in. That is how
// the HighlightWait step, which has no button of its own, comes to an end.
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
    // Started before the panel steps because the call can end during any of them.
    watcher_ = manager->StartRoutine(WaitUntilConversationRolling());

    IncidentInfo* panel = Panel();
    // Keeps the player from dismissing the call during the lesson. The button stays off through
    // the "can_ignore" text and is enabled again in FinishTutorial.
    if (panel && panel->ignoreButton) panel->ignoreButton->interactable = false;
    while (!PanelShown()) co_yield NextFrame();
    // Fetched again, since the pointer taken before the wait may have been null.
    panel = Panel();
    Text("time_slows", Slot::CALL);
    co_yield HighlightConfirm(panel->dialogueView, Shape::RECT);

    Text("ask_address", Slot::CALL);
    // Waits for the answers to be listed, but stops when the conversation ends, as an ended call
    // would leave the script waiting here for good.
    while (window && window->dialogueOptions && window->dialogueOptions->childCount() == 0 && tutorialConversation &&
           tutorialConversation->rolling)
        co_yield NextFrame();
    std::shared_ptr<engine::Button> address;
    if (window && window->dialogueOptions) {
        // Widgets that are not dialogue options, and inactive ones, are passed over. With answers
        // "name", "address", "age", firstOption_ becomes "name" and address the second; without an
        // "address" entry, "name" is used below.
        for (const std::shared_ptr<engine::Widget>& child : window->dialogueOptions->children()) {
            auto option = std::dynamic_pointer_cast<DialogueOption>(child);
            if (!option || !option->activeSelf()) continue;
            const ConversationElement* e = option->GetConversationElement();
            if (e && e->id == "address") address = option;
            // A call without an address question: its first answer stands in.
            else if (!address && !firstOption_) firstOption_ = option;
        }
        if (!address) address = firstOption_;
        // Cleared so that the tutorial object does not keep an old answer widget alive or block
        // the choice on a later run.
        firstOption_.reset();
    }
    if (address) co_yield HighlightClick(address, address, Shape::RECT);

    Text("finish_conv", Slot::CALL);
    CallPlaces places = Places();
    homeParent_ = places.incidentInfoPanels;
    // Skipped when the call is already over: the watcher has finished by then, and nothing would
    // be left to end the wait.
    if (tutorialConversation && tutorialConversation->rolling) {
        MoveObject(places.dialogWindowParent, manager->Overlay.get(), 0);
        manager->SetOverlayRaycastState(false);
        co_yield HighlightWait(panel->dialogueView);
    }

    // Covers the case where the watcher has not moved the panel; if it has, or the panel never
    // left, this changes nothing.
    MoveObject(places.dialogWindowParent, homeParent_, 1);
    manager->SetOverlayRaycastState(true);
    ClearHighlight();
    TimeController::PauseGame();
    co_yield Confirm("decision", Slot::CALL);
    Text("report", Slot::CALL);
    co_yield HighlightConfirm(panel->panel, Shape::RECT);
    manager->SetOverlayRaycastState(false);
    Text("symbols", Slot::CALL);
    // Optional parts of the panel fall back to the whole panel, so the text still has something to
    // frame.
    co_yield HighlightConfirm(panel->HintList ? panel->HintList : panel->panel, Shape::RECT);
    Text("description", Slot::CALL);
    co_yield HighlightConfirm(panel->MainInfoPanel ? panel->MainInfoPanel : panel->panel, Shape::RECT);
    Text("can_ignore", Slot::CALL);
    co_yield HighlightConfirm(panel->ignoreButtonContainer ? panel->ignoreButtonContainer : panel->panel, Shape::RECT);
    ClearHighlight();
    TimeController::SetTimeSpeed2();
    manager->SetOverlayRaycastState(true);
}


// TutorialDuty finds the on-site and call tutorials by id in the manager's list, so they have to
// be in it; if one is missing, its nested part is left out.
std::vector<std::shared_ptr<GenericTutorial>> MakeFixedDutyTutorials() {
    return {std::make_shared<TutorialDuty>(),   std::make_shared<TutorialOnsite>(),
            std::make_shared<TutorialCall>(),   std::make_shared<TutorialFire>(),
            std::make_shared<TutorialFireEvacuation>(), std::make_shared<TutorialSearch>(),
            std::make_shared<TutorialShootout>()};
}
