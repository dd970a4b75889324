// A marker's countdown and end, and its incident's end: the opinion of an
// ended scene, the reputation it moves, the frame of the time-out, the
// incident finished once whatever order its endings come in, and the bulk
// endings of the duty controller.
#include <gtest/gtest.h>

#include "citybuilder/traffic/RoadblockJamController.h"
#include "mapdata/poi/Location.h"
#include "mapdata/roads/NavConnection.h"
#include "mapdata/roads/NavNode.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/live/SceneDeliveries.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/duty/DutyServices.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/statistics/AchievementsGranter.h"
#include "model/statistics/IncidentStats.h"
#include "model/statistics/Statistics.h"

namespace {

using SolveType = IncidentScene::SolveType;

// Each case starts from one shared set of inputs and changes only what it is about, so an expected
// value can be worked out from the base values and that one change.
TEST(SceneOpinion, OutcomesRoundHalfToEvenAndScaleOnlyNegativeUnburnedOpinions) {
    struct Case {
        const char* what;
        SceneOpinionInputs in;
        float expected;
    };
    // The multiplier of 2 makes scaling visible: a time-out turns -5 into -10, while the burned
    // -20 and the solved 5 come out unchanged.
    auto in = [](SolveType outcome) {
        SceneOpinionInputs i;
        i.outcome = outcome;
        i.opinionOnSuccess = 5;
        i.opinionOnIgnore = -5;
        i.opinionOnBurned = -20;
        i.bigFireBasicOpinion = 10;
        i.extraSourceBigFireOpinion = 0;
        i.minOpinion = -40;
        i.removingReputationMultiplier = 2.0f;
        return i;
    };
    std::vector<Case> cases;
    cases.push_back({"solved", in(SolveType::SOLVED), 5});
    cases.push_back({"timed out, doubled", in(SolveType::TIMEOUT), -10});
    cases.push_back({"no reaction, doubled", in(SolveType::NO_REACTION), -10});
    cases.push_back({"burned, not scaled", in(SolveType::BURNED), -20});
    cases.push_back({"merged", in(SolveType::MERGED), 0});
    cases.push_back({"still in progress", in(SolveType::IN_PROGRESS), 0});
    {
        // -5 times 0.5 is -2.5, a tie that goes to the even neighbour -2; rounding half away from
        // zero would give -3.
        Case c{"-2.5 rounds to -2", in(SolveType::IGNORED), -2};
        c.in.removingReputationMultiplier = 0.5f;
        cases.push_back(c);
    }
    {
        // The additional opinion takes the place of the +5, and being negative it is then scaled:
        // -3 times 2 is -6. Scaling therefore follows the sign of the opinion, not the outcome,
        // which is still SOLVED here.
        Case c{"additional -3 replaces a success, scaled", in(SolveType::SOLVED), -6};
        c.in.additionalOpinion = -3;
        cases.push_back(c);
    }
    {
        // The multiplier is optional. Without one the -5 of the ignored scene is used as it
        // stands, where the base value would have made it -10.
        Case c{"no game: unscaled", in(SolveType::TIMEOUT), -5};
        c.in.removingReputationMultiplier.reset();
        cases.push_back(c);
    }
    // The expected values follow 10 * (1 - burned / burnable): 3 of 4 cells burned gives 2.5 and
    // so 2, and 13 of 20 gives 3.5 and so 4. The two ties round in different directions, which
    // tells half-to-even from plain half-up.
    auto fire = [&](int burnable, int burned) {
        SceneOpinionInputs i = in(SolveType::SOLVED);
        i.bigFire = true;
        i.amountOfGridsThatCanBeBurn = burnable;
        i.burnedGridsCount = burned;
        return i;
    };
    // Zero burned cells are taken as one, so even a fire that burned nothing loses a share: 10 *
    // (1 - 1 / 10) is 9, not 10.
    cases.push_back({"big fire, 0 burned counts as 1: 9", fire(10, 0), 9});
    cases.push_back({"big fire 2.5 rounds to 2", fire(4, 3), 2});
    cases.push_back({"big fire 3.5 rounds to 4", fire(20, 13), 4});
    // The formula alone gives 10 * (1 + 1) = 20 here, so the 10 comes from the cap. It also shows
    // that only a count of exactly zero is replaced by 1, since a count of 1 would give 9.
    cases.push_back({"big fire capped by the basic opinion", fire(10, -10), 10});
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Scene::OpinionEffect(c.in), c.expected) << c.what;
}

