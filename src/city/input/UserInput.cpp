/*
 * Turns each frame's keys, mouse and touches into orders for the duty controller, the map camera
 * and the objects under the pointer. HandleInput updates the click state, then runs the keys if
 * they are enabled, then the mouse. The mouse step serves the registered click handlers, finds the
 * object under the pointer, binds LmbAction and RmbAction to it or to the bare map, and then
 * decides when they run. Two timers work separately: timeLastClick delays a left press, while
 * singleClick with timeForDoubleClick separates first and second clicks inside HandleClicks.
 */
#include "city/input/UserInput.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "app/InputManager.h"
#include "app/KeySetting.h"
#include "app/state/GameStateServices.h"
#include "app/loading/SceneLoader.h"
#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/BigFireConfig.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/input/IMapViewInput.h"
#include "model/input/InputServices.h"
#include "model/squads/ISquadUnit.h"

using engine::Input;
using engine::Log;
using engine::MouseButton;

namespace {

engine::KeyCode Named(const char* name) { return Input::KeyFromName(name); }

// Built once, on first use. The main row comes before the keypad with nine keys each, and
// DigitDown relies on that order.
const std::vector<engine::KeyCode>& DigitKeys() {
    static const std::vector<engine::KeyCode> keys = [] {
        std::vector<engine::KeyCode> k;
        for (char c = '1'; c <= '9'; ++c) k.push_back(Named(std::string(1, c).c_str()));
        for (char c = '1'; c <= '9'; ++c) k.push_back(Named((std::string("Keypad ") + c).c_str()));
        return k;
    }();
    return keys;
}

// The group digit 1-9 of a main-row or keypad digit pressed this frame, else 0.
int DigitDown() {
    const auto& keys = DigitKeys();
    // The remainder folds both rows onto 1-9: Keypad 3 sits at index 11, 11 % 9 is 2, so the
    // result is 3. If several digits go down together, the lowest index wins.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (InputManager::GetKeyDown(keys[i])) return static_cast<int>(i % 9) + 1;
    return 0;
}

bool ControlHeld() { return InputManager::GetKey(Named("Left Ctrl")) || InputManager::GetKey(Named("Right Ctrl")); }
bool ShiftHeld() { return InputManager::GetKey(Named("Left Shift")) || InputManager::GetKey(Named("Right Shift")); }
bool SettingDown(int32_t setting) { return InputManager::GetKeyDown(KeyFromSetting(setting)); }
double Now() { return engine::Time::timeAsDouble(); }

}  // namespace

UserInput::UserInput(GameManager& owner) : controls(Config::instance().playerConfig.options.controls), owner_(owner) {}

void UserInput::AddClickHandler(IMapClickHandler* handler) {
    if (handler) ClickHandlers.emplace_back(handler);
}

bool UserInput::Listens(const IMapClickHandler* handler) const {
    // An entry whose object is gone does not count as listening, even while it is still in the
    // list.
    return std::any_of(ClickHandlers.begin(), ClickHandlers.end(),
                       [handler](const MapObjectRef<IMapClickHandler>& h) { return h.Is(handler) && h.Get(); });
}

void UserInput::RemoveClickHandler(IMapClickHandler* handler) {
    std::erase_if(ClickHandlers, [handler](const MapObjectRef<IMapClickHandler>& h) { return h.Is(handler); });
}

void UserInput::HandleInput() {
    // Counts frames, not seconds. MapLmbClick orders no move while the count is above zero.
    if (Input::GetMouseButtonUp(MouseButton::Left))
        timeLeftBtnIsHeld = 0;
    else if (Input::GetMouseButtonDown(MouseButton::Left) || Input::GetMouseButton(MouseButton::Left))
        timeLeftBtnIsHeld += 1;
    // The length is squared, so a finger shift of (1, 1) gives 2 and does not count as moved,
    // while (2, 0) gives 4 and does.
    touchOneMoved = Input::TouchCount() > 0 && Input::GetTouch(0).deltaPosition.SqrMagnitude() > 3;
    // Has to come before the mouse step: once clickDelay has passed, the earlier click is
    // forgotten and HandleClicks treats the next one as a first click.
    if (singleClick && Now() - timeForDoubleClick > clickDelay) singleClick = false;
    if (InputServices::keyInputEnabled) HandleKeys();
    HandleMouseInput();
}

// ---- keys

