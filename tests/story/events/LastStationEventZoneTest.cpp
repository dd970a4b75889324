// The zone defence as a horde meets it: a horde at the last station of a kind
// starts the last-station zone (its call, its main scene, its barricades), a
// later horde at the same station joins the zone's barricade scenes, squads
// sent to the main scene go to a barricade, and a fallen barricade ends the
// duty through the city. The zone's records and its barricade ring.
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "calls/conversation/Conversation.h"
#include "calls/scheduler/CallServices.h"
#include "citybuilder/loading/POIObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/SeamSwap.h"
#include "foundation/expressions/QuorvaneExpressions.h"
#include "foundation/maths/Polygon.h"
#include "incidents/hazards/SceneHorde.h"
#include "incidents/live/Incident.h"
#include "incidents/interaction/SceneInteraction.h"
#include "incidents/marker/ISceneScreens.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/tiles/OsmPOI.h"
#include "model/story/EventParams.h"
#include "model/story/ScenarioConversations.h"
#include "onsite/stage/OnsiteScene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/live/SharedIncident.h"
#include "model/game/LevelData.h"
#include "story/events/EventZone.h"
#include "story/events/LastStationEventZone.h"
#include "tests/incidents/IncidentsTestSupport.h"
#include "tests/incidents/hazards/HordeTestSupport.h"
#include "tests/story/PackagedCalls.h"
#include "tests/story/StoryTestSupport.h"

namespace {

// Road points on a lattice of half a unit: the nearest is the rounded point.
class RoadLattice : public incidentstest::FakeDistrictPOI {
public:
    RoadLattice() : FakeDistrictPOI({PoiType::ROAD}, {5, 0, 5}) {}
    PoiInfo GetClosestPoiOfTypeByDistance(PoiType type, engine::Vector3 p) const override {
        PoiInfo info = Answer(type);
        info.position = Snap(p);
        return info;
    }
    static engine::Vector3 Snap(engine::Vector3 p) {
        return {std::round(p.x * 2) / 2, 0, std::round(p.z * 2) / 2};
    }
};

struct Stage : IOnsiteScene {};

// The duty the city ends.
struct EndingDuty : ICityDuty {
    std::vector<std::string> finishes;
    bool InDuty() override { return true; }
    void ForceFinishDuty(ForceFinishType type, bool gameOver, const std::string& key) override {
        EXPECT_EQ(type, ForceFinishType::IGNORE_ALL);
        EXPECT_TRUE(gameOver);
        finishes.push_back(key);
    }
};

// A scene on the map as its incident lists it.
Scene* SpawnedScene(const std::string& typeId, engine::Vector3 at) {
    Scene* scene = hordetest::MakeScene(typeId, at);
    scene->incident.Get()->AddScene(*scene, false);
    return scene;
}

// The story holds incidents by shared pointer; the scene objects own them here.
std::shared_ptr<Incident> Held(Scene* scene) { return std::shared_ptr<Incident>(std::shared_ptr<void>(), scene->incident.Get()); }

// Spawns real incidents with one scene each, a frame later.
class SceneIncidents : public FakeIncidents {
public:
    engine::Routine SpawnIncidentAt(std::string id, engine::Vector3 at, std::shared_ptr<IncidentHolder> holder) override {
        spawns.push_back({id, at});
        co_yield nullptr;
        Scene* scene = SpawnedScene(id, at);
        scene->Onsite = &stage;
        made.push_back(scene);
        // Handed out as the game's story incidents are: gone once destroyed.
        holder->Set(ShareIncident(scene->incident.Get()));
    }
    Stage stage;
    std::vector<Scene*> made;
};

class LastStationEventZoneTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        ScenarioServices::incidents = &sceneIncidents;
        savedHide = Scene::hideDuration;
        Scene::hideDuration = 0;
        auto cityObject = engine::GameObject::Create("city");
        city = cityObject->AddComponent<CityArea>();
        auto* district = engine::GameObject::Create("district", cityObject->transform())->AddComponent<District>();
        district->DistrictBounds = std::make_shared<DistrictBounds>();
        district->SelectionArea = Polygon::PolygonWithPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
        district->SetPoiProvider(std::make_shared<RoadLattice>());
        city->Districts.emplace_back(district);
        city->duty = duty;
        LevelDataHelper::cityArea = city->SharedHandle();
        EventZoneInteraction::eventZones = &zones;
    }
    void TearDown() override {
        LevelDataHelper::cityArea.reset();
        Scene::hideDuration = savedHide;
        StoryTest::TearDown();
    }
    SeamSwap<decltype(EventZoneInteraction::eventZones)> keptEventZones_{EventZoneInteraction::eventZones};
    static SceneHorde* MakeHorde(int zombies) { return hordetest::MakeHorde(zombies, 1.2f); }
    POIObject* Station(engine::Vector3 at) {
        auto* marker = engine::GameObject::Create("station")->AddComponent<POIObject>();
        marker->SetPoiType(PoiType::POLICE_STATION, std::make_shared<OsmPOI>());
        marker->transform()->SetPosition(at);
        return marker;
    }
    // The caller's scene of the zone's call comes on the map.
    Scene* AnswerTheCall(engine::Vector3 at) {
        Scene* main = SpawnedScene("c_op_last_station", at);
        main->Onsite = &sceneIncidents.stage;
        calls.callerIncident = Held(main);
        calls.current = "c_op_last_station";
        calls.scene = true;
        return main;
    }

    // A zone started by a horde at the station, its call answered and its barricades placed.
    std::shared_ptr<EventZone> ZoneWithBarricades(POIObject& station, Scene*& main) {
        zones.InvokeEventZone(*MakeHorde(47)->mainDot.Get(), station);
        std::shared_ptr<EventZone> zone = zones.ZoneOf(station);
        if (!zone) return nullptr;
        main = AnswerTheCall(station.transform()->position());
        StoryTest::FramesUntil([&] { return zone->listSceneDefBarque.size() == 3; }, 2000);
        return zone;
    }

    SceneIncidents sceneIncidents;
    std::shared_ptr<EndingDuty> duty = std::make_shared<EndingDuty>();
    CityArea* city = nullptr;
    LastStationEventZone zones;
    float savedHide = 1;
};