// Every frame advances game time by a fixed step instead of measured time, so a test can count
// frames exactly. Changing step between frames speeds the game up, and 0 pauses it.
class FakeClock : public IGameplayClock {
public:
    float GameTimeDelta() const override { return step; }
    bool IsDutyMode() const override { return true; }
    float step = 0.5f;
};

// Fixture for endings. The clock, the level data, the marker lists and the hide duration are all
// reached through statics, so set-up gives them known values and tear-down takes back those that
// refer to this fixture.
class SceneEnd : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Utils::SetGameplayClock(&clock);
        // With no fade, an ended marker can leave the map within a frame or two. Cases about the
        // fade itself raise this value for their own run.
        Scene::hideDuration = 0;
        IncidentsOnMap::Clear();
        game = std::make_shared<LevelData>();
        game->dificulty = LevelDataDificulty::NORMAL;
        // The lambda holds its own shared pointer to this LevelData. Cases must change the object
        // that game points to; assigning a new object to game would leave the provider handing out
        // the old one.
        LevelDataHelper::levelDataProvider() = [held = game] { return held; };
        reputation = LevelDataHelper::ReputationChanged2.Subscribe(
            [this](const ReputationInfo& info) { reasons.push_back(info); });
    }
    void TearDown() override {
        // The handler captures this fixture and writes to reasons, so the subscription has to go
        // before the fixture's members do.
        reputation = {};
        LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
        IncidentsOnMap::Clear();
        // The clock is a member of the fixture and was registered by raw pointer, so it is
        // withdrawn before the fixture is destroyed.
        Utils::SetGameplayClock(nullptr);
        EngineFixture::TearDown();
    }

    // An incident of the given scenes (success, ignore opinions), each with a
    // marker set up as the spawner sets it up.
    Incident* MakeIncident(const std::vector<std::pair<int, int>>& opinions, float timeToReact = 100,
                           std::shared_ptr<NavConnection> blockedRoad = nullptr, const std::string& sceneId = {}) {
        // The order matters: the model gets its opinions, incident and road before Init, the
        // marker joins the incident after Init, and CustomStart comes last. The returned pointer
        // does not own the incident. Once its end is followed by frames the incident may be gone,
        // so a case that looks at it later keeps an engine::Handle.
        auto instance = std::make_shared<IncidentInstance>();
        instance->Type = std::make_shared<IncidentType>();
        instance->Type->id = "fx_incident";
        engine::Handle<engine::GameObject> object = engine::GameObject::Create("fx_incident");
        auto* incident = object->AddComponent<Incident>();
        incident->incidentInstance = instance;
        IncidentsOnMap::incidents.emplace_back(incident);
        int n = 0;
        for (auto [success, ignore] : opinions) {
            auto scene = std::make_shared<IncidentScene>();
            // Scenes are numbered from s1 within each incident unless the caller names an id, in
            // which case all the scenes of the incident share that id.
            scene->id = sceneId.empty() ? "s" + std::to_string(++n) : sceneId;
            scene->SetOpinionOnSuccess(success);
            scene->opinionOnIgnore = ignore;
            scene->incident = instance;
            // The block and the road are both set before Init and CustomStart, because a case
            // expects the jam to exist as soon as the incident is made.
            if (blockedRoad) {
                scene->roadBlock = 0.5f;
                scene->location = Location(nullptr, {}, blockedRoad);
            }
            instance->Scenes.push_back(scene);
            engine::Handle<engine::GameObject> markerObject = engine::GameObject::Create("IncidentScene", object->transform());
            auto* marker = markerObject->AddComponent<Scene>();
            marker->timeToReact = timeToReact;
            IncidentsOnMap::scenes.emplace_back(marker);
            marker->Init(scene, engine::Handle<Incident>(incident));
            incident->AddScene(*marker, true);
            marker->CustomStart();
        }
        // Both counters belong to the fixture, not to one incident. In a case that makes several
        // incidents they add up, so a later expectation includes the earlier endings.
        incident->OnSolve.Subscribe(incident, [this](Incident&) { ++solved; });
        incident->OnFail.Subscribe(incident, [this](Incident&) { ++failed; });
        return incident;
    }

    FakeClock clock;
    std::shared_ptr<LevelData> game;
    engine::Subscription reputation;
    // One entry for each reputation change announced during the case, in order; an empty list
    // means no ending moved the reputation.
    std::vector<ReputationInfo> reasons;
    int solved = 0, failed = 0;
};

