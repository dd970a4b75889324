// A marker and the city's area fire: a fire reaching its cell burns the scene
// (not a big-fire scene, which stands on it), the scene's own fire starts an
// area fire only where and when the cell can burn, fire work left on an
// abandoned scene spreads by its amount (its injured still losing health
// die), a burned scene's site burns down, and the end shows the points.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "city/grids/GridsParent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "model/game/LevelData.h"
#include "units/scene/IUnitOnsite.h"
#include "tests/incidents/IncidentsTestSupport.h"
#include "tests/incidents/MarkerFixture.h"
#include "tests/city/grids/GridsTestSupport.h"

namespace {

using SolveType = IncidentScene::SolveType;

// Stands in for the site of a scene: it hands out the items it was given and stores each
// InjuredDie call as one list of item indexes, so the outer size tells how many calls came and the
// inner order how the items were visited.
struct Stage : IOnsiteScene {
    std::vector<IOnsiteScene::ItemInfo> items;
    std::vector<IOnsiteScene::ItemInfo> ItemsOnSite() const override { return items; }
    std::vector<std::vector<std::size_t>> died;
    void InjuredDie(const std::vector<std::size_t>& dying) override { died.push_back(dying); }
};

// Two things have to be driven here: RunFrames lets the markers look at their cells, and runner
// carries the routines of the fire grid to their end. A case that forgets one of them sees no
// change from that side.
class SceneFire : public incidentstest::MarkerFixture {
public:  // the cases' set-ups reach the grid
    void SetUp() override {
        MarkerFixture::SetUp();
        // Chance comes from a fixed source, so a spread that depends on a roll gives the same
        // result in each run. The source is a member registered by pointer, hence the reset in
        // TearDown.
        GameRandom::SetShared(&random);
        holder = engine::GameObject::Create("grids")->AddComponent<GridsParent>();
        // 8 x 8 road cells of fuel 50; cell (5, 5) has little fuel, (6, 6) no road.
        auto data = gridtest::Data(8, 8, 50, 1000);
        gridtest::Set(*data, 5, 5, 15, 1000);
        grid = &gridtest::HolderFireGrid(*holder, data, gridtest::FakeRoads::Everywhere(8, 8, {{6, 6}}), runner);
        grid->BigFireUnlocked = true;
    }
    void TearDown() override {
        GameRandom::SetShared(nullptr);
        MarkerFixture::TearDown();
    }

    Scene* Marker(int x, int y, const std::string& id = "s1") {
        auto model = std::make_shared<IncidentScene>();
        model->id = id;
        model->incident = std::make_shared<IncidentInstance>();
        engine::Handle<engine::GameObject> object = engine::GameObject::Create("IncidentScene");
        // Placed before the component is made, because the marker takes its fire cell from its
        // position: Marker(2, 3) must end up with fireGridCell (2, 3).
        object->transform()->SetPosition(gridtest::Centre(x, y));
        auto* marker = object->AddComponent<Scene>();
        // Long enough that no marker times out on its own during the few frames a case runs.
        marker->timeToReact = 100;
        marker->Init(model, {});
        marker->CustomStart();
        return marker;
    }
    void Light(int x, int y) {
        // AddFire only returns a routine; the cell burns once the runner has played it. The
        // strength of 50 differs from the 10 of a fire that a scene starts, so the two can be told
        // apart.
        runner.Start(grid->AddFire(x, y, 50, true));
        runner.RunToEnd();
    }
    static bool HasReportLine(const Scene& s) { return !s.incidentScene->aarMessages.empty(); }

