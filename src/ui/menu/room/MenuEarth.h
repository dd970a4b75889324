#pragma once
// The turning globe on the menu room's wall screen. Idle it turns 1 degree a
// second; showing a place turns that place to the front, grows a city marker
// there and zooms in; leaving the place arms the automatic zoom-out. The
// globe's camera for a zoom level is the room's big-screen camera.
// Main thread only; the marker's growth is a routine of the globe.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/TestOverride.h"
#include "engine/render/Camera.h"

namespace engine {
class Transform;
}

class GlobeClicker;
class MainMenuBigscreenCamera;
class MenuEarth;

class EarthState {
public:
    explicit EarthState(MenuEarth& globe) : earth(globe) {}
    virtual ~EarthState() = default;
    virtual void Tick() = 0;
    virtual void OnStateEnter() {}
    virtual void OnStateExit() {}
    MenuEarth& earth;
};

class IdleRotationState : public EarthState {
public:
    using EarthState::EarthState;
    void Tick() override;
};

class DoNothingState : public EarthState {
public:
    using EarthState::EarthState;
    void Tick() override {}
};

class ShowPlaceState : public EarthState {
public:
    static constexpr float kZoomDelay = 1.0f;
    // Shared by every place: the marker shows this long after the choice.
    static inline float wait = 0.25f;

    ShowPlaceState(MenuEarth& globe, float latitude, float longitude, GlobeClicker* clicker)
        : EarthState(globe), lat(latitude), lon(longitude), globeClicker(clicker) {}
    void Tick() override;
    void OnStateEnter() override;
    void OnStateExit() override;

    float lat, lon;
    GlobeClicker* globeClicker;
    engine::Quaternion latTarget, lonTarget;
    bool show = false;
    float zoomDelay = kZoomDelay;
};

class MenuEarth : public engine::Component {
public:
    engine::Transform* latTransform = nullptr;
    engine::Transform* lonTransform = nullptr;
    engine::Transform* cityLight = nullptr;
    engine::Transform* cityLightScaler = nullptr;
    std::unique_ptr<EarthState> currentState;
    engine::Quaternion startingLat, startingLon;

    // The registered globe of the menu scene, or null.
    static MenuEarth* instance() { return instance_; }

    // The globe's parts under a new object: the tilt, the turn and the marker.
    static MenuEarth* Create();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetState(std::unique_ptr<EarthState> state);
    void SetIdleState();
    void ShowPlace(float lat, float lon, GlobeClicker* clicker);
    void Rotate(float degrees);
    void LerpLat(engine::Quaternion target, float speed);
    void LerpLon(engine::Quaternion target, float speed);
    void ResetEarth();
    engine::Routine ShowCityLight(float lat, float lon, ShowPlaceState* state);
    // The place (degrees) at a world point over the globe's centre as the
    // globe is turned now: the one ShowPlace would bring to that point.
    bool LatLonAt(engine::Vector3 world, float& lat, float& lon) const;
    // The latitude part's tilt (degrees, the latitude it turns to the front),
    // and a tilt set directly.
    float Tilt() const;
    void SetTilt(float degrees);

private:
    static inline MenuEarth* instance_ = nullptr;
};

// The globe's zoom (the scroll wheel, and the automatic zoom of a shown
// place) and, while it accepts clicks, the pointer on it: a press on the
// globe holds it still, a drag turns it (sideways) and tilts it (up and down,
// at most 70 degrees), and a press let go where it began reports the place
// under the pointer.
class GlobeClicker : public engine::Component {
public:
    MenuEarth* earth = nullptr;
    float zoomLevel = 0;
    float customZoom = 0;
    float zoomOutDelay = 0;
    bool BlockZoom = false;
    float ZoomSpeed = 1, RotationSpeedX = 1, RotationSpeedY = 1;
    bool AcceptsClicks = false;
    engine::Event<float, float> OnClickLatLon;
    MainMenuBigscreenCamera* screenCamera = nullptr;
    // The press: whether one is held, where it began and where the pointer
    // was last (window pixels).
    bool isClick = false;
    engine::Vector2 initialClick, lastClick;
    static constexpr float kMaxTilt = 70;
    // A press that moves further than this (pixels) is a drag, not a click.
    static constexpr float kClickSlop = 2;

    // The wheel's vertical movement this frame, and whether the pointer is
    // over an interface element (tests put theirs).
    std::function<float()> scrollDelta;
    std::function<bool()> pointerOverInterface;
    // The globe camera's ray under a window point (the room's wall screen by
    // default; tests put theirs).
    std::function<std::optional<engine::Ray>(engine::Vector2)> pointerRay;
    // The big-screen camera when none is set.
    static inline TestOverride<MainMenuBigscreenCamera*()> findScreenCamera;

    static GlobeClicker* instance() { return instance_; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void UpdateZoom(float z);
    void ZoomOut();
    void RestartCustomZoom();
    void ResetClicker();
    // The place under the pointer (lastClick); false off the globe.
    bool GetClickedLonLat(float& lat, float& lon) const;
    // The place under a window point; false off the globe.
    bool LatLonUnder(engine::Vector2 windowPoint, float& lat, float& lon) const;

private:
    void HandlePointer();

    static inline GlobeClicker* instance_ = nullptr;
};

// On interface elements over which the wheel must not zoom the globe.
class EarthZoomBlocker {
public:
    GlobeClicker* globe = nullptr;
    void Init(GlobeClicker* clicker) { globe = clicker; }
    void OnPointerEnter() {
        if (globe) globe->BlockZoom = true;
    }
    void OnPointerExit() {
        if (globe) globe->BlockZoom = false;
    }
};
