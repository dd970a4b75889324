#include "ui/menu/room/DemoCity.h"

#include <algorithm>

#include "app/config/DevSection.h"
#include "app/config/world/CityGeometryConfig.h"
#include "citybuilder/loading/CityTileMap.h"
#include "citybuilder/loading/TerrabindMaterials.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/SpawnedPois.h"
#include "start/StartSteps.h"
#include "ui/menu/room/DemoUnits.h"
#include "ui/menu/scene/MenuSplashController.h"

DemoCity* DemoCity::Create(std::shared_ptr<engine::RenderTexture> screen) {
    engine::Handle<engine::GameObject> object = engine::GameObject::Create("DemoCity");
    auto* map = object->AddComponent<CityTileMap>();
    map->generateAtStart = false;
    map->menuMode = true;
    map->worldMaterials = TerrabindMaterials::World();
    auto* city = object->AddComponent<DemoCity>();
    city->map = map;
    if (screen) {
        engine::Handle<engine::GameObject> filming = engine::GameObject::Create("DemoCityCamera", object->transform());
        auto* component = filming->AddComponent<engine::CameraComponent>();
        engine::Camera& camera = *component->camera;
        camera.orthographic = true;
        camera.nearClipPlane = 0.1f;
        camera.farClipPlane = 200;
        camera.depth = -9;  // before the room camera, which shows its picture
        camera.backgroundColor = {0.05f, 0.07f, 0.10f, 1};
        camera.targetTexture = std::move(screen);
        // The room, its globe and the menu's district view have their own cameras.
        for (const char* layer : {"MenuRoom", "MenuGlobe", "Onsite", "ViewportOnly"})
            camera.cullingMask &= ~engine::Physics::Mask(engine::Physics::NameToLayer(layer));
        camera.enabled = false;
        city->camera = component->camera;
    }
    return city;
}

void DemoCity::Start() {
    if (!menuShown) menuShown = [] { return !MenuSplashController::Covering(); };
    if (!readCity) readCity = [] { return StartSteps::ReadPackagedDistricts(kCityFile); };
    StartRoutine(Load());
}

engine::Routine DemoCity::Load() {
    while (!menuShown()) co_yield nullptr;
    std::shared_ptr<DistrictsData> city = readCity();
    if (!city || !map) {
        engine::Log::Warning(std::string(CityTileMap::kDemoCityFailedMessage) + "no packaged " + kCityFile);
        co_return;
    }
    requested_ = true;
    // The units come with the city: by now the menu's own first state has
    // been entered, so the only state change they see is a game starting.
    units = gameObject()->AddComponent<DemoUnits>();
    units->cityTileMap = map;
    map->Init(false);
    map->GenerateFromCityBounds(std::move(city), std::make_shared<SpawnedPois>());
    FrameCamera();
}

void DemoCity::FrameCamera() {
    if (!camera || !map) return;
    // Straight down over the grid's middle, the whole height of the grid in view.
    const float q = static_cast<float>(DevSection<CityGeometryConfig>().quadSize);
    const float w = q * static_cast<float>(map->gridSpanW), h = q * static_cast<float>(map->gridSpanH);
    engine::Transform* at = nullptr;
    for (engine::Transform* child : transform()->children())
        if (child->gameObject()->name == "DemoCityCamera") at = child;
    if (!at) return;
    at->SetPosition({w / 2, 50, -h / 2});
    at->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    camera->orthographicSize = std::max(h, w / std::max(0.1f, camera->aspect())) / 2;
    // What lies well outside the city (the district view's map) costs nothing.
    camera->viewCullMargin = q;
    camera->enabled = true;
    framed_ = true;
}

void DemoCity::LateUpdate() {
    if (!framed_ || !camera) return;
    const float now = realTime ? realTime() : engine::Time::realtimeSinceStartup();
    camera->enabled = now - lastPicture_ >= kRefreshSeconds;
    if (camera->enabled) lastPicture_ = now;
}
