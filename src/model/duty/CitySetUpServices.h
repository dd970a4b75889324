#pragma once
// What the duty controller's city set-up asks of the subsystems above the
// model (scenario events, the city's function library and weather, incident
// types and generators, calls, the management screen, better points of
// interest, squads, grids and map layers). Each step has a do-nothing default
// until its owner fills it; the composition root installs the real ones.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/Seam.h"

class CityArea;
class CityData;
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

// A set-up step wrapper's base: every step goes to the set-up installed
// before, so a wrapper overrides only the steps it adds to.
class CitySetUpForwarder : public ICitySetUp {
public:
    explicit CitySetUpForwarder(ICitySetUp& inner) : inner_(inner) {}
    void BeginCity(const std::shared_ptr<CityData>& cityData, const std::shared_ptr<CityArea>& cityArea) override {
        inner_.BeginCity(cityData, cityArea);
    }
    void PublishWeather(const std::shared_ptr<LevelData>& game, const std::shared_ptr<CityArea>& area, int month,
                        bool dayShift) override {
        inner_.PublishWeather(game, area, month, dayShift);
    }
    engine::Routine LoadIncidentTypes() override { return inner_.LoadIncidentTypes(); }
    void CreateGeneratorsAndCalls(const std::shared_ptr<CityArea>& area) override {
        inner_.CreateGeneratorsAndCalls(area);
    }
    engine::Routine LoadCallsWhenLoading() override { return inner_.LoadCallsWhenLoading(); }
    void ManagementFinishLoadingCityData(const std::shared_ptr<CityArea>& area) override {
        inner_.ManagementFinishLoadingCityData(area);
    }
    int LandDistrictCount(const std::shared_ptr<CityArea>& area) override { return inner_.LandDistrictCount(area); }
    void GenerateBetterPoi(const std::shared_ptr<CityArea>& area, int district) override {
        inner_.GenerateBetterPoi(area, district);
    }
    void SpawnSquads(const std::shared_ptr<LevelData>& game) override { inner_.SpawnSquads(game); }
    void PlaceSquadsAndFacilities(const std::shared_ptr<LevelData>& game) override {
        inner_.PlaceSquadsAndFacilities(game);
    }
    std::optional<std::vector<std::string>> CustomStartVehicles() override { return inner_.CustomStartVehicles(); }
    void CreateGridsAndSpawner(const std::shared_ptr<CityData>& cityData) override {
        inner_.CreateGridsAndSpawner(cityData);
    }
    void InitMapLayers() override { inner_.InitMapLayers(); }

protected:
    ICitySetUp& inner_;
};

struct CitySetUpServices {
    static ICitySetUp& SetUp() { return setUp.Get(); }
    static inline Seam<ICitySetUp> setUp{"CitySetUpServices::setUp"};
};
