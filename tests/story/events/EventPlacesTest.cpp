// No event spawns an incident outside the city's districts, and an event that
// cannot place itself ends with a warning and spawns nothing: one city of a
// single district (x 0..100, z 0..-100) whose road point lies at (10, -10).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "foundation/maths/Polygon.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/catalogue/IncidentType.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/poi/SpawnPoints.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/tiles/OsmPOI.h"
#include "model/game/LevelData.h"
#include "story/actions/SpawnIncidentClusterEventAction.h"
#include "story/events/BackupEvent.h"
#include "story/events/CallDrivenEvents.h"
#include "story/events/security/ConcertEvent.h"
#include "story/events/disasters/EarthquakeEvent.h"
#include "story/events/disasters/NuclearwasteEvent.h"
#include "story/events/disasters/PlaneCrashEvent.h"
#include "story/events/disasters/TornadoEvent.h"
#include "story/location/EventPlaces.h"
#include "tests/incidents/IncidentsTestSupport.h"
#include "tests/story/StoryTestSupport.h"

namespace {

class LiveIncidents : public FakeIncidents {
public:
    bool IsLive(const Incident&) const override { return true; }
    bool CanSpawnIncident(const std::string&) override { return true; }
};

class EventPlacesTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        ScenarioServices::incidents = &live;
        cityObject = engine::GameObject::Create("city");
        city = cityObject->AddComponent<CityArea>();
        LevelDataHelper::cityArea = city->SharedHandle();
        auto* district = engine::GameObject::Create("district", cityObject->transform())->AddComponent<District>();
        district->DistrictBounds = std::make_shared<DistrictBounds>();
        district->SelectionArea = Polygon::PolygonWithPoints({{0, 0}, {100, 0}, {100, -100}, {0, -100}});
        district->SetPoiProvider(std::make_shared<incidentstest::FakeDistrictPOI>(
            std::set<PoiType>{PoiType::ROAD}, engine::Vector3{10, 0, -10}));
        city->Districts.emplace_back(district);
    }
    void TearDown() override {
        LevelDataHelper::cityArea.reset();
        StoryTest::TearDown();
    }
    // Runs the cluster to its end; the points the spawner was asked for.
    std::vector<engine::Vector3> Spawned(const std::shared_ptr<SpawnIncidentClusterEventAction>& cluster) {
        live.spawns.clear();
        cluster->Execute();
        EXPECT_GE(FramesUntil([&] { return cluster->IsDone(); }), 0);
        std::vector<engine::Vector3> at;
        for (const auto& spawn : live.spawns)
            if (spawn.at) at.push_back(*spawn.at);
        return at;
    }

    LiveIncidents live;
    engine::Handle<engine::GameObject> cityObject;
    CityArea* city = nullptr;
};

TEST_F(EventPlacesTest, ClusterPointsOutsideTheDistrictsSpawnNothing) {
    // A listed point outside is passed over with a warning; its incident
    // then goes to a road point of the city.
    struct Case {
        const char* name;
        std::vector<engine::Vector3> points;
        std::vector<engine::Vector3> spawnedAt;
    };
    const engine::Vector3 road{10, 0, -10};
    const std::vector<Case> cases = {
        {"inside", {{50, 0, -50}}, {{50, 0, -50}}},
        {"east of the city", {{150, 0, -50}}, {road}},
        {"north of the city (positive z)", {{50, 0, 20}}, {road}},
        {"one out, one in", {{-5, 0, -5}, {5, 0, -5}}, {{5, 0, -5}, road}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        auto cluster = std::make_shared<SpawnIncidentClusterEventAction>("barrier", static_cast<int32_t>(c.points.size()),
                                                                         1.0f, ActionDelay(), c.points);
        std::vector<engine::Vector3> at = Spawned(cluster);
        EXPECT_EQ(at, c.spawnedAt);
        for (const engine::Vector3& p : at) EXPECT_TRUE(EventPlaces::InCityDistricts(p));
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "lies outside the city's districts"),
                  c.spawnedAt.back() == road);
    }
    // A cluster over the whole city takes its road points, which lie inside.
    IncidentTypeSet set([](const std::shared_ptr<IncidentType>&) { return 1.0f; });
    auto type = std::make_shared<IncidentType>();
    type->id = "rep_sign";
    set.Add(type);
    std::vector<engine::Vector3> roads =
        Spawned(std::make_shared<SpawnIncidentClusterEventAction>(set, std::nullopt, 1.0f, 2, 0.0f, ActionDelay()));
    ASSERT_EQ(roads.size(), 2u);
    EXPECT_EQ(roads[0], (engine::Vector3{10, 0, -10}));
}