TEST_F(SceneEnd, TheCountdownTimesOutTheFrameAfterItReachesZeroAlsoWhenHeld) {
    Incident* incident = MakeIncident({{3, -3}}, 1.0f);
    Scene* marker = incident->GetScenes().front();
    std::vector<SolveType> outcomes;
    marker->OnSceneFinished.Subscribe(marker, [&outcomes](SolveType t) { outcomes.push_back(t); });
    // The raw marker pointer dangles once the marker leaves the map, so its removal is checked
    // through a handle, which then gives null.
    engine::Handle<Scene> alive(marker);
    // With a step of 0.5 the countdown of 1 goes to 0.5 and then to 0 in these two frames. The
    // time-out belongs to the third.
    RunFrames(2);
    ASSERT_TRUE(alive.Get());
    EXPECT_FLOAT_EQ(marker->timeToReact, 0);
    EXPECT_FALSE(marker->ended()) << "not on the frame it reaches 0";
    RunFrames(1);
    EXPECT_EQ(outcomes, std::vector<SolveType>{SolveType::TIMEOUT});
    EXPECT_FALSE(alive.Get()) << "the marker left the map";

    Incident* watched = MakeIncident({{3, -3}}, 0.0f);
    // Holding only stops the value from falling. This countdown starts at 0, so there is nothing
    // left to hold back and one frame ends the scene. The expected 2 includes the first incident.
    watched->GetScenes().front()->stopDecreasingTimeToReact(true);
    RunFrames(1);
    EXPECT_EQ(IncidentsOnMap::timedOut, 2) << "a held countdown at 0 still times out";

    Incident* reached = MakeIncident({{3, -3}}, 0.0f);
    // The same start at 0 as the held marker, but three frames pass without a time-out, so a
    // reaction is stronger than a hold.
    reached->GetScenes().front()->MarkPlayerReacted();
    RunFrames(3);
    EXPECT_EQ(IncidentsOnMap::timedOut, 2);
    EXPECT_TRUE(reached->HasScenes()) << "a squad on site stops the countdown for good";
}

// An ended marker fades in game time: a fast game takes it off the map in a
// few frames, a paused one keeps it there however long the pause lasts.
TEST_F(SceneEnd, AnEndedMarkerFadesInGameTime) {
    // One second of fade. Six frames of 0.5 make 3 s of game time, well past it, whereas 240
    // frames of step 0 add up to no time at all.
    Scene::hideDuration = 1;
    const struct {
        float step;
        int frames;
        bool gone;
    } cases[] = {{0.5f, 6, true}, {0.0f, 240, false}};
    // The paused case has to stay last: its marker is still on the map after the loop, and the
    // check below needs it there to see it go once time runs again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        clock.step = c.step;
        Incident* incident = MakeIncident({{3, -3}});
        engine::Handle<Scene> marker(incident->GetScenes().front());
        marker->incidentScene->TimeOut();
        RunFrames(1);
        ASSERT_TRUE(marker.Get()) << "it fades first";
        EXPECT_TRUE(marker->ended());
        RunFrames(c.frames);
        EXPECT_EQ(marker.Get() == nullptr, c.gone);
    }
    clock.step = 0.5f;
    RunFrames(6);
    EXPECT_TRUE(IncidentsOnMap::LiveScenes().empty()) << "the held one goes once the game runs";
    Scene::hideDuration = 0;
}

