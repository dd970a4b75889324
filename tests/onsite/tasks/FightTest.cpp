#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/testing/SeamSwap.h"
#include "model/statistics/AchievementsGranter.h"
#include "model/story/StoryServices.h"
#include "model/story/mail/MailToSend.h"
#include "model/story/mail/MailType.h"
#include "onsite/figures/OnsiteUnit.h"
#include "onsite/sideview/OnsiteBackground.h"
#include "onsite/tasks/FightTask.h"
#include "onsite/stage/StageHordeSites.h"
#include "tests/onsite/TaskFixture.h"
#include "units/movement/BaseMoveTask.h"
#include "tests/model/story/mail/RecordingStory.h"

using tasktest::TaskTest;
using T = OnsiteItemType;
using Service = ManagementObject::ObjectType;

namespace {

// A police officer against one fighting suspect, both on the stage.
class FightTest : public TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        RegisterWeapon("w_gun", 10, 1, 8, 1, false);
        RegisterWeapon("w_rifle", 10, 1, 8, 1, true);
        RegisterWeapon("e_fist", 1, 1, 1, 0.5f, false);
    }
    void TearDown() override {
        FightTask::realDelta = nullptr;
        FightTask::OnShootoutStarted.Clear();
        TaskTest::TearDown();
    }
    static void RegisterWeapon(const std::string& id, int damage, float fireRate, float range, float accuracy, bool danger) {
        auto& all = GameContent::instance().allTypeEquipent;
        for (auto& e : all)
            if (e && e->Id == id) return;
        auto w = std::make_shared<EquipmentType>();
        w->Id = id;
        w->Damage = damage;
        w->FireRate = fireRate;
        w->Range = range;
        w->Accuracy = accuracy;
        w->IsDangers = danger;
        all.push_back(w);
    }
    void SetUpFight(const std::string& suspectWeapon, engine::Vector3 suspectAt, const std::string& faction = "__default") {
        auto s = Suspect("s1");
        s->weapon = suspectWeapon;
        s->faction = faction;
        s->onsiteItemType = T::SUSPECT_FIGHTING;
        MakeStage({s});
        suspectRecord = s;
        auto officer = Member<Policeman>(Service::POLICE);
        officer->weapon = "w_gun";
        squad = Enter(SquadOf("tv_pol", officer));
        member = squad->AnyMemberOnFoot() ? squad->spawnedTeamMembers.front() : stage->MakeTeamMember(officer, *squad);
        member->Runner()->AbortAllTasks();
        suspect = dynamic_cast<SuspectObject*>(ItemById("s1"));
        suspect->GO()->transform()->SetPosition(member->GO()->transform()->position() + suspectAt);
        suspect->immortal = true;
    }
    std::shared_ptr<SuspectRecord> suspectRecord;
    SquadObject* squad = nullptr;
    TeamMemberObject* member = nullptr;
    SuspectObject* suspect = nullptr;
};

class Achievements : public IAchievementsService {
public:
    bool Has(const std::string&) const override { return true; }
    void Unlock(const std::string& id) override { unlocked.push_back(id); }
    void IncrementBy(const std::string& id, int32_t steps) override { advanced.emplace_back(id, steps); }
    bool Unlocked(const std::string& id) const {
        return std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end();
    }
    std::vector<std::string> unlocked;
    std::vector<std::pair<std::string, int32_t>> advanced;
};