void UserInput::HandleKeys() {
    SceneLoader* loader = SceneLoader::instance();
    const bool escapeDown = InputManager::GetKeyDown(Named("Escape"));
    // Without a scene loader the game counts as running. A stopped game blocks this whole block,
    // but the Escape test below stands outside it.
    if (!loader || !loader->GameStopped()) {
        if (owner_.GetGameMode() == GameManager::GameMode::DUTY) {
            UnitKeys();
            // One chain, so if several of these keys go down in a frame, the first in this order
            // wins. UnitKeys has its own chain, so a unit key and a speed key can both act in the
            // same frame.
            if (SettingDown(controls.speed1)) {
                TimeController::SetTimeSpeed1();
            } else if (SettingDown(controls.speed2)) {
                TimeController::SetTimeSpeed2();
            } else if (SettingDown(controls.speed3)) {
                TimeController::SetTimeSpeed3();
            } else if (SettingDown(controls.speed4)) {
                TimeController::SetTimeSpeed4();
            } else if (SettingDown(controls.pause)) {
                TimeController::TogglePause();
            } else if (!escapeDown && InputManager::GetKeyDown(Named("M"))) {
                if (InputServices::toggleSearchGrid) InputServices::toggleSearchGrid();
            } else if (!escapeDown && InputManager::GetKeyDown(Named("F"))) {
                if (!DevSection<BigFireConfig>().spawnDebugGrid)
                    Log::Warning("Fire debug grid was not enabled - set 'spawnDebugGrid' in config");
                else if (InputServices::toggleFireGrid)
                    InputServices::toggleFireGrid();
            }
        }
        // Outside the duty check, so units and groups can be selected by key in the other game
        // modes too.
        if (InputManager::GetKeyDown(Named("Tab"))) {
            owner_.SelectNextUnit(0);
        } else if (const int digit = DigitDown(); digit > 0 && !ControlHeld()) {
            // Groups count from zero, so digit 1 selects group 0. With Ctrl held the digit selects
            // nothing here.
            owner_.SelectUnitGroup(digit - 1);
        }
        if (InputServices::MapView().CameraEnabled()) KeyboardPan();
    }
    // The escape menu is toggled here only (the scene loader leaves it to the
    // gameplay input), so one press opens or closes it once. While a dialog is
    // shown, Escape is the dialog's.
    if (escapeDown && loader && !loader->IsLoading() && !GameStateServices::Dialog().IsPopUpWindowActive() &&
        !InputServices::EscapeTaken())
        loader->ChangeEscPopUpState();
}

void UserInput::UnitKeys() {
    IDutyScreens& screens = DutyServices::Screens();
    if (SettingDown(controls.patrol)) {
        screens.TogglePatrolForSelectedUnits();
    } else if (SettingDown(controls.goToBase)) {
        screens.SendSelectedUnitsToBase();
    } else if (SettingDown(controls.goToAssignedPlace)) {
        screens.SendSelectedUnitsToAssignedPlace();
    } else if (SettingDown(controls.bossMode)) {
        screens.ToggleBossMode();
    } else if (SettingDown(controls.showManagement)) {
        // The key is ignored during a call. Otherwise it opens management as view-only when the
        // return button is hidden, and lifts view-only when management is already shown that way;
        // in full management it has no effect.
        if (DutyServices::Calls().HasCurrentConversation()) return;
        IDutyManagementScreens& management = DutyServices::ManagementScreens();
        if (!management.ReturnToDutyButtonShown())
            management.EnterViewOnlyMode();
        else if (management.IsViewOnly())
            management.ChangeViewOnly(false);
    }
}

void UserInput::KeyboardPan() {
    SceneLoader* loader = SceneLoader::instance();
    const bool overDuty =
        DutyServices::ManagementScreens().SummaryOverlayShown() || DutyServices::ToolkitScreens().ErrorReporterShown();
    if (overDuty || (loader && loader->IsEscActive())) return;
    // Opposite keys do not cancel out: A beats D, and S beats W. With no key down the zeros are
    // still sent, so the camera learns that the movement ended.
    const float h = InputManager::GetKey(Named("A")) ? -1.0f : InputManager::GetKey(Named("D")) ? 1.0f : 0.0f;
    const float v = InputManager::GetKey(Named("S")) ? -1.0f : InputManager::GetKey(Named("W")) ? 1.0f : 0.0f;
    horizontalMovement = h * controls.keyboardSpeed;
    verticalMovement = v * controls.keyboardSpeed;
    InputServices::MapView().SetKeyboardMovement(horizontalMovement, verticalMovement);
}

