// One frame of a walking zombie horde of 100 with 20 road units in contact
// and 5 fight scenes it feeds: the dots' shrinking and the new trailing dot,
// the units' stop check, the fight-scene routine's step, and every dot's and
// the seeker's trigger check against the units' colliders, alone and among
// 1000 other map colliders (stations, markers) far away. Aim: under 0.05 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/horde/HordeTargetSeeker.h"
#include "incidents/horde/SceneHorde.h"
#include "incidents/incident/Incident.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/marker/Scene.h"
#include "incidents/scene/IncidentScene.h"
#include "tests/units/SceneTestSupport.h"

namespace {

Scene* MakeScene(const std::string& typeId, engine::Vector3 at) {
    auto instance = std::make_shared<IncidentInstance>();
    instance->Type = std::make_shared<IncidentType>();
    instance->Type->id = typeId;
    auto model = std::make_shared<IncidentScene>();
    model->id = typeId + "_scene";
    model->incident = instance;
    instance->Scenes.push_back(model);
    auto* incident = engine::GameObject::Create(typeId)->AddComponent<Incident>();
    incident->incidentInstance = instance;
    auto* marker = engine::GameObject::Create("IncidentScene", incident->transform())->AddComponent<Scene>();
    marker->transform()->SetPosition(at);
    marker->Init(model, engine::Handle<Incident>(incident));
    return marker;
}

void BM_HordeFrame(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Log::SetStdoutEnabled(false);
    unitstest::RegisterVehicles();
    Scene* marker = MakeScene("rep_horde", {});
    auto* horde = engine::GameObject::Create("HordeScene")->AddComponent<SceneHorde>();
    horde->Init(*marker, std::nullopt, HordeConfig(100, 100 / 150.0f + 0.7f));
    HordeDot* main = horde->mainDot.Get();
    unitstest::UnitMaker maker;
    for (int i = 0; i < 20; ++i) {
        // Around the horde, beyond its stop distance: it walks on.
        Unit* unit = maker.Make("tv_pol", {0.3f + 0.01f * static_cast<float>(i), 0, 0.2f});
        auto* stopper = engine::GameObject::Create("stopper", unit->transform())->AddComponent<engine::PlaneCollider>();
        stopper->area = {-0.01f, -0.01f, 0.02f, 0.02f};
        unit->hordeBlock = true;  // each already holds its fight
        horde->AddUnit(*unit, *main);
    }
    for (int i = 0; i < 5; ++i) {
        Scene* fight = MakeScene(horde->config.fightScene.fightIncident, {0.3f, 0, 0.1f * static_cast<float>(i)});
        horde->fightScenes.emplace_back(fight);
    }
    for (int i = 0; i < state.range(0); ++i) {
        auto* other = engine::GameObject::Create("far collider")->AddComponent<engine::PlaneCollider>();
        other->transform()->SetPosition({10.0f + 0.05f * static_cast<float>(i % 40), 0, 10.0f + 0.05f * static_cast<float>(i / 40)});
    }
    std::vector<engine::TriggerArea*> triggers;
    auto collectTriggers = [&] {
        triggers.clear();
        for (const auto& h : horde->dots)
            if (HordeDot* dot = h.Get(); dot && dot->col.Get()) triggers.push_back(dot->col.Get());
        if (main->col.Get()) triggers.push_back(main->col.Get());
        if (HordeTargetSeeker* seeker = main->targetSeeker.Get(); seeker && seeker->col.Get())
            triggers.push_back(seeker->col.Get());
    };
    float x = 0;
    for (auto _ : state) {
        // The scene walks a step; a dot is dropped every few frames.
        x += 0.01f;
        if (x > 0.6f) x = 0;
        horde->transform()->SetPosition({x, 0, 0});
        horde->CustomUpdate();
        collectTriggers();
        for (engine::TriggerArea* trigger : triggers) trigger->CheckOverlaps();
        benchmark::DoNotOptimize(horde->units.size());
    }
    state.counters["dots"] = static_cast<double>(horde->dots.size());
    state.counters["units"] = static_cast<double>(horde->units.size());
    state.counters["fights"] = static_cast<double>(horde->fightScenes.size());
    engine::Engine::Reset();
}
BENCHMARK(BM_HordeFrame)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
