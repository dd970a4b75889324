// 50 stages drawn at once: each with its background and backdrop, three
// parked vehicles, six people close enough to nudge each other, an injured
// person, a suspect and a growing fire with its widget and 36 tiles. One
// frame: the engine's frame (routines, the renderers' pose sync), the
// on-site updates (people, contacts, items, widgets) and the render scene
// drawn by the on-site camera into the null device.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScene.h"
#include "foundation/assets/TemplateDatabase.h"
#include "foundation/updates/UpdateSystem.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/rules/OnsiteTemplates.h"
#include "onsite/sideview/OnsiteCamera.h"

namespace {

std::vector<std::shared_ptr<OnsiteItemRecord>> Items() {
    auto suspect = std::make_shared<SuspectRecord>();
    suspect->id = "suspect";
    suspect->onsiteItemType = OnsiteItemType::SUSPECT;
    auto injured = std::make_shared<InjuredRecord>();
    injured->id = "injured";
    injured->hpchange = -0.001f;
    auto fire = std::make_shared<WorkRecord>("IncidentFireWork");
    fire->id = "fire";
    fire->onsiteItemType = OnsiteItemType::FIRE;
    fire->workAmount = 300;
    fire->workChange = 0.5f;
    return {suspect, injured, fire};
}

void BM_FiftyStagesDrawnAndTicked(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Time::SetFixedStep(1.0f / 60);
    engine::GameObject::Create("UpdateSystem")->AddComponent<UpdateSystem>();
    engine::GameObject::Create("TemplateDatabase")->AddComponent<TemplateDatabase>();
    OnsiteLogic::Initialize();
    OnsiteScene::registerTemplates = [] { OnsiteTemplates::Register(); };
    engine::Handle<engine::GameObject> holder = engine::GameObject::Create("holder");
    OnsiteScene* first = nullptr;
    for (int s = 0; s < 50; ++s) {
        OnsiteScene* stage = OnsiteScene::NewScene(nullptr, nullptr, Items(), holder->transform());
        if (!first) first = stage;
        engine::Transform* root = stage->gameObject()->transform();
        const char* vehicles[] = {"ve_polcar", "ve_medvan", "ve_firetruck"};
        for (int v = 0; v < 3; ++v) {
            engine::GameObject* car = TemplateDatabase::instance()->Spawn(vehicles[v]).Get();
            car->transform()->SetParent(root, false);
            car->transform()->SetLocalPosition({-8, 0, -3.2f + 3.2f * static_cast<float>(v)});
        }
        const char* people[] = {"SquadMemberPolice", "SquadMemberMedical", "SquadMemberFire"};
        for (int p = 0; p < 6; ++p) {
            engine::GameObject* person = TemplateDatabase::instance()->Spawn(people[p % 3]).Get();
            person->transform()->SetParent(root, false);
            person->transform()->SetLocalPosition({static_cast<float>(p / 2), 0, 0.3f * static_cast<float>(p % 2)});
        }
    }
    engine::GameObject* cameraObject = engine::GameObject::Create("OnsiteCamera").Get();
    auto* camera = cameraObject->AddComponent<OnsiteCamera>();
    cameraObject->transform()->SetPosition(first->gameObject()->transform()->position() + engine::Vector3{0, 10, 0});
    camera->Enable();
    engine::NullRenderDevice device;
    engine::Engine::Frame();
    for (auto _ : state) {
        engine::Engine::Frame();
        if (state.range(0)) engine::MainRenderScene().Render(device);
    }
    state.counters["drawCalls/frame"] = static_cast<double>(engine::MainRenderScene().lastStats().drawCalls);
    OnsiteScene::registerTemplates = nullptr;
    engine::Engine::Reset();
}
// Arg 1: also drawn by the on-site camera (into the null device); 0: ticked only.
BENCHMARK(BM_FiftyStagesDrawnAndTicked)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
