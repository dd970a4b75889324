// The duty controller's unit selection, control groups and orders, on
// recording map units, scene markers and an on-site scene.
#include <gtest/gtest.h>

#include <functional>

#include "../InputFixture.h"
#include "engine/log/Log.h"
#include "model/game/ModelText.h"
#include "model/squads/FacilityInstance.h"
#include "model/statistics/StatisticsIncident.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Units = std::vector<ISquadUnit*>;

class SelectionOrdersTest : public InputFixture {};

TEST_F(SelectionOrdersTest, ASecondClickDeselectsInADutyAndMarksTheLabelAgainInManagement) {
    FakeMapUnit* unit = AddUnit("A");
    manager->StartInManagementDeployment(true);
    manager->SelectUnit(unit, false, true);
    manager->SelectUnit(unit, false, true);
    EXPECT_EQ(manager->SelectedUnits(), Units{unit});
    EXPECT_EQ(fake.Count("SelectSquadLabel clicked"), 2u);
    EXPECT_FALSE(unit->Told("radio choose")) << "no radio in management";

    manager->StartDuty(false);
    manager->DeselectAllUnits();
    unit->log.clear();
    int selectedEvents = 0;
    auto sub = manager->OnUnitSelected.Subscribe([&](ISquadUnit& u) { selectedEvents += &u == unit; });
    manager->SelectUnit(unit);
    EXPECT_EQ(manager->SelectedUnits(), Units{unit});
    EXPECT_EQ(unit->log, (std::vector<std::string>{"Select", "radio choose"}));
    EXPECT_EQ(view.followSpeed, 5.0f) << "the camera follows the unit";
    manager->SelectUnit(unit);
    EXPECT_TRUE(manager->SelectedUnits().empty());
    EXPECT_TRUE(unit->Told("Deselect"));
    EXPECT_EQ(selectedEvents, 1);

    unit->weather = true;
    manager->SelectUnit(unit);
    EXPECT_TRUE(unit->Told("radio immobilizedByWeather"));
    unit->dead = true;
    manager->DeselectAllUnits();
    manager->SelectUnit(unit);
    EXPECT_TRUE(manager->SelectedUnits().empty()) << "a dead unit is not selected";
}

TEST_F(SelectionOrdersTest, ControlGroups) {
    StartDuty();
    FakeMapUnit* a = AddUnit("A");
    FakeMapUnit* b = AddUnit("B");
    manager->SelectUnit(a);
    manager->SelectUnitWithoutDeselect(b, false);
    manager->CreateUnitGroup(0);
    ASSERT_TRUE(game->unitGroups[0]);
    EXPECT_EQ(game->unitGroups[0]->size(), 2u);
    EXPECT_EQ(a->squad->groupIds, std::vector<int>{0});
    EXPECT_TRUE(a->Told("UpdateGroups"));

    // An empty selection keeps the group it would have replaced.
    manager->DeselectAllUnits();
    manager->CreateUnitGroup(0);
    EXPECT_EQ(game->unitGroups[0]->size(), 2u);
    EXPECT_EQ(b->squad->groupIds, std::vector<int>{0});

    manager->SelectUnitGroup(0);
    EXPECT_EQ(manager->SelectedUnits(), (Units{a, b}));
    EXPECT_TRUE(b->Told("radio callall")) << "the last selected says it";
    EXPECT_FALSE(a->Told("radio callall"));

    // A new group from the selection takes the digit from the squads before.
    manager->DeselectAllUnits();
    manager->SelectUnit(a);
    manager->CreateUnitGroup(0);
    EXPECT_EQ(*game->unitGroups[0], std::vector<std::shared_ptr<Squad>>{a->squad});
    EXPECT_TRUE(b->squad->groupIds.empty());

    // A group whose squads were all sold: the entries go, the selection
    // empties, and nobody speaks.
    a->log.clear();
    b->log.clear();
    auto soldSquad = std::make_shared<Squad>();
    soldSquad->groupIds = {3};
    game->unitGroups[3] = std::make_shared<std::vector<std::shared_ptr<Squad>>>(
        std::vector<std::shared_ptr<Squad>>{nullptr, soldSquad, nullptr});
    manager->SelectUnit(b);
    manager->SelectUnitGroup(3);
    EXPECT_TRUE(manager->SelectedUnits().empty());
    EXPECT_EQ(*game->unitGroups[3], std::vector<std::shared_ptr<Squad>>{soldSquad});
    EXPECT_FALSE(a->Told("radio callall") || b->Told("radio callall"));
}

