// Facilities on the map: the price table, a CCTV camera holding the
// countdown of the markers it covers and searching its cells, a speed camera
// solving only the scenes marked for it, a record placed by its map
// coordinates, and a drone's loop: drawn by clicks, flown at the time
// multiplier without passing its points, and kept in its record.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "city/cursors/PlacementCursors.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "model/duty/GameManager.h"
#include "city/grids/GridsParent.h"
#include "city/grids/SearchGrids.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "foundation/updates/UtilsGameTime.h"
#include "foundation/geo/WebMercatorMapper.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/facilities/Drone.h"
#include "incidents/facilities/FacilitiesManager.h"
#include "incidents/facilities/FacilityObject.h"
#include "incidents/facilities/SellFacilityButton.h"
#include "incidents/hazards/SceneHorde.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/Scene.h"
#include "incidents/marker/SceneMarkerTemplate.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/area/WaterDistrict.h"
#include "citybuilder/loading/POIObject.h"
#include "foundation/maths/Polygon.h"
#include "tests/incidents/IncidentsTestSupport.h"
#include "incidents/facilities/StationMarkers.h"
#include "mapdata/poi/POI.h"
#include "mapdata/poi/SpawnedPois.h"
#include "mapdata/tiles/OsmPOI.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

namespace {

using SolveType = IncidentScene::SolveType;

// Expected prices are read from the same configuration section the manager uses, so retuning the
// economy does not disturb the comparisons. Kinds of station without a price of their own fall
// back to the police price, even NONE.
TEST(FacilityPrices, ObjectsAndStationsFollowTheEconomyAndOtherStationsCostAsPolice) {
    const FacilityEconomy& e = DevSection<GameConfig>().economy.facilityEconomy;
    EXPECT_EQ(FacilitiesManager::GetFacilityObjPrice(FacilitiesObjectType::SPEED_CAMERA), e.speedCameraPrice);
    EXPECT_EQ(FacilitiesManager::GetFacilityObjPrice(FacilitiesObjectType::CCTV), e.cctvPrice);
    EXPECT_EQ(FacilitiesManager::GetFacilityObjPrice(FacilitiesObjectType::DRONE), e.dronePrice);
    struct Case {
        PoiType type;
        int32_t price;
    };
    for (const Case& c : {Case{PoiType::FIRE_STATION, e.poiFirePrice}, Case{PoiType::HOSPITAL, e.poiMedPrice},
                          Case{PoiType::PORT, e.poiPortPrice}, Case{PoiType::POLICE_STATION, e.poiPolPrice},
                          Case{PoiType::BANK, e.poiPolPrice}, Case{PoiType::NONE, e.poiPolPrice}})
        EXPECT_EQ(FacilitiesManager::GetFacilityPoiPrice(c.type), c.price) << static_cast<int>(c.type);
    // One literal price shows that the section was really loaded; a table of zeros would pass all
    // the comparisons above.
    EXPECT_EQ(e.poiFirePrice, 25000);
    try {
        // An unknown object kind throws, unlike an unknown station kind, which has a fallback
        // price. The line after the call is reached only if nothing was thrown.
        FacilitiesManager::GetFacilityObjPrice(static_cast<FacilitiesObjectType>(7));
        ADD_FAILURE() << "an unknown kind has no price";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("facilitiesObjectType"), std::string::npos);
    }
    EXPECT_THROW(FacilitiesManager::SpawnFacilityObj(static_cast<FacilitiesObjectType>(7)), std::out_of_range);
}

// The objects the incidents give the cursor in the game.
class CursorFacilitiesForTest : public IPlacingFacilities {
public:
    // The object is spawned without a record, since it only follows the pointer at this stage; its
    // record comes with the placing click. A null spawn is passed on as null instead of being
    // wrapped.
    std::unique_ptr<IPlacingFacility> Spawn(FacilitiesObjectType type) override {
        FacilityObject* facility = FacilitiesManager::SpawnFacilityObj(type);
        return facility ? FacilitiesManager::PlacingFacility(*facility) : nullptr;
    }
};

// Reports a constant step of game time, so what depends on this clock does not vary with the real
// length of a frame.
class FakeClock : public IGameplayClock {
public:
    float GameTimeDelta() const override { return 1.0f; }
    bool IsDutyMode() const override { return duty; }
    bool duty = true;
};

