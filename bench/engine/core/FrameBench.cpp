/*
 * Times the engine's frame with many components, with many routines and with objects made and
 * destroyed on each pass, and then an event's delivery to many subscribers. The three frame
 * benchmarks share the engine's global state, so each resets it before building its objects and
 * again at the end, leaving nothing for the next run. Each also fixes the time step after the
 * reset.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

struct Ticker : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

// Yields forever, so the number of live routines stays the same over the whole run.
Routine Forever() {
    for (;;) co_yield nullptr;
}

void BM_FrameWithComponents(benchmark::State& state) {
    Engine::Reset();
    Time::SetFixedStep(1.0f / 60.0f);
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("t")->AddComponent<Ticker>();
    // One untimed frame takes any first-frame work out of the measurement.
    Engine::Frame();
    for (auto _ : state) Engine::Frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::Reset();
}
BENCHMARK(BM_FrameWithComponents)->Arg(1000)->Arg(10000);

void BM_FrameWithRoutines(benchmark::State& state) {
    Engine::Reset();
    Time::SetFixedStep(1.0f / 60.0f);
    auto* host = GameObject::Create("host")->AddComponent<Ticker>();
    for (int i = 0; i < state.range(0); ++i) host->StartRoutine(Forever());
    for (auto _ : state) Engine::Frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::Reset();
}
BENCHMARK(BM_FrameWithRoutines)->Arg(1000)->Arg(10000);

void BM_CreateAndDestroyObjects(benchmark::State& state) {
    Engine::Reset();
    Time::SetFixedStep(1.0f / 60.0f);
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) Destroy(GameObject::Create("x")->AddComponent<Ticker>()->gameObject());
        // Inside the timed loop, so work put off until the frame is counted too.
        Engine::Frame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::Reset();
}
BENCHMARK(BM_CreateAndDestroyObjects)->Arg(1000);

void BM_EventInvoke(benchmark::State& state) {
    Event<int> e;
    // Holds the subscriptions through the loop; declared after the event, so they are destroyed
    // before it.
    std::vector<Subscription> subs;
    long sum = 0;
    for (int i = 0; i < state.range(0); ++i) subs.push_back(e.Subscribe([&sum](int v) { sum += v; }));
    for (auto _ : state) e.Invoke(1);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventInvoke)->Arg(10)->Arg(1000);

}  // namespace
