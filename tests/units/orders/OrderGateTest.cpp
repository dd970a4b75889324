// The order gate on recording map units, scene markers and on-site scenes:
// the hand-over to a unit on a site, the orders that wait for its leave, the
// reinforcements' orders.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "units/orders/OrderGate.h"
#include "engine/log/Log.h"
#include "model/duty/Order.h"
#include "model/game/ModelText.h"
#include "tests/model/InputFixture.h"
#include "tests/model/input/FakeMapInput.h"
#include "units/replay/OrderRecording.h"
#include "units/tags/UnitTag.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

class OrderGateTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        OrderGate::Reset();
        Orders::Gate() = &OrderGate::Issue;
    }
    void TearDown() override {
        Orders::Gate() = nullptr;
        OrderGate::Reset();
        InputFixture::TearDown();
    }
    FakeMapInputMaker input_;
};

// Something the left button drags that is no unit's tag (a scene's, a facility's).
class DraggedThing : public IHoldable {
public:
    void LeftMouseButtonHeldAndMoving() override {}
    void LeftMouseButtonHeld() override {}
    void LeftMouseButtonReleased(IClickable*) override {}
};

TEST_F(OrderGateTest, SendingUnitsToAScene) {
    StartDuty();
    const std::string op = ModelText::Get("text.aar.aar_the_operator");
    FakeScene scene("s1");
    FakeOnsite busy, other;
    FakeMapUnit* free = AddUnit("Free");
    FakeMapUnit* stuck = AddUnit("Stuck");
    FakeMapUnit* leaving = AddUnit("Leaving");
    stuck->onsite = &busy;
    busy.canLeave = false;
    leaving->onsite = &other;
    manager->SelectUnit(free);
    manager->SelectUnitWithoutDeselect(stuck, false);
    manager->SelectUnitWithoutDeselect(leaving, false);
    LogCapture log;
    manager->GoToScene(scene);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Order: solve now i_s1 scene s1: Free, Stuck, Leaving"));
    // Every unit's after-action line is written, the busy one's too.
    EXPECT_EQ(scene.aar, (std::vector<std::string>{"aar_squad_order_solve|" + op + "|Free|Scene s1",
                                                    "aar_squad_order_solve|" + op + "|Stuck|Scene s1",
                                                    "aar_squad_order_solve|" + op + "|Leaving|Scene s1"}));
    // A recording unit is no map unit: it is handed no task.
    EXPECT_EQ(free->log, (std::vector<std::string>{"Select", "radio choose", "AbortAllTasks", "TakeUnit true",
                                                   "TryEnqueueTask none"}));
    EXPECT_TRUE(stuck->Told("radio unable"));
    EXPECT_FALSE(stuck->Told("TryEnqueueTask none")) << "it keeps working";
    EXPECT_EQ(other.leaves, 1);
    ASSERT_TRUE(other.leftTowards);
    EXPECT_EQ(other.leftTowards->x, scene.position.x) << "it leaves towards the scene";
    EXPECT_TRUE(leaving->Told("TryEnqueueTask none"));

    // Units already on the scene's own site are not sent again.
    scene.onsite = &other;
    scene.aar.clear();
    manager->GoToScene(scene);
    EXPECT_EQ(scene.aar.size(), 2u);
}

TEST_F(OrderGateTest, MovingAUnitOnSite) {
    StartDuty();
    FakeOnsite site;
    FakeMapUnit* unit = AddUnit("A");
    unit->onsite = &site;
    manager->MoveUnit(*unit, {7, 0, -8}, true);
    EXPECT_EQ(site.leaves, 1);
    EXPECT_TRUE(unit->Told("MoveToPosition 7,-8 take")) << "after it has left";
    site.canLeave = false;
    manager->MoveUnit(*unit, {7, 0, -8}, true);
    EXPECT_TRUE(unit->Told("radio unable"));
    unit->weather = true;
    unit->log.clear();
    manager->MoveUnit(*unit, {7, 0, -8}, true);
    EXPECT_EQ(unit->log, std::vector<std::string>{"radio immobilizedByWeather"});
}

// A scene marker that can end (its object destroyed).
class EndingScene : public engine::Component, public FakeScene {
public:
    EndingScene() : FakeScene("theft") {}
};