TEST_F(LastStationEventZoneTest, AHordeAtTheLastStationStartsTheZoneWithItsCallMainSceneAndBarricades) {
    ScenarioEvent::InitializedScenarioEvents()["event_zone"] = std::make_shared<FixtureEvent>();
    SceneHorde* horde = MakeHorde(47);
    HordeDot& dot = *horde->mainDot.Get();
    engine::Handle<Scene> hordeScene = horde->scene;
    POIObject* station = Station({3.1f, 0, 4.2f});
    zones.InvokeEventZone(dot, *station);

    std::shared_ptr<EventZone> zone = zones.ZoneOf(*station);
    ASSERT_TRUE(zone);
    EXPECT_TRUE(zone->IsRunning());
    EXPECT_TRUE(dot.wasCreatEvent) << "the horde starts no second zone";
    EXPECT_TRUE(horde->wasCreatEvent);
    EXPECT_FALSE(ScenarioEvent::InitializedScenarioEvents().count("event_zone"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "<color=red>Scenario event</color> event_zone_LastStation started with parameters on duty"));
    ASSERT_TRUE(zone->position);
    EXPECT_FLOAT_EQ(zone->position->x, 3) << "the road point nearest the station";
    EXPECT_FLOAT_EQ(zone->position->z, 4);
    EXPECT_EQ(zone->poiTypeCheckOnEndEvent, PoiType::POLICE_STATION);
    EXPECT_EQ(zone->hordeDot.Get(), &dot);
    EXPECT_EQ(zone->incidentEventZoneDef.howManyIncidents, 3) << "50 zombies (rounded) fit the smallest zone";

    ASSERT_GE(StoryTest::FramesUntil([&] { return !calls.log.empty(); }, 10), 0);
    EXPECT_EQ(calls.log.front(), "start c_op_last_station 1");
    EXPECT_EQ(calls.planned, (PlannedAnswers{{"howmany", "howmany_50"}, {"citizens", "citizens_100"}}));
    EXPECT_TRUE(sceneIncidents.spawns.empty()) << "barricades wait for the call's scene";

    Scene* main = AnswerTheCall({3, 0, 4});
    ASSERT_GE(StoryTest::FramesUntil([&] { return zone->main.Get() == main; }, 20), 0);
    EXPECT_EQ(main->incidentScene->opinionOnIgnore, -30);
    EXPECT_EQ(main->incidentScene->opinionOnSuccess(), 30);
    EXPECT_TRUE(!hordeScene.Get() || !hordeScene.Get()->shoudShowPoint) << "the horde went into the zone";
    EXPECT_FALSE(zone->hordeDot.Get());

    ASSERT_GE(StoryTest::FramesUntil([&] { return zone->listSceneDefBarque.size() == 3; }, 2000), 0);
    ASSERT_EQ(sceneIncidents.spawns.size(), 3u);
    for (const auto& spawn : sceneIncidents.spawns) {
        EXPECT_EQ(spawn.id, "rep_def_zone_fight_event");
        ASSERT_TRUE(spawn.at);
        EXPECT_EQ(RoadLattice::Snap(*spawn.at).x, spawn.at->x) << "on a road point";
        EXPECT_EQ(RoadLattice::Snap(*spawn.at).z, spawn.at->z);
    }
    for (Scene* barricade : sceneIncidents.made) EXPECT_EQ(barricade->incidentScene->howManyZombiInHord, 20);
    EXPECT_EQ(zone->GetApproxCountScenes(), 60);
    EXPECT_EQ(zones.FirstBoatDefenceScene(*main), sceneIncidents.made.front());
    EXPECT_FALSE(zones.FirstBoatDefenceScene(*sceneIncidents.made.front())) << "a barricade is no zone's main scene";

    // A second horde at the same station joins the barricades and goes.
    SceneHorde* second = MakeHorde(20);
    HordeDot& secondDot = *second->mainDot.Get();
    zones.InvokeEventZone(secondDot, *station);
    for (Scene* barricade : sceneIncidents.made) EXPECT_EQ(barricade->incidentScene->howManyZombiInHord, 26) << "20 / 3";
    EXPECT_TRUE(!second->scene.Get() || !second->scene.Get()->shoudShowPoint) << "the horde went into the zone";
    EXPECT_FALSE(secondDot.wasCreatEvent);
    EXPECT_EQ(zones.ZoneOf(*station), zone);
    EXPECT_EQ(calls.log.size(), 1u) << "no second call";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "avoid creat event if younot anser call"));

    // With every barricade scene ended the main scene is solved.
    std::shared_ptr<IncidentScene> mainModel = main->incidentScene;
    for (Scene* barricade : sceneIncidents.made) {
        EXPECT_EQ(mainModel->solveType, IncidentScene::SolveType::IN_PROGRESS);
        barricade->incidentScene->Solve(false);
    }
    EXPECT_EQ(mainModel->solveType, IncidentScene::SolveType::SOLVED);
    EXPECT_EQ(mainModel->aarMessages.size(), 1u) << "the zone's success line";
}

