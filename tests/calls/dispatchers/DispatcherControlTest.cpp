// Hired dispatchers at work: the binding of a dispatcher to districts, the
// rhythm of the turns, the shared pool, orders going round in circles,
// refused orders, calls for help and pay, with real districts and fakes of
// units and markers.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "calls/dispatchers/DispatcherController.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "incidents/live/Scene.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "mapdata/districts/DistrictBounds.h"
#include "model/people/Dispatcher.h"
#include "tests/calls/dispatchers/DispatcherFakes.h"
#include "tests/calls/radio/CallsModelServicesSwap.h"
#include "model/people/PersonDetails.h"

using namespace dispatchtest;
using Order = UnitSceneScore::OrderType;
using T = ManagementObject::ObjectType;

namespace {

const VehicleSpec kFireTruck{T::FIRE, 0, 100, 100, 0};

// Time, speech and the model services are replaced here, so a test moves time only by changing
// step or clock and reads what was spoken from said. Dispatchers are remembered so that TearDown
// can free their districts, and the fake units and scenes live as long as the fixture.
class DispatcherControl : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        model.emplace();
        // The lambdas read the members at each call, so assigning step or clock in the middle of a
        // test takes effect at the next update. They capture the fixture, which is why TearDown
        // must clear them.
        DispatcherHooks::gameTimeDelta = [this] { return step; };
        DispatcherHooks::frameClock = [this] { return clock; };
        DispatcherHooks::speak = [this](const std::string& id, Dispatcher&, District* d) {
            // Each spoken message is kept as "id@district", with "-" when there is no district.
            said.push_back(id + "@" + (d ? d->DistrictName() : std::string("-")));
        };
        // Static state of DistrictDispatcher outlives a test, so each one begins by clearing it.
        DistrictDispatcher::CleanStatic();
    }
    void TearDown() override {
        DispatcherHooks::gameTimeDelta = nullptr;
        DispatcherHooks::frameClock = nullptr;
        DispatcherHooks::speak = nullptr;
        // The loop runs over a copy, since RemoveArea takes the district out of the very list
        // being walked. This comes before the model services and the engine are taken down,
        // because letting a district go still works on live objects.
        for (auto& d : dispatchers)
            for (const auto& district : std::vector<std::weak_ptr<District>>(d->Districts))
                if (auto held = district.lock()) d->RemoveArea(held);
        model.reset();
        EngineFixture::TearDown();
    }
    // Makes a district with bounds that carry just an id and a name: MakeDistrict(37) has the id
    // 37 and the name "d37". The engine object owns the component, so the reference is good after
    // the local handle is gone.
    District& MakeDistrict(int64_t id) {
        auto object = engine::GameObject::Create("district " + std::to_string(id));
        auto* district = object->AddComponent<District>();
        district->DistrictBounds = std::make_shared<DistrictBounds>();
        district->DistrictBounds->id = id;
        district->DistrictBounds->name = "d" + std::to_string(id);
        return *district;
    }
    // The default of 5 actions a minute means one action every 60 / 5 = 12 game seconds, the
    // figure the timing tests build on. The salary grows with the rate, so dispatchers of
    // different rates can be told apart by their pay.
    std::shared_ptr<Dispatcher> MakeDispatcher(int apm = 5) {
        auto d = std::make_shared<Dispatcher>();
        d->ActionsPerMinute = apm;
        d->DispatcherSalary = 1000 * apm;
        dispatchers.push_back(d);
        return d;
    }
    std::shared_ptr<DispatcherController> ControllerOf(Dispatcher& d) { return DispatcherController::Of(d); }
    // Fakes outlive the test body: the tear-down lets the districts go.
    FakeUnit& NewUnit(std::shared_ptr<Squad> squad) {
        // Each fake has its own allocation, so references handed out earlier stay valid when the
        // vector grows.
        units.push_back(std::make_unique<FakeUnit>(std::move(squad)));
        return *units.back();
    }
    FakeScene& NewScene(int flags) {
        scenes.push_back(std::make_unique<FakeScene>(flags));
        return *scenes.back();
    }
    std::vector<std::unique_ptr<FakeUnit>> units;
    std::vector<std::unique_ptr<FakeScene>> scenes;

    std::optional<CallsModelServicesSwap> model;
    std::vector<std::shared_ptr<Dispatcher>> dispatchers;
    std::vector<std::string> said;
    float step = 1.0f / 60;
    double clock = 0;
};

}  // namespace

