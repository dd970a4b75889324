// The scripted move of an event's scene: it waits (saying so once) until the
// incident and a scene of it are on the map, moves the named scene only, towards the
// given point, another incident's first scene or, with neither, the border
// road farthest from the scene; fleeing, flying, sailing or driving as its
// flags choose; its finish action runs when the movement reports a task done.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "city/area/CityArea.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/path/PathSmoothing.h"
#include "engine/path/Pathfinder.h"
#include "engine/path/PointGraph.h"
#include "engine/path/Seeker.h"
#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"
#include "incidents/interaction/SceneMovement.h"
#include "incidents/live/IncidentScene.h"
#include "mapdata/poi/SpawnPoints.h"
#include "mapdata/roads/Navigation.h"
#include "mapdata/tiles/OsmPOI.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "story/actions/MoveSceneEventAction.h"
#include "tests/incidents/hazards/HordeTestSupport.h"
#include "tests/story/StoryTestSupport.h"
#include "units/movement/AirTasks.h"
#include "units/tasks/RunningAwayTask.h"
#include "units/movement/MapMoveTask.h"
#include "units/movement/SeekPathTask.h"
#include "units/tasks/TaskExecuter.h"
#include "units/movement/WaterMoveTask.h"
#include "mapdata/tiles/CityData.h"

