// A zombie horde's strength and dots: the main dot's size as zombies leave,
// the rounded count, the empty horde, units in contact with several dots,
// the scenes it overruns, and the trailing dots it drops as it walks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "../../units/SceneTestSupport.h"
#include "HordeTestSupport.h"
#include "app/state/LEManager.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/area/WaterDistrict.h"
#include "citybuilder/loading/POIObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "incidents/interaction/SceneInteraction.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/poi/AreaPOI.h"
#include "mapdata/tiles/OsmPOI.h"
#include "mapdata/water/WaterPOI.h"
#include "engine/log/Log.h"
#include "foundation/maths/Polygon.h"
#include "foundation/random/RandomSource.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/hazards/HordeTargetSeeker.h"
#include "incidents/hazards/SceneHorde.h"
#include "incidents/marker/SceneMarkerTemplate.h"
#include "mapdata/poi/SpawnPoints.h"
#include "units/tasks/RunningAwayTask.h"
#include "units/unit/Followers.h"
#include "incidents/hazards/ZombieSpawner.h"
#include "foundation/updates/UtilsGameTime.h"
#include "units/tasks/TaskExecuter.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "units/scene/SolveSceneTask.h"
#include "units/unit/Unit.h"

namespace {

class Suspects : public IHordeSites {
public:
    int SuspectCount(Scene&) override { return 2; }
};

class TopRandom : public IRandomSource {
public:
    float Value() override { return 1; }
    int Range(int minInclusive, int) override { return minInclusive; }
    float Range(float, float maxInclusive) override { return maxInclusive; }
};

class SceneHordeTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameRandom::SetShared(&random);
        SceneHorde::sites = &suspects;
        savedHide = Scene::hideDuration;
        Scene::hideDuration = 0;
        unitstest::RegisterVehicles();
    }
    void TearDown() override {
        Scene::hideDuration = savedHide;
        GameRandom::SetShared(nullptr);
        EngineFixture::TearDown();
    }
    SeamSwap<decltype(SceneHorde::sites)> keptSites_{SceneHorde::sites};
    Scene* MakeScene(const std::string& typeId, engine::Vector3 at = {}) { return hordetest::MakeScene(typeId, at); }
    SceneHorde* MakeHorde(int zombies, float mainDotScale) { return hordetest::MakeHorde(zombies, mainDotScale, &hordeModel); }

    TopRandom random;
    Suspects suspects;
    float savedHide = 1;
    std::shared_ptr<IncidentScene> hordeModel;
};

TEST_F(SceneHordeTest, TheMainDotShrinksAsZombiesLeaveAndTheSceneIsSolvedWhenItIsUsedUp) {
    SceneHorde* horde = MakeHorde(20, 1.2f);
    std::shared_ptr<IncidentScene> model = hordeModel;
    HordeDot* main = horde->mainDot.Get();
    ASSERT_NE(main, nullptr);
    horde->DealDamageToHorde(10);
    EXPECT_FLOAT_EQ(main->size, 0.9f);
    EXPECT_FALSE(main->hideDot);
    EXPECT_EQ(model->solveType, IncidentScene::SolveType::IN_PROGRESS);
    horde->DealDamageToHorde(10);
    EXPECT_NEAR(main->size, 0.6f, 1e-5f);
    EXPECT_TRUE(main->hideDot);
    EXPECT_TRUE(horde->dead);
    EXPECT_EQ(model->solveType, IncidentScene::SolveType::SOLVED);
    horde->DealDamageToHorde(5);
    EXPECT_EQ(horde->CurrentSize, 0) << "a used-up horde takes nothing more";
}

TEST_F(SceneHordeTest, AHordeWithoutZombiesIsUsedUpAtOnce) {
    SceneHorde* horde = MakeHorde(0, 0.7f);
    EXPECT_TRUE(horde->dead);
    EXPECT_EQ(hordeModel->solveType, IncidentScene::SolveType::SOLVED);
    horde->DealDamageToHorde(1);
    EXPECT_EQ(horde->CurrentSize, 0) << "no share of an empty horde is taken";
}