TEST_F(SelectionOrdersTest, SelectNextUnitSkipsTheDead) {
    StartDuty();
    struct Case {
        const char* name;
        std::vector<bool> dead;
        int expected;  // index of the unit selected afterwards
    } cases[] = {
        {"A, B (dead), C picks C", {false, true, false}, 2},
        {"A, B (dead) changes nothing", {false, true}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.unitList.clear();
        manager->DeselectAllUnits();
        std::vector<FakeMapUnit*> units;
        for (std::size_t i = 0; i < c.dead.size(); ++i) units.push_back(AddUnit(std::string(1, char('A' + i))));
        manager->SelectUnit(units[0]);
        for (std::size_t i = 0; i < c.dead.size(); ++i) units[i]->dead = c.dead[i];
        manager->SelectNextUnit(0);
        EXPECT_EQ(manager->SelectedUnits(), Units{units[static_cast<std::size_t>(c.expected)]});
    }
    for (ISquadUnit* u : fake.unitList) static_cast<FakeMapUnit*>(u)->dead = true;
    LogCapture log;
    manager->SelectNextUnit(0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "There is no unit to select, all units are dead"));
}

TEST_F(SelectionOrdersTest, AUnitDestroyedSinceItWasSelectedIsDroppedNeverCalled) {
    StartDuty();
    FakeMapUnit* a = AddUnit("A");
    FakeMapUnit* b = AddUnit("B");
    manager->SelectUnit(a);
    manager->SelectUnitWithoutDeselect(b, false);
    fake.unitList = {b};
    engine::Object::Destroy(a->gameObject());
    RunFrames(1);  // a's memory is gone after this frame
    manager->SelectedUnitsMove({1, 0, -1});
    manager->SelectedUnitsSirenMove();
    EXPECT_EQ(manager->SelectedUnits(), Units{b});
    EXPECT_TRUE(b->Told("MoveToPosition 1,-1 take"));
    manager->DeselectAllUnits();
    EXPECT_TRUE(manager->SelectedUnits().empty());
}

TEST_F(SelectionOrdersTest, TheDutyEndEmptiesTheSelection) {
    StartDuty(1);
    FakeMapUnit* a = AddUnit("A");
    manager->SelectUnit(a);
    ASSERT_TRUE(RunToEnd(2000));
    EXPECT_TRUE(manager->SelectedUnits().empty());
    EXPECT_TRUE(a->Told("Deselect"));
}

TEST_F(SelectionOrdersTest, SendingUnitsToAScene) {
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
    EXPECT_TRUE(log.Contains(LogLevel::Info, "going to i_s1"));
    // Every unit's after-action line is written, the busy one's too.
    EXPECT_EQ(scene.aar, (std::vector<std::string>{"aar_squad_order_solve|" + op + "|Free|Scene s1",
                                                    "aar_squad_order_solve|" + op + "|Stuck|Scene s1",
                                                    "aar_squad_order_solve|" + op + "|Leaving|Scene s1"}));
    EXPECT_EQ(free->log, (std::vector<std::string>{"Select", "radio choose", "MakeSolveSceneTask s1", "AbortAllTasks",
                                                   "TakeUnit true", "TryEnqueueTask"}));
    EXPECT_TRUE(stuck->Told("radio unable"));
    EXPECT_FALSE(stuck->Told("TryEnqueueTask")) << "it keeps working";
    EXPECT_EQ(other.leaves, 1);
    ASSERT_TRUE(other.leftTowards);
    EXPECT_EQ(other.leftTowards->x, scene.position.x) << "it leaves towards the scene";
    EXPECT_TRUE(leaving->Told("TryEnqueueTask"));

    // Units already on the scene's own site are not sent again.
    scene.onsite = &other;
    scene.aar.clear();
    manager->GoToScene(scene);
    EXPECT_EQ(scene.aar.size(), 2u);
}

