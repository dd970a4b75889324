// A zone's barricade scene feeds itself: its stage is the horde its own zombie
// spawner takes from (the scene's count), zombies come while a barricade
// stands, a used-up count lets the scene end by its items, the kills are
// reported once, and taking zombies lets the zone's main scene count again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/events/EventConfig.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "incidents/marker/SceneHints.h"
#include "incidents/hazards/ZombieSpawner.h"
#include "incidents/marker/ISceneEventZone.h"
#include "onsite/stage/StageHordeSites.h"
#include "tests/incidents/hazards/HordeTestSupport.h"
#include "tests/onsite/TaskFixture.h"

namespace {

using T = OnsiteItemType;

// Squads on the stage as the test says; the rest is the stage's own.
struct Sites : StageHordeSites {
    int squads = 1;
    int SquadsCount(Scene&) override { return squads; }
};

struct Zone : ISceneEventZone {
    Scene* main = nullptr;
    int ApproximateZombieCount() const override { return 42; }
    Scene* MainScene() const override { return main; }
};

class BarricadeStageTest : public tasktest::TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        SceneHorde::sites = &sites;
        savedHide = Scene::hideDuration;
        Scene::hideDuration = 1;  // ended markers fade out and can still be read
        // The scene's end tears its stage down, as in the game.
        UnitOnsiteFactory::end = [](IUnitOnsite& site) {
            if (auto* s = dynamic_cast<OnsiteScene*>(&site)) s->DestroyOnsite();
        };
        main = MapScene("c_op_last_defend");
    }
    void TearDown() override {
        Scene::hideDuration = savedHide;
        TaskTest::TearDown();
    }
    SeamSwap<decltype(UnitOnsiteFactory::make)> keptMake_{UnitOnsiteFactory::make};
    SeamSwap<decltype(UnitOnsiteFactory::end)> keptEnd_{UnitOnsiteFactory::end};
    SeamSwap<decltype(SceneHorde::sites)> keptSites_{SceneHorde::sites};
    // A scene on the map whose hints are built (none are before the scene's set-up).
    static Scene* MapScene(const std::string& typeId, engine::Vector3 at = {}) {
        Scene* marker = hordetest::MakeScene(typeId, at);
        marker->incidentScene->Init(0, nullptr, marker->Instance(), false);
        marker->timeToReact = 100;
        return marker;
    }
    // The barricade scene with its stage (made as the game makes it, at the
    // scene's start), holding zombies and the zone's fight settings.
    void MakeBarricadeScene(std::vector<std::shared_ptr<OnsiteItemRecord>> items, int zombies) {
        holder = engine::GameObject::Create("holder");
        UnitOnsiteFactory::make = [this, items](IUnitScene& m) -> IUnitOnsite* {
            return OnsiteScene::NewScene(&m, &incident, items, holder->transform());
        };
        marker = MapScene("rep_def_zone_fight_event", {2, 0, 3});
        marker->incidentScene->howManyZombiInHord = zombies;
        auto settings = std::make_shared<HordeFightScene>(IncidentEventZoneDef().hordeFightScene);
        settings->minMaxForSingleSpawn = {2, 3};  // the random's low end: groups of 2
        marker->incidentScene->hordeFightScene = settings;
        marker->CustomStart();
        stage = dynamic_cast<OnsiteScene*>(marker->Site());
        ASSERT_TRUE(stage);
    }
    static std::shared_ptr<OnsiteItemRecord> Barricade(const std::string& id) {
        auto r = std::make_shared<WorkRecord>("IncidentTechWork");
        r->id = id;
        r->onsiteItemType = T::TECH;
        r->barque = true;
        r->hpBarque = r->hpBarqueMax = 5;
        return r;
    }
    void TieToZone() {
        zone->main = main;
        marker->eventZone = zone;
    }
    std::vector<SuspectObject*> Zombies() const {
        std::vector<SuspectObject*> out;
        for (OnsiteItemObject* item : stage->onsiteItems)
            if (auto* s = dynamic_cast<SuspectObject*>(item); s && s->suspect->zombie && item->Active()) out.push_back(s);
        return out;
    }
    TaskExecuter* SpawnerRunner() const {
        engine::GameObject* object = stage->zombieSpawnerObject.Get();
        return object ? object->GetComponent<TaskExecuter>() : nullptr;
    }
    static bool ShowsHorde(const Scene& scene) {
        const SceneHints* hints = scene.incidentScene->sceneHints();
        return hints && hints->Hints().size() == 1 && hints->Hints().front().type == HintType::INFECTED;
    }

    Sites sites;
    Scene* marker = nullptr;
    Scene* main = nullptr;
    std::shared_ptr<Zone> zone = std::make_shared<Zone>();
    float savedHide = 1;
};

}  // namespace

