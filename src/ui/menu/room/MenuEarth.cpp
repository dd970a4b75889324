#include "ui/menu/room/MenuEarth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiSystem.h"
#include "ui/menu/room/MainMenuBigscreenCamera.h"

namespace {

// The interpolation of two rotations by t in 0..1, along the shorter way.
engine::Quaternion Slerp(engine::Quaternion a, engine::Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float dot = engine::Quaternion::Dot(a, b);
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    engine::Quaternion q;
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
    if (!show) {
        earth.Rotate(dt);
    } else {
        earth.LerpLat(latTarget, 1);
        earth.LerpLon(lonTarget, 1);
    }
    zoomDelay -= dt;
    if (zoomDelay < 0 && globeClicker) globeClicker->UpdateZoom(3 * dt);
}

void ShowPlaceState::OnStateExit() {
    earth.StopAllRoutines();
    if (earth.cityLight) earth.cityLight->gameObject()->SetActive(false);
    if (globeClicker) globeClicker->ZoomOut();
}

// ---- MenuEarth -------------------------------------------------------------------

MenuEarth* MenuEarth::Create() {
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
    if (latTransform) startingLat = latTransform->localRotation();
    if (lonTransform) startingLon = lonTransform->localRotation();
    SetIdleState();
}

void MenuEarth::Update() {
    if (currentState) currentState->Tick();
}

void MenuEarth::SetState(std::unique_ptr<EarthState> state) {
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

engine::Routine MenuEarth::ShowCityLight(float lat, float lon, ShowPlaceState* state) {
    if (!cityLight || !cityLightScaler) co_return;
    cityLight->gameObject()->SetActive(false);
    // Tilted by the latitude first, then turned by the longitude: the marker's
    // front (-z) then points at the place on the globe's picture.
    cityLight->SetLocalRotation(engine::Quaternion::AngleAxis(-lon, engine::Vector3::Up()) *
                                engine::Quaternion::AngleAxis(lat, engine::Vector3::Right()));
    cityLightScaler->SetLocalScale({0, 0, 0});
    co_yield engine::WaitForSeconds(ShowPlaceState::wait);
    // The state outlives this routine: its exit stops every routine of the globe.
    state->show = true;
    cityLight->gameObject()->SetActive(true);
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
    if (instance_ == this) instance_ = nullptr;
}

void GlobeClicker::Start() {
    if (!screenCamera && findScreenCamera) screenCamera = findScreenCamera();
}

void GlobeClicker::Update() {
    if (!screenCamera && findScreenCamera) screenCamera = findScreenCamera();
    if (!BlockZoom) UpdateZoom(customZoom);
}

void GlobeClicker::UpdateZoom(float z) {
    const float scroll = scrollDelta ? scrollDelta() : engine::Input::MouseScrollDelta().y;
    if (scroll != 0) {
        customZoom = 0;  // the player takes over
    } else if (customZoom != 0) {
        zoomOutDelay -= engine::Time::deltaTime();
        if (zoomOutDelay > 0) return;
    }
    if (z == 0) {
        const bool overInterface = pointerOverInterface ? pointerOverInterface()
                                                        : engine::UiSystem::Main().IsPointerOverWidget();
        z = overInterface ? 0 : scroll;
    }
    zoomLevel += ZoomSpeed * (zoomLevel > 0.5f ? z * (1.5f - zoomLevel) : z);
    zoomLevel = std::clamp(zoomLevel, 0.0f, 1.0f);
    if (screenCamera) screenCamera->CenterOnEarth(zoomLevel);
}

void GlobeClicker::ZoomOut() {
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

bool GlobeClicker::GetClickedLonLat(float& lat, float& lon) const {
    lat = 0;
    lon = 0;
    return false;
}
