// The scene model and the elements on their own: report lines, generated ids,
// dangerous suspects, deaths on site, work amounts, timers, the dialog and
// the places scenes share by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "foundation/expressions/QuorvaneExpressions.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/generation/LocationProviders.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "model/game/LevelData.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "units/tasks/TaskExecuter.h"
#include "tests/incidents/IncidentsTestSupport.h"

namespace {

using engine::LogLevel;

// Answers any kind with the same spot at the origin, so no build fails for want of a place and the
// tests can ignore positions.
class AnyPlace : public ILocationProvider {
public:
    std::optional<Location> GetPOI(PoiType) override { return Location(nullptr, engine::Vector3{}, nullptr); }
    std::shared_ptr<NavConnection> GetRoadAtPosition(engine::Vector3) override { return nullptr; }
};

// The first type of the list, built at once with its places from places.
std::shared_ptr<IncidentInstance> BuildFirst(const IncidentListData& list, std::shared_ptr<ILocationProvider> places) {
    auto response = std::make_shared<IncidentInstance::Response>();
    IncidentInstance::Builder builder(list.items.front(), std::make_shared<QuorvaneExpressions>());
    builder.SetLocationProvider(std::move(places));
    // Built with breakOnFail, so a scene without a place would leave an unfinished incident. The
    // providers used here always answer.
    engine::Routine build = builder.Build(response, true);
    // The body is empty because Step() does the work; all frames of the build are run through in
    // one go.
    while (build.Step()) {
    }
    return response->responseObject;
}

// A type of three scenes without ids, built at once.
std::shared_ptr<IncidentInstance> BuildThreeScenes() {
    // Done before the build because the third scene holds a suspect, whose person details are made
    // during it.
    incidentstest::InstallNames();
    auto list = IncidentListData::FromString(R"(<data><incident id="fx_three">
        <scene/><scene/><scene><suspect id="s"/></scene></incident></data>)",
                                             "three.xml");
    return BuildFirst(*list, std::make_shared<AnyPlace>());
}

TEST(IncidentScene, GeneratedIdsAndRepeatedReportLines) {
    std::shared_ptr<IncidentInstance> incident = BuildThreeScenes();
    ASSERT_EQ(incident->Scenes.size(), 3u);
    IncidentScene& third = *incident->Scenes[2];
    // The generated number counts from zero, so the third scene gets 2. The type's id is part of
    // the name, which keeps scenes of different types apart.
    EXPECT_EQ(third.id, "__fx_three_scene_2");
    EXPECT_TRUE(third.isIdGenerated());
    // The text key leaves the number out, so all scenes of a type without ids share one key.
    EXPECT_EQ(third.GetLocKeyPart(), "incident.fx_three.scene");
    // On-site items use the generated id as their prefix, just as they would a written one.
    EXPECT_EQ(incident->idToIncidentElement().count("__fx_three_scene_2_s"), 1u);

    int raised = 0;
    engine::Subscription counted = third.OnAar.Subscribe([&raised](const std::string&) { ++raised; });
    third.AddAarText("first", false);
    third.AddAarText("second", false);
    third.AddAarText("FIRST", false);
    // "FIRST" matches the stored "first" whatever the case. The line moves to the end and keeps
    // its first spelling, and no third line appears.
    EXPECT_EQ(third.aarMessages, (std::vector<std::string>{"- second", "- first"})) << "the copy moves to the end";
    EXPECT_EQ(raised, 2) << "OnAar only for a new line";
    // A repeated line doesn't count as the latest one, so LastAar stays at the last line that was
    // new.
    EXPECT_EQ(third.LastAar, "second");
    third.AddAarText("bold", true);
    // The bold form wraps the dash as well as the text and ends in a blank after the closing tag;
    // the comparison is exact.
    EXPECT_EQ(third.aarMessages.back(), "<color=#207EBB><b>- bold</b></color> ");

    // Solve adds no line of its own; Ignore adds one.
    const std::size_t lines = third.aarMessages.size();
    third.Solve(false);
    EXPECT_EQ(third.aarMessages.size(), lines);
    EXPECT_EQ(third.solveType, IncidentScene::SolveType::SOLVED);
    // A later outcome replaces the earlier one: the scene was SOLVED a moment ago and is IGNORED
    // after this call.
    third.Ignore(true);
    EXPECT_EQ(third.aarMessages.size(), lines + 1);
    EXPECT_EQ(third.solveType, IncidentScene::SolveType::IGNORED);
}

