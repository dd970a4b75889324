/*
 * Turns a globe through exchangeable states and lets the pointer and the wheel act on it. The
 * globe ticks its current state each frame: one turns it slowly, one holds it still under a press,
 * one brings a chosen place to the front while a routine shows the marker. The clicker keeps the
 * zoom level, hands it to the big-screen camera and tells a drag from a click on a place. SetState
 * pairs each exit with an enter, and leaving a shown place stops the marker's routine before the
 * state it points to is destroyed.
 */
#include "ui/menu/room/MenuEarth.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"
#include "ui/menu/room/MainMenuBigscreenCamera.h"
#include "ui/menu/room/MenuRoomLook.h"

namespace {

// The interpolation of two rotations by t in 0..1, along the shorter way.
engine::Quaternion Slerp(engine::Quaternion a, engine::Quaternion b, float t) {
    // A long frame can give a t above 1; clamped, the turn ends at b instead of passing it.
    t = std::clamp(t, 0.0f, 1.0f);
    float dot = engine::Quaternion::Dot(a, b);
    if (dot < 0) {
        // q and -q are the same rotation, so a negative dot means that -b is the nearer form;
        // without the flip the globe would turn the long way round.
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    engine::Quaternion q;
    // For nearly equal rotations sin(theta) goes to 0 and the division below would break down, so
    // they are mixed linearly; the last step brings the length back to 1.
    if (dot > 0.9995f) {
        q = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    } else {
        const float theta = std::acos(dot), s = std::sin(theta);
        const float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
        q = {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
    const float n = std::sqrt(engine::Quaternion::Dot(q, q));
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

}  // namespace

// ---- states ----------------------------------------------------------------------

void IdleRotationState::Tick() { earth.Rotate(engine::Time::deltaTime()); }

// Clears a zoom-out that may be armed: when one place follows another, SetState has just run the
// old state's exit, which calls ZoomOut. The targets undo the place's own angles, so latitude 50
// becomes -50 degrees about x, the sign Tilt and SetTilt use too.
void ShowPlaceState::OnStateEnter() {
    zoomDelay = kZoomDelay;
    latTarget = engine::Quaternion::AngleAxis(-lat, engine::Vector3::Right());
    lonTarget = engine::Quaternion::AngleAxis(lon, engine::Vector3::Up());
    show = false;
    if (globeClicker) {
        globeClicker->customZoom = 0;
        globeClicker->BlockZoom = false;
    }
    earth.StartRoutine(earth.ShowCityLight(lat, lon, this));
}

void ShowPlaceState::Tick() {
    const float dt = engine::Time::deltaTime();
    // The globe keeps its idle turn until ShowCityLight sets show, and goes on with it if the
    // marker's parts are missing, since the routine then ends at once.
    if (!show) {
        earth.Rotate(dt);
    } else {
        earth.LerpLat(latTarget, 1);
        earth.LerpLon(lonTarget, 1);
    }
    zoomDelay -= dt;
    // Called directly, this zoom ignores BlockZoom, which holds back just the clicker's own
    // Update. At ZoomSpeed 1 the level climbs from 0 to 0.5 in about a sixth of a second, then
    // slows.
    if (zoomDelay < 0 && globeClicker) globeClicker->UpdateZoom(3 * dt);
}

void ShowPlaceState::OnStateExit() {
    // Has to happen while the state still lives, because ShowCityLight writes through a pointer to
    // it.
    earth.StopAllRoutines();
    if (earth.cityLight) earth.cityLight->gameObject()->SetActive(false);
    if (globeClicker) globeClicker->ZoomOut();
}

// ---- MenuEarth -------------------------------------------------------------------

MenuEarth* MenuEarth::Create() {
    // The nesting is tilt, turn, marker, scaler. Under Lon the marker travels with the globe's
    // surface, and with Lat outside Lon the tilt axis stays sideways to the viewer however far the
    // globe has turned.
    auto object = engine::GameObject::Create("MenuEarth");
    auto lat = engine::GameObject::Create("Lat");
    lat->transform()->SetParent(object->transform(), false);
    auto lon = engine::GameObject::Create("Lon");
    lon->transform()->SetParent(lat->transform(), false);
    auto light = engine::GameObject::Create("CityLight");
    light->transform()->SetParent(lon->transform(), false);
    auto scaler = engine::GameObject::Create("Scaler");
    scaler->transform()->SetParent(light->transform(), false);
    light->SetActive(false);
    auto* earth = object->AddComponent<MenuEarth>();
    earth->latTransform = lat->transform();
    earth->lonTransform = lon->transform();
    earth->cityLight = light->transform();
    earth->cityLightScaler = scaler->transform();
    object->AddComponent<GlobeClicker>()->earth = earth;
    return earth;
}

void MenuEarth::Awake() { instance_ = this; }

void MenuEarth::OnDestroy() {
    currentState.reset();
    if (instance_ == this) instance_ = nullptr;
}

void MenuEarth::Start() {
    // The rotations ResetEarth goes back to.
    if (latTransform) startingLat = latTransform->localRotation();
    if (lonTransform) startingLon = lonTransform->localRotation();
    SetIdleState();
}

void MenuEarth::Update() {
    if (currentState) currentState->Tick();
}

void MenuEarth::SetState(std::unique_ptr<EarthState> state) {
    // The old state exits while it still lives, the assignment destroys it, then the new one
    // enters. A state that calls this from its own method is destroyed during the call and must
    // not touch its members afterwards.
    if (currentState) currentState->OnStateExit();
    currentState = std::move(state);
    if (currentState) currentState->OnStateEnter();
}

void MenuEarth::SetIdleState() { SetState(std::make_unique<IdleRotationState>(*this)); }

void MenuEarth::ShowPlace(float lat, float lon, GlobeClicker* clicker) {
    SetState(std::make_unique<ShowPlaceState>(*this, lat, lon, clicker));
}

void MenuEarth::Rotate(float degrees) {
    if (lonTransform)
        lonTransform->SetLocalRotation(lonTransform->localRotation() *
                                       engine::Quaternion::AngleAxis(degrees, engine::Vector3::Up()));
}

void MenuEarth::LerpLat(engine::Quaternion target, float speed) {
    // Covers the fraction deltaTime * speed of what is left, so the turn eases out: at 60 frames a
    // second and speed 1, about 37% of the angle remains after one second.
    if (latTransform)
        latTransform->SetLocalRotation(Slerp(latTransform->localRotation(), target, engine::Time::deltaTime() * speed));
}

void MenuEarth::LerpLon(engine::Quaternion target, float speed) {
    if (lonTransform)
        lonTransform->SetLocalRotation(Slerp(lonTransform->localRotation(), target, engine::Time::deltaTime() * speed));
}

void MenuEarth::ResetEarth() {
    if (latTransform) latTransform->SetLocalRotation(startingLat);
    if (lonTransform) lonTransform->SetLocalRotation(startingLon);
    SetIdleState();
}

bool MenuEarth::LatLonAt(engine::Vector3 world, float& lat, float& lon) const {
    if (!lonTransform) return false;
    // In the turning part's own frame a place lies where the marker of
    // ShowCityLight points: tilted up by the latitude, turned by the longitude.
    const engine::Vector3 local = lonTransform->InverseTransformPoint(world);
    const float length = local.Magnitude();
    // The centre has no direction; lat and lon are left as they were.
    if (length <= 0) return false;
    // The clamp keeps a rounding error from giving asin a value past 1, which would be NaN. A
    // local point (0, 0, -1) gives 0, 0 and (1, 0, 0) gives latitude 0, longitude 90.
    lat = std::asin(std::clamp(local.y / length, -1.0f, 1.0f)) * engine::kRad2Deg;
    lon = std::atan2(local.x, -local.z) * engine::kRad2Deg;
    return true;
}

float MenuEarth::Tilt() const {
    if (!latTransform) return 0;
    // Holds for a rotation about x alone, as SetTilt writes it: a tilt of 30 is stored as x =
    // sin(-15°) = -0.259 and w = 0.966, and comes back as 30.
    const engine::Quaternion q = latTransform->localRotation();
    return -2 * std::atan2(q.x, q.w) * engine::kRad2Deg;
}

void MenuEarth::SetTilt(float degrees) {
    if (latTransform) latTransform->SetLocalRotation(engine::Quaternion::AngleAxis(-degrees, engine::Vector3::Right()));
}

engine::Routine MenuEarth::ShowCityLight(float lat, float lon, ShowPlaceState* state) {
    if (!cityLight || !cityLightScaler) co_return;
    cityLight->gameObject()->SetActive(false);
    // Tilted by the latitude first, then turned by the longitude: the marker's
    // front (-z) then points at the place on the globe's picture.
    cityLight->SetLocalRotation(engine::Quaternion::AngleAxis(-lon, engine::Vector3::Up()) *
                                engine::Quaternion::AngleAxis(lat, engine::Vector3::Right()));
    // The growth loop starts from this zero, also when the marker was full size for an earlier
    // place.
    cityLightScaler->SetLocalScale({0, 0, 0});
    co_yield engine::WaitForSeconds(ShowPlaceState::wait);
    // The state outlives this routine: its exit stops every routine of the globe.
    state->show = true;
    cityLight->gameObject()->SetActive(true);
    // Growing by the frame's time takes about a second. The last step can overshoot, say from 0.99
    // to 1.007, so the scale is set to exactly 1 afterwards.
    while (cityLightScaler->localScale().x < 1) {
        const float s = cityLightScaler->localScale().x + engine::Time::deltaTime();
        cityLightScaler->SetLocalScale({s, s, s});
        co_yield nullptr;
    }
    cityLightScaler->SetLocalScale({1, 1, 1});
}

// ---- GlobeClicker ----------------------------------------------------------------

void GlobeClicker::Awake() { instance_ = this; }

void GlobeClicker::OnDestroy() {
    // Another clicker may have registered since; its entry is kept.
    if (instance_ == this) instance_ = nullptr;
}

void GlobeClicker::Start() {
    if (!screenCamera && findScreenCamera) screenCamera = findScreenCamera();
}

void GlobeClicker::Update() {
    // Asked again each frame until a camera is found, in case there was none at Start.
    if (!screenCamera && findScreenCamera) screenCamera = findScreenCamera();
    if (!BlockZoom) UpdateZoom(customZoom);
    HandlePointer();
}

void GlobeClicker::HandlePointer() {
    if (!earth || !AcceptsClicks || !DevSection<GameConfig>().GlobeSelection) {
        isClick = false;
        return;
    }
    const engine::Vector2 at = engine::Input::MousePosition();
    if (!isClick) {
        if (!engine::Input::GetMouseButtonDown(engine::MouseButton::Left)) return;
        const bool overInterface = pointerOverInterface ? pointerOverInterface()
                                                        : engine::UiSystem::Main().IsPointerOverWidget();
        float lat = 0, lon = 0;
        // A press counts when it begins on the globe and clear of the interface; the place found
        // here serves just as the hit test.
        if (overInterface || !LatLonUnder(at, lat, lon)) return;
        isClick = true;
        initialClick = lastClick = at;
        earth->SetState(std::make_unique<DoNothingState>(*earth));
        return;
    }
    if (engine::Input::GetMouseButton(engine::MouseButton::Left)) {
        // The surface follows the pointer: dragged right, the places west
        // come to the front; dragged down (window y grows), those north.
        const engine::Vector2 move = at - lastClick;
        earth->Rotate(-move.x * RotationSpeedX);
        earth->SetTilt(std::clamp(earth->Tilt() + move.y * RotationSpeedY, -kMaxTilt, kMaxTilt));
        lastClick = at;
        return;
    }
    isClick = false;
    lastClick = at;
    float lat = 0, lon = 0;
    // Measured from start to release, not along the path: (100, 100) to (101, 101) is 1.41 pixels
    // and a click, to (103, 104) is 5 and a drag. GetClickedLonLat reads lastClick, so that is set
    // first.
    const bool clicked = (at - initialClick).Magnitude() <= kClickSlop && GetClickedLonLat(lat, lon);
    // Idle comes before the event: a listener that answers with ShowPlace would otherwise have its
    // new state replaced at once.
    earth->SetIdleState();
    if (!clicked) return;
    engine::Log::Info(fmt::format("Globe clicked at {:.2f}, {:.2f}", lat, lon));
    OnClickLatLon.Invoke(lat, lon);
}

void GlobeClicker::UpdateZoom(float z) {
    const float scroll = scrollDelta ? scrollDelta() : engine::Input::MouseScrollDelta().y;
    if (scroll != 0) {
        customZoom = 0;  // the player takes over
    } else if (customZoom != 0) {
        zoomOutDelay -= engine::Time::deltaTime();
        if (zoomOutDelay > 0) return;
    }
    // A z of 0 asks for the wheel, which is ignored while the pointer is over the interface.
    if (z == 0) {
        const bool overInterface = pointerOverInterface ? pointerOverInterface()
                                                        : engine::UiSystem::Main().IsPointerOverWidget();
        z = overInterface ? 0 : scroll;
    }
    // Past the middle the steps shrink towards half size: at level 0.8 with z 0.1 and ZoomSpeed 1
    // the level goes to 0.87.
    zoomLevel += ZoomSpeed * (zoomLevel > 0.5f ? z * (1.5f - zoomLevel) : z);
    zoomLevel = std::clamp(zoomLevel, 0.0f, 1.0f);
    if (screenCamera) screenCamera->CenterOnEarth(zoomLevel);
}

void GlobeClicker::ZoomOut() {
    // Update passes customZoom on each frame and UpdateZoom first counts the delay down. The step
    // is taken once, from this frame's length: about -0.167 at 60 frames a second.
    zoomOutDelay = 0.5f;
    customZoom = -10 * engine::Time::deltaTime();
}

void GlobeClicker::RestartCustomZoom() {
    customZoom = 0;
    BlockZoom = false;
}

void GlobeClicker::ResetClicker() {
    BlockZoom = false;
    zoomLevel = 0;
    customZoom = 0;
    if (screenCamera) screenCamera->CenterOnEarth(0);
    if (earth) earth->ResetEarth();
}

bool GlobeClicker::GetClickedLonLat(float& lat, float& lon) const { return LatLonUnder(lastClick, lat, lon); }

bool GlobeClicker::LatLonUnder(engine::Vector2 windowPoint, float& lat, float& lon) const {
    lat = 0;
    lon = 0;
    if (!earth) return false;
    const std::optional<engine::Ray> ray = pointerRay ? pointerRay(windowPoint) : MenuRoomLook::GlobeRayAt(windowPoint);
    if (!ray) return false;
    // The near side of the globe's sphere along the ray.
    const engine::Vector3 centre = earth->transform()->position();
    // Projects the centre onto the ray, whose direction must have length 1. For a radius of 1, a
    // centre 5 along the ray and 0.6 beside it, miss is the square 0.36, the half chord is 0.8 and
    // the hit lies at 4.2. A centre behind the origin counts as no hit.
    const engine::Vector3 toCentre = centre - ray->origin;
    const float along = engine::Vector3::Dot(toCentre, ray->direction);
    const float r = MenuRoomLook::kGlobeRadius;
    const float miss = toCentre.SqrMagnitude() - along * along;
    if (along <= 0 || miss > r * r) return false;
    const engine::Vector3 hit = ray->GetPoint(along - std::sqrt(r * r - miss));
    return earth->LatLonAt(hit, lat, lon);
}