TEST_F(SceneHordeTest, TheCountIsRoundedUpToFivesAndTensAndANegativeOneIsAnError) {
    struct Case {
        int n, approx;
    };
    for (Case c : {Case{0, 0}, Case{3, 3}, Case{5, 5}, Case{6, 10}, Case{7, 10}, Case{20, 20}, Case{21, 30},
                   Case{47, 50}})
        EXPECT_EQ(SceneHorde::ApproxCount(c.n), c.approx) << c.n;
    engine::LogCapture log;
    EXPECT_EQ(SceneHorde::ApproxCount(-2), -2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "why CurrentSize < 0"));
}

TEST_F(SceneHordeTest, AUnitTouchingTwoDotsStaysInContactUntilItLeftBoth) {
    SceneHorde* horde = MakeHorde(20, 1.2f);
    HordeDot* trailing = horde->SpawnDot({0.1f, 0, 0}, 0.9f, false);
    horde->dots.emplace_back(trailing);
    unitstest::UnitMaker units;
    Unit* unit = units.Make("tv_pol", {2, 0, 2});
    unit->MakeImmobile(ImmobilizedBy::INCIDENT);
    horde->AddUnit(*unit, *horde->mainDot.Get());
    horde->AddUnit(*unit, *trailing);
    horde->RemoveUnit(*unit, *horde->mainDot.Get());
    EXPECT_TRUE(horde->Touches(*unit));
    EXPECT_TRUE(unit->IsImmobilized());
    horde->RemoveUnit(*unit, *trailing);
    EXPECT_FALSE(horde->Touches(*unit));
    EXPECT_FALSE(unit->IsImmobilized()) << "freed once it touches no dot";

    // A dot that goes takes its contacts with it.
    horde->AddUnit(*unit, *trailing);
    horde->RemoveDot(*trailing);
    EXPECT_FALSE(horde->Touches(*unit));
}

TEST_F(SceneHordeTest, AnOverrunSceneTimesOutAndItsSuspectsJoinButAScenarioIsLeft) {
    SceneHorde* horde = MakeHorde(20, 1.2f);
    Scene* robbery = MakeScene("rep_street_robbery");
    horde->ManageScene(robbery);
    EXPECT_EQ(horde->CurrentSize, 22);
    EXPECT_GT(horde->mainDot->size, 1.2f);
    EXPECT_EQ(robbery->incidentScene->solveType, IncidentScene::SolveType::TIMEOUT);

    Scene* story = MakeScene("c_story");
    story->Instance()->IsScenario = true;
    horde->ManageScene(story);
    EXPECT_EQ(horde->CurrentSize, 22);
    EXPECT_EQ(story->incidentScene->solveType, IncidentScene::SolveType::IN_PROGRESS);
    Scene* other = MakeHorde(5, 0.7f)->scene.Get();
    horde->ManageScene(other);
    EXPECT_EQ(other->incidentScene->solveType, IncidentScene::SolveType::IN_PROGRESS) << "hordes pass each other";
}

TEST_F(SceneHordeTest, TrailingDotsAlternateSidesAndAreNotDroppedWhenTooSmall) {
    struct Case {
        float mainScale;
        std::size_t dropped;
    };
    for (Case c : {Case{1.2f, 2}, Case{0.83f, 2}, Case{0.82f, 0}}) {
        SCOPED_TRACE(c.mainScale);
        SceneHorde* horde = MakeHorde(20, c.mainScale);
        horde->config.scaleSpeed = 0;  // keep the dropped dots as they are
        Scene* marker = horde->scene.Get();
        for (float x : {0.2f, 0.4f}) {
            marker->transform()->SetPosition({x, 0, 0});
            horde->CustomUpdate();
        }
        ASSERT_EQ(horde->dots.size(), c.dropped);
        if (c.dropped < 2) continue;
        // Walking along +x the sides are -z and +z, by the full offset.
        EXPECT_NEAR(horde->dots[0]->transform()->position().z, -0.08f, 1e-5f);
        EXPECT_NEAR(horde->dots[1]->transform()->position().z, 0.08f, 1e-5f);
        EXPECT_NEAR(horde->dots[0]->size, c.mainScale * 0.8f, 1e-5f);
    }
}

}  // namespace

