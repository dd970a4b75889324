// Members wounded and killed on a stage, squads lost with their last member,
// and people who die leaving a body: what the stage, the roster and the
// statistics make of it.
#include <gtest/gtest.h>

#include <limits>

#include "city/area/CityArea.h"
#include "city/area/CityModelServices.h"
#include "engine/core/GameObject.h"
#include "model/game/ModelServicesSwap.h"
#include "model/squads/VehicleInstance.h"
#include "units/UnitsModelServices.h"
#include "units/spawn/DutySquads.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/people/PersonDetails.h"
#include "onsite/items/OnsiteInjured.h"
#include "tests/onsite/TaskFixture.h"

using tasktest::TaskTest;
using Service = ManagementObject::ObjectType;

namespace {

// Drives real squads and members through damage, blasts and deaths on a built stage, then checks
// the stage lists, the squad and the duty's statistics together. A test enters a squad, gets the
// member's on-foot object, scripts the random draws and calls TakeDamage, Die or ExplodeBomb. A
// fallen member is followed by name: the stage holds an item called after the full name plus
// "_injured", and a body adds "_dead". An injured person at zero health becomes a body only once
// its display steps or dies, so tests fetch that display first. The equipment catalogue is shared
// between tests and must be emptied after each.
class CasualtiesTest : public TaskTest {
protected:
    // The catalogue is a single shared instance, so gear and vehicles registered by one test would
    // still be found by the next. It is emptied before the base fixture tears down the rest.
    void TearDown() override {
        GameContent::instance().Clear();
        TaskTest::TearDown();
    }
    // The name is more than a label: the stage builds the injured person's id from it, so "Ann
    // Fall" is later looked up as "Ann Fall_injured". Members in one test need different names if
    // they are to be told apart.
    static std::shared_ptr<Policeman> Officer(const std::string& name, float hp = 100) {
        auto m = Member<Policeman>(Service::POLICE);
        m->appearance = std::make_shared<PersonDetails>();
        m->appearance->fullName = name;
        m->hp = hp;
        return m;
    }
    // A member out of its car, on foot on the stage.
    TeamMemberObject* OnFoot(SquadObject* so, const std::shared_ptr<TeamMember>& member) {
        // A member the squad has already put on the stage is reused. Making a second object for
        // the same member would leave two of them to be hit and counted.
        for (TeamMemberObject* m : so->spawnedTeamMembers)
            if (m->member == member) return m;
        return stage->MakeTeamMember(member, *so);
    }
    // Gives null both when no item has the id and when the item is of another kind, so callers
    // assert on the result before using it.
    InjuredObject* InjuredNamed(const std::string& id) const {
        return dynamic_cast<InjuredObject*>(ItemById(id));
    }
    // The person's own display, as the side view gives it one.
    OnsiteInjured* ViewOf(InjuredObject* injured) {
        // The display is added at the first call and found again afterwards, so repeated calls act
        // on one component. It needs both the person and the stage set before Step or Die can
        // change anything there.
        engine::GameObject* go = injured->sceneObject.Get();
        auto* view = go->GetComponent<OnsiteInjured>();
        if (!view) {
            view = go->AddComponent<OnsiteInjured>();
            view->SetInjuredObject(injured);
            view->SetOnsite(stage);
        }
        return view;
    }
    // Compares addresses in the stage's current list. An object that was taken off the stage can
    // therefore still be asked about, as the killed member's person is after its body replaces it.
    bool OnStage(const OnsiteItemObject* item) const {
        return std::find(stage->onsiteItems.begin(), stage->onsiteItems.end(), item) != stage->onsiteItems.end();
    }
};

// One officer wears one piece for each kind of armour, and every case sends in a hit of 20. The
// bonuses are read differently by kind: a chance to stop the hit, a flat amount taken off, or a
// share taken off.
TEST_F(CasualtiesTest, ArmourTakesItsShareOfEachKindOfHit) {
    GameContent& c = GameContent::instance();
    auto item = [&](const std::string& id, EquipmentBonus b, float v) {
        auto e = std::make_shared<EquipmentType>();
        e->Id = id;
        e->bonuses[b] = v;
        c.allTypeEquipent.push_back(e);
    };
    // For a fight hit this is a chance and not a share: a draw of 0.2 is under 0.3 and stops the
    // hit whole, while 0.5 lets all of it past the vest.
    item("vest", EquipmentBonus::ARMOR, 0.3f);
    // Taken off as a flat amount from what gets past the vest and the vehicle: 20 - 5 = 15.
    item("plate", EquipmentBonus::ARMOR_LIGHT, 5);
    item("coat", EquipmentBonus::ARMOR_FIRE, 0.25f);
    item("suit", EquipmentBonus::ARMOR_BOMB, 1);
    item("mask", EquipmentBonus::ARMOR_CHEM, 0.5f);
    auto gear = std::make_shared<GearType>();
    gear->Id = "g_armour";
    for (const char* i : {"vest", "plate", "coat", "suit", "mask"})
        gear->EquipmentList->push_back(std::make_shared<EquipmentInstance>(i));
    c.allTypeGear.push_back(gear);
    RegisterSeatedVehicle("tv_armoured", Service::POLICE, 0, 0);
    // The vehicle's armour is set on its catalogue entry before the squad is made. It works as a
    // second chance after the vest: with draws of 0.5 and 0.4 the vest fails, and the vehicle
    // stops the hit because 0.4 is under 0.5.
    for (auto& v : c.allTypeVehicle)
        if (v->Id == "tv_armoured") v->Armour = 0.5f;

    MakeStage();
    auto officer = Officer("Ann Vest");
    officer->equippedGear = std::make_shared<GearInstance>(*gear);
    TeamMemberObject* member = OnFoot(Enter(SquadOf("tv_armoured", officer, Officer("Bob Other"))), officer);
    struct Case {
        const char* name;
        DamageType type;
        std::vector<float> draws;
        float left;
    };
    // Draws are listed in the order they are used, vest first and vehicle second. Fire leaves 20 *
    // (1 - 0.25) = 15 and chemicals leave 20 * (1 - 0.5) = 10, with no draw queued for either.
    const Case cases[] = {
        {"a fight hit stopped by the vest", DamageType::FIGHT, {0.2f}, 0},
        {"past the vest, stopped by the vehicle", DamageType::FIGHT, {0.5f, 0.4f}, 0},
        {"past both, the plate takes 5", DamageType::FIGHT, {0.9f, 0.9f}, 15},
        {"fire: a quarter off", DamageType::FIRE, {}, 15},
        {"a blast: bomb armour protects completely", DamageType::EXPLOSION, {}, 0},
        {"chemicals: half off", DamageType::CHEM, {}, 10},
        {"the developer's punishment ignores armour", DamageType::DEBUG_PUNISHMENT, {}, 20},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Replaces the whole queue, so a draw one case did not use cannot decide the next.
        random.values.assign(k.draws.begin(), k.draws.end());
        EXPECT_FLOAT_EQ(member->ReduceDamageBaseOnArmor(20, k.type), k.left);
    }
    random.values.clear();
    // A damage type outside the known ones does no harm at all; it does not fall through to the
    // full 20.
    EXPECT_FLOAT_EQ(member->ReduceDamageBaseOnArmor(20, static_cast<DamageType>(99)), 0);
}

// Two officers stand at the same distance from the bomb, so the suit alone explains the difference
// in their health.
TEST_F(CasualtiesTest, ABlastHurtsMembersOnFootUnlessTheyWearBombArmour) {
    GameContent& c = GameContent::instance();
    auto suit = std::make_shared<EquipmentType>();
    suit->Id = "bombsuit";
    // Kept far below 1 on purpose of the check: a bonus of 0.2 must still keep off the whole blast
    // and not just a fifth of it.
    suit->bonuses[EquipmentBonus::ARMOR_BOMB] = 0.2f;
    c.allTypeEquipent.push_back(suit);
    auto gear = std::make_shared<GearType>();
    gear->Id = "g_bomb";
    gear->EquipmentList->push_back(std::make_shared<EquipmentInstance>("bombsuit"));
    c.allTypeGear.push_back(gear);
    auto bomb = Work("bomb");
    MakeStage();
    stage->MakeItem(bomb, engine::Vector3{0, 0, 0});
    stage->MakeItem(Work("keep"), engine::Vector3{1, 0, 1});
    auto bare = Officer("Bare", 100), suited = Officer("Suited", 100);
    suited->equippedGear = std::make_shared<GearInstance>(*gear);
    SquadObject* so = Enter(SquadOf("tv_poltest", bare, suited, Officer("Far")));
    const engine::Vector3 root = stage->gameObject()->transform()->position();
    // Places are relative to the stage's own position. The bomb lies at the stage's origin, so
    // both officers end up 2 away from it.
    for (const auto& m : {bare, suited}) OnFoot(so, m)->GO()->transform()->SetPosition(root + engine::Vector3{2, 0, 0});
    random.rest = 0.9f;
    stage->ExplodeBomb(40, 10, "bomb");
    // With power 40, radius 10 and distance 2 the share is 1 - 2/10 = 0.8, so the hit is 32 and 68
    // health is left. That is above half, so the officer does not fall.
    EXPECT_NEAR(bare->hp, 100 - 40 * 0.8f, 1e-3f) << "hurt by distance over the radius";
    EXPECT_FLOAT_EQ(suited->hp, 100) << "any bomb armour keeps the whole blast off";
}

// Follows one member down in steps, 60 to 55 to 40, with half of 100 as the line. The hit that
// crosses it must change the stage, the squad, the hospital list and the statistics together.
TEST_F(CasualtiesTest, AMemberBelowHalfHealthFallsAndGoesToHospitalAndItsSquadWorksOn) {
    MakeStage({Suspect("s1")});
    auto ann = Officer("Ann Fall", 60), bob = Officer("Bob Stays");
    Unit* unit = SquadOf("tv_poltest", ann, bob);
    SquadObject* so = Enter(unit);
    TeamMemberObject* member = OnFoot(so, ann);
    // Drops the calls made while the squad arrived, so the later count of "officerdown" covers
    // only this fall.
    radio.clear();
    random.rest = 0.9f;  // never struck down by the hit itself
    member->TakeDamage(5, DamageType::FIGHT, nullptr);
    EXPECT_FLOAT_EQ(ann->hp, 55) << "above half: stays up";
    EXPECT_FALSE(ann->injured);
    // A negative amount would raise health if it were simply subtracted: 55 + 40 = 95.
    member->TakeDamage(-40, DamageType::FIGHT, nullptr);
    EXPECT_FLOAT_EQ(ann->hp, 55) << "no hit heals";

    member->TakeDamage(15, DamageType::FIGHT, nullptr);
    EXPECT_FLOAT_EQ(ann->hp, 40);
    EXPECT_TRUE(ann->injured);
    EXPECT_TRUE(stage->UseHeavyWeapons);
    // Off the stage's and the squad's lists, an injured person in its place.
    EXPECT_EQ(std::count(stage->teamMembers.begin(), stage->teamMembers.end(), member), 0);
    // The member is held in two lists, the stage's and the squad's. Left in either one, it would
    // still be treated as a working member.
    EXPECT_EQ(std::count(so->spawnedTeamMembers.begin(), so->spawnedTeamMembers.end(), member), 0);
    InjuredObject* person = InjuredNamed("Ann Fall_injured");
    ASSERT_NE(person, nullptr);
    EXPECT_TRUE(OnStage(person));
    EXPECT_FLOAT_EQ(person->injured->hp, 40);
    EXPECT_EQ(person->injured->hpchange, 0) << "not struck down, no attacker: stable";
    EXPECT_EQ(person->injured->teamMember, ann);
    EXPECT_EQ(person->injured->squad, unit->squad);
    EXPECT_TRUE(incident.HasLine("aar_onsite_fight_injured"));
    EXPECT_TRUE(incident.HasLine("aar_injured"));
    EXPECT_EQ(Count(radio, "officerdown"), 1);
    // The roster: hospital, out of the squad, counted once.
    EXPECT_EQ(std::count(game->injuredMembers.begin(), game->injuredMembers.end(), ann), 1);
    // Being in hospital and being in the squad exclude each other: the member moves from one list
    // to the other, while the injured person on the stage keeps a link to the squad it came from.
    EXPECT_EQ(std::count(unit->squad->members.begin(), unit->squad->members.end(), ann), 0);
    EXPECT_EQ(game->activeStatistics->GetInjuredMembersCount(), 1);
    EXPECT_FALSE(unit->squad->IsKilled) << "Bob is still there";
    // A fallen member takes no more hits.
    member->TakeDamage(50, DamageType::FIGHT, nullptr);
    // Counts the people made for this member. The extra hit of 50 lands on an object that has
    // already fallen, and must neither make a second person nor raise the injured count.
    int made = 0;
    for (OnsiteItemObject* i : stage->listOnsiteItemObjectMake) made += i->onsiteItem->id == "Ann Fall_injured";
    EXPECT_EQ(made, 1);
    EXPECT_EQ(game->activeStatistics->GetInjuredMembersCount(), 1);
}

// A fall has two causes, a strike decided by a draw or health under half, and the cause decides
// whether the person loses health afterwards.
TEST_F(CasualtiesTest, AStrikeDownOrAZombieBitLeavesTheMemberBleeding) {
    struct Case {
        const char* name;
        float hp, damage, draw;
        bool zombie;
        bool bleeding;
    };
    // In the first case 90 - 20 = 70 is well above half, so only the draw of 0.1 brings the member
    // down. In the other two 55 - 10 = 45 is below half and 0.9 rules out a strike, which leaves
    // the zombie as the sole difference.
    const Case cases[] = {
        {"struck down above half", 90, 20, 0.1f, false, true},
        {"fell below half without a strike", 55, 10, 0.9f, false, false},
        {"a zombie's bite below half", 55, 10, 0.9f, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        MakeStage({Suspect("z")});
        auto ann = Officer("Ann", k.hp);
        TeamMemberObject* member = OnFoot(Enter(SquadOf("tv_poltest", ann, Officer("Bob"))), ann);
        auto* attacker = dynamic_cast<SuspectObject*>(ItemById("z"));
        attacker->suspect->zombie = k.zombie;
        // The case's own draw is used first and 0.9 answers any later one, so further draws cannot
        // strike the member down by accident.
        random.values = {k.draw};
        random.rest = 0.9f;
        member->TakeDamage(k.damage, DamageType::FIGHT, attacker);
        InjuredObject* person = InjuredNamed("Ann_injured");
        ASSERT_NE(person, nullptr);
        // A negative change per step means bleeding. The item's type must agree with it: unstable
        // when bleeding, heavy when stable.
        if (k.bleeding)
            EXPECT_LT(person->injured->hpchange, 0);
        else
            EXPECT_EQ(person->injured->hpchange, 0);
        EXPECT_EQ(person->OnsiteType(),
                  k.bleeding ? OnsiteItemType::INJURED_UNSTABLE : OnsiteItemType::INJURED_HEAVY);
        EndStage();
    }
}

// Health stays within [0, the maximum] whatever the hit: no hit heals, and a
// member loaded above the maximum comes down into the range.
TEST_F(CasualtiesTest, AHitKeepsHealthBetweenZeroAndTheMaximum) {
    struct Case {
        const char* name;
        float hp, damage, expected;
    };
    // An endless hit gives 100 - infinity, which has to end at 0. A hit that is no number fails
    // every comparison, so a plain clamp could let it through into the health; the expected result
    // is that 80 stays 80.
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"a small hit", 100, 10, 90},
        {"far more than the health", 100, 500, 0},
        {"an endless hit", 100, inf, 0},
        {"a negative hit", 80, -40, 80},
        {"no number", 80, std::numeric_limits<float>::quiet_NaN(), 80},
        {"above the maximum before the hit", 250, 10, TeamMemberObject::MAX_HP},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        MakeStage({Suspect("s1")});
        auto ann = Officer("Ann", k.hp);
        TeamMemberObject* member = OnFoot(Enter(SquadOf("tv_poltest", ann, Officer("Bob"))), ann);
        random.rest = 0.9f;
        // This type skips armour, so the exact amount of each case reaches the health sum. For the
        // last case 250 - 10 = 240 is still too high and comes down to the maximum.
        member->TakeDamage(k.damage, DamageType::DEBUG_PUNISHMENT, nullptr);
        EXPECT_FLOAT_EQ(ann->hp, k.expected);
        EXPECT_GE(ann->hp, 0);
        EXPECT_LE(ann->hp, TeamMemberObject::MAX_HP);
        EndStage();
    }
}