// A suspect armed to shoot from afar, stunned by a member's taser and then
// arrested unhurt, earns the bravery achievement; one only shot at (no stun),
// or one wounded after the stun, does not.
TEST_F(FightTest, ArrestingAStunnedArmedSuspectUnhurtIsBrave) {
    auto taser = std::make_shared<EquipmentType>();
    taser->Id = "w_stun";
    taser->Damage = 1;
    taser->FireRate = 1;
    taser->Range = 4;
    taser->Accuracy = 1;
    taser->bonuses[EquipmentBonus::STUN] = 0.3f;
    GameContent::instance().allTypeEquipent.push_back(taser);
    struct Case {
        const char* name;
        const char* memberWeapon;
        bool woundedAfter;
        bool brave;
    };
    for (const Case& c : {Case{"stunned, arrested", "w_stun", false, true}, Case{"shot at, arrested", "w_gun", false, false},
                          Case{"stunned, then wounded", "w_stun", true, false}}) {
        SCOPED_TRACE(c.name);
        Achievements achievements;
        SeamSwap granter(AchievementsGranter::service, &achievements);
        SetUpFight("w_rifle", {1, 0, 0});
        member->member->weapon = c.memberWeapon;
        FightTask::realDelta = [] { return 0.1f; };
        random.rest = 0;  // every roll hits
        FightTask fight(*member, *suspect, *stage, false);
        fight.Attack();
        for (int i = 0; i < 6; ++i) RunFrames(1);
        if (c.woundedAfter) {
            suspect->immortal = false;
            suspect->TakeDamage(100, DamageType::FIGHT, member);
        } else {
            suspect->SetDone(true, "arrested");
        }
        EXPECT_EQ(achievements.Unlocked("achiv_bravery"), c.brave);
    }
}

// A faction reads upper-cased, as a file may write it in any case: a friendly
// suspect written "friendly" is on the members' side.
TEST_F(FightTest, AFriendlySuspectInAnyCaseLeavesTheMembersAlone) {
    SetUpFight("w_gun", {1, 0, 0}, "friendly");
    EXPECT_EQ(suspect->Faction(), "FRIENDLY");
    for (IFighter* target : OnsiteLogic::GetTargets(*stage, suspect->Faction(), false))
        EXPECT_FALSE(target->IsTeamMember());
    SuspectObject* bystander = dynamic_cast<SuspectObject*>(stage->MakeItem(Suspect("s2")));
    EXPECT_EQ(bystander->Faction(), "__default");
}

TEST_F(FightTest, AnAttackerOutOfRangeClosesInAndNeverShootsFromAfar) {
    SetUpFight("", {30, 0, 0});
    auto fight = std::make_shared<FightTask>(*member, *suspect, *stage, false);
    fight->cooldown = 0;
    member->Runner()->EnqueueTask(fight);
    const float start = fight->Distance();
    float lastShotDistance = -1;
    for (int i = 0; i < 2000 && fight->shots == 0; ++i) Step();
    ASSERT_GT(fight->shots, 0);
    lastShotDistance = fight->Distance();
    EXPECT_LT(lastShotDistance, fight->weapon.weaponRange);
    EXPECT_LT(lastShotDistance, start);
}

// A wall stands between an officer and a suspect within his weapon's range:
// he goes round through the house's door way first, and every shot of the
// fight is fired from the suspect's side of the wall, on whichever side of
// the officer the suspect stands.
TEST_F(FightTest, AMemberWithinRangeGoesRoundTheWallBeforeShooting) {
    for (const float side : {5.0f, -5.0f}) {
        SCOPED_TRACE(side);
        SetUpFight("", {side, 0, 0});
        auto* background = engine::GameObject::Create("BasicBackground")->AddComponent<OnsiteBackground>();
        const engine::Vector3 root = stage->gameObject()->transform()->position();
        const engine::Vector3 officer = member->FighterPosition() - root;
        background->doorWays = {{officer.x + side / 2, 0, officer.z}};
        stage->onsiteBackground = background;
        ASSERT_FALSE(stage->SameArea(officer, suspect->FighterPosition() - root));
        auto fight = std::make_shared<FightTask>(*member, *suspect, *stage, false);
        ASSERT_LT(fight->Distance(), fight->weapon.weaponRange);
        fight->cooldown = 0;
        member->Runner()->EnqueueTask(fight);
        int wallShots = 0;
        for (int i = 0; i < 2000 && fight->shots < 3; ++i) {
            const int before = fight->shots;
            Step();
            if (fight->shots > before && !fight->InSameArea()) ++wallShots;
        }
        EXPECT_GE(fight->shots, 3) << "he goes round and shoots";
        EXPECT_EQ(wallShots, 0);
        EXPECT_TRUE(stage->SameArea(member->FighterPosition() - root, suspect->FighterPosition() - root));
        member->Runner()->AbortAllTasks();
        stage->onsiteBackground = nullptr;
        EndStage();
    }
}