TEST_F(EventPlacesTest, EventsThatCannotPlaceThemselvesWarnAndSpawnNothing) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<ScenarioEvent>()> start;  // builds, checks and starts as a story module does
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"the batch with no kinds tagged for the earthquake",
         [] {
             auto e = std::make_shared<SpawnIncidentsOnEventStart>(SpawnIncidentsOnEventStart::kEventId);
             e->StartEvent();
             return e;
         },
         "event_spawn_incident_on_start: no incident is tagged event_earthquake, nothing is spawned"},
        {"an earthquake with no kinds tagged for it",
         [] {
             auto e = std::make_shared<EarthquakeEvent>(EarthquakeEvent::kEventId, "");
             if (e->CheckPrerequisites()) e->StartEvent();
             return e;
         },
         "event_earthquake: no incident is tagged for the earthquake, it does not start"},
        {"a leak with no kinds tagged for it",
         [] {
             auto e = std::make_shared<NuclearwasteEvent>(NuclearwasteEvent::kEventId, "");
             if (e->CheckPrerequisites()) e->StartEvent();
             return e;
         },
         "event_nuclearwaste: no incident is tagged for the leak, nothing is spawned"},
        {"a concert with no kinds tagged for it",
         [] {
             auto e = std::make_shared<ConcertEvent>(ConcertEvent::kEventId);
             if (e->CheckPrerequisites()) e->StartEvent();
             return e;
         },
         "event_concert: no incident is tagged for the concert, nothing is spawned"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        live.spawns.clear();
        std::shared_ptr<ScenarioEvent> event = c.start();
        event->RunScenarioEvent();
        RunFrames(5);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        EXPECT_TRUE(live.spawns.empty());
        EXPECT_FALSE(event->IsRunning());
    }
}

TEST_F(EventPlacesTest, AConcertPointOutsideTheDistrictsIsDropped) {
    auto concert = std::make_shared<ConcertEvent>(ConcertEvent::kEventId);
    IncidentTypeSet set([](const std::shared_ptr<IncidentType>&) { return 1.0f; });
    auto type = std::make_shared<IncidentType>();
    type->id = "rep_concert_brawl";
    set.Add(type);
    concert->incidentsToSpawnList.emplace(ConcertEvent::kEventId, set);
    concert->position = engine::Vector3{-40, 0, -40};
    concert->StartEvent();
    EXPECT_FALSE(concert->position);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "event_concert: the point -40.00,-40.00 lies outside"));
    concert->RunScenarioEvent();
    ASSERT_GE(FramesUntil([&] { return !live.spawns.empty(); }), 0);
    EXPECT_EQ(live.spawns[0].id, "rep_concert");
    EXPECT_FALSE(live.spawns[0].at) << "the concert places itself";
    concert->StopScenarioEvent();
}

}  // namespace

namespace {

// The plane comes from far out on the line from the map's origin through the
// crash site, beyond the districts when that is where the factor puts it (a
// start walked back inside them gave flights of a few hundred metres).
TEST_F(EventPlacesTest, APlaneStartsFarOutOnTheLineThroughItsCrashSite) {
    struct Case {
        const char* name;
        engine::Vector3 site;
        engine::Vector3 start;
    };
    for (const Case& c : {Case{"well inside", {40, 0, -40}, {88, 0, -88}},
                          Case{"at the east edge", {99, 0, -50}, {217.8f, 0, -110}}}) {
        SCOPED_TRACE(c.name);
        std::optional<engine::Vector3> start = PlaneCrashEvent::StartPoint(c.site, 2.2f);
        ASSERT_TRUE(start);
        EXPECT_NEAR(start->x, c.start.x, 1e-3f);
        EXPECT_NEAR(start->z, c.start.z, 1e-3f);
    }
    EXPECT_FALSE(PlaneCrashEvent::StartPoint({150, 0, -50}, 2.2f)) << "a site outside the districts";
}

}  // namespace

namespace {

// The request for backup and the tornado stand where their border road leaves
// the map, filed under the district nearest to it: the road point of that
// district nearest the border may lie outside the districts, or far along
// the border (the request then had no place, or the wrong side's).
TEST_F(EventPlacesTest, BackupAndTornadoStandAtTheirBorderPoint) {
    auto saved = IncidentSpawner::CurrentShared();
    auto spawner = std::make_shared<IncidentSpawner>(engine::GameObject::Create("incidents"), std::make_shared<LevelData>());
    IncidentSpawner::SetCurrent(spawner);
    city->spawnPoints = std::make_shared<SpawnPoints>(std::make_shared<CityData>(), 4.0f);
    auto border = std::make_shared<OsmPOI>();
    border->id = 1;
    border->worldCoordinates = {engine::Vector3{150, 0, -50}};
    city->spawnPoints->AddPoi(border, PoiType::BORDER_ROAD, false);

    BackupEvent backup(BackupEvent::kEventId, "c_op_backup", false, {});
    backup.FindPositions();
    TornadoEvent tornado(TornadoEvent::kEventId, "c_op_tornado", {});
    tornado.FindPositions();
    for (const char* call : {"c_op_backup", "c_op_tornado"}) {
        SCOPED_TRACE(call);
        ASSERT_EQ(spawner->locationCluster.count(call), 1u);
        const Location& place = spawner->locationCluster.at(call);
        EXPECT_EQ(place.position, (engine::Vector3{150, 0, -50}));
        EXPECT_EQ(place.district, city->Districts.front().Get());
        EXPECT_EQ(place.poiType, PoiType::BORDER_ROAD);
    }
    IncidentSpawner::SetCurrent(saved);
}

}  // namespace