TEST_F(SceneEnd, ATimedOutSceneMovesReputationByItsScaledOpinionAndFailsItsIncident) {
    // Opened before the ending, since the reputation line is logged while the scene ends.
    engine::LogCapture capture;
    Incident* incident = MakeIncident({{3, -3}});
    incident->GetScenes().front()->incidentScene->TimeOut();
    RunFrames(1);
    // Exactly one change for one scene, and an assertion rather than an expectation because the
    // next lines index the list.
    ASSERT_EQ(reasons.size(), 1u);
    // The ignore opinion of -3 arrives unchanged, as NORMAL difficulty does not enlarge negative
    // opinions. The negative sum is also what makes the incident fail rather than resolve.
    EXPECT_FLOAT_EQ(reasons[0].changeReputation, -3);
    EXPECT_EQ(reasons[0].reason, ReputationInfo::Reason::finishScene);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(IncidentsOnMap::timedOut, 1);
    EXPECT_TRUE(IncidentsOnMap::LiveIncidents().empty());
    EXPECT_TRUE(IncidentsOnMap::LiveScenes().empty());
    EXPECT_TRUE(capture.Contains("Earned reputation -3"));
}

// The opinions are 3 for the solved scene and -3 for the ignored one. A sum of 0 lies on the
// boundary and counts as solved; only a sum below it fails.
TEST_F(SceneEnd, ScenesSummingToExactlyZeroResolveTheIncidentAndOnlyTheLastRemovalFinishesIt) {
    Incident* incident = MakeIncident({{3, -3}, {3, -3}});
    // A local copy of the list, so the indexes keep meaning the same markers whatever the endings
    // do to the incident's own list.
    std::vector<Scene*> markers = incident->GetScenes();
    markers[0]->incidentScene->Solve(true);
    EXPECT_EQ(solved + failed, 0) << "one scene still stands";
    // No frame runs before the counters are read, so the incident must finish inside this call, as
    // its last scene is removed.
    markers[1]->incidentScene->Ignore(true);
    EXPECT_EQ(solved, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(IncidentsOnMap::timedOut, 0);
    EXPECT_FLOAT_EQ(incident->OpinionEffect(), 0);
}

TEST_F(SceneEnd, AnIncidentCountsTimedOutOnlyWhenEveryEndedSceneTimedOutAlsoAfterItsMarkersLeftTheMap) {
    // Solved, then its last scene timed out once the solved marker had left
    // the map: the incident is not timed out.
    Incident* incident = MakeIncident({{3, -3}, {3, -3}});
    std::vector<Scene*> markers = incident->GetScenes();
    engine::Handle<Scene> first(markers[0]);
    markers[0]->incidentScene->Solve(true);
    // The frame takes the solved marker off the map, so the incident can no longer learn from the
    // live markers that one of its scenes was solved. It has to remember the outcomes itself.
    RunFrames(1);
    ASSERT_FALSE(first.Get()) << "the solved marker left the map";
    markers[1]->incidentScene->TimeOut();
    RunFrames(1);
    EXPECT_EQ(solved, 1) << "its opinion sum is 0";
    EXPECT_EQ(IncidentsOnMap::timedOut, 0);

    // Both timed out, the first marker gone before the second: timed out.
    Incident* abandoned = MakeIncident({{3, -3}, {3, -3}});
    markers = abandoned->GetScenes();
    markers[0]->incidentScene->TimeOut();
    // Here too the first marker is given time to leave before the second one ends, so its time-out
    // must be remembered. The sum is -6, hence a failure, and the count of 1 comes from this
    // incident alone.
    RunFrames(2);
    markers[1]->incidentScene->TimeOut();
    RunFrames(1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(IncidentsOnMap::timedOut, 1);
}

TEST_F(SceneEnd, TheStatisticsRecordKeepsWhatTheSummaryShowsOfEachScene) {
    Incident* incident = MakeIncident({{3, -3}, {3, -3}});
    std::vector<Scene*> markers = incident->GetScenes();
    IncidentScene& first = *markers[0]->incidentScene;
    first.isCallerScene = true;
    first.Solve(true);
    // Set after the solve and still expected in the record, so the record must read the model when
    // it is asked for and not keep values from the moment the scene ended.
    first.burnedMeters = 12.5f;
    first.finalSceneType = 5;
    const std::vector<IncidentSceneOpinion> scenes = incident->SceneOpinions();
    // The running scene is part of the record as well, in spawn order. Whoever shows the record
    // has to drop the entries that are still in progress.
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0].sceneId, "s1");
    EXPECT_EQ(scenes[0].solveType, "SOLVED");
    EXPECT_TRUE(scenes[0].callerScene);
    EXPECT_FLOAT_EQ(scenes[0].burnedMeters, 12.5f);
    EXPECT_EQ(scenes[0].finalSceneType, 5);
    EXPECT_EQ(scenes[0].report, first.GenerateAAR());
    EXPECT_EQ(scenes[1].sceneId, "s2");
    EXPECT_TRUE(scenes[1].InProgress()) << "a running scene reads IN_PROGRESS, which the summary leaves out";
    EXPECT_FALSE(scenes[1].callerScene);
}