// An order to a unit waiting to leave its site runs at the leave, only if its
// scene still stands and no newer order has come since.
TEST_F(OrderGateTest, AnOrderWaitingForTheLeaveFromASite) {
    using Meanwhile = std::function<void(GameManager&, FakeMapUnit&)>;
    struct Case {
        const char* name;
        bool sceneEnds;
        Meanwhile meanwhile;
        std::vector<std::string> atLeave;
    };
    const Meanwhile nothing = [](GameManager&, FakeMapUnit&) {};
    const std::vector<Case> cases = {
        {"nothing happens meanwhile", false, nothing, {"AbortAllTasks", "TakeUnit true", "TryEnqueueTask none"}},
        {"the scene ends", true, nothing, {"AbortAllTasks"}},
        {"a newer order to a point", false,
         [](GameManager& m, FakeMapUnit& unit) { m.MoveUnit(unit, {7, 0, -8}, true); },
         {"MoveToPosition 7,-8 take"}},
        {"a newer order carried out at once (the unit is off the site)", false,
         [](GameManager& m, FakeMapUnit& unit) {
             unit.onsite = nullptr;
             m.MoveUnit(unit, {7, 0, -8}, true);
             unit.log.clear();
         },
         {}},
    };
    StartDuty();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeOnsite site;
        site.waits = true;
        FakeMapUnit* unit = AddUnit("Med");
        unit->onsite = &site;
        auto* scene = engine::GameObject::Create("Theft")->AddComponent<EndingScene>();
        manager->SelectUnit(unit);
        manager->GoToScene(*scene);
        ASSERT_EQ(site.waiting.size(), 1u);
        unit->log.clear();
        if (c.sceneEnds) engine::Object::Destroy(scene->gameObject());
        c.meanwhile(*manager, *unit);
        RunFrames(1);
        site.Leave();
        EXPECT_EQ(unit->log, c.atLeave);
        manager->DeselectAllUnits();
        fake.unitList.clear();
        engine::Object::Destroy(unit->gameObject());
        if (!c.sceneEnds) engine::Object::Destroy(scene->gameObject());
        RunFrames(1);
    }
}

// The waiting orders are kept only while they may still run: one that has
// run, or whose unit is gone, is let go at the next order.
TEST_F(OrderGateTest, WaitingOrdersOfGoneUnitsOrThatRanAreLetGo) {
    StartDuty();
    FakeOnsite ran, gone, stays;
    for (FakeOnsite* site : {&ran, &gone, &stays}) site->waits = true;
    FakeMapUnit* left = AddUnit("Left");
    FakeMapUnit* destroyed = AddUnit("Destroyed");
    FakeMapUnit* waiting = AddUnit("Waiting");
    left->onsite = &ran;
    destroyed->onsite = &gone;
    waiting->onsite = &stays;
    auto* scene = engine::GameObject::Create("Theft")->AddComponent<EndingScene>();
    manager->SelectUnit(left);
    manager->SelectUnitWithoutDeselect(destroyed, false);
    manager->SelectUnitWithoutDeselect(waiting, false);
    manager->GoToScene(*scene);
    EXPECT_EQ(OrderGate::WaitingOrders(), 3u);

    ran.Leave();
    manager->DeselectAllUnits();
    std::erase(fake.unitList, destroyed);
    engine::Object::Destroy(destroyed->gameObject());
    RunFrames(1);
    manager->MoveUnit(*waiting, {7, 0, -8}, true);
    EXPECT_EQ(OrderGate::WaitingOrders(), 1u) << "only the waiting unit's newer order";
    // The destroyed unit's site still runs its kept action: nothing happens.
    gone.Leave();
    waiting->log.clear();
    stays.Leave();
    EXPECT_EQ(waiting->log, std::vector<std::string>{"MoveToPosition 7,-8 take"});
    left->onsite = nullptr;
    manager->MoveUnit(*left, {1, 0, 1}, true);
    EXPECT_EQ(OrderGate::WaitingOrders(), 0u);
    engine::Object::Destroy(scene->gameObject());
    RunFrames(1);
}

TEST_F(OrderGateTest, Reinforcements) {
    StartDuty();
    const std::string op = ModelText::Get("text.aar.aar_the_operator");
    FakeScene scene("s2");
    auto* unit = engine::GameObject::Create("R")->AddComponent<FakeMapUnit>();
    fake.reinforcementUnit = unit;
    auto squad = std::make_shared<Squad>();
    manager->SpawnReinforcement(squad, {3, 0, -4}, &scene, "Backup");
    EXPECT_EQ(unit->log, (std::vector<std::string>{"AbortAllTasks", "radio reinforcement"}));
    EXPECT_EQ(scene.aar, std::vector<std::string>{"aar_order_reinforcements|" + op + "|Backup|Scene s2"});
    EXPECT_EQ(squad->DispatcherAssignedToPlace().x, 3.0f);
    EXPECT_TRUE(fake.Called("HookSelectedUnitPanel"));
    EXPECT_TRUE(fake.Called("UpdateUnitsList"));

    unit->log.clear();
    manager->SpawnReinforcement(squad, {3, 0, -4}, nullptr, "Backup");
    EXPECT_EQ(unit->log, (std::vector<std::string>{"AbortAllTasks", "EnqueueMoveTask 3,-4", "radio reinforcement"}));
}