TEST_F(DispatcherControl, OrderNumbersFollowTheFirstAndLastDistrict) {
    District& a = MakeDistrict(1);
    District& b = MakeDistrict(2);
    auto first = MakeDispatcher();
    auto second = MakeDispatcher();
    first->AssignToArea(a.SharedHandle());
    // A positive number marks a working dispatcher. It drops to 0 with his last district, and a
    // later assignment gives a higher number instead of the old one.
    const int32_t number = first->OrderInList;
    EXPECT_GT(number, 0);
    EXPECT_TRUE(a.DistrictDispatcher);
    EXPECT_EQ(a.DistrictDispatcher->Dispatcher(), first.get());
    first->RemoveArea(a.SharedHandle());
    EXPECT_EQ(first->OrderInList, 0);
    EXPECT_FALSE(a.DistrictDispatcher) << "the district no longer shows the dispatcher";
    first->AssignToArea(a.SharedHandle());
    EXPECT_GT(first->OrderInList, number);

    // The district moves to the second dispatcher: the first loses it, its
    // number and its turn.
    second->AssignToArea(b.SharedHandle());
    EXPECT_EQ(DispatchersManager::Current().Working().size(), 2u);
    second->AssignToArea(a.SharedHandle());
    EXPECT_FALSE(first->HoldsDistrict(a));
    EXPECT_EQ(first->OrderInList, 0);
    EXPECT_EQ(a.DistrictDispatcher->Dispatcher(), second.get());
    // The second dispatcher now holds both districts but counts once among the working; the first
    // has none left and is gone from the list.
    const auto working = DispatchersManager::Current().Working();
    ASSERT_EQ(working.size(), 1u);
    EXPECT_EQ(&working.front()->DispatcherPerson(), second.get());
}

TEST_F(DispatcherControl, LoadedDispatcherIsBoundAgainInCityOrderAndLaterNumbersStayAbove) {
    auto cityObject = engine::GameObject::Create("city");
    auto* city = cityObject->AddComponent<CityArea>();
    District& d9 = MakeDistrict(9);
    District& d5 = MakeDistrict(5);
    District& d7 = MakeDistrict(7);
    // The city lists 9, 5, 7 while the saved ids are 7, 9. The binding follows the city, so the
    // result is 9 then 7, and 5 is left out because it was not saved.
    city->Districts = {engine::Handle<District>(&d9), engine::Handle<District>(&d5), engine::Handle<District>(&d7)};
    auto loaded = MakeDispatcher();
    loaded->DistrictsId = {7, 9};
    // Stands for a saved number well above the running counter. The counter has to catch up on
    // loading, or the dispatcher assigned next would get a lower number than the loaded one.
    loaded->OrderInList = Dispatcher::assignedDispatchers() + 40;
    loaded->CheckIfShouldBeAssigned(*city);
    ASSERT_EQ(ControllerOf(*loaded)->Districts().size(), 2u);
    EXPECT_EQ(ControllerOf(*loaded)->Districts()[0], &d9);
    EXPECT_EQ(ControllerOf(*loaded)->Districts()[1], &d7);
    EXPECT_FALSE(d5.DistrictDispatcher);
    auto later = MakeDispatcher();
    later->AssignToArea(d5.SharedHandle());
    EXPECT_GT(later->OrderInList, loaded->OrderInList);
}

TEST_F(DispatcherControl, ActsEveryTwelveGameSecondsAloneAndEveryTwentyFourInTwo) {
    // One dispatcher at 5 actions a minute acts every 12 seconds. With two in the same manager
    // each acts every 24, so a second dispatcher does not raise the overall number of actions.
    for (int count : {1, 2}) {
        SCOPED_TRACE(count);
        std::vector<std::shared_ptr<DispatcherController>> controllers;
        // A manager of the test's own, so that only the controllers added here share the turns.
        DispatchersManager manager;
        for (int i = 0; i < count; ++i) {
            auto person = MakeDispatcher(5);
            controllers.push_back(ControllerOf(*person));
            controllers.back()->AddDistrict(MakeDistrict(100 + i));
            manager.AddDispatcher(controllers.back());
        }
        std::vector<double> actions;
        double gameTime = 0;
        // 80 game seconds at 60 frames each leave room for three actions even at the slower
        // rhythm: 3 * 24 = 72.
        for (int frame = 0; frame < 60 * 80; ++frame) {
            const float before = controllers[0]->Timer();
            manager.CustomUpdate();
            gameTime += step;
            // The timer only grows between actions and falls when the controller acts, so a drop
            // marks an action.
            if (controllers[0]->Timer() < before) actions.push_back(gameTime);
        }
        ASSERT_GE(actions.size(), 3u);
        // Measured from the second action to the third, so the way the first one falls after the
        // start does not matter. The tolerance of 0.1 seconds for each dispatcher equals six
        // frames.
        const double gap = actions[2] - actions[1];
        EXPECT_NEAR(gap, 12.0 * count, 0.1 * count);
    }
}

