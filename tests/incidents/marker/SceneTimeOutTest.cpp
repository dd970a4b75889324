// The time-out warning of a marker (its tag pulses, quicker as the time runs
// out, until a squad arrives) and the spotting area around it: a unit in its
// normal state coming upon a scene gives it its time again, and a patrolling
// police unit near its place takes a police-only scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/path/Seeker.h"
#include "engine/physics/Physics.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/marker/SceneHints.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/marker/IncidentTimeToReactRestorer.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/marker/SceneTag.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/TimeController.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"
#include "tests/incidents/MarkerFixture.h"
#include "units/tasks/PatrolTask.h"
#include "units/scene/SolveSceneTask.h"
#include "units/tags/TagStacker.h"
#include "units/unit/Followers.h"
#include "units/unit/IncidentStopper.h"
#include "units/unit/UnitStates.h"

namespace {

// Plain ints rather than the enum, so that two services can be joined with | into one scene type,
// as kPolice | kMedical does for a scene that needs both.
constexpr int kPolice = static_cast<int>(SceneType::POLICE);
constexpr int kMedical = static_cast<int>(SceneType::MEDICAL);

// Builds a started marker without a spawner and, where a test needs one, a police unit that can
// come upon it. Marker() replaces model and restorer, so both belong to the marker made last, and
// CheckArea() tests that marker's area. The duty times and the warning time are global, which is
// why SetUp keeps their old values and TearDown puts them back.
class SceneTimeOutTest : public incidentstest::MarkerFixture {
protected:
    // Runs once for the suite, so the vehicle type joins the global content a single time;
    // PoliceUnit's vehicles name it by its id.
    static void SetUpTestSuite() {
        auto v = std::make_shared<VehicleType>();
        v->Id = "tt_car";
        v->Terrain = "road";
        v->Type = ManagementObject::ObjectType::POLICE;
        GameContent::instance().allTypeVehicle.push_back(v);
    }
    void SetUp() override {
        MarkerFixture::SetUp();
        warning_ = DevSection<IncidentsConfig>().timeStartWarningTimeOut;
        dutyTime_ = TimeController::DutyTime();
        sinceStart_ = TimeController::TimeSinceDutyStart();
        // A duty of 3600 s with 600 s gone is well short of overtime; the overtime test moves the
        // second figure past the first.
        TimeController::SetDutyTime(3600);
        TimeController::SetTimeSinceDutyStart(600);
        Unit::hooks.inManagement = [] { return false; };
        Unit::hooks.inDuty = [] { return true; };
        // Keeps the ids of the radio calls in order, so that a test can count how often one was
        // made. The hook captures this and may run only while the fixture lives.
        Unit::hooks.tellOnRadio = [this](Unit&, const std::string& id) { radio.push_back(id); };
    }
    void TearDown() override {
        DevSection<IncidentsConfig>().timeStartWarningTimeOut = warning_;
        TimeController::SetDutyTime(dutyTime_);
        TimeController::SetTimeSinceDutyStart(sinceStart_);
        MarkerFixture::TearDown();
    }

    // A started marker at the origin with its tag and spotting area.
    Scene* Marker(int type, float timeLeft) {
        model = std::make_shared<IncidentScene>();
        model->id = "s" + std::to_string(++markers);
        // The model holds the scene's full time and the marker what is left of it. They differ on
        // purpose: a marker that goes from 20 to 300 has been given its time again.
        model->timeToReact = 300;
        auto instance = std::make_shared<IncidentInstance>();
        instance->Type = std::make_shared<IncidentType>();
        instance->Type->id = "rep_car_theft";
        // Held by the fixture, so the incident lives through the whole test however the model
        // links to it.
        instances.push_back(instance);
        model->incident = instance;
        engine::GameObject* root = engine::GameObject::Create("IncidentScene").Get();
        auto* marker = root->AddComponent<Scene>();
        marker->incidentScene = model;
        marker->SetSceneType(type);
        marker->timeToReact = timeLeft;
        // Set by hand, because no spawner brings this marker into play.
        marker->initialized = true;
        engine::GameObject* tag = engine::GameObject::Create("tag", root->transform()).Get();
        tag->AddComponent<SceneTag>();
        // The restorer sits on a child object of its own, and CheckArea looks for the trigger area
        // on that same object.
        restorer = IncidentTimeToReactRestorer::AddTo(
            *engine::GameObject::Create("timeToReactRestorer", root->transform()).Get(), *marker);
        return marker;
    }
    static float TagScale(Scene& marker) {
        return marker.gameObject()->GetComponentInChildren<SceneTag>(true)->transform()->localScale().x;
    }