TEST(IncidentScene, DangerousSuspectsAndDeathsOnSite) {
    auto pistol = std::make_shared<EquipmentType>();
    pistol->Id = "fx_pistol";
    pistol->IsDangers = true;
    // A reference to the shared catalogue, not a copy. The pistol added here must be taken out
    // again, and pop_back removes the right entry only while nothing else is added behind it.
    auto& equipment = GameContent::instance().allTypeEquipent;
    equipment.push_back(pistol);

    // A suspect counts as dangerous when the weapon is known, is marked dangerous and the
    // aggressiveness is at least 0.8. So 0.8 counts and 0.79 doesn't, and full aggressiveness with
    // no weapon or an unknown one gives 0.
    struct Case {
        const char* weapon;
        float aggressiveness;
        unsigned dangerous;
    };
    for (const Case c : {Case{"fx_pistol", 0.8f, 1}, Case{"fx_pistol", 0.79f, 0}, Case{"", 1.0f, 0},
                         Case{"fx_unknown", 1.0f, 0}}) {
        IncidentScene scene;
        auto suspect = std::make_shared<IncidentSuspect>();
        suspect->weapon = c.weapon;
        suspect->aggressiveness = c.aggressiveness;
        scene.SetDangerousWeaponCount({suspect});
        EXPECT_EQ(scene.dangerousSuspects, c.dangerous) << c.weapon << " " << c.aggressiveness;
    }
    equipment.pop_back();

    IncidentScene scene;
    // Setting the opinion through this method also lifts the maximum to 10, which the field alone
    // would not show.
    scene.SetOpinionOnSuccess(10);
    scene.opinionOnIgnore = -3;
    EXPECT_EQ(scene.maximumOpinionEffect, 10);
    // A death costs 5 on both sides: 10 becomes 5 and -3 becomes -8. The maximum stays at 10, as
    // it records the best that could be reached.
    scene.DiedOnsite();
    EXPECT_EQ(scene.opinionOnSuccess(), 5);
    EXPECT_EQ(scene.maximumOpinionEffect, 10);
    EXPECT_EQ(scene.opinionOnIgnore, -8);
}

TEST(IncidentElements, WorkAmountsBarriersAndTheDead) {
    IncidentWork work;
    work.workAmount = 3;
    // The answer is the work left, not the work done. Taking 5 from 3 stops at 0 and doesn't go
    // negative.
    EXPECT_EQ(work.ReduceWork(5), 0);
    EXPECT_EQ(work.workAmount, 0);

    IncidentWork barrier;
    barrier.barque = true;
    barrier.hpBarque = 40;
    barrier.hpBarqueMax = 100;
    // A barrier measures its work as the missing share of its strength: (100 - 40) / 100 = 0.6.
    // workAmount plays no part in it.
    EXPECT_FLOAT_EQ(barrier.GetWorkAmount(), 0.6f);
    EXPECT_EQ(barrier.ReduceWork(1e9f), 0) << "repaired to its maximum";
    EXPECT_EQ(barrier.hpBarque, 100);

    // The starting amount is random, so the bounds are checked on many objects. If the fifteen
    // values from 15 to 29 are equally likely, 400 draws miss 15 about once in a trillion runs.
    bool seen15 = false;
    for (int i = 0; i < 400; ++i) {
        IncidentDead dead;
        EXPECT_GE(dead.workAmount, 15);
        EXPECT_LE(dead.workAmount, 29) << "never 30";
        seen15 = seen15 || dead.workAmount == 15;
    }
    EXPECT_TRUE(seen15);

    incidentstest::InstallNames();
    IncidentSuspect zombie;
    zombie.zombie = true;
    // The zombie flag decides weapon, faction and flight here, so it must be set before the call.
    zombie.BuildPersonDetails();
    EXPECT_EQ(zombie.weapon, "e_infected");
    EXPECT_EQ(zombie.faction, "ZOMBIE");
    EXPECT_EQ(zombie.willRun, WillRun::NEVER);
    EXPECT_TRUE(zombie.personDetails);
    EXPECT_FALSE(zombie.personBuilder) << "the builder is dropped";
}