// A member killed on his way back to the car, his squad already told to drive
// away: the roster counts him once, whether the squad is lost with him or
// drives off without him, and his body stays on the stage.
TEST_F(CasualtiesTest, AMemberKilledWhileHisSquadDrivesAwayIsCountedOnce) {
    // Runs the same death twice. Alone, the member's death loses the squad and cuts its leave
    // short; with a partner, the squad lives on and has to complete the leave.
    for (const bool alone : {true, false}) {
        SCOPED_TRACE(alone ? "his squad is lost with him" : "his partner drives off");
        MakeStage({Work("w1")});
        auto ann = Officer("Ann Leaving"), bob = Officer("Bob");
        Unit* unit = alone ? SquadOf("tv_poltest", ann) : SquadOf("tv_poltest", ann, bob);
        SquadObject* so = Enter(unit);
        TeamMemberObject* member = OnFoot(so, ann);
        int left = 0;
        // The leave is ordered before the hit, so the death falls in the middle of it. The
        // callback counts finished leaves.
        stage->SquadLeave(*so, [&] { ++left; }, std::nullopt);
        random.rest = 0.9f;
        // The statistics carry over from the first round to the second, so the count is compared
        // with where it stood and not with a fixed number.
        const int before = game->activeStatistics->GetDeathMembersCount();
        member->TakeDamage(500, DamageType::DEBUG_PUNISHMENT, nullptr);
        EXPECT_EQ(game->activeStatistics->GetDeathMembersCount(), before + 1);
        InjuredObject* person = InjuredNamed("Ann Leaving_injured");
        ASSERT_NE(person, nullptr);
        ViewOf(person)->Step(0.1f);
        // The squad's leave runs its course (or ended with the loss).
        EXPECT_TRUE(StepUntil([&] { return !unit->atOnsite; }, 600));
        // Reports the same death a second time directly to the roster. The count must stay at
        // before + 1.
        LevelDataHelper::TeamMemberDied(ann, unit->squad, stage);
        EXPECT_EQ(game->activeStatistics->GetDeathMembersCount(), before + 1);
        EXPECT_EQ(unit->squad->deadMembers.count(ann), 1u);
        EXPECT_TRUE(game->injuredMembers.empty());
        EXPECT_EQ(unit->squad->IsKilled, alone);
        EXPECT_EQ(left, alone ? 0 : 1) << "a lost squad never finishes its leave";
        EXPECT_TRUE(stage->GetSquads().empty());
        OnsiteItemObject* body = ItemById("Ann Leaving_injured_dead");
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(OnStage(body));
        EndStage();
    }
}