TEST_F(DispatcherControl, PausedTimersStandStillButADueControllerActsOnce) {
    auto person = MakeDispatcher(5);
    auto controller = ControllerOf(*person);
    District& district = MakeDistrict(3);
    controller->AddDistrict(district);
    DispatchersManager manager;
    manager.AddDispatcher(controller);
    // With no game time passing, ten updates add nothing to the timer.
    step = 0;
    for (int i = 0; i < 10; ++i) manager.CustomUpdate();
    EXPECT_FLOAT_EQ(controller->Timer(), 0);
    // 13 seconds is just past the 12 second cooldown, so the controller is due when time stops
    // again.
    step = 13;
    manager.CustomUpdate();  // gathers past the cooldown
    step = 0;
    int actions = 0;
    for (int i = 0; i < 10; ++i) {
        const float before = controller->Timer();
        manager.CustomUpdate();
        if (controller->Timer() < before) ++actions;
    }
    // The due action is carried out although time stands still. It resets the timer, which cannot
    // grow at a step of 0, so the other paused updates do nothing.
    EXPECT_EQ(actions, 1);
}

TEST_F(DispatcherControl, DistrictsTakeTurnsOverOneSharedPool) {
    auto person = MakeDispatcher(5);
    auto controller = ControllerOf(*person);
    District& a = MakeDistrict(11);
    District& b = MakeDistrict(12);
    District& c = MakeDistrict(13);
    FakeUnit& unit = NewUnit(MakeSquad(kFireTruck, {}, 0, 50));
    unit.controlled = true;
    // The unit belongs to the third district alone, which makes it a test of the pool: orders from
    // the turns of the other two can reach it only through the shared resources.
    c.RegisterUnit(&unit);
    // AddDistrict makes the district's dispatcher in the controller, and AssignDispatcher hands it
    // to the district. Both halves are done by hand here because the test does not go through
    // AssignToArea.
    for (District* d : {&a, &b, &c}) d->AssignDispatcher(controller->AddDistrict(*d));
    EXPECT_EQ(controller->DistrictDispatcherOf(a)->Resources(), controller->DistrictDispatcherOf(c)->Resources());
    EXPECT_EQ(unit.dispatcher, c.DistrictDispatcher.get());
    std::vector<int> turns;
    // One update with a step of 12 fills the cooldown and the next one acts, leaving the timer at
    // 0. Eight updates therefore give four turns.
    step = 12;
    for (int i = 0; i < 8; ++i) {
        controller->CustomUpdate();
        if (controller->Timer() == 0) turns.push_back(controller->DistrictIndex());
    }
    // With three districts the index goes 1, 2 and back to 0, then starts over.
    EXPECT_EQ(turns, (std::vector<int>{1, 2, 0, 1}));
    // Four turns make four orders to base. If the unit was taken from the dispatcher for repeated
    // orders, one of them was not given, and the subtraction allows for that.
    EXPECT_EQ(unit.toBase, 4 - unit.takenFromDispatcher) << "every district's turn orders the shared pool's unit";
    // TearDown only walks the districts in the dispatcher's own list, so those bound directly
    // through the controller are released here.
    for (District* d : {&a, &b, &c}) d->RemoveDispatcher(false);
    c.UnregisterUnit(&unit);
}

