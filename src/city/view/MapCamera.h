#pragma once
// The map camera family. Every map camera looks straight down on the ground
// plane (x east, z north, y the height); its position is its object's
// position, and zooming is a change of height. Camera motion runs on frame
// time, so the map moves while the game clock is paused.
#include <functional>
#include <optional>
#include <vector>

#include "app/CameraManager.h"
#include "app/config/PlayerConfig.h"
#include "city/view/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Seam.h"

class IVerifyEventHandlers;

class MapCamera : public CameraBase {
public:
    // Mouse paths (dragging with the mouse) exist on the desktop and on
    // Chromebooks; phones and tablets drag by touch only.
    static inline bool mousePlatform = true;

    float CurrentCameraDistance = 0;
    ControlsOptions controlsSettings;
    bool hasControlsSettings = false;
    engine::Handle<engine::GameObject> target;  // the object followed
    float maxSpeed = 5;
    std::optional<engine::Vector3> lastMousePosition;
    bool moving = false;
    engine::Vector3 mousePosition;
    engine::Vector2 wsadMovement;
    engine::Rect CameraView;
    engine::Event<float> OnZoomChanged;
    // view, position, squared distance since the last frame
    engine::Event<engine::Rect, engine::Vector3, float> OnPositionChanged;
    bool moving2 = false;
    bool oldMoveTurnOff = false;

    // Whether key input reaches the map (the input handler's switch).
    static SeamFn<bool()> keyInputEnabled;

    engine::Vector3 Position() const;
    void SetPosition(engine::Vector3 p);
    // Keeps the engine camera on the object and looking straight down, and the
    // copy the renderer draws through in step with it.
    void SyncCamera();
    const engine::Camera& Drawn() const { return *drawn_; }
    const std::shared_ptr<engine::Camera>& DrawnCamera() const { return drawn_; }
    void OnEnable() override;
    void OnDisable() override;

    void Follow(engine::Transform* target, float maxSpeed);
    void Follow(engine::Vector3 point, float maxSpeed);
    void SetKeyboardMovement(float x, float y) { wsadMovement = {x, y}; }
    void TriggerOnZoomChanged(float y);
    void TriggerOnPositionChanged(engine::Rect view, engine::Vector3 position, engine::Vector3 lastFramePosition);
    virtual void InitScroll();
    virtual void Move();
    virtual engine::Vector3 GetMousePosition() = 0;
    virtual engine::Vector3 GetTouchPosition(int touchIndex) = 0;
    // The ground point under a window point (as Input gives it: y down).
    virtual engine::Vector3 ScreenToWorldPos(engine::Vector2 pos) = 0;
    virtual void ClampCamera() = 0;
    virtual void ResetPosition() = 0;

    // Reports handlers left on the events; the game camera's own zoom
    // listeners are left out by the caller passing the count it keeps.
    void VerifyHandlers(IVerifyEventHandlers& verifier, std::size_t ownZoomListeners = 0);

    void OnDestroy() override;

protected:
    // Whether this camera is the scene's main map camera, whose events live on.
    virtual bool IsGameCamera() const { return false; }
    // Sets how much of the map the camera shows, before each sync; panel
    // maps keep the size they zoom to.
    virtual void FrameView() {}

private:
    engine::Handle<engine::GameObject> fakeTarget_;
    // The render scene holds cameras by shared pointer; `cam` is a value.
    std::shared_ptr<engine::Camera> drawn_ = std::make_shared<engine::Camera>();
};

class CityMapCamera : public MapCamera {
public:
    int gridW = 0, gridH = 0;
    float quadSize = 4;
    float aTan = 0, bTan = 0;
    float minHeight = 1, maxHeight = 100;
    int border = 1;
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    float idleDutyHeight = 0, maxDutyHeight = 0;
    bool isManagement = true;
    engine::Vector3 positionBeforeClamp;
    std::function<engine::Vector3(bool idleHeight)> centerFunction;
    AnimationCurve switchMovement = AnimationCurve::EaseInOut(1);
    float transitionTime = 1;
    float offsetAdjustment = -5;
    float AddToClamp = 0;

    virtual void Init(int gridW, int gridH, float quadSize, int border);
    void SetManagementClamp(bool instant);
    void SetDutyClamp(bool instant, bool idleHeight);
    engine::Routine MoveTo(engine::Vector3 target, bool instant);
    void StartMoveTo(engine::Vector3 target, bool instant);
    void MoveToPositionBeforeClamp(bool instant);

    bool DisableMoving() const { return disableMoving_; }
    void SetDisableMoving(bool value);

    engine::Vector3 GetMousePosition() override;
    engine::Vector3 GetTouchPosition(int touchId) override;
    engine::Vector3 ScreenToWorldPos(engine::Vector2 pos) override;
    engine::Vector3 GetMousePositionWithoutY();
    void ClampCamera() override;
    void ResetPosition() override;

protected:
    void FrameView() override;

private:
    bool disableMoving_ = false;
};
