#include "calls/CallsWiring.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calls/scheduler/CallServices.h"
#include "incidents/IncidentsServices.h"
#include "model/duty/CitySetUpServices.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/story/ScenarioConversations.h"

namespace {

// The city set-up's call stages; every other stage goes to the set-up
// installed before.
class CallsCitySetUp : public ICitySetUp {
public:
    explicit CallsCitySetUp(ICitySetUp& inner) : inner_(inner) {}

    void BeginCity(const std::shared_ptr<CityData>& cityData, const std::shared_ptr<CityArea>& area) override {
        inner_.BeginCity(cityData, area);
    }
    void PublishWeather(const std::shared_ptr<LevelData>& game, const std::shared_ptr<CityArea>& area, int month,
                        bool dayShift) override {
        inner_.PublishWeather(game, area, month, dayShift);
    }
    engine::Routine LoadIncidentTypes() override { return inner_.LoadIncidentTypes(); }
    // The generators first, then the city's call scheduler with its empty catalogue.
    void CreateGeneratorsAndCalls(const std::shared_ptr<CityArea>& area) override {
        inner_.CreateGeneratorsAndCalls(area);
        auto scheduler = std::make_shared<ScenarioConversations>(IncidentsServices::CityFuncLibrary());
        scheduler->CityArea = area;
        CallServices::scheduler = std::move(scheduler);
    }
    engine::Routine LoadCallsWhenLoading() override { return LoadCalls(inner_.LoadCallsWhenLoading()); }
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

private:
    // The duty controller's list of calls to read while the city loads.
    static engine::Routine LoadCalls(engine::Routine before) {
        co_yield std::move(before);
        std::shared_ptr<ScenarioConversations> scheduler = CallServices::scheduler;
        GameManager* manager = GameManager::instance();
        if (scheduler && manager) co_yield scheduler->LoadAllCallLoadAll(manager->idCallsToLoadWhenLoading);
    }

    ICitySetUp& inner_;
};

// The duty's call steps; every other step goes to the calls service installed before.
class CallsDutyCalls : public IDutyCalls {
public:
    explicit CallsDutyCalls(IDutyCalls& inner) : inner_(inner) {}

    bool HasCurrentConversation() const override { return inner_.HasCurrentConversation(); }
    bool IsRollingConversation() const override { return inner_.IsRollingConversation(); }
    void IterateUnmappedCalls() override { inner_.IterateUnmappedCalls(); }
    void ClearStartedCalls() override {
        inner_.ClearStartedCalls();
        if (CallServices::scheduler) CallServices::scheduler->ClearStartedCallsList();
    }
    void ForgetPlayedConversations() override { inner_.ForgetPlayedConversations(); }
    void SetUpNextDuty(const LevelData& game, int32_t extraCalls) override { inner_.SetUpNextDuty(game, extraCalls); }
    void RemoveSetLocationEvent() override { inner_.RemoveSetLocationEvent(); }
    void DispatchersCustomUpdate() override { inner_.DispatchersCustomUpdate(); }
    void CleanDispatcherStatic() override { inner_.CleanDispatcherStatic(); }
    void SetLastRadioMessageTime(double realTime) override { inner_.SetLastRadioMessageTime(realTime); }
    int32_t RunAnyCallsGenerator() override { return inner_.RunAnyCallsGenerator(); }

private:
    IDutyCalls& inner_;
};

}  // namespace

void CallsWiring::Install() {
    static CallsCitySetUp setUp(CitySetUpServices::SetUp());
    CitySetUpServices::setUp = &setUp;
    static CallsDutyCalls calls(DutyServices::Calls());
    DutyServices::calls = &calls;
}