TEST_F(DispatcherControl, OrdersGoingRoundInCirclesTakeTheUnitFromTheDispatcher) {
    auto person = MakeDispatcher();
    District& district = MakeDistrict(21);
    person->AssignToArea(district.SharedHandle());
    // The district holds its dispatcher through a more general type, and SendUnit and the pool are
    // reached on DistrictDispatcher itself.
    auto* dispatcher = dynamic_cast<DistrictDispatcher*>(district.DistrictDispatcher.get());
    ASSERT_NE(dispatcher, nullptr);
    struct Case {
        const char* name;
        std::vector<int> scenes;
    };
    // Two patterns count as circling: going back and forth between two scenes, and the same order
    // over and over. Both are caught at the fourth order.
    for (const Case& c : {Case{"A, B, A, B", {0, 1, 0, 1}}, Case{"four equal orders", {0, 0, 0, 0}}}) {
        SCOPED_TRACE(c.name);
        FakeUnit& unit = NewUnit(MakeSquad(kFireTruck, {}, 0, 100));
        // Each case has a new unit and new scenes, so the order history of the first cannot count
        // towards the second.
        FakeScene* both[] = {&NewScene(4), &NewScene(4)};
        dispatcher->AddUnit(View<IDispatchedUnit>(&unit));
        std::vector<bool> given;
        for (int s : c.scenes) {
            auto order = std::make_shared<UnitSceneScore>();
            order->Init(View<IDispatchedUnit>(&unit), View<IDispatchedScene>(both[s]), 3);
            given.push_back(dispatcher->SendUnit(order));
        }
        // The order that completes the circle is not carried out: SendUnit returns false, the unit
        // has been given three solve orders, and it leaves both the dispatcher and the pool.
        EXPECT_EQ(given, (std::vector<bool>{true, true, true, false}));
        EXPECT_EQ(unit.takenFromDispatcher, 1);
        EXPECT_EQ(unit.solveOrders, 3);
        EXPECT_FALSE(dispatcher->Resources()->HasUnit(&unit));
    }
}

TEST_F(DispatcherControl, RefusedOrderIsMarkedFailedAndNotProposedAgain) {
    auto person = MakeDispatcher();
    District& district = MakeDistrict(22);
    person->AssignToArea(district.SharedHandle());
    auto* dispatcher = dynamic_cast<DistrictDispatcher*>(district.DistrictDispatcher.get());
    FakeUnit& unit = NewUnit(MakeSquad(kFireTruck, {}, 0, 100));
    FakeScene& scene = NewScene(4);
    // The scene turns down the interaction, so the order is tried once but never reaches the unit.
    scene.refuse = true;
    dispatcher->AddUnit(View<IDispatchedUnit>(&unit));
    dispatcher->AddScene(View<IDispatchedScene>(&scene));
    dispatcher->MakeAction();
    EXPECT_EQ(scene.interactions, 1);
    EXPECT_EQ(unit.solveOrders, 0);
    // A refused order stays in the unit's history with its failed mark. The second MakeAction
    // below sees the same unit and scene and still leaves the pair alone.
    const OrderHistory* history = dispatcher->Resources()->HistoryOf(&unit);
    ASSERT_TRUE(history && history->First().order);
    EXPECT_TRUE(history->First().order->Failed);
    dispatcher->MakeAction();
    EXPECT_EQ(scene.interactions, 1) << "not proposed again";
}

TEST_F(DispatcherControl, CallsForHelpAtMostEveryThirtySecondsWithMoreThanThreeScenesAUnit) {
    // With two units, 7 scenes make 3.5 a unit, which is over the limit of three. 6 scenes make
    // exactly 3, which is not more than three, so no call goes out.
    for (int sceneCount : {7, 6}) {
        SCOPED_TRACE(sceneCount);
        said.clear();
        // Clears what the first round left behind. Otherwise the silence expected with 6 scenes
        // could come from the calls already made with 7, as the clock goes back to 100.
        DistrictDispatcher::CleanStatic();
        auto person = MakeDispatcher();
        District& district = MakeDistrict(30 + sceneCount);
        person->AssignToArea(district.SharedHandle());
        auto* dispatcher = dynamic_cast<DistrictDispatcher*>(district.DistrictDispatcher.get());
        for (int i = 0; i < 2; ++i) {
            FakeUnit& unit = NewUnit(MakeSquad(kFireTruck, {}, 0, 100));
            unit.task = IDispatchedUnit::Task::OTHER;
            dispatcher->AddUnit(View<IDispatchedUnit>(&unit));
        }
        for (int i = 0; i < sceneCount; ++i) dispatcher->AddScene(View<IDispatchedScene>(&NewScene(2)));
        int calls = 0;
        // Checks every 5 seconds from 100 to 165, fourteen in all. Calls go out at 100, 130 and
        // 160; the next would be due at 190.
        for (clock = 100; clock < 170; clock += 5) {
            dispatcher->CheckingNeedHelp();
            calls = static_cast<int>(said.size());
        }
        EXPECT_EQ(calls, sceneCount == 7 ? 3 : 0) << "at 100, 130 and 160";
        if (sceneCount == 7) { EXPECT_EQ(said.front(), "opneedhelp@" + district.DistrictName()); }
        person->RemoveArea(district.SharedHandle());
    }
}

