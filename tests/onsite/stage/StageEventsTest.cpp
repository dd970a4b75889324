/*
 * Covers what happens to the people of a stage in a fight and after it: hits, escapes, weapons,
 * bombs and fines. A shared random source with scripted draws keeps the outcomes fixed. A wounded
 * suspect is done and hidden, and a new item with its id plus "_injured" takes its place. An
 * escape spans two stages: the old one asks its incident for a new scene at once and moves the
 * people on later frames, so those tests use an incident that makes the second stage and records
 * the calls.
 */
#include <gtest/gtest.h>

#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "foundation/updates/RoutineRunner.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "tests/onsite/OnsiteFixture.h"
#include "tests/onsite/stage/StageFixture.h"

using stagetest::StageTest;

namespace {

class EventsTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // The shared source is a raw pointer to a member of this fixture, so TearDown has to clear
        // it before the fixture dies; a later draw would otherwise reach a dead object.
        GameRandom::SetShared(&random);
    }
    void TearDown() override {
        GameRandom::SetShared(nullptr);
        StageTest::TearDown();
    }
    // By default healthy, calm and of one common faction, so suspects made without a faction
    // belong together; the escape cases rely on that.
    static std::shared_ptr<SuspectRecord> Suspect(const std::string& id, float hp = 100, float aggressiveness = 0,
                                                  const std::string& faction = "__default") {
        auto r = std::make_shared<SuspectRecord>();
        r->id = id;
        r->onsiteItemType = OnsiteItemType::SUSPECT;
        r->hp = hp;
        r->aggressiveness = aggressiveness;
        r->faction = faction;
        return r;
    }
    // Looks through the items listed now, not through all that were made, so null means that
    // nobody was wounded or that the injured item has left the list again.
    InjuredObject* InjuredMadeFrom(const std::string& suspectId) {
        for (OnsiteItemObject* item : stage->onsiteItems)
            if (item->onsiteItem->id == suspectId + "_injured") return dynamic_cast<InjuredObject*>(item);
        return nullptr;
    }
    ScriptedRandom random;
};