// The stage reads as a horde of its scene's zombies: rounded for display,
// the zone's fight settings, the marker's place; without a map scene it is
// an empty horde of the default settings.
TEST_F(BarricadeStageTest, TheStageIsAHordeOfItsScenesZombies) {
    MakeBarricadeScene({}, 21);
    EXPECT_EQ(stage->GetApproxCount(), 30);
    EXPECT_FLOAT_EQ(stage->GetConfig().timeout, 9999999) << "a zone's fights do not time out";
    EXPECT_FLOAT_EQ(stage->GetPosition().x, 2);
    EXPECT_FLOAT_EQ(stage->GetPosition().z, 3);
    EXPECT_FALSE(stage->DealDmgOnEndScene());

    OnsiteScene* alone = OnsiteScene::NewScene(nullptr, &incident, {}, holder->transform());
    EXPECT_EQ(alone->GetApproxCount(), 0);
    EXPECT_FLOAT_EQ(alone->GetConfig().timeout, 50);
    alone->DealDamageToHorde(3);  // nothing to take from, and no crash
}

// Only a scene tied to a zone shows the horde hint of its own count; taking
// zombies from it lets the zone's main scene count again.
TEST_F(BarricadeStageTest, TheHordeHintsOfTheSceneAndOfTheZonesMainScene) {
    MakeBarricadeScene({Barricade("b1")}, 20);
    stage->UpdateCheckHordeEventZone();
    stage->DealDamageToHorde(3);
    EXPECT_FALSE(ShowsHorde(*marker)) << "no zone";
    EXPECT_FALSE(ShowsHorde(*main));
    EXPECT_EQ(marker->incidentScene->howManyZombiInHord, 17);

    TieToZone();
    stage->UpdateCheckHordeEventZone();
    EXPECT_TRUE(ShowsHorde(*marker));
    stage->DealDamageToHorde(0);
    EXPECT_TRUE(ShowsHorde(*main));
    EXPECT_EQ(marker->incidentScene->howManyZombiInHord, 17);
}

// The spawner's object stands under the stages' holder, stepped with the
// on-site scenes and feeding at once; suspects already on the stage are
// zombies of the count; groups come from the count while squads are there
// and a barricade stands; with the last barricade down it stops.
TEST_F(BarricadeStageTest, ZombiesComeFromTheScenesCountWhileABarricadeStands) {
    auto waiting = Suspect("z0");
    waiting->zombie = true;
    MakeBarricadeScene({Barricade("b1"), waiting}, 20);
    TieToZone();
    stage->CreateIncidentZombieSpawnerOnScene();
    ASSERT_TRUE(stage->zombieSpawnerTaskEventZone);
    EXPECT_FALSE(stage->zombieSpawnerTaskEventZone->end);
    ASSERT_TRUE(SpawnerRunner());
    EXPECT_EQ(stage->zombieSpawnerObject->name, "zombie-spawner-rep_def_zone_fight_event_scene");
    EXPECT_EQ(stage->zombieSpawnerObject->transform()->parent(), holder->transform());
    EXPECT_EQ(SpawnerRunner()->GetUpdateCategory(), UpdateCategory::ONSITE_SCENE);
    EXPECT_EQ(marker->incidentScene->howManyZombiInHord, 19) << "the suspect on the stage counts";
    EXPECT_TRUE(ShowsHorde(*marker));

    sites.squads = 0;
    Step(3);
    EXPECT_EQ(Zombies().size(), 1u) << "no squad, no group";
    sites.squads = 1;
    Step(1);
    EXPECT_EQ(Zombies().size(), 3u);
    EXPECT_EQ(marker->incidentScene->howManyZombiInHord, 17);
    EXPECT_TRUE(ShowsHorde(*main)) << "the zone's main scene counts again";

    ItemById("b1")->onsiteItem->isActive = false;
    StepSeconds(60);
    EXPECT_EQ(Zombies().size(), 3u) << "no barricade left: no more groups";
    EXPECT_NE(SpawnerRunner()->CurrentTask(), stage->zombieSpawnerTaskEventZone);
}

// A count used up ends the feeding: the scene may be solved by its items and
// its barricades are no longer kept; the kills are reported once, whether
// the spawner ended by itself or the scene ended while it was feeding (the
// stage's tear-down takes the spawner with it).
TEST_F(BarricadeStageTest, TheKillsAreReportedOnceAndAUsedUpCountLetsTheSceneEnd) {
    for (const bool usedUp : {true, false}) {
        SCOPED_TRACE(usedUp ? "used up, then torn down" : "torn down while feeding");
        MakeBarricadeScene({Barricade("b1")}, usedUp ? 2 : 20);
        TieToZone();
        stage->CreateIncidentZombieSpawnerOnScene();
        std::vector<std::string> lines;
        auto reporting = marker->incidentScene->OnAar.Subscribe([&](const std::string& line) { lines.push_back(line); });
        Step(1);
        ASSERT_EQ(Zombies().size(), 2u);
        Zombies().front()->onKilled();
        StepSeconds(25);  // past the delay between groups
        if (usedUp) {
            EXPECT_TRUE(marker->scenrioEnableToSolveFromUpdateOnsiteItems);
            EXPECT_FALSE(ItemById("b1")->WasSpawned);
            EXPECT_EQ(lines.size(), 1u);
        } else {
            EXPECT_TRUE(lines.empty()) << "still feeding";
        }
        engine::Handle<engine::GameObject> spawner = stage->zombieSpawnerObject;
        marker->incidentScene->Solve(false);
        RunFrames(2);
        EXPECT_EQ(lines.size(), 1u);
        EXPECT_FALSE(spawner.Get()) << "gone with the stage";
        stage = nullptr;
    }
}