// The death is entered in the roster at the moment of the hit, while the body appears only when
// the injured person next steps. The test checks both moments, and that the second adds nothing to
// the count.
TEST_F(CasualtiesTest, AMemberKilledIsCountedOnceAndLeavesABody) {
    MakeStage({Suspect("s1")});
    auto ann = Officer("Ann Killed"), bob = Officer("Bob");
    Unit* unit = SquadOf("tv_poltest", ann, bob);
    TeamMemberObject* member = OnFoot(Enter(unit), ann);
    random.rest = 0.9f;
    member->TakeDamage(500, DamageType::DEBUG_PUNISHMENT, nullptr);
    EXPECT_FLOAT_EQ(ann->hp, 0) << "health stops at 0";
    EXPECT_TRUE(incident.HasLine("aar_onsite_acme"));
    EXPECT_EQ(game->activeStatistics->GetDeathMembersCount(), 1);
    // A member killed outright goes straight to the dead and is never counted as injured on the
    // way.
    EXPECT_EQ(game->activeStatistics->GetInjuredMembersCount(), 0);
    EXPECT_EQ(unit->squad->deadMembers.count(ann), 1u);
    EXPECT_TRUE(game->injuredMembers.empty());

    InjuredObject* person = InjuredNamed("Ann Killed_injured");
    ASSERT_NE(person, nullptr);
    // The person at 0 dies in its next step.
    ViewOf(person)->Step(0.1f);
    OnsiteItemObject* body = ItemById("Ann Killed_injured_dead");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->OnsiteType(), OnsiteItemType::DEAD);
    EXPECT_TRUE(OnStage(body));
    EXPECT_EQ(stage->lastDeadMan, body);
    // The body is a new item that takes the person's place, so the person itself must be gone from
    // the stage.
    EXPECT_FALSE(OnStage(person));
    EXPECT_EQ(game->activeStatistics->GetDeathMembersCount(), 1) << "the roster counted it when it fell";
    EXPECT_EQ(game->activeStatistics->GetCiviliansDeathCount(), 0) << "an officer, not a civilian";
    EXPECT_EQ(incident.solved, 0) << "the body is left to handle";
}