    // A police unit at the point, its stopper collider as the spawner makes it.
    GroundFollower* PoliceUnit(engine::Vector3 at, engine::Vector3 home) {
        // The order counts: the stopper gets its owner before Init, and the squad has its vehicle,
        // member and place before the unit takes it. home is the squad's assigned place and may
        // lie away from where the unit stands.
        engine::GameObject* go = engine::GameObject::Create("unit").Get();
        go->transform()->SetPosition(at);
        auto* unit = go->AddComponent<GroundFollower>();
        go->AddComponent<TaskExecuter>();
        go->AddComponent<engine::Seeker>();
        engine::GameObject* stacker = engine::GameObject::Create("TagStacker", go->transform()).Get();
        stacker->layer = TagStacker::Layer();
        stacker->AddComponent<engine::PlaneCollider>()->area = {-0.02f, -0.02f, 0.04f, 0.04f};
        // The collider is on a child object, so the stopper's Owner is the way back from an
        // overlap to the unit.
        stacker->AddComponent<IncidentStopper>()->Owner = engine::Handle<Unit>(unit);
        // The squad is added to the list only at the end, so its size gives ids that never repeat
        // within a test: p0, p1 and so on.
        auto squad = std::make_shared<Squad>("p" + std::to_string(squads.size()), false);
        squad->vehicle = std::make_shared<VehicleInstance>("tt_car");
        squad->members.push_back(std::make_shared<TeamMember>());
        squad->DispatcherAssignedToPlace(home);
        unit->Init();
        unit->AssignSquad(squad);
        squad->unit = unit;
        squads.push_back(squad);
        return unit;
    }
    void Patrol(Unit& unit) {
        // On an idle unit the patrol is the current task at once; the patrol test reads
        // CurrentTask without running a frame in between.
        unit.TryEnqueueTask(std::make_shared<PatrolTask>(&unit, 0.9f, 0.6f, true, 2, 5));
    }
    // Runs the overlap check directly instead of through a frame. No game time passes, so the
    // tests can compare the time left exactly.
    void CheckArea() { restorer->gameObject()->GetComponent<engine::TriggerArea>()->CheckOverlaps(); }

    std::shared_ptr<IncidentScene> model;
    std::vector<std::shared_ptr<IncidentInstance>> instances;
    IncidentTimeToReactRestorer* restorer = nullptr;
    std::vector<std::shared_ptr<Squad>> squads;
    std::vector<std::string> radio;
    int markers = 0;

private:
    float warning_ = 0;
    float dutyTime_ = 0;
    float sinceStart_ = 0;
    // Built with the fixture, before SetUp runs, so SetUp puts its three hooks onto an empty set.
    SeamSwap<Unit::Hooks> unitHooks_{Unit::hooks, Unit::Hooks{}};
};

}  // namespace

TEST_F(SceneTimeOutTest, TheTagPulsesFasterAsTheTimeRunsOutUntilASquadArrives) {
    DevSection<IncidentsConfig>().timeStartWarningTimeOut = 150;
    // One frame takes half a second: 151 becomes 150.5, still above the warning time of 150.
    Scene* marker = Marker(kPolice, 151);
    RunFrames(1);
    EXPECT_FALSE(marker->startTimeOut) << "above the warning time";
    // Half a game second a frame: from 150.5 s to about 20 s left.
    float biggest = 1;
    std::vector<float> pauses;
    bool wasPulsing = false;
    // 260 frames take 130 s, which leaves about 20.5 s: deep in the warning, yet before the time
    // is up.
    for (int frame = 0; frame < 260; ++frame) {
        RunFrames(1);
        biggest = std::max(biggest, TagScale(*marker));
        // A pulse has just ended when the last frame was pulsing and this one is not. The pause is
        // read at that moment, before it has run down.
        if (wasPulsing && !marker->timeOutPulse) pauses.push_back(marker->timeToNotPulse);
        wasPulsing = marker->timeOutPulse;
    }
    EXPECT_TRUE(marker->startTimeOut);
    EXPECT_GE(marker->timeOutPulses, 2);
    EXPECT_GT(biggest, 1.2f) << "the tag swells during a pulse";
    // Stops the test here if there are fewer than two pauses, since front and back need an element
    // and a comparison needs two.
    ASSERT_GE(pauses.size(), 2u);
    EXPECT_LT(pauses.back(), pauses.front()) << "pulses come closer together";
    EXPECT_GT(marker->timeToReact, 0);

    marker->MarkPlayerReacted();
    RunFrames(1);
    EXPECT_FALSE(marker->startTimeOut);
    EXPECT_FALSE(marker->timeOutPulse);
    EXPECT_FLOAT_EQ(TagScale(*marker), 1);
    // The count is compared and not the flag, because a pulse that began and ended within the 120
    // frames would leave the flag false again.
    const int pulses = marker->timeOutPulses;
    RunFrames(120);
    EXPECT_EQ(marker->timeOutPulses, pulses);
}