TEST(IncidentElements, DialogNextFollowsTheChoiceAndFallsBackToTheFirst) {
    auto option = [](const char* id, const char* o1, const char* o2, const char* o3) {
        auto t = std::make_shared<IncidentDialogOptionTemplate>();
        t->id = id;
        t->option1 = o1;
        t->option2 = o2;
        t->option3 = o3;
        return t;
    };
    // Five options but four ids: the second "2" takes the place of the first one, and the count
    // stays at four.
    IncidentDialog dialog({option("1", "2", "3", "4"), option("2", "", "", ""), option("3", "", "", ""),
                           option("4", "", "", ""), option("2", "9", "", "")});
    EXPECT_EQ(dialog.AllOptions().size(), 4u);
    EXPECT_EQ(dialog.options.Item(std::string("2"))->option1, "9") << "a later option of an id replaces the earlier";
    auto start = dialog.Start();
    // Choices count from 1, so choice 2 reads option2, which names "3".
    EXPECT_EQ(dialog.Next(start, 2)->id, "3");
    EXPECT_EQ(dialog.Next(start, 3)->id, "4");
    engine::LogCapture log;
    // There is no fourth choice. The dialog warns and follows option1, which leads to "2", so a
    // call can go on after a bad choice.
    EXPECT_EQ(dialog.Next(start, 4)->id, "2");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Invalid dialog option 4 - using default"));
}

class SceneTimerTest : public engine::testing::EngineFixture {};

// Every place asked for is a new one, one unit further along x.
class NextPlace : public ILocationProvider {
public:
    // Counts up before use, so the first place has x = 1 and x tells which request a place came
    // from.
    std::optional<Location> GetPOI(PoiType) override {
        return Location(nullptr, engine::Vector3{static_cast<float>(++asked), 0, 0}, nullptr);
    }
    std::shared_ptr<NavConnection> GetRoadAtPosition(engine::Vector3) override { return nullptr; }
    int asked = 0;
};

using SceneClusterTest = SceneTimerTest;

