#pragma once
// What the duty controller's city set-up asks of the subsystems above the
// model (scenario events, the city's function library and weather, incident
// types and generators, calls, the management screen, better points of
// interest, squads, grids and map layers). Each step has a do-nothing default;
// the running game answers through CitySetUpSteps, whose steps the libraries
// fill, and tests install recording fakes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Seam.h"

class CityArea;
struct CityData;
class LevelData;

class ICitySetUp {
public:
    virtual ~ICitySetUp() = default;
    // Stage 1: forget the initialised scenario events, make the city's
    // function library.
    virtual void BeginCity(const std::shared_ptr<CityData>& /*cityData*/,
                           const std::shared_ptr<CityArea>& /*cityArea*/) {
                               SeamBase::DefaultReached("ICitySetUp::BeginCity");
                           }
    // Stage 2: publish the stored forecast, or a new one from the city's
    // climate for the duty's month and shift (through the model's services).
    virtual void PublishWeather(const std::shared_ptr<LevelData>& game, const std::shared_ptr<CityArea>& area,
                                int month, bool dayShift);
    // Stage 3: the incident catalogue, run to its end.
    virtual engine::Routine LoadIncidentTypes();
    // Stage 4: the land generator, the water one when the city has water, the
    // call catalogue.
    virtual void CreateGeneratorsAndCalls(const std::shared_ptr<CityArea>& /*area*/) {
        SeamBase::DefaultReached("ICitySetUp::CreateGeneratorsAndCalls");
    }
    // Stage 5, only with loadtextCallsInLoading.
    virtual engine::Routine LoadCallsWhenLoading();
    // Stage 6: the management screen's district selectors.
    virtual void ManagementFinishLoadingCityData(const std::shared_ptr<CityArea>& /*area*/) {
        SeamBase::DefaultReached("ICitySetUp::ManagementFinishLoadingCityData");
    }
    // Stage 8: the land districts whose better points of interest are made,
    // one per call.
    virtual int LandDistrictCount(const std::shared_ptr<CityArea>& /*area*/) {
        SeamBase::DefaultReached("ICitySetUp::LandDistrictCount");
        return 0;
    }
    virtual void GenerateBetterPoi(const std::shared_ptr<CityArea>& /*area*/, int /*district*/) {
        SeamBase::DefaultReached("ICitySetUp::GenerateBetterPoi");
    }
    // Stage 10: the saved squads on the map (before the starting squads are
    // made), then every unit at its home and the facilities placed.
    // By default the units on the map (DutyServices::Units) do both.
    virtual void SpawnSquads(const std::shared_ptr<LevelData>& game);
    virtual void PlaceSquadsAndFacilities(const std::shared_ptr<LevelData>& game);
    // The starting vehicles of a custom start, in order; none otherwise (the
    // starting squads then come from the city).
    virtual std::optional<std::vector<std::string>> CustomStartVehicles() {
        SeamBase::DefaultReached("ICitySetUp::CustomStartVehicles");
        return std::nullopt;
    }
    // Stage 11: the grids holder and the incident spawner.
    virtual void CreateGridsAndSpawner(const std::shared_ptr<CityData>& /*cityData*/) {
        SeamBase::DefaultReached("ICitySetUp::CreateGridsAndSpawner");
    }
    // Stage 12.
    virtual void InitMapLayers() { SeamBase::DefaultReached("ICitySetUp::InitMapLayers"); }
};

// The city set-up as the running game answers it. Each stage runs the steps
// the libraries above fill, in the order written here (not the order of the
// installs): a step is filled by the one library that does it. An empty step
// is skipped and counted as a reached default; the model's own stages
// (the weather, the squads) run where the stage says.
class CitySetUpSteps : public ICitySetUp {
public:
    using Area = std::shared_ptr<CityArea>;
    using Game = std::shared_ptr<LevelData>;

    // Stage 1: the city's function library.
    static SeamFn<void(const std::shared_ptr<CityData>&, const Area&)> makeCityFuncLibrary;
    static SeamFn<engine::Routine()> loadIncidentTypes;
    // Stage 4: the generators, then the call scheduler that reads the city's places.
    static SeamFn<void(const Area&)> createGenerators;
    static SeamFn<void(const Area&)> createCallScheduler;
    static SeamFn<engine::Routine()> loadCallsWhenLoading;
    static SeamFn<void(const Area&)> managementFinishLoadingCityData;
    static SeamFn<int(const Area&)> landDistrictCount;
    static SeamFn<void(const Area&, int)> generateBetterPoi;
    // Stage 10: after the model's squads are back at their homes.
    static SeamFn<void(const Game&)> placeFacilities;
    static SeamFn<std::optional<std::vector<std::string>>()> customStartVehicles;
    // Stage 11: the grids first, since the spawner's incidents burn and flood them.
    static SeamFn<void(const std::shared_ptr<CityData>&)> createGrids;
    static SeamFn<void(const std::shared_ptr<CityData>&)> createSpawner;
    // Stage 12: the map view's fire layer, then the duty screen's layer buttons that show it.
    static SeamFn<void()> showFireLayer;
    static SeamFn<void()> initLayerButtons;

    void BeginCity(const std::shared_ptr<CityData>& cityData, const Area& area) override {
        makeCityFuncLibrary(cityData, area);
    }
    engine::Routine LoadIncidentTypes() override {
        return loadIncidentTypes ? loadIncidentTypes() : ICitySetUp::LoadIncidentTypes();
    }
    void CreateGeneratorsAndCalls(const Area& area) override {
        createGenerators(area);
        createCallScheduler(area);
    }
    engine::Routine LoadCallsWhenLoading() override {
        return loadCallsWhenLoading ? loadCallsWhenLoading() : ICitySetUp::LoadCallsWhenLoading();
    }
    void ManagementFinishLoadingCityData(const Area& area) override { managementFinishLoadingCityData(area); }
    int LandDistrictCount(const Area& area) override { return landDistrictCount(area); }
    void GenerateBetterPoi(const Area& area, int district) override { generateBetterPoi(area, district); }
    void PlaceSquadsAndFacilities(const Game& game) override {
        ICitySetUp::PlaceSquadsAndFacilities(game);
        placeFacilities(game);
    }
    std::optional<std::vector<std::string>> CustomStartVehicles() override {
        return customStartVehicles();
    }
    void CreateGridsAndSpawner(const std::shared_ptr<CityData>& cityData) override {
        createGrids(cityData);
        createSpawner(cityData);
    }
    void InitMapLayers() override {
        showFireLayer();
        initLayerButtons();
    }
};

struct CitySetUpServices {
    static ICitySetUp& SetUp() { return setUp.Get(); }
    static Seam<ICitySetUp> setUp;
};