namespace {

struct Zones : ISceneEventZones {
    std::vector<POIObject*> started;
    void InvokeEventZone(HordeDot&, POIObject& station) override { started.push_back(&station); }
};

}  // namespace

// Of two usable police stations the first a horde reaches is disabled; the
// last one starts the last-station event zone instead, and a field station
// goes at once. A station with no district around it is disabled.
TEST_F(SceneHordeTest, TheFirstOfTheLastTwoStationsIsDisabledAndTheLastStartsTheEventZone) {
    auto cityObject = engine::GameObject::Create("city");
    auto* city = cityObject->AddComponent<CityArea>();
    auto points = std::make_shared<AreaPOI>(CityData::Create(), 4);
    auto* district = engine::GameObject::Create("district", cityObject->transform())->AddComponent<District>();
    district->DistrictBounds = std::make_shared<DistrictBounds>();
    district->SelectionArea = Polygon::PolygonWithPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    district->SetPoiProvider(points);
    city->Districts.emplace_back(district);
    // A water district's points answer no typed lists (they throw): the count
    // must leave them out.
    auto* sea = engine::GameObject::Create("sea", cityObject->transform())->AddComponent<WaterDistrict>();
    sea->DistrictBounds = std::make_shared<DistrictBounds>();
    sea->poi = std::make_shared<WaterPOI>(nullptr);
    city->WaterDistricts.emplace_back(sea);
    auto station = [&](std::int64_t id, engine::Vector3 at) {
        auto point = std::make_shared<OsmPOI>();
        point->id = id;
        point->worldCoordinates = {at};
        points->AddPoi(point, PoiType::POLICE_STATION, false);
        auto* marker = engine::GameObject::Create("station", cityObject->transform())->AddComponent<POIObject>();
        marker->SetPoiType(PoiType::POLICE_STATION, point);
        marker->transform()->SetPosition(at);
        return marker;
    };
    POIObject* first = station(11, {2, 0, 2});
    POIObject* last = station(12, {8, 0, 8});
    Zones zones;
    SeamSwap zonesSwap(EventZoneInteraction::eventZones, &zones);
    SceneHorde* horde = MakeHorde(20, 1.2f);
    HordeDot& dot = *horde->mainDot.Get();

    EXPECT_FALSE(HordeDot::CheckLastStation(*city, PoiType::POLICE_STATION));
    dot.ReachStation(*first, city);
    EXPECT_TRUE(first->poi->GetMarkFull()) << "the first is disabled";
    EXPECT_TRUE(zones.started.empty());
    EXPECT_TRUE(HordeDot::CheckLastStation(*city, PoiType::POLICE_STATION));
    dot.ReachStation(*last, city);
    EXPECT_EQ(zones.started, std::vector<POIObject*>{last}) << "the last starts the event zone";
    EXPECT_FALSE(last->poi->GetMarkFull());

    // A field station goes, and with it (through the units' answer) its unit,
    // its point and its record.
    struct Losses : IPoiMarkerActions {
        std::vector<std::pair<engine::GameObject*, IMapUnit*>> removed;
        void RemoveDeployedStation(engine::GameObject& marker, IMapUnit* unit) override {
            removed.emplace_back(&marker, unit);
        }
    };
    auto losses = std::make_shared<Losses>();
    std::optional<SeamSwap<Seam<IPoiMarkerActions>>> lossesSwap;
    lossesSwap.emplace(IPoiMarkerActions::actions, losses.get());
    auto* field = engine::GameObject::Create("field station")->AddComponent<POIDeployed>();
    field->SetPoiType(PoiType::FIRE_STATION, std::make_shared<OsmPOI>());
    struct Crew : IMapUnit {
        engine::Vector3 AttachedToNode() const override { return {}; }
        engine::Vector3 WorldPosition() const override { return {}; }
        int VehicleVisibility() const override { return 0; }
    } crewUnit;
    IMapUnit* crew = &crewUnit;
    field->Set({}, PoiType::FIRE_STATION, crew);
    engine::Handle<POIDeployed> fieldHandle(field);
    engine::GameObject* fieldObject = field->gameObject();
    dot.ReachStation(*field, city);
    RunFrames(1);
    EXPECT_FALSE(fieldHandle.Get()) << "a field station goes";
    ASSERT_EQ(losses->removed.size(), 1u);
    EXPECT_EQ(losses->removed[0].first, fieldObject);
    EXPECT_EQ(losses->removed[0].second, crew);
    lossesSwap.reset();

    struct Code {
        PoiType type;
        const char* text;
    };
    for (Code c : {Code{PoiType::HOSPITAL, "H"}, Code{PoiType::POLICE_STATION, "P"}, Code{PoiType::FIRE_STATION, "F"},
                   Code{PoiType::PORT, ""}}) {
        EXPECT_EQ(HordeDot::PoiTypeToString(c.type), c.text);
        if (*c.text) {
            EXPECT_EQ(HordeDot::StringToPoiType(c.text), c.type);
        }
    }
    EXPECT_EQ(HordeDot::StringToPoiType("X"), PoiType::NONE);
}