// Calls the player does not answer: once the event's conversation is loaded
// the call's incident is placed without the call, its scene is the main
// scene at once, and the barricades follow.
TEST_F(LastStationEventZoneTest, WithoutAnsweredCallsTheZonePlacesTheCallsIncidentItself) {
    struct PlacingCalls : FakeCalls {
        engine::Routine SetLocation(std::shared_ptr<Conversation>, std::shared_ptr<IncidentHolder> holder) override {
            ++locations;
            co_yield nullptr;
            holder->Set(Held(placed));
        }
        Scene* placed = nullptr;
    } placing;
    placing.placed = SpawnedScene("c_op_last_defend", {5, 0, 5});
    ScenarioServices::calls = &placing;
    game->answerCalls = false;
    std::shared_ptr<ScenarioEvent> event = ScenarioEvent::GetEventById("event_zone", {});
    auto zone = std::dynamic_pointer_cast<EventZone>(event);
    ASSERT_TRUE(zone);
    EXPECT_EQ(placing.loads, std::vector<std::string>{"c_op_last_defend"}) << "the conversation is loaded first";
    zone->StartEvent();
    zone->RunScenarioEvent();
    StoryTest::FramesUntil([] { return false; }, 5);
    EXPECT_EQ(placing.locations, 0) << "nothing is placed before the conversation is there";
    zone->eventConversation = std::make_shared<Conversation>("c_op_last_defend");
    ASSERT_GE(StoryTest::FramesUntil([&] { return zone->main.Get() == placing.placed; }, 20), 0);
    EXPECT_TRUE(placing.log.empty()) << "no call rings";
    ASSERT_GE(StoryTest::FramesUntil([&] { return !zone->listSceneDefBarque.empty(); }, 200), 0);
    EXPECT_EQ(zones.FirstBoatDefenceScene(*placing.placed), zone->listSceneDefBarque.front().Get());
}