TEST_F(SelectionOrdersTest, MovingAUnitOnSite) {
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
TEST_F(SelectionOrdersTest, AnOrderWaitingForTheLeaveFromASite) {
    using Meanwhile = std::function<void(GameManager&, FakeMapUnit&)>;
    struct Case {
        const char* name;
        bool sceneEnds;
        Meanwhile meanwhile;
        std::vector<std::string> atLeave;
    };
    const Meanwhile nothing = [](GameManager&, FakeMapUnit&) {};
    const std::vector<Case> cases = {
        {"nothing happens meanwhile", false, nothing, {"AbortAllTasks", "TakeUnit true", "TryEnqueueTask"}},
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
TEST_F(SelectionOrdersTest, WaitingOrdersOfGoneUnitsOrThatRanAreLetGo) {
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
    EXPECT_EQ(manager->WaitingOrders(), 3u);

    ran.Leave();
    manager->DeselectAllUnits();
    std::erase(fake.unitList, destroyed);
    engine::Object::Destroy(destroyed->gameObject());
    RunFrames(1);
    manager->MoveUnit(*waiting, {7, 0, -8}, true);
    EXPECT_EQ(manager->WaitingOrders(), 1u) << "only the waiting unit's newer order";
    // The destroyed unit's site still runs its kept action: nothing happens.
    gone.Leave();
    waiting->log.clear();
    stays.Leave();
    EXPECT_EQ(waiting->log, std::vector<std::string>{"MoveToPosition 7,-8 take"});
    left->onsite = nullptr;
    manager->MoveUnit(*left, {1, 0, 1}, true);
    EXPECT_EQ(manager->WaitingOrders(), 0u);
    engine::Object::Destroy(scene->gameObject());
    RunFrames(1);
}

TEST_F(SelectionOrdersTest, Reinforcements) {
    StartDuty();
    const std::string op = ModelText::Get("text.aar.aar_the_operator");
    FakeScene scene("s2");
    auto* unit = engine::GameObject::Create("R")->AddComponent<FakeMapUnit>();
    fake.reinforcementUnit = unit;
    auto squad = std::make_shared<Squad>();
    manager->SpawnReinforcement(squad, {3, 0, -4}, &scene, "Backup");
    EXPECT_EQ(unit->log, (std::vector<std::string>{"AbortAllTasks", "EnqueueSolveIncidentTask s2 move",
                                                   "radio reinforcement"}));
    EXPECT_EQ(scene.aar, std::vector<std::string>{"aar_order_reinforcements|" + op + "|Backup|Scene s2"});
    EXPECT_EQ(squad->DispatcherAssignedToPlace().x, 3.0f);
    EXPECT_TRUE(fake.Called("HookSelectedUnitPanel"));
    EXPECT_TRUE(fake.Called("UpdateUnitsList"));

    unit->log.clear();
    manager->SpawnReinforcement(squad, {3, 0, -4}, nullptr, "Backup");
    EXPECT_EQ(unit->log, (std::vector<std::string>{"AbortAllTasks", "EnqueueMoveTask 3,-4", "radio reinforcement"}));
}

TEST_F(SelectionOrdersTest, SceneListAndTheWaitingScenesDump) {
    StartDuty(100);
    FakeScene s1("s1"), s2("s2");
    s1.report.items.push_back({"fire", "FIRE", "burn"});
    s1.report.squads.push_back({"Alpha", {"Ann"}, {}, {"Bob"}});
    fake.sceneList = {&s1, &s2};
    LogCapture log;
    manager->LogScenesState();
    EXPECT_FALSE(log.Contains("Waiting for scene")) << "not while duty time is left";
    TimeController::SetTimeSinceDutyStart(100);
    manager->LogScenesState();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Waiting for scene: s1 incident: i_s1"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, " - fire - type - FIRE - task: burn"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "           Bob"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Waiting for scene: s2 incident: i_s2"));

    int zero = 0;
    auto sub = manager->ZeroScenes.Subscribe([&] { ++zero; });
    manager->RemoveScene(s1);
    EXPECT_EQ(zero, 0);
    manager->RemoveScene(s2);
    EXPECT_EQ(zero, 1);
}

class FailedIncident : public IStatisticsIncident {
public:
    std::string TypeId() const override { return "i_robbery"; }
    std::vector<std::string> TypeCategories() const override { return {}; }
    int64_t DistrictId() const override { return 1; }
    std::string Name() const override { return "Robbery"; }
    float OpinionEffect() const override { return 0; }
    std::vector<IncidentSceneOpinion> SceneOpinions() const override { return {}; }
};

TEST_F(SelectionOrdersTest, SmallDutyObjects) {
    StartDuty();
    LogCapture log;
    auto failed = std::make_shared<FailedIncident>();
    manager->FailIncident(failed);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Failed to respond to i_robbery"));
    ASSERT_EQ(game->activeStatistics->incidentsRemovedFromMap.size(), 1u);

    FakeMapUnit* police = AddUnit("P");
    FakeMapUnit* fire = AddUnit("F");
    fire->squad = std::make_shared<Squad>();
    EXPECT_EQ(manager->GetFirstUnitOfType(ManagementObject::ObjectType::NONE), police) << "squads without a vehicle";
    EXPECT_EQ(manager->GetFirstUnitOfType(ManagementObject::ObjectType::FIRE), nullptr);
    EXPECT_TRUE(manager->AllPanelsIshide());

    game->FacilityInstances.push_back(std::make_shared<FacilityInstance>());
    game->FacilityInstances.push_back(std::make_shared<FacilityInstance>());
    manager->SpawnFacilityObjects(*game);
    EXPECT_EQ(fake.Count("SpawnFacilityObj"), 2u);
}

}  // namespace