// An event zone that takes the horde in ignores its scene rather than
// solving it, and notes it in the report.
TEST_F(SceneHordeTest, AHordeTakenInByAnEventZoneIsIgnoredAndReported) {
    LEManager::debugShowKey = true;
    Scene::hideDuration = 1;  // the marker fades out and can still be read
    SceneHorde* horde = MakeHorde(20, 1.2f);
    engine::LogCapture log;
    horde->mainDot->DeleteHordeDotForEvent();
    LEManager::debugShowKey = false;
    // The whole horde leaves at once: none is left, not fewer than none
    // (its hint reads the count, and a negative one is an error).
    EXPECT_EQ(horde->CurrentSize, 0);
    EXPECT_EQ(horde->GetApproxCount(), 0);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "why CurrentSize < 0"));
    EXPECT_TRUE(horde->dead);
    EXPECT_FALSE(horde->scene->shoudShowPoint);
    EXPECT_EQ(hordeModel->solveType, IncidentScene::SolveType::IGNORED);
    ASSERT_FALSE(hordeModel->aarMessages.empty());
    EXPECT_TRUE(std::any_of(hordeModel->aarMessages.begin(), hordeModel->aarMessages.end(),
                            [](const std::string& m) { return m.find("aar_horde_zone") != std::string::npos; }));
}