TEST_F(FightTest, AFireRateBonusOfOneOrMoreShootsEveryFrame) {
    SetUpFight("", {2, 0, 0});
    struct Bonus : TeamMemberObject {};
    FightTask fight(*member, *suspect, *stage, false);
    EXPECT_FLOAT_EQ(fight.cooldown, 1.0f);
    // A member whose reload bonus is whole: the gear's RELOAD_RATE sum is read
    // through GetFireRateBonus; a fighter with 1 or more gets no cooldown.
    struct Quick : IFighter {
        explicit Quick(TeamMemberObject* m) : m(m) {}
        std::string Weapon(bool) const override { return "w_gun"; }
        float GetFireRateBonus() const override { return 1.5f; }
        engine::GameObject* FighterObject() const override { return m->GO(); }
        TeamMemberObject* m;
    } quick(member);
    FightTask fast(quick, *suspect, *stage, false);
    EXPECT_EQ(fast.cooldown, 0);
}

TEST_F(FightTest, MissesLandBesideTheTargetAndOnlyHitsHurt) {
    SetUpFight("", {2, 0, 0});
    suspect->immortal = false;
    FightTask::realDelta = [] { return 0.1f; };
    const float hp = suspect->HitPoints();
    // The draws: the hit roll 0.99 (a miss), then the offsets.
    random.values = {0.99f};
    random.rest = 0;
    FightTask fight(*member, *suspect, *stage, false);
    fight.Attack();
    ASSERT_TRUE(fight.bullet);
    for (int i = 0; i < 6; ++i) RunFrames(1);
    EXPECT_EQ(suspect->HitPoints(), hp) << "a miss does no harm";
    // The miss flew at most 2 beside the target on x and z.
    const engine::Vector3 landed = fight.bullet->transform()->position();
    const engine::Vector3 target = suspect->FighterPosition();
    EXPECT_LE(std::abs(landed.x - target.x), 2.0f + 1e-3f);
    EXPECT_LE(std::abs(landed.z - target.z), 2.0f + 1e-3f);
}

TEST_F(FightTest, ASuspectOfAnotherFactionTakesAHundredthPerHitFromASuspect) {
    SetUpFight("", {1, 0, 0}, "GANG");
    suspect->immortal = false;
    FightTask::realDelta = [] { return 0.1f; };
    auto other = Suspect("s2");
    other->weapon = "w_gun";
    SuspectObject* shooter = dynamic_cast<SuspectObject*>(stage->MakeItem(other));
    shooter->GO()->transform()->SetPosition(suspect->FighterPosition() + engine::Vector3{1, 0, 0});
    shooter->hitChance = 1;
    random.rest = 0;
    const float hp = suspect->HitPoints();
    FightTask fight(*shooter, *suspect, *stage, true);
    fight.Attack();
    for (int i = 0; i < 6; ++i) RunFrames(1);
    EXPECT_NEAR(hp - suspect->HitPoints(), 0.01f, 1e-5f);
}

TEST_F(FightTest, APausedGameLandsTheBulletsInTheAirButFiresNoNewShot) {
    SetUpFight("", {2, 0, 0});
    suspect->immortal = false;
    FightTask::realDelta = [] { return 0.1f; };
    random.rest = 0;  // every roll hits
    auto fight = std::make_shared<FightTask>(*member, *suspect, *stage, false);
    fight->cooldown = 0;
    member->Runner()->EnqueueTask(fight);
    Step();
    ASSERT_EQ(fight->shots, 1);
    const float hp = suspect->HitPoints();
    clock.clock.dt = 0;
    Step(10);
    EXPECT_LT(suspect->HitPoints(), hp) << "the bullet in the air landed";
    EXPECT_EQ(fight->shots, 1) << "no new shot while paused";
}

