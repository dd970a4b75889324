// The player's placement cursors over a small map: a click after a drag of
// the map places nothing, drones may go over water and cameras may not, a
// station needs a district's road cell outside water, a port snaps to the
// water's edge, and cancelling refunds only while placing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "city/cursors/PlacementCursors.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "foundation/assets/TemplateDatabase.h"
#include "mapdata/MapServices.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/input/IMapInput.h"
#include "tests/model/input/FakeMapInput.h"

namespace {

// Stands for a district by its address alone: the tests compare pointers, and the other answers
// are empty.
class FakeDistrict : public IMapDistrict {
public:
    explicit FakeDistrict(std::int64_t id) : id_(id) {}
    std::int64_t Id() const override { return id_; }
    std::string ObjectName() const override { return "d" + std::to_string(id_); }
    IDistrictPOI* DistrictPoi() override { return nullptr; }
    std::string GetNearestAddress(engine::Vector3) override { return {}; }
    void ChangeBorderColor(std::optional<engine::Color>) override {}
    engine::Color SelectedBorderColor() const override { return {}; }

private:
    std::int64_t id_;
};

// Land west of x = 10, water east of it; roads along z = 0 (|z| < 1); the
// roads west of x = -5 belong to no district; the ports polygon covers z > 5
// of the water, whose edge is x = 10.
class SmallMap : public IPlacementMap {
public:
    FakeDistrict land{1}, water{2};
    struct Added {
        IMapDistrict* district;
        engine::Vector3 at;
        PoiType type;
    };
    std::vector<Added> added;