namespace {

// A fight scene's stage as the spawner sees it.
struct Stage : IHordeSites {
    int squads = 1, zombies = 0, suspects = 0;
    bool items = true;
    std::vector<std::function<void()>> made;
    int SuspectCount(Scene&) override { return suspects; }
    int SquadsCount(Scene&) override { return squads; }
    int ZombieCount(Scene&) override { return zombies; }
    bool HasItems(Scene&) override { return items; }
    void MakeZombie(Scene&, engine::Vector3 at, std::function<void()> onEnd) override {
        EXPECT_EQ(at.x, 11);
        EXPECT_LE(std::abs(at.z), 11);
        ++zombies;
        made.push_back(std::move(onEnd));
    }
};

struct Clock : IGameplayClock {
    float GameTimeDelta() const override { return 1; }
    bool IsDutyMode() const override { return true; }
};

class ZombieSpawnerTest : public SceneHordeTest {
protected:
    void SetUp() override {
        SceneHordeTest::SetUp();
        SceneHorde::sites = &stage;
        Utils::SetGameplayClock(&clock);
        Scene::hideDuration = 1;  // ended markers fade out and can still be read
    }
    void TearDown() override {
        Utils::SetGameplayClock(nullptr);
        SceneHordeTest::TearDown();
    }
    // A fight scene with its spawner, which the horde has met.
    Scene* Fight(SceneHorde& horde, engine::Vector3 at = {}) {
        Scene* fight = MakeScene("rep_horde_fight", at);
        fight->zombieSpawner = std::make_shared<IncidentZombieSpawner>(*fight, horde);
        runner = fight->zombieSpawner->spanwerObject->GetComponent<TaskExecuter>();
        task = fight->zombieSpawner->task.get();
        return fight;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runner->CustomUpdate();
    }
    Stage stage;
    Clock clock;
    TaskExecuter* runner = nullptr;
    ZombieSpawnerTask* task = nullptr;
};

}  // namespace

// Detached until the horde meets the scene; then a group (of one, the low
// end of the range here) comes while fewer than seven are active, and the
// next comes at once when the site is down to one, before the 20 s delay.
TEST_F(ZombieSpawnerTest, GroupsComeWhileFewerThanTheMostAreActiveAndAtOnceWhenDownToOne) {
    SceneHorde* horde = MakeHorde(20, 1.2f);
    Scene* fight = Fight(*horde);
    EXPECT_TRUE(fight->Instance()->IsScenario) << "a fight is solved only through its spawner";
    EXPECT_EQ(fight->zombieSpawner->spanwerObject->name, "zombie-spawner-rep_horde_fight_scene");
    Frames(3);
    EXPECT_TRUE(stage.made.empty()) << "detached";
    horde->ManageScene(fight);
    EXPECT_FALSE(task->end);
    ASSERT_EQ(horde->fightScenes.size(), 1u);
    horde->ManageScene(fight);
    EXPECT_EQ(horde->fightScenes.size(), 1u) << "listed once";

    stage.zombies = 7;
    Frames(3);
    EXPECT_TRUE(stage.made.empty()) << "seven active: no group";
    EXPECT_EQ(horde->CurrentSize, 20);
    stage.zombies = 2;
    Frames(1);
    EXPECT_EQ(stage.made.size(), 1u);
    EXPECT_EQ(horde->CurrentSize, 19);
    Frames(3);
    EXPECT_EQ(stage.made.size(), 1u) << "waiting for the delay";
    stage.zombies = 1;
    Frames(3);
    EXPECT_EQ(stage.made.size(), 2u) << "down to one: the next group comes before the delay";
}

// With no squad on site for 50 game seconds the fight times out; a squad
// coming back before that gives it the full 50 again.
TEST_F(ZombieSpawnerTest, AFightLeftByEverySquadTimesOutAfterFiftySeconds) {
    SceneHorde* horde = MakeHorde(20, 1.2f);
    Scene* fight = Fight(*horde);
    const std::shared_ptr<IncidentInstance> instance = fight->Instance();
    horde->ManageScene(fight);
    stage.squads = 0;
    Frames(40);
    EXPECT_EQ(fight->incidentScene->solveType, IncidentScene::SolveType::IN_PROGRESS);
    stage.squads = 1;
    stage.zombies = 7;
    Frames(1);
    stage.squads = 0;
    Frames(49);
    EXPECT_EQ(fight->incidentScene->solveType, IncidentScene::SolveType::IN_PROGRESS) << "the squad reset the time";
    Frames(2);
    EXPECT_EQ(fight->incidentScene->solveType, IncidentScene::SolveType::TIMEOUT);
    EXPECT_FALSE(instance->IsScenario);
}