// ---- mouse

void UserInput::HandleMouseInput() {
    const int touches = Input::TouchCount();
    // The handlers are served before the interface test below, so they hear clicks made over the
    // interface as well.
    if (Input::GetMouseButtonDown(MouseButton::Right)) {
        // A copy: a handler may remove itself when it has done its work.
        const auto handlers = ClickHandlers;
        for (const auto& ref : handlers) {
            IMapClickHandler* handler = ref.Get();
            if (!handler) continue;
            // Stays false when a first click hits no map point, because OnRightClick is then not
            // called.
            bool handled = false;
            HandleClicks([&](engine::Vector3 p) { handled = handler->OnRightClick(p); },
                         [&] { handled = handler->OnRightDoubleClick(); });
            // A handler that takes the click ends the mouse step for this frame: neither the
            // object under the pointer nor the map gets it, and hover and hold are not updated.
            if (handled) return;
        }
    }
    if (Input::GetMouseButtonUp(MouseButton::Left)) {
        const auto handlers = ClickHandlers;
        for (const auto& ref : handlers) {
            IMapClickHandler* handler = ref.Get();
            if (!handler) continue;
            HandleClicks([handler](engine::Vector3 p) { handler->OnLeftClick(p); },
                         [handler] { handler->OnLeftDoubleClick(); });
        }
    }
    std::erase_if(ClickHandlers, [](const MapObjectRef<IMapClickHandler>& h) { return !h; });

    // Over the interface the map object loses its hover and no new hold starts. ReleaseHeld must
    // still run, or an object let go over the interface would stay held and the camera locked.
    if (InputServices::PointerOverInterface()) {
        if (IClickable* old = objectOnCursor.Get()) old->MouseOut();
        objectOnCursor.Reset();
        ReleaseHeld();
        return;
    }

    // The order matters: ChooseActions binds the actions to the object that FindObjectUnderCursor
    // has just stored, and the steps below run them.
    FindObjectUnderCursor();
    ChooseActions();

    const double now = Now();
    if (Input::GetMouseButtonDown(MouseButton::Left) && touches < 2) {
        // timeLastClick still holds the previous press here, as it is updated further down. A
        // second left press within timeDoubelClick acts as a right click and cancels the waiting
        // left click, so the target does not get both.
        doubleclick = now - timeLastClick < timeDoubelClick;
        if (doubleclick) {
            if (RmbAction) RmbAction();
            shoudBeLeftClick = false;
        }
    } else if (Input::GetMouseButtonDown(MouseButton::Right) && touches <= 1) {
        if (RmbAction) RmbAction();
    }

    // A left press waits until timeDoubelClick has passed, in case a second press follows. Unit
    // markers skip the wait and are clicked on the next pass.
    if (shoudBeLeftClick) {
        IClickable* under = objectOnCursor.Get();
        // A moving squad's tag may slide on from under a pointer that stayed
        // where it pressed: the tap is still the tag's, not the map's (where
        // it would send the selection). A pointer that moved is a drag's.
        IClickable* slidMarker = std::exchange(pressedMarker_, {}).Get();
        // The exchange above emptied pressedMarker_, so a slid marker is considered on the first
        // pass after its press and not again.
        if (slidMarker == under || Input::MousePosition() != pressPointer_) slidMarker = nullptr;
        const bool unitMarker = (under && under->MarkedUnit()) || slidMarker;
        if ((now - timeLastClick > timeDoubelClick && touches < 2) || unitMarker) {
            // The actions were chosen for this frame's object; one that went
            // away since is not called.
            if (slidMarker)
                slidMarker->LeftMouseButtonClick();
            else if (LmbAction)
                LmbAction();
            shoudBeLeftClick = false;
            // Uses up the release, so a later click on the map needs a new one to pass the test in
            // MapLmbClick.
            wasMouseup = false;
        }
    }

    // Stands after the click block, so a press is first judged on a later frame. The time is
    // stored for double presses too, so a third quick press again counts as double.
    if (Input::GetMouseButtonDown(MouseButton::Left) && touches <= 1) {
        timeLastClick = now;
        if (!doubleclick) {
            shoudBeLeftClick = true;
            IClickable* under = objectOnCursor.Get();
            pressedMarker_ = under && under->MarkedUnit() ? objectOnCursor : MapObjectRef<IClickable>();
            pressPointer_ = Input::MousePosition();
        }
    }

    HoldStep();
    ReleaseHeld();
}