TEST_F(DispatcherControl, PaidWhenWorkingAtTheDutyStartOrDuringIt) {
    DispatchersManager manager;
    auto early = MakeDispatcher(2), stopped = MakeDispatcher(3), late = MakeDispatcher(4);
    manager.AddDispatcher(ControllerOf(*early));
    manager.AddDispatcher(ControllerOf(*stopped));
    // Removed before the duty starts, so he is not paid although he had been added.
    manager.RemoveDispacher(*ControllerOf(*stopped));
    manager.DutyStarted();
    EXPECT_EQ(manager.GetDispatchersSalaries(), early->GetSalary());
    manager.AddDispatcher(ControllerOf(*late));
    // Being added during the duty is enough: removing him at once does not take him off the
    // payroll.
    manager.RemoveDispacher(*ControllerOf(*late));
    EXPECT_EQ(manager.GetDispatchersSalaries(), early->GetSalary() + late->GetSalary())
        << "started during the duty, stopped again: still paid";
}

TEST_F(DispatcherControl, ADistrictTakenAwayTakesItsUnitsAndScenesOutOfThePool) {
    auto person = MakeDispatcher();
    District& kept = MakeDistrict(41);
    District& lost = MakeDistrict(42);
    FakeUnit& keptUnit = NewUnit(MakeSquad(kFireTruck));
    FakeUnit& lostUnit = NewUnit(MakeSquad(kFireTruck));
    // The units and the scene are registered before any dispatcher is assigned, so the pool is
    // filled by AssignToArea taking over what each district already has.
    keptUnit.controlled = lostUnit.controlled = true;
    FakeScene& lostScene = NewScene(4);
    kept.RegisterUnit(&keptUnit);
    lost.RegisterUnit(&lostUnit);
    lost.RegisterScene(&lostScene);
    person->AssignToArea(kept.SharedHandle());
    person->AssignToArea(lost.SharedHandle());
    // Holds the shared pool itself, so the checks after RemoveArea look at the same object and not
    // at a new one.
    auto pool = ControllerOf(*person)->Resources();
    EXPECT_EQ(pool->units.size(), 2u);
    EXPECT_EQ(pool->scenes.size(), 1u);
    person->RemoveArea(lost.SharedHandle());
    EXPECT_FALSE(pool->HasUnit(&lostUnit));
    EXPECT_FALSE(pool->HasScene(&lostScene));
    EXPECT_TRUE(pool->HasUnit(&keptUnit));
    // The unit's own link is cut as well as its entry in the pool; a unit still pointing at its
    // old dispatcher would take itself for dispatched.
    EXPECT_EQ(lostUnit.dispatcher, nullptr);
    EXPECT_FALSE(lost.DistrictDispatcher);
    kept.UnregisterUnit(&keptUnit);
    lost.UnregisterUnit(&lostUnit);
    lost.UnregisterScene(&lostScene);
}

