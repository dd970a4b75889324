#pragma once
// A current game for facade tests: the provider answers `game`, the configured
// values are the defaults (or the test's own), and the model's services are a
// fake the test fills.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelServices.h"
#include "model/game/ModelServicesSwap.h"
#include "model/game/ModelSettings.h"

// Roster figures keyed by member object: the team-member model is not needed.
class FakeModelServices : public IModelServices,
                          public IModelCity,
                          public IModelUnits,
                          public IModelDispatchers,
                          public IModelToasts {
public:
    int CityCareerPoints() const override { return cityCareerPoints; }
    bool CityHasWater() const override { return hasWater; }
    bool CityHasWaterDistricts() const override { return hasWaterDistricts; }
    int DispatchersSalaries() const override { return dispatcherSalaries; }
    // With realRoster the squads' own sums run over the game's roster.
    int64_t SquadSalaries(const LevelData& game, bool onlyOutsideBase) const override {
        // The qualified call runs the base class's own sum. A plain SquadSalaries call would
        // dispatch back to this override and recurse without end.
        if (realRoster) return IModelServices::SquadSalaries(game, onlyOutsideBase);
        // With realRoster off the roster is ignored. For allSquadSalaries = 500 and
        // fieldSquadSalaries = 200, onlyOutsideBase = true gives 200 and false gives 500; the two
        // are independent, so a test sets both if both are asked.
        return onlyOutsideBase ? fieldSquadSalaries : allSquadSalaries;
    }
    int64_t SquadsMaintenance(const LevelData& game, bool onlyOutsideBase) const override {
        if (realRoster) return IModelServices::SquadsMaintenance(game, onlyOutsideBase);
        return onlyOutsideBase ? fieldMaintenance : allMaintenance;
    }
    // Looked up by the member's address, and at() throws std::out_of_range for a member the test
    // gave no salary. A forgotten entry therefore shows up as a failure and not as a zero in a
    // total.
    int64_t MemberSalary(const TeamMember& m) const override { return salary.at(&m); }
    int64_t InjuredOnDutyNumber(const TeamMember& m) const override { return injuredOn.at(&m); }
    std::vector<std::string> VehicleTypeIds() const override { return vehicleTypeIds; }
    std::vector<std::pair<std::string, int>> VehicleUnlockDuties() const override { return vehicleDuties; }
    std::vector<std::pair<std::string, int>> GearUnlockDuties() const override { return gearDuties; }
    // One entry per call, holding that call's whole list: a mail for two vehicles followed by a
    // mail for one leaves two entries of sizes 2 and 1.
    void SendVehicleMails(const std::vector<std::shared_ptr<VehicleInstance>>& v) override { vehicleMails.push_back(v); }
    void SendGearMails(const std::vector<std::shared_ptr<GearType>>& g) override { gearMails.push_back(g); }

    void SpawnSquad(const std::shared_ptr<Squad>& s, const std::shared_ptr<District>& d) override {
        spawned.emplace_back(s, d);
    }
    void RemoveSquadFromMap(const std::shared_ptr<Squad>& s) override { removedFromMap.push_back(s); }
    void ForceFinishDuty(bool ignoreAll, bool gameOver, const std::string& reason) override {
        forcedFinish.push_back({ignoreAll, gameOver, reason});
    }
    // Answers true until the test puts a type in lostServices, so by default no service counts as
    // lost.
    bool HasNonWaterUnitOfType(ManagementObject::ObjectType t) const override { return !lostServices.count(t); }
    std::shared_ptr<District> SelectedDistrict() const override { return selectedDistrict; }
    void ChangeFilter(ManagementObject::ObjectType t) override { filters.push_back(t); }
    std::string DistrictName(const District& d) const override { return districtNames.at(&d); }
    std::vector<std::shared_ptr<District>> LandDistricts() const override { return landDistricts; }
    std::vector<WaterDistrictInfo> WaterDistricts() const override { return waterDistricts; }
    void ShowToast(const std::string& text, float seconds, ToastKind) override { toasts.emplace_back(text, seconds); }
    // Repeated calls hand out the same forecast object, so a change made through one result is
    // seen through the others. The request is noted even when the answer is null.
    std::shared_ptr<WeatherForecast> NewWeather(int32_t month, bool night) override {
        weatherAsked.emplace_back(month, night);
        return weather;
    }

    // Records the id before answering, and answers with the same `cached` whatever the id is.
    // Null, the default, stands for nothing in the cache.
    std::shared_ptr<DistrictsData> CachedDistrictsData(int64_t osmId) const override {
        cacheAsked.push_back(osmId);
        return cached;
    }
    engine::Routine DistrictsFromLocationService(int64_t osmId, std::shared_ptr<WebServiceAnswer> answer) override {
        requested.push_back(osmId);
        // The id is noted in either case. With `request` set, the test's routine gets the answer
        // object to fill; with it empty, the base class's own behaviour runs.
        return request ? request(answer) : IModelServices::DistrictsFromLocationService(osmId, answer);
    }

    int cityCareerPoints = 0;
    std::shared_ptr<DistrictsData> cached;
    // Mutable because CachedDistrictsData is const yet has to record what it was asked.
    mutable std::vector<int64_t> cacheAsked;
    std::vector<int64_t> requested;
    std::function<engine::Routine(std::shared_ptr<WebServiceAnswer>)> request;
    bool hasWater = false, hasWaterDistricts = false;
    int dispatcherSalaries = 0;
    bool realRoster = false;
    int64_t allSquadSalaries = 0, fieldSquadSalaries = 0, allMaintenance = 0, fieldMaintenance = 0;
    std::map<const TeamMember*, int64_t> salary, injuredOn;
    std::vector<std::string> vehicleTypeIds;
    std::vector<std::pair<std::string, int>> vehicleDuties, gearDuties;
    std::vector<std::vector<std::shared_ptr<VehicleInstance>>> vehicleMails;
    std::vector<std::vector<std::shared_ptr<GearType>>> gearMails;

    struct Finish {
        // ForceFinishDuty fills this by position, so the field order must follow its parameters.
        // Swapping the two flags would still compile and mix them up.
        bool ignoreAll, gameOver;
        std::string reason;
    };
    std::vector<std::pair<std::shared_ptr<Squad>, std::shared_ptr<District>>> spawned;
    std::vector<std::shared_ptr<Squad>> removedFromMap;
    std::vector<Finish> forcedFinish;
    std::set<ManagementObject::ObjectType> lostServices;
    std::shared_ptr<District> selectedDistrict;
    std::vector<ManagementObject::ObjectType> filters;
    std::map<const District*, std::string> districtNames;
    std::vector<std::shared_ptr<District>> landDistricts;
    std::vector<WaterDistrictInfo> waterDistricts;
    std::vector<std::pair<std::string, float>> toasts;
    // The forecast the city's generator gives (none by default), and the
    // months and day/night it was asked for.
    std::shared_ptr<WeatherForecast> weather;
    std::vector<std::pair<int32_t, bool>> weatherAsked;

    // A district the city would own; only its identity and name matter here.
    std::shared_ptr<District> NewDistrict(const std::string& name) {
        auto block = std::make_shared<int>(0);
        // The aliasing constructor shares ownership of the int block while pointing at its
        // address, so two districts held at the same time never compare equal. The name is filed
        // under that address, which is what DistrictName looks up.
        std::shared_ptr<District> d(block, reinterpret_cast<District*>(block.get()));
        districtNames[d.get()] = name;
        return d;
    }
};