// The member is first counted as injured, 60 - 20 = 40 being below half, and then dies. The death
// reaches the roster by three calls, two from the display and one direct, and may count once.
TEST_F(CasualtiesTest, AMemberDyingWhileCarriedAwayIsCountedOnce) {
    MakeStage({Suspect("s1")});
    auto ann = Officer("Ann Carried", 60);
    Unit* unit = SquadOf("tv_poltest", ann, Officer("Bob"));
    TeamMemberObject* member = OnFoot(Enter(unit), ann);
    random.rest = 0.9f;
    member->TakeDamage(20, DamageType::FIGHT, nullptr);
    ASSERT_EQ(game->activeStatistics->GetInjuredMembersCount(), 1);
    InjuredObject* person = InjuredNamed("Ann Carried_injured");
    ASSERT_NE(person, nullptr);
    // In an ambulance driving away, the person's health runs out twice over.
    person->injured->onsiteItemType = OnsiteItemType::INJURED_IN_TRANSPORT;
    ViewOf(person)->Die();
    ViewOf(person)->Die();
    LevelDataHelper::TeamMemberDied(ann, unit->squad, stage);
    EXPECT_EQ(incident.deathsDuringTransport, 1);
    EXPECT_EQ(incident.deathsAtOnsite, 0);
    EXPECT_EQ(game->activeStatistics->GetDeathMembersCount(), 1);
    EXPECT_EQ(unit->squad->deadMembers.count(ann), 1u);
    EXPECT_TRUE(game->injuredMembers.empty()) << "out of hospital";
    EXPECT_EQ(ItemById("Ann Carried_injured_dead"), nullptr) << "no body on the stage";
}