// A district keeps its units and markers by address: a dispatcher taking it
// must put them in his pool in an order of their own (by name, then place),
// or the first of equal scores would differ from one run of a game to the next.
TEST_F(DispatcherControl, ADistrictJoinsThePoolInTheSameOrderWhereverItsObjectsLie) {
    auto person = MakeDispatcher();
    District& district = MakeDistrict(51);
    // Names in an order that neither the objects' making nor their
    // addresses follow.
    const std::vector<std::string> names = {"Unit 4", "Unit 1", "Unit 7", "Unit 2", "Unit 8", "Unit 5", "Unit 3", "Unit 6"};
    for (const std::string& name : names) {
        FakeUnit& unit = NewUnit(MakeSquad(kFireTruck));
        unit.squad->Name = name;
        unit.controlled = true;
        district.RegisterUnit(&unit);
        FakeScene& scene = NewScene(4);
        scene.name = "scene";
        // The place comes from the digit in the unit's name, so "Unit 4" brings a scene at x = 4.
        // All the scenes share one name, which leaves the place alone to order them. This works
        // for single digits only.
        scene.position = {static_cast<float>(name.back() - '0'), 0, 0};
        district.RegisterScene(&scene);
    }
    person->AssignToArea(district.SharedHandle());
    auto pool = ControllerOf(*person)->Resources();
    std::vector<std::string> unitOrder;
    // Read straight from the pool without sorting, since the order itself is what is tested.
    for (const auto& unit : pool->units) unitOrder.push_back(unit->Name());
    std::vector<float> sceneOrder;
    for (const auto& entry : pool->scenes) sceneOrder.push_back(entry.scene->Position().x);
    EXPECT_EQ(unitOrder, (std::vector<std::string>{"Unit 1", "Unit 2", "Unit 3", "Unit 4", "Unit 5", "Unit 6",
                                                   "Unit 7", "Unit 8"}));
    EXPECT_EQ(sceneOrder, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8})) << "markers of one name go by place";
    person->RemoveArea(district.SharedHandle());
    for (auto& unit : units) district.UnregisterUnit(unit.get());
    for (auto& scene : scenes) district.UnregisterScene(scene.get());
}

// At a duty's start the district hands its units back to the dispatcher in
// its own (address) order: those taken from him rejoin the pool by name too.
TEST_F(DispatcherControl, UnitsHandedBackAtADutysStartJoinThePoolByName) {
    // A fake that really rejoins its dispatcher when the district asks it to, by way of its home
    // district. Without a dispatcher there it does nothing.
    struct ReturningUnit : FakeUnit {
        using FakeUnit::FakeUnit;
        District* home = nullptr;
        void ReturnToDispatcher() override {
            if (home && home->DistrictDispatcher) home->DistrictDispatcher->AddUnit(this);
        }
    };
    auto person = MakeDispatcher();
    District& district = MakeDistrict(52);
    std::vector<std::unique_ptr<ReturningUnit>> returning;
    for (const char* name : {"Unit 6", "Unit 3", "Unit 8", "Unit 1", "Unit 5", "Unit 2", "Unit 7", "Unit 4"}) {
        returning.push_back(std::make_unique<ReturningUnit>(MakeSquad(kFireTruck)));
        returning.back()->squad->Name = name;
        returning.back()->controlled = true;
        returning.back()->home = &district;
        district.RegisterUnit(returning.back().get());
    }
    person->AssignToArea(district.SharedHandle());
    auto pool = ControllerOf(*person)->Resources();
    // Taken in the order they were made, so the pool's own order is lost.
    for (auto& unit : returning) unit->TakeFromDispatcher();
    ASSERT_TRUE(pool->units.empty());
    // The district calls ReturnToDispatcher on its units in its own order, and AddUnit must put
    // each in its place by name as it arrives.
    district.OnDutyStarted();
    std::vector<std::string> order;
    for (const auto& unit : pool->units) order.push_back(unit->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"Unit 1", "Unit 2", "Unit 3", "Unit 4", "Unit 5", "Unit 6", "Unit 7",
                                               "Unit 8"}));
    // These units are local to the test and die at its end, while the district knows them by
    // address, so both the dispatcher and the district must let them go here.
    person->RemoveArea(district.SharedHandle());
    for (auto& unit : returning) district.UnregisterUnit(unit.get());
}

// A pool holds map markers through their views: a destroyed marker reads as
// gone, and a marker made afterwards gets a view of its own (no history, no
// failed orders of the old one).
TEST_F(DispatcherControl, AMarkerDestroyedReadsAsGoneAndANewOneStartsClean) {
    auto first = engine::GameObject::Create("marker");
    auto* scene = first->AddComponent<Scene>();
    std::shared_ptr<IDispatchedScene> view = DispatchTargets::SceneOf(scene);
    ASSERT_TRUE(view && view->Alive());
    EXPECT_EQ(DispatchTargets::SceneOf(scene), view) << "the same live marker, the same view";
    engine::Object::Destroy(first.Get());
    // The view is still held after the marker is destroyed and must answer without touching the
    // dead object.
    EXPECT_FALSE(view->Alive());
    auto second = engine::GameObject::Create("marker");
    std::shared_ptr<IDispatchedScene> next = DispatchTargets::SceneOf(second->AddComponent<Scene>());
    ASSERT_TRUE(next && next->Alive());
    // The old view is kept alive up to this point, so its address cannot be reused and the
    // comparison of pointers really tells the two apart.
    EXPECT_NE(next, view);
}

