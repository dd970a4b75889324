/*
 * Checks what putting out a fire costs and when it ends: the water spent, the working rate, the
 * burns taken and the closing report. The first test builds an ExtinguishFireTask by hand, sets
 * its flags and runs a single FireStep. The others let squads find the fire themselves and step
 * the clock, using a huge fire where it must outlast the burn time and a small one where it must
 * go out.
 */
#include <gtest/gtest.h>

#include "onsite/tasks/ExtinguishFireTask.h"
#include "tests/onsite/TaskFixture.h"

using tasktest::TaskTest;
using T = OnsiteItemType;
using Service = ManagementObject::ObjectType;

namespace {

using FireTest = TaskTest;

// One frame's work on a fire: the amount removed relative to the member's
// rate, and the water spent per unit removed.
TEST_F(FireTest, WaterAndRateByVehicleTankAndPlace) {
    struct Case {
        const char* name;
        const char* vehicle;
        float water;
        bool fireSafe, onWater;
        float rateShare, waterPerUnit;
    };
    // An empty tank slows a land squad to 0.4 of its rate. A boat, a fire-safe place or an
    // amphibian on water keeps the full rate and spends nothing. Otherwise removing 20 units, for
    // example, costs 20 * 0.005 = 0.1 water.
    const Case cases[] = {
        {"land squad with water", "tv_fire", 100, false, false, 1, 0.005f},
        {"land squad, empty tank", "tv_fire", 0, false, false, 0.4f, 0},
        {"land squad without a tank", "tv_pol", 0, false, false, 0.4f, 0},
        {"fire boat, empty tank", "tv_boat", 0, false, false, 1, 0},
        {"fire-safe place", "tv_fire", 100, true, false, 1, 0},
        {"water road unit on water", "tv_amphib", 100, false, true, 1, 0},
        {"water road unit on land", "tv_amphib", 100, false, false, 1, 0.005f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeStage({Fire("f1", 100)});
        Unit* unit = SquadOf(c.vehicle, Member<Fireman>(Service::FIRE));
        SquadObject* so = Enter(unit);
        unit->squad->WaterAmount = c.water;
        TeamMemberObject* m = so->AnyMemberOnFoot() ? so->spawnedTeamMembers.front()
                                                    : stage->MakeTeamMember(unit->squad->members.front(), *so);
        // Stops the member's own work, so that only the FireStep below draws on the tank.
        m->Runner()->AbortAllTasks();
        ExtinguishFireTask task(*m, *so, *ItemById("f1"), *stage, 1);
        // The fire grid's answer is read only with a scene marker; set as read.
        task.dontUseWater = c.fireSafe;
        task.onWater = c.onWater;
        task.waterRoadUnit = unit->squad->IsWaterRoadUnit();
        // A vehicle without a type counts as a land vehicle.
        task.landVehicle = !(unit->squad->VehicleType() && unit->squad->VehicleType()->IsWaterVehicle());
        const float rate = task.workReductionAmount();
        // With a zero rate both checks below would hold trivially, 0 against 0.
        ASSERT_GT(rate, 0);
        const float removed = task.FireStep(1);
        EXPECT_NEAR(removed, rate * c.rateShare, 1e-4f);
        // Water follows the amount really removed, not the member's nominal rate.
        EXPECT_NEAR(c.water - unit->squad->WaterAmount, removed * c.waterPerUnit, 1e-4f);
        EndStage();
    }
}

// Nothing is lost after 59 seconds of work, and 2.5 hit points are gone at 60.5.
TEST_F(FireTest, BurnDamageComesAfterSixtySecondsUnlessFireArmourIsWhole) {
    MakeStage({Fire("f1", 1e6f)});
    Unit* unit = SquadOf("tv_fire", Member<Fireman>(Service::FIRE));
    SquadObject* so = Enter(unit);
    ASSERT_TRUE(StepUntil([&] { return so->AnyMemberOnFoot(); }));
    TeamMemberObject* m = so->spawnedTeamMembers.front();
    // The burn time runs while the member is at the fire, so the count starts here and not during
    // the walk.
    ASSERT_TRUE(StepUntil([&] { return m->curentStatus == OnsiteStatusType::EXTINGUISHING_FIRE; }));
    const float hp = m->member->hp;
    StepSeconds(59);
    EXPECT_EQ(m->member->hp, hp);
    StepSeconds(1.5f);
    EXPECT_NEAR(m->member->hp, hp - 2.5f, 1e-3f);
    ExtinguishFireTask task(*m, *so, *ItemById("f1"), *stage, 1);
    EXPECT_NEAR(task.BurnDamage(), 2.5f, 1e-4f);
}

// Fire armour of the worn gear: a whole one keeps every burn off, a half one halves it.
TEST_F(FireTest, FireArmourOfTheGearCutsTheBurn) {
    GameContent& c = GameContent::instance();
    // The loss is 2.5 * (1 - armour): 2.5 bare, 1.25 with the half suit and 0 with the whole one.
    // Armour of 1.5 must also give 0, since a negative burn would heal.
    const std::pair<const char*, float> suits[] = {{"none", 0}, {"half", 0.5f}, {"whole", 1}, {"beyond", 1.5f}};
    for (const auto& [name, armour] : suits) {
        SCOPED_TRACE(name);
        const std::string suit = std::string("eq_suit_") + name, gearId = std::string("ge_suit_") + name;
        // The catalogue is shared, so a suit already in it is not added twice.
        if (std::none_of(c.allTypeEquipent.begin(), c.allTypeEquipent.end(), [&](const auto& e) { return e && e->Id == suit; })) {
            auto type = std::make_shared<EquipmentType>();
            type->Id = suit;
            // The suit without armour gets no entry at all, which also covers a missing bonus.
            if (armour > 0) type->bonuses[EquipmentBonus::ARMOR_FIRE] = armour;
            c.allTypeEquipent.push_back(type);
            auto gear = std::make_shared<GearType>();
            gear->Id = gearId;
            gear->EquipmentList->push_back(std::make_shared<EquipmentInstance>(suit));
            c.AddGear(gear);
        }
        MakeStage({Fire("f1", 1e6f)});
        auto fireman = Member<Fireman>(Service::FIRE);
        fireman->AssignGear(std::make_shared<GearInstance>(gearId));
        Unit* unit = SquadOf("tv_fire", fireman);
        SquadObject* so = Enter(unit);
        ASSERT_TRUE(StepUntil([&] { return so->AnyMemberOnFoot(); }));
        TeamMemberObject* m = so->spawnedTeamMembers.front();
        ASSERT_TRUE(StepUntil([&] { return m->curentStatus == OnsiteStatusType::EXTINGUISHING_FIRE; }));
        const float hp = m->member->hp;
        StepSeconds(60.5f);
        EXPECT_NEAR(hp - m->member->hp, 2.5f * std::max(0.0f, 1 - armour), 1e-3f);
        EndStage();
    }
}

TEST_F(FireTest, TwoMembersOnOneFireRunItsEndOnce) {
    MakeStage({Fire("f1", 20)});
    Unit* unit = SquadOf("tv_fire", Member<Fireman>(Service::FIRE), Member<Fireman>(Service::FIRE));
    SquadObject* so = Enter(unit);
    // Both must be on foot before the fire goes out, or only one task would reach its end.
    ASSERT_TRUE(StepUntil([&] { return so->spawnedTeamMembers.size() == 2; }, 400));
    ASSERT_TRUE(StepUntil([&] { return ItemById("f1")->Done(); }, 20000));
    // Extra frames let the second member's task notice the finished fire, which is when a doubled
    // report would show.
    Step(5);
    int lines = 0;
    for (auto& l : incident.lines) lines += l.first == "aar_fire_ext";
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(game->activeStatistics->GetFiresSolved(), 1);
}

}  // namespace
