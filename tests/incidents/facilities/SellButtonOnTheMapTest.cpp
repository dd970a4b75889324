// A bought station's "$" button as a map object under the player input: it
// lights up under the cursor, a click on it sells the station once and the
// button goes with the marker; while hidden it cannot be clicked.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "city/area/CityArea.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "city/area/District.h"
#include "citybuilder/loading/POIObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/maths/Polygon.h"
#include "incidents/facilities/SellFacilityButton.h"
#include "incidents/facilities/StationMarkers.h"
#include "mapdata/poi/SpawnedPois.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/tiles/OsmPOI.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "tests/incidents/IncidentsTestSupport.h"
#include "tests/city/input/MapInputFixture.h"

namespace {

using engine::MouseButton;

struct CountingPoints : incidentstest::FakeDistrictPOI {
    CountingPoints() : FakeDistrictPOI({}, {}) {}
    int removed = 0;
    std::shared_ptr<OsmPOI> stored;
    std::shared_ptr<IObjectOnMap> RemoveCustomPoi(engine::Vector3, PoiType, IMapDistrict*) override {
        ++removed;
        return stored;
    }
};

class SellButtonOnTheMap : public MapInputFixture {
protected:
    void SetUp() override {
        MapInputFixture::SetUp();
        LevelDataHelper::levelDataProvider() = [held = game] { return held; };
        auto& economy = DevSection<GameConfig>().economy.facilityEconomy;
        economy.poiFirePrice = 25000;
        cityObject = engine::GameObject::Create("city");
        auto* city = cityObject->AddComponent<CityArea>();
        manager->cityArea = city->SharedHandle();
        auto* land = engine::GameObject::Create("land", cityObject->transform())->AddComponent<District>();
        land->SelectionArea = Polygon::PolygonWithPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
        land->poi = points;
        city->Districts.emplace_back(land);
        // Start well past time 0, so the first press is no double click.
        Frames(60);
    }
    // A bought fire station's marker, two map units across, at (5, 5).
    engine::Handle<engine::GameObject> Station() {
        auto point = std::make_shared<OsmPOI>();
        point->worldCoordinates = {engine::Vector3{5, 0, 5}};
        point->x = {5};
        point->y = {5};
        points->stored = point;
        game->spawnedPois->AddPoi(1, point, static_cast<int32_t>(PoiType::FIRE_STATION), true);
        engine::Handle<engine::GameObject> object = engine::GameObject::Create("fire_station_1");
        object->transform()->SetPosition({5, 1, 5});
        object->transform()->SetLocalScale({2, 2, 2});
        services.SetPoiType(*object, PoiType::FIRE_STATION, point);
        return object;
    }
    // A press and its release, then long enough for a single click to arrive.
    void ClickAt(engine::Vector3 at) {
        view.pointer = at;
        Frame();
        Button(MouseButton::Left, true);
        Frame();
        Button(MouseButton::Left, false);
        Frames(30);
    }
    static engine::Color PlateColour(SellFacilityButton& button) {
        return button.spriteRenderer.Get()->renderer->material()->color();
    }

    std::shared_ptr<CountingPoints> points = std::make_shared<CountingPoints>();
    engine::Handle<engine::GameObject> cityObject;
    StationMarkerServices services;
};

TEST_F(SellButtonOnTheMap, AClickSellsTheStationOnceAndTheButtonGoesWithIt) {
    engine::Handle<engine::GameObject> station = Station();
    SellFacilityButton* button = SellFacilityButton::Among(*station);
    ASSERT_NE(button, nullptr);
    engine::Handle<engine::GameObject> buttonObject(button->gameObject());
    // Off the marker's corner: a marker of scale 2 at 5 covers x, z in
    // [5 - s, 5 + s] (s the picture's side), the button [5 + s, 5 + 2s].
    const float s = POIObject::kIconSide;
    const engine::Vector3 onButton = button->transform()->position();
    EXPECT_FLOAT_EQ(onButton.x, 5 + 1.5f * s);
    game->SetMoney(100);

    ClickAt(onButton);
    EXPECT_EQ(game->Money(), 100) << "a hidden button is not on the map";
    EXPECT_EQ(points->removed, 0);

    buttonObject->SetActive(true);
    view.pointer = onButton;
    Frame();
    EXPECT_EQ(PlateColour(*button), button->onHoverSprite);
    view.pointer = {5, 0, 5};
    Frame();
    EXPECT_EQ(PlateColour(*button), button->defaultSprite) << "the marker under the cursor now";

    ClickAt(onButton);
    EXPECT_EQ(game->Money(), 100 + 12500);
    EXPECT_EQ(points->removed, 1);
    EXPECT_TRUE(game->spawnedPois->facilitiesPois.empty()) << "the record goes";
    EXPECT_FALSE(station.Get()) << "the marker goes";
    EXPECT_FALSE(buttonObject.Get()) << "and its button with it";

    ClickAt(onButton);
    EXPECT_EQ(game->Money(), 100 + 12500) << "sold once";
    EXPECT_EQ(points->removed, 1);
}

}  // namespace
