/*
 * Checks the rules for people and squads against the packaged catalogue: pay, price, promotion,
 * injury, gear, healing, vehicles, transport and the making of squads. Members and squads reach
 * the rest of the game through static hooks, which the tests replace with small lambdas to count
 * calls or feed in values. The catalogue, the GameConfig section and the static squad counter
 * outlive a single test, so a test that changes one of them puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "foundation/testing/ScriptedRandomSource.h"
#include "model/catalogue/GameContent.h"
#include "model/squads/Squad.h"
#include "model/squads/SquadFactory.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"
#include "model/people/PersonDetails.h"

using engine::LogCapture;
using engine::LogLevel;
using O = ManagementObject::ObjectType;

namespace {

// The packaged catalogue, loaded once for these tests.
struct ModelFixture : ::testing::Test {
    // Runs once for each suite name, so MemberRules and SquadRules each start with a fresh load.
    // Within a suite the tests share the loaded types, and anything added to them stays until it
    // is removed.
    static void SetUpTestSuite() {
        GameContent& c = GameContent::instance();
        c.Clear();
        c.resourceReader = GameContent::PackagedReader(CONTROLROOM_DATA_DIR);
        c.LoadAllTypes();
    }
    static void TearDownTestSuite() { GameContent::instance().Clear(); }
    // The hooks are static, and tests fill them with lambdas that capture locals by reference, so
    // a replaced hook must not outlive its test. A test that replaces another hook needs a guard
    // of its own.
    SeamSwap<decltype(TeamMember::onPromoted)> keptOnPromoted_{TeamMember::onPromoted};
    SeamSwap<decltype(TeamMember::onNewLevel)> keptOnNewLevel_{TeamMember::onNewLevel};
    SeamSwap<decltype(TeamMember::freeGearOfType)> keptFreeGear_{TeamMember::freeGearOfType};
    SeamSwap<decltype(TeamMember::currentDutyNumber)> keptDutyNumber_{TeamMember::currentDutyNumber};
};

using MemberRules = ModelFixture;

// Salaries are cut down to a multiple of ten, so 427.7 pays 420 and not 430. In the second case
// skill 0.9 gives 135, driving 0.5 gives 75 and the base is 100, while accuracy and first aid add
// nothing. In the last case a modifier of 0.8 does not pull the pay below 100.
TEST_F(MemberRules, SalaryAndPriceRounding) {
    struct Case {
        float modifier, accuracy, fire, aid, driving;
        int rank, salary;
    };
    const Case cases[] = {
        {1.13f, 0.8f, 0, 0, 0.6f, 2, 420},  // 427.7
        {1.0f, 0.5f, 0.9f, 0.2f, 0.5f, 0, 310},  // the best work skill counts: 135 + 75 + 100
        {0.8f, 0, 0, 0, 0, 0, 100},
    };
    for (const Case& c : cases) {
        Policeman m;
        m.teamMemberSalaryModifier = c.modifier;
        m.accuracy = c.accuracy;
        m.technicalSkill = c.fire;
        m.firstAid = c.aid;
        m.drivingSkill = c.driving;
        m.appearance = std::make_shared<PersonDetails>();
        m.appearance->SetRank(c.rank);
        EXPECT_EQ(m.GetSalary(), c.salary) << c.modifier;
    }
    auto m = std::make_shared<Policeman>();
    EXPECT_EQ(m->GetPersonPrice(), 1500);
    // The price is rounded down, so 1549 still sells as 1500. With gear worth 750 it is 2250, not
    // 2299.
    m->MemberBasePrice = 1549;
    EXPECT_EQ(m->GetPersonPrice(), 1500);
    m->AssignGear(std::make_shared<GearInstance>("ge_basic"));  // 750
    EXPECT_EQ(m->GetPersonPrice(), 2250);
    EXPECT_EQ(m->Price, 2250);
    EXPECT_EQ(Dog().GetPersonPrice(), 5000);
    EXPECT_EQ(DefuseRobot().GetSalary(), 50);
}

// The base price is copied into the person at construction, so a later config change reaches new
// people and leaves existing ones alone.
TEST_F(MemberRules, EconomyIsReadWhenThePersonIsMade) {
    EconomyConfig& e = DevSection<GameConfig>().economy;
    Medic before;
    int old = e.baseTeamMemberPrice;
    e.baseTeamMemberPrice = 2000;
    Medic after;
    // Restored before the checks, because later tests read the same config and expect the old
    // price.
    e.baseTeamMemberPrice = old;
    EXPECT_EQ(before.MemberBasePrice, old);
    EXPECT_EQ(after.MemberBasePrice, 2000);
}

// The hooks fire per AddExperience call, not per rank gained. A total of 3499 lifts rank 0 to 3
// with one mail and one level event; the jump to the top rank raises the level event without a
// mail; more experience at the top raises neither.
TEST_F(MemberRules, PromotionOnceWithOneMail) {
    int mails = 0, levels = 0;
    TeamMember::onPromoted = [&](TeamMember&) { ++mails; };
    TeamMember::onNewLevel = [&](TeamMember&) { ++levels; };
    Fireman m;
    m.appearance = std::make_shared<PersonDetails>();
    m.AddExperience(999);
    EXPECT_EQ(m.appearance->Rank(), 0);
    m.AddExperience(2500);  // three ranks at once
    EXPECT_EQ(m.appearance->Rank(), 3);
    EXPECT_EQ(mails, 1);
    EXPECT_EQ(levels, 1);
    LogCapture log;
    m.AddExperience(10000);  // beyond the top rank: no mail
    EXPECT_EQ(m.appearance->Rank(), 6);
    EXPECT_EQ(mails, 1);
    EXPECT_EQ(levels, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "achieved max rank"));
    m.AddExperience(5000);
    EXPECT_EQ(levels, 2);
}

TEST_F(MemberRules, InjuryEmptiesGearAndHealingRestoresItInOrder) {
    auto m = std::make_shared<Medic>();
    auto own = std::make_shared<GearInstance>("ge_rescuer");
    m->AssignGear(own);
    // The member remembers the type id of the gear taken off, not the instance. Healing therefore
    // has to ask freeGearOfType for an item of that type, and may get a different one or none.
    m->SetEmtyGear();
    EXPECT_EQ(m->equippedGear->ofTypeId, "ge_empty");
    EXPECT_EQ(m->idGearBeforeEmty, "ge_rescuer");
    EXPECT_TRUE(own->assignedTo.expired());  // back among the free gear

    // The gear worn before comes back first.
    std::vector<std::string> asked;
    TeamMember::freeGearOfType = [&](const std::string& id) -> std::shared_ptr<GearInstance> {
        asked.push_back(id);
        return id == "ge_rescuer" ? own : nullptr;
    };
    LogCapture log;
    m->SetAsHealed();
    EXPECT_EQ(m->equippedGear, own);
    EXPECT_EQ(asked, (std::vector<std::string>{"ge_rescuer"}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "SetAsHealed gearRestore=True"));
    // A successful restore clears the remembered id, so it cannot affect the next injury.
    EXPECT_TRUE(m->idGearBeforeEmty.empty());

    // Without it, a free item of the kind's default gear.
    m->SetEmtyGear();
    auto spare = std::make_shared<GearInstance>("ge_paramedic");
    asked.clear();
    TeamMember::freeGearOfType = [&](const std::string& id) -> std::shared_ptr<GearInstance> {
        asked.push_back(id);
        return id == "ge_paramedic" ? spare : nullptr;
    };
    m->SetAsHealed();
    EXPECT_EQ(asked, (std::vector<std::string>{"ge_rescuer", "ge_paramedic"}));
    EXPECT_EQ(m->equippedGear, spare);

    auto soldier = std::make_shared<Soldier>();
    soldier->AssignGear(std::make_shared<GearInstance>("ge_army"));
    // A soldier does not end up with ge_empty: the same call leaves gear of type ge_army on him.
    soldier->SetEmtyGear();
    EXPECT_EQ(soldier->equippedGear->ofTypeId, "ge_army");
}

TEST_F(MemberRules, GearSetsWeaponHatAndMask) {
    auto m = std::make_shared<Policeman>();
    m->appearance = std::make_shared<PersonDetails>();
    m->appearance->hatType = HatType::POLICE;
    // Gear drives both weapon and hat. Changing from ge_swat to ge_basic must bring the POLICE hat
    // back, not leave the SWAT one on.
    m->AssignGear(std::make_shared<GearInstance>("ge_swat"));
    EXPECT_EQ(m->weapon, "eq_rifle");
    EXPECT_EQ(m->appearance->hatType, HatType::SWAT);
    m->AssignGear(std::make_shared<GearInstance>("ge_basic"));
    EXPECT_EQ(m->weapon, "eq_pistol");
    EXPECT_EQ(m->appearance->hatType, HatType::POLICE);
    m->AssignGear(std::make_shared<GearInstance>("ge_paramedic"));  // no ranged item: the weapon stays
    EXPECT_EQ(m->weapon, "eq_pistol");
    EXPECT_EQ(m->appearance->maskName2, "none");
    m->AssignGear(std::make_shared<GearInstance>("ge_pand_police"));
    EXPECT_EQ(m->appearance->maskName2, "MASK");  // from the item's mask
    // Taking gear off entirely clears the weapon and its power, unlike wearing gear without a
    // ranged item, which keeps the previous weapon.
    m->AssignGear(nullptr);
    EXPECT_EQ(m->weapon, "");
    EXPECT_EQ(m->weaponPower, 0);
}

// Rolled values are random, so the salary modifier is checked against its range, 0.8 to 1.2, while
// occupation, gear, type and health must match exactly.
TEST_F(MemberRules, RollingKinds) {
    struct Case {
        MemberType kind;
        std::string occupation, gear;
        bool human;
    };
    const Case cases[] = {{MemberType::POLICEMAN, "POLICEMAN", "ge_basic", true},
                          {MemberType::DOCTOR, "DOCTOR", "ge_paramedic", true},
                          {MemberType::FIRE_SERGEANT, "FIRE SERGEANT", "ge_fire", true},
                          {MemberType::ARMY, "SOLDIER", "ge_army", true},
                          {MemberType::DOG, "POLICE DOG", "ge_dog", false},
                          {MemberType::ROBOT, "ROBOT", "ge_robot", false}};
    for (const Case& c : cases) {
        LogCapture log;
        auto m = SquadFactory::RandomizeTeamMember(c.kind, "");
        EXPECT_EQ(m->OccupationName(), c.occupation);
        EXPECT_EQ(m->isHuman, c.human) << c.occupation;
        // Soldiers, dogs and robots count as POLICE here; just the doctor and the fire sergeant
        // have another type.
        EXPECT_EQ(m->type, c.kind == MemberType::DOCTOR ? O::MEDICAL : c.kind == MemberType::FIRE_SERGEANT ? O::FIRE
                                                                                                         : O::POLICE);
        EXPECT_EQ(m->equippedGear ? m->equippedGear->ofTypeId : std::string(), c.gear) << c.occupation;
        EXPECT_FLOAT_EQ(m->hp, 100);
        EXPECT_GE(m->teamMemberSalaryModifier, 0.8f);
        EXPECT_LE(m->teamMemberSalaryModifier, 1.2f);
        // Compares two booleans: human kinds must roll some driving skill, while the dog and the
        // robot must have none.
        EXPECT_EQ(m->drivingSkill > 0, c.human) << c.occupation;
    }
    auto sergeant = SquadFactory::RandomizeTeamMember(MemberType::POLICE_SERGEANT, "");
    EXPECT_EQ(sergeant->appearance->hatType, HatType::POLICE_SERGEANT);
    // With a gear id passed in, the soldier wears a separate item. The default instance still
    // exists but is assigned to nobody.
    auto soldier = SquadFactory::RandomizeTeamMember(MemberType::ARMY, "ge_army");
    EXPECT_NE(soldier->equippedGear, soldier->defaultGearInstance);
    EXPECT_TRUE(soldier->defaultGearInstance->assignedTo.expired());
}

// Days are the missing health divided by the daily amount, rounded up: hp 89.9 at 10 a day is
// 1.01, so 2 days. Health at or above 100 needs 0 days, and that is decided before the heal amount
// matters: a rate of 0 gives 0 days at full health but the largest int at hp 50.
TEST_F(MemberRules, DaysToHealAndToRecoverFromSickness) {
    GameConfig& g = DevSection<GameConfig>();
    const float savedHeal = g.healAmount;
    const int savedSick = g.pandemicConfig.dutySikness;
    struct Case {
        float hp, heal;
        int days;
    } cases[] = {{95, 10, 1}, {0, 10, 10}, {100, 10, 0}, {120, 10, 0}, {90, 10, 1}, {89.9f, 10, 2},
                 {0, 30, 4},  {50, 0, std::numeric_limits<int>::max()}, {100, 0, 0}};
    Policeman m;
    for (const Case& c : cases) {
        g.healAmount = c.heal;
        m.hp = c.hp;
        EXPECT_EQ(m.GetDaysToHeal(), c.days) << "hp " << c.hp << " heal " << c.heal;
    }
    g.pandemicConfig.dutySikness = 5;
    m.sickenstDutyNumber = 7;
    TeamMember::currentDutyNumber = [] { return 9; };
    // The count is the duty of falling ill plus the length plus one, less the current duty: 7 + 5
    // + 1 - 9 = 4. With the current duty at 0 it becomes 13.
    EXPECT_EQ(m.GetDaysToHealFroomSinkness(), 4);
    TeamMember::currentDutyNumber = nullptr;  // outside a game the duty counts as 0
    EXPECT_EQ(m.GetDaysToHealFroomSinkness(), 13);
    // The config section is shared, so both values go back for the tests that follow.
    g.healAmount = savedHeal;
    g.pandemicConfig.dutySikness = savedSick;
}

using SquadRules = ModelFixture;

TEST_F(SquadRules, UnknownVehicleIdFallsBackWithAWarning) {
    LogCapture log;
    VehicleInstance v("ve_nothing");
    EXPECT_EQ(v.ofTypeId, "ve_medvan");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "VehicleType ve_nothing does not exist, using default ve_medvan"));
    VehicleType cheap;
    cheap.Price = 99;
    // Holds because Price is an integer: 99 / 100 drops the fraction.
    EXPECT_EQ(cheap.Price / 100, 0);
    EXPECT_EQ(VehicleInstance("ve_polcar").GetMaintenance(), 45);
}

TEST_F(SquadRules, WaterSeatsAndDriver) {
    // A squad without a vehicle must answer these questions with neutral values instead of
    // failing.
    auto s = std::make_shared<Squad>("1", false);
    EXPECT_EQ(s->Type(), O::NONE);
    EXPECT_EQ(s->GetDriver(), nullptr);
    EXPECT_EQ(s->MaxMemberCount(), 0);
    EXPECT_FALSE(s->IsAbleToPatrol());
    auto fire = std::make_shared<VehicleInstance>("ve_firetruck");  // 40 water
    // AssignSquad takes a raw pointer, yet the vehicle keeps a weak link that locks to the same
    // squad. The squad must therefore already be owned by a shared_ptr.
    fire->AssignSquad(s.get());
    EXPECT_EQ(s->vehicle, fire);
    // Adding stops at the tank size: 39.5 + 1 gives 40. Subtracting has no such stop at zero, so
    // taking 41 leaves -1.
    s->WaterAmount = 39.5f;
    s->AddWater(1);
    EXPECT_FLOAT_EQ(s->WaterAmount, 40);
    s->SubstractWater(41);
    EXPECT_FLOAT_EQ(s->WaterAmount, -1);
    // Being a water unit depends on the vehicle being a boat, not on the water it carries.
    EXPECT_FALSE(s->IsWaterUnit());
    EXPECT_TRUE(s->IsAbleToPatrol());

    auto boat = std::make_shared<Squad>("2", false);
    // The temporary pointer ends with this statement, so from here on the squad is what keeps the
    // vehicle alive.
    std::make_shared<VehicleInstance>("ve_pol_boat")->AssignSquad(boat.get());
    EXPECT_TRUE(boat->IsWaterUnit());
    EXPECT_FALSE(boat->IsWaterRoadUnit());
    auto station = std::make_shared<Squad>("3", false);
    std::make_shared<VehicleInstance>("ve_fieldhospital")->AssignSquad(station.get());
    EXPECT_FALSE(station->IsAbleToPatrol());

    // An ordinary vehicle is driven by the best driver, here the member with 0.9. The two equal
    // values of 0.4 serve the AllDrive case further down.
    for (float skill : {0.9f, 0.4f, 0.4f}) {
        auto m = std::make_shared<Fireman>();
        m->drivingSkill = skill;
        m->AssignSquad(s.get());
    }
    EXPECT_EQ(s->GetDriver(), s->members[0]);
    VehicleType allDrive = *fire->VehicleType();
    allDrive.AllDrive = true;
    auto ad = std::make_shared<VehicleType>(allDrive);
    ad->Id = "ve_test_alldrive";
    GameContent::instance().allTypeVehicle.push_back(ad);
    auto v = std::make_shared<VehicleInstance>("ve_test_alldrive");
    v->AssignSquad(s.get());
    // With AllDrive the weakest driver is chosen, and of the two at 0.4 the one who joined first.
    EXPECT_EQ(s->GetDriver(), s->members[1]);
    EXPECT_EQ(fire->assignedSquad.lock(), s);  // the old vehicle keeps its record; the squad moved on
    // Removes the test type from the shared catalogue. This relies on it still being the last
    // entry.
    GameContent::instance().allTypeVehicle.pop_back();
}

// Adds up the reported numbers, so a test sees the total for a scene however many calls delivered
// it.
struct FakeScene : ITransportScene {
    int prison = 0, hospital = 0;
    void TransportedToPoliceStation(int n) override { prison += n; }
    void TransportedToHospital(int n) override { hospital += n; }
};
// A person is either a suspect or injured, never both. The done flag is set just for the exact
// transport reason, so being finished for another reason would fail the test.
struct Person : ITransportedPerson {
    Person(bool suspect, FakeScene* s) : suspect(suspect), scene(s) {}
    bool suspect;
    FakeScene* scene;
    bool done = false;
    bool IsSuspect() const override { return suspect; }
    bool IsInjured() const override { return !suspect; }
    ITransportScene* Scene() const override { return scene; }
    void SetDone(const std::string& reason) override { done = reason == "transported to POI"; }
    void Hide() override {}
};

// A police van refuses someone who is not a suspect: it logs an error and the seat stays free.
// Accepted people are later reported to their own scene, so scene a receives 2 and scene b 1.
TEST_F(SquadRules, TransportAndDropOff) {
    auto police = std::make_shared<Squad>("1", false);
    std::make_shared<VehicleInstance>("ve_policevan")->AssignSquad(police.get());  // 4 seats
    FakeScene a, b;
    LogCapture log;
    police->AddTransportedOnsiteItemObject(std::make_shared<Person>(false, &a));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Something went wrong in AddTransportedOnsiteItemObject"));
    EXPECT_EQ(police->TransportCount(), 0);
    auto s1 = std::make_shared<Person>(true, &a);
    police->AddTransportedOnsiteItemObject(s1);
    police->AddTransportedOnsiteItemObject(std::make_shared<Person>(true, &a));
    police->AddTransportedOnsiteItemObject(std::make_shared<Person>(true, &b));
    // The fake passenger fills the fourth seat but belongs to no scene, so the drop-off reports
    // three people although four seats were taken.
    police->FakeAddTransportedOnsiteItemObject();
    EXPECT_EQ(police->TransportCount(), 4);
    EXPECT_FALSE(police->HasFreeSeats());
    police->DropOffTransported();
    EXPECT_EQ(a.prison, 2);
    EXPECT_EQ(b.prison, 1);
    EXPECT_EQ(a.hospital, 0);
    EXPECT_TRUE(s1->done);
    EXPECT_EQ(police->TransportCount(), 0);

    auto army = std::make_shared<Squad>("2", false);
    std::make_shared<VehicleInstance>("ve_armyvan")->AssignSquad(army.get());
    army->AddTransportedOnsiteItemObject(std::make_shared<Person>(true, &a));
    EXPECT_EQ(army->TransportCount(), 1);
    EXPECT_TRUE(SquadInfo::CanArrest(*army));
}

// Sorting ids run up to and including 10000 and then restart at 0. The counter is static, so it is
// set back at the end.
TEST_F(SquadRules, CreationCounterWraps) {
    Squad::fakeCountIDToSorting = 9999;
    Squad first("a", true), second("b", true), third("c", true);
    EXPECT_EQ(first.fakeIDToSorting, 9999);
    EXPECT_EQ(second.fakeIDToSorting, 10000);
    EXPECT_EQ(third.fakeIDToSorting, 0);
    EXPECT_EQ(first.Name, "a");
    Squad::fakeCountIDToSorting = 0;
}

TEST_F(SquadRules, AutoPatrolTakenOnce) {
    bool option = true;
    SeamSwap patrolling(Squad::autoPatrollingOption, [&] { return option; });
    auto s = std::make_shared<Squad>("1", false);
    std::make_shared<VehicleInstance>("ve_polcar")->AssignSquad(s.get());
    EXPECT_TRUE(s->isPatrollingOn);
    // The option is switched off before the second vehicle arrives. Patrolling stays on, so a
    // change of vehicle does not overwrite the squad's setting.
    option = false;
    std::make_shared<VehicleInstance>("ve_polvan")->AssignSquad(s.get());
    EXPECT_TRUE(s->isPatrollingOn);
}

TEST_F(SquadRules, BundlesBecomeSquads) {
    SquadFactory f;
    const PredefinedSquad* army = nullptr;
    for (const auto& r : *GameContent::instance().reinforcements)
        if (r->id == "rf_army") army = r.get();
    // Stops the test here if the bundle is not in the catalogue, since the pointer is dereferenced
    // below.
    ASSERT_NE(army, nullptr);
    std::shared_ptr<Squad> last;
    // The same factory is used for all three, because it holds the count that ResetCounter sets
    // back to 0.
    for (int i = 0; i < 3; ++i) last = f.CreateReinforcement(*army, nullptr, true);
    EXPECT_EQ(last->squadId, "text.descriptions.ReinforcementDefaultName");  // no translation installed
    EXPECT_EQ(f.reinforcementCount, 3);
    f.ResetCounter();
    EXPECT_EQ(f.reinforcementCount, 0);
    ASSERT_EQ(last->members.size(), 6u);
    EXPECT_EQ(last->members[0]->OccupationName(), "SOLDIER");
    EXPECT_EQ(last->members[0]->equippedGear->ofTypeId, "ge_army");
    EXPECT_EQ(last->members[0]->assignedSquad.lock(), last);
    EXPECT_TRUE(last->reinforcements);

    const VehicleType* armyVan = GameContent::instance().GetVehicleTypeById("ve_armyvan");
    // Built from a vehicle type alone, the squad gets eight policemen even in an army van, whereas
    // the bundle above brought six soldiers.
    auto random = SquadFactory::RandomizeSquad(*armyVan, "r");
    ASSERT_EQ(random->members.size(), 8u);
    EXPECT_EQ(random->members[0]->OccupationName(), "POLICEMAN");
}

}  // namespace