// The end of a fight reports the zombies killed there (none: no line) and
// gives the suspects on site back to a horde within 1 of the marker only.
TEST_F(ZombieSpawnerTest, TheEndReportsTheKillsAndGivesSurvivorsBackToAHordeStandingBy) {
    struct Case {
        const char* name;
        int kills;
        engine::Vector3 fightAt;
        int hordeAfter;
    };
    for (const Case& c : {Case{"three killed, horde beside", 3, {0.5f, 0, 0}, 21},
                          Case{"none killed, horde far", 0, {1.5f, 0, 0}, 19}}) {
        SCOPED_TRACE(c.name);
        SceneHorde* horde = MakeHorde(20, 1.2f);
        Scene* fight = Fight(*horde, c.fightAt);
        horde->ManageScene(fight);
        stage.made.clear();
        stage.zombies = 0;
        stage.suspects = 0;
        Frames(1);
        ASSERT_EQ(stage.made.size(), 1u);
        EXPECT_EQ(horde->CurrentSize, 19);
        for (int k = 0; k < c.kills; ++k) stage.made.front()();
        EXPECT_EQ(task->Killed(), c.kills);
        stage.suspects = 2;
        int lines = 0;
        auto reporting = fight->incidentScene->OnAar.Subscribe([&](const std::string&) { ++lines; });
        task->SceneEnd();
        EXPECT_EQ(lines, c.kills > 0 ? 1 : 0);
        EXPECT_EQ(horde->CurrentSize, c.hordeAfter);
    }
}

// A group larger than what is left of the horde: the zombies it has come,
// the next attempt is refused (a warning: the horde is used up) and feeding stops.
TEST_F(ZombieSpawnerTest, AGroupLargerThanTheHordeSendsWhatIsLeftThenStops) {
    SceneHorde* horde = MakeHorde(2, 1.2f);
    horde->config.fightScene.minMaxForSingleSpawn = {3, 3};
    Scene* fight = Fight(*horde);
    horde->ManageScene(fight);
    engine::LogCapture log;
    Frames(1);
    EXPECT_EQ(stage.made.size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "you try spawn zombi who shoud not exists"));
    EXPECT_TRUE(task->end);
    EXPECT_TRUE(task->ShouldEnd());
}

// A unit touching the horde beside one of its fights joins that fight (held
// there and ordered to solve it); units with no fight near bring one each,
// one spawn at a time; a used-up horde orders nobody.
TEST_F(ZombieSpawnerTest, ATouchingUnitJoinsANearFightOrBringsANewOneOneAtATime) {
    std::shared_ptr<IncidentSpawner> savedSpawner = IncidentSpawner::CurrentShared();
    IncidentSpawner::SetCurrent(nullptr);
    SceneHorde* horde = MakeHorde(20, 1.2f);
    Scene* fight = Fight(*horde, {0.1f, 0, 0});
    EXPECT_EQ(runner->GetUpdateCategory(), UpdateCategory::ONSITE_SCENE) << "the spawner is stepped in the game";
    horde->ManageScene(fight);
    ASSERT_EQ(horde->fightScenes.size(), 1u);
    unitstest::UnitMaker units;
    Unit* beside = units.Make("tv_pol", {0.1f, 0, 0.1f});
    horde->AddUnit(*beside, *horde->mainDot.Get());
    horde->SpawnFightScenesStep();
    EXPECT_TRUE(beside->hordeBlock);
    EXPECT_TRUE(beside->IsImmobilized());
    ASSERT_NE(beside->CurrentTask(), nullptr);
    EXPECT_EQ(SolveSceneTask::SceneOf(beside->CurrentTask().get()), static_cast<IUnitScene*>(fight));
    EXPECT_FALSE(horde->spawningFight);

    Unit* first = units.Make("tv_pol", {2, 0, 2});
    Unit* second = units.Make("tv_pol", {3, 0, 3});
    horde->AddUnit(*first, *horde->mainDot.Get());
    horde->AddUnit(*second, *horde->mainDot.Get());
    horde->SpawnFightScenesStep();
    EXPECT_TRUE(horde->spawningFight);
    EXPECT_NE(first->hordeBlock, second->hordeBlock) << "one spawn at a time";
    horde->SpawnFightScenesStep();
    EXPECT_NE(first->hordeBlock, second->hordeBlock);
    // Without a spawner the spawn ends empty; the next unit gets its turn.
    EXPECT_TRUE(RunUntil([&] { return !horde->spawningFight; }, 5));
    horde->SpawnFightScenesStep();
    EXPECT_TRUE(first->hordeBlock && second->hordeBlock);

    Unit* late = units.Make("tv_pol", {0.1f, 0, -0.1f});
    horde->dead = true;
    EXPECT_TRUE(horde->FindCloseFightScene(*late));
    EXPECT_FALSE(late->IsImmobilized()) << "a used-up horde holds nobody";
    IncidentSpawner::SetCurrent(savedSpawner);
}

