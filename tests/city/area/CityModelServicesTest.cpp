/*
 * Checks the answers CityModelServices gives about a city: its land and water districts, names,
 * career points, selection and filter. The fixture puts a CityArea on a game object and fills its
 * district lists through two helpers, and the services reach that area through a callback reading
 * a fixture field. Selection and filter come instead from static ViewData, which is cleared after
 * each test. Lifetime is tested too: a district's pointer is shared between questions and expires
 * with the district.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "city/area/CityArea.h"
#include "city/area/CityModelServices.h"
#include "city/area/District.h"
#include "city/area/WaterDistrict.h"
#include "city/view/ViewData.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "foundation/geo/WebMercatorMapper.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/water/WaterArea.h"
#include "mapdata/water/WaterDistrictPolygons.h"

namespace {

using ObjectType = ManagementObject::ObjectType;

Polygon::Ptr Square(float x, float z, float side) {
    return Polygon::PolygonWithPoints({{x, z}, {x + side, z}, {x + side, z + side}, {x, z + side}});
}

// A city area with land districts in a given order and water districts over
// squares of given sides.
class CityModelServicesTest : public engine::testing::EngineFixture {
protected:
    // The base fixture is set up before any game object is created. The root's transform then
    // serves as parent for the districts the helpers make.
    void SetUp() override {
        EngineFixture::SetUp();
        root = engine::GameObject::Create("city");
        area = root->AddComponent<CityArea>();
    }
    // Selection and filter are static, so they would outlast the test and leak into the next one.
    // They are cleared while the engine fixture still stands.
    void TearDown() override {
        ViewData::Clear();
        EngineFixture::TearDown();
    }

    // Appends to the area's list, so the order of calls becomes the city's order. The raw pointer
    // returned is for comparing and for reaching the record; the component belongs to its game
    // object.
    District* Land(std::int64_t id, const std::string& name) {
        auto* d = engine::GameObject::Create(name, root->transform())->AddComponent<District>();
        auto bounds = std::make_shared<DistrictBounds>();
        bounds->id = id;
        bounds->name = name;
        d->DistrictBounds = bounds;
        area->Districts.emplace_back(d);
        return d;
    }

    WaterDistrict* Water(const std::string& name, float x, float side, bool isNew) {
        auto* d = engine::GameObject::Create(name, root->transform())->AddComponent<WaterDistrict>();
        d->polygons = std::make_shared<WaterDistrictPolygons>(Square(x, 0, side), mapper, 200, 200);
        d->polygons->Name = name;
        // As the city makes it: the record takes the body's name.
        d->DistrictBounds = std::make_shared<DistrictBounds>();
        // The list size is read before the district is appended, which gives each one its own id
        // counting down: the first gets WATER_ID, the second WATER_ID - 1.
        d->DistrictBounds->id = WaterDistrictSetup::WATER_ID - static_cast<int64_t>(area->WaterDistricts.size());
        d->DistrictBounds->name = name;
        d->SpawnInitialSquads = isNew;
        area->WaterDistricts.emplace_back(d);
        return d;
    }

    std::shared_ptr<WebMercatorMapper> mapper = std::make_shared<WebMercatorMapper>(5421000.0f, 826000.0f, 14, 4.0f);
    engine::Handle<engine::GameObject> root;
    CityArea* area = nullptr;
    // The lambda reads the field on every call instead of keeping its value, so the services see
    // the area SetUp makes and also the null a test puts there.
    CityModelServices services{[this] { return area; }};
};

TEST_F(CityModelServicesTest, WithoutACityTheNullAnswersStand) {
    area = nullptr;
    EXPECT_TRUE(services.CityHasWater()) << "water units are kept until a city is known";
    EXPECT_TRUE(services.CityHasWaterDistricts());
    EXPECT_EQ(services.CityCareerPoints(), 0);
    EXPECT_TRUE(services.LandDistricts().empty());
    EXPECT_TRUE(services.WaterDistricts().empty());
    EXPECT_EQ(services.SelectedDistrict(), nullptr);
}

TEST_F(CityModelServicesTest, LandDistrictsInTheCityOrderAndTheSamePointerWhileTheyLive) {
    District* harbour = Land(7, "Harbour");
    District* abbey = Land(3, "Abbey");
    Water("Bay", 30, 10, false);

    {
        // These lists hold strong pointers, so they stay inside the block: left alive, they would
        // keep the district's pointer from expiring in the check further down.
        const auto land = services.LandDistricts();
        ASSERT_EQ(land.size(), 2u) << "water districts are not land";
        EXPECT_EQ(land[0].get(), harbour) << "the city's order, not by id or name";
        EXPECT_EQ(land[1].get(), abbey);
        EXPECT_EQ(services.DistrictName(*land[1]), "Abbey");
        EXPECT_EQ(services.AreasNames(*area), (std::vector<std::string>{"Harbour", "Abbey"}));

        const auto all = services.AllDistricts(*area);
        ASSERT_EQ(all.size(), 3u);
        EXPECT_EQ(all[0], land[0]) << "one pointer per district, whichever question handed it out";
        EXPECT_EQ(services.DistrictName(*all[2]), "≋Bay") << "a water district names itself";
    }

    // The game state keeps districts by weak pointer: it must last between
    // questions and end with the district.
    std::weak_ptr<District> held = services.LandDistricts()[1];
    std::weak_ptr<District> kept = services.LandDistricts()[0];
    EXPECT_EQ(held.lock().get(), abbey);
    engine::Object::Destroy(abbey->gameObject());
    // The check comes after one frame has run, not straight after the Destroy call.
    RunFrames(1);
    EXPECT_TRUE(held.expired()) << "a destroyed district's pointer ends with it, before any other question";
    EXPECT_EQ(services.LandDistricts().size(), 1u);
    EXPECT_EQ(kept.lock().get(), harbour);
}

TEST_F(CityModelServicesTest, WaterDistrictsCarryTheirWaterAreaAndWhetherTheyAreNew) {
    EXPECT_FALSE(services.CityHasWaterDistricts());
    EXPECT_FALSE(services.CityHasWater()) << "no water area yet";

    Land(1, "Old Town");
    // Sides of 10 and 20 give areas of about 100 and 400, and the new flag differs too, so swapped
    // entries would show.
    WaterDistrict* lake = Water("Lake", 30, 10, true);
    WaterDistrict* sea = Water("Sea", 60, 20, false);
    area->WaterArea = std::make_shared<WaterArea>(std::vector<std::shared_ptr<WaterData>>{}, mapper, false, 200.0f, 200.0f);
    EXPECT_FALSE(services.CityHasWater()) << "a water area without bodies is not valid";
    area->WaterArea->waterDistrictPolygons = {lake->polygons, sea->polygons};
    EXPECT_TRUE(services.CityHasWater());
    EXPECT_TRUE(services.CityHasWaterDistricts());

    const auto water = services.WaterDistricts();
    ASSERT_EQ(water.size(), 2u);
    EXPECT_EQ(water[0].district.get(), lake);
    EXPECT_FLOAT_EQ(water[0].absArea, lake->polygons->Water->absArea());
    EXPECT_NEAR(water[0].absArea, 100, 1);
    EXPECT_TRUE(water[0].spawnInitialSquads);
    EXPECT_EQ(water[1].district.get(), sea);
    EXPECT_NEAR(water[1].absArea, 400, 1);
    EXPECT_FALSE(water[1].spawnInitialSquads);
}

TEST_F(CityModelServicesTest, CareerPointsAreTheLandDistrictsSum) {
    District* a = Land(1, "A");
    District* b = Land(2, "B");
    a->DistrictBounds->SetCareerPoints(4);
    b->DistrictBounds->SetCareerPoints(9);
    EXPECT_EQ(services.CityCareerPoints(), 13);
}

TEST_F(CityModelServicesTest, MapViewSelectionAndServiceFilter) {
    District* a = Land(1, "A");
    ViewData::SelectDistrict(a, false);
    EXPECT_EQ(services.SelectedDistrict().get(), a);
    EXPECT_EQ(services.SelectedDistrict(), services.LandDistricts()[0]);

    ViewData::ChangeFilter(true, ObjectType::FIRE);
    // FIRE is the squad filter by now. This call must turn the current mode to POLICE and leave
    // FIRE where it is.
    services.ChangeFilter(ObjectType::POLICE);
    EXPECT_EQ(ViewData::CurrentFilterMode(), ObjectType::POLICE);
    EXPECT_EQ(ViewData::FilterModeWithFilterSquad(), ObjectType::FIRE) << "the squad filter is left alone";
}

}  // namespace