// A fallen barricade loses the zone: its main scene is ignored, the other
// barricade scenes may be left, and the duty ends once, as a lost police
// station; a barricade scene ending afterwards solves nothing.
TEST_F(LastStationEventZoneTest, AFallenBarricadeLosesTheZoneAndEndsTheDutyOnce) {
    Scene* main = nullptr;
    std::shared_ptr<EventZone> zone = ZoneWithBarricades(*Station({3, 0, 4}), main);
    ASSERT_TRUE(zone);
    ASSERT_EQ(sceneIncidents.made.size(), 3u);
    std::shared_ptr<IncidentScene> mainModel = main->incidentScene;
    for (Scene* barricade : sceneIncidents.made) barricade->incidentScene->ignorable = false;
    struct Refreshes : ISceneScreens {
        std::vector<Scene*> scenes;
        void UpdateIgnorableButtonIfNeed(Scene& scene) override { scenes.push_back(&scene); }
    } refreshes;
    {
        SeamSwap screens(SceneScreens::screens, &refreshes);
        zones.BarricadeSceneLost(*sceneIncidents.made[1]);
    }
    EXPECT_EQ(refreshes.scenes, (std::vector<Scene*>{sceneIncidents.made[0], sceneIncidents.made[2]}))
        << "the panel's ignore button follows the scenes that may be ignored now";
    zones.BarricadeSceneLost(*sceneIncidents.made[2]);
    EXPECT_FALSE(zone->main.Get()) << "the main scene ended";
    EXPECT_EQ(mainModel->solveType, IncidentScene::SolveType::IN_PROGRESS) << "ignored as a scene, its outcome kept";
    EXPECT_TRUE(sceneIncidents.made[0]->incidentScene->ignorable);
    EXPECT_TRUE(sceneIncidents.made[0]->scenrioEnableToSolveFromUpdateOnsiteItems);
    ASSERT_GE(StoryTest::FramesUntil([&] { return !duty->finishes.empty(); }, 10), 0);
    StoryTest::FramesUntil([] { return false; }, 5);
    EXPECT_EQ(duty->finishes, std::vector<std::string>{"dutyFailed_station_police"});
    for (Scene* barricade : sceneIncidents.made) barricade->incidentScene->Solve(false);
    EXPECT_TRUE(mainModel->aarMessages.empty()) << "no success for a lost zone";
}

// A barricade falls after another one ended (timed out) and left the map, which is a played zone's ordinary course and
// no error (a game's script run stops at an error line).
TEST_F(LastStationEventZoneTest, ABarricadeFallingAfterAnotherLeftTheMapIsNoError) {
    Scene* main = nullptr;
    std::shared_ptr<EventZone> zone = ZoneWithBarricades(*Station({3, 0, 4}), main);
    ASSERT_TRUE(zone);
    ASSERT_EQ(sceneIncidents.made.size(), 3u);
    for (Scene* barricade : sceneIncidents.made) barricade->incidentScene->ignorable = false;
    struct Refreshes : ISceneScreens {
        std::vector<Scene*> scenes;
        void UpdateIgnorableButtonIfNeed(Scene& scene) override { scenes.push_back(&scene); }
    } refreshes;
    SeamSwap screens(SceneScreens::screens, &refreshes);
    sceneIncidents.made[0]->incidentScene->TimeOut();
    engine::Destroy(sceneIncidents.made[0]->gameObject());
    ASSERT_GE(StoryTest::FramesUntil([&] { return !zone->listSceneDefBarque.front().Get(); }, 10), 0);
    refreshes.scenes.clear();
    zones.BarricadeSceneLost(*sceneIncidents.made[1]);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "scene is null")) << "a fallen barricade's scene is gone by design";
    EXPECT_EQ(refreshes.scenes, std::vector<Scene*>{sceneIncidents.made[2]}) << "the standing barricade may be ignored";
    EXPECT_TRUE(sceneIncidents.made[2]->incidentScene->ignorable);
}