    // Both bounds are exclusive, so with unit cells the road centres lie at z = -0.5 and z = 0.5.
    bool IsRoadCell(engine::Vector3 p) const override { return p.z > -1 && p.z < 1; }
    bool IsWaterCell(engine::Vector3 p) const override { return p.x >= 10; }
    // Answers for points off the road and in the water too: (3, 0, 4) and (11, 0, 0) both give the
    // land district. A refusal there must therefore come from the road or water check, not from a
    // missing district.
    IMapDistrict* DistrictOfNearestRoad(engine::Vector3 p) const override {
        return p.x < -5 ? nullptr : const_cast<FakeDistrict*>(&land);
    }
    IMapDistrict* WaterDistrictAt(engine::Vector3 p) const override {
        return p.x >= 10 ? const_cast<FakeDistrict*>(&water) : nullptr;
    }
    // True outside the ports polygon, with z = 5 itself still good.
    bool IsGoodPointForPort(IMapDistrict&, engine::Vector3 p) const override { return p.z <= 5; }
    // Only x is moved to the edge and z is kept, so (13, 0, 2) becomes (10, 0, 2).
    engine::Vector3 PortPoint(IMapDistrict&, engine::Vector3 p) const override { return {10, 0, p.z}; }
    // Unit cells.
    float CellSize() const override { return 1; }
    engine::Vector3 CellCentre(engine::Vector3 p) const override {
        // Floor, unlike a cast to int, also holds for negative coordinates: -9.2 gives -10 + 0.5 =
        // -9.5, the centre of its own cell.
        return {std::floor(p.x) + 0.5f, 0, std::floor(p.z) + 0.5f};
    }
    bool refuse = false;
    void AddStation(IMapDistrict& district, engine::Vector3 at, PoiType type) const override {
        // Thrown before anything is recorded, so a refused station leaves the list empty.
        if (refuse) throw std::out_of_range("poiType: the provider takes no such station");
        // The interface makes this call const, yet the test needs a record of it; the cast is
        // valid because the fixture's map is not a const object.
        const_cast<SmallMap*>(this)->added.push_back({&district, at, type});
    }
};

class FakeObject : public IPlacingFacility {
public:
    // Held by shared pointer apart from the facility, so a test can still read it after the cursor
    // has let the facility go.
    struct State {
        bool exists = true, visible = true, active = false;
        engine::Vector3 position;
        std::vector<engine::Vector3> placedAt;
        // Highlights is a balance, up on show and down on hide; 0 after a show means that each
        // request was withdrawn.
        int highlights = 0, despawned = 0;
    };
    explicit FakeObject(std::shared_ptr<State> s) : s_(std::move(s)) {}
    bool Exists() const override { return s_->exists; }
    void SetPosition(engine::Vector3 p) override { s_->position = p; }
    void SetVisible(bool v) override { s_->visible = v; }
    void Activate() override { s_->active = true; }
    void Deactivate() override { s_->active = false; }
    void ShowHighlight(const void*) override { ++s_->highlights; }
    void HideHighlight(const void*) override { --s_->highlights; }
    // The sum a cancelled facility gives back in the refund test.
    int32_t Price() const override { return 7000; }
    void Place(engine::Vector3 p) override { s_->placedAt.push_back(p); }
    // Exists turns false from here on, while the count shows whether despawning happened more than
    // once.
    void Despawn() override {
        ++s_->despawned;
        s_->exists = false;
    }

private:
    std::shared_ptr<State> s_;
};

class FakeObjects : public IPlacingFacilities {
public:
    std::shared_ptr<FakeObject::State> last;
    // The type is ignored, so a difference between drones and cameras can only come from the
    // cursor. Each spawn replaces the last state, and checks through it concern the newest object.
    std::unique_ptr<IPlacingFacility> Spawn(FacilitiesObjectType) override {
        last = std::make_shared<FakeObject::State>();
        return std::make_unique<FakeObject>(last);
    }
};

class FakeScreens : public IPlacementScreens {
public:
    int panels = 0;
    // Empty until the cursor says something, which keeps "told to hide" apart from "never told":
    // comparing an empty value with false fails.
    std::optional<bool> hint;
    void ShowPlacingHint(bool shown) override { hint = shown; }
    void ShowFacilityPanel() override { ++panels; }
};

// Runs the real cursors against fakes. The static hooks read the fixture's pointer, camera and
// button, so a test moves the player by setting these fields and calling CustomUpdate; results
// show in the map, the objects, the screens and the two sound counters.
class PlacementCursors : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        game = std::make_shared<LevelData>();
        game->SetMoney(1000);
        // The provider keeps its own share of the level data, which is why TearDown has to replace
        // it as well.
        LevelDataHelper::levelDataProvider() = [held = game] { return held; };
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->SetLevelData(game);
        PlacementServices::facilities = &objects;
        PlacementServices::screens = &screens;
        FacilityCursor::hooks.pointer = [this] { return pointer; };
        FacilityCursor::hooks.cameraPosition = [this] { return camera; };
        // Reading the button also clears it, so one press is seen by one frame; the second update
        // in Click then counts as movement and not as a new press.
        FacilityCursor::hooks.leftButtonDown = [this] { return std::exchange(down, false); };
        FacilityCursor::hooks.interfaceClicked = [] { return false; };
        // Being in management is what makes a finished or cancelled placing open the facility
        // panel.
        FacilityCursor::hooks.inManagement = [] { return true; };
        FacilityCursor::hooks.wrongClick = [this] { ++wrong; };
        FacilityCursor::hooks.buyClick = [this] { ++bought; };
        // The return type is spelled out because a lambda would otherwise return by value, which
        // an abstract map does not allow.
        FacilityCursor::hooks.map = [this]() -> IPlacementMap& { return map; };
    }
    void TearDown() override {
        // The cursors go first, while the level data provider and the engine objects they were
        // made with are still there.
        poi.reset();
        object.reset();
        LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
        EngineFixture::TearDown();
    }
    FakeMapInputMaker input_;
    // These are members so that they are built before SetUp points the statics at this fixture's
    // fakes.
    SeamSwap<decltype(PlacementServices::facilities)> keptFacilities_{PlacementServices::facilities};
    SeamSwap<decltype(PlacementServices::screens)> keptScreens_{PlacementServices::screens};
    SeamSwap<FacilityCursor::Hooks> facilityCursorHooks_{FacilityCursor::hooks, FacilityCursor::Hooks{}};
    bool Listening(IMapClickHandler* cursor) const {
        return manager->userInput()->Listens(cursor);
    }
    // The pointer goes down at one point, the frame runs, and the click comes
    // where the pointer is then.
    bool Click(FacilityCursor& cursor, engine::Vector3 at, engine::Vector3 releaseAt, engine::Vector3 cameraMove = {}) {
        pointer = at;
        down = true;
        cursor.CustomUpdate();
        pointer = releaseAt;
        // The camera is never put back between clicks. Only its movement between press and release
        // matters, so cases in a loop do not disturb each other.
        camera = camera + cameraMove;
        cursor.CustomUpdate();
        return cursor.OnLeftClick(releaseAt);
    }
    bool Click(FacilityCursor& cursor, engine::Vector3 at) { return Click(cursor, at, at); }
    // The fixture owns one object cursor at a time. Each call destroys the former one, so a
    // reference from an earlier call must not be used afterwards.
    FacilitiesObjectCursor& Objects(FacilitiesObjectType type) {
        object = std::make_unique<FacilitiesObjectCursor>();
        EXPECT_TRUE(object->Initialize(type));
        object->Listen();
        return *object;
    }
    // Held apart from the object cursor, so a test can have one of each; a second station cursor
    // replaces the first.
    PoiCreatorCursor& Stations(PoiType type) {
        poi = std::make_unique<PoiCreatorCursor>();
        poi->Initialize(type);
        poi->Listen();
        return *poi;
    }

    std::shared_ptr<LevelData> game;
    GameManager* manager = nullptr;
    SmallMap map;
    FakeObjects objects;
    FakeScreens screens;
    engine::Vector3 pointer, camera;
    bool down = false;
    int wrong = 0, bought = 0;
    std::unique_ptr<FacilitiesObjectCursor> object;
    std::unique_ptr<PoiCreatorCursor> poi;
};