// The next fight comes to the unit that touched the horde first, whichever of
// the two was made first: a seeded game must send it to the same squad on
// every run, wherever the units stand in memory.
TEST_F(ZombieSpawnerTest, TheUnitThatTouchedFirstBringsTheNextFight) {
    std::shared_ptr<IncidentSpawner> savedSpawner = IncidentSpawner::CurrentShared();
    IncidentSpawner::SetCurrent(nullptr);
    for (const bool madeFirstTouchesFirst : {true, false}) {
        SceneHorde* horde = MakeHorde(20, 1.2f);
        unitstest::UnitMaker units;
        Unit* madeFirst = units.Make("tv_pol", {2, 0, 2});
        Unit* madeSecond = units.Make("tv_pol", {3, 0, 3});
        Unit* first = madeFirstTouchesFirst ? madeFirst : madeSecond;
        Unit* second = madeFirstTouchesFirst ? madeSecond : madeFirst;
        horde->AddUnit(*first, *horde->mainDot.Get());
        horde->AddUnit(*second, *horde->mainDot.Get());
        horde->SpawnFightScenesStep();
        EXPECT_TRUE(first->hordeBlock) << madeFirstTouchesFirst;
        EXPECT_FALSE(second->hordeBlock) << madeFirstTouchesFirst;
        EXPECT_TRUE(RunUntil([&] { return !horde->spawningFight; }, 5));
    }
    IncidentSpawner::SetCurrent(savedSpawner);
}

namespace {

// A collider of its own on the object (the marker's dot, a unit's stopper, a
// station's highlighter).
engine::PlaneCollider* ColliderOn(engine::GameObject& owner, const std::string& tag = {}) {
    engine::GameObject* object = engine::GameObject::Create("collider", owner.transform()).Get();
    object->tag = tag;
    auto* collider = object->AddComponent<engine::PlaneCollider>();
    collider->area = {-0.01f, -0.01f, 0.02f, 0.02f};
    return collider;
}

}  // namespace