TEST_F(EventsTest, AHitWoundsBySizeOrByFallingUnder50) {
    // A wound has two causes: the hit itself, depending on its size and the draw, after which
    // health keeps running out, or health falling under 50, after which it does not. 60 hit for 15
    // leaves 45, so the suspect goes down either way and the draw decides just the running loss;
    // 60 hit for 5 leaves 55 and stays up.
    struct Case {
        const char* name;
        float hp, damage, draw;
        bool injured;
        float hpAfter;
        bool runningLoss;
    };
    const Case cases[] = {
        {"60 hit for 15, draw 0.2: under 50", 60, 15, 0.2f, true, 45, false},
        {"60 hit for 15, draw 0.1: wounded by the hit", 60, 15, 0.1f, true, 45, true},
        {"60 hit for 5, draw 0.2: stays up", 60, 5, 0.2f, false, 55, false},
        {"10 hit for 30: health stops at 0", 10, 30, 0.9f, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        incident = {};
        MakeStage({Suspect("s1", c.hp), Work("w")});
        auto* suspect = dynamic_cast<SuspectObject*>(stage->onsiteItems.front());
        ASSERT_NE(suspect, nullptr);
        random.values = {c.draw};
        suspect->TakeDamage(c.damage, DamageType::FIGHT, nullptr);
        EXPECT_FLOAT_EQ(suspect->HitPoints(), c.hpAfter);
        EXPECT_EQ(suspect->injured, c.injured);
        InjuredObject* injured = InjuredMadeFrom("s1");
        ASSERT_EQ(injured != nullptr, c.injured);
        if (!injured) continue;
        EXPECT_TRUE(suspect->Done());
        EXPECT_FALSE(suspect->Active());
        EXPECT_FLOAT_EQ(injured->injured->hp, c.hpAfter);
        if (c.runningLoss) {
            // The size of the loss is checked by its bounds. Any loss makes the injured person
            // unstable instead of heavy and changes the report line.
            EXPECT_GE(injured->injured->hpchange, -0.15f);
            EXPECT_LE(injured->injured->hpchange, -0.05f);
            EXPECT_EQ(injured->OnsiteType(), OnsiteItemType::INJURED_UNSTABLE);
            EXPECT_TRUE(incident.HasLine("aar_heavy_injured"));
        } else {
            EXPECT_EQ(injured->injured->hpchange, 0);
            EXPECT_EQ(injured->OnsiteType(), OnsiteItemType::INJURED_HEAVY);
            EXPECT_TRUE(incident.HasLine("aar_injured"));
        }
        EXPECT_TRUE(incident.HasLine("aar_onsite_suspect_injured"));
        // Hit again: wounded once only.
        suspect->TakeDamage(10, DamageType::FIGHT, nullptr);
        int made = 0;
        for (OnsiteItemObject* item : stage->listOnsiteItemObjectMake) made += item->onsiteItem->id == "s1_injured";
        EXPECT_EQ(made, 1);
    }
}

TEST_F(EventsTest, AZombieIsKilledNotWounded) {
    MakeStage({Suspect("z", 40), Work("w")});
    auto* zombie = dynamic_cast<SuspectObject*>(stage->onsiteItems.front());
    // Set after the stage is made and before the hit. 40 less 20 is under 50, which would wound a
    // person; a zombie ends up done with no injured item in its place.
    zombie->suspect->zombie = true;
    random.values = {0.9f};
    zombie->TakeDamage(20, DamageType::FIGHT, nullptr);
    EXPECT_TRUE(zombie->Done());
    EXPECT_EQ(InjuredMadeFrom("z"), nullptr);
}

TEST_F(EventsTest, KillAllSuspectsWoundsEverySuspectAndNothingElse) {
    MakeStage({Suspect("a"), Suspect("b", 100, 0.5f, "GANG"), Work("w")});
    random.rest = 0.99f;
    stage->KillAllSuspectOnSite();
    EXPECT_NE(InjuredMadeFrom("a"), nullptr);
    EXPECT_NE(InjuredMadeFrom("b"), nullptr);
    EXPECT_FALSE(stage->onsiteItems.empty());
    // Goes through the made items, because a wounded suspect is no longer active and may have left
    // onsiteItems, where the loop would then check nothing.
    for (OnsiteItemObject* item : stage->listOnsiteItemObjectMake)
        if (auto* s = dynamic_cast<SuspectObject*>(item)) {
            EXPECT_FLOAT_EQ(s->HitPoints(), 0);
        }
}

// The new scene of the escape, as its stage tells it what came.
struct EscapeTarget : stagetest::RecordingIncident {
    int icons = 0, armedHints = 0;
    void UpdateSceneIcon() override { ++icons; }
    void AddArmedHint() override { ++armedHints; }
};

// The new scene of the escape: a stage the recording incident makes.
struct EscapeIncident : stagetest::RecordingIncident {
    engine::Transform* holder = nullptr;
    std::vector<std::string> spawned;
    int escaped = 0, dispatcherCalls = 0;
    OnsiteScene* made = nullptr;
    EscapeTarget other;
    bool spawns = true;
    int armedHints = 0;
    std::vector<std::string> handedOver;
    const IStageIncident* handedTo = nullptr;
    void HandOverItems(const std::vector<std::string>& ids, IStageIncident& to) override {
        handedOver = ids;
        handedTo = &to;
    }
    int ArmedHintCount() const override { return armedHints; }
    OnsiteScene* SpawnSceneById(const std::string& sceneId, bool) override {
        spawned.push_back(sceneId);
        if (!spawns) return nullptr;
        other.id = sceneId;
        // The stage starts empty; the escaping people are moved onto it afterwards.
        made = OnsiteScene::NewScene(nullptr, &other, {}, holder);
        return made;
    }
    void AddSuspectsEscaped(int n) override { escaped += n; }
    void DispatcherEscape() override { ++dispatcherCalls; }
};

TEST_F(EventsTest, SuspectsEscapeWhenTheLastPoliceSquadFalls) {
    // escaping is the number of people who go. Aggressive suspects of one faction leave together,
    // while three factions with one member each stay put.
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<SuspectRecord>> suspects;
        int escaping;
    };
    // One is aggressive enough to run and may not, the other is calm and runs all the same:
    // willRun overrides the rule by temper in both directions.
    auto never = Suspect("calm", 100, 1);
    never->willRun = WillRun::NEVER;
    auto always = Suspect("runner");
    always->willRun = WillRun::ALWAYS;
    const Case cases[] = {
        {"two aggressive suspects of one faction", {Suspect("a", 100, 0.5f), Suspect("b", 100, 0.2f)}, 2},
        {"three factions", {Suspect("a", 100, 1, "X"), Suspect("b", 100, 1, "Y"), Suspect("c", 100, 1, "Z")}, 0},
        {"one that never runs", {never}, 0},
        {"one that always runs, calm", {always}, 1},
        {"calm suspects", {Suspect("a"), Suspect("b")}, 0},
    };
    // The move to the new stage finishes on later frames; the tests that run those frames create a
    // RoutineRunner first and keep its object alive meanwhile.
    auto runnerObject = engine::GameObject::Create("runner");
    runnerObject->AddComponent<RoutineRunner>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entered.clear();
        EscapeIncident escape;
        std::vector<std::shared_ptr<OnsiteItemRecord>> items(c.suspects.begin(), c.suspects.end());
        holder = engine::GameObject::Create("holder");
        escape.holder = holder->transform();
        stage = OnsiteScene::NewScene(nullptr, &escape, items, holder->transform());
        Unit* police = MakeUnit("tv_pol");
        ASSERT_TRUE(DriveIn(police));
        police->squad->IsKilled = true;
        stage->SquadKilled(*police->squad);
        RunFrames(4);
        EXPECT_EQ(escape.escaped, c.escaping);
        if (!c.escaping) {
            EXPECT_TRUE(escape.spawned.empty());
            continue;
        }
        EXPECT_EQ(escape.spawned, std::vector<std::string>{"rep_run_away"});
        ASSERT_NE(escape.made, nullptr);
        ASSERT_EQ(static_cast<int>(escape.made->onsiteItems.size()), c.escaping);
        for (OnsiteItemObject* item : escape.made->onsiteItems) {
            auto* s = dynamic_cast<SuspectObject*>(item);
            ASSERT_NE(s, nullptr);
            // All arrive ready to fight: the 0.5 and 0.2 of the first case and the 0 of the calm
            // runner become 1.
            EXPECT_FLOAT_EQ(s->suspect->aggressiveness, 1);
        }
        EXPECT_TRUE(escape.HasLine("aar_suspect_escape"));
        EXPECT_EQ(escape.dispatcherCalls, 1);
        // Everything shown left: the old scene ends through its sweep.
        EXPECT_EQ(escape.solved, 1);
    }
}