TEST_F(SceneTimeOutTest, AUnitComingUponTheSceneRestoresItsTimeOnce) {
    DevSection<IncidentsConfig>().timeStartWarningTimeOut = 150;
    // The medical part keeps the unit from taking the scene as its own task, so this test sees the
    // spotting alone.
    Scene* marker = Marker(kPolice | kMedical, 20);
    // Six frames take 3 s and leave 17, far below the warning time, so there is a running warning
    // for the restored time to end.
    RunFrames(6);
    ASSERT_TRUE(marker->startTimeOut);
    PoliceUnit({0.05f, 0, 0}, {0.05f, 0, 0});
    CheckArea();
    EXPECT_FLOAT_EQ(marker->timeToReact, 300) << "the scene's own time to react";
    EXPECT_FALSE(marker->startTimeOut);
    EXPECT_TRUE(marker->spoted());
    EXPECT_EQ(std::count(radio.begin(), radio.end(), "spotted"), 1);
    // Staying in the area is no new arrival; a model without a time gets the default.
    model->timeToReact = 0;
    // A value unlike both 20 and 300, so a second restoring by the unit still inside would show.
    marker->timeToReact = 40;
    CheckArea();
    EXPECT_FLOAT_EQ(marker->timeToReact, 40);
    marker->RestoreTimeToReact();
    EXPECT_GT(marker->timeToReact, 0);
}

TEST_F(SceneTimeOutTest, InOvertimeAUnitComingUponTheSceneSpotsItButGivesItNoNewTime) {
    // Patrols passing again and again would otherwise hold the duty open for ever.
    TimeController::SetTimeSinceDutyStart(3700);
    Scene* marker = Marker(kPolice | kMedical, 20);
    RunFrames(1);
    PoliceUnit({0.05f, 0, 0}, {0.05f, 0, 0});
    CheckArea();
    // The frame took some time off the 20 and nothing gave it back; a restored marker would stand
    // at 300.
    EXPECT_LT(marker->timeToReact, 20);
    EXPECT_TRUE(marker->spoted());
}

TEST_F(SceneTimeOutTest, ADeadOrHiddenUnitAndOneOutsideTheAreaSpotNothing) {
    Scene* marker = Marker(kPolice, 20);
    // At 0.5 the unit is outside the spotting area, while the dead one at 0.01 is inside it and is
    // passed over for its state alone. Both share one marker, so either of them spotting it would
    // fail the checks.
    GroundFollower* far = PoliceUnit({0.5f, 0, 0}, {0.5f, 0, 0});
    GroundFollower* dead = PoliceUnit({0.01f, 0, 0}, {0.01f, 0, 0});
    dead->SetDeadState();
    CheckArea();
    EXPECT_FLOAT_EQ(marker->timeToReact, 20);
    EXPECT_FALSE(marker->spoted());
    (void)far;
}

TEST_F(SceneTimeOutTest, APatrolNearItsPlaceTakesAPoliceOnlyScene) {
    struct Case {
        const char* name;
        int type;
        bool patrolling;
        engine::Vector3 home;  // the unit stands at the origin
        bool takes;
    };
    // The unit stays at the origin and the squad's home moves. For a home at (0.5, 0, 0.6) the
    // squares add up to 0.61, and twice that is 1.22, over the limit of 1.
    const Case cases[] = {
        {"police scene, patrolling at home", kPolice, true, {0, 0, 0}, true},
        {"twice the squared distance 0.98 is within the default 1", kPolice, true, {0.7f, 0, 0}, true},
        {"strayed: twice 0.5 x 0.5 + 0.6 x 0.6 is over 1", kPolice, true, {0.5f, 0, 0.6f}, false},
        {"not patrolling", kPolice, false, {0, 0, 0}, false},
        {"a scene that needs more than the police", kPolice | kMedical, true, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* marker = Marker(c.type, 100);
        GroundFollower* unit = PoliceUnit({0, 0, 0}, c.home);
        if (c.patrolling) Patrol(*unit);
        CheckArea();
        auto* solve = dynamic_cast<SolveSceneTask*>(unit->CurrentTask().get());
        EXPECT_EQ(solve != nullptr, c.takes);
        // The task keeps the scene as an IUnitScene, so the marker is cast to that base before the
        // pointers are compared.
        if (solve) { EXPECT_EQ(solve->scene, static_cast<IUnitScene*>(marker)); }
        // A patrol that does not take the scene must go on; a unit that never patrolled has
        // neither task.
        EXPECT_EQ(dynamic_cast<PatrolTask*>(unit->CurrentTask().get()) != nullptr, c.patrolling && !c.takes);
        // Every case uses the origin, so the unit and marker must be gone before the next one, or
        // they would overlap its pair. The tasks end first, while the marker they may refer to
        // still exists.
        unit->taskExecuter->AbortAllTasks();
        engine::Object::Destroy(unit->gameObject());
        engine::Object::Destroy(marker->gameObject());
        RunFrames(1);
    }
}