TEST_F(PlacementCursors, AClickAfterTheCameraOrThePointerMovedPlacesNothingAndPlacingGoesOn) {
    struct Case {
        const char* what;
        engine::Vector3 release, cameraMove;
        bool places;
    };
    // Camera and pointer are judged separately and by different limits. In the last case the
    // camera's 0.3 squared is 0.09, under 0.1, while the pointer's 0.39 squared would be 0.15,
    // over that limit, and still the click places. Added together, the two would have refused it.
    for (const Case& c : {Case{"camera moved 0.4 (0.16 > 0.1)", {2, 0, 2}, {0.4f, 0, 0}, false},
                          Case{"pointer travelled 0.5", {2.5f, 0, 2}, {}, false},
                          Case{"camera moved 0.3 (0.09) and pointer 0.39", {2.39f, 0, 2}, {0.3f, 0, 0}, true}}) {
        FacilitiesObjectCursor& cursor = Objects(FacilitiesObjectType::CCTV);
        EXPECT_EQ(Click(cursor, {2, 0, 2}, c.release, c.cameraMove), c.places) << c.what;
        EXPECT_EQ(cursor.objSpawned, !c.places) << c.what;
        EXPECT_EQ(Listening(&cursor), !c.places) << c.what;
        EXPECT_EQ(objects.last->placedAt.size(), c.places ? 1u : 0u) << c.what;
        EXPECT_EQ(wrong, 0) << c.what << ": a drag is no wrong click";
    }
    // The station cursor follows the same rule.
    PoiCreatorCursor& stations = Stations(PoiType::FIRE_STATION);
    // (0, 0, 0) is a dry road cell of the land district, so nothing but the drag can refuse this
    // click.
    EXPECT_FALSE(Click(stations, {0, 0, 0}, {0.5f, 0, 0}));
    EXPECT_TRUE(stations.cursorInitialized);
    EXPECT_TRUE(map.added.empty());
}

TEST_F(PlacementCursors, DronesMayGoOverWaterCamerasMayNot) {
    struct Case {
        FacilitiesObjectType type;
        bool placesOnWater;
    };
    for (const Case& c : {Case{FacilitiesObjectType::DRONE, true}, Case{FacilitiesObjectType::CCTV, false},
                          Case{FacilitiesObjectType::SPEED_CAMERA, false}}) {
        // The cases share one fixture, so the counters start from zero for each.
        wrong = bought = 0;
        screens.panels = 0;
        FacilitiesObjectCursor& cursor = Objects(c.type);
        pointer = {12, 0, 3};
        // The frame alone decides the colour, hides the object and asks for the highlight; these
        // are checked before any click.
        cursor.CustomUpdate();
        EXPECT_EQ(objects.last->active, c.placesOnWater) << "the colour tells the place";
        EXPECT_FALSE(objects.last->visible) << "hidden while placing";
        EXPECT_EQ(objects.last->highlights, 1);
        EXPECT_EQ(Click(cursor, {12, 0, 3}), c.placesOnWater);
        EXPECT_EQ(wrong, c.placesOnWater ? 0 : 1);
        if (c.placesOnWater) {
            ASSERT_EQ(objects.last->placedAt.size(), 1u);
            EXPECT_EQ(objects.last->placedAt[0].x, 12);
            EXPECT_TRUE(objects.last->visible);
            EXPECT_EQ(objects.last->highlights, 0) << "the cursor's highlight request is withdrawn";
            EXPECT_EQ(bought, 1);
            EXPECT_EQ(screens.panels, 1) << "management opens the facilities panel";
            EXPECT_EQ(screens.hint, false);
        } else {
            EXPECT_TRUE(cursor.objSpawned);
            // A refused click leaves the cursor placing. (4, 0, 3) is off the road, which matters
            // to stations but not to cameras.
            EXPECT_TRUE(Click(cursor, {4, 0, 3})) << "the same cursor places on land";
        }
    }
}