TEST_F(CasualtiesTest, ASquadWhoseLastMemberFallsIsLostAndLeavesTheMapWhenTheSiteEnds) {
    MakeStage({Suspect("s1")});
    auto ann = Officer("Ann Last");
    Unit* unit = SquadOf("tv_poltest", ann);
    SquadObject* so = Enter(unit);
    std::vector<std::string> removed;
    // The hook notes each squad taken off the map by name, which shows both when the removal
    // happens and that it happens once.
    Unit::hooks.removeFromRoster = [&](Squad& s) { removed.push_back(s.Name); };
    random.rest = 0.9f;
    OnFoot(so, ann)->TakeDamage(500, DamageType::DEBUG_PUNISHMENT, nullptr);
    EXPECT_TRUE(unit->squad->IsKilled);
    EXPECT_TRUE(unit->IsDead());
    EXPECT_TRUE(stage->GetSquads().empty()) << "off the stage";
    EXPECT_TRUE(incident.HasLine("aar_onsite_lost_fight"));
    EXPECT_TRUE(removed.empty()) << "still on the map while its site's scene goes on";
    // The unit remembers the site where it was lost, and that holds back its removal. The cast is
    // there because the unit keeps the stage as its interface type.
    EXPECT_EQ(unit->killedAtOnSite, static_cast<IOnsiteScene*>(stage));
    const std::string name = unit->squad->Name;
    EndStage();
    // Ending the stage releases the unit: exactly one removal, and the link to the site is cleared
    // so that it does not outlive the stage.
    EXPECT_EQ(removed, std::vector<std::string>{name});
    EXPECT_EQ(unit->killedAtOnSite, nullptr);
}

