// The duty controller's unit selection, control groups and lists, on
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

// In management deployment a repeated SelectUnit keeps the unit selected and clicks its label
// again, so the count reaches 2. Once the duty runs, the same call on a selected unit is a toggle
// and takes it out of the selection.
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
    // Cleared so that the exact comparison below sees what one duty selection does to the unit:
    // Select first, then the radio line.
    unit->log.clear();
    int selectedEvents = 0;
    // The comparison adds 1 for this unit and 0 for another one. The total is checked after the
    // second click, so it also shows that deselecting raises no OnUnitSelected.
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

// A group is stored on two sides: unitGroups[digit] lists the squads, and groupIds in a squad
// lists its digits. Code that changes one side has to change the other, which is why both are
// checked here.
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
    // Units come back in the order of the group, a then b. That order also decides who answers on
    // the radio, so b speaks and a stays silent.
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
    // The null entries stand on both sides of a squad that still exists, so the clean-up has to
    // work at either end of the list. That squad was given no map unit: it stays listed in the
    // group but brings nothing into the selection. Its digit is set by hand because the group is
    // built without CreateUnitGroup.
    auto soldSquad = std::make_shared<Squad>();
    soldSquad->groupIds = {3};
    game->unitGroups[3] = std::make_shared<std::vector<std::shared_ptr<Squad>>>(
        std::vector<std::shared_ptr<Squad>>{nullptr, soldSquad, nullptr});
    // With b selected beforehand, the empty result shows that recalling a group replaces the old
    // selection even when the group yields no unit.
    manager->SelectUnit(b);
    manager->SelectUnitGroup(3);
    EXPECT_TRUE(manager->SelectedUnits().empty());
    EXPECT_EQ(*game->unitGroups[3], std::vector<std::shared_ptr<Squad>>{soldSquad});
    EXPECT_FALSE(a->Told("radio callall") || b->Told("radio callall"));
}

// In the first case the step from A passes over B and lands on C, index 2. In the second there is
// no other living unit, so A, index 0, stays selected; a second selection of A must not toggle it
// off.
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
        // Units and selection carry over from the case before, because the fixture is set up once
        // for the whole table.
        fake.unitList.clear();
        manager->DeselectAllUnits();
        std::vector<FakeMapUnit*> units;
        for (std::size_t i = 0; i < c.dead.size(); ++i) units.push_back(AddUnit(std::string(1, char('A' + i))));
        manager->SelectUnit(units[0]);
        for (std::size_t i = 0; i < c.dead.size(); ++i) units[i]->dead = c.dead[i];
        manager->SelectNextUnit(0);
        EXPECT_EQ(manager->SelectedUnits(), Units{units[static_cast<std::size_t>(c.expected)]});
    }
    // The list still holds A and B of the last case, both made by AddUnit, so the cast is valid. A
    // was selected while alive and dies here, leaving no candidate, not even the current unit.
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
    // The list stops naming a before a is destroyed. A pointer kept by the selection would dangle
    // after the next frame, so a call through it would touch freed memory.
    fake.unitList = {b};
    engine::Object::Destroy(a->gameObject());
    RunFrames(1);  // a's memory is gone after this frame
    manager->SelectedUnitsMove({1, 0, -1});
    manager->SelectedUnitsSirenMove();
    EXPECT_EQ(manager->SelectedUnits(), Units{b});
    // One order is issued for each command, naming B alone. The target {1, 0, -1} is written as
    // 1,-1, which leaves out the height.
    EXPECT_EQ(Issued(), (std::vector<std::string>{"move now 1,-1 B", "siren now B"}));
    manager->DeselectAllUnits();
    EXPECT_TRUE(manager->SelectedUnits().empty());
}

TEST_F(SelectionOrdersTest, TheDutyEndEmptiesTheSelection) {
    StartDuty(1);
    FakeMapUnit* a = AddUnit("A");
    manager->SelectUnit(a);
    // The test makes no deselecting call of its own, so the Deselect recorded by the unit comes
    // from the duty reaching its end.
    ASSERT_TRUE(RunToEnd(2000));
    EXPECT_TRUE(manager->SelectedUnits().empty());
    EXPECT_TRUE(a->Told("Deselect"));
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
    // The duty was started with 100 seconds, so this leaves 100 - 100 = 0 and the dump that was
    // silent above now writes its lines.
    TimeController::SetTimeSinceDutyStart(100);
    manager->LogScenesState();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Waiting for scene: s1 incident: i_s1"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, " - fire - type - FIRE - task: burn"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "           Bob"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Waiting for scene: s2 incident: i_s2"));

    int zero = 0;
    // The event belongs to the last scene leaving: removing s1 from two scenes raises nothing,
    // removing s2 raises it once.
    auto sub = manager->ZeroScenes.Subscribe([&] { ++zero; });
    manager->RemoveScene(s1);
    EXPECT_EQ(zero, 0);
    manager->RemoveScene(s2);
    EXPECT_EQ(zero, 1);
}

// Fixed answers for an incident that was not handled. The test reads TypeId back from the log
// line; the other values merely satisfy the interface.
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
    // The type comes from the squad's vehicle. With no vehicle the type is NONE, so the first unit
    // added, P, is returned, and asking for FIRE finds nobody although a unit is called F.
    EXPECT_EQ(manager->GetFirstUnitOfType(ManagementObject::ObjectType::NONE), police) << "squads without a vehicle";
    EXPECT_EQ(manager->GetFirstUnitOfType(ManagementObject::ObjectType::FIRE), nullptr);
    EXPECT_TRUE(manager->AllPanelsIshide());

    game->FacilityInstances.push_back(std::make_shared<FacilityInstance>());
    game->FacilityInstances.push_back(std::make_shared<FacilityInstance>());
    manager->SpawnFacilityObjects(*game);
    EXPECT_EQ(fake.Count("SpawnFacilityObj"), 2u);
}

}  // namespace
