// One frame of the duty interface over 200 units whose statuses change every
// frame and 50 incidents, with the panels that may be open together open:
// the units list and the incident panel (which closes the filled incidents
// list). Measured: the components' ticks, the canvases' layout and widget
// ticks, and the deferred list pass (the drawing itself is the engine's and
// measured there). Aim: under 2 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/state/LEManager.h"
#include "app/config/Config.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"
#include "model/duty/GameManager.h"
#include "tests/ui/duty/IncidentFakes.h"
#include "tests/ui/duty/UnitFakes.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/incidentpanels/IncidentPanelsScreens.h"
#include "ui/duty/incidentpanels/IncidentsList.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/root/InGameUIBuilder.h"
#include "ui/duty/root/InGameUIUnitPanels.h"
#include "ui/duty/unitpanels/UnitsList.h"
#include "ui/toolkit/lists/ListViewAbstract.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {

using namespace unitfakes;
using namespace incidentfakes;

void DutyInterfaceFrameWith200UnitsAnd50Incidents(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "cr-bench-duty";
    // The lambda keeps its own copy of the path, so it stays usable after this function has
    // returned. It is set before Config::instance() is first called here.
    Config::Environment().userDataFolder = [folder] { return folder.string(); };
    engine::Log::SetStdoutEnabled(false);
    Config::instance();
    // The result is dropped: the call only gets the text lookup done once outside the timed loop.
    LEManager::Get("text.descriptions.START");
    engine::Engine::Reset();
    engine::Time::SetFixedStep(1.0f / 60.0f);
    engine::UiSystem::Main().SetScreenSize({1280, 720});

    FakePanelUnits fakes;
    InGameUIUnitPanels panels;
    DutySceneScreens sceneScreens;
    // These static pointers refer to locals of this function, so they must be cleared before it
    // returns, as the end of the function does.
    PanelUnits::installed = &fakes;
    InGameUIServices::panels = &panels;
    SceneScreens::screens = &sceneScreens;
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>()->SetGameMode(GameManager::GameMode::DUTY);
    InGameUI* ui = InGameUIBuilder::Build();
    engine::Engine::Frame();

    // Unit i takes services[i % 3], which over 200 units gives 67 police, 67 medical and 66 fire
    // units.
    const VehicleSpec services[] = {{"bench_police", ObjectType::POLICE, 2},
                                    {"bench_medical", ObjectType::MEDICAL, 2, 2},
                                    {"bench_fire", ObjectType::FIRE, 4, 0, 2000}};
    std::vector<std::unique_ptr<FakeUnit>> units;
    // Plain pointers into units, which keeps the ownership: units must outlive every use the
    // panels make of them.
    std::vector<ISquadUnit*> all;
    for (int i = 0; i < 200; ++i) {
        units.push_back(MakeUnit(MakeSquad(services[i % 3], "Unit " + std::to_string(i), 2)));
        units.back()->squad->fakeIDToSorting = i;
        units.back()->status = UnitStatusType::IDLE;
        all.push_back(units.back().get());
    }
    panels.SetUnits(all);
    std::vector<FakeIncident> incidents;
    std::vector<Incident*> live;
    Scene* first = nullptr;
    for (int i = 0; i < 50; ++i) {
        incidents.push_back(MakeIncident("bench_incident_" + std::to_string(i)));
        Scene& scene = incidents.back().AddScene("scene", 1 + i % 4, "Scene " + std::to_string(i));
        // The scene of incident 0 is the one the incident panel shows later.
        if (!first) first = &scene;
        live.push_back(incidents.back().incident);
    }
    ui->unitsList->OpenList();
    ui->incidentsList->OpenList();
    // The list is opened, then filled, and only then is the incident panel shown, because the
    // panel closes the list. Showing the panel first would leave the update with a list in another
    // state.
    ui->incidentsList->UpdateListIfOpened(live, true);
    ui->incidentInfo->ShowSceneInfo(false, first);
    // Runs the deferred list work left by the set-up, so that the first measured frame does not
    // carry it.
    ListViewAbstract::UpdateElementForDirtyObject(true);

    // Statuses a unit runs through in a duty (not DEAD: a dead unit leaves).
    const UnitStatusType cycle[] = {UnitStatusType::GOING_TO_INCIDENT, UnitStatusType::SOLVING_INCIDENT,
                                    UnitStatusType::GOING_TO_BASE, UnitStatusType::IDLE, UnitStatusType::PATROLLING,
                                    UnitStatusType::CHASING};
    std::size_t frame = 0;
    for (auto _ : state) {
        // The shift by i spreads the statuses: in frame 0 unit 0 gets GOING_TO_INCIDENT and unit 1
        // SOLVING_INCIDENT, and in frame 1 each moves one entry on. Neighbouring entries differ,
        // so every later frame brings a change. Only in frame 0 do the units with i % 6 == 3
        // receive the IDLE they were given at creation.
        for (std::size_t i = 0; i < units.size(); ++i) units[i]->SetStatus(cycle[(frame + i) % std::size(cycle)]);
        engine::Engine::Frame();
        engine::UiSystem::Main().Update(1.0f / 60);
        ListViewAbstract::UpdateElementForDirtyObject(false);
        ++frame;
    }
    // Read before the teardown. The two IsShown values become 1 or 0, which lets a reader of the
    // results see whether the panels really were open during the run.
    state.counters["unitRows"] = ui->unitsList->HowMuchElemnts();
    state.counters["incidentRows"] = ui->incidentsList->HowMuchElemnts();
    state.counters["unitsListOpen"] = ui->unitsList->IsShown();
    state.counters["incidentPanelOpen"] = ui->incidentInfo->IsShown();

    IncidentsOnMap::Clear();
    // The engine is reset while the fakes are still installed, and the pointers to them are
    // cleared afterwards.
    engine::Engine::Reset();
    PanelUnits::installed = nullptr;
    InGameUIServices::panels = nullptr;
    SceneScreens::screens = nullptr;
    UiTemplateDatabase::Main().Clear();
}
BENCHMARK(DutyInterfaceFrameWith200UnitsAnd50Incidents)->Unit(benchmark::kMillisecond);

}  // namespace