// Builds one incident that all markers of a test share, and one level data object that the placed
// facilities keep their records in. Marker and Place add to these, and RunFrames then lets the
// engine bring cameras and markers together.
class Facilities : public engine::testing::EngineFixture {
protected:
    // The engine starts first because the incident below needs a game object. The clock, the
    // incident lists and the level data provider are static, so TearDown resets them before the
    // engine goes down.
    void SetUp() override {
        EngineFixture::SetUp();
        Utils::SetGameplayClock(&clock);
        Scene::hideDuration = 0;
        IncidentsOnMap::Clear();
        game = std::make_shared<LevelData>();
        // The provider holds its own reference to this object. A test has to change the level data
        // in place: assigning another one to the member would leave the provider returning the old
        // one.
        LevelDataHelper::levelDataProvider() = [held = game] { return held; };
        instance = std::make_shared<IncidentInstance>();
        instance->Type = std::make_shared<IncidentType>();
        instance->Type->id = "speeding";
        engine::Handle<engine::GameObject> object = engine::GameObject::Create("speeding");
        incident = object->AddComponent<Incident>();
        incident->incidentInstance = instance;
        IncidentsOnMap::incidents.emplace_back(incident);
    }
    // Some of these resets serve single tests: the position mapper is set by the stored record
    // test and a drone is selected by the click test. Both would otherwise carry over into the
    // next test.
    void TearDown() override {
        POI::SetPositionMapper(nullptr);
        Drone::UnselectDrone();
        LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
        IncidentsOnMap::Clear();
        Utils::SetGameplayClock(nullptr);
        EngineFixture::TearDown();
    }
    // A marker with its dot collider at a position, counting down from 100.
    Scene* Marker(engine::Vector3 at, bool bySpeedCamera = false) {
        auto scene = std::make_shared<IncidentScene>();
        // The counter gives each scene of the incident its own id, s1, s2 and so on.
        scene->id = "s" + std::to_string(++markers);
        scene->incident = instance;
        scene->solvableBySpeedCamera = bySpeedCamera;
        // Scenes are stored in the order of the Marker calls, which is what lets a test reach a
        // scene by index after its marker has finished.
        instance->Scenes.push_back(scene);
        engine::Handle<engine::GameObject> object = SceneMarkerTemplate::Spawn(incident->gameObject()->transform());
        object->transform()->SetPosition(at);
        auto* marker = object->GetComponent<Scene>();
        marker->timeToReact = 100;
        IncidentsOnMap::scenes.emplace_back(marker);
        // The marker is tied to its scene and incident first, then joins the incident, and is
        // started last, by hand, when its position and countdown are already set.
        marker->Init(scene, engine::Handle<Incident>(incident));
        incident->AddScene(*marker, true);
        marker->CustomStart();
        return marker;
    }
    template <class T = FacilityObject>
    T* Place(FacilitiesObjectType type, engine::Vector3 at) {
        // The counter supplies the last digit of the id, completing the twelve characters of its
        // final group. That holds for up to nine placements in one test. World x and z double as
        // the map coordinates.
        auto record = std::make_shared<FacilityInstance>(type, at, engine::Vector2{at.x, at.z},
                                                         "0f8fad5b-d9cb-469f-a165-70867728950" + std::to_string(++placed));
        // A drone needs the derived record, which has room for the points of its loop. It takes
        // over the id already made, so the counter advances once per placement.
        if (type == FacilitiesObjectType::DRONE)
            record = std::make_shared<DroneInstance>(type, at, engine::Vector2{at.x, at.z}, record->Id);
        game->FacilityInstances.push_back(record);
        // The cast yields null when the spawned object is not a T, so asking for the wrong class
        // shows up as a null pointer.
        return dynamic_cast<T*>(FacilitiesManager::SpawnFromRecord(record));
    }

    FakeClock clock;
    std::shared_ptr<LevelData> game;
    std::shared_ptr<IncidentInstance> instance;
    Incident* incident = nullptr;
    int markers = 0, placed = 0;
};

