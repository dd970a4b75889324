#pragma once
// Small fixtures for the hazard grids: map data of a few cells, road graphs,
// incidents and units that record what the grids asked of them, a fixed
// random source, and a fire grid set up over them with routines stepped by
// the test.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "city/grids/BigFireGrid.h"
#include "city/grids/FloodGrid.h"
#include "city/grids/GridsParent.h"
#include "city/grids/HazardServices.h"
#include "engine/core/Routine.h"
#include "engine/core/testing/EngineFixture.h"
#include "foundation/random/RandomSource.h"
#include "mapdata/tiles/MinigridData.h"
#include "model/duty/WeatherForecast.h"

namespace gridtest {

// Rows of fuel and ignition energy of w x h cells, 4 cells per tile side
// (so the map is w/4 x h/4 tiles of 4 units and a cell is 1 unit).
inline std::shared_ptr<MinigridData> Data(int w, int h, double fuel, double energy) {
    auto d = std::make_shared<MinigridData>();
    d->resolution = 4;
    d->fireFuel.assign(static_cast<std::size_t>(h), std::vector<double>(static_cast<std::size_t>(w), fuel));
    d->fireInitEnergy.assign(static_cast<std::size_t>(h), std::vector<double>(static_cast<std::size_t>(w), energy));
    return d;
}
inline void Set(MinigridData& d, int x, int y, double fuel, double energy) {
    d.fireFuel[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = fuel;
    d.fireInitEnergy[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = energy;
}

inline engine::Vector3 Centre(int x, int y) { return {x + 0.5f, 0, -(y + 0.5f)}; }

class FakeRoads : public IFireRoads {
public:
    std::vector<engine::Vector3> nodes;
    // (cell x, cell y, walkable) of every switch, the cell taken from the centre.
    std::vector<std::tuple<int, int, bool>> switches;
    std::vector<engine::Vector3> RoadNodePositions() const override { return nodes; }
    void SetWalkable(engine::Vector3 centre, float, bool walkable) override {
        switches.emplace_back(static_cast<int>(std::floor(centre.x)), static_cast<int>(std::floor(-centre.z)), walkable);
    }
    CityPointNode* FirstPointNode(engine::Vector3, float) const override { return nullptr; }
    // A road node in every cell of the rectangle but the listed ones.
    static std::shared_ptr<FakeRoads> Everywhere(int w, int h, std::vector<engine::Vector2Int> without = {}) {
        auto r = std::make_shared<FakeRoads>();
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (std::find(without.begin(), without.end(), engine::Vector2Int{x, y}) == without.end())
                    r->nodes.push_back(Centre(x, y));
        return r;
    }
};

class FixedRandom : public IRandomSource {
public:
    float value = 0;
    float Value() override { return value; }
    int Range(int lo, int) override { return lo; }
    float Range(float lo, float) override { return lo; }
};

class FakeIncident : public IHazardIncident {};

class FakeScene : public IBigFireScene {
public:
    FakeScene(std::shared_ptr<IHazardIncident> incident, engine::Vector3 p) : incident_(std::move(incident)), position(p) {}
    std::shared_ptr<IHazardIncident> Incident() const override { return incident_; }
    engine::Vector3 Position() const override { return position; }
    int BurnedGridsCount() const override { return burned; }
    void SetBurnedGridsCount(int c) override { burned = c; }
    int AmountOfGridsThatCanBeBurn() const override { return potential; }
    void SetAmountOfGridsThatCanBeBurn(int c) override { potential = c; }
    void SetTagDesiredPosition(engine::Vector3 p) override { desired = p; }
    bool IsOnlySceneOfIncident() const override { return onlyScene; }
    void SetSolveTypeAndStopSpawning(HazardSolveType t) override { solveType = t; }
    engine::Routine End(HazardSolveType t) override {
        ended = t;
        co_return;
    }
    bool Gone() const override { return gone; }
    std::shared_ptr<IHazardIncident> incident_;
    engine::Vector3 position;
    int burned = 0, potential = 0;
    bool onlyScene = true, gone = false;
    std::optional<engine::Vector3> desired;
    std::optional<HazardSolveType> solveType, ended;
};

class FakeIncidents : public IHazardIncidents {
public:
    bool makeIncidents = true, makeScenes = true;
    std::vector<std::string> created;
    std::vector<std::shared_ptr<FakeScene>> scenes;
    std::vector<std::pair<std::string, engine::Vector3>> spawned;
    std::vector<IHazardScene*> mapScenes;
    engine::Routine CreateIncident(std::string type, HazardResponse<std::shared_ptr<IHazardIncident>> out) override {
        created.push_back(type);
        if (makeIncidents) out->Set(std::make_shared<FakeIncident>());
        co_return;
    }
    engine::Routine CreateBigFireScene(std::shared_ptr<IHazardIncident> incident, engine::Vector3 p,
                                       HazardResponse<std::shared_ptr<IBigFireScene>> out) override {
        if (makeScenes) {
            scenes.push_back(std::make_shared<FakeScene>(incident, p));
            out->Set(scenes.back());
        }
        co_return;
    }
    std::optional<engine::Vector3> SpawnPointNear(engine::Vector3 p) override { return p; }
    engine::Routine SpawnIncidentAt(std::string type, engine::Vector3 p,
                                    HazardResponse<std::shared_ptr<IHazardIncident>> out) override {
        spawned.emplace_back(type, p);
        out->Set(std::make_shared<FakeIncident>());
        co_return;
    }
    std::vector<IHazardScene*> Scenes() override { return mapScenes; }
    std::size_t SpawnedOf(const std::string& type) const {
        return static_cast<std::size_t>(
            std::count_if(spawned.begin(), spawned.end(), [&](const auto& s) { return s.first == type; }));
    }
};

class FakeUnit : public IHazardUnit {
public:
    explicit FakeUnit(engine::Vector3 p) : position(p) {}
    engine::Vector3 Position() const override { return position; }
    bool IsRoadUnit() const override { return road; }
    void MakeImmobileByFlood() override { immobile = true; }
    void MakeMobileFromFlood() override { immobile = false; }
    engine::Vector3 position;
    bool road = true, immobile = false;
};

class FakeUnits : public IHazardUnits {
public:
    std::vector<IHazardUnit*> units;
    std::vector<IHazardUnit*> DutyUnits() override { return units; }
};

class FakeCity : public IHazardCity {
public:
    std::optional<std::vector<engine::Vector3>> buildings;
    std::vector<engine::Vector2Int> waterCells;
    std::optional<std::vector<engine::Vector3>> BuildingPoints() override { return buildings; }
    std::optional<engine::Vector3> NearestBuilding(engine::Vector3 p) override {
        if (!buildings || buildings->empty()) return std::nullopt;
        return *std::min_element(buildings->begin(), buildings->end(), [&](engine::Vector3 a, engine::Vector3 b) {
            return (a - p).SqrMagnitude() < (b - p).SqrMagnitude();
        });
    }
    bool InWaterDistrict(engine::Vector2 plane) override {
        const engine::Vector2Int c{static_cast<int>(std::floor(plane.x)), static_cast<int>(std::floor(-plane.y))};
        return std::find(waterCells.begin(), waterCells.end(), c) != waterCells.end();
    }
};

inline std::shared_ptr<BigFireCurvesConfig> NeutralCurves() {
    auto c = std::make_shared<BigFireCurvesConfig>();
    c->fireCurve = c->burningOutCurve = c->burnedOutCurve = {{{0, 0}, {1, 1}}};
    c->fireDecayOnRain = c->fireDecayOnFuel = {{{0, 1}}};
    return c;
}

inline std::shared_ptr<WeatherForecast> Weather(float windSpeed, float windDir, float rain) {
    auto w = std::make_shared<WeatherForecast>();
    w->windSpeed.assign(WeatherForecast::kSamples, windSpeed);
    w->windDir.assign(WeatherForecast::kSamples, windDir);
    w->precipitation.assign(WeatherForecast::kSamples, rain);
    w->temperature.assign(WeatherForecast::kSamples, 15);
    return w;
}

// The grids holder's fire grid over map data of 2 x 2 tiles, in calm dry
// weather during a duty, its routines run on the test's runner.
inline BigFireGrid& HolderFireGrid(GridsParent& holder, std::shared_ptr<MinigridData> data,
                                   std::shared_ptr<IFireRoads> roads, engine::RoutineRunnerForTests& runner) {
    holder.FireGrid = std::make_unique<BigFireGrid>();
    BigFireGrid& grid = *holder.FireGrid;
    grid.inDuty = [] { return true; };
    grid.fireLayerVisible = [] { return false; };
    grid.startRoutine = [&runner](engine::Routine r) { runner.Start(std::move(r)); };
    grid.Init(nullptr, 2, 2, NeutralCurves(), std::move(data), Weather(0, 0, 0), std::move(roads));
    return grid;
}

// A fire grid over fakes; routines run on the test's runner.
class GridsFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        HazardServices::SetIncidents(&incidents);
        HazardServices::SetUnits(&units);
        HazardServices::SetCity(&city);
        GameRandom::SetShared(&random);
    }
    void TearDown() override {
        grid.reset();
        HazardServices::SetIncidents(nullptr);
        HazardServices::SetUnits(nullptr);
        HazardServices::SetCity(nullptr);
        GameRandom::SetShared(nullptr);
        EngineFixture::TearDown();
    }
    BigFireGrid& Make(std::shared_ptr<MinigridData> data, std::shared_ptr<IFireRoads> roadGraph,
                      std::shared_ptr<const BigFireCurvesConfig> curves = NeutralCurves(),
                      std::shared_ptr<WeatherForecast> weather = nullptr) {
        grid = std::make_unique<BigFireGrid>();
        grid->startRoutine = [this](engine::Routine r) { runner.Start(std::move(r)); };
        grid->inDuty = [] { return true; };
        grid->fireLayerVisible = [] { return true; };
        const int per = data && data->resolution > 0 ? data->resolution : 4;
        const int tilesW = data ? std::max(1, static_cast<int>(data->fireFuel.empty() ? 0 : data->fireFuel[0].size()) / per) : 1;
        const int tilesH = data ? std::max(1, static_cast<int>(data->fireFuel.size()) / per) : 1;
        grid->Init(nullptr, tilesW, tilesH, std::move(curves), std::move(data), std::move(weather), std::move(roadGraph));
        return *grid;
    }
    void Light(int x, int y, double value) {
        runner.Start(grid->AddFire(x, y, value, true));
        runner.RunToEnd();
    }

    std::unique_ptr<BigFireGrid> grid;
    engine::RoutineRunnerForTests runner;
    FakeIncidents incidents;
    FakeUnits units;
    FakeCity city;
    FixedRandom random;
};

}  // namespace gridtest
