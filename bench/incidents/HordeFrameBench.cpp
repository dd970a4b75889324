// One frame of a walking zombie horde of 100 with 20 road units in contact
// and 5 fight scenes it feeds: the dots' shrinking and the new trailing dot,
// the units' stop check, the fight-scene routine's step, and the frame's pass
// over every trigger (the dots' and the seeker's) against the units'
// colliders, alone and among 1000 other map colliders (stations, markers)
// far away, 50 of them with triggers of their own (the units' tags). Aim:
// under 0.05 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "incidents/hazards/SceneHorde.h"
#include "incidents/live/Scene.h"
#include "tests/incidents/hazards/HordeTestSupport.h"
#include "tests/units/SceneTestSupport.h"

namespace {

void BM_HordeFrame(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Log::SetStdoutEnabled(false);
    unitstest::RegisterVehicles();
    SceneHorde* horde = hordetest::MakeHorde(100, 100 / 150.0f + 0.7f);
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
        Scene* fight = hordetest::MakeScene(horde->config.fightScene.fightIncident, {0.3f, 0, 0.1f * static_cast<float>(i)});
        horde->fightScenes.emplace_back(fight);
    }
    for (int i = 0; i < state.range(0); ++i) {
        auto object = engine::GameObject::Create("far collider");
        object->transform()->SetPosition({10.0f + 0.05f * static_cast<float>(i % 40), 0, 10.0f + 0.05f * static_cast<float>(i / 40)});
        object->AddComponent<engine::PlaneCollider>()->area = {-0.01f, -0.01f, 0.02f, 0.02f};
        // The first ones carry a trigger of their own, as the units' map tags do.
        if (i < state.range(1)) object->AddComponent<engine::TriggerArea>()->area = {-0.02f, -0.02f, 0.04f, 0.04f};
    }
    float x = 0;
    for (auto _ : state) {
        // The scene walks a step; a dot is dropped every few frames.
        x += 0.01f;
        if (x > 0.6f) x = 0;
        horde->transform()->SetPosition({x, 0, 0});
        horde->CustomUpdate();
        // The late phase's one pass over every trigger, as each frame runs it.
        engine::Time::AdvanceFrame();
        engine::TriggerArea::CheckAllOnce();
        benchmark::DoNotOptimize(horde->units.size());
    }
    state.counters["dots"] = static_cast<double>(horde->dots.size());
    state.counters["units"] = static_cast<double>(horde->units.size());
    state.counters["fights"] = static_cast<double>(horde->fightScenes.size());
    engine::Engine::Reset();
}
// Arguments: far colliders, how many of them carry a trigger.
BENCHMARK(BM_HordeFrame)->Args({0, 0})->Args({1000, 0})->Args({1000, 50})->Unit(benchmark::kMicrosecond);

}  // namespace