// The cameras stand 0.1 to either side of the watched marker, so both cover it, while the other
// marker is several units away from both.
TEST_F(Facilities, ACctvCameraHoldsTheCountdownOfCoveredMarkersUntilTheLastWatcherGoes) {
    Scene* watched = Marker({1, 0, -1});
    Scene* free = Marker({5, 0, -5});
    auto* first = Place<CcTv>(FacilitiesObjectType::CCTV, {1.1f, 0, -1});
    auto* second = Place<CcTv>(FacilitiesObjectType::CCTV, {0.9f, 0, -1});
    RunFrames(3);
    // The value is read after some frames rather than compared with 100, because the countdown may
    // have run before the cameras first met the marker.
    const float held = watched->timeToReact;
    RunFrames(3);
    EXPECT_FLOAT_EQ(watched->timeToReact, held) << "watched by two cameras";
    EXPECT_LT(free->timeToReact, 100) << "out of every range";
    EXPECT_TRUE(watched->InCameraRange());

    // Removing one of two watchers tells a count from a plain flag: a flag cleared by the first
    // camera to go would let the countdown run again here.
    engine::Destroy(first->gameObject());
    RunFrames(3);
    EXPECT_FLOAT_EQ(watched->timeToReact, held) << "one camera still watches";
    // The marker leaves the second camera's range: its countdown runs again.
    watched->gameObject()->transform()->SetPosition({3, 0, -3});
    RunFrames(3);
    EXPECT_FALSE(watched->InCameraRange());
    EXPECT_LT(watched->timeToReact, held);
    (void)second;
}

// The camera is 0.4 from the centre of the near cell and almost 9 from that of the far one, so
// just one of the two cells may list it.
TEST_F(Facilities, ACctvCameraSearchesTheCellsItsRangeMeets) {
    GridsParent* holder = engine::GameObject::Create("grids")->AddComponent<GridsParent>();
    holder->SearchGrids = std::make_unique<SearchGrids>();
    holder->SearchGrids->Init(nullptr, 4, 4, {{2.5f, 0, -2.5f}, {8.5f, 0, -8.5f}}, {});
    ISearchScene search;
    // The cells are fetched by asking for those around a point at each centre; the first one
    // returned is the cell meant.
    SearchGrid* near = holder->SearchGrids->GetCellsForIncident(1, {2.5f, -2.5f}, search).front();
    SearchGrid* far = holder->SearchGrids->GetCellsForIncident(1, {8.5f, -8.5f}, search).front();
    auto* camera = Place<CcTv>(FacilitiesObjectType::CCTV, {2.1f, 0, -2.5f});
    RunFrames(2);
    ASSERT_EQ(near->FacilitiesInGrid().size(), 1u) << "the range reaches over the cell's edge";
    EXPECT_EQ(near->FacilitiesInGrid()[0], camera);
    EXPECT_FLOAT_EQ(near->FacilitiesInGrid()[0]->GetSearchEfficiency(), 0.3f);
    EXPECT_TRUE(far->FacilitiesInGrid().empty());
    // A destroyed camera must leave the cell's list within a frame, or the cell would go on
    // listing a searcher that no longer exists.
    engine::Destroy(camera->gameObject());
    RunFrames(1);
    EXPECT_TRUE(near->FacilitiesInGrid().empty());
}