// A horde on the map may overrun a barricade scene in the second between its
// spawn and the zone taking it: the game goes on, and that barricade counts
// as not held, so the others' success does not win the zone.
TEST_F(LastStationEventZoneTest, ABarricadeOverrunBeforeTheZoneTookItCountsAsNotHeld) {
    POIObject* station = Station({3, 0, 4});
    zones.InvokeEventZone(*MakeHorde(47)->mainDot.Get(), *station);
    std::shared_ptr<EventZone> zone = zones.ZoneOf(*station);
    ASSERT_TRUE(zone);
    Scene* main = AnswerTheCall({3, 0, 4});
    std::shared_ptr<IncidentScene> mainModel = main->incidentScene;
    ASSERT_GE(StoryTest::FramesUntil([&] { return !sceneIncidents.made.empty(); }, 2000), 0);
    ASSERT_TRUE(zone->listSceneDefBarque.empty()) << "overrun before the zone took it";
    sceneIncidents.made[0]->incidentScene->TimeOut();
    ASSERT_GE(StoryTest::FramesUntil([&] { return zone->listSceneDefBarque.size() == 2; }, 2000), 0);
    StoryTest::FramesUntil([] { return false; }, 100);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "came without a scene"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "a barricade scene ended before the zone took it"));
    ASSERT_EQ(sceneIncidents.made.size(), 3u);
    EXPECT_EQ(zone->listSceneDefBarque.front().Get(), sceneIncidents.made[1]);
    EXPECT_EQ(mainModel->solveType, IncidentScene::SolveType::IN_PROGRESS) << "the standing barricades decide";
    sceneIncidents.made[1]->incidentScene->Solve(false);
    sceneIncidents.made[2]->incidentScene->Solve(false);
    EXPECT_EQ(mainModel->solveType, IncidentScene::SolveType::TIMEOUT);
    EXPECT_TRUE(log.Contains("1 barricade(s) not held, the zone's defence is lost"));
}

// A defence is won only where every barricade was held: barricades left to
// time out, all of them or one among solved ones, lose the zone's main scene
// (it times out, with no success line) instead of solving it, and with it the
// last station the zone guards: the duty ends once, as where a barricade falls.
class UnheldBarricadesTest : public LastStationEventZoneTest {
protected:
    void EndBarricades(const std::vector<bool>& held) {
        Scene* main = nullptr;
        std::shared_ptr<EventZone> zone = ZoneWithBarricades(*Station({3, 0, 4}), main);
        ASSERT_TRUE(zone);
        ASSERT_EQ(sceneIncidents.made.size(), held.size());
        std::shared_ptr<IncidentScene> mainModel = main->incidentScene;
        for (std::size_t i = 0; i < held.size(); ++i) {
            EXPECT_EQ(mainModel->solveType, IncidentScene::SolveType::IN_PROGRESS) << "before barricade " << i;
            if (held[i])
                sceneIncidents.made[i]->incidentScene->Solve(false);
            else
                sceneIncidents.made[i]->incidentScene->TimeOut();
        }
        EXPECT_EQ(mainModel->solveType, IncidentScene::SolveType::TIMEOUT);
        for (const auto& line : mainModel->aarMessages)
            EXPECT_EQ(line.find("c_op_last_defend.aar.success"), std::string::npos) << line;
        EXPECT_TRUE(log.Contains("barricade(s) not held, the zone's defence is lost"));
        StoryTest::FramesUntil([] { return false; }, 10);
        EXPECT_EQ(duty->finishes, std::vector<std::string>{"dutyFailed_station_police"});
    }
};

TEST_F(UnheldBarricadesTest, EveryBarricadeTimedOutLosesTheZone) { EndBarricades({false, false, false}); }
TEST_F(UnheldBarricadesTest, OneBarricadeTimedOutAmongHeldOnesLosesTheZone) { EndBarricades({true, false, true}); }

// A barricade scene with its stage feeds itself from its own count, under
// the zone's fight settings (no time-out), and belongs to the zone.
TEST_F(LastStationEventZoneTest, ABarricadeScenesStageFeedsItselfForTheZone) {
    Scene* main = nullptr;
    std::shared_ptr<EventZone> zone = ZoneWithBarricades(*Station({3, 0, 4}), main);
    ASSERT_TRUE(zone);
    Scene* barricade = SpawnedScene("rep_def_zone_fight_event", {3, 0, 5});
    auto stages = engine::GameObject::Create("stages");
    OnsiteScene* stage = OnsiteScene::NewScene(barricade, nullptr, {}, stages->transform());
    barricade->Onsite = stage;
    EXPECT_FALSE(EventZone::OfBarricadeScene(*barricade));
    zone->SetUpBarricadeScene(*barricade);
    EXPECT_EQ(EventZone::OfBarricadeScene(*barricade), zone);
    ASSERT_TRUE(stage->zombieSpawnerTaskEventZone);
    EXPECT_TRUE(stage->zombieSpawnerObject.Get());
    EXPECT_FLOAT_EQ(stage->GetConfig().timeout, 9999999);
    EXPECT_EQ(stage->GetApproxCount(), 20);
    EXPECT_EQ(zone->GetApproxCountScenes(), 80);
}