// A selection order that would change nothing is no order (no line, and
// the unit keeps its state); the others change the selection and say so.
TEST_F(OrderGateTest, ASelectionThatChangesNothingIsNoOrder) {
    struct Case {
        const char* name;
        bool selectedBefore;
        bool dead;
        std::function<void(Order&)> shape;
        bool answer;
        bool selectedAfter;
        bool logged;
    };
    const std::vector<Case> cases = {
        {"adding a selected unit", true, false, [](Order& o) { o.addToSelection = true; }, false, true, false},
        {"adding an unselected unit", false, false, [](Order& o) { o.addToSelection = true; }, true, true, true},
        {"deselecting an unselected unit", false, false, [](Order& o) { o.deselect = true; }, false, false, false},
        {"deselecting a dead selected unit", true, true, [](Order& o) { o.deselect = true; }, true, false, true},
        {"keeping a selected unit selected", true, false, [](Order& o) { o.unlessSelected = true; }, true, true, false},
        {"selecting unless selected", false, false, [](Order& o) { o.unlessSelected = true; }, true, true, true},
        {"a second plain selection in a duty takes it out", true, false, [](Order&) {}, true, false, true},
        {"a dead unit is not selected", false, true, [](Order&) {}, false, false, false},
    };
    StartDuty();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->DeselectAllUnits();
        FakeMapUnit* unit = AddUnit("U");
        if (c.selectedBefore) manager->SelectUnit(unit);
        unit->dead = c.dead;
        Order order = Order::Of(Order::Kind::SELECT, {unit});
        c.shape(order);
        LogCapture log;
        EXPECT_EQ(Orders::Issue(order), c.answer);
        EXPECT_EQ(manager->IsSelected(unit), c.selectedAfter);
        EXPECT_EQ(log.Contains(LogLevel::Info, "Order: "), c.logged);
        manager->DeselectAllUnits();
        fake.unitList.clear();
        engine::Object::Destroy(unit->gameObject());
        RunFrames(1);
    }
    Order all = Order::Of(Order::Kind::SELECT, {});
    all.deselect = true;
    LogCapture log;
    EXPECT_FALSE(Orders::Issue(all)) << "an empty selection emptied";
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Order: "));
}

// A drag of something else ends over the unit tag it is released on: that
// tag's click selects nothing. A unit's own tag dragged still selects, and a
// deselection goes through whatever is held.
TEST_F(OrderGateTest, ADragOfSomethingElseSelectsNoUnit) {
    StartDuty();
    ASSERT_NE(input_.last, nullptr);
    DraggedThing scene;
    engine::Handle<engine::GameObject> tagObject = engine::GameObject::Create("tag");
    UnitTag* tag = tagObject->AddComponent<UnitTag>();
    struct Case {
        const char* name;
        IHoldable* held;
        bool deselect;
        bool selectedAfter;
    };
    const std::vector<Case> cases = {
        {"nothing held", nullptr, false, true},
        {"a scene's tag held", &scene, false, false},
        {"a unit's tag held", tag, false, true},
        {"a deselection with a scene's tag held", &scene, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMapUnit* unit = AddUnit("U");
        if (c.deselect) manager->SelectUnit(unit);
        unit->log.clear();
        input_.last->held = c.held;
        Order order = Order::Of(Order::Kind::SELECT, {unit});
        order.deselect = c.deselect;
        LogCapture log;
        EXPECT_EQ(Orders::Issue(order), c.held != &scene || c.deselect);
        EXPECT_EQ(manager->IsSelected(unit), c.selectedAfter);
        EXPECT_EQ(unit->Told("Select"), !c.deselect && c.selectedAfter);
        input_.last->held = nullptr;
        manager->DeselectAllUnits();
        fake.unitList.clear();
        engine::Object::Destroy(unit->gameObject());
        RunFrames(1);
    }
}

// Two standing scenes of one id: the recording names each by its place among
// those spawned before it, and the replay finds that same one (the id alone
// would take the oldest); once the older one is gone the newer is the first.
TEST_F(OrderGateTest, ARecordedSceneIsTheOneOfItsIdThatWasOrdered) {
    StartDuty();
    OrderRecording::Reset();
    FakeScene older("car"), other("fire"), newer("car");
    fake.sceneList = {&older, &other, &newer};
    FakeMapUnit* unit = AddUnit("A");
    ASSERT_TRUE(Orders::Issue(Order::ToScene({unit}, newer)));
    ASSERT_TRUE(Orders::Issue(Order::ToScene({unit}, older)));
    ASSERT_EQ(OrderRecording::Recorded().size(), 2u);
    EXPECT_EQ(OrderRecording::Recorded()[0].scene, "car#1");
    EXPECT_EQ(OrderRecording::Recorded()[1].scene, "car");

    struct Case {
        std::string name;
        std::vector<ISceneMarker*> standing;
        ISceneMarker* found;
    };
    const std::vector<Case> cases = {
        {"car#1", {&older, &other, &newer}, &newer},
        {"car", {&older, &other, &newer}, &older},
        {"car", {&other, &newer}, &newer},
        {"car#1", {&other, &newer}, nullptr},
        {"fire", {&older, &other, &newer}, &other},
        {"car#", {&older, &newer}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.sceneList = c.standing;
        RecordedOrder recorded;
        recorded.kind = static_cast<int32_t>(Order::Kind::TO_SCENE);
        recorded.scene = c.name;
        std::string error;
        const std::optional<Order> order = OrderRecording::Resolve(recorded, &error);
        EXPECT_EQ(order ? order->scene.Get() : nullptr, c.found);
        if (!c.found) {
            EXPECT_EQ(error, "no scene '" + c.name + "' on the map");
        }
    }
    OrderRecording::Reset();
}

}  // namespace
