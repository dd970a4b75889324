// The decision maker's scores and what a scene's needs count, with fakes of
// the units, markers and stages.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/config/DispatcherConfig.h"
#include "calls/dispatchers/DispatcherAI.h"
#include "calls/dispatchers/DispatcherResources.h"
#include "engine/core/testing/EngineFixture.h"
#include "tests/calls/dispatchers/DispatcherFakes.h"

using namespace dispatchtest;
using Order = UnitSceneScore::OrderType;
using T = ManagementObject::ObjectType;

namespace {

// Single bits, so a scene can carry several services at once: MEDICAL | SEARCH is 18.
constexpr int POLICE = 1, MEDICAL = 2, FIRE = 4, SEARCH = 16;

// Owns the fakes and feeds views of them to the pool the decision maker reads. To start afresh
// inside a test, replace the pool along with the vectors, or it keeps views of destroyed fakes.
class DispatcherScoring : public engine::testing::EngineFixture {
protected:
    FakeUnit& AddUnit(std::shared_ptr<Squad> squad, engine::Vector3 at = {}, std::optional<int64_t> district = 1) {
        // The fake sits behind a unique_ptr, so the returned reference and the pool's view stay
        // valid when the vector grows.
        units.push_back(std::make_unique<FakeUnit>(std::move(squad), at, district));
        pool.AddUnit(View<IDispatchedUnit>(units.back().get()));
        return *units.back();
    }
    FakeScene& AddScene(int flags, engine::Vector3 at = {}, std::optional<int64_t> district = 1) {
        // The name takes the count before the push, so the first scene is "scene0".
        scenes.push_back(std::make_unique<FakeScene>(flags, at, district, "scene" + std::to_string(scenes.size())));
        pool.AddScene(View<IDispatchedScene>(scenes.back().get()));
        return *scenes.back();
    }
    // The candidate of a unit and scene after the last decision (none: not offered).
    const UnitSceneScore* Candidate(const FakeUnit& unit, const FakeScene* scene, Order order) const {
        // Asking for GO_TO_SCENE with a scene accepts any order to that scene,
        // GO_TO_SCENE_AND_WAIT included, so a test that cares must check Order itself. For orders
        // without a scene, pass null and the exact order.
        for (const UnitSceneScore* c : ai.Candidates())
            if (c->Unit.get() == &unit && c->Scene.get() == scene &&
                (c->Order == order || (scene && order == Order::GO_TO_SCENE)))
                return c;
        return nullptr;
    }

    // Declared before the decision maker, which is given its address. Tests change its fields
    // later and expect the next decision to follow them.
    DispatcherConfig config;
    DispatcherAI ai{&config};
    DispatcherResources pool;
    std::vector<std::unique_ptr<FakeUnit>> units;
    std::vector<std::unique_ptr<FakeScene>> scenes;
};

// With a tank of 100, the water passed to MakeSquad reads as a percentage.
const VehicleSpec kFireTruck{T::FIRE, 0, 100, 100, 0};
const VehicleSpec kPoliceCar{T::POLICE, 4, 0, 120, 0};

}  // namespace

TEST_F(DispatcherScoring, ReturnsToBaseAreScoredFromWaterAndSeats) {
    struct Case {
        const char* name;
        VehicleSpec vehicle;
        int seatsUsed;
        float water;
        std::optional<float> score;  // none: no return to base
    };
    // The rows without a score are those with nothing to go back for: a full tank, no one carried,
    // or a capacity of zero, of which no share can be taken.
    const Case cases[] = {
        {"fire unit with half its water", kFireTruck, 0, 50, 5.51f},
        {"full fire unit", kFireTruck, 0, 100, std::nullopt},
        {"police car with 1 of 4 seats used", kPoliceCar, 1, 0, 10.0f},
        {"police car with every seat used", kPoliceCar, 4, 0, 200.0f},
        {"police car with no one carried", kPoliceCar, 0, 0, std::nullopt},
        {"vehicle without transport seats", {T::POLICE, 0, 0, 100, 0}, 0, 0, std::nullopt},
        {"fire vehicle without a tank", {T::FIRE, 0, 0, 100, 0}, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pool goes first because it holds views of the units cleared on the next line; the
        // reset also keeps the unit of an earlier row from competing in this one.
        pool = DispatcherResources();
        units.clear();
        FakeUnit& unit = AddUnit(MakeSquad(c.vehicle, {}, c.seatsUsed, c.water));
        std::unique_ptr<UnitSceneScore> best = ai.FindBestAction(pool);
        // Moving on with continue lets the remaining rows run. A failed ASSERT_NE below leaves the
        // whole test instead, which protects the dereferences after it.
        if (!c.score) {
            EXPECT_EQ(best, nullptr);
            continue;
        }
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->Order, Order::GO_TO_BASE);
        EXPECT_EQ(best->Unit.get(), &unit);
        EXPECT_NEAR(best->Score, *c.score, 1e-4);
    }
}