TEST_F(EventsTest, AnotherPoliceSquadStillHoldsTheSuspects) {
    EscapeIncident escape;
    holder = engine::GameObject::Create("holder");
    escape.holder = holder->transform();
    stage = OnsiteScene::NewScene(nullptr, &escape, {Suspect("a", 100, 1)}, holder->transform());
    Unit* first = MakeUnit("tv_pol");
    ASSERT_TRUE(DriveIn(first));
    ASSERT_TRUE(DriveIn(MakeUnit("tv_pol")));
    first->squad->IsKilled = true;
    stage->SquadKilled(*first->squad);
    // With aggressiveness 1 the suspect would run; the police squad that remains is what prevents
    // it.
    EXPECT_EQ(escape.escaped, 0);
}

// The escape moves the people's records with them: the old scene hands them
// over, the new one is told, its suspects wait for a fight, it warns of the
// weapons the old scene warned of, and the report names each person.
TEST_F(EventsTest, TheEscapeesTakeTheirRecordsAndTheirWarningToTheNewScene) {
    auto runnerObject = engine::GameObject::Create("runner");
    runnerObject->AddComponent<RoutineRunner>();
    std::vector<std::pair<const OnsiteScene*, std::string>> waiting;
    // Notes which stage asked and for whom, then gives no task. The stage is kept too, so that
    // suspects of the old stage can be told from those of the new one below.
    OnsiteTaskMakers::Current().waitForTarget = [&](OnsiteScene& at, SuspectObject& s) -> std::shared_ptr<ITask> {
        waiting.emplace_back(&at, s.onsiteItem->id);
        return nullptr;
    };
    auto gunman = Suspect("gunman", 100, 0.5f);
    gunman->fullName = "Ann Cole";
    gunman->xPos = 3;
    gunman->yPos = 4;
    auto driver = Suspect("driver");
    driver->willRun = WillRun::ALWAYS;
    driver->fullName = "Bob Dunn";
    auto bystander = Suspect("bystander");
    // An item that is no suspect but is set to run: it is handed over with the others, yet it gets
    // no waiting task and no line in the report.
    auto loot = Work("loot");
    loot->willRun = WillRun::ALWAYS;
    EscapeIncident escape;
    escape.armedHints = 2;
    holder = engine::GameObject::Create("holder");
    escape.holder = holder->transform();
    stage = OnsiteScene::NewScene(nullptr, &escape, {gunman, driver, bystander, loot}, holder->transform());
    ASSERT_TRUE(stage->TryRunAwayWithSuspects());
    RunFrames(5);
    ASSERT_NE(escape.made, nullptr);
    EXPECT_EQ(escape.handedOver, (std::vector<std::string>{"gunman", "driver", "loot"}));
    EXPECT_EQ(escape.handedTo, &escape.other);
    EXPECT_FALSE(gunman->xPos || gunman->yPos) << "made anew at a random place of the new stage";
    std::vector<std::string> waitingThere;
    for (const auto& [at, id] : waiting)
        if (at == escape.made) waitingThere.push_back(id);
    EXPECT_EQ(waitingThere, (std::vector<std::string>{"gunman", "driver"}));
    EXPECT_GE(escape.other.icons, 1);
    EXPECT_EQ(escape.other.armedHints, 2);
    std::vector<std::vector<std::string>> named;
    for (const auto& [key, args] : escape.lines)
        if (key == "aar_suspect_escape") named.push_back(args);
    EXPECT_EQ(named, (std::vector<std::vector<std::string>>{{"Ann Cole"}, {"Bob Dunn"}}));
    EXPECT_EQ(escape.dispatcherCalls, 1);
}