// The markers are 0.05 apart and both within range, so the mark on the scene is the only thing
// that separates their fates.
TEST_F(Facilities, ASpeedCameraSolvesOnlyTheScenesMarkedForIt) {
    Scene* speeding = Marker({2, 0, -2}, true);
    Scene* parked = Marker({2.05f, 0, -2}, false);
    std::vector<SolveType> outcomes;
    // Subscribed before the camera exists, so no outcome can be missed. Comparing the whole list
    // later also shows that the scene finished once and not repeatedly.
    speeding->OnSceneFinished.Subscribe(speeding, [&outcomes](SolveType t) { outcomes.push_back(t); });
    auto* camera = Place<SpeedCamera>(FacilitiesObjectType::SPEED_CAMERA, {2, 0, -2});
    // The handle tells whether the parked marker still exists after the frames, before the plain
    // pointer is used again.
    engine::Handle<Scene> parkedAlive(parked);
    RunFrames(4);
    EXPECT_EQ(outcomes, std::vector<SolveType>{SolveType::SOLVED});
    ASSERT_TRUE(parkedAlive.Get());
    EXPECT_FALSE(parked->ended()) << "not marked for the camera";
    EXPECT_TRUE(camera->scenesMarkedToSolve.empty()) << "the unmarked scene is dropped, not kept";
    // The message is read through the incident's scene record, since the marker of a solved scene
    // may be gone by now.
    EXPECT_EQ(instance->Scenes[0]->aarMessages.size(), 1u) << "the speed camera's after-action line";
    EXPECT_TRUE(instance->Scenes[1]->aarMessages.empty());
    // Its English text takes the scene's title.
    std::ifstream texts(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
    const std::string all((std::istreambuf_iterator<char>(texts)), std::istreambuf_iterator<char>());
    const std::size_t at = all.find("\"text.aar.aar_speed_camera\"");
    ASSERT_NE(at, std::string::npos);
    // The search is limited to the key's own line, so a placeholder in some later text cannot
    // satisfy it.
    EXPECT_NE(all.substr(at, all.find('\n', at) - at).find("{0}"), std::string::npos);
}

// Place is bypassed here because it makes the map coordinates equal to world x and z. This test
// needs the two to disagree.
TEST_F(Facilities, AStoredRecordIsPlacedByItsMapCoordinates) {
    auto mapper = std::make_shared<WebMercatorMapper>(5400000.0f, 830000.0f, 14, 4.0f);
    POI::SetPositionMapper(mapper);
    // The mapper turns world position (2, -3) into map coordinates. The record gets these together
    // with a world position of (40, 40), so the result shows which of the two decides.
    const engine::Vector2 corner = mapper->ToWorldSpace(engine::Vector3{2, 0, -3});
    auto record = std::make_shared<FacilityInstance>(FacilitiesObjectType::CCTV, engine::Vector3{40, 0, 40}, corner,
                                                     "0f8fad5b-d9cb-469f-a165-70867728950f");
    game->FacilityInstances.push_back(record);
    FacilitiesManager::PlaceStoredFacilities(*game);
    std::vector<FacilityObject*> objects = FacilityObject::PlacedObjects();
    ASSERT_EQ(objects.size(), 1u);
    const engine::Vector3 at = objects[0]->gameObject()->transform()->position();
    // The position has passed through the projection and back in floats, hence a tolerance instead
    // of an exact match.
    EXPECT_NEAR(at.x, 2, 1e-3);
    EXPECT_NEAR(at.z, -3, 1e-3);
    EXPECT_NEAR(record->assignedPlace.x, 2, 1e-3) << "the world position follows the map coordinates";
    EXPECT_EQ(objects[0]->GetId(), record->Id);
    EXPECT_EQ(objects[0]->instance, record);
}

TEST_F(Facilities, ClicksDrawTheDronesLoopAndPansOrLongTravelsAddNothing) {
    auto* drone = Place<Drone>(FacilitiesObjectType::DRONE, {1, 0, -1});
    ASSERT_NE(drone, nullptr);
    auto* record = dynamic_cast<DroneInstance*>(drone->instance.get());
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(drone->dronePoints.size(), 1u) << "a new drone's loop holds its home";
    // Selects the drone, so that the cursor events that follow are taken as drawing its loop.
    drone->DroneClicked();
    const engine::Vector3 camera{0, 10, 0};
    // The camera stands still at the press, so a different camera position at the release means
    // the map was panned during the click.
    auto click = [&](engine::Vector3 press, engine::Vector3 release, engine::Vector3 cameraAtRelease) {
        drone->CursorPressed(press, camera);
        drone->CursorReleased(release, cameraAtRelease);
    };
    // The release is 0.1 from the press, small enough to count as a click.
    click({2, 0, -1}, {2.1f, 0, -1}, camera);
    EXPECT_EQ(drone->dronePoints.size(), 2u);
    // Two points make one leg. A closing line would only run back over that same leg, so it waits
    // for the third point.
    EXPECT_EQ(drone->drawnLegs, 1);
    EXPECT_FALSE(drone->closingLine);
    click({2, 0, -2}, {2, 0, -2}, camera);
    EXPECT_EQ(drone->dronePoints.size(), 3u);
    EXPECT_EQ(drone->drawnLegs, 2);
    EXPECT_TRUE(drone->closingLine) << "the second click closes the loop back home";
    {
        // The legs come in the order of the points with the closing one last, so three points give
        // the indices 0 and 1 for the legs and 2 for the closing line.
        const std::vector<engine::GameObject*> lines = drone->LegLines();
        ASSERT_EQ(lines.size(), 3u) << "two legs and the closing leg drawn as route lines";
        EXPECT_EQ(lines[2]->name, "DroneClosingLeg");
        EXPECT_EQ(lines[0]->transform()->parent(), nullptr) << "world points: not under the flying drone";
    }
    // The pointer stays put here but the camera moves by 0.5, which makes it a pan. In the next
    // call the camera stays and the pointer travels 0.5, which is too far for a click.
    click({3, 0, -3}, {3, 0, -3}, {0.5f, 10, 0});
    click({3, 0, -3}, {3.5f, 0, -3}, camera);
    EXPECT_EQ(drone->dronePoints.size(), 3u) << "a pan, or a press and release 0.4 apart, adds none";
    EXPECT_EQ(record->points.size(), 3u);

    // A leg's end dragged: the record keeps the moved point.
    drone->MovePoint(2, {4, 0, -4});
    // The record stores flat points: its x is the world x and its y is the world z. No position
    // mapper is set in this test, so the numbers carry over unchanged.
    EXPECT_FLOAT_EQ(record->points[2].x, 4);
    EXPECT_FLOAT_EQ(record->points[2].y, -4);

    // The clear-path button's own release adds no point.
    drone->ClearPath();
    drone->CursorReleased({3, 0, -3}, camera);
    EXPECT_TRUE(drone->dronePoints.empty());
    EXPECT_TRUE(record->points.empty());
    EXPECT_EQ(drone->drawnLegs, 0);
    EXPECT_TRUE(drone->LegLines().empty()) << "the lines go with the path";
}

// A step is speed times frame time times multiplier: 0.1 * 0.02 * 1 is 0.002, and at multiplier
// 300 it is 0.6. The first target is 100 away so that these steps are not cut short.
TEST_F(Facilities, TheDroneFliesAtTheTimeMultiplierNeverPastItsPoint) {
    auto* drone = Place<Drone>(FacilitiesObjectType::DRONE, {0, 0, 0});
    drone->droneSpeed = 0.1f;
    drone->AddPathPoint({100, 0, 0});
    engine::Transform* t = drone->gameObject()->transform();
    drone->MoveDrone(0.02f, 0);
    EXPECT_FLOAT_EQ(t->position().x, 0) << "paused";
    drone->MoveDrone(0.02f, 1);
    const float slow = t->position().x;
    // Back to the start, so that the fast step is measured from the same place as the slow one.
    t->SetPosition({0, 0, 0});
    drone->MoveDrone(0.02f, 300);
    EXPECT_NEAR(t->position().x, 300 * slow, 1e-4);
    // At speed 300 a step is 0.6 long: the drone stops on its point.
    drone->dronePoints[1] = {1, 0, 0};
    // From 0.6 a whole step would end at 1.2, beyond the point at 1, so it is cut to the 0.4 that
    // remain.
    drone->MoveDrone(0.02f, 300);
    EXPECT_FLOAT_EQ(t->position().x, 1);
    drone->MoveDrone(0.02f, 300);
    EXPECT_EQ(drone->targetIndex, 0) << "reached: the next target is home";
    // The next step is whole again and heads home: 1 - 0.6 leaves 0.4.
    EXPECT_NEAR(t->position().x, 0.4f, 1e-5);

    // An empty loop hovers.
    drone->ClearPath();
    // With no points there is no target to index, so the call must return with the drone where it
    // was.
    drone->MoveDrone(0.02f, 300);
    EXPECT_NEAR(t->position().x, 0.4f, 1e-5);
}

TEST_F(Facilities, TheSellButtonGivesHalfThePriceBackAndADronesLoopIsCleared) {
    auto& economy = DevSection<GameConfig>().economy.facilityEconomy;
    // The section is returned by reference and shared with other tests, so the changed prices are
    // put back at the end.
    const FacilityEconomy saved = economy;
    struct Case {
        FacilitiesObjectType type;
        int32_t price, back;
    };
    // Odd prices show the whole-number halving: 4001 gives 2000 and 3 gives 1.
    for (const Case& c : {Case{FacilitiesObjectType::CCTV, 25000, 12500}, Case{FacilitiesObjectType::DRONE, 4001, 2000},
                          Case{FacilitiesObjectType::SPEED_CAMERA, 3, 1}}) {
        // The prices are set before the facility is placed, so the outcome does not depend on
        // whether its button reads the price at its making or at the sale.
        economy.cctvPrice = economy.dronePrice = economy.speedCameraPrice = c.price;
        game->FacilityInstances.clear();
        FacilityObject* facility = Place(c.type, {0, 0, 0});
        auto* drone = dynamic_cast<Drone*>(facility);
        // A second point gives the drone a loop beyond its home, so the sale has something to
        // clear.
        if (drone) drone->AddPathPoint({1, 0, 0});
        engine::Handle<engine::GameObject> object(facility->gameObject());
        game->SetMoney(100);
        SellFacilityButton* button = nullptr;
        for (engine::Transform* child : object->transform()->children())
            if (child->gameObject()->name == "sellButton") button = child->gameObject()->GetComponent<SellFacilityButton>();
        ASSERT_NE(button, nullptr);
        if (drone) {
            // The sale drops the record from the game and destroys the drone. This reference keeps
            // the record alive so that its points can still be read afterwards.
            std::shared_ptr<FacilityInstance> record = drone->instance;
            button->LeftMouseButtonClick();
            EXPECT_TRUE(static_cast<DroneInstance*>(record.get())->points.empty()) << "the loop is cleared";
        } else {
            button->LeftMouseButtonClick();
        }
        EXPECT_EQ(game->Money(), 100 + c.back) << c.price;
        EXPECT_TRUE(game->FacilityInstances.empty());
        // Destruction takes effect with a frame, so the handle is checked only after one has run.
        RunFrames(1);
        EXPECT_FALSE(object.Get()) << "off the map";
    }
    economy = saved;
}

// A bought object placed with the player's click becomes a placed facility
// with a new id and its record in the game; a cancel through the duty's
// facilities manager gives the price back and takes the object off the map.
TEST_F(Facilities, TheCursorPlacesABoughtObjectWithItsRecordAndACancelRefundsIt) {
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>()->SetLevelData(game);
    engine::Vector3 pointer{3, 0, -2};
    bool down = true;
    SeamSwap hooks(FacilityCursor::hooks, FacilityCursor::Hooks{});
    FacilityCursor::hooks.pointer = [&] { return pointer; };
    FacilityCursor::hooks.cameraPosition = [] { return engine::Vector3{}; };
    // The first query reports the button as down and later ones as up, like a single short press.
    // Without the exchange the button would seem held for the whole test.
    FacilityCursor::hooks.leftButtonDown = [&] { return std::exchange(down, false); };
    FacilityCursor::hooks.interfaceClicked = [] { return false; };
    // The placement service is stored as a plain pointer; a static object stays valid however long
    // that pointer is kept.
    static CursorFacilitiesForTest objects;
    SeamSwap facilities(PlacementServices::facilities, &objects);
    // Starting from zero makes the balance after the cancel equal to the refund alone. It also
    // shows that starting a placement charges nothing, since the camera placed first leaves no
    // debt.
    game->SetMoney(0);

    FacilitiesManager::StartPlacingFacilitiesObj(FacilitiesObjectType::CCTV);
    FacilitiesObjectCursor& cursor = FacilitiesManager::ObjectCursor();
    ASSERT_TRUE(cursor.objSpawned);
    cursor.CustomUpdate();
    EXPECT_TRUE(FacilityObject::PlacedObjects().empty()) << "not placed while it follows the pointer";
    // The click turns the spawned object into a placed facility: it gets an id, its record joins
    // the game, and both carry the same id.
    ASSERT_TRUE(cursor.OnLeftClick(pointer));
    ASSERT_EQ(game->FacilityInstances.size(), 1u);
    const std::shared_ptr<FacilityInstance> record = game->FacilityInstances[0];
    EXPECT_EQ(record->facilitiesObjectType, FacilitiesObjectType::CCTV);
    EXPECT_TRUE(FacilityInstance::IsWellFormedId(record->Id)) << record->Id;
    EXPECT_EQ(record->assignedPlace.x, 3);
    ASSERT_EQ(FacilityObject::PlacedObjects().size(), 1u);
    EXPECT_EQ(FacilityObject::PlacedObjects()[0]->GetId(), record->Id);
    EXPECT_TRUE(FacilityObject::PlacedObjects()[0]->gameObject()->activeSelf());

    FacilitiesManager::StartPlacingFacilitiesObj(FacilitiesObjectType::DRONE);
    FacilitiesManager::StopPlacingObjects(true);
    EXPECT_EQ(game->Money(), DevSection<GameConfig>().economy.facilityEconomy.dronePrice);
    // The first cancel left nothing on the cursor, so a second one has no object to refund and the
    // balance must not grow.
    FacilitiesManager::StopPlacingObjects(true);
    EXPECT_EQ(game->Money(), DevSection<GameConfig>().economy.facilityEconomy.dronePrice) << "once";
    RunFrames(1);
    // Still only the camera's record: the cancelled drone never reached the game's list.
    EXPECT_EQ(game->FacilityInstances.size(), 1u);

    engine::LogCapture log;
    // This test supplies a service for objects but none for stations, so the station cursor has to
    // refuse with an error and stay uninitialized.
    FacilitiesManager::StartPlacingPoi(PoiType::BANK);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No station to place"));
    EXPECT_FALSE(FacilitiesManager::PoiCursor().cursorInitialized);

    // The cursors outlive the test while the hooks above refer to its local variables, so the
    // cursors are cleared before it ends.
    FacilitiesManager::ResetCursors();
}

}  // namespace