TEST_F(DispatcherScoring, ReturnToThePostOnlyFromFartherThanItsDistance) {
    // A full tank rules out a return to base, so any order found here can come only from the post.
    auto squad = MakeSquad(kFireTruck, {}, 0, 100);
    FakeUnit& unit = AddUnit(squad, {0.5f, 0, 0});
    EXPECT_EQ(ai.FindBestAction(pool), nullptr) << "no post";
    // The unit stands at 0.5 and the post at 1, a squared distance of 0.25, so it counts as being
    // there already.
    squad->DispatcherAssignedToPlace({1, 0, 0});
    EXPECT_EQ(ai.FindBestAction(pool), nullptr) << "within squared distance 1";
    // Now the squared distance is (3 - 1)² = 4, past the limit of 1, and the return is offered at
    // its flat 0.5.
    unit.position = {3, 0, 0};
    auto best = ai.FindBestAction(pool);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->Order, Order::GO_TO_ASSIGNED_POS);
    EXPECT_FLOAT_EQ(best->Score, 0.5f);
}

// A penalty never takes a scene order above the post's score down to it.
TEST_F(DispatcherScoring, DistancePenaltyStopsJustAboveTheReturnToThePost) {
    // From 0.6 the loss of 0.3 would leave 0.3, below the post's 0.5, so the score stops at 0.51.
    // A base of 0.4 is under the post's score from the start and takes the full loss: 0.4 - 0.3 =
    // 0.1.
    for (auto [base, expected] : {std::pair{0.6f, 0.51f}, std::pair{0.4f, 0.1f}}) {
        config.defaultSceneScore = base;
        pool = DispatcherResources();
        units.clear();
        scenes.clear();
        // No post is assigned to this squad, so the stop at 0.51 is expected even when there is no
        // post to return to.
        FakeUnit& unit = AddUnit(MakeSquad(kFireTruck, {}, 0, 100), {10, 10, 10});
        FakeScene& scene = AddScene(FIRE);  // squared distance 300: 0.3 lost at top speed 1
        auto best = ai.FindBestAction(pool);
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->Scene.get(), &scene);
        EXPECT_EQ(best->Unit.get(), &unit);
        EXPECT_NEAR(best->Score, expected, 1e-4) << "base " << base;
    }
}

// One police car at the origin of district 1 meets scenes that each differ in one respect, so a
// missing candidate points to a single rule. The search flag alone opens a medical scene to
// police.
TEST_F(DispatcherScoring, ScenesOfferedByServiceSearchAndDistrict) {
    FakeUnit& police = AddUnit(MakeSquad(kPoliceCar));
    FakeScene& medical = AddScene(MEDICAL);
    FakeScene& medicalSearch = AddScene(MEDICAL | SEARCH);
    // Both scenes lie in district 2 and differ in distance alone: squared distance 4 is still
    // offered to a unit of district 1, and 9 is not.
    FakeScene& farOther = AddScene(POLICE, {3, 0, 0}, 2);   // squared distance 9
    FakeScene& nearOther = AddScene(POLICE, {2, 0, 0}, 2);  // squared distance 4
    FakeScene& horde = AddScene(POLICE);
    // Setting the flag after AddScene works because the pool views this same object and the
    // decision is made later.
    horde.horde = true;
    FakeScene& gone = AddScene(POLICE);
    gone.alive = false;
    // The winner is of no interest here; the call is made to fill the candidate list that the
    // checks below search.
    ai.FindBestAction(pool);
    EXPECT_EQ(Candidate(police, &medical, Order::GO_TO_SCENE), nullptr);
    EXPECT_NE(Candidate(police, &medicalSearch, Order::GO_TO_SCENE), nullptr);
    EXPECT_EQ(Candidate(police, &farOther, Order::GO_TO_SCENE), nullptr);
    const UnitSceneScore* near = Candidate(police, &nearOther, Order::GO_TO_SCENE);
    ASSERT_NE(near, nullptr);
    // The expected score is 2.25 - 0.004 = 2.246.
    EXPECT_NEAR(near->Score, 2.25f - 4 * 0.001f, 1e-4) << "three quarters of 3, less the distance";
    EXPECT_EQ(Candidate(police, &horde, Order::GO_TO_SCENE), nullptr);
    EXPECT_EQ(Candidate(police, &gone, Order::GO_TO_SCENE), nullptr);
}