namespace {

using engine::Vector3;

// Reports each incident as live, so the ones these tests put together by hand pass that question
// without being registered anywhere.
class LiveIncidents : public FakeIncidents {
public:
    bool IsLive(const Incident&) const override { return true; }
};

// The usual order in a test is: construct the action, which creates the holder; fill the holder
// with an incident; execute; let a few frames pass; then look at the task the scene was given.
// Tests that really drive also call StraightRoad first.
class MoveSceneEventActionTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        ScenarioServices::incidents = &live;
        GameContent& content = GameContent::instance();
        // GameContent is one shared instance that outlives a test, so the vehicle type is added
        // just once. Without the check each test would append another "tv_getaway". Null entries
        // in the list are skipped.
        if (std::none_of(content.allTypeVehicle.begin(), content.allTypeVehicle.end(),
                         [](const auto& t) { return t && t->Id == "tv_getaway"; })) {
            auto type = std::make_shared<VehicleType>();
            type->Id = "tv_getaway";
            type->MaxSpeed = 100;
            type->TrafficSpeedModif = 0.5f;
            type->OffroadSpeedModif = 0.25f;
            type->Acceleration = 20;
            content.allTypeVehicle.push_back(type);
        }
        city = engine::GameObject::Create("city")->AddComponent<CityArea>();
        city->spawnPoints = std::make_shared<SpawnPoints>(std::make_shared<CityData>(), 4.0f);
        std::int64_t id = 1;
        // The fugitives' scene stands at (2, 0, 2), about 10 from the first border road and about
        // 32 from the second. The second is therefore the farthest one, and taking the first in
        // the list would give the wrong target.
        for (const Vector3& at : {Vector3{0, 0, 12}, Vector3{0, 0, -30}}) {
            auto point = std::make_shared<OsmPOI>();
            point->id = id++;
            point->worldCoordinates = {at};
            city->spawnPoints->AddPoi(point, PoiType::BORDER_ROAD, false);
        }
        LevelDataHelper::cityArea = city->SharedHandle();
    }
    void TearDown() override {
        // Only tests that called StraightRoad have something to undo here. The pathfinder goes
        // with the fixture, after this method, so the static hooks and the seekers' request entry
        // have to let go of it first.
        if (roads) {
            roadHooks_.reset();
            waterPoint_.reset();
            engine::Seeker::RequestEntry() = nullptr;
        }
        LevelDataHelper::cityArea.reset();
        StoryTest::TearDown();
    }
    // A straight road of nodes 1 apart from (1, 0) to (6, 0), its searches
    // answered at once.
    void StraightRoad() {
        roads = std::make_unique<engine::Pathfinder>(engine::Pathfinder::Mode::Synchronous);
        auto graph = std::make_unique<engine::PointGraph>();
        // AddGraph takes over the graph, so a plain pointer is kept beforehand to add nodes with.
        // It stays valid as long as the pathfinder owns the graph.
        engine::PointGraph* road = graph.get();
        roads->AddGraph(std::move(graph));
        std::vector<engine::GraphNode*> nodes;
        for (int i = 1; i <= 6; ++i)
            nodes.push_back(road->AddNode(engine::GraphNode::ToIntPosition({static_cast<float>(i), 0, 0})));
        // Six nodes give five neighbouring pairs, and each pair is connected once in each
        // direction so that the road can be driven both ways.
        for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
            engine::PointGraph::Connect(*nodes[i], *nodes[i + 1], 1000);
            engine::PointGraph::Connect(*nodes[i + 1], *nodes[i], 1000);
        }
        roads->Scan();
        // No point counts as water and the road hooks are left at their defaults. Both swaps sit
        // in optionals, so tests without a road leave these seams alone and TearDown can put them
        // back early.
        waterPoint_.emplace(SeekPathTask::isWaterPoint, [](Vector3) { return false; });
        roadHooks_.emplace(RoadMoveTask::hooks, RoadMoveTask::Hooks{});
    }
    // Frames of the scene's movement (at 30 times the game speed) until done
    // holds; the frames run.
    template <class Done>
    int Drive(Scene& scene, Done done) {
        // The scene must already have a movement and StraightRoad must have been called, since
        // both are used unchecked. The condition is tested before each frame, so one that already
        // holds returns 0. Reaching the limit returns 5000 without a failure, so callers have to
        // check the outcome themselves. The raised clock speed stays in force afterwards.
        TaskExecuter* runner = scene.movement.Get()->GetTaskExecuter();
        clock.speed = 30;
        int frames = 0;
        for (; frames < 5000 && !done(); ++frames) {
            runner->CustomUpdate();
            roads->Tick();
        }
        return frames;
    }
    // The chase call's incident while its caller talks: on the map and in
    // the holder, its scenes (the caller's and the fugitives') not placed yet.
    Scene* ChaseCall(std::shared_ptr<IncidentHolder>& holder) {
        Scene* caller = hordetest::MakeScene("c_chase", {1, 0, 1});
        auto model = std::make_shared<IncidentScene>();
        model->id = "runningScene";
        model->vehicle = "tv_getaway";
        // The fugitives' scene hangs under the caller's incident and is initialised with it, so
        // the two scenes share one incident and differ in id and place.
        auto* running = engine::GameObject::Create("running", caller->incident.Get()->transform())->AddComponent<Scene>();
        running->transform()->SetPosition({2, 0, 2});
        running->Init(model, caller->incident);
        // This shared pointer has an empty owner: it points at the incident but never deletes it,
        // because the incident is a component of a game object. It still tests as filled, since
        // the pointer itself is not null.
        holder->Set(std::shared_ptr<Incident>(std::shared_ptr<void>(), caller->incident.Get()));
        callerScene = caller;
        return running;
    }
    // The call located: its scenes come on the map.
    void Place(Scene& running) {
        // The caller's scene goes in first. A move that took the incident's first scene instead of
        // looking up the name would then move the caller, which the tests notice.
        callerScene->incident.Get()->AddScene(*callerScene, false);
        callerScene->incident.Get()->AddScene(running, false);
    }
    Scene* ChaseIncident(std::shared_ptr<IncidentHolder>& holder) {
        Scene* running = ChaseCall(holder);
        Place(*running);
        return running;
    }
    // The way the scene was last given (none when it has no movement).
    template <class T = ITask>
    static std::shared_ptr<T> Way(Scene& scene) {
        SceneMovement* mover = scene.movement.Get();
        if (!mover) return nullptr;
        TaskExecuter* runner = mover->GetTaskExecuter();
        // Tasks still queued come after the current one, so the back of the queue is the latest
        // given. A task of another type comes back as null, which lets callers use Way as a type
        // check.
        return std::dynamic_pointer_cast<T>(runner->Queue().empty() ? runner->CurrentTask() : runner->Queue().back());
    }
    static std::shared_ptr<RunningAwayTask> Flight(Scene& scene) { return Way<RunningAwayTask>(scene); }
    // Fills in only what a flight needs; flying, sailing, speed and the finish action keep the
    // defaults of Move.
    static MoveSceneEventAction::Move Fleeing(std::string sceneId, Vector3 moveTo, bool waitForFinish = false) {
        MoveSceneEventAction::Move move;
        move.isRunningAway = true;
        move.sceneId = std::move(sceneId);
        move.moveTo = moveTo;
        move.waitForFinish = waitForFinish;
        return move;
    }

    LiveIncidents live;
    CityArea* city = nullptr;
    std::unique_ptr<engine::Pathfinder> roads;
    std::optional<SeamSwap<decltype(SeekPathTask::isWaterPoint)>> waterPoint_;
    std::optional<SeamSwap<RoadMoveTask::Hooks>> roadHooks_;
    Scene* callerScene = nullptr;
};