namespace {
// A district's points that record what a sale takes out and give back the
// point stored at the place.
struct RecordingPoints : incidentstest::FakeDistrictPOI {
    RecordingPoints() : FakeDistrictPOI({}, {}) {}
    std::vector<std::pair<engine::Vector3, PoiType>> removed;
    std::shared_ptr<OsmPOI> stored;
    // Returns the stored point whatever place and type are asked for. A wrong request is therefore
    // not refused here but shows in the recorded list.
    std::shared_ptr<IObjectOnMap> RemoveCustomPoi(engine::Vector3 at, PoiType type, IMapDistrict*) override {
        removed.emplace_back(at, type);
        return stored;
    }
};
}  // namespace

// A bought station's marker carries a hidden sell button (a marker that may
// not be sold loses it); selecting the station raises the selection with it.
// The sale gives half the station's price back (odd prices round down), takes
// the point out of the land district at the marker, or for a port out of the
// water district there or else the first one, drops the stored record and
// destroys the marker. A horde's removal does the same without the money.
TEST_F(Facilities, AStationsSellButtonGivesHalfBackAndTakesItOutOfItsDistrictAndTheGame) {
    auto& economy = DevSection<GameConfig>().economy.facilityEconomy;
    const FacilityEconomy saved = economy;
    economy.poiFirePrice = 25000;
    // An odd price for the port: half of 80001 is 40000 with the remainder dropped.
    economy.poiPortPrice = 80001;
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto cityObject = engine::GameObject::Create("city");
    auto* city = cityObject->AddComponent<CityArea>();
    manager->cityArea = city->SharedHandle();
    auto* land = engine::GameObject::Create("land", cityObject->transform())->AddComponent<District>();
    // The land covers 0 to 10 on both axes, matching x and z of a marker's position.
    land->SelectionArea = Polygon::PolygonWithPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    auto landPoints = std::make_shared<RecordingPoints>();
    land->poi = landPoints;
    city->Districts.emplace_back(land);
    // The first water district gets no area, so no marker can lie inside it and it receives a port
    // only as the fallback. Its place at the head of the list below is what makes it that
    // fallback.
    auto* firstSea = engine::GameObject::Create("sea1", cityObject->transform())->AddComponent<WaterDistrict>();
    auto* secondSea = engine::GameObject::Create("sea2", cityObject->transform())->AddComponent<WaterDistrict>();
    secondSea->SelectionArea = Polygon::PolygonWithPoints({{20, 0}, {30, 0}, {30, 10}, {20, 10}});
    auto firstSeaPoints = std::make_shared<RecordingPoints>(), secondSeaPoints = std::make_shared<RecordingPoints>();
    firstSea->poi = firstSeaPoints;
    secondSea->poi = secondSeaPoints;
    city->WaterDistricts = {engine::Handle<WaterDistrict>(firstSea), engine::Handle<WaterDistrict>(secondSea)};

    StationMarkerServices services;
    // Sets up a bought station as the game would hold it: the district returns the point, the game
    // has a stored record of it, and the marker on the map shows it. The second SetPoiType call
    // repeats the dressing to show that it adds no second button.
    auto marker = [&](PoiType type, engine::Vector3 at, RecordingPoints& points) {
        auto point = std::make_shared<OsmPOI>();
        point->worldCoordinates = {at};
        point->x = {at.x};
        point->y = {at.z};
        points.stored = point;
        game->spawnedPois->AddPoi(1, point, static_cast<int32_t>(type), true);
        engine::Handle<engine::GameObject> object = engine::GameObject::Create("station");
        object->transform()->SetPosition(at);
        services.SetPoiType(*object, type, point);
        services.SetPoiType(*object, type, point);
        return object;
    };

    engine::Handle<engine::GameObject> fixed = engine::GameObject::Create("map station");
    services.SetPoiType(*fixed, PoiType::FIRE_STATION, nullptr);
    // The removal has to be remembered by the marker, because dressing otherwise supplies a button
    // to a station that has none.
    services.DestroySellButton(*fixed);
    services.SetPoiType(*fixed, PoiType::FIRE_STATION, nullptr);
    EXPECT_EQ(SellFacilityButton::Among(*fixed), nullptr) << "not given back by a later dressing";

    struct Case {
        PoiType type;
        engine::Vector3 at;
        RecordingPoints* district;
        int32_t back;
        bool sold;  // else removed by a horde
    };
    // Position (5, 5) lies on land, (25, 5) in the second water district, and (50, 50) in none,
    // which sends that port to the first one. The last row repeats the first with a horde in place
    // of a sale.
    const std::vector<Case> cases{{PoiType::FIRE_STATION, {5, 0, 5}, landPoints.get(), 12500, true},
                                  {PoiType::PORT, {25, 0, 5}, secondSeaPoints.get(), 40000, true},
                                  {PoiType::PORT, {50, 0, 50}, firstSeaPoints.get(), 40000, true},
                                  {PoiType::FIRE_STATION, {5, 0, 5}, landPoints.get(), 0, false}};
    for (const Case& c : cases) {
        engine::Handle<engine::GameObject> object = marker(c.type, c.at, *c.district);
        std::vector<SellFacilityButton*> buttons;
        for (engine::Transform* child : object->transform()->children())
            if (auto* b = child->gameObject()->GetComponent<SellFacilityButton>()) buttons.push_back(b);
        ASSERT_EQ(buttons.size(), 1u) << "one button however often the marker is dressed";
        EXPECT_FALSE(buttons[0]->gameObject()->activeSelf()) << "hidden until selected";
        std::vector<FacilitySelection> selections;
        engine::Subscription s = FacilityObject::onSelectFacilityObject.Subscribe(
            [&](const FacilitySelection& selection) { selections.push_back(selection); });
        // Selecting the marker must raise a single selection event that carries this marker's own
        // button, as that is the one to be shown.
        StationMarkers::Selected(*object->GetComponent<POIObject>(), "text.names.Fire Station");
        ASSERT_EQ(selections.size(), 1u);
        EXPECT_EQ(selections[0].sellButton, buttons[0]);
        // In the horde row the button still has its full price, so the unchanged balance further
        // down comes from the way of removal and not from a missing price.
        EXPECT_EQ(buttons[0]->Price() / 2, c.sold ? c.back : 12500);

        game->SetMoney(100);
        // The land points serve two rows and keep their list between them, so each row is measured
        // by its growth.
        const std::size_t before = c.district->removed.size();
        if (c.sold) {
            buttons[0]->LeftMouseButtonClick();
        } else {
            // A horde overruns the bought station: it goes as if sold, not disabled.
            auto* dot = engine::GameObject::Create("horde dot")->AddComponent<HordeDot>();
            POIObject* station = object->GetComponent<POIObject>();
            // Held separately because the station is destroyed when the horde reaches it, while
            // its mark is still to be checked.
            std::shared_ptr<OsmPOI> point = station->poi;
            dot->ReachStation(*station, city);
            EXPECT_FALSE(point->GetMarkFull());
        }
        EXPECT_EQ(game->Money(), 100 + c.back);
        ASSERT_EQ(c.district->removed.size(), before + 1) << "the point leaves its own district";
        EXPECT_EQ(c.district->removed.back().second, c.type);
        EXPECT_FLOAT_EQ(c.district->removed.back().first.x, c.at.x);
        // Each row adds one record of its own, so an empty list means that this row's record was
        // removed.
        EXPECT_TRUE(game->spawnedPois->facilitiesPois.empty()) << "the record goes";
        RunFrames(1);
        EXPECT_FALSE(object.Get()) << "the marker goes";
    }
    // The totals rule out a removal from a wrong district: two fire stations from the land and one
    // port from each water district, four in all for four rows.
    EXPECT_EQ(landPoints->removed.size(), 2u);
    EXPECT_EQ(firstSeaPoints->removed.size(), 1u) << "a port outside every water district";
    EXPECT_EQ(secondSeaPoints->removed.size(), 1u);
    economy = saved;
}