TEST_F(DispatcherScoring, UnitsThatCannotMoveOrAreGoneGetNoSceneOrders) {
    // Both units have half a tank and so a reason to return to base. That gives the stopped unit
    // an order to win with, and shows that the gone unit is left out altogether.
    FakeUnit& stopped = AddUnit(MakeSquad(kFireTruck, {}, 0, 50));
    stopped.topSpeed = 0;
    FakeUnit& gone = AddUnit(MakeSquad(kFireTruck, {}, 0, 50));
    gone.alive = false;
    AddScene(FIRE);
    auto best = ai.FindBestAction(pool);
    ASSERT_NE(best, nullptr) << "the stopped unit still returns to base";
    EXPECT_EQ(best->Unit.get(), &stopped);
    EXPECT_EQ(best->Order, Order::GO_TO_BASE);
    for (const UnitSceneScore* c : ai.Candidates()) {
        EXPECT_EQ(c->Scene, nullptr) << "a unit of top speed 0 would score infinity";
        EXPECT_NE(c->Unit.get(), &gone);
    }
}

TEST_F(DispatcherScoring, NoOrderAtABestScoreOfZeroAndTiesGoToTheFirstPair) {
    // Unit and scene both stand at the origin, so no distance is lost and the pair scores exactly
    // 0, which is not enough for an order.
    config.defaultSceneScore = 0;
    AddUnit(MakeSquad(kFireTruck, {}, 0, 100));
    AddScene(FIRE);
    EXPECT_EQ(ai.FindBestAction(pool), nullptr);

    config.defaultSceneScore = 3;
    pool = DispatcherResources();
    units.clear();
    scenes.clear();
    // Everything stands at the origin with full tanks, so all pairs score the same and the order
    // of adding decides. Two units times two scenes give the 4 candidates checked at the end, with
    // no return to base among them.
    FakeUnit& first = AddUnit(MakeSquad(kFireTruck, {}, 0, 100));
    AddUnit(MakeSquad(kFireTruck, {}, 0, 100));
    FakeScene& firstScene = AddScene(FIRE);
    AddScene(FIRE);
    auto best = ai.FindBestAction(pool);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->Unit.get(), &first);
    EXPECT_EQ(best->Scene.get(), &firstScene);
    EXPECT_EQ(ai.Candidates().size(), 4u);
}

// The car has no members and so no weapon power to set against the estimated 60. That changes the
// kind of order but not its score, so an armed scene is neither favoured nor avoided.
TEST_F(DispatcherScoring, StrongSuspectsMakePoliceGoAndWaitAtTheSameScore) {
    FakeUnit& police = AddUnit(MakeSquad(kPoliceCar));
    FakeScene& armed = AddScene(POLICE);
    armed.DispatcherInfo.SetUp(false, false, false, SceneDispatcherInfo::Weapon::ARMED);  // 60 with no suspect seen
    FakeScene& calm = AddScene(POLICE);
    ai.FindBestAction(pool);
    // This lookup also finds the waiting order, which is why the kind of order is checked on its
    // own below.
    const UnitSceneScore* a = Candidate(police, &armed, Order::GO_TO_SCENE);
    const UnitSceneScore* b = Candidate(police, &calm, Order::GO_TO_SCENE);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Order, Order::GO_TO_SCENE_AND_WAIT);
    EXPECT_EQ(b->Order, Order::GO_TO_SCENE);
    EXPECT_FLOAT_EQ(a->Score, b->Score);
}

TEST_F(DispatcherScoring, AFailedOrderIsNotProposedAgainWhileInTheHistory) {
    FakeUnit& unit = AddUnit(MakeSquad(kFireTruck, {}, 0, 100));
    FakeScene& scene = AddScene(FIRE);
    // The failed order is written into the history by hand, without running it. With a full tank
    // and no other scene the unit has nothing else to do, so a null result shows that this very
    // pair is held back.
    auto failed = std::make_shared<UnitSceneScore>();
    failed->Init(View<IDispatchedUnit>(&unit), View<IDispatchedScene>(&scene), 3);
    failed->Failed = true;
    // Each View call makes a new shared_ptr, but shared_ptr compares by address, so the views of
    // one fake are equal to each other.
    pool.MakeHistory(View<IDispatchedUnit>(&unit)).Enqueue(GivenOrder{failed});
    EXPECT_EQ(ai.FindBestAction(pool), nullptr);
}