// With injured on a site, a squad may leave only while another stays. Two
// medical squads sent back to the site they were working, or given their
// solve order at once while their leave from a site was still pending (whose
// hand-over then aborted the new work), pulled each other off the site in
// turn and the scene stood. A unit working the scene is not sent to it again;
// a unit on another site is left to the interaction, which orders it once it
// has left.
TEST_F(DispatcherControl, UnitsOnASiteAreSentThroughTheirLeaveOrNotAtAll) {
    auto person = MakeDispatcher();
    District& district = MakeDistrict(23);
    person->AssignToArea(district.SharedHandle());
    auto* dispatcher = dynamic_cast<DistrictDispatcher*>(district.DistrictDispatcher.get());
    ASSERT_NE(dispatcher, nullptr);
    const VehicleSpec ambulance{T::MEDICAL, 1, 0, 100, 0};
    enum Where { THIS_SITE, OTHER_SITE, NO_SITE };
    struct Case {
        const char* name;
        Order order;
        Where where;
        int interactions, solveOrders;
    };
    // The last two numbers are the interactions the scene sees and the solve orders the unit gets.
    // On this site both are 0, since the work goes on undisturbed. From another site the scene is
    // asked once but no solve order is given yet. On the road the unit gets both.
    for (const Case& c : {Case{"solve, working this site", Order::GO_TO_SCENE, THIS_SITE, 0, 0},
                          Case{"go and wait, working this site", Order::GO_TO_SCENE_AND_WAIT, THIS_SITE, 0, 0},
                          Case{"solve, working another site", Order::GO_TO_SCENE, OTHER_SITE, 1, 0},
                          Case{"go and wait, working another site", Order::GO_TO_SCENE_AND_WAIT, OTHER_SITE, 1, 0},
                          Case{"solve, on the road", Order::GO_TO_SCENE, NO_SITE, 1, 1}}) {
        SCOPED_TRACE(c.name);
        // The two stages live for one case only, so the scene and the unit that point to them must
        // leave the pool before the loop body ends.
        FakeStage here, elsewhere;
        FakeScene& scene = NewScene(2);
        scene.onsite = &here;
        FakeUnit& unit = NewUnit(MakeSquad(ambulance));
        unit.task = IDispatchedUnit::Task::OTHER;
        if (c.where != NO_SITE) {
            FakeStage& site = c.where == THIS_SITE ? here : elsewhere;
            // The link is set on both sides, the unit naming its stage and the stage listing the
            // squad, so either way of asking gives the same answer.
            unit.onsite = &site;
            site.squads.push_back(unit.squad.get());
        }
        dispatcher->AddUnit(View<IDispatchedUnit>(&unit));
        dispatcher->AddScene(View<IDispatchedScene>(&scene));
        auto order = std::make_shared<UnitSceneScore>();
        order->Init(View<IDispatchedUnit>(&unit), View<IDispatchedScene>(&scene), 3);
        // Init comes first and the kind of order is set afterwards, so one set-up serves both
        // kinds.
        order->ChangeOrder(c.order);
        // Even the cases that send nothing return true and leave the order unfailed. A false or a
        // failed mark would mean a refusal, and the pair would not be proposed again.
        EXPECT_TRUE(dispatcher->SendUnit(order));
        EXPECT_FALSE(order->Failed);
        // Adds both kinds of interaction, as the table only says whether the scene was asked, not
        // in which way.
        EXPECT_EQ(scene.interactions + scene.togetherInteractions, c.interactions);
        EXPECT_EQ(unit.solveOrders, c.solveOrders);
        const auto& entries = dispatcher->Resources()->scenes;
        const auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.scene.get() == &scene; });
        ASSERT_NE(entry, entries.end());
        // The unit is listed once in every case, also when it was already working there and no
        // order went out.
        EXPECT_EQ(entry->sentByDispatcher, std::vector<IDispatchedUnit*>{&unit}) << "counted as sent there";
        dispatcher->RemoveScene(scene);
        dispatcher->RemoveUnit(unit);
    }
}