// The zone's centre is where its call's incident is placed: the spawner
// holds it under the call's id, and a "location" parameter moves it there.
TEST_F(LastStationEventZoneTest, TheCallsIncidentIsPlacedAtTheZonesCentre) {
    std::shared_ptr<IncidentSpawner> saved = IncidentSpawner::CurrentShared();
    auto spawner = std::make_shared<IncidentSpawner>(engine::GameObject::Create("incidents"), std::make_shared<LevelData>());
    IncidentSpawner::SetCurrent(spawner);
    auto zone = std::dynamic_pointer_cast<EventZone>(ScenarioEvent::GetEventById("event_zone", {}));
    ASSERT_TRUE(zone);
    ASSERT_TRUE(zone->position);
    ASSERT_EQ(spawner->locationCluster.count("c_op_last_defend"), 1u);
    EXPECT_FLOAT_EQ(spawner->locationCluster.at("c_op_last_defend").position.x, zone->position->x);

    auto location = std::make_shared<EventParam>();
    location->name = "location";
    location->x = 7.2f;
    location->y = 1.9f;
    zone->InitParams({location});
    EXPECT_FLOAT_EQ(spawner->locationCluster.at("c_op_last_defend").position.x, 7);
    EXPECT_FLOAT_EQ(spawner->locationCluster.at("c_op_last_defend").position.z, 2);
    IncidentSpawner::SetCurrent(saved);
}

TEST_F(LastStationEventZoneTest, AStationWhoseZoneIsNotAnsweredYetStartsNoSecondZone) {
    SceneHorde* horde = MakeHorde(20);
    POIObject* station = Station({3, 0, 4});
    zones.InvokeEventZone(*horde->mainDot.Get(), *station);
    std::shared_ptr<EventZone> zone = zones.ZoneOf(*station);
    ASSERT_TRUE(zone);

    SceneHorde* second = MakeHorde(20);
    HordeDot& secondDot = *second->mainDot.Get();
    zones.InvokeEventZone(secondDot, *station);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "avoid creat event if younot anser call"));
    EXPECT_FALSE(secondDot.wasCreatEvent) << "it walks on and may come back";
    EXPECT_TRUE(second->scene.Get()->shoudShowPoint);
    EXPECT_EQ(zones.ZoneOf(*station), zone);
}

TEST_F(LastStationEventZoneTest, TheZonesParametersAndTheirFailures) {
    auto param = [](std::string name, std::string value, float x = 0, float y = 0) {
        auto p = std::make_shared<EventParam>();
        p->name = std::move(name);
        p->value = std::move(value);
        p->x = x;
        p->y = y;
        return p;
    };
    auto zone = std::make_shared<EventZone>("event_zone", EventParamList{}, "c_op_last_defend");
    ASSERT_TRUE(zone->position) << "a random road point of the city";
    EXPECT_FLOAT_EQ(zone->position->x, 5);
    const std::set<std::string> sizes(zone->possibleOutcome["howmany"].begin(), zone->possibleOutcome["howmany"].end());
    EXPECT_TRUE(sizes.count(zone->planedAnswered["howmany"])) << "drawn among the sizes";

    zone->InitParams({param("PoiType", "F"), param("howmany", "howmany_tomany"), param("citizens", "nobody"),
                      param("ObjectForEvent", {}), param("unknown", "x")});
    EXPECT_EQ(zone->poiTypeCheckOnEndEvent, PoiType::FIRE_STATION);
    EXPECT_EQ(zone->incidentEventZoneDef.howManyIncidents, 6);
    EXPECT_EQ(zone->incidentEventZoneDef.howManyInfected, 3000);
    EXPECT_EQ(zone->citizenEventZoneDef.anserCitizen, "citizens_50") << "an unknown answer";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "item.objectForEvent is not HordeDot"));
    EXPECT_FALSE(zone->hordeDot.Get());

    LevelDataHelper::cityArea.reset();
    zone->InitParams({param("location", {}, 1, 1), param("PoiType", "X")});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "pls write corect x y"));
    EXPECT_FLOAT_EQ(zone->position->x, 5) << "the old centre stays";
    EXPECT_EQ(zone->poiTypeCheckOnEndEvent, PoiType::NONE);

    // A zone that defends no station never ends the duty.
    zone->OnFailIncydentEndGame();
    StoryTest::FramesUntil([] { return false; }, 3);
    EXPECT_TRUE(duty->finishes.empty());
}