TEST_F(DispatcherScoring, BusyUnitRepeatingItsLastOrderIsLeftAlone) {
    FakeUnit& unit = AddUnit(MakeSquad(kFireTruck, {}, 0, 100));
    FakeScene& scene = AddScene(FIRE);
    // Unlike a failed order, this one leaves Failed at its default, so what matters is whether the
    // unit is still busy when the same order comes up again.
    auto last = std::make_shared<UnitSceneScore>();
    last->Init(View<IDispatchedUnit>(&unit), View<IDispatchedScene>(&scene), 3);
    pool.MakeHistory(View<IDispatchedUnit>(&unit)).Enqueue(GivenOrder{last});
    EXPECT_NE(ai.FindBestAction(pool), nullptr) << "an idle unit may get the same order again";
    // Unit, scene and history are as before; the task alone turns the repeated order from allowed
    // into withheld.
    unit.task = IDispatchedUnit::Task::OTHER;
    EXPECT_EQ(ai.FindBestAction(pool), nullptr);
    unit.task = IDispatchedUnit::Task::AREA_FIRE;
    EXPECT_TRUE(ai.Candidates().empty()) << "a unit fighting an area fire is not touched";
}

// ---- scene needs -------------------------------------------------------------

class SceneNeeds : public DispatcherScoring {
protected:
    // The result refers to the info kept inside the scene, so a reference held by a test shows the
    // figures of later recalculations too.
    SceneDispatcherInfo& Recalculate(FakeScene& scene) {
        scene.DispatcherInfo.Recalculate(scene, config);
        return scene.DispatcherInfo;
    }
    // A scene has no stage until a test points its onsite field here; up to then Onsite() returns
    // null.
    FakeStage stage;
};

// The transport needed at the start is a minimum and not an addition: no suspect in chains gives
// 1, and three give 3, not 4.
TEST_F(SceneNeeds, ArrestNeedsATransportFromTheStartAndOnePerSuspectInChains) {
    FakeScene& scene = AddScene(POLICE);
    scene.onsite = &stage;
    scene.DispatcherInfo.SetUp(false, true, false, SceneDispatcherInfo::Weapon::NO_WEAPON);
    EXPECT_EQ(Recalculate(scene).NeedPoliceTransport, 1);
    for (int i = 0; i < 3; ++i)
        stage.items.push_back(FakeStage::Item("IncidentSuspect", OnsiteItemType::SUSPECT_IN_CHAINS));
    EXPECT_EQ(Recalculate(scene).NeedPoliceTransport, 3);
    EXPECT_EQ(scene.DispatcherInfo.SuspectsCount, 3);
}

TEST_F(SceneNeeds, ChaseEndsForGoodOnceThePlayerReacts) {
    FakeScene& scene = AddScene(POLICE);
    scene.DispatcherInfo.SetUp(false, false, true, SceneDispatcherInfo::Weapon::NO_WEAPON);
    EXPECT_TRUE(Recalculate(scene).IsChase);
    // The end of the chase is stored when Recalculate sees the reaction, so taking the flag back
    // afterwards does not revive it.
    scene.reacted = true;
    EXPECT_FALSE(Recalculate(scene).IsChase);
    scene.reacted = false;
    EXPECT_FALSE(Recalculate(scene).IsChase);
}

TEST_F(SceneNeeds, ArmedSceneEstimatesItsSuspectsPowerUntilThePlayerReacts) {
    FakeScene& scene = AddScene(POLICE);
    scene.onsite = &stage;
    scene.DispatcherInfo.SetUp(false, false, false, SceneDispatcherInfo::Weapon::ARMED);
    // The estimate goes by the number of suspects seen: none gives 60, one gives 20, two and four
    // give 60, five give 100. The stage's own weapon figure is still 0 here, so these values can't
    // come from it.
    for (auto [suspects, power] : {std::pair{0, 60.f}, {1, 20.f}, {2, 60.f}, {4, 60.f}, {5, 100.f}}) {
        // The list is replaced on each round, not extended, and the step from 60 down to 20 shows
        // that the estimate is made anew each time rather than kept at its highest.
        stage.items.assign(static_cast<std::size_t>(suspects), FakeStage::Item("IncidentSuspect", OnsiteItemType::SUSPECT));
        EXPECT_FLOAT_EQ(Recalculate(scene).SuspectsWeaponSum, power) << suspects << " suspects";
    }
    // Five suspects are still listed, yet the stage's 7 replaces the estimate of 100 once the
    // player has reacted.
    scene.reacted = true;
    stage.weaponStat = 7;
    EXPECT_FLOAT_EQ(Recalculate(scene).SuspectsWeaponSum, 7) << "measured on site";
    // The same five suspects are present, but a merely possible weapon gives 20 where ARMED gave
    // 100.
    scene.DispatcherInfo.SetUp(false, false, false, SceneDispatcherInfo::Weapon::POSSIBLE);
    scene.reacted = false;
    EXPECT_FLOAT_EQ(Recalculate(scene).SuspectsWeaponSum, 20);
}