void UserInput::FindObjectUnderCursor() {
    MapObjectRef<IClickable> found;
    hittedObjects.clear();
    hitsCount = 0;
    // With two or more touches nothing is looked up; found stays empty and the object hovered so
    // far gets its MouseOut.
    if (Input::TouchCount() < 2) {
        if (const std::optional<engine::Ray> ray = InputServices::MapView().PointerRay()) {
            const std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(*ray, InputServices::kMaxHits);
            hitsCount = static_cast<int>(hits.size());
            IClickable* best = nullptr;
            for (const engine::RaycastHit& hit : hits) {
                engine::GameObject* object = hit.collider ? hit.collider->gameObject() : nullptr;
                if (!object) continue;
                // The first clickable component of an object stands for the whole object; the
                // break skips the rest.
                for (engine::Component* component : object->GetComponents<engine::Component>()) {
                    auto* clickable = dynamic_cast<IClickable*>(component);
                    if (!clickable) continue;
                    hittedObjects.emplace_back(clickable);
                    hittedObject = MapObjectRef<IClickable>(clickable);
                    // The lowest order wins, so 2 beats 5, and on a tie the earlier hit stays.
                    if (!best || clickable->GetOrder() < best->GetOrder()) best = clickable;
                    break;
                }
            }
            // Hover and clicks go to what the winner's GetClickable returns, which need not be the
            // winner itself.
            if (best) found = MapObjectRef<IClickable>(best->GetClickable());
        }
    }
    // The old object is left before the new one is entered. If the old one was destroyed, Get
    // gives null and it is not called.
    if (found.Get() != objectOnCursor.Get()) {
        if (found) DutyServices::Screens().CloseDropDownPanels();
        if (IClickable* old = objectOnCursor.Get()) old->MouseOut();
        if (IClickable* now = found.Get()) now->MouseOver();
        objectOnCursor = found;
        // A release recorded over the previous object must not count for the new one. The line
        // below sets the flag afterwards, so a release in the very frame of the change is kept.
        wasMouseup = false;
    }
    if (Input::GetMouseButtonUp(MouseButton::Left)) wasMouseup = true;
}

void UserInput::ChooseActions() {
    // The actions look the object up again when they run, so an object
    // destroyed in between is dropped.
    if (IClickable* under = objectOnCursor.Get()) {
        const MapObjectRef<IClickable> ref = objectOnCursor;
        // Once the release is recorded, a scene marker gets LeftMouseButtonUp instead of the click
        // that other objects get.
        if (wasMouseup && under->IsSceneMarker())
            LmbAction = [ref] {
                if (IClickable* c = ref.Get()) c->LeftMouseButtonUp();
            };
        else
            LmbAction = [ref] {
                if (IClickable* c = ref.Get()) c->LeftMouseButtonClick();
            };
        RmbAction = [ref] {
            if (IClickable* c = ref.Get()) c->RightMouseButtonClick();
        };
    } else {
        LmbAction = [this] { MapLmbClick(); };
        RmbAction = [this] { MapRmbClick(); };
    }
}

void UserInput::HoldStep() {
    if (!Input::GetMouseButton(MouseButton::Left)) return;
    IClickable* under = objectOnCursor.Get();
    // A hold can start on any frame with the button down over a holdable object, not just on the
    // press, unless a box selection is running. It then stays with that object wherever the
    // pointer goes.
    if (auto* holdable = dynamic_cast<IHoldable*>(under);
        holdable && !holding_ && !InputServices::MapView().BoxSelecting()) {
        holdableObj_ = MapObjectRef<IHoldable>(holdable);
        holding_ = true;
    }
    if (!holding_) return;
    IHoldable* held = holdableObj_.Get();
    if (!held) return;  // destroyed: the release step ends the hold
    InputServices::MapView().SetDisableMoving(true);
    auto* heldClickable = dynamic_cast<IClickable*>(held);
    if (heldClickable && heldClickable == under)
        held->LeftMouseButtonHeld();
    else
        held->LeftMouseButtonHeldAndMoving();
    DutyServices::Facilities().StopPlacingObjects();
    if (heldClickable && heldClickable->MarkedUnit()) DutyServices::Facilities().UnselectDrone();
}