// The sacrifice (a fight that hurt the squad, no suspect escaped, one dealt
// with) is judged at the solve, but the squad mostly drives its arrested
// suspect off after it: the delivery to jail grants it then, and only where
// the solve did not already.
TEST(SceneSolvedFacts, ASuspectJailedAfterTheSolveCompletesTheSacrificeOnce) {
    // Unlock simply appends, so a second grant of the same achievement would show up as a second
    // entry. The fake does nothing to hide a repeat.
    struct Achievements : IAchievementsService {
        bool Has(const std::string&) const override { return true; }
        void Unlock(const std::string& id) override { unlocked.push_back(id); }
        void IncrementBy(const std::string&, int32_t) override {}
        std::vector<std::string> unlocked;
    };
    // The last two fields are running totals of unlocks, not increments: 0 then 1 means the
    // delivery granted it, 1 then 1 means the solve did and the deliveries added nothing.
    struct Case {
        const char* what;
        int injuredSuspects, escaped, jailedBefore;
        int atSolve, afterDelivery;
    };
    const Case cases[] = {
        {"jailed after the solve", 0, 0, 0, 0, 1},
        {"one hurt in the fight already counted", 1, 0, 0, 1, 1},
        {"one jailed before the solve already counted", 0, 0, 1, 1, 1},
        {"a suspect escaped", 0, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Achievements achievements;
        // Declared after the service it points to, so it is destroyed first, while that service is
        // still alive.
        SeamSwap<Seam<IAchievementsService>> granter(AchievementsGranter::service, &achievements);
        IncidentScene scene;
        // A hurt team member meets the first condition in every case. The cases then vary only
        // whether a suspect was dealt with by the solve and whether one escaped.
        scene.teamMembersInjuredInFight = 1;
        scene.suspectsInjuredInFight = c.injuredSuspects;
        scene.suspectsEscaped = c.escaped;
        if (c.jailedBefore) scene.DeliveredToJail(c.jailedBefore);
        scene.Solve(true);
        EXPECT_EQ(static_cast<int>(achievements.unlocked.size()), c.atSolve);
        // Delivered twice on purpose: the first call may complete the sacrifice, the second must
        // not grant it again. With an escaped suspect neither call does.
        scene.DeliveredToJail(1);
        scene.DeliveredToJail(1);
        EXPECT_EQ(static_cast<int>(achievements.unlocked.size()), c.afterDelivery);
        for (const std::string& id : achievements.unlocked) EXPECT_EQ(id, "achiv_sacrefice");
    }
}

// Delivered people reach the duty's statistics when they are delivered, and
// the incident's end does not count them again. A squad mostly delivers after
// the incident finished: with the incident gone, the delivery still counts
// once for its type and district, and on the scene.
TEST_F(SceneEnd, DeliveredPeopleCountOnceInTheDutysStatistics) {
    // Must be in place before the occurrence is reported, which is what creates the counter looked
    // up below by type and district.
    game->activeStatistics = std::make_shared<Statistics>();
    Incident* incident = MakeIncident({{3, -3}});
    incident->districtId = 4;
    game->activeStatistics->NotifyIncidentOccurrence(*incident, 1);
    auto counter = game->activeStatistics->GetIncidentStatsPerDistrict(incident->TypeId(), incident->DistrictId());
    ASSERT_TRUE(counter);
    engine::Handle<Incident> alive(incident);
    // Holding the model by shared pointer keeps it readable after the marker and the incident have
    // left the map.
    std::shared_ptr<IncidentScene> scene = incident->GetScenes()[0]->incidentScene;
    // Made while the incident lives and used again after it is gone, like a squad still on the
    // road. It therefore has to find the right counter without the incident object.
    SceneDeliveries deliveries(incident, scene);
    // Billing has no delivery of its own, so this number shows that the incident's end still adds
    // what the deliveries did not.
    scene->suspectsBilled = 1;
    deliveries.TransportedToHospital(2);
    deliveries.TransportedToPoliceStation(1);
    EXPECT_EQ(counter->info->hospitalized->value, 2) << "counted as they arrive";
    EXPECT_EQ(counter->info->imprisoned->value, 1);
    EXPECT_EQ(scene->injuredTransportedToHospital, 2);
    EXPECT_EQ(scene->suspectsTransportedToJail, 1);
    scene->Solve(true);
    ASSERT_EQ(solved, 1);
    EXPECT_EQ(counter->info->hospitalized->value, 2) << "the end adds no second count";
    EXPECT_EQ(counter->info->imprisoned->value, 1);
    EXPECT_EQ(counter->info->billed->value, 1) << "the end adds the scene's other lines";

    RunFrames(2);
    ASSERT_FALSE(alive.IsAlive()) << "the finished incident leaves";
    // One more of each: imprisoned goes from 1 to 2 and hospitalized from 2 to 3, both in the
    // counter and on the scene.
    deliveries.TransportedToPoliceStation(1);
    deliveries.TransportedToHospital(1);
    EXPECT_EQ(counter->info->imprisoned->value, 2) << "a delivery after the incident's end counts once";
    EXPECT_EQ(counter->info->hospitalized->value, 3);
    EXPECT_EQ(scene->suspectsTransportedToJail, 2);
    EXPECT_EQ(scene->injuredTransportedToHospital, 3);
    EXPECT_EQ(game->activeStatistics->incidentsStats.size(), 1u) << "no counter of its own";
}

TEST_F(SceneEnd, FinishRunsOnceWhateverOrderTheEndingsComeIn) {
    Incident* incident = MakeIncident({{3, -3}});
    Scene* marker = incident->GetScenes().front();
    marker->incidentScene->isCallerScene = true;
    // The caller's scene: ignoring the call finishes the incident.
    incident->scenes.clear();
    // MakeIncident added the marker before it was flagged as the caller's scene. It is taken out
    // and added again so that AddScene sees the flag, and the list is cleared first so the marker
    // is not in it twice.
    incident->AddScene(*marker, false);
    // Three endings in a row, with no frame between them: the scene's own solve, the ignored call
    // and the bulk ending. Each could finish the incident, but only the first may raise an event.
    marker->incidentScene->Solve(true);
    marker->incidentScene->onCallIgnore.Invoke();
    incident->AutoSolve(ForceFinishType::SOLVE_ALL);
    EXPECT_EQ(solved + failed, 1);

    // Finishing before any marker finished counts as timed out.
    Incident* ignoredCall = MakeIncident({{3, -3}});
    Scene* caller = ignoredCall->GetScenes().front();
    caller->incidentScene->isCallerScene = true;
    ignoredCall->scenes.clear();
    ignoredCall->AddScene(*caller, false);
    // No scene has ended, so there are no opinions to add up: the empty sum of 0 still resolves
    // the incident, although it counts as timed out. The solved count of 2 includes the incident
    // above.
    caller->incidentScene->onCallIgnore.Invoke();
    EXPECT_EQ(IncidentsOnMap::timedOut, 1);
    EXPECT_EQ(solved, 2) << "its opinion sum is 0";
}

TEST_F(SceneEnd, ADontNotifySceneMovesNoReputation) {
    Incident* incident = MakeIncident({{3, -3}});
    // Set before the solve, because the reputation moves as the scene ends. Without the flag the
    // success opinion of 3 would leave one entry in reasons.
    incident->GetScenes().front()->incidentScene->dontNotify = true;
    incident->GetScenes().front()->incidentScene->Solve(true);
    EXPECT_TRUE(reasons.empty());
}

TEST_F(SceneEnd, BulkEndingsEndEveryScene) {
    Incident* solvedAll = MakeIncident({{3, -3}, {4, -4}});
    solvedAll->AutoSolve(ForceFinishType::SOLVE_ALL);
    EXPECT_EQ(solved, 1);
    // 3 + 4 from the success opinions. The sum is read before a frame runs, while the incident is
    // still there to ask.
    EXPECT_FLOAT_EQ(solvedAll->OpinionEffect(), 7);

    Incident* ignoredAll = MakeIncident({{3, -3}, {4, -4}});
    ignoredAll->AutoSolve(ForceFinishType::IGNORE_ALL);
    EXPECT_EQ(failed, 1);
    EXPECT_FLOAT_EQ(ignoredAll->OpinionEffect(), -7) << "NORMAL keeps negative opinions";

    Incident* timedOut = MakeIncident({{3, -3}});
    timedOut->AutoTimeout();
    // The bulk time-out is checked after a frame, unlike the two bulk endings above. The failed
    // count of 2 includes the ignored incident.
    RunFrames(1);
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(IncidentsOnMap::timedOut, 1);
}

// A big fire's end counts its burned cells as ground area, a zoom-18 map tile
// at the city's latitude each, for the summary's row.
TEST_F(SceneEnd, ABigFiresEndCountsItsBurnedArea) {
    game->districtsData = std::make_shared<DistrictsData>();
    game->districtsData->lat = 60;
    Incident* fire = MakeIncident({{3, -3}}, 100, nullptr, "bigfire");
    Scene* marker = fire->GetScenes().front();
    // The burned cells are counted on the marker, while the area ends up on the model. The count
    // must be set before the solve, since the area is worked out as the scene ends.
    marker->burnedGridsCount = 4;
    std::shared_ptr<IncidentScene> model = marker->incidentScene;
    model->Solve(true);
    // 152.87 m a side, halved by the cosine of 60 degrees.
    EXPECT_NEAR(model->burnedMeters, 4 * 11685.0f, 10.0f);
    ASSERT_EQ(fire->SceneOpinions().size(), 1u);
    EXPECT_NEAR(fire->SceneOpinions()[0].burnedMeters, 4 * 11685.0f, 10.0f);
}

TEST_F(SceneEnd, AutoSolveFinishesABigFireAtOnceAndGivesUpOnAStuckSceneAfterElevenRounds) {
    Incident* fire = MakeIncident({{3, -3}});
    auto bigfire = std::make_shared<IncidentScene>();
    bigfire->id = "bigfire";
    // The big fire only waits to be spawned and has no marker. Its presence in the queue is enough
    // for the bulk solve to finish the incident without touching the marker that stands.
    fire->scenesToSpawn.insert(fire->scenesToSpawn.begin(), bigfire);
    Scene* untouched = fire->GetScenes().front();
    fire->AutoSolve(ForceFinishType::SOLVE_ALL);
    EXPECT_FALSE(untouched->ended());
    EXPECT_EQ(solved + failed, 1);

    // A marker whose model is not wired to it never ends.
    Incident* stuck = MakeIncident({{3, -3}});
    Scene* marker = stuck->GetScenes().front();
    // The marker was wired to the old model in Init. Ending this new one does not reach the
    // marker, so the loop of AutoSolve would wait for it endlessly without its limit.
    marker->incidentScene = std::make_shared<IncidentScene>();
    // Opened only now, so that the exact error count below covers the stuck incident and nothing
    // from the big fire.
    engine::LogCapture capture;
    stuck->AutoSolve(ForceFinishType::SOLVE_ALL);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 12u);
    EXPECT_TRUE(capture.Contains("countToBreak > 10 "));
}