TEST_F(MoveSceneEventActionTest, TheNamedSceneFleesToThePointAnotherIncidentOrTheFarthestBorderRoad) {
    struct Case {
        const char* name;
        Vector3 moveTo;
        bool toIncident;
        Vector3 target;
    };
    // A zero moveTo means that no point was given, and only then is the border road at (0, 0, -30)
    // chosen. Another incident's scene wins over a point, but a holder that is still empty is
    // passed over and the point is used.
    const Case cases[] = {{"a point", {5, 0, -3}, false, {5, 0, -3}},
                          {"no point", {}, false, {0, 0, -30}},
                          {"another incident over a point", {5, 0, -3}, true, {7, 0, 7}},
                          {"another incident over no point", {}, true, {7, 0, 7}},
                          {"another incident's holder still empty", {5, 0, -3}, false, {5, 0, -3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<IncidentHolder> holder;
        MoveSceneEventAction::Move move = Fleeing("runningScene", c.moveTo);
        move.moveToIncident = std::make_shared<IncidentHolder>();
        if (c.toIncident) {
            // The other incident's scene must be added to it, not just made, because the target is
            // taken from the scenes the incident has: here (7, 0, 7).
            Scene* other = hordetest::MakeScene("c_other", {7, 0, 7});
            other->incident.Get()->AddScene(*other, false);
            move.moveToIncident->Set(std::shared_ptr<Incident>(std::shared_ptr<void>(), other->incident.Get()));
        }
        // The holder is null until this constructor creates it. ChaseIncident writes into it, so
        // it can only be called after the action exists.
        auto action = std::make_shared<MoveSceneEventAction>(holder, std::move(move));
        ASSERT_TRUE(holder) << "the action makes the holder it hands back";
        Scene* running = ChaseIncident(holder);
        action->Execute();
        // A condition that never holds makes FramesUntil simply pass the two frames, which gives
        // the action's routine time to hand out the task.
        FramesUntil([] { return false; }, 2);
        EXPECT_TRUE(running->incidentScene->onMove);
        EXPECT_TRUE(running->movement.Get()->avoidPolice());
        std::shared_ptr<RunningAwayTask> flight = Flight(*running);
        ASSERT_NE(flight, nullptr);
        ASSERT_TRUE(flight->target.has_value());
        EXPECT_EQ(*flight->target, c.target);
        EXPECT_FALSE(callerScene->movement.Get()) << "the caller's scene stays";
    }
}

// A story call's move is queued before the call is picked up: it waits,
// without an error line each frame, through the empty holder and through the
// call's incident whose scenes come only once its caller has been talked
// through, then sets off.
TEST_F(MoveSceneEventActionTest, AMoveWaitsQuietlyUntilItsIncidentHasAScene) {
    std::shared_ptr<IncidentHolder> holder;
    auto action = std::make_shared<MoveSceneEventAction>(holder, Fleeing("runningScene", Vector3{5, 0, -3}, true));
    action->Execute();
    FramesUntil([] { return false; }, 3);
    // From here the holder is filled but the incident has no scene yet, which is the second thing
    // the move has to wait for. The three frames before covered the empty holder.
    Scene* running = ChaseCall(holder);
    FramesUntil([] { return false; }, 3);
    EXPECT_TRUE(action->ActionRoutine.IsRunning());
    EXPECT_FALSE(running->movement.Get()) << "nothing moves before the scene is on the map";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    const std::vector<std::string> infos = log.Messages(engine::LogLevel::Info);
    // The line is counted over all six waiting frames, across both reasons for waiting, so neither
    // a new frame nor the change of reason may repeat it.
    EXPECT_EQ(std::count_if(infos.begin(), infos.end(),
                            [](const std::string& m) { return m.find("waits for its incident and its scene") != m.npos; }),
              1) << "said once";
    Place(*running);
    ASSERT_GE(FramesUntil([&] { return !action->ActionRoutine.IsRunning(); }, 5), 0);
    EXPECT_NE(Flight(*running), nullptr);
    // This has to be checked before the next part, which logs an error to the same capture on
    // purpose.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    // An incident without the named scene: nothing flees.
    std::shared_ptr<IncidentHolder> other;
    // The incident gets its two scenes, but neither is called "noScene". Unlike an incident
    // without scenes, this is not waited for: it is reported as an error within two frames.
    auto missing = std::make_shared<MoveSceneEventAction>(other, Fleeing("noScene", Vector3{}));
    ChaseIncident(other);
    missing->Execute();
    FramesUntil([] { return false; }, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MoveSceneEventAction failed, because given scene is empty"));
}

// Fleeing wins over flying, flying over sailing; with none of them the scene
// drives on the roads. Each way gets the move's settings.
TEST_F(MoveSceneEventActionTest, TheFlagsChooseTheWayAndItGetsTheMovesSettings) {
    enum class Kind { Flee, Fly, Sail, Drive };
    struct Case {
        const char* name;
        bool runningAway, canFly, onWater, ignorable;
        Kind way;
    };
    // Each of the first four rows drops the strongest flag of the row before, so the next way in
    // rank takes over. The last row repeats driving with ignorable off, which only shows in
    // canBeStopped.
    const Case cases[] = {{"fleeing over flying and sailing", true, true, true, true, Kind::Flee},
                          {"flying over sailing", false, true, true, true, Kind::Fly},
                          {"sailing", false, false, true, true, Kind::Sail},
                          {"driving", false, false, false, true, Kind::Drive},
                          {"driving a scene nobody may ignore", false, false, false, false, Kind::Drive}};
    const Vector3 to{5, 0, -3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<IncidentHolder> holder;
        MoveSceneEventAction::Move move;
        move.isRunningAway = c.runningAway;
        move.canFly = c.canFly;
        move.isOnWater = c.onWater;
        move.drawPath = true;
        move.speed = 7;
        move.timeFly = 30.0f;
        move.moveTo = to;
        move.sceneId = "runningScene";
        auto action = std::make_shared<MoveSceneEventAction>(holder, std::move(move));
        Scene* running = ChaseIncident(holder);
        // Set before Execute, because the drive task is compared with this value later and is
        // created in the frames that follow.
        running->incidentScene->ignorable = c.ignorable;
        action->Execute();
        FramesUntil([] { return false; }, 2);
        // Way is null as well when the scene has no movement, so this assertion also guards the
        // movement read on the next line.
        ASSERT_NE(Way(*running), nullptr);
        EXPECT_EQ(running->movement.Get()->avoidPolice(), c.runningAway);
        switch (c.way) {
            case Kind::Flee:
                ASSERT_NE(Flight(*running), nullptr);
                EXPECT_EQ(*Flight(*running)->target, to);
                break;
            case Kind::Fly: {
                auto fly = Way<AirFlyTask>(*running);
                ASSERT_NE(fly, nullptr);
                EXPECT_EQ(fly->destination, to);
                EXPECT_EQ(fly->speed, 7);
                // timeFly reaches the air task as its time limit. The road and water tasks are not
                // checked for it, nor for the speed of 7.
                EXPECT_EQ(fly->afterTimeEnd, std::optional<float>(30.0f));
                EXPECT_TRUE(fly->drawPath);
                break;
            }
            case Kind::Sail: {
                auto sail = Way<WaterMoveTask>(*running);
                ASSERT_NE(sail, nullptr);
                EXPECT_EQ(sail->target, to);
                EXPECT_TRUE(sail->waterRoadUnit);
                EXPECT_TRUE(sail->drawLine);
                EXPECT_FALSE(sail->fromPatrolTask);
                EXPECT_FALSE(sail->assignDispatcherPosition);
                // The scene's seeker rounds the water path's corners after the funnel.
                auto* smoothing = running->gameObject()->GetComponent<engine::PathSmoothing>();
                ASSERT_NE(smoothing, nullptr);
                EXPECT_EQ(smoothing->corners.radius, 0.05f);
                EXPECT_EQ(smoothing->corners.detail, 1);
                // The two modifiers are the funnel and the smoothing. A count of 2 shows that the
                // smoothing was added to the funnel and did not replace it.
                EXPECT_EQ(running->gameObject()->GetComponent<engine::Seeker>()->ModifierCount(), 2);
                break;
            }
            case Kind::Drive: {
                // Smoothing belongs to the water way alone; a scene that drives must not get the
                // component.
                EXPECT_EQ(running->gameObject()->GetComponent<engine::PathSmoothing>(), nullptr);
                auto drive = Way<RoadMoveTask>(*running);
                ASSERT_NE(drive, nullptr);
                EXPECT_EQ(drive->target, to);
                EXPECT_EQ(drive->GraphIndex, 0);
                EXPECT_FALSE(drive->ExactPosition);
                EXPECT_TRUE(drive->drawLine);
                // A scene that may be ignored can be stopped on its way, and one nobody may ignore
                // cannot: true in the fourth row, false in the fifth.
                EXPECT_EQ(drive->canBeStopped, c.ignorable);
                EXPECT_FALSE(drive->fromPatrolTask);
                EXPECT_FALSE(drive->assignDispatcherPosition);
                EXPECT_EQ(drive->roadMover, static_cast<IRoadMover*>(running->movement.Get()));
                break;
            }
        }
    }
}

// The call being talked through moves: its incident fills the holder, and the
// finish action runs when the flight lands, though the queue let the action go.
TEST_F(MoveSceneEventActionTest, TheCallsSceneFliesAndTheFinishActionRunsWhenItLands) {
    auto given = std::make_shared<IncidentHolder>();
    Scene* running = ChaseIncident(given);
    // The incident is offered through the call window only. The action below gets a holder of its
    // own, so finding the incident there proves that it was fetched from the call.
    calls.callerIncident = given->responseObject;

    std::shared_ptr<IncidentHolder> holder;
    int finished = 0;
    MoveSceneEventAction::Move move;
    move.useCallScene = true;
    move.canFly = true;
    move.speed = 60;  // one unit a frame
    move.moveTo = {2, 0, 7};
    move.sceneId = "runningScene";
    move.onFinish = [&finished] { ++finished; };
    auto action = std::make_shared<MoveSceneEventAction>(holder, std::move(move));
    action->Execute();
    // The test gives up its reference before a single frame has run. The routine and the finish
    // action must therefore keep going without anyone outside holding the action.
    action.reset();
    FramesUntil([] { return false; }, 2);
    EXPECT_EQ(holder->responseObject, calls.callerIncident);
    TaskExecuter* runner = running->movement.Get()->GetTaskExecuter();
    // From (2, 0, 2) to (2, 0, 7) is 5 units, so at one unit a frame about five updates are
    // enough; the limit of ten only keeps a flight that never lands from looping on.
    for (int i = 0; i < 10 && !finished; ++i) runner->CustomUpdate();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(running->GetPosition(), (Vector3{2, 0, 7}));
    EXPECT_EQ(callerScene->GetPosition(), (Vector3{1, 0, 1}));
    for (int i = 0; i < 3; ++i) runner->CustomUpdate();
    EXPECT_EQ(finished, 1) << "one landing, one finish";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// A convoy's scene drives a straight road of nodes 1 apart from (1, 0) to
// (6, 0) and arrives; the finish action runs once, on arrival.
TEST_F(MoveSceneEventActionTest, AConvoyDrivesItsRoadAndTheFinishActionRunsOnArrival) {
    StraightRoad();
    std::shared_ptr<IncidentHolder> holder;
    int finished = 0;
    MoveSceneEventAction::Move move;
    move.moveTo = {6, 0, 0};
    move.sceneId = "runningScene";
    move.onFinish = [&finished] { ++finished; };
    auto action = std::make_shared<MoveSceneEventAction>(holder, std::move(move));
    Scene* convoy = ChaseIncident(holder);
    // Puts the convoy on the road's first node, away from the (2, 0, 2) it was made at and before
    // the path is searched. It then has 5 units to drive to the last node.
    convoy->transform()->SetPosition({1, 0, 0});
    action->Execute();
    FramesUntil([] { return false; }, 2);
    ASSERT_NE(Way<RoadMoveTask>(*convoy), nullptr);
    const int frames = Drive(*convoy, [&] { return finished > 0; });
    ASSERT_EQ(finished, 1) << frames << " frames";
    EXPECT_GT(frames, 10) << "it drove, not jumped";
    EXPECT_NEAR(convoy->GetPosition().x, 6.0f, SceneMovement::REACH_DISTANCE) << "it finished on arrival";
    // The condition never holds, so this runs the full 5000 frames after the arrival. A finish
    // action that could fire again, or a task left behind, would show up here.
    Drive(*convoy, [] { return false; });
    EXPECT_FALSE(convoy->movement.Get()->GetTaskExecuter()->HasAnyTask());
    EXPECT_EQ(finished, 1) << "one arrival, one finish";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The spawner's scene that heads for a point sets off at once, fleeing or
// sailing when told, else driving; where it arrives it times out, and only
// that scene of its incident ends.
TEST_F(MoveSceneEventActionTest, ASpawnedSceneSetsOffForItsPointAndTimesOutWhereItArrives) {
    StraightRoad();
    SpawnedSceneMoves moves;
    struct Case {
        const char* name;
        bool runningAway, onWater;
    };
    for (const Case& c : {Case{"fleeing", true, false}, Case{"sailing", false, true}}) {
        SCOPED_TRACE(c.name);
        auto holder = std::make_shared<IncidentHolder>();
        Scene* scene = ChaseIncident(holder);
        // The spawner passes the incident and the scene themselves, so there is no holder to wait
        // for and no name to look up.
        moves.MoveToPoint(*scene->incident.Get(), *scene, {6, 0, 0}, c.runningAway, c.onWater);
        FramesUntil([] { return false; }, 2);
        // Each flag must give its own task and rule out the other one, so both are compared in
        // both cases.
        EXPECT_EQ(Flight(*scene) != nullptr, c.runningAway);
        EXPECT_EQ(Way<WaterMoveTask>(*scene) != nullptr, c.onWater);
    }

    auto holder = std::make_shared<IncidentHolder>();
    Scene* scene = ChaseIncident(holder);
    scene->transform()->SetPosition({1, 0, 0});
    moves.MoveToPoint(*scene->incident.Get(), *scene, {6, 0, 0}, false, false);
    FramesUntil([] { return false; }, 2);
    ASSERT_NE(Way<RoadMoveTask>(*scene), nullptr);
    EXPECT_EQ(scene->incidentScene->solveType, IncidentScene::SolveType::IN_PROGRESS);
    TaskExecuter* runner = scene->movement.Get()->GetTaskExecuter();
    // Drive updates only the scene's tasks and the path searches, not the frames that routines run
    // on. The arrival is therefore seen with the solve type still unchanged, and the timeout
    // follows only when FramesUntil passes frames.
    const int frames = Drive(*scene, [&] { return !runner->HasAnyTask(); });
    EXPECT_EQ(scene->incidentScene->solveType, IncidentScene::SolveType::IN_PROGRESS) << "it ends a frame later";
    ASSERT_GE(FramesUntil([&] { return scene->incidentScene->solveType != IncidentScene::SolveType::IN_PROGRESS; }, 2), 0)
        << frames << " frames";
    EXPECT_EQ(scene->incidentScene->solveType, IncidentScene::SolveType::TIMEOUT);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Scene runningScene arrived at its point and times out"));
    EXPECT_NEAR(scene->GetPosition().x, 6.0f, SceneMovement::REACH_DISTANCE);
    // The caller's scene belongs to the same incident, so this shows that the timeout ends the
    // arrived scene and not the incident as a whole.
    EXPECT_EQ(callerScene->incidentScene->solveType, IncidentScene::SolveType::IN_PROGRESS);
}

}  // namespace
