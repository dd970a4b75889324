/*
 * Gives incident code fixed answers for the two things it looks up: the shared names table and a
 * district's points. Lookups returning a PoiInfo all go through one helper, so position, distance,
 * units and flood grid never change the result. Calls that add, delete or reorder points do
 * nothing; a test changes the answers through the public fields. The names table is static and
 * outlasts the test that installed it.
 */
#pragma once
// A district point table the tests fill by hand: which kinds it has, where
// its points stand, and what it was asked.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "mapdata/poi/IDistrictPOI.h"
#include "mapdata/poi/PoiInfo.h"
#include "model/people/PersonDetails.h"

namespace incidentstest {

// Persons built by incidents take their names from the game's names table,
// which the city set-up loads; tests give a small one.
inline void InstallNames() {
    // A table that already has names is kept, so repeated calls are harmless and names loaded
    // earlier are not replaced.
    if (PersonDetails::Builder::names && PersonDetails::Builder::names->names) return;
    auto table = std::make_shared<NamesDatabase>();
    table->names = std::make_shared<Names>();
    // With one entry in each list, a male name drawn from them can only be Adam Stone.
    table->names->maleNames = {"Adam"};
    table->names->femaleNames = {"Eve"};
    table->names->maleSurnames = {"Stone"};
    table->names->femaleSurnames = {"Stone"};
    PersonDetails::Builder::names = table;
}

class FakeDistrictPOI : public IDistrictPOI {
public:
    FakeDistrictPOI(std::set<PoiType> kinds, engine::Vector3 point) : kinds(std::move(kinds)), point(point) {}

    void FillAllPoisForTest() override {}
    bool HasPoiOfType(PoiType type) const override { return kinds.count(type) > 0; }
    std::string GetNearestAddress1Fast(engine::Vector3) override { return address; }
    std::string GetNearestAddress1(engine::Vector3) override { return address; }
    PoiInfo GetPoiOfType(PoiType type) override { return Answer(type); }
    PoiInfo GetPoiOfTypeWithDistanceFromPosition(PoiType type, engine::Vector3, float) override { return Answer(type); }
    PoiInfo GetPoiAwayFromUnitsAndIncydents(PoiType type, const std::vector<IMapUnit*>&, const std::vector<IMapIncident*>&,
                                            float minDistance) override {
        // Noted before the kind is checked, so a request for an absent kind is recorded too;
        // asking with 50 and then 80 leaves {50, 80}.
        distances.push_back(minDistance);
        return Answer(type);
    }
    // Null even for a kind in the set, so HasPoiOfType can say yes while there is no list to walk.
    const PoiObjects* GetPoisOfType(PoiType) const override { return nullptr; }
    PoiInfo GetNextStation(PoiType type) override { return Answer(type); }
    void OrderStationsByDistance() override {}
    std::shared_ptr<IObjectOnMap> DeletePoi(engine::Vector3, PoiType, IMapDistrict*) override { return nullptr; }
    void AddPoi(std::shared_ptr<IObjectOnMap>, PoiType, bool) override {}
    engine::Routine GetClosestPoiOfType(PoiType, engine::Vector3,
                                        std::shared_ptr<engine::RoutineResponse<std::optional<engine::Vector3>>>,
                                        SearchType, std::vector<IMapIncident*>, bool) override {
        // Ends at once without touching the response, which keeps whatever the caller put in it.
        co_return;
    }
    std::shared_ptr<NavConnection> GetClosestRoad(engine::Vector3) const override {
        ++roadQueries;
        return nullptr;
    }
    std::vector<std::shared_ptr<NavConnection>> GetNavConnections() const override { return {}; }
    void AddNavConnections(const std::vector<std::shared_ptr<NavConnection>>&) override {}
    std::shared_ptr<OsmPOI> AddCustomPoi(engine::Vector3, PoiType, IMapDistrict*) override { return nullptr; }
    std::shared_ptr<IObjectOnMap> RemoveCustomPoi(engine::Vector3, PoiType, IMapDistrict*) override { return nullptr; }
    void GenerateBeterPoi() override {}
    PoiInfo GetClosestPoiOfTypeByDistance(PoiType type, engine::Vector3) const override { return Answer(type); }
    PoiInfo GetPoiOfTypeAwayFromFlood(PoiType type, const IFloodGrid&) override { return Answer(type); }

    // Const so that the const lookups can share it; fields other than position and address keep
    // PoiInfo's defaults.
    PoiInfo Answer(PoiType type) const {
        if (!kinds.count(type)) return PoiInfo::UNKNOWN;
        PoiInfo info;
        info.position = point;
        info.address = address;
        return info;
    }

    std::set<PoiType> kinds;
    engine::Vector3 point;
    std::string address = "Fixture Street 1";
    std::vector<float> distances;
    // Mutable because GetClosestRoad is const yet has to count its calls.
    mutable int roadQueries = 0;
};

}  // namespace incidentstest