// A scene of a cluster the spawner holds takes the held place; the first
// scene of a new cluster warns and stores its own place, which the next
// scene of that cluster takes; without a spawner each keeps its own.
TEST_F(SceneClusterTest, ScenesOfOneClusterShareOnePlace) {
    incidentstest::InstallNames();
    auto list = IncidentListData::FromString(R"(<data><incident id="fx_cluster">
        <scene id="call" properties="locationClusterName = 'c_call';"/>
        <scene id="first" properties="locationClusterName = 'fresh';"/>
        <scene id="second" properties="locationClusterName = 'fresh';"/>
        <scene id="plain"/></incident></data>)",
                                             "cluster.xml");
    // Each build gets its own provider, so the places start again at 1 and the two runs can be
    // compared.
    auto build = [&list] { return BuildFirst(*list, std::make_shared<NextPlace>()); };
    std::vector<float> places;
    auto placesOf = [&places](const IncidentInstance& incident) {
        places.clear();
        // -1 marks a scene without a place; the provider never gives that value.
        for (const auto& scene : incident.Scenes) places.push_back(scene->location ? scene->location->position.x : -1);
    };

    std::shared_ptr<IncidentSpawner> saved = IncidentSpawner::CurrentShared();
    auto spawner = std::make_shared<IncidentSpawner>(engine::GameObject::Create("incidents"), std::make_shared<LevelData>());
    IncidentSpawner::SetCurrent(spawner);
    // 9 lies outside the 1 to 4 the provider hands out in one build, so a scene at 9 can only have
    // taken the held place.
    spawner->locationCluster.insert_or_assign("c_call", Location(nullptr, engine::Vector3{9, 0, 0}, nullptr));
    engine::LogCapture log;
    std::shared_ptr<IncidentInstance> incident = build();
    ASSERT_TRUE(incident);
    placesOf(*incident);
    // All four scenes ask the provider, even those that end up elsewhere. "call" drops place 1 for
    // the held 9, "first" keeps 2 and stores it, "second" drops 3 for that 2, and "plain" gets 4.
    EXPECT_EQ(places, (std::vector<float>{9, 2, 2, 4}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Incident: first has locationCluster: fresh but dictionary doesn't contain it"));
    // No warning for the second scene, because the first one has stored the place by then.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Incident: second has locationCluster"));
    ASSERT_EQ(spawner->locationCluster.count("fresh"), 1u);

    IncidentSpawner::SetCurrent(nullptr);
    incident = build();
    placesOf(*incident);
    EXPECT_EQ(places, (std::vector<float>{1, 2, 3, 4}));
    // The current spawner is global, so the one found at the start is put back for the tests that
    // follow.
    IncidentSpawner::SetCurrent(saved);
}

// Each update counts as one second of play, so a timer of 3 runs out well within the 12 passes the
// loops allow.
class StepClock : public IGameplayClock {
public:
    float GameTimeDelta() const override { return 1.0f; }
    bool IsDutyMode() const override { return true; }
};

// The marker as a script object.
class FakeMarker {
public:
    static void Describe(engine::ClassBuilder<FakeMarker>& c) { c.field("fired", &FakeMarker::fired); }
    int fired = 0;
};

TEST_F(SceneTimerTest, ATimerFiresOnceAndAnInactiveOneOnlyGoes) {
    StepClock clock;
    // The global keeps a bare pointer to this local clock, so it has to be cleared before the test
    // ends.
    Utils::SetGameplayClock(&clock);
    std::shared_ptr<IncidentInstance> incident = BuildThreeScenes();
    std::shared_ptr<IncidentScene> scene = incident->Scenes[0];
    auto parent = engine::GameObject::Create("marker");
    auto marker = std::make_shared<FakeMarker>();

    for (const bool active : {true, false}) {
        // Both passes share one marker, so a shot from the first must not count for the second.
        marker->fired = 0;
        auto timer = std::make_shared<IncidentTimer>();
        timer->time = 3;
        timer->isActive = active;
        timer->actionOnEnd = ExprParsedOrRaw("fired = 1;");
        timer->Spawn(parent->transform(), engine::Value(engine::ObjectRef::Of(marker)), scene, "street", 1);
        EXPECT_EQ(timer->timerName, "incident-timer-street-1");
        ASSERT_TRUE(timer->timerObject);
        auto* runner = timer->timerObject->GetComponent<TaskExecuter>();
        ASSERT_NE(runner, nullptr);
        // The limit turns a timer that never ends into a failed check and not a hang. The handle
        // is tested before each pass because runner belongs to that object and must not be used
        // once it is gone.
        for (int frame = 0; frame < 12 && timer->timerObject; ++frame) {
            runner->CustomUpdate();
            RunFrames(1);
        }
        EXPECT_EQ(marker->fired, active ? 1 : 0) << (active ? "active" : "inactive");
        EXPECT_FALSE(timer->timerObject) << "its object goes in both cases";
    }

    // A call's timer: the call and the incident are its invokers; switched
    // off it only goes.
    scene->isCallerScene = true;
    for (const bool active : {true, false}) {
        marker->fired = 0;
        // A new capture for each pass, so the "deactivated" line of one timer cannot answer for
        // the other.
        engine::LogCapture log;
        auto timer = std::make_shared<DialogTimer>();
        timer->time = 2;
        timer->isActive = active;
        timer->actionOnEnd = ExprParsedOrRaw("fired = 1;");
        engine::Handle<engine::GameObject> object =
            SpawnDialogTimer(timer, parent->transform(), engine::Value(engine::ObjectRef::Of(marker)), incident, "c_x", 2);
        EXPECT_EQ(timer->timerName, "incident-timer-c_x-2");
        auto* runner = object->GetComponent<TaskExecuter>();
        for (int frame = 0; frame < 12 && object; ++frame) {
            runner->CustomUpdate();
            RunFrames(1);
        }
        EXPECT_EQ(marker->fired, active ? 1 : 0);
        EXPECT_FALSE(object);
        // The line must appear for the inactive timer and must be absent for the active one; one
        // comparison covers both.
        EXPECT_EQ(log.Contains("Timer incident-timer-c_x-2 deactivated"), !active);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }

    engine::LogCapture log;
    IncidentTimer orphan;
    orphan.timerName = "t";
    // Here the invoker is empty and the scene is there, which gives only a warning. The call below
    // turns it round, and a missing scene is logged as an error. Neither may crash.
    orphan.ActionOnEnd(engine::Value(), scene);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Scene is null on timer t exec"));
    orphan.ActionOnEnd(engine::Value(engine::ObjectRef::Of(marker)), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "IncidentScene or incident is null on timer t exec"));
    Utils::SetGameplayClock(nullptr);
}

}  // namespace