TEST(FireContained, TheMessageWaitsThirtySecondsAfterTheLastAndTenAfterTheIncidentsLastScene) {
    struct Case {
        const char* what;
        double now;
        // Empty while no message has been given yet; then only the time since the last scene was
        // added matters.
        std::optional<double> last;
        double added;
        bool expected;
    };
    // Both waits must be over, and the limit of 30 s is strict: with the last message at 70 and
    // now at 100 the difference is exactly 30 and the answer is still no, while 69 gives 31 and
    // passes.
    for (const Case& c : {Case{"first message, scene added 11 s ago", 100, std::nullopt, 89, true},
                          Case{"scene added 5 s ago", 100, std::nullopt, 95, false},
                          Case{"last message 5 s ago", 100, 95.0, 50, false},
                          Case{"last message 31 s ago", 100, 69.0, 50, true},
                          Case{"exactly 30 s", 100, 70.0, 50, false}})
        EXPECT_EQ(Incident::MaySayFireCont(c.now, c.last, c.added), c.expected) << c.what;
}

TEST_F(SceneEnd, SceneRequestsByIdFindOnlySpawnedMarkers) {
    Incident* incident = MakeIncident({{3, -3}});
    auto waiting = std::make_shared<IncidentScene>();
    waiting->id = "later";
    // Queued but without a marker. The request must not fall back to the queue: it logs that there
    // is no such scene and leaves the waiting model in progress.
    incident->scenesToSpawn.push_back(waiting);
    engine::LogCapture capture;
    incident->SolveSceneById("later");
    EXPECT_TRUE(capture.Contains("Can't solve scene with id: later, because there is no scene"));
    EXPECT_EQ(waiting->solveType, SolveType::IN_PROGRESS);
    // s1 is the id MakeIncident gave the only spawned scene, so this request does find its target.
    incident->FailSceneById("s1");
    EXPECT_EQ(incident->finishedScenes.size(), 1u);
}

}  // namespace

