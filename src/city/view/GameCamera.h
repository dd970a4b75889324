#pragma once
// The main map camera: each frame it turns mouse, touch and keyboard input
// into motion (drag, pinch, wheel and key zoom with a smoothed velocity, a
// momentum glide after a flick, the hand-off to box selection), and after all
// per-frame work it clamps to the city and announces moves and zooms.
#include <functional>

#include "city/view/MapCamera.h"
#include "engine/core/Seam.h"

class GameCamera : public CityMapCamera {
public:
    static inline bool mouseScrollWheelActive = true;

    float minPositionY = 2;
    float inputScrollMultiplier = 0.5f;
    float scrollLerp = 0.75f;
    float scrollClamp = 1;
    float scroll = 0;
    int tagLayer = -1;
    engine::Vector3 lastFramePosition;
    engine::Vector3 lastMousePositionForSelection;
    float lastZoomChangeInvokeTime = 0;
    int lastInputTouchCount = 0;
    bool showDebuglogs = false;
    bool b1 = false, b2 = false, b3 = false, b4 = true;
    float b3Multiplayer = 10;
    float deltaPositonMinimum = 2;
    float deltaPositonMinimum2 = 0.5f;
    engine::Vector2 deltaPositionTouch;
    float touchMoveSpeedMove2 = 0;
    float timeEndMoving2 = 0, timeMoving2 = 0;
    float touchMoveTimeMinMoveCameraOnEndTouch = 0.1f;
    float touchMoveTimeMaxMoveCameraOnEndTouch = 2;
    float touchMoveAcelaration = 0.001f;
    float touchMoveMaxSpeed = 10;
    float touchMoveSpedToTimeMoveCamera = 1;
    float touchRemoveSpeed = 50;

    // What the camera asks of the duty controller and the input handler; the
    // composition root fills them once those exist.
    struct Hooks {
        SeamFn<void(int group)> createUnitGroup{"GameCamera::hooks.createUnitGroup"};
        // Whether the object under the cursor is a unit label.
        SeamFn<bool()> cursorOverUnitLabel{"GameCamera::hooks.cursorOverUnitLabel"};
        // Whether a touch (or the pointer) is over an interface element.
        SeamFn<bool()> pointerOverInterface{"GameCamera::hooks.pointerOverInterface"};
    };
    static Hooks& hooks();

    // Sets the camera up for a city of the given tile-grid span.
    void Init(int gridSpanW, int gridSpanH);
    void Init(int gridW, int gridH, float quadSize, int border) override;
    void Enable() override;
    void ResetPosition() override;
    void SetLastPostionOnMousePosition() { lastMousePosition = GetMousePosition(); }
    static bool IsPointerOverObject();
    float LastZoomChangeInvokeTime() const { return lastZoomChangeInvokeTime; }

    void SetScroll(float currentScroll);
    void Scroll();

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

protected:
    bool IsGameCamera() const override { return true; }

private:
    bool PointerOverCity();
    void HandleZoom();
    void TouchMomentum();
    void ResetMomentum();
    void Glide();
};