TEST_F(PlacementCursors, AStationNeedsADistrictsRoadCellOutsideWaterAndJoinsThatDistrict) {
    struct Case {
        const char* what;
        engine::Vector3 at;
        bool places;
    };
    // Each refused case breaks a single rule: (3, 0, 4) has a district and no road, (11, 0, 0) has
    // road and district but lies in water, and (-8, 0, 0) is a dry road without a district.
    for (const Case& c : {Case{"road in a district", {3, 0, 0.5f}, true}, Case{"no road", {3, 0, 4}, false},
                          Case{"road cell in water", {11, 0, 0}, false},
                          Case{"road of no district", {-8, 0, 0}, false}}) {
        map.added.clear();
        wrong = 0;
        PoiCreatorCursor& cursor = Stations(PoiType::HOSPITAL);
        pointer = c.at;
        cursor.CustomUpdate();
        ASSERT_NE(cursor.cursorIcon, nullptr);
        EXPECT_EQ(cursor.cursorIcon->Color().r == 1, c.places) << c.what << ": active colour only where valid";
        EXPECT_EQ(Click(cursor, c.at), c.places) << c.what;
        EXPECT_EQ(wrong, c.places ? 0 : 1) << c.what;
        EXPECT_EQ(cursor.cursorInitialized, !c.places) << c.what;
        EXPECT_EQ(Listening(&cursor), !c.places) << c.what;
        ASSERT_EQ(map.added.size(), c.places ? 1u : 0u) << c.what;
        if (c.places) {
            EXPECT_EQ(map.added[0].district, &map.land);
            EXPECT_EQ(map.added[0].type, PoiType::HOSPITAL);
            // The station stands where the pointer was, not at the centre of its cell, which would
            // be 3.5.
            EXPECT_EQ(map.added[0].at.x, 3);
            EXPECT_EQ(cursor.cursorIcon, nullptr) << "the icon went back to the pool";
        }
    }
}

// One cursor takes all three clicks, since a refusal does not end placing. The accepted point has
// z = 2, off the road, so ports do not follow the road rule.
TEST_F(PlacementCursors, APortSnapsToTheWatersEdgeAndIsRefusedInThePortsPolygonOrOffTheWater) {
    PoiCreatorCursor& cursor = Stations(PoiType::PORT);
    EXPECT_FALSE(Click(cursor, {4, 0, 2})) << "off the water";
    EXPECT_FALSE(Click(cursor, {13, 0, 6})) << "inside the ports polygon";
    EXPECT_EQ(wrong, 2);
    EXPECT_TRUE(Click(cursor, {13, 0, 2}));
    ASSERT_EQ(map.added.size(), 1u);
    EXPECT_EQ(map.added[0].district, &map.water);
    EXPECT_EQ(map.added[0].at.x, 10) << "on the edge, not under the pointer";
    EXPECT_EQ(map.added[0].at.z, 2);
}

TEST_F(PlacementCursors, ACancelRefundsOnlyWhilePlacing) {
    // Read from the configuration so that the test holds when the price is changed.
    const int32_t firePrice = DevSection<GameConfig>().economy.facilityEconomy.poiFirePrice;
    PoiCreatorCursor& stations = Stations(PoiType::FIRE_STATION);
    EXPECT_TRUE(stations.RemoveCursor(true));
    EXPECT_FALSE(stations.RemoveCursor(true)) << "a second cancel";
    // Nothing was paid in this test, so the refund lands on top of the starting 1000, and the
    // second cancel adds nothing.
    EXPECT_EQ(game->Money(), 1000 + firePrice);
    EXPECT_FALSE(Listening(&stations));
    EXPECT_EQ(screens.panels, 1);

    FacilitiesObjectCursor& cctv = Objects(FacilitiesObjectType::CCTV);
    // The argument only governs the panel; the refund and the despawn happen either way.
    EXPECT_TRUE(cctv.RemoveCursor(false));
    EXPECT_FALSE(cctv.RemoveCursor(false));
    EXPECT_EQ(game->Money(), 1000 + firePrice + 7000);
    EXPECT_EQ(objects.last->despawned, 1);
    EXPECT_EQ(screens.panels, 1) << "no panel without showManagement";

    // Spawns a new object, so the despawn count checked below belongs to this one and not to the
    // cancelled camera.
    FacilitiesObjectCursor& placed = Objects(FacilitiesObjectType::CCTV);
    ASSERT_TRUE(Click(placed, {1, 0, 1}));
    EXPECT_FALSE(placed.RemoveCursor(true)) << "nothing is placing once placed";
    EXPECT_EQ(game->Money(), 1000 + firePrice + 7000);
    EXPECT_EQ(objects.last->despawned, 0);
}