void UserInput::ReleaseHeld() {
    if (!holding_) return;
    // Ends on the release, and on any later frame that finds the button up
    // (a frame whose release step was skipped) or the held object gone.
    const bool up = Input::GetMouseButtonUp(MouseButton::Left) || !Input::GetMouseButton(MouseButton::Left);
    IHoldable* held = holdableObj_.Get();
    // Past this line the button is up or the held object is gone. Both end the hold, but the
    // object is told of the release only if it still exists.
    if (!up && held) return;
    if (held && up) {
        // Exceptions are logged and stop here so that the resets below run; otherwise holding_
        // would stay set and the camera could not move. The object passed on is null when the
        // pointer is over the bare map or the interface.
        try {
            held->LeftMouseButtonReleased(objectOnCursor.Get());
        } catch (const std::exception& e) {
            Log::Exception(e);
            Log::Error(std::string("Releasing a held object failed: ") + e.what());
        } catch (...) {
            Log::Error("Releasing a held object failed");
        }
    }
    holdableObj_.Reset();
    holding_ = false;
    InputServices::MapView().SetDisableMoving(false);
}

// Empty when there is no camera to give a ray, or when the ray hits nothing.
std::optional<engine::Vector3> UserInput::PointerMapPoint() const {
    const std::optional<engine::Ray> ray = InputServices::MapView().PointerRay();
    if (!ray) return std::nullopt;
    const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(*ray);
    if (!hit) return std::nullopt;
    return hit->point;
}

// The first click acts at once and does not wait for a second, so a double click on the map gives
// a plain move followed by the siren move.
void UserInput::HandleClicks(const PointAction& single, const Action& doubleClick) {
    if (singleClick) {
        singleClick = false;
        if (doubleClick) doubleClick();
        return;
    }
    // Set even when the pointer hits no map point, so a second click within clickDelay still runs
    // the double action.
    singleClick = true;
    timeForDoubleClick = Now();
    if (const std::optional<engine::Vector3> point = PointerMapPoint(); point && single) single(*point);
}

// True only in management mode with the dispatcher filter on; the map clicks then return before
// they give any order.
bool UserInput::DispatcherFilterBlocks(const char* line) const {
    if (owner_.GetGameMode() != GameManager::GameMode::MANAGEMENT) return false;
    if (!InputServices::MapView().DispatcherFilterActive()) return false;
    Log::Info(line);
    return true;
}

void UserInput::MapLmbClick() {
    if (DispatcherFilterBlocks("Preventym move vehicle when add dispatchers")) return;
    const bool modern =
        Config::instance().playerConfig.preferredControlsType == MobileControlsType::Modern;
    // All of these must hold. With a zoom at 10.0 s, a click handled at 10.4 s moves nothing,
    // while one at 10.6 s can. A button still down when the wait for a double press runs out fails
    // here too, so a long press sends no units.
    if (Now() - InputServices::MapView().LastZoomChangeTime() > 0.5f && Input::TouchCount() == 0 && !touchOneMoved &&
        wasMouseup && timeLeftBtnIsHeld <= 0 && modern) {
        owner_.ResetAllPathColors();
        GameManager* owner = &owner_;
        HandleClicks([owner](engine::Vector3 p) { owner->SelectedUnitsMove(p); },
                     [owner] { owner->SelectedUnitsSirenMove(); });
    }
}

void UserInput::MapRmbClick() {
    if (DispatcherFilterBlocks("Preventym move vehicle when add dispatchers or facility")) return;
    owner_.ResetAllPathColors();
    GameManager* owner = &owner_;
    // Unlike the left click, this works with either control type. Shift queues the move of a first
    // click; the second click orders the siren move whether or not Shift is held.
    HandleClicks(
        [owner](engine::Vector3 p) {
            if (ShiftHeld())
                owner->SelectedUnitsQueuedMove(p);
            else
                owner->SelectedUnitsMove(p);
        },
        [owner] { owner->SelectedUnitsSirenMove(); });
}

// Pauses once and runs the action when resumed; the button is ignored. The action is taken by
// value so that the coroutine keeps its own copy across the pause.
engine::Routine UserInput::WaitForSingleClick(int /*button*/, Action action) {
    co_yield nullptr;
    if (action) action();
}

void UserInput::SetScrollWheelState(bool state) { InputServices::MapView().SetScrollWheelState(state); }