    gridtest::FixedRandom random;
    GridsParent* holder = nullptr;
    BigFireGrid* grid = nullptr;
};

TEST_F(SceneFire, AFireReachingTheSceneBurnsItButNotTheBigFireSceneOnIt) {
    Scene* scene = Marker(2, 3);
    Scene* bigFire = Marker(2, 3, "bigfire");
    ASSERT_EQ(scene->fireGridCell, engine::Vector2Int(2, 3));
    // Kept apart from the marker, which may leave the map as it burns, while the outcome is read
    // from the model.
    std::shared_ptr<IncidentScene> model = scene->incidentScene;
    RunFrames(1);
    EXPECT_EQ(model->solveType, SolveType::IN_PROGRESS) << "no fire yet";
    engine::Handle<Scene> big(bigFire);
    Light(2, 3);
    // Lighting the cell alone ends nothing; the marker notices the fire in its own frame.
    RunFrames(1);
    EXPECT_EQ(model->solveType, SolveType::BURNED);
    ASSERT_TRUE(big.Get());
    EXPECT_EQ(bigFire->SceneResolveResult, SolveType::IN_PROGRESS);
}

TEST_F(SceneFire, TheScenesFireStartsAnAreaFireOnlyWhereAndWhenTheCellCanBurn) {
    struct Case {
        const char* what;
        int x, y;
        std::function<void(SceneFire&)> before;
        // The strength expected in the cell: 10 for a fire the scene started, 50 for one that was
        // there before, and 0 for none. The report line is expected only with 10.
        float fireAfter;
    };
    const std::vector<Case> cases = {
        {"a dry road cell with fuel", 1, 1, nullptr, 10},
        {"fuel of 15 is too little", 5, 5, nullptr, 0},
        {"a cell without a road", 6, 6, nullptr, 0},
        {"a cell burning already keeps its fire", 3, 1, [](SceneFire& t) { t.Light(3, 1); }, 50},
        {"frost", 1, 2, [](SceneFire& t) {
             auto w = gridtest::Weather(0, 0, 0);
             w->temperature.assign(w->temperature.size(), -3);
             t.grid->UpdateWeatherForecast(w);
         }, 0},
        {"no forecast", 1, 4, [](SceneFire& t) { t.grid->UpdateWeatherForecast(nullptr); }, 0},
        {"area fires locked", 1, 5, [](SceneFire& t) { t.grid->BigFireUnlocked = false; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts back the forecast and the unlock that an earlier case may have changed. The fires
        // themselves need no reset, as each case has its own cell.
        grid->UpdateWeatherForecast(gridtest::Weather(0, 0, 0));
        grid->BigFireUnlocked = true;
        // The condition is set up before the marker exists and asks for a fire. In the burning
        // case this means the cell already holds 50, which must not drop to 10.
        if (c.before) c.before(*this);
        Scene* scene = Marker(c.x, c.y);
        scene->StartAreaFire();
        runner.RunToEnd();
        EXPECT_FLOAT_EQ(grid->GetFire({c.x, c.y}), c.fireAfter);
        EXPECT_EQ(HasReportLine(*scene), c.fireAfter == 10) << "the spread's report line";
    }
    // A flood over the city holds every area fire back.
    ASSERT_NE(holder->CreateFloodGrid(FloodConfig()), nullptr);
    Scene* flooded = Marker(2, 1);
    flooded->StartAreaFire();
    runner.RunToEnd();
    EXPECT_FLOAT_EQ(grid->GetFire({2, 1}), 0);
}

TEST(SceneAbandonedFire, FireWorkSpreadsAboveTheLowShareByChanceAndAlwaysAboveTheHighOne) {
    // The packaged threshold 2500 with 10 % and 80 %: 250 and 2000.
    struct Case {
        // The chance in percent is the work's share of 2500: 251 gives 10 and 1250 gives 50. At
        // 250 even a roll of 0 fails, so the low bound itself is excluded.
        float work;
        // A roll equal to the chance still spreads and one above it does not. At 2000 the share is
        // 80, so a spread with roll 99 shows that the high bound is included and skips the roll.
        int roll;
        bool spreads;
    };
    const Case cases[] = {
        {250, 0, false},    // not above the low share
        {251, 10, true},    // chance 10
        {251, 11, false},
        {1250, 50, true},   // chance 50
        {1250, 51, false},
        {2000, 99, true},   // the high share always spreads
    };
    for (const Case& c : cases)
        EXPECT_EQ(Scene::FireSpreadsFromAbandonedWork(c.work, c.roll), c.spreads) << c.work << " roll " << c.roll;
}

TEST_F(SceneFire, AnAbandonedScenesFireWorkSpreadsToTheMapButASolvedOnesDoesNot) {
    for (const bool abandon : {true, false}) {
        SCOPED_TRACE(abandon ? "timed out" : "solved");
        // A separate cell for each round, so the fire left by the abandoned scene cannot be
        // mistaken for one of the solved scene.
        const int x = abandon ? 1 : 2;
        Scene* scene = Marker(x, 2);
        Stage stage;
        IOnsiteScene::ItemInfo fire;
        fire.type = OnsiteItemType::FIRE;
        // 300 lies between the two bounds and gives a chance of 12, so the expected spread also
        // depends on the fixture's fixed roll.
        fire.workLeft = 300;
        IOnsiteScene::ItemInfo doneFire = fire;
        doneFire.done = true;
        doneFire.workLeft = 2400;
        stage.items = {fire, doneFire};
        // Attached before the scene ends, because the end is the moment at which the items are
        // looked at.
        scene->Onsite = OnsiteSceneRef(&stage);
        if (abandon)
            scene->incidentScene->TimeOut();
        else
            scene->incidentScene->Solve(false);
        runner.RunToEnd();
        EXPECT_FLOAT_EQ(grid->GetFire({x, 2}), abandon ? 10 : 0);
    }
}

// Walked from the last item, a fire that spreads ends the walk: injured
// persons before it in the walk die, the ones after it are left.
TEST_F(SceneFire, AnAbandonedScenesInjuredWhoseHealthChangesDieUpToTheFireThatSpreads) {
    struct Case {
        const char* name;
        bool abandon, areaFires;
        // Indexes into the items, in the order of the walk, with one inner list for each call; an
        // empty outer list means InjuredDie was not called.
        std::vector<std::vector<std::size_t>> died;
        float fire;
    };
    const Case cases[] = {
        {"timed out", true, true, {{2}}, 10},
        {"timed out, area fires locked", true, false, {{2, 0}}, 0},
        {"solved", false, true, {}, 0},
    };
    int x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++x;
        grid->BigFireUnlocked = c.areaFires;
        Scene* scene = Marker(x, 3);
        Stage stage;
        IOnsiteScene::ItemInfo dying;
        dying.kind = "IncidentInjured";
        dying.type = OnsiteItemType::INJURED_UNSTABLE;
        dying.hpChange = -2;
        IOnsiteScene::ItemInfo stable = dying;
        stable.hpChange = 0;
        IOnsiteScene::ItemInfo treated = dying;
        treated.done = true;
        IOnsiteScene::ItemInfo fire;
        fire.type = OnsiteItemType::FIRE;
        fire.workLeft = 300;
        // Walked from index 4 down: the treated and the stable person are passed over, 2 dies, and
        // the fire at 1 spreads and stops the walk before 0. With area fires locked the fire
        // cannot spread, so the walk goes on and 0 dies too, giving {2, 0}.
        stage.items = {dying, fire, dying, stable, treated};
        scene->Onsite = OnsiteSceneRef(&stage);
        if (c.abandon)
            scene->incidentScene->TimeOut();
        else
            scene->incidentScene->Solve(false);
        runner.RunToEnd();
        EXPECT_EQ(stage.died, c.died);
        EXPECT_FLOAT_EQ(grid->GetFire({x, 3}), c.fire);
    }
}

TEST_F(SceneFire, ABurnedScenesSiteBurnsDownBeforeItsEndAndAnyOtherEndOnlyEnds) {
    struct Site : IUnitOnsite, IOnsiteScene {};
    Site site;
    std::vector<std::string> calls;
    // In place before any marker is made, so that each scene gets this one site and the two hooks
    // below can tell it by its address.
    SeamSwap make(UnitOnsiteFactory::make, [&site](IUnitScene&) -> IUnitOnsite* { return &site; });
    SeamSwap burn(UnitOnsiteFactory::burn,
                  [&](IUnitOnsite& s) { calls.push_back(&s == &site ? "burn" : "another site"); });
    SeamSwap end(UnitOnsiteFactory::end, [&](IUnitOnsite& s) { calls.push_back(&s == &site ? "end" : "another site"); });
    Marker(2, 3);
    Light(2, 3);
    RunFrames(1);
    // The order is part of the check: the site burns down while it still stands, and only then is
    // it ended.
    EXPECT_EQ(calls, (std::vector<std::string>{"burn", "end"}));
    // Emptied so that the second scene's calls are read alone. Its cell (7, 7) is far from the
    // burning one, so it ends by its time-out and not by fire.
    calls.clear();
    Marker(7, 7)->incidentScene->TimeOut();
    runner.RunToEnd();
    EXPECT_EQ(calls, std::vector<std::string>{"end"});
}

TEST_F(SceneFire, TheEndShowsThePointsSignedWithAtMostOneDecimal) {
    struct Case {
        float points;
        const char* text;
        bool positive;
    };
    // Whole numbers show no decimal, zero has no sign but counts as positive, and 1.25 becomes
    // 1.3, so here halves round away from zero, unlike the opinion itself.
    const Case cases[] = {{3, "+3", true}, {0, "0", true}, {-2.5f, "-2.5", false}, {1.25f, "+1.3", true}, {-20, "-20", false}};
    Scene* scene = Marker(1, 1);
    for (const Case& c : cases) {
        scene->ShowPoints(c.points);
        EXPECT_EQ(scene->pointsText, c.text);
        // The colour is compared loosely, green above red for a gain or zero, so the exact shades
        // may change without breaking the test.
        EXPECT_EQ(scene->pointsColor.g > scene->pointsColor.r, c.positive) << c.text;
    }
    for (const bool show : {true, false}) {
        Scene* ended = Marker(2, 2);
        ended->shoudShowPoint = show;
        ended->incidentScene->SetOpinionOnSuccess(4);
        ended->incidentScene->Solve(false);
        EXPECT_EQ(ended->pointsShown, show);
        if (show) { EXPECT_EQ(ended->pointsText, "+4"); }
    }
}

// A district reduced to what the spawner needs here: the points it can offer as another place. It
// does not own the point source, which must outlive its use.
class PointsDistrict : public IMapDistrict {
public:
    std::int64_t Id() const override { return 3; }
    std::string ObjectName() const override { return "District 3"; }
    IDistrictPOI* DistrictPoi() override { return poi; }
    std::string GetNearestAddress(engine::Vector3) override { return {}; }
    void ChangeBorderColor(std::optional<engine::Color>) override {}
    engine::Color SelectedBorderColor() const override { return engine::Color::Red(); }
    IDistrictPOI* poi = nullptr;
};

// A scene whose place lies under the flood moves to a dry point of its kind;
// one on dry land keeps its place.
TEST_F(SceneFire, AFloodMovesASpawningSceneToADryPointOfItsKind) {
    IncidentsOnMap::Clear();
    engine::Handle<engine::GameObject> incidents = engine::GameObject::Create("incidents");
    auto spawner = std::make_shared<IncidentSpawner>(incidents, std::make_shared<LevelData>());
    FloodGrid* flood = holder->CreateFloodGrid(FloodConfig());
    ASSERT_NE(flood, nullptr);
    // Started before any scene is spawned. It covers cell (1, 1), while (3, 1) and the offered
    // point at (6, 2) stay dry.
    flood->StartFlood(1, 1);
    incidentstest::FakeDistrictPOI poi({PoiType::NONE}, gridtest::Centre(6, 2));
    PointsDistrict district;
    district.poi = &poi;
    for (const bool flooded : {true, false}) {
        SCOPED_TRACE(flooded ? "flooded" : "dry");
        auto scene = std::make_shared<IncidentScene>();
        scene->id = "s1";
        scene->timeToReact = 100;
        const engine::Vector3 at = gridtest::Centre(flooded ? 1 : 3, 1);
        scene->location = Location(&district, at, nullptr);
        auto result = std::make_shared<IncidentSpawner::SceneResponse>();
        // Spawning is a routine too, and the place is settled while it runs, so the location is
        // read only after the runner has finished.
        runner.Start(spawner->SpawnScene(scene, result, {}, std::nullopt, false, false));
        runner.RunToEnd();
        ASSERT_TRUE(scene->location);
        // The flooded scene must land on the only point the district offers; the dry one must keep
        // the very position it was given, even though the same point is on offer.
        EXPECT_EQ(scene->location->position, flooded ? gridtest::Centre(6, 2) : at);
    }
    IncidentsOnMap::Clear();
}

}  // namespace