TEST_F(EventsTest, TheEscapeStopsWhenAStageEndsWhileItWaits) {
    auto runnerObject = engine::GameObject::Create("runner");
    runnerObject->AddComponent<RoutineRunner>();
    EscapeIncident escape;
    holder = engine::GameObject::Create("holder");
    escape.holder = holder->transform();
    stage = OnsiteScene::NewScene(nullptr, &escape, {Suspect("a", 100, 1)}, holder->transform());
    ASSERT_TRUE(stage->TryRunAwayWithSuspects());
    ASSERT_NE(escape.made, nullptr);
    // The new stage exists as soon as the call returns, but nobody has moved yet. Ending it in
    // this gap must leave the suspect on the old stage and make no dispatcher call.
    escape.made->DestroyOnsite();
    RunFrames(4);
    EXPECT_EQ(stage->onsiteItems.size(), 1u);  // nobody moved
    EXPECT_EQ(escape.dispatcherCalls, 0);
}

}  // namespace

namespace {

struct TypedIncident : stagetest::RecordingIncident {
    std::string IncidentTypeId() const override { return "c_robbery"; }
};

TEST_F(EventsTest, ASuspectsWeaponSetsItsHitChanceAndOneTheCatalogueLacksFightsUnarmed) {
    EquipmentType::EquipmentBuilder b;
    auto gun = std::make_shared<EquipmentType>(b.SetId("eq_test_gun").SetAccuracy(0.6f).Build());
    // The catalogue must hold the gun before the stage is made, because hitChance is already set
    // when NewScene returns.
    GameContent::instance().allTypeEquipent.push_back(gun);
    TypedIncident typed;
    holder = engine::GameObject::Create("holder");
    auto armed = Suspect("armed");
    armed->weapon = "eq_test_gun";
    auto odd = Suspect("odd");
    odd->weapon = "eq_no_such_weapon";
    random.values = {0.3f};
    engine::LogCapture log;
    stage = OnsiteScene::NewScene(nullptr, &typed, {armed, odd}, holder->transform());
    auto* a = dynamic_cast<SuspectObject*>(stage->onsiteItems[0]);
    auto* o = dynamic_cast<SuspectObject*>(stage->onsiteItems[1]);
    ASSERT_TRUE(a && o);
    // That is 1.2 / 3 = 0.4 for the catalogued gun; a weapon id that is not found leaves 0 and two
    // errors in the log.
    EXPECT_FLOAT_EQ(a->hitChance, (0.6f + 0.3f + 0.3f) / 3);
    EXPECT_FLOAT_EQ(o->hitChance, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "38 suspect weapon null suspect.weapon=eq_no_such_weapon"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Suspect can not have weapon   this.onsiteScene.IncidentInstance.Type.id=c_robbery"));
    auto& all = GameContent::instance().allTypeEquipent;
    // GameContent is one instance for the whole process, so the gun would otherwise stay in the
    // catalogue for later tests.
    all.erase(std::remove(all.begin(), all.end(), gun), all.end());
}

}  // namespace

namespace {

TEST_F(EventsTest, ABombHurtsByDistanceOverItsRadius) {
    // The expected values fit damage that falls in a straight line from 100 at the bomb to 0 at
    // the radius. With radius 10, the suspect at distance 5 loses 50, the injured person at 2
    // loses 80 and keeps 20, and the suspect at 15 is out of reach. A radius of 0 or below still
    // sets the bomb off but hurts nobody.
    struct Case {
        const char* name;
        float radius;
        const char* id;
        float nearSuspect, farSuspect, injured;
        int sounds;
    };
    const Case cases[] = {
        {"radius 10", 10, "bomb", 50, 100, 20, 1},
        {"radius 0: nobody hurt", 0, "bomb", 100, 100, 100, 1},
        {"a negative radius: nobody hurt", -3, "bomb", 100, 100, 100, 1},
        {"no such bomb", 10, "other", 100, 100, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        random.rest = 0.99f;
        auto bombRecord = Work("bomb");
        auto near = Suspect("near");
        auto far = Suspect("far");
        auto hurt = Injured("hurt");
        MakeStage();
        stage->MakeItem(bombRecord, engine::Vector3{0, 0, 0});
        stage->MakeItem(near, engine::Vector3{5, 0, 0});
        stage->MakeItem(far, engine::Vector3{0, 0, 15});
        stage->MakeItem(hurt, engine::Vector3{0, 0, -2});
        stage->MakeItem(Work("keep"), engine::Vector3{1, 0, 1});
        int sounds = 0;
        SeamSwap explosion(OnsiteScene::playBombExplosion, [&] { ++sounds; });
        stage->ExplodeBomb(100, c.radius, c.id);
        EXPECT_FLOAT_EQ(near->hp, c.nearSuspect);
        EXPECT_FLOAT_EQ(far->hp, c.farSuspect);
        EXPECT_NEAR(hurt->hp, c.injured, 1e-4);
        EXPECT_EQ(sounds, c.sounds);
        EXPECT_EQ(bombRecord->isActive, c.sounds == 0);
    }
}

}  // namespace

namespace {

struct BillingIncident : stagetest::RecordingIncident {
    int billed = 0;
    void SuspectBilled() override { ++billed; }
};

TEST_F(EventsTest, TicketsCollectEveryFineOnce) {
    auto game = std::make_shared<LevelData>();
    game->SetMoney(1000);
    // The provider is shared by the process and its lambda keeps the level alive, so the last line
    // of the test puts an empty one back.
    LevelDataHelper::levelDataProvider() = [game] { return game; };
    BillingIncident billing;
    holder = engine::GameObject::Create("holder");
    auto a = Suspect("a");
    a->bill = 150;
    a->fullName = "Cleo Marsh";
    auto b = Suspect("b");  // no fine
    stage = OnsiteScene::NewScene(nullptr, &billing, {a, b}, holder->transform());
    // 1000 plus the fine of 150 gives 1150; the suspect without a fine must not count as billed,
    // so one call is expected.
    stage->GiveTickets();
    EXPECT_EQ(game->Money(), 1150);
    EXPECT_EQ(billing.billed, 1);
    ASSERT_TRUE(billing.HasLine("aar_suspect_bill"));
    // Reads the last line reported, so the fine must be the latest report; the assertion before it
    // makes sure there is a line at all.
    EXPECT_EQ(billing.lines.back().second.at(0), "Cleo Marsh") << "the report names the person, not the item";
    LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
}

}  // namespace
