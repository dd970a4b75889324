/*
 * Checks how a member picks an item to work on, when suspects fight, and how items are counted and
 * filtered. The score grows in layers: the base priority plus a hundredth of the work rate, then
 * changes for distance, workers present, blocking and a small random draw, and last the choice of
 * the best item in the scene's list. The fight tests go from the bare probability to the decision,
 * which compares it with a draw. Expected numbers come from the rules tables, so a change there
 * moves them too. Where an exact score is compared, the random source is pinned first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/log/Log.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "onsite/rules/Priorities.h"
#include "../OnsiteFixture.h"

using T = OnsiteItemType;

namespace {

// Shared ground for the scoring tests: the installed rules with a controllable random source, an
// empty stage and a fire squad to pass where a squad is asked for.
class Choice : public ::testing::Test {
protected:
    InstalledRules rules;
    Stage stage;
    std::shared_ptr<Squad> fireSquad = std::make_shared<Squad>("engine 1", false);
};

TEST_F(Choice, WorkPriorityIsBasePlusRateTermAndZeroWhenNotWorkable) {
    auto medic = std::make_shared<Medic>();
    auto fire = std::make_shared<FireSergeant>();
    // With the skill at zero the rate is exactly the table's 1.5, so the rate term below is 0.015.
    fire->technicalSkill = 0;
    SuspectObject& zombie = stage.AddSuspect("z", T::SUSPECT_FIGHTING);
    zombie.suspect->zombie = true;
    // The medical table gives 0 on a fighter; a zombie is worth 5 to everyone.
    EXPECT_FLOAT_EQ(OnsiteLogic::GetWorkPriority(*medic, zombie),
                    5 + OnsiteLogic::GetWorkReduction(*medic, T::SUSPECT_FIGHTING) / 100);
    OnsiteItemObject& barricade = stage.Add("b", T::TECH);
    barricade.onsiteItem->barque = true;
    // The barricade flag lifts the fire side from the table's 15 for technical work to 100. The
    // medic below keeps the table's 3, so the flag does not raise the score for everyone.
    EXPECT_FLOAT_EQ(OnsiteLogic::GetWorkPriority(*fire, barricade), 100 + 1.5f / 100);
    EXPECT_FLOAT_EQ(OnsiteLogic::GetWorkPriority(*medic, barricade), 3 + 0.2f / 100);
    barricade.SetActive(false);
    EXPECT_EQ(OnsiteLogic::GetWorkPriority(*fire, barricade), 0);
    // Switched back on so that the next zero can come from the done flag alone.
    barricade.SetActive(true);
    barricade.onsiteItem->done = true;
    EXPECT_EQ(OnsiteLogic::GetWorkPriority(*fire, barricade), 0);
    // A kind with base 0 does not want the item at all.
    EXPECT_EQ(OnsiteLogic::GetWorkPriority(*medic, stage.Add("p", T::WORK_POLICE)), 0);
}

TEST_F(Choice, EffectivePriorityWorkersLimitDistanceAndBlocks) {
    auto fire = std::make_shared<Fireman>();
    fire->technicalSkill = 0;
    const float wp = 25 + 1.5f / 100;
    OnsiteItemObject& blaze = stage.Add("f", T::FIRE, {0, 0, 0});
    // Fixes the draw at 0 once no listed values are left. The single 1 given further down is used
    // up by one call, which is why the distance cases after it show no extra 0.01.
    rules.random.rest = 0;
    EXPECT_FLOAT_EQ(Priorities::EffectivePriority(*fire, std::nullopt, fireSquad.get(), blaze, false), wp);
    // The call also stores its score on the item, so scoring is not free of side effects.
    EXPECT_FLOAT_EQ(blaze.tempPriority, wp);
    // The random tie-breaker weighs 0.01.
    rules.random.values = {1};
    EXPECT_FLOAT_EQ(Priorities::EffectivePriority(*fire, std::nullopt, fireSquad.get(), blaze, false), wp + 0.01f);
    // Distance bonus: 0.05 at 8 units (Manhattan), 0 at 16.
    EXPECT_FLOAT_EQ(Priorities::EffectivePriority(*fire, engine::Vector3(3, 0, 5), fireSquad.get(), blaze, false), wp + 0.05f);
    // The distance is |-10| + 6 = 16, where the bonus has run out. In a straight line it would be
    // about 11.7, so this case tells the two measures apart.
    EXPECT_FLOAT_EQ(Priorities::EffectivePriority(*fire, engine::Vector3(-10, 0, 6), fireSquad.get(), blaze, false), wp);
    // One worker already: about 1 lower.
    auto other = std::make_shared<Fireman>();
    stage.AddMember(other);
    blaze.workingMembers.push_back(stage.members.back().get());
    EXPECT_FLOAT_EQ(Priorities::EffectivePriority(*fire, std::nullopt, fireSquad.get(), blaze, false), wp - 1);
    // Blocked: 0 only when choosing among current items.
    OnsiteItemObject& blocker = stage.Add("x", T::TECH);
    // The worker is removed first, so that the blocker is the one thing that could change the
    // score.
    blaze.workingMembers.clear();
    blaze.blockingObject = &blocker;
    EXPECT_FLOAT_EQ(Priorities::EffectivePriority(*fire, std::nullopt, fireSquad.get(), blaze, false), wp);
    EXPECT_EQ(Priorities::EffectivePriority(*fire, std::nullopt, fireSquad.get(), blaze, true), 0);
}

TEST_F(Choice, AtTheLimitOnlyAClearlyBetterNewcomerScores) {
    // An injured person takes two workers.
    OnsiteItemObject& injured = stage.Add<InjuredRecord>("i", T::INJURED);
    auto worker1 = std::make_shared<Medic>(), worker2 = std::make_shared<Medic>();
    worker1->firstAid = 0.5f;
    worker2->firstAid = 0.3f;  // rate 1.3
    for (auto& w : {worker1, worker2}) injured.workingMembers.push_back(&stage.AddMember(w));
    // With no rank or gear the rate is 1 plus first aid, so the workers stand at 1.5 and 1.3 and
    // the newcomers at 1.3, 1.42, 1.43 and 1.9. The newcomer is measured against the weaker
    // worker: 1.43 scores although it is below 1.5. The margin needed over 1.3 lies between 0.12
    // and 0.13.
    struct Case {
        float firstAid;
        bool scores;
    } cases[] = {{0.3f, false}, {0.42f, false}, {0.43f, true}, {0.9f, true}};
    for (const Case& c : cases) {
        auto newcomer = std::make_shared<Medic>();
        newcomer->firstAid = c.firstAid;
        float p = Priorities::EffectivePriority(*newcomer, std::nullopt, nullptr, injured, false);
        EXPECT_EQ(p > 0, c.scores) << "first aid " << c.firstAid;
    }
    EXPECT_TRUE(Priorities::ShouldChangeMember(1.5f, 1.3f));
    EXPECT_FALSE(Priorities::ShouldChangeMember(1.4f, 1.3f));
}

TEST_F(Choice, HandcuffedSuspectWithoutAFreeSeatScoresZeroAndAsksForTransport) {
    auto police = std::make_shared<Policeman>();
    SuspectObject& cuffed = stage.AddSuspect("s", T::SUSPECT_IN_CHAINS);
    stage.scene.anySuspectSeat = false;
    // The table gives police 6 for this kind, but without a seat the score drops to 0 and the call
    // raises a transport notice as a side effect.
    EXPECT_EQ(Priorities::EffectivePriority(*police, std::nullopt, nullptr, cuffed, false), 0);
    EXPECT_EQ(stage.scene.transportNotices, 1);
    stage.scene.anySuspectSeat = true;
    // The draw is not pinned here, so just the lower bound of 6 is checked. With a seat free the
    // notice count must stay at 1.
    EXPECT_GT(Priorities::EffectivePriority(*police, std::nullopt, nullptr, cuffed, false), 6);
    EXPECT_EQ(stage.scene.transportNotices, 1);
}

TEST_F(Choice, FirstOfEqualMaximaAndNoSecondBestForAnotherService) {
    auto fire = std::make_shared<Fireman>();
    fire->type = ManagementObject::ObjectType::FIRE;
    OnsiteItemObject& a = stage.Add("a", T::FIRE);
    OnsiteItemObject& b = stage.Add("b", T::FIRE);
    // Both fires score the same, so the earlier one in the scene's list has to win. A later item
    // replaces the best only with a higher score.
    EXPECT_EQ(Priorities::GetMaxPriorityObject(fire.get(), nullptr, std::nullopt, nullptr, &stage.scene.onsiteItems, false), &a);
    (void)b;
    // The best item is police-only: none, although the tech work would fit.
    stage.Add("t", T::TECH);
    a.onsiteItem->onlyFor = OnlyFor::POLICE;
    // The service is checked after the best item is chosen. The restricted fire still wins the
    // scoring and is then refused, and there is no fallback to the second fire or the technical
    // work, though both are open to the fireman.
    EXPECT_EQ(Priorities::GetMaxPriorityObject(fire.get(), nullptr, std::nullopt, nullptr, &stage.scene.onsiteItems, false), nullptr);
    EXPECT_EQ(Priorities::GetMaxPriorityObject(fire.get(), nullptr, std::nullopt, nullptr, nullptr, false), nullptr);
}

TEST_F(Choice, UnarmedMemberFacingAFighterIsThreatenedAndAMemberOnAnItemIsTakenOff) {
    auto medic = std::make_shared<Medic>();
    TeamMemberObject& me = stage.AddMember(medic);
    OnsiteItemObject& injured = stage.Add<InjuredRecord>("i", T::INJURED);
    injured.AddToWorkingMembers(&me);
    {
        engine::LogCapture log;
        // A member who asks for work while still listed on an item gets nothing this time: the
        // call logs it and takes the member off. The same call below then finds the injured
        // person.
        EXPECT_EQ(Priorities::GetMaxPriorityObject(medic.get(), &me, std::nullopt, nullptr, &stage.scene.onsiteItems, false),
                  nullptr);
        EXPECT_TRUE(log.Contains("On site items already contains workingMember"));
        EXPECT_FALSE(injured.ContainsWorkingMembers(&me));
    }
    EXPECT_EQ(Priorities::GetMaxPriorityObject(medic.get(), &me, std::nullopt, nullptr, &stage.scene.onsiteItems, false),
              &injured);
    SuspectObject& fighter = stage.AddSuspect("s", T::SUSPECT_FIGHTING);
    // The fighter is reported through ThreatenBy, not through the return value. A null result can
    // therefore mean a threat as well as no suitable work.
    EXPECT_EQ(Priorities::GetMaxPriorityObject(medic.get(), &me, std::nullopt, nullptr, &stage.scene.onsiteItems, false),
              nullptr);
    EXPECT_EQ(me.ThreatenBy, &fighter);
    // Armed, the member works.
    me.ThreatenBy = nullptr;
    medic->weapon = "pistol";
    // The fighter is still there, but its priority is 0 in the medical table against 10 for the
    // injured, so the armed medic goes back to treating.
    EXPECT_EQ(Priorities::GetMaxPriorityObject(medic.get(), &me, std::nullopt, nullptr, &stage.scene.onsiteItems, false),
              &injured);
}

TEST_F(Choice, OutOfRangeOnlyForOrKindIsLoggedOnceAndHandledByNoSquad) {
    OnsiteItemObject& odd = stage.Add("o", T::FIRE);
    // Neither 7 nor 42 below is a value the rules handle, so both items must be refused without
    // being matched to a service.
    odd.onsiteItem->onlyFor = static_cast<OnlyFor>(7);
    OnsiteItemObject& alien = stage.Add("k", static_cast<T>(42));
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Priorities::CanSquadHandelObject(odd, fireSquad.get()));
        EXPECT_FALSE(Priorities::CanSquadHandelObject(alien, fireSquad.get()));
    }
    // Six refusals but two entries: one for each bad item, however often it is asked about.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST(Fight, ProbabilityAndItsZeroCases) {
    // The last two arguments are the strengths of the attacking side and of its targets. Equal
    // strengths leave the aggressiveness of 0.5 unchanged. Targets of strength 0 give 1, unless
    // the attackers have none either, which gives 0.
    EXPECT_FLOAT_EQ(OnsiteLogic::FightProbability(0.5f, 100, 3, 3), 0.5f);
    EXPECT_FLOAT_EQ(OnsiteLogic::FightProbability(0.5f, 100, 2, 0), 1);
    EXPECT_FLOAT_EQ(OnsiteLogic::FightProbability(0.5f, 100, 0, 0), 0);
}

TEST(Fight, DecisionDrawsAgainstPAndSkipsCuffedAndDecidedCases) {
    InstalledRules rules;
    Stage stage;
    GameContent::instance().Clear();
    auto pistol = std::make_shared<EquipmentType>();
    pistol->Id = "pistol";
    // The figures multiply to 10 x 1 x 5 = 50, the weapon sum expected for each side below.
    pistol->Damage = 10;
    pistol->FireRate = 1;
    pistol->Range = 5;
    GameContent::instance().allTypeEquipent.push_back(pistol);
    auto police = std::make_shared<Policeman>();
    police->weapon = "pistol";
    stage.AddMember(police);
    SuspectObject& armed = stage.AddSuspect("armed", T::SUSPECT, "gang", "pistol");
    armed.suspect->aggressiveness = 0.5f;
    // a = 0.5, health 100, equal sides: P = 0.5. The faction as the suspect reads it.
    EXPECT_FLOAT_EQ(OnsiteLogic::WeaponStatSum(stage.scene, true, armed.Faction()), 50);
    EXPECT_FLOAT_EQ(OnsiteLogic::WeaponStatSum(stage.scene, false, armed.Faction()), 50);
    // The draw must lie below P = 0.5 for a fight, so 0.49 starts one and 0.51 does not.
    rules.random.values = {0.49f, 0.51f};
    EXPECT_TRUE(OnsiteLogic::FightDecision(armed));
    EXPECT_FALSE(OnsiteLogic::FightDecision(armed));
    // Unarmed targets: the armed side always fights.
    police->weapon.clear();
    rules.random.values = {0.99f};
    EXPECT_TRUE(OnsiteLogic::FightDecision(armed));
    armed.onsiteItem->done = true;
    EXPECT_FALSE(OnsiteLogic::FightDecision(armed));
    GameContent::instance().Clear();

    SuspectObject& s = stage.AddSuspect("s", T::SUSPECT);
    s.suspect->aggressiveness = 0.5f;
    // Both sides unarmed: never, whatever the draw.
    rules.random.values = {0};
    EXPECT_FALSE(OnsiteLogic::FightDecision(s));
    // Full aggressiveness fights even with both sides unarmed, where the probability would be 0,
    // so the extremes 1 and 0 are settled apart from the formula.
    s.suspect->aggressiveness = 1;
    EXPECT_TRUE(OnsiteLogic::FightDecision(s));
    s.suspect->aggressiveness = 0;
    EXPECT_FALSE(OnsiteLogic::FightDecision(s));
    // Set back to 1, the value that has just led to a fight, so that the refusal below can come
    // from the handcuffs alone.
    s.suspect->aggressiveness = 1;
    s.onsiteItem->onsiteItemType = T::SUSPECT_IN_CHAINS;
    EXPECT_FALSE(OnsiteLogic::FightDecision(s));
}

TEST(Fight, TargetsOfFriendlyAndOnlyPolice) {
    InstalledRules rules;
    Stage stage;
    stage.AddMember(std::make_shared<Policeman>());
    SuspectObject& gang = stage.AddSuspect("gang", T::SUSPECT_FIGHTING, "gang");
    SuspectObject& civilian = stage.AddSuspect("civ", T::SUSPECT, "__default");
    SuspectObject& friendly = stage.AddSuspect("fr", T::SUSPECT, "FRIENDLY");
    SuspectObject& cuffed = stage.AddSuspect("cuffed", T::SUSPECT_IN_CHAINS, "rivals");
    // Already being carried away, this suspect appears in none of the three target lists.
    stage.AddSuspect("carried", T::SUSPECT_IN_TRANSPORT, "rivals");
    // Suspects on the members' side attack the other suspects only.
    EXPECT_EQ(OnsiteLogic::GetTargets(stage.scene, "FRIENDLY", false),
              (std::vector<IFighter*>{&gang, &civilian, &cuffed}));
    // With the last argument true, the friendly and the handcuffed suspect drop out, while the
    // civilian stays. The comparison also fixes the order: members first, then suspects as they
    // were added.
    EXPECT_EQ(OnsiteLogic::GetTargets(stage.scene, gang.Faction(), true),
              (std::vector<IFighter*>{stage.members[0].get(), &civilian}));
    EXPECT_EQ(OnsiteLogic::GetTargets(stage.scene, gang.Faction(), false),
              (std::vector<IFighter*>{stage.members[0].get(), &civilian, &friendly, &cuffed}));
}

}  // namespace

namespace {

TEST(ItemQueries, CountsTakeWorkableItemsAndRequirementsCanAskForTheHint) {
    Stage stage;
    stage.Add<InjuredRecord>("i1", T::INJURED);
    stage.Add<InjuredRecord>("i2", T::INJURED_TO_HOSPITAL);
    OnsiteItemObject& dead = stage.Add("d", T::DEAD);
    stage.AddSuspect("s", T::SUSPECT_IN_CHAINS);
    OnsiteItemObject& done = stage.Add<InjuredRecord>("i3", T::INJURED);
    done.onsiteItem->done = true;
    stage.Add<InjuredRecord>("i4", T::INJURED).SetActive(false);
    EXPECT_EQ(OnsiteLogic::GetInjuredCount(stage.scene), 2);
    EXPECT_EQ(OnsiteLogic::CountItemsForMedics(stage.scene), 3) << "the dead need a medic too";
    // This is not a count of non-zero police priorities: injured (5), dead (2) and handcuffed (6)
    // would make three.
    EXPECT_EQ(OnsiteLogic::CountItemsForPolice(stage.scene), 2);
    EXPECT_EQ(OnsiteLogic::GetInjuredToTransportCount(stage.scene), 1);
    EXPECT_EQ(OnsiteLogic::GetSuspectsToTransportCount(stage.scene), 1);
    EXPECT_EQ(OnsiteLogic::GetDeadCount(stage.scene), 1);
    EXPECT_TRUE(OnsiteLogic::RequiresMedical(stage.scene));
    EXPECT_FALSE(OnsiteLogic::RequiresMedicalView(stage.scene));
    dead.onsiteItem->showInHint = true;
    EXPECT_TRUE(OnsiteLogic::RequiresMedicalView(stage.scene));
    EXPECT_FALSE(OnsiteLogic::RequiresFire(stage.scene));
    EXPECT_FALSE(OnsiteLogic::RequiresSearch(stage.scene));
}

TEST(ItemQueries, ClassQueriesCastWorkableItemsAndRefuseAnItemOfAnotherClass) {
    Stage stage;
    SuspectObject& calm = stage.AddSuspect("s1", T::SUSPECT, "GANG");
    SuspectObject& cuffed = stage.AddSuspect("s2", T::SUSPECT_IN_CHAINS);
    stage.AddSuspect("s3", T::SUSPECT).onsiteItem->done = true;
    auto injured = std::make_shared<InjuredRecord>();
    injured->id = "i1";
    injured->onsiteItemType = T::INJURED;
    // Built by hand because the test needs the item as an InjuredObject. The stage owns it through
    // items, while the queries walk the scene's plain pointers, so it has to be entered in both
    // lists.
    stage.items.push_back(std::make_unique<InjuredObject>(injured, &stage.scene));
    stage.scene.onsiteItems.push_back(stage.items.back().get());
    auto* person = dynamic_cast<InjuredObject*>(stage.items.back().get());
    OnsiteItemObject& barricade = stage.Add("b1", T::TECH);
    barricade.onsiteItem->barque = true;
    OnsiteItemObject& brokenBarricade = stage.Add("b2", T::TECH);
    brokenBarricade.onsiteItem->barque = true;
    brokenBarricade.onsiteItem->done = true;
    stage.Add("b3", T::TECH).onsiteItem->barque = true;
    // Switches off b3, the item just added. It has to stand before the next Add, or another item
    // would be hit.
    stage.items.back()->SetActive(false);
    stage.Add("t1", T::TECH);

    EXPECT_EQ(OnsiteLogic::GetSuspects(stage.scene), (std::vector<SuspectObject*>{&calm, &cuffed}));
    EXPECT_EQ(OnsiteLogic::GetAllOnsiteItems<SuspectObject>(stage.scene, OnsiteLogic::IsSuspect).size(), 3u)
        << "done ones too";
    // Of the three suspects one is handcuffed and one is done, which leaves the calm one.
    EXPECT_EQ(OnsiteLogic::GetWorkableOnsiteItemsCount<SuspectObject>(stage.scene, OnsiteLogic::IsSuspectThatCanFight), 1);
    EXPECT_EQ(OnsiteLogic::GetInjured(stage.scene), std::vector<InjuredObject*>{person});
    EXPECT_EQ(OnsiteLogic::GetSuspectObjectWorkableOnsiteItemsFast(stage.scene, OnsiteLogic::IsSuspectInChains),
              std::vector<SuspectObject*>{&cuffed});
    EXPECT_EQ(OnsiteLogic::GetTargetsBarque(stage.scene), (std::vector<OnsiteItemObject*>{&barricade, &brokenBarricade}))
        << "active barricades, done or not";
    // The suspect was created with faction "GANG", so factions are compared without regard to
    // case.
    EXPECT_EQ(OnsiteLogic::GetFightables(OnsiteLogic::GetSuspects(stage.scene), "gang"), std::vector<IFighter*>{&calm});
    EXPECT_EQ(OnsiteLogic::GetFightables(OnsiteLogic::GetSuspects(stage.scene), "").size(), 2u);

    // A technical work asked for as a suspect is the caller's fault, not a null entry.
    engine::LogCapture log;
    // The filter lets technical works through, and these cannot be cast to the suspect class. The
    // query throws and logs instead of leaving them out.
    EXPECT_THROW(OnsiteLogic::GetWorkableOnsiteItems<SuspectObject>(stage.scene, OnsiteLogic::IsTechWork), std::logic_error);
    EXPECT_TRUE(log.Contains("is not of the asked class"));
}

TEST(ItemQueries, OtherMembersPrioritiesAreComparedAtTheLimit) {
    Stage stage;
    OnsiteItemObject& cuffed = stage.AddSuspect("s", T::SUSPECT_IN_CHAINS);  // limit 1
    TeamMemberObject& high = stage.AddMember(std::make_shared<Policeman>());
    TeamMemberObject& low = stage.AddMember(std::make_shared<Policeman>());
    high.taskPriority = 9;
    low.taskPriority = 3;
    cuffed.workingMembers = {&high};
    // One worker does not exceed the limit of 1, so even a priority of 0 passes without a
    // comparison.
    EXPECT_TRUE(Priorities::CheckOtherMemberPriorities(cuffed, 0)) << "not above the limit";
    cuffed.workingMembers = {&high, &low};
    // Two workers exceed the limit by one, so the given priority is held against the lowest, 3. An
    // equal value passes and 2.5 does not.
    EXPECT_TRUE(Priorities::CheckOtherMemberPriorities(cuffed, 3));
    EXPECT_FALSE(Priorities::CheckOtherMemberPriorities(cuffed, 2.5f));
    // The check reorders the item's own worker list, so callers must not rely on the earlier
    // order.
    EXPECT_EQ(cuffed.workingMembers, (std::vector<TeamMemberObject*>{&low, &high})) << "sorted ascending";
}

}  // namespace
