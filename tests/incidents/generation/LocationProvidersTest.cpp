// Where incidents find their places: the district first and the whole city
// after, the road of the provider's district, the call distance, and fire-grid
// cells turned into places.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "foundation/maths/Polygon.h"
#include "incidents/generation/LocationProviders.h"
#include "mapdata/districts/DistrictBounds.h"
#include "tests/incidents/IncidentsTestSupport.h"

namespace {

using incidentstest::FakeDistrictPOI;

class LocationProvidersTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        city = engine::GameObject::Create("city")->AddComponent<CityArea>();
        area = city->SharedHandle();
    }
    std::pair<District*, FakeDistrictPOI*> AddDistrict(const std::string& name, std::set<PoiType> kinds, float x) {
        auto* d = engine::GameObject::Create(name)->AddComponent<District>();
        d->DistrictBounds = std::make_shared<DistrictBounds>();
        auto poi = std::make_shared<FakeDistrictPOI>(kinds, engine::Vector3{x, 0, 0});
        d->SetPoiProvider(poi);
        city->Districts.emplace_back(d);
        return {d, poi.get()};
    }

    CityArea* city = nullptr;
    std::shared_ptr<CityArea> area;
};

TEST_F(LocationProvidersTest, TheDistrictFirstThenTheWholeCityAtTheSameDistance) {
    auto [home, homePoi] = AddDistrict("home", {PoiType::PARK}, 1);
    auto [other, otherPoi] = AddDistrict("other", {PoiType::BANK}, 2);
    CityLocationProvider provider(area, home);
    std::optional<Location> park = provider.GetPOI(PoiType::PARK);
    ASSERT_TRUE(park);
    EXPECT_EQ(park->district, home);
    std::optional<Location> bank = provider.GetPOI(PoiType::BANK);
    ASSERT_TRUE(bank) << "the district lacks the kind: the whole city";
    EXPECT_EQ(bank->district, other);
    EXPECT_EQ(homePoi->distances, std::vector<float>{2.5f});
    EXPECT_EQ(otherPoi->distances, std::vector<float>{2.5f});

    CallLocationProvider call(area);
    ASSERT_TRUE(call.GetPOI(PoiType::BANK));
    EXPECT_EQ(otherPoi->distances.back(), 3.5f) << "calls keep farther from the units";

    // Roads: the provider's district even for a position elsewhere; without a district the city's.
    provider.GetRoadAtPosition({2, 0, 0});
    EXPECT_EQ(homePoi->roadQueries, 1);
    EXPECT_EQ(otherPoi->roadQueries, 0);

    // A city gone: no place, no road.
    CityLocationProvider orphan(std::weak_ptr<CityArea>{}, nullptr);
    EXPECT_FALSE(orphan.GetPOI(PoiType::BANK));
    EXPECT_EQ(orphan.GetRoadAtPosition({}), nullptr);
}

TEST_F(LocationProvidersTest, FireCellsOnTheMapAndTheirPlaces) {
    // A map of 2 x 1 tiles starting at tile (3, 5): cells x 48..79, y 80..95.
    engine::LogCapture log;
    const std::vector<engine::Vector2Int> cells = {{48, 80}, {79, 95}, {80, 80}, {47, 80}, {48, 96}};
    const auto kept = GridLocationProvider::FireCellsInMapRange(cells, {3, 5}, {2, 1});
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], (engine::Vector2Int{0, 0}));
    EXPECT_EQ(kept[1], (engine::Vector2Int{31, 15})) << "span - 1 is on the map";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Skipping fire cell x:80 y:80")) << "x' = span is not";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "-- 32 0 0 -16"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 6u);

    // A centre outside every district goes to the city's first; no road near
    // it: the district's nearest address.
    auto [first, firstPoi] = AddDistrict("first", {}, 0);
    AddDistrict("second", {}, 0);
    std::optional<Location> place = GridLocationProvider::GetLocationBaseOnPosition(*city, {2, 3}, 10);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->district, first);
    EXPECT_EQ(place->position, (engine::Vector3{25, 0, -35}));
    EXPECT_EQ(place->road, nullptr);
    EXPECT_EQ(place->address, "Fixture Street 1");
    EXPECT_EQ(firstPoi->roadQueries, 1);
}

}  // namespace
