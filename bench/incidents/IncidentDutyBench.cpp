// The incident code over a whole Monaco duty on EXPERT at speed 300: the
// generation clock, the land and water generators, spawning with the search
// for a place, the markers counting down and their ends (opinion and
// reputation), with nobody sent, so every scene stands its full time to
// react and many stand at once; the argument multiplies the duty's incidents
// (1 as a career of 28 points gives them, 4 for a crowded map). Speed 300 at 60 frames a second is five
// one-second game steps a frame; the figure is the mean time of such a frame
// with the frame of the same loaded city without incidents taken off
// (aim: under 0.5 ms). BENCH_LOG shows the log.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>

#include "PackagedMonaco.h"
#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/live/Scene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "model/duty/TimeController.h"

namespace {

using Clock = std::chrono::steady_clock;

// The duty controller's clock at speed 300, split into one-second steps.
class SpeedFiveClock : public IGameplayClock {
public:
    float GameTimeDelta() const override { return 1.0f; }
    bool IsDutyMode() const override { return true; }
};

constexpr int kStepsPerFrame = 5;
constexpr float kDutySeconds = 2400;
// After the duty's time the standing scenes run out; a few are bound to a
// longer time to react than that.
constexpr int kMaxOvertimeSteps = 3600;

double StepSeconds() {
    const auto start = Clock::now();
    engine::Engine::Frame();
    TimeController::AddTimeSinceDutyStart(1.0f);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_IncidentCodeOverAWholeExpertDutyAtSpeed300(benchmark::State& state) {
    monacobench::Monaco& m = monacobench::Loaded();
    if (!m.land || !m.manager) {
        state.SkipWithError("Monaco did not load");
        return;
    }
    SpeedFiveClock clock;
    Utils::SetGameplayClock(&clock);
    DevSection<IncidentsConfig>().seed = 5;
    m.game->dificulty = LevelDataDificulty::EXPERT;
    m.game->careerPoints = 28;
    m.game->incidentsMultiplier = static_cast<float>(state.range(0));
    Scene::hideDuration = 0;
    TimeController::SetDutyTime(kDutySeconds);

    // The same city's frame with no incident code running.
    TimeController::SetTimeSinceDutyStart(0);
    double idle = 0;
    constexpr int kIdleSteps = 600;
    for (int i = 0; i < kIdleSteps; ++i) idle += StepSeconds();
    const double idleStep = idle / kIdleSteps;

    double busy = 0, slowestFrame = 0, frame = 0;
    std::size_t steps = 0, peakMarkers = 0, markerSteps = 0;
    int ended = 0;
    for (auto _ : state) {
        IncidentsOnMap::Clear();
        IncidentSpawner::UnlockGenerationAllIncidents();
        TimeController::SetTimeSinceDutyStart(0);
        engine::Handle<engine::GameObject> holder = engine::GameObject::Create("incidents");
        auto spawner = std::make_shared<IncidentSpawner>(holder, m.game);
        spawner->landGenerator = m.land.get();
        spawner->waterGenerator = m.water.get();
        spawner->cityArea = m.area;
        IncidentSpawner::SetCurrent(spawner);
        m.manager->StartRoutine(spawner->GenerateIncidentsOverTime());
        m.manager->StartRoutine(spawner->RemoveTimeCorutine());
        int overtime = 0;
        for (int i = 0; TimeController::TimeSinceDutyStart() < kDutySeconds ||
                        (!IncidentsOnMap::LiveScenes().empty() && overtime++ < kMaxOvertimeSteps);
             ++i) {
            const double seconds = StepSeconds();
            busy += seconds;
            frame += seconds;
            if (i % kStepsPerFrame == kStepsPerFrame - 1) {
                slowestFrame = std::max(slowestFrame, frame);
                frame = 0;
            }
            ++steps;
            const std::size_t markers = IncidentsOnMap::LiveScenes().size();
            peakMarkers = std::max(peakMarkers, markers);
            markerSteps += markers;
        }
        ended += IncidentsOnMap::resolved + IncidentsOnMap::failed + IncidentsOnMap::timedOut;
        IncidentSpawner::SetCurrent(nullptr);
        engine::Destroy(holder.Get());
        engine::Engine::Frame();
    }
    IncidentsOnMap::Clear();
    Utils::SetGameplayClock(nullptr);
    Scene::hideDuration = 1.0f;
    m.game->incidentsMultiplier = 1;
    if (steps == 0) return;
    const double runs = static_cast<double>(state.iterations());
    const double step = busy / static_cast<double>(steps);
    state.counters["incidents_ms_per_frame"] = std::max(0.0, step - idleStep) * kStepsPerFrame * 1000.0;
    state.counters["frame_ms"] = step * kStepsPerFrame * 1000.0;
    state.counters["idle_frame_ms"] = idleStep * kStepsPerFrame * 1000.0;
    state.counters["slowest_frame_ms"] = slowestFrame * 1000.0;
    state.counters["scenes_ended_per_duty"] = ended / runs;
    state.counters["peak_markers"] = static_cast<double>(peakMarkers);
    state.counters["mean_markers"] = static_cast<double>(markerSteps) / static_cast<double>(steps);
}
BENCHMARK(BM_IncidentCodeOverAWholeExpertDutyAtSpeed300)->Arg(1)->Arg(4)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