class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The services are swapped in before the LevelData is built, so anything its construction
        // might ask of them already reaches the fake.
        modelSwap.emplace(services);
        game = std::make_shared<LevelData>();
        game->activeStatistics = std::make_shared<Statistics>();
    }
    // Ends the services swap here and not in the destructor, while the fake and the game are still
    // alive.
    void TearDown() override { modelSwap.reset(); }

    ModelSettings settings;
    std::shared_ptr<FakeModelServices> services = std::make_shared<FakeModelServices>();
    // Optional so that the swap can begin in SetUp and end in TearDown instead of lasting as long
    // as the fixture object.
    std::optional<ModelServicesSwap<FakeModelServices>> modelSwap;
    std::shared_ptr<LevelData> game;

private:
    // The lambda reads `settings` when it is called, so a test may change a value at any point
    // before the code under test asks. Declared after the members the lambdas read, the two swaps
    // are destroyed before them.
    SeamSwap<std::remove_reference_t<decltype(ModelSettings::Source())>> settingsSource_{
        ModelSettings::Source(), [this] { return settings; }};
    // Reads the `game` member on each call: a test that assigns another LevelData, or resets the
    // pointer, changes what the model sees from then on.
    SeamSwap<std::remove_reference_t<decltype(LevelDataHelper::levelDataProvider())>> currentGame_{
        LevelDataHelper::levelDataProvider(), [this] { return game; }};
};

// Team members are only compared by identity here, so any object will do.
inline std::shared_ptr<TeamMember> FakeMember() {
    auto block = std::make_shared<int>(0);
    return std::shared_ptr<TeamMember>(block, reinterpret_cast<TeamMember*>(block.get()));
}