TEST_F(SceneNeeds, TransportSeatsOnTheWayAndOnSiteAddUp) {
    // The squads are held in local shared_ptrs because scene and stage keep raw pointers to them.
    auto going = MakeSquad({T::POLICE, 2, 0, 100, 0}, {Member<Policeman>(10), Member<PoliceSergeant>(5)});
    auto there = MakeSquad({T::POLICE, 2, 0, 100, 0}, {Member<Policeman>(1)}, 1);
    FakeScene& scene = AddScene(POLICE);
    scene.onWay = {going.get()};
    scene.onsite = &stage;
    stage.squads = {there.get()};
    SceneDispatcherInfo& info = Recalculate(scene);
    // Two free seats on the way and one of two left on site make 3. The sergeant counts as a
    // policeman, and the weapon powers add up to 10 + 5 + 1 = 16.
    EXPECT_EQ(info.HasPoliceTransport, 3);
    EXPECT_EQ(info.GoingPolicemans, 2);
    EXPECT_EQ(info.OnsitePolicemans, 1);
    EXPECT_FLOAT_EQ(info.PoliceWeaponSum, 16);
}

TEST_F(SceneNeeds, DeadInjuredAndInactiveItemsAreNotCounted) {
    FakeScene& scene = AddScene(MEDICAL);
    scene.onsite = &stage;
    // The first item is out for having hp 0, the second for being inactive despite its hp of 50.
    // The third shows that the stage is read at all, giving its 30 of work.
    stage.items = {FakeStage::Item("IncidentInjured", OnsiteItemType::INJURED_UNSTABLE, 0, 0),
                   FakeStage::Item("IncidentInjured", OnsiteItemType::INJURED_TO_HOSPITAL, 0, 50, false),
                   FakeStage::Item("IncidentMedicalWork", OnsiteItemType::WORK_MEDICAL, 30)};
    SceneDispatcherInfo& info = Recalculate(scene);
    EXPECT_EQ(info.InjuredCount, 0);
    EXPECT_FALSE(info.HasBlockingInjured);
    EXPECT_FALSE(info.NeedDoctor);
    EXPECT_EQ(info.NeedMedicTransport, 0) << "an inactive item counts for no transport either";
    EXPECT_FLOAT_EQ(info.MedicsWorkSum, 30);
    // Raising hp above 0 brings the first item into the count, while the inactive one stays out,
    // hence 1 and not 2.
    stage.items[0].hp = 10;
    EXPECT_TRUE(Recalculate(scene).NeedDoctor);
    EXPECT_EQ(scene.DispatcherInfo.InjuredCount, 1);
}

TEST_F(SceneNeeds, ASceneWantsToLeaveOnlyWhenEverySquadWaitsAboard) {
    auto a = MakeSquad(kPoliceCar), b = MakeSquad(kPoliceCar);
    FakeScene& scene = AddScene(POLICE);
    scene.onsite = &stage;
    // An empty stage needs its own check, since "every squad waits" would hold trivially for no
    // squads.
    EXPECT_FALSE(Recalculate(scene).HasSquadThatWantToLeave) << "no squad on site";
    stage.squads = {a.get(), b.get()};
    stage.waiting = {a.get()};
    EXPECT_FALSE(Recalculate(scene).HasSquadThatWantToLeave);
    stage.waiting = {a.get(), b.get()};
    EXPECT_TRUE(Recalculate(scene).HasSquadThatWantToLeave);
    // Both squads are still marked as waiting, so a member on foot is enough on its own to hold
    // the scene back.
    stage.onFoot = {b.get()};
    EXPECT_FALSE(Recalculate(scene).HasSquadThatWantToLeave) << "a member still out of the vehicle";
}
