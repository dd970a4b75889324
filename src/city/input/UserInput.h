#pragma once
// The player's keyboard, mouse and touch input on the gameplay scene, turned
// into game actions once per frame by the duty controller: time-speed and
// pause keys, unit keys, control groups, keyboard panning, hovering and
// clicking map objects, holding (dragging) them, and clicks on the empty map
// that move the selected units.
//
// A single left click reaches its object 0.2 s late (a unit marker at once),
// so that a second press can turn the pair into a double click, which acts as
// a right click. A press on a unit marker is the marker's click even when the
// marker slid from under the still pointer by the next frame.
#include <optional>
#include <functional>
#include <vector>

#include "app/config/PlayerConfig.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "model/input/IClickable.h"
#include "model/input/IHoldable.h"
#include "model/input/IMapClickHandler.h"
#include "model/input/IMapInput.h"
#include "model/input/MapObjectRef.h"

class GameManager;

class UserInput final : public IMapInput {
public:
    using Action = std::function<void()>;
    using PointAction = std::function<void(engine::Vector3)>;
    static constexpr float timeDoubelClick = 0.2f;

    explicit UserInput(GameManager& owner);

    void HandleInput() override;
    void MapLmbClick() override;
    void MapRmbClick() override;
    engine::Routine WaitForSingleClick(int button, Action action) override;

    void SetScrollWheelState(bool state);

    void AddClickHandler(IMapClickHandler* handler) override;
    void RemoveClickHandler(IMapClickHandler* handler) override;
    std::size_t ClickHandlerCount() const override { return ClickHandlers.size(); }
    bool Listens(const IMapClickHandler* handler) const override;
    IHoldable* HeldObject() const override { return holdableObj_.Get(); }
    IClickable* ObjectOnCursor() const override { return objectOnCursor.Get(); }

    // Click times are the engine clock in double: as a float, an hour into a
    // run its steps round to a tenth of a millisecond, and whether a click
    // waited its 12 frames then depends on how long the menu took.
    double timeForDoubleClick = 0;
    float clickDelay = 0.2f;
    bool singleClick = false;
    int hitsCount = 0;
    std::vector<MapObjectRef<IClickable>> hittedObjects;
    MapObjectRef<IClickable> hittedObject;
    Action LmbAction, RmbAction;
    ControlsOptions controls;
    MapObjectRef<IClickable> objectOnCursor;
    std::vector<MapObjectRef<IMapClickHandler>> ClickHandlers;
    float verticalMovement = 0, horizontalMovement = 0;
    float timeLeftBtnIsHeld = 0;
    bool touchOneMoved = false;
    bool doubleclick = false;
    double timeLastClick = 0;
    bool shoudBeLeftClick = false;
    bool wasMouseup = false;

private:
    void HandleKeys();
    void UnitKeys();
    void KeyboardPan();
    void HandleMouseInput();
    void FindObjectUnderCursor();
    void ChooseActions();
    void HoldStep();
    void ReleaseHeld();
    // Runs the single-click action with the map point under the pointer, or
    // the double-click action when a second call comes within clickDelay.
    void HandleClicks(const PointAction& single, const Action& doubleClick);
    std::optional<engine::Vector3> PointerMapPoint() const;
    bool DispatcherFilterBlocks(const char* line) const;

    GameManager& owner_;
    // The unit marker a pending click's press landed on, and the pointer's
    // window point then: looked at once, on the frame after the press.
    MapObjectRef<IClickable> pressedMarker_;
    engine::Vector2 pressPointer_;
    MapObjectRef<IHoldable> holdableObj_;
    // Something is held (its object may have gone since).
    bool holding_ = false;
};