TEST(EventZoneRecords, SizesCitizensAndTheSizeOfACount) {
    struct Case {
        int count;
        const char* key;
    };
    for (Case c : {Case{0, "howmany_50"}, Case{59, "howmany_50"}, Case{60, "howmany_100"}, Case{89, "howmany_100"},
                   Case{90, "howmany_300"}, Case{499, "howmany_500"}, Case{999, "howmany_1000"},
                   Case{4999, "howmany_5000"}, Case{5000, "howmany_tomany"}})
        EXPECT_EQ(EventZone::GetDefaultConfigFromInt(c.count), c.key) << c.count;
    EXPECT_EQ(EventZone::GetDefaultConfig("howmany_1000").howManyInfected, 200);
    EXPECT_EQ(EventZone::GetDefaultConfig("nonsense").howManyInfected, 20) << "the smallest zone";
    EXPECT_EQ(EventZone::GetDefaultCitizenConfig("citizens_2000").reputationSucess, 80);
    EXPECT_EQ(EventZone::GetDefaultCitizenConfig("citizens_2000").reputationFail, -80);
    EXPECT_EQ(EventZone::GetDefaultCitizenConfig("nonsense").anserCitizen, "citizens_50");
}

// Every barricade stands on the ring (radius plus its random extra) where
// every point is a road; with one road point they all share it; without
// roads they stay at the centre; none for a zone of no barricades.
TEST(EventZoneBarricades, TheRingAroundTheCentre) {
    const engine::Vector3 centre{2, 0, -1};
    const auto everywhere = [](engine::Vector3 p) -> std::optional<engine::Vector3> { return p; };
    const std::vector<engine::Vector3> ring = EventZone::BarricadePositions(centre, 5, 0.9f, 0.5f, 1.2f, everywhere);
    ASSERT_EQ(ring.size(), 5u);
    for (const engine::Vector3& p : ring) {
        const float d = std::hypot(p.x - centre.x, p.z - centre.z);
        EXPECT_GE(d, 0.9f - 1e-4f);
        EXPECT_LE(d, 1.4f + 1e-4f);
    }
    const auto onePoint = [](engine::Vector3) -> std::optional<engine::Vector3> { return engine::Vector3{7, 0, 7}; };
    for (const engine::Vector3& p : EventZone::BarricadePositions(centre, 3, 0.9f, 0.5f, 1.2f, onePoint))
        EXPECT_EQ(p, (engine::Vector3{7, 0, 7}));
    const auto none = [](engine::Vector3) -> std::optional<engine::Vector3> { return std::nullopt; };
    for (const engine::Vector3& p : EventZone::BarricadePositions(centre, 3, 0.9f, 0.5f, 1.2f, none))
        EXPECT_EQ(p, centre);
    EXPECT_TRUE(EventZone::BarricadePositions(centre, 0, 0.9f, 0.5f, 1.2f, everywhere).empty());
}

}  // namespace

namespace {

// The zone plays its call with its answers planned: each planned line of the
// packaged call must offer exactly the zone's outcomes as caller lines, or the
// call draws an answer the zone did not choose.
TEST_F(LastStationEventZoneTest, EachZonesPackagedCallOffersTheZonesOutcomesOnItsPlannedLines) {
    const EventZoneConfig& section = DevSection<EventConfig>().eventZoneEventConfig;
    const std::pair<std::string, std::string> zones[] = {{"event_zone", section.callId},
                                                         {"event_zone_LastStation", section.LastStationCallId}};
    for (const auto& [eventId, callId] : zones) {
        SCOPED_TRACE(callId);
        std::shared_ptr<Conversation> call = LoadPackagedCall(callId);
        ASSERT_TRUE(call);
        auto zone = std::make_shared<EventZone>(eventId, EventParamList{}, callId);
        ASSERT_EQ(zone->planedAnswered.size(), zone->possibleOutcome.size());
        for (const auto& [line, outcomes] : zone->possibleOutcome) ExpectLineOffers(*call, line, outcomes);
    }
}

}  // namespace