// The main dot's seeker takes ordinary scenes, road units and stations that
// are not the city's spawn points; stations are asked first, newest first,
// then scenes and units, oldest first. A target out of reach or switched
// off is dropped on the way, and every change breaks the wandering's leg.
TEST_F(SceneHordeTest, TheSeekerPrefersStationsThenTheOldestSceneOrUnitAndDropsWhatLeftItsReach) {
    SceneHorde* horde = MakeHorde(20, 1.2f);
    HordeTargetSeeker* seeker = horde->mainDot->targetSeeker.Get();
    ASSERT_NE(seeker, nullptr);
    EXPECT_TRUE(seeker->gameObject()->activeInHierarchy()) << "the main dot seeks";
    EXPECT_GT(seeker->range, 0);
    horde->transform()->SetPosition({1, 0, 0});
    horde->SpawnNextDot();
    ASSERT_FALSE(horde->dots.empty());
    EXPECT_FALSE(horde->dots.back()->targetSeeker->gameObject()->activeInHierarchy()) << "a trailing dot does not";

    auto cityObject = engine::GameObject::Create("city");
    auto* city = cityObject->AddComponent<CityArea>();
    city->spawnPoints = std::make_shared<SpawnPoints>(CityData::Create(), 4);
    auto station = [&](engine::Vector3 at, bool spawnPoint) {
        auto point = std::make_shared<OsmPOI>();
        auto* marker = engine::GameObject::Create("station")->AddComponent<POIObject>();
        marker->SetPoiType(PoiType::FIRE_STATION, point);
        marker->transform()->SetPosition(at);
        if (spawnPoint) city->spawnPoints->AddPoi(point, PoiType::FIRE_STATION, false);
        return ColliderOn(*marker->gameObject());
    };
    auto sceneDot = [&](const std::string& type, engine::Vector3 at, bool scenario = false) {
        Scene* marker = MakeScene(type, at);
        marker->Instance()->IsScenario = scenario;
        return ColliderOn(*marker->gameObject(), SceneMarkerTemplate::kDotTag);
    };
    unitstest::UnitMaker units;
    const float r = seeker->range;
    engine::PlaneCollider* firstScene = sceneDot("rep_car_theft", {r, 0, 0});
    engine::PlaneCollider* roadUnit = ColliderOn(*units.Make("tv_pol", {0, 0, r})->gameObject());
    engine::PlaneCollider* oldStation = station({-r, 0, 0}, false);
    engine::PlaneCollider* newStation = station({0, 0, -r}, false);
    struct Ignored {
        const char* what;
        engine::PlaneCollider* collider;
    };
    for (Ignored i : {Ignored{"a scenario scene", sceneDot("rep_car_theft", {}, true)},
                      Ignored{"a fight of a horde", sceneDot("rep_horde_fight", {})},
                      Ignored{"another horde", ColliderOn(*horde->scene->gameObject(), SceneMarkerTemplate::kDotTag)},
                      Ignored{"an air unit", ColliderOn(*units.Make<AirFollower>("tv_heli")->gameObject())},
                      Ignored{"a boat", ColliderOn(*units.Make<WaterFollower>("tv_boat")->gameObject())},
                      Ignored{"a spawn point", station({}, true)},
                      Ignored{"a plain collider", ColliderOn(*engine::GameObject::Create("tree").Get())}}) {
        seeker->Consider(i.collider, city);
        EXPECT_TRUE(seeker->targets.empty()) << i.what;
    }

    auto wandering = std::make_shared<CityWanderingTask>(nullptr, std::nullopt, seeker);
    seeker->wanderingLife = wandering;
    for (engine::PlaneCollider* c : {firstScene, roadUnit, oldStation, newStation}) {
        wandering->legRunning = true;
        seeker->Consider(c, city);
        EXPECT_FALSE(wandering->legRunning) << "the wandering heads for the new target";
    }
    EXPECT_EQ(seeker->GetTarget(), newStation->transform()) << "the newest station";
    EXPECT_TRUE(seeker->IsTargetValid(newStation->transform()));
    newStation->gameObject()->SetActive(false);
    EXPECT_FALSE(seeker->IsTargetValid(newStation->transform())) << "switched off";
    EXPECT_EQ(seeker->GetTarget(), oldStation->transform());
    oldStation->transform()->SetPosition(seeker->transform()->position() + engine::Vector3{2.1f * r, 0, 0});
    EXPECT_EQ(seeker->GetTarget(), firstScene->transform()) << "out of reach: the oldest scene or unit";
    firstScene->SetEnabled(false);
    EXPECT_EQ(seeker->GetTarget(), roadUnit->transform());
    EXPECT_EQ(seeker->targets.size(), 1u) << "the invalid ones met on the way are gone";
    wandering->legRunning = true;
    seeker->RemoveTarget(roadUnit);
    EXPECT_EQ(seeker->GetTarget(), nullptr);
}