TEST_F(FightTest, ABulletWhoseTargetIsGoneAtLandingDoesNoHarm) {
    SetUpFight("", {2, 0, 0});
    suspect->immortal = false;
    FightTask::realDelta = [] { return 0.1f; };
    random.rest = 0;
    FightTask fight(*member, *suspect, *stage, false);
    const float hp = suspect->HitPoints();
    fight.Attack();
    suspect->GO()->SetActive(false);
    for (int i = 0; i < 6; ++i) RunFrames(1);
    EXPECT_EQ(suspect->HitPoints(), hp);
}

TEST_F(FightTest, TheFirstAttackOnAPoliceSquadRadiosOnceByTheAttackersWeapon) {
    struct Case {
        const char* weapon;
        const char* radioLine;
    };
    for (const Case c : {Case{"w_gun", "attacked"}, Case{"w_rifle", "underfire"}}) {
        SCOPED_TRACE(c.weapon);
        radio.clear();
        incident.lines.clear();
        SetUpFight(c.weapon, {2, 0, 0});
        // Every suspect decides to fight.
        random.rest = 0;
        suspectRecord->aggressiveness = 1;
        suspectRecord->onsiteItemType = T::SUSPECT;
        FightTask first(*suspect, *member, *stage, true);
        FightTask second(*suspect, *member, *stage, true);
        EXPECT_EQ(Count(radio, c.radioLine), 1);
        EXPECT_TRUE(incident.HasLine("aar_started_fight"));
        EXPECT_TRUE(stage->notifiedUnderFire);
        EndStage();
    }
}

// A zombie beside two barricades (2 and 1 hit points) on a stage without people.
class BarricadeTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        auto zombie = Suspect("z1");
        zombie->zombie = true;
        zombie->faction = "ZOMBIE";
        zombie->weapon = "e_fist";
        zombie->onsiteItemType = T::SUSPECT_FIGHTING;
        MakeStage({zombie, Barricade("b1", 2), Barricade("b2", 1)});
        attacker = dynamic_cast<SuspectObject*>(ItemById("z1"));
        attacker->FighterRunner()->AbortAllTasks();
        first = ItemById("b1");
        second = ItemById("b2");
        random.rest = 0;  // every roll hits
    }
    static std::shared_ptr<OnsiteItemRecord> Barricade(const std::string& id, float hp) {
        auto r = std::make_shared<WorkRecord>("IncidentTechWork");
        r->id = id;
        r->onsiteItemType = T::TECH;
        r->barque = true;
        r->hpBarque = hp;
        r->hpBarqueMax = hp;
        return r;
    }
    // The zombie stands on the barricade's place.
    void StandAt(const OnsiteItemObject& barricade) {
        attacker->GO()->transform()->SetPosition(stage->gameObject()->transform()->position() + barricade.position);
    }
    std::shared_ptr<DestroyBarqua> Break(OnsiteItemObject& barricade) {
        auto task = std::make_shared<DestroyBarqua>(*attacker, barricade, *stage);
        attacker->FighterRunner()->EnqueueTask(task);
        return task;
    }
    SuspectObject* attacker = nullptr;
    OnsiteItemObject* first = nullptr;
    OnsiteItemObject* second = nullptr;
};

TEST_F(BarricadeTest, EachHitTakesOnePointAndOnlyTheLastBarricadeBrokenLosesTheScene) {
    engine::LogCapture log;
    ASSERT_TRUE(attacker && first && second);
    ASSERT_GT(attacker->HitChance(0), 0) << "the bare hand of the catalogue";
    StandAt(*first);
    Break(*first);
    ASSERT_TRUE(StepUntil([&] { return first->HpBarque() < 2; }));
    EXPECT_FLOAT_EQ(first->HpBarque(), 1) << "one point per hit";
    EXPECT_TRUE(first->Active());
    ASSERT_TRUE(StepUntil([&] { return !first->Active(); }));
    EXPECT_FLOAT_EQ(first->HpBarque(), 0);
    EXPECT_TRUE(log.Contains("BarquadDestroy"));
    EXPECT_FALSE(log.Contains("Barque destroy")) << "another barricade still stands";
    EXPECT_EQ(incident.barricadesLost, 0);
    EXPECT_EQ(OnsiteLogic::GetTargetsBarque(*stage), std::vector<OnsiteItemObject*>{second});

    StandAt(*second);
    attacker->FighterRunner()->AbortAllTasks();
    Break(*second);
    ASSERT_TRUE(StepUntil([&] { return !second->Active(); }));
    EXPECT_TRUE(log.Contains("Barque destroy"));
    EXPECT_EQ(incident.barricadesLost, 1);
}

