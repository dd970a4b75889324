#pragma once
// The turning globe on the menu room's wall screen. Idle it turns 1 degree a
// second; showing a place turns that place to the front, grows a city marker
// there and zooms in; leaving the place arms the automatic zoom-out. The
// globe's camera for a zoom level is the room's big-screen camera.
// Main thread only; the marker's growth is a routine of the globe.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "foundation/Seam.h"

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

private:
    static inline MenuEarth* instance_ = nullptr;
};

// The globe's zoom: the scroll wheel, and the automatic zoom of a shown place.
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

    // The wheel's vertical movement this frame, and whether the pointer is
    // over an interface element (tests put theirs).
    std::function<float()> scrollDelta;
    std::function<bool()> pointerOverInterface;
    // The big-screen camera when none is set.
    static inline SeamFn<MainMenuBigscreenCamera*()> findScreenCamera{"GlobeClicker::findScreenCamera"};

    static GlobeClicker* instance() { return instance_; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void UpdateZoom(float z);
    void ZoomOut();
    void RestartCustomZoom();
    void ResetClicker();
    // Clicks on the globe pick no place.
    bool GetClickedLonLat(float& lat, float& lon) const;

private:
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