// A road-blocking scene jams the traffic from its road while it stands and
// lets it drain when it ends, whether solved or abandoned.
TEST_F(SceneEnd, ARoadBlockJamsItsRoadUntilTheSceneEnds) {
    RoadblockJamController jams;
    // Registered before any incident is made, because the jam starts while the marker is set up.
    RoadblockJamController::SetInstance(&jams);
    std::shared_ptr<NavNode> a = NavNode::Create(1, {}, nullptr, false);
    std::shared_ptr<NavNode> b = NavNode::Create(2, {}, nullptr, false);
    auto road = std::make_shared<NavConnection>(1, false, a.get(), b.get(), nullptr, 0, false, 100.0f, std::nullopt, "", 1);
    // The road knows its end nodes by raw pointer, and each node must list the road as well:
    // leaving a and entering b.
    a->egress.push_back(road);
    b->ingress.push_back(road);
    for (bool solve : {true, false}) {
        Incident* incident = MakeIncident({{3, -3}}, 100, road);
        std::shared_ptr<IncidentScene> scene = incident->GetScenes().front()->incidentScene;
        ASSERT_NE(scene->jamTree, nullptr) << solve;
        EXPECT_EQ(jams.ongoingJams.size(), 1u);
        if (solve)
            scene->Solve(false);
        else
            scene->TimeOut();
        RunFrames(1);
        EXPECT_EQ(scene->jamTree, nullptr) << solve;
        EXPECT_TRUE(jams.ongoingJams.empty()) << solve;
        // Both rounds use the same road. Traffic still draining from the first jam is cleared so
        // that the second round starts with an empty road and its count of one jam is its own.
        jams.ClearAllCongestionImmediately();
        jams.unjamsInProgress.clear();
    }
    // The controller is a local of this test, while the fixture clears the remaining markers in
    // TearDown, after it is destroyed. Withdrawing it here keeps them from reaching a dead object.
    RoadblockJamController::SetInstance(nullptr);
    NavNode::CleanStatic();
}
