// One hired dispatcher's decision over a busy pool: 30 units of the three
// services and 20 scenes, some worked on site. Aim: under 50 us a decision.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/config/DispatcherConfig.h"
#include "calls/dispatchers/DispatcherAI.h"
#include "calls/dispatchers/DispatcherResources.h"
#include "tests/calls/dispatchers/DispatcherFakes.h"

namespace {

using namespace dispatchtest;
using T = ManagementObject::ObjectType;

// Times one dispatcher decision, asked again and again over the same pool of fake units and
// scenes. BusyPool builds the squads and units first, because the scenes then pick squads by index
// as on site or on their way. Its vectors own the objects, while the pool and the scenes refer to
// them through views and raw pointers. Nothing in the timed loop carries out the action that was
// found.
struct BusyPool {
    // Each fake is a separate heap object, so its address stays valid for the views and pointers
    // when the vector grows.
    std::vector<std::unique_ptr<FakeUnit>> units;
    std::vector<std::unique_ptr<FakeScene>> scenes;
    std::vector<std::unique_ptr<FakeStage>> stages;
    std::vector<std::shared_ptr<Squad>> squads;
    // Declared last and so destroyed first, before the units and scenes it has views of.
    DispatcherResources pool;

    BusyPool() {
        const VehicleSpec vehicles[] = {{T::POLICE, 2, 0, 140, 20}, {T::MEDICAL, 1, 0, 110, 0}, {T::FIRE, 0, 3000, 90, 0}};
        for (int i = 0; i < 30; ++i) {
            // The remainder deals the three vehicles out in turn: units 0, 3, 6 are police, 1, 4,
            // 7 medical and 2, 5, 8 fire, ten of each among 30.
            const VehicleSpec& v = vehicles[i % 3];
            std::vector<std::shared_ptr<TeamMember>> crew;
            if (v.type == T::POLICE) crew = {Member<Policeman>(12), Member<PoliceSergeant>(15)};
            if (v.type == T::MEDICAL) crew = {Member<Medic>(), Member<Doctor>()};
            if (v.type == T::FIRE) crew = {Member<Fireman>(), Member<Fireman>(), Member<Fireman>()};
            squads.push_back(MakeSquad(v, crew, i % 2, 1500));
            units.push_back(std::make_unique<FakeUnit>(squads.back(), engine::Vector3{0.1f * i, 0, 0.05f * i}, 1 + i % 2));
            units.back()->topSpeed = 0.02f;
            // Units 1, 5, 9 and so on up to 29, eight in all, are given another task.
            if (i % 4 == 1) units.back()->task = IDispatchedUnit::Task::OTHER;
            pool.AddUnit(View<IDispatchedUnit>(units.back().get()));
        }
        const int flags[] = {1, 2, 4, 1 | 2, 2 | 4, 1 | 16};
        for (int i = 0; i < 20; ++i) {
            scenes.push_back(std::make_unique<FakeScene>(flags[i % 6], engine::Vector3{0.15f * i, 0, 0.1f * i}, 1 + i % 2));
            FakeScene& scene = *scenes.back();
            scene.reactTimeUsed = 10.0f * i;
            // The periods 5, 3 and 7 mix the settings: scene 0 has all three flags true, scene 15
            // only the first two.
            scene.DispatcherInfo.SetUp(i % 5 == 0, i % 3 == 0, i % 7 == 0, SceneDispatcherInfo::Weapon(i % 3));
            // The ten even scenes get a stage, with the squad of the same index on site.
            if (i % 2 == 0) {
                stages.push_back(std::make_unique<FakeStage>());
                FakeStage& stage = *stages.back();
                stage.squads = {squads[static_cast<std::size_t>(i)].get()};
                stage.items = {FakeStage::Item("IncidentSuspect", OnsiteItemType::SUSPECT_FIGHTING),
                               FakeStage::Item("IncidentInjured", OnsiteItemType::INJURED_UNSTABLE, 0, 40),
                               FakeStage::Item("IncidentFireWork", OnsiteItemType::FIRE, 120),
                               FakeStage::Item("IncidentTechWork", OnsiteItemType::TECH, 60)};
                scene.onsite = &stage;
                scene.reacted = true;
            }
            // Scene 0 awaits squad 5 and scene 19 squad 24, so a scene never awaits the squad on
            // its own site.
            scene.onWay = {squads[static_cast<std::size_t>((i + 5) % 30)].get()};
            pool.AddScene(View<IDispatchedScene>(&scene));
        }
    }
};

void BM_FindBestAction(benchmark::State& state) {
    BusyPool busy;
    DispatcherConfig config;
    DispatcherAI ai(&config);
    for (auto _ : state) {
        auto best = ai.FindBestAction(busy.pool);
        benchmark::DoNotOptimize(best);
    }
    state.counters["candidates"] = static_cast<double>(ai.Candidates().size());
}
BENCHMARK(BM_FindBestAction)->Unit(benchmark::kMicrosecond);

}  // namespace