TEST_F(BarricadeTest, AZombieHurtWhileBreakingStopsAndWaitsForATarget) {
    StandAt(*first);
    attacker->immortal = true;
    Break(*first);
    ASSERT_TRUE(StepUntil([&] { return first->HpBarque() < 2; }));
    attacker->suspect->hp -= 5;  // hurt from elsewhere
    Step(3);
    EXPECT_FLOAT_EQ(first->HpBarque(), 1) << "it stopped before its next blow";
    EXPECT_TRUE(first->Active());
    EXPECT_NE(dynamic_cast<WaitForTargetTask*>(attacker->FighterRunner()->CurrentTask().get()), nullptr);
}

// A zombie that closes in from afar holds one spot for its attack and frees
// it when the attack ends, so its next approach, after it was hurt and waited,
// takes a spot again instead of failing on the one it kept.
TEST_F(BarricadeTest, AZombieClosingInAgainFromAfarTakesASpotEachTime) {
    engine::LogCapture log;
    attacker->immortal = true;
    attacker->FighterRunner()->maxSpeed = OnsiteUnit::kMaxSpeed;  // its figure's walk
    const auto standAway = [&] {
        attacker->GO()->transform()->SetPosition(stage->gameObject()->transform()->position() + first->position +
                                                 engine::Vector3{4, 0, 0});
    };
    standAway();
    Break(*first);
    ASSERT_TRUE(StepUntil([&] { return first->HpBarque() < 2; }));
    EXPECT_GE(first->SpotOfInfected(attacker), 0) << "the spot it closed in on";
    attacker->suspect->hp -= 5;
    Step(3);
    ASSERT_NE(dynamic_cast<WaitForTargetTask*>(attacker->FighterRunner()->CurrentTask().get()), nullptr);
    EXPECT_LT(first->SpotOfInfected(attacker), 0) << "freed when the attack ended";

    attacker->FighterRunner()->AbortAllTasks();
    standAway();
    Break(*first);
    ASSERT_TRUE(StepUntil([&] { return !first->Active(); }));
    EXPECT_LT(first->SpotOfInfected(attacker), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
}

TEST_F(BarricadeTest, AZombieWithNobodyToFightGoesForTheFirstBarricade) {
    auto find = std::make_shared<FindTargetTask>(*attacker, *stage, true);
    attacker->FighterRunner()->EnqueueTask(find);
    ASSERT_TRUE(StepUntil([&] { return dynamic_cast<DestroyBarqua*>(attacker->FighterRunner()->CurrentTask().get()); }, 10));
    EXPECT_EQ(dynamic_cast<DestroyBarqua*>(attacker->FighterRunner()->CurrentTask().get())->target, first);
}

// A zombie a horde sends onto a fight's stage is armed as zombies are and goes
// for the squad at once; its end reaches the horde's counter when it is killed.
TEST_F(FightTest, AHordesZombieIsArmedAndGoesForTheSquadAtOnce) {
    SetUpFight("", {30, 0, 0});
    RegisterWeapon(IncidentSuspect::kZombieWeapon, 1, 1, 1, 0.5f, false);
    int killed = 0;
    StageHordeSites sites;
    SuspectObject* zombie = sites.MakeZombieOn(*stage, member->GO()->transform()->position() + engine::Vector3{2, 0, 0},
                                               [&killed] { ++killed; });
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(zombie->suspect->weapon, IncidentSuspect::kZombieWeapon);
    EXPECT_EQ(zombie->Faction(), "ZOMBIE");
    ASSERT_TRUE(StepUntil([&] { return dynamic_cast<FightTask*>(zombie->FighterRunner()->CurrentTask().get()); }, 10))
        << "it found the officer";
    EXPECT_EQ(dynamic_cast<FightTask*>(zombie->FighterRunner()->CurrentTask().get())->target, static_cast<IFighter*>(member));
}

// A zombie put down by an officer is killed and counts one for the zombie
// kills; a suspect put down is wounded and counts nothing there.
TEST_F(FightTest, AKilledZombieCountsForTheZombieKills) {
    SetUpFight("", {30, 0, 0});
    RegisterWeapon(IncidentSuspect::kZombieWeapon, 1, 1, 1, 0.5f, false);
    StageHordeSites sites;
    SuspectObject* zombie =
        sites.MakeZombieOn(*stage, member->GO()->transform()->position() + engine::Vector3{20, 0, 0}, [] {});
    ASSERT_NE(zombie, nullptr);
    Achievements achievements;
    SeamSwap granter(AchievementsGranter::service, &achievements);
    random.rest = 0;  // the first hit puts down
    suspect->immortal = false;
    suspect->TakeDamage(100, DamageType::FIGHT, member);
    EXPECT_TRUE(suspect->injured);
    EXPECT_TRUE(achievements.advanced.empty());
    zombie->immortal = false;
    zombie->TakeDamage(100, DamageType::FIGHT, member);
    EXPECT_TRUE(zombie->injured);
    EXPECT_EQ(achievements.advanced, (std::vector<std::pair<std::string, int32_t>>{{"achiv_last_kills", 1}}));
}

// A zombie closing in on an officer when the stage is torn down (a duty that
// ends in that frame checks that no move is left) has its move ended at once,
// not when its object goes at the frame's end.
TEST_F(FightTest, ATearDownEndsAZombiesClosingInAtOnce) {
    SetUpFight("", {30, 0, 0});
    RegisterWeapon(IncidentSuspect::kZombieWeapon, 1, 1, 1, 0.5f, false);
    StageHordeSites sites;
    SuspectObject* zombie =
        sites.MakeZombieOn(*stage, member->GO()->transform()->position() + engine::Vector3{20, 0, 0}, [] {});
    ASSERT_NE(zombie, nullptr);
    ASSERT_TRUE(StepUntil([] { return !BaseMoveTask::listAllBaseMoveTask.empty(); }, 30)) << "it closes in";
    stage->DestroyOnsite();
    EXPECT_TRUE(BaseMoveTask::listAllBaseMoveTask.empty());
    RunFrames(1);
    stage = nullptr;
}

// A citizen complains when a member strikes down a bare-handed man: one the
// incident gave no weapon as much as one given the bare hand by name; an
// armed man, a woman or a man hurt by another suspect brings no complaint.
TEST_F(FightTest, AMemberWoundingABareHandedManBringsACitizensComplaint) {
    struct Case {
        const char* name;
        const char* weapon;
        bool male;
        bool byMember;
        bool complaint;
    };
    for (const Case& c : {Case{"no weapon given", "", true, true, true}, Case{"the bare hand", "e_fist", true, true, true},
                          Case{"armed", "w_gun", true, true, false}, Case{"a woman", "", false, true, false},
                          Case{"hurt by a suspect", "", true, false, false}}) {
        SCOPED_TRACE(c.name);
        RecordingStory mails;
        SeamSwap<Seam<IStoryServices>> story{StorySeams::services, &mails};
        SetUpFight(c.weapon, {1, 0, 0});
        suspectRecord->male = c.male;
        suspect->immortal = false;
        IFighter* attacker = member;
        if (!c.byMember) {
            auto other = Suspect("s2");
            other->onsiteItemType = T::SUSPECT_FIGHTING;
            attacker = dynamic_cast<SuspectObject*>(stage->MakeItem(other));
        }
        suspect->TakeDamage(100, DamageType::FIGHT, attacker);
        ASSERT_TRUE(suspect->injured);
        EXPECT_EQ(mails.CountOf("mail_citizenbrutal"), c.complaint ? 1 : 0);
    }
}

TEST(FightWeapon, AnUnknownOrEmptyWeaponIsTheBareHand) {
    EXPECT_EQ(FightTask::FightWeapon::Make("", false).id, "e_fist");
    EXPECT_EQ(FightTask::FightWeapon::Make("no_such_weapon", true).id, "e_fist");
}

}  // namespace