// The duty's real unit list answers whether a service is left; the finish is recorded.
struct FinishRecorder : UnitsModelServices, IModelServices {
    std::vector<std::string> finishes;
    void ForceFinishDuty(bool ignoreAll, bool gameOver, const std::string& key) override {
        // Both flags are folded into the text, so one comparison checks the key and the flags:
        // "lostAllUnitsPolice ignore-all game-over" means both were true.
        finishes.push_back(key + (ignoreAll ? " ignore-all" : "") + (gameOver ? " game-over" : ""));
    }
};

TEST_F(CasualtiesTest, TheLastPoliceOrArmySquadLostOnSiteEndsTheDuty) {
    RegisterSeatedVehicle("tv_armytest", Service::ARMY, 0, 0);
    auto recorder = std::make_shared<FinishRecorder>();
    // The recorder takes the place of the model services while this object lives, so a duty finish
    // is written down and not carried out.
    ModelServicesSwap swap(recorder, std::make_shared<CityModelServices>());
    auto city = engine::GameObject::Create("city");
    auto* area = city->AddComponent<CityArea>();
    DutySquads& duty = DutySquads::Current();
    duty.cityArea = [area] { return area; };
    // These squads go through the duty's own spawning because the check for a remaining service
    // reads the duty's unit list. Member and squad are linked in both directions before the spawn.
    auto spawn = [&](const std::string& vehicle, std::shared_ptr<TeamMember> member) {
        auto squad = std::make_shared<Squad>("lost" + std::to_string(duty.UnitList().size()), false);
        squad->Name = "Squad " + squad->squadId;
        squad->vehicle = std::make_shared<VehicleInstance>(vehicle);
        member->assignedSquad = squad;
        squad->members.push_back(member);
        game->squads.push_back(squad);
        return duty.SpawnSquad(squad, nullptr);
    };
    MakeStage({Suspect("s1")});
    auto ann = Officer("Ann"), bob = Officer("Bob");
    Unit* first = spawn("tv_poltest", ann);
    Unit* second = spawn("tv_poltest", bob);
    Unit* army = spawn("tv_armytest", Member<Soldier>(Service::ARMY));
    ASSERT_TRUE(first && second && army);
    random.rest = 0.9f;
    OnFoot(Enter(first), ann)->TakeDamage(500, DamageType::DEBUG_PUNISHMENT, nullptr);
    ASSERT_TRUE(first->IsDead());
    // One police unit is dead but another is alive, so the loss of the first must not end the
    // duty.
    EXPECT_TRUE(recorder->finishes.empty()) << "another police squad and an army squad are on duty";
    // The army squad falls elsewhere: the police squad still on the site is the last.
    army->SetDeadState();
    EXPECT_TRUE(recorder->HasNonWaterUnitOfType(Service::POLICE)) << "the second police squad";
    OnFoot(Enter(second), bob)->TakeDamage(500, DamageType::DEBUG_PUNISHMENT, nullptr);
    // The list holds the one entry, which also shows that marking the army unit dead earlier
    // recorded no finish of its own.
    EXPECT_EQ(recorder->finishes, std::vector<std::string>{"lostAllUnitsPolice ignore-all game-over"});
    EXPECT_FALSE(recorder->HasNonWaterUnitOfType(Service::ARMY)) << "dead units are no service left";
    // The duty is shared, so its units and the function that returns this test's city area are
    // dropped before the test ends.
    duty.Clear();
    duty.cityArea = nullptr;
}

