// The request for backup: the service each cause asks for, the numbers and
// sides of its answers, the opinion of a timed-out request, a request that
// finds no place, and the end of the time to send squads.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/live/Scene.h"
#include "model/duty/Order.h"
#include "onsite/stage/OnsiteScene.h"
#include "story/events/BackupEvent.h"
#include "tests/story/StoryTestSupport.h"
#include "tests/units/SceneTestSupport.h"
#include "units/unit/Unit.h"

namespace {

using ObjectType = ManagementObject::ObjectType;
using BackupEventTest = StoryTest;

TEST_F(BackupEventTest, EachCauseAsksForItsServices) {
    const std::map<std::string, std::set<std::string>> services = {
        {"happen_riot", {"units_p"}},          {"happen_terrorists", {"units_p"}},
        {"happen_areafire", {"units_f"}},      {"happen_pandemic", {"units_m"}},
        {"happen_protests", {"units_p", "units_m"}}, {"happen_train", {"units_m", "units_f"}},
        {"happen_search", {"units_p", "units_f"}},   {"happen_blackout", {"units_p", "units_m", "units_f"}},
        {"happen_meteor", {"units_p"}}};
    for (const auto& [happen, allowed] : services) {
        std::set<std::string> seen;
        // The service is drawn at random, so one draw proves little. If three services are equally
        // likely, the chance that 60 draws miss one of them is about 3 * (2/3)^60, below one in a
        // billion.
        for (int i = 0; i < 60; ++i) seen.insert(BackupEvent::GetUnitsBaseOnHappen(happen));
        EXPECT_EQ(seen, allowed) << happen;
    }
    // An unknown cause is not refused: it logs this error and still asks for the police, as the
    // happen_meteor row expects.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No value: happen_meteor in dictionary"));
    EXPECT_EQ(BackupEvent::GetNeededType("units_f"), ObjectType::FIRE);
    EXPECT_EQ(BackupEvent::GetNeededType("units_m"), ObjectType::MEDICAL);
    // Police is also the answer for a service name that is not known.
    EXPECT_EQ(BackupEvent::GetNeededType("units_x"), ObjectType::POLICE);
}

TEST_F(BackupEventTest, NumbersAndSidesOfTheAnswers) {
    EXPECT_EQ(BackupEvent::GetNeededAmount("many_5"), 5);
    // The amount is the number after the underscore. With nothing after it, no underscore at all,
    // or text that is not a number as in "many_x4", there is no amount, which callers must tell
    // apart from 0.
    EXPECT_EQ(BackupEvent::GetNeededAmount("many_"), std::nullopt);
    EXPECT_EQ(BackupEvent::GetNeededAmount("many"), std::nullopt);
    EXPECT_EQ(BackupEvent::GetNeededAmount("many_x4"), std::nullopt);
    // The reference lies far out opposite the named side.
    EXPECT_EQ(BackupEvent::GetIncidentLocation("w_west"), (engine::Vector3{1000, 0, 0}));
    // North is positive z on this map, so the point opposite it has z -1000.
    EXPECT_EQ(BackupEvent::GetIncidentLocation("w_north"), (engine::Vector3{0, 0, -1000}));
    // A side that is not known gives the origin and not a far point.
    EXPECT_EQ(BackupEvent::GetIncidentLocation("w_up"), (engine::Vector3{0, 0, 0}));
}

TEST_F(BackupEventTest, ATimedOutRequestCountsTheWorkLeftPerSquadAsked) {
    struct Case {
        float left;  // of 400
        int32_t opinion;
    };
    // The three results lie on one line: -10 with no work left and 44 more when all 400 is left. A
    // quarter left, 100 of 400, therefore costs 44 / 4 = 11 more and gives -21.
    for (const Case& c : {Case{100, -21}, Case{0, -10}, Case{400, -54}}) {
        BackupEvent event(BackupEvent::kEventId, "c_op_backup", false, {});
        event.amountNeeded = 4;
        event.startingWorkAmount = 400;
        for (int i = 0; i < 4; ++i) {
            auto work = std::make_shared<IncidentPoliceWork>();
            // The work left is split evenly over four items, so the event has to add them up: 25
            // each makes the 100 of the first case.
            work->workAmount = c.left / 4;
            event.onSiteItem.push_back(work);
        }
        EXPECT_EQ(event.GetAdditionalOpinion(), c.opinion) << c.left << " left";
    }
    BackupEvent nothing(BackupEvent::kEventId, "c_op_backup", false, {});
    nothing.amountNeeded = 3;
    EXPECT_EQ(nothing.GetAdditionalOpinion(), -10) << "no work switched on leaves none undone";
}

TEST_F(BackupEventTest, ARequestWithoutAPlaceFailsItsCheckUnlessTheCheckIsOff) {
    BackupEvent checked(BackupEvent::kEventId, "c_op_backup", false, {});
    EXPECT_FALSE(checked.CheckPrerequisites());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "event_backup: no border road for the request"));
    // Both the id and the third argument differ from the checked event, so this covers the two
    // together and not either one alone.
    BackupEvent unchecked(BackupEvent::kNotCheckPrerequisitesId, "c_op_backup", true, {});
    EXPECT_TRUE(unchecked.CheckPrerequisites());
    // The answers are planned even though no place was found, so the call can still be held.
    EXPECT_EQ(unchecked.planedAnswered.size(), 4u);
    EXPECT_EQ(unchecked.GetCallCount(), 1);
}

// When the time is up with squads on the site, they stay lent out and those
// still on their way are called off: one story order through the gate.
TEST_F(BackupEventTest, WhenTheTimeIsUpTheSquadsOnTheirWayAreCalledOffByOneOrder) {
    unitstest::RegisterVehicles();
    unitstest::UnitMaker units;
    auto object = engine::GameObject::Create("scene backup");
    auto* scene = object->AddComponent<Scene>();
    scene->Init(std::make_shared<IncidentScene>(), {});
    auto stages = engine::GameObject::Create("stages");
    OnsiteScene* stage = OnsiteScene::NewScene(scene, nullptr, {}, stages->transform());
    // TimeUp is handed only the scene, so this link is how it reaches the squad that is lent out.
    scene->Onsite = stage;
    Unit* lent = units.Make("tv_pol");
    stage->units.push_back(lent);
    Unit* coming = units.Make("tv_pol");
    Unit* alsoComing = units.Make("tv_pol");
    // unitsOnWay gives a reference, so this sets the scene's own list. The lent squad stays out of
    // it, which is what separates the two groups.
    scene->unitsOnWay() = {coming, alsoComing};
    std::vector<Order> issued;
    // The hook stands in for the gate and notes each order. It holds the local list by reference,
    // so it must not outlive this test.
    Orders::Gate() = [&issued](const Order& order) {
        issued.push_back(order);
        return true;
    };
    BackupEvent event(BackupEvent::kEventId, "c_op_backup", false, {});
    event.TimeUp(*scene);
    // The gate is emptied before the assertions because a failing ASSERT returns at once and would
    // leave a hook pointing at a list that is gone.
    Orders::Gate() = nullptr;
    ASSERT_EQ(issued.size(), 1u);
    EXPECT_EQ(issued[0].kind, Order::Kind::CALL_OFF);
    // One order carries both squads, in the order in which they stood on the way.
    EXPECT_EQ(issued[0].LiveUnits(), (std::vector<ISquadUnit*>{coming, alsoComing}));
    EXPECT_TRUE(issued[0].story) << "a replayed duty's story calls them off again";
    EXPECT_TRUE(lent->IsImmobilized());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "the time is up, 1 units stay lent out"));
}

}  // namespace
