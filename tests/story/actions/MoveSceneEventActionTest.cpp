// The fleeing move of an event's scene: it waits (and says so every frame)
// until the incident is on the map, flees with the named scene only, towards
// the given point or, with none, the border road farthest from the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "city/area/CityArea.h"
#include "incidents/incident/Incident.h"
#include "incidents/marker/Scene.h"
#include "incidents/movement/SceneMovement.h"
#include "incidents/scene/IncidentScene.h"
#include "mapdata/poi/SpawnPoints.h"
#include "mapdata/tiles/OsmPOI.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "story/actions/MoveSceneEventAction.h"
#include "tests/incidents/horde/HordeTestSupport.h"
#include "tests/story/StoryTestSupport.h"
#include "units/flee/RunningAwayTask.h"
#include "units/tasks/TaskExecuter.h"

namespace {

using engine::Vector3;

class LiveIncidents : public FakeIncidents {
public:
    bool IsLive(const Incident&) const override { return true; }
};

class MoveSceneEventActionTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        ScenarioServices::incidents = &live;
        GameContent& content = GameContent::instance();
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
        for (const Vector3& at : {Vector3{0, 0, 12}, Vector3{0, 0, -30}}) {
            auto point = std::make_shared<OsmPOI>();
            point->id = id++;
            point->worldCoordinates = {at};
            city->spawnPoints->AddPoi(point, PoiType::BORDER_ROAD, false);
        }
        LevelDataHelper::cityArea = city->SharedHandle();
    }
    void TearDown() override {
        LevelDataHelper::cityArea.reset();
        StoryTest::TearDown();
    }
    // The chase call's incident: the caller's scene and the fugitives' scene.
    Scene* ChaseIncident(std::shared_ptr<IncidentHolder>& holder) {
        Scene* caller = hordetest::MakeScene("c_chase", {1, 0, 1});
        auto model = std::make_shared<IncidentScene>();
        model->id = "runningScene";
        model->vehicle = "tv_getaway";
        auto* running = engine::GameObject::Create("running", caller->incident.Get()->transform())->AddComponent<Scene>();
        running->transform()->SetPosition({2, 0, 2});
        running->Init(model, caller->incident);
        caller->incident.Get()->AddScene(*caller, false);
        caller->incident.Get()->AddScene(*running, false);
        holder->Set(std::shared_ptr<Incident>(std::shared_ptr<void>(), caller->incident.Get()));
        callerScene = caller;
        return running;
    }
    static std::shared_ptr<RunningAwayTask> Flight(Scene& scene) {
        SceneMovement* mover = scene.movement.Get();
        if (!mover) return nullptr;
        TaskExecuter* runner = mover->GetTaskExecuter();
        return std::dynamic_pointer_cast<RunningAwayTask>(runner->Queue().empty() ? runner->CurrentTask()
                                                                                  : runner->Queue().back());
    }

    LiveIncidents live;
    CityArea* city = nullptr;
    Scene* callerScene = nullptr;
};

TEST_F(MoveSceneEventActionTest, TheNamedSceneFleesToThePointOrTheFarthestBorderRoad) {
    struct Case {
        const char* name;
        Vector3 moveTo;
        Vector3 target;
    };
    const Case cases[] = {{"a point", {5, 0, -3}, {5, 0, -3}}, {"no point", {}, {0, 0, -30}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<IncidentHolder> holder;
        auto action = std::make_shared<MoveSceneEventAction>(holder, "runningScene", c.moveTo, ActionDelay(), false);
        ASSERT_TRUE(holder) << "the action makes the holder it hands back";
        Scene* running = ChaseIncident(holder);
        action->Execute();
        FramesUntil([] { return false; }, 2);
        EXPECT_TRUE(running->incidentScene->onMove);
        std::shared_ptr<RunningAwayTask> flight = Flight(*running);
        ASSERT_NE(flight, nullptr);
        ASSERT_TRUE(flight->target.has_value());
        EXPECT_EQ(*flight->target, c.target);
        EXPECT_FALSE(callerScene->movement.Get()) << "the caller's scene stays";
    }
}

TEST_F(MoveSceneEventActionTest, AMoveWaitsForItsIncidentAndSaysSoEveryFrame) {
    std::shared_ptr<IncidentHolder> holder;
    auto action = std::make_shared<MoveSceneEventAction>(holder, "runningScene", Vector3{5, 0, -3}, ActionDelay(), true);
    action->Execute();
    FramesUntil([] { return false; }, 3);
    EXPECT_GE(log.Count(engine::LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Waiting for incident or scene"));
    EXPECT_TRUE(action->ActionRoutine.IsRunning());
    Scene* running = ChaseIncident(holder);
    ASSERT_GE(FramesUntil([&] { return !action->ActionRoutine.IsRunning(); }, 5), 0);
    EXPECT_NE(Flight(*running), nullptr);

    // An incident without the named scene: nothing flees.
    std::shared_ptr<IncidentHolder> other;
    auto missing = std::make_shared<MoveSceneEventAction>(other, "noScene", Vector3{}, ActionDelay(), false);
    ChaseIncident(other);
    missing->Execute();
    FramesUntil([] { return false; }, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MoveSceneEventAction failed, because given scene is empty"));
}

}  // namespace