// The counterpart of a loss on a site: with no site to wait for, the squad is taken off the map
// during the call itself.
TEST_F(CasualtiesTest, ASquadLostAwayFromASiteLeavesAtOnce) {
    Unit* unit = MakeUnit();
    std::vector<std::string> removed;
    Unit::hooks.removeFromRoster = [&](Squad& s) { removed.push_back(s.Name); };
    unit->SetDeadStateAndRemove();
    EXPECT_EQ(removed, std::vector<std::string>{unit->squad->Name});
}

TEST_F(CasualtiesTest, ACivilianWhoDiesLeavesABodyCostsBothOpinionsAndTheSceneGoesOn) {
    auto civilian = Injured("woman");
    civilian->fullName = "Eve Dies";
    civilian->hpchange = -0.1f;
    MakeStage({civilian});
    // A squad has to be present, since the check that the incident stays unsolved depends on
    // somebody being there to handle the body.
    Enter(SquadOf("tv_medtest", Member<Medic>(Service::MEDICAL)));
    InjuredObject* person = InjuredNamed("woman");
    ASSERT_NE(person, nullptr);
    // Called directly, so the test need not wait for the slow loss of health to reach zero.
    ViewOf(person)->Die();
    EXPECT_EQ(incident.diedOnsite, 1);
    EXPECT_EQ(incident.deathsAtOnsite, 1);
    ASSERT_EQ(incident.bodies, std::vector<std::string>{"woman_dead"});
    EXPECT_EQ(game->activeStatistics->GetCiviliansDeathCount(), 1);
    OnsiteItemObject* body = ItemById("woman_dead");
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(OnStage(body));
    EXPECT_EQ(body->OnsiteType(), OnsiteItemType::DEAD);
    EXPECT_EQ(incident.solved, 0) << "a squad has a body to handle";
    ASSERT_TRUE(incident.HasLine("aar_injured_die_onsite"));
    // Looks at every report line with this key, and the assertion above makes sure there is at
    // least one. The line carries the full name, "Eve Dies", and not the id "woman".
    for (auto& [key, args] : incident.lines) {
        if (key == "aar_injured_die_onsite") {
            EXPECT_EQ(args, std::vector<std::string>{"Eve Dies"});
        }
    }
}

}  // namespace