// The provider's refusal is logged and the price, paid at the buy, comes
// back; the click still ends placing.
TEST_F(PlacementCursors, AStationTheProviderRefusesIsRefundedAndLogged) {
    // The click goes to a valid place, so the refusal comes from AddStation itself. The exception
    // must be caught inside the cursor, as the click still returns true.
    map.refuse = true;
    PoiCreatorCursor& cursor = Stations(PoiType::POLICE_STATION);
    engine::LogCapture log;
    EXPECT_TRUE(Click(cursor, {3, 0, 0}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The station could not be added"));
    EXPECT_EQ(game->Money(), 1000 + DevSection<GameConfig>().economy.facilityEconomy.poiPolPrice);
    EXPECT_FALSE(cursor.cursorInitialized);
}

// Scripted runs aim the pointer at a cell centre where the station would be
// placed, nearest the point and among the places they can click.
TEST_F(PlacementCursors, TheNearestValidPlaceIsACellCentreTheStationRulesAndTheCallerAccept) {
    struct Case {
        const char* what;
        PoiType type;
        engine::Vector3 from;
        int reach;
        std::function<bool(engine::Vector3)> usable;
        // A flat point: its y holds the world's z.
        std::optional<engine::Vector2> expected;
    };
    // From (3.2, 5.2), in the cell centred on (3.5, 5.5), the nearest road centre is (3.5, 0.5),
    // five cells away: reach 10 finds it and reach 3 does not. From x = -9.5 the first road cell
    // with a district is centred on -4.5. The port search ends at (10.5, 4.5), the first water
    // column and the last row with z up to 5.
    const std::vector<Case> cases = {
        {"road five cells south", PoiType::FIRE_STATION, {3.2f, 0, 5.2f}, 10, nullptr, engine::Vector2{3.5f, 0.5f}},
        {"the caller refuses the west", PoiType::FIRE_STATION, {3.2f, 0, 5.2f}, 10,
         [](engine::Vector3 p) { return p.x > 4; }, engine::Vector2{4.5f, 0.5f}},
        {"out of reach", PoiType::FIRE_STATION, {3.2f, 0, 5.2f}, 3, nullptr, std::nullopt},
        {"roads of no district are skipped", PoiType::HOSPITAL, {-9.5f, 0, 0.5f}, 10, nullptr,
         engine::Vector2{-4.5f, 0.5f}},
        {"a port on the water outside the ports polygon", PoiType::PORT, {4.5f, 0, 9.5f}, 10, nullptr,
         engine::Vector2{10.5f, 4.5f}},
    };
    for (const Case& c : cases) {
        PoiCreatorCursor& cursor = Stations(c.type);
        const std::optional<engine::Vector3> place = cursor.NearestValidPlace(c.from, c.reach, c.usable);
        ASSERT_EQ(place.has_value(), c.expected.has_value()) << c.what;
        if (!place) continue;
        EXPECT_FLOAT_EQ(place->x, c.expected->x) << c.what;
        EXPECT_FLOAT_EQ(place->z, c.expected->y) << c.what;
        // The found place goes back in as the pointer, so the search and the cursor's own check
        // must agree on it.
        pointer = *place;
        cursor.CustomUpdate();
        EXPECT_EQ(cursor.cursorIcon->Color().r, 1) << c.what << ": the cursor shows it valid";
    }
}

TEST_F(PlacementCursors, EachStationKindHasItsCursorTemplateAndOtherKindsSpawnNothing) {
    // Made before the cursors so that their templates can be looked up in it.
    auto* db = engine::GameObject::Create("TemplateDatabase")->AddComponent<TemplateDatabase>();
    for (PoiType type : {PoiType::FIRE_STATION, PoiType::HOSPITAL, PoiType::POLICE_STATION, PoiType::PORT}) {
        PoiCreatorCursor& cursor = Stations(type);
        EXPECT_TRUE(db->Exists(PoiCreatorCursor::TemplateName(type)));
        ASSERT_NE(cursor.cursorIcon, nullptr);
        EXPECT_EQ(cursor.cursorIcon->gameObject()->name, PoiCreatorCursor::TemplateName(type));
    }
    PoiCreatorCursor other;
    try {
        // The refusal must come before any state is set: the cursor stays uninitialised and
        // without an icon.
        other.Initialize(PoiType::BANK);
        ADD_FAILURE() << "a bank is no station";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("type"), std::string::npos);
    }
    EXPECT_FALSE(other.cursorInitialized);
    EXPECT_EQ(other.cursorIcon, nullptr);
}

}  // namespace
