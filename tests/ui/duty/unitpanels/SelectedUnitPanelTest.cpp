// The selected-unit panel built as the duty interface builds it, over
// recording fake units: the order buttons of each service and vehicle, the
// orders they give the gate, stepping
// through the selection, when the panel opens and closes by itself, the
// patrol switch and the three key orders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/state/LEManager.h"
#include "app/config/Config.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "model/duty/DutyServices.h"
#include "model/duty/Order.h"
#include "tests/ui/duty/UnitFakes.h"
#include "ui/duty/UiDutyWiring.h"
#include "ui/duty/root/DutyScreens.h"
#include "ui/duty/incidentpanels/NewIncidentsButtonsPanel.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/root/InGameUIBuilder.h"
#include "ui/duty/root/InGameUIUnitPanels.h"
#include "ui/duty/unitpanels/SelectedUnitPanel.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {

using namespace unitfakes;
using Order = SelectedUnitPanel::Order;
using testing::ElementsAre;

// Drives the real panel from both ends. Add makes a unit and hooks the panel to it, Select and
// Deselect change the list the panel reads and then signal the unit, and whatever the panel orders
// ends up in issued instead of reaching a game.
class SelectedUnitPanelTest : public engine::testing::EngineFixture {
protected:
    // Fakes and callbacks are in place before the interface is built and runs its first frame, so
    // whatever the panel asks for while starting is already answered by this fixture.
    void SetUp() override {
        EngineFixture::SetUp();
        PanelUnits::installed = &fakes;
        InGameUIServices::panels = &panels;
        // The callback copies the current list at each call, so the panel sees every change a test
        // makes. It captures this fixture, which is why TearDown has to clear it.
        SelectedUnitPanel::selectedUnits = [this] { return selection; };
        SelectedUnitPanel::inDuty = [this] { return duty; };
        SelectedUnitPanel::inManagement = [this] { return !duty; };
        Config::instance().playerConfig.options.graphics.screenOrientation = 3;
        // The gate lies below the interface; here it keeps what it is given.
        Orders::Gate() = [this](const ::Order& order) {
            // Each order is kept in the sequence given and answered with true, so the panel gets
            // the same answer to every order.
            issued.push_back(order);
            return true;
        };
        ui = InGameUIBuilder::Build();
        engine::Engine::Frame();
        // Borrowed from the interface, which owns the panel; it must not be used once the
        // interface is gone.
        panel = ui->selectUnitPanel.get();
    }
    // The base goes first, while the callbacks still answer. The static callbacks and the gate are
    // emptied afterwards, because they hold a pointer to a fixture that is about to be destroyed.
    void TearDown() override {
        EngineFixture::TearDown();
        Orders::Gate() = nullptr;
        SelectedUnitPanel::selectedUnits = nullptr;
        SelectedUnitPanel::inDuty = nullptr;
        SelectedUnitPanel::inManagement = nullptr;
        UiTemplateDatabase::Main().Clear();
        Config::instance().playerConfig.options.graphics.screenOrientation = 0;
    }
    // SetUp points these two globals at members of this fixture and TearDown does not touch them.
    // The holders are constructed from the globals before SetUp runs, as members are initialised
    // first.
    SeamSwap<decltype(PanelUnits::installed)> keptInstalled_{PanelUnits::installed};
    SeamSwap<decltype(InGameUIServices::panels)> keptPanels_{InGameUIServices::panels};
    // The returned reference stays good while more units are added: the vector holds owning
    // pointers, so growing it moves the pointers and not the units.
    FakeUnit& Add(const VehicleSpec& v, const std::string& name, int members = 1) {
        units.push_back(MakeUnit(MakeSquad(v, name, members)));
        panel->Hook(*units.back());
        return *units.back();
    }
    // The duty controller's selection: replaces it, or adds to it.
    void Select(FakeUnit& u, bool add = false) {
        // The list changes before the unit signals, because the panel looks the unit up in it:
        // after a third unit is added the panel is expected at index 2, which exists only if the
        // list already has three entries. Units dropped by a replacement get no Deselect call.
        if (!add) selection.clear();
        selection.push_back(&u);
        u.Select();
    }
    // Same order as in Select: by the time the unit signals, the list holds only what remains, and
    // the panel picks its next unit from that or closes when it is empty.
    void Deselect(FakeUnit& u) {
        std::erase(selection, &u);
        u.Deselect();
    }
    // A missing label reads as an empty text, so it shows up as a failed comparison and not as a
    // crash.
    static std::string Caption(const std::shared_ptr<engine::Text>& t) { return t ? t->text : ""; }
    // Asks for the button's own active flag, not that of the panel around it, so a button can
    // count as shown while the panel is closed.
    bool Shown(const std::shared_ptr<engine::Button>& b) const { return b && b->activeSelf(); }

    FakePanelUnits fakes;
    InGameUIUnitPanels panels;
    std::vector<std::unique_ptr<FakeUnit>> units;
    std::vector<ISquadUnit*> selection;
    // The gate's order record, written with the leading colons because plain Order is the alias
    // for the panel's own button orders here.
    std::vector<::Order> issued;
    // Feeds both mode callbacks, one of them negated, so duty and management can never both be
    // true. No test changes it: all of them run during a duty.
    bool duty = true;
    InGameUI* ui = nullptr;
    SelectedUnitPanel* panel = nullptr;
};

// A vehicle that deploys has Deploy on the first button and its service's order on the second.
// Without deploying, medical and fire move their order up to the first button, while police and
// army keep theirs on the second and get the patrol switch. A fire vehicle with a non-zero fifth
// field refills water instead of going to the station.
TEST_F(SelectedUnitPanelTest, TheOrderButtonsFollowTheServiceAndWhetherTheVehicleDeploys) {
    const PoiType deploy = PoiType::HOSPITAL;
    // A null caption goes with a button that has no order. Such a button is hidden, and its text
    // is not compared.
    const struct {
        VehicleSpec vehicle;
        Order first;
        const char* firstCaption;
        Order second;
        const char* secondCaption;
        bool patrol;
    } kCases[] = {
        {{"o_dmed", ObjectType::MEDICAL, 2, 0, 0, deploy}, Order::DeployOrder, "text.descriptions.DeployOrder",
         Order::MedicOrder, "text.descriptions.Go to hospital", false},
        {{"o_dfire", ObjectType::FIRE, 2, 0, 0, deploy}, Order::DeployOrder, "text.descriptions.DeployOrder",
         Order::FireStationOrder, "text.descriptions.FireStationOrder", false},
        {{"o_dfirew", ObjectType::FIRE, 2, 0, 30, deploy}, Order::DeployOrder, "text.descriptions.DeployOrder",
         Order::FireOrder, "text.descriptions.Refill Water", false},
        {{"o_dpol", ObjectType::POLICE, 2, 0, 0, deploy}, Order::DeployOrder, "text.descriptions.DeployOrder",
         Order::PoliceOrder, "text.descriptions.Go to station", false},
        {{"o_med", ObjectType::MEDICAL}, Order::MedicOrder, "text.descriptions.Go to hospital", Order::None, nullptr,
         false},
        {{"o_fire", ObjectType::FIRE}, Order::FireStationOrder, "text.descriptions.FireStationOrder", Order::None,
         nullptr, false},
        {{"o_firew", ObjectType::FIRE, 2, 0, 20}, Order::FireOrder, "text.descriptions.Refill Water", Order::None,
         nullptr, false},
        {{"o_pol", ObjectType::POLICE}, Order::None, nullptr, Order::PoliceOrder, "text.descriptions.Go to station",
         true},
        {{"o_army", ObjectType::ARMY}, Order::None, nullptr, Order::PoliceOrder, "text.descriptions.Go to station",
         true},
    };
    // The units pile up over the cases, but each Select replaces the selection, so the panel shows
    // the current case's unit alone.
    for (const auto& c : kCases) {
        FakeUnit& u = Add(c.vehicle, c.vehicle.id);
        Select(u);
        SCOPED_TRACE(c.vehicle.id);
        EXPECT_EQ(panel->firstOrder, c.first);
        EXPECT_EQ(panel->secondOrder, c.second);
        EXPECT_EQ(Shown(panel->orderButton), c.first != Order::None);
        EXPECT_EQ(Shown(panel->secondOrderButton), c.second != Order::None);
        if (c.firstCaption) {
            EXPECT_EQ(Caption(panel->orderButtonText), LEManager::Get(c.firstCaption));
        }
        if (c.secondCaption) {
            EXPECT_EQ(Caption(panel->secondOrderButtonText), LEManager::Get(c.secondCaption));
        }
        // The switch is shown and hidden through its parent, so the parent's flag is the one to
        // look at.
        EXPECT_EQ(panel->patrolToggle->parent()->activeSelf(), c.patrol);
        if (c.patrol) {
            EXPECT_EQ(Caption(panel->patrolToggleText), LEManager::Get("text.descriptions.Patrol"));
        }
    }
}

// A button's order is a record for the orders gate, for the shown unit (the
// gate checks it, makes the squad leave a site first and gives the task); the
// squad stays with its district's dispatcher. Nothing reaches the unit itself.
TEST_F(SelectedUnitPanelTest, EachButtonGivesItsOrderToTheGateForTheShownUnit) {
    // The flag picks which button is pressed. The last two cases are the same kind of vehicle with
    // one button each: the first gives deploy, the second transport.
    const struct {
        VehicleSpec vehicle;
        bool second;
        const char* kind;
    } kCases[] = {
        {{"b_pol", ObjectType::POLICE}, true, "transport"},
        {{"b_med", ObjectType::MEDICAL}, false, "transport"},
        {{"b_firew", ObjectType::FIRE, 2, 0, 20}, false, "refill"},
        {{"b_fire", ObjectType::FIRE}, false, "to base"},
        {{"b_dmed", ObjectType::MEDICAL, 2, 0, 0, PoiType::HOSPITAL}, false, "deploy"},
        {{"b_dmed2", ObjectType::MEDICAL, 2, 0, 0, PoiType::HOSPITAL}, true, "transport"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.vehicle.id);
        FakeUnit& u = Add(c.vehicle, c.vehicle.id);
        Select(u);
        // Needed only while the panel is closed. Once open it stays open, since replacing the
        // selection never leaves it empty.
        if (!panel->IsShown()) panel->activatorButton->Press();
        ASSERT_TRUE(panel->IsShown()) << "the buttons are pressed on the open panel";
        // Emptied after selecting, so that anything found below was caused by the press alone.
        u.calls.clear();
        issued.clear();
        (c.second ? panel->secondOrderButton : panel->orderButton)->Press();
        ASSERT_EQ(issued.size(), 1u);
        EXPECT_STREQ(Name(issued[0].kind), c.kind);
        EXPECT_EQ(issued[0].LiveUnits(), std::vector<ISquadUnit*>{&u});
        EXPECT_FALSE(issued[0].takeFromDispatcher);
        EXPECT_TRUE(u.calls.empty()) << "given to the unit past the gate";
    }
}

TEST_F(SelectedUnitPanelTest, NextAndPreviousWrapAndTheHeaderAndArrowsFollowTheSelectionSize) {
    FakeUnit& a = Add({"s_pol", ObjectType::POLICE}, "A");
    FakeUnit& b = Add({"s_pol", ObjectType::POLICE}, "B");
    FakeUnit& c = Add({"s_pol", ObjectType::POLICE}, "C");
    Select(a);
    EXPECT_EQ(Caption(panel->header), LEManager::Get("text.descriptions.Selected Unit"));
    EXPECT_FALSE(Shown(panel->nextUnitButton));
    EXPECT_FALSE(Shown(panel->prevUnitButton));
    panel->activatorButton->Press();
    Select(b, true);
    // Adding a unit makes it the shown one, so after A, B and C the panel stands on C, the last
    // index.
    Select(c, true);
    EXPECT_EQ(panel->selectedUnit, &c);
    EXPECT_EQ(panel->currentSelectedUnitIndex, 2);
    EXPECT_EQ(Caption(panel->header), LEManager::Get("text.descriptions.Selected Units"));
    EXPECT_TRUE(Shown(panel->nextUnitButton));
    EXPECT_TRUE(Shown(panel->prevUnitButton));
    // From index 2 of 3, next wraps to 0, which is A. Previous then wraps from 0 back to 2, C, and
    // once more goes to 1, B.
    panel->nextUnitButton->Press();
    EXPECT_EQ(panel->selectedUnit, &a) << "next on the last shows the first";
    panel->prevUnitButton->Press();
    EXPECT_EQ(panel->selectedUnit, &c) << "previous on the first shows the last";
    panel->prevUnitButton->Press();
    EXPECT_EQ(panel->selectedUnit, &b);
    // Deselecting the shown unit shows the last of the selection.
    Deselect(b);
    // With B gone the selection is A, C. The panel goes to the end of the list, not back to the
    // unit chosen first.
    EXPECT_EQ(panel->selectedUnit, &c);
}

// Two kinds of closing are told apart. When the selection runs empty the panel closes by itself
// and comes back with the next unit; when the player closes it with the arrow, an ordinary
// selection leaves it closed.
TEST_F(SelectedUnitPanelTest, AnEmptySelectionClosesThePanelAndTheNextReopensItUnlessThePlayerClosedIt) {
    FakeUnit& a = Add({"p_med", ObjectType::MEDICAL}, "A");
    FakeUnit& b = Add({"p_med", ObjectType::MEDICAL}, "B");
    Select(a);
    EXPECT_FALSE(panel->IsShown()) << "the first selection leaves it as the player left it";
    panel->activatorButton->Press();
    ASSERT_TRUE(panel->IsShown());
    EXPECT_FALSE(panel->activatorButton->activeSelf()) << "open: the arrow closes it, the activator is hidden";
    EXPECT_TRUE(panel->arrowButton->activeSelf());
    Deselect(a);
    EXPECT_FALSE(panel->IsShown()) << "nothing selected";
    // With nothing selected there is nothing to open either, so both the activator and the arrow
    // are hidden.
    EXPECT_FALSE(panel->activatorButton->activeSelf());
    EXPECT_FALSE(panel->arrowButton->activeSelf());
    Select(b);
    EXPECT_TRUE(panel->IsShown()) << "reopened without a click";
    panel->arrowButton->Press();
    EXPECT_FALSE(panel->IsShown());
    Select(a);
    EXPECT_FALSE(panel->IsShown()) << "closed by the player, it stays closed";
    EXPECT_EQ(panel->selectedUnit, &a);
    // A deploying vehicle during a duty opens it anyway, and the new-call
    // bar's bottom part with it.
    NewIncidentsButtonsPanel& bar = *ui->newIncidentsButtonsPanel;
    // The click flips the bottom part, so it is made only when that part is shown. This gives a
    // known hidden start, without which the check after selecting the post would prove nothing.
    if (bar.ShowHideBotAnimator_IsShown()) bar.ShowHideBotClick();
    FakeUnit& post = Add({"p_dmed", ObjectType::MEDICAL, 2, 0, 0, PoiType::HOSPITAL}, "Post");
    // The player closed the panel just before, so this opening comes from the deploying vehicle
    // overruling that choice.
    Select(post);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_TRUE(bar.ShowHideBotAnimator_IsShown());
    // Moving away and back makes the post trigger the opening a second time, now with the bottom
    // part already shown.
    Select(a);
    Select(post);
    EXPECT_TRUE(bar.ShowHideBotAnimator_IsShown()) << "a shown bottom part is not flipped closed";
}

// Five seats hold 2 fit members, 1 injured and 1 dead, listed in that order. That makes 4 tags,
// and 5 - 4 = 1 seat gets a placeholder.
TEST_F(SelectedUnitPanelTest, TheCrewShowsMembersInjuredAndDeadThenPlaceholdersForTheFreeSeats) {
    FakeUnit& u = Add({"c_five", ObjectType::POLICE, 5}, "Five", 2);
    auto injured = std::make_shared<Policeman>();
    injured->injured = true;
    auto dead = std::make_shared<Policeman>();
    dead->hp = 0;
    // Marked as injured as well, so that the tag has to choose between its two icons.
    dead->injured = true;
    u.squad->injuredMembers.push_back(injured);
    // The dead are the keys of this map; the mapped value plays no part in this test and stays
    // null.
    u.squad->deadMembers[dead] = nullptr;
    Select(u);
    auto crew = panel->selectedUnitTeamMemberTagList->Items();
    ASSERT_EQ(crew.size(), 4u);
    EXPECT_EQ(crew[2], injured);
    EXPECT_EQ(crew[3], dead);
    EXPECT_EQ(panel->placeholderSeats.size(), 1u);
    auto* deadTag = panel->selectedUnitTeamMemberTagList->RowOf(dead);
    auto* injuredTag = panel->selectedUnitTeamMemberTagList->RowOf(injured);
    auto* fitTag = panel->selectedUnitTeamMemberTagList->RowOf(crew[0]);
    // All three rows are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(deadTag && injuredTag && fitTag);
    EXPECT_TRUE(deadTag->deadIcon->activeSelf());
    EXPECT_FALSE(deadTag->injuryIcon->activeSelf()) << "dead wins over injured";
    EXPECT_TRUE(injuredTag->injuryIcon->activeSelf());
    EXPECT_FALSE(injuredTag->deadIcon->activeSelf());
    EXPECT_FALSE(fitTag->injuryIcon->activeSelf());
    // The row's own seat dots count only the fit members; the panel hides them.
    auto* row = panel->RowOf(UnitRef{&u});
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->memberSeatDots.size(), 5u);
    int filled = 0;
    // Expected to be 2 of 5 dots, although four members have a tag: the injured and the dead fill
    // none.
    for (auto& dot : row->memberSeatDots) filled += dot->fill->activeSelf() ? 1 : 0;
    EXPECT_EQ(filled, 2);
    EXPECT_FALSE(row->memberSeats->activeSelf());
    // Selecting again does not pile up placeholders.
    Select(u);
    EXPECT_EQ(panel->placeholderSeats.size(), 1u);
}

// The toggle gives the shown unit's squad a patrol order, on or off; the
// gate carries it out (the unit gets no task from the panel).
TEST_F(SelectedUnitPanelTest, ThePatrolToggleIsAPatrolOrderOnOrOff) {
    FakeUnit& u = Add({"t_pol", ObjectType::POLICE}, "Pol");
    Select(u);
    // On comes first, so the second pass finds a switched-on toggle and is a real change as well.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        issued.clear();
        panel->patrolToggle->SetIsOn(on);
        ASSERT_EQ(issued.size(), 1u);
        EXPECT_EQ(issued[0].kind, ::Order::Kind::PATROL);
        EXPECT_EQ(issued[0].patrolOff, !on);
        EXPECT_EQ(issued[0].LiveUnits(), std::vector<ISquadUnit*>{&u});
        EXPECT_FALSE(issued[0].takeFromDispatcher) << "the toggle takes the squad from its dispatcher";
        EXPECT_TRUE(u.calls.empty());
    }
}

// The three units differ in service, and one of them deploys, so each key shows whether it treats
// the whole selection alike or picks from it.
TEST_F(SelectedUnitPanelTest, TheKeyOrdersGoToEverySelectedUnit) {
    FakeUnit& pol = Add({"k_pol", ObjectType::POLICE}, "Pol");
    FakeUnit& army = Add({"k_army", ObjectType::ARMY}, "Army");
    FakeUnit& med = Add({"k_dmed", ObjectType::MEDICAL, 2, 0, 0, PoiType::HOSPITAL}, "Med");
    Select(pol);
    Select(army, true);
    Select(med, true);

    // To base: one order to the gate for every service (no deploy, no refill).
    panel->InvokeGoToBaseActionForAllSelectedUnits();
    // A single record carries all three units, in the order they were selected, rather than one
    // record for each unit.
    ASSERT_EQ(issued.size(), 1u);
    EXPECT_EQ(issued[0].kind, ::Order::Kind::TO_BASE);
    EXPECT_EQ(issued[0].LiveUnits(), (std::vector<ISquadUnit*>{&pol, &army, &med}));
    for (FakeUnit* u : {&pol, &army, &med}) EXPECT_TRUE(u->calls.empty()) << u->squad->Name;

    // To the assigned place: one order a squad with its own place; a squad
    // with none assigned gets none.
    issued.clear();
    // Only two of the three squads get a place. The police squad is left without one on purpose:
    // three selected units must give two orders.
    army.squad->AssignedToPlace(engine::Vector3{30, 0, 40});
    med.squad->AssignedToPlace(engine::Vector3{50, 0, 60});
    panel->InvokeGoToAssignedPosActionForAllSelectedUnits();
    ASSERT_EQ(issued.size(), 2u);
    // The expected orders follow the selection's order. Each place differs in x and z, so two
    // swapped places would be noticed.
    const std::pair<FakeUnit*, engine::Vector3> placed[] = {{&army, {30, 0, 40}}, {&med, {50, 0, 60}}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(placed[i].first->squad->Name);
        EXPECT_EQ(issued[i].kind, ::Order::Kind::TO_ASSIGNED_PLACE);
        EXPECT_EQ(issued[i].LiveUnits(), std::vector<ISquadUnit*>{placed[i].first});
        EXPECT_EQ(issued[i].position.x, placed[i].second.x);
        EXPECT_EQ(issued[i].position.z, placed[i].second.z);
        EXPECT_FALSE(issued[i].takeFromDispatcher);
    }
    for (FakeUnit* u : {&pol, &army, &med}) EXPECT_TRUE(u->calls.empty()) << u->squad->Name;

    // Patrol: police only; the shown unit's toggle follows, and the next
    // press switches off what the gate switched on.
    issued.clear();
    // The unit added last is the shown one, here the medical unit. The police unit is put on the
    // panel instead, because the toggle checked below belongs to the shown unit.
    panel->SetData(&pol);
    panel->ChangeStateOfPatrolForAllSelectedUnits();
    ASSERT_EQ(issued.size(), 1u);
    EXPECT_EQ(issued[0].kind, ::Order::Kind::PATROL);
    EXPECT_FALSE(issued[0].patrolOff);
    // The army unit is selected too and its panel has a patrol switch, yet this key passes it
    // over.
    EXPECT_EQ(issued[0].LiveUnits(), std::vector<ISquadUnit*>{&pol});
    EXPECT_TRUE(panel->patrolToggle->isOn());
    // The gate of this fixture only records, so the squad's state is set by hand to what a
    // carried-out order would leave. The second press then meets a patrolling squad.
    pol.squad->isPatrollingOn = true;
    panel->ChangeStateOfPatrolForAllSelectedUnits();
    ASSERT_EQ(issued.size(), 2u);
    EXPECT_TRUE(issued[1].patrolOff);
    EXPECT_FALSE(panel->patrolToggle->isOn());
}

// The duty controller hooks the panel to a unit it puts on the map and
// unhooks it from one it takes off.
TEST_F(SelectedUnitPanelTest, AUnitTakenOffTheMapNoLongerReachesThePanel) {
    IDutyScreens& screens = UiDutyWiring::Screens();
    FakeUnit& kept = Add({"h_pol", ObjectType::POLICE}, "Kept");
    // Made without Add, which would hook the panel directly. Here the hooking has to go through
    // the duty screens, as that is the path under test.
    units.push_back(MakeUnit(MakeSquad({"h_med", ObjectType::MEDICAL}, "Gone")));
    FakeUnit& gone = *units.back();
    screens.HookSelectedUnitPanel(gone);
    Select(gone);
    EXPECT_EQ(panel->selectedUnit, &gone);
    // Another unit is shown before the unhooking, so a signal that still got through would visibly
    // change the panel.
    Select(kept);
    screens.UnhookSelectedUnitPanel(gone);
    // The unit does enter the selection and does signal; only the hook is missing, and so the
    // panel stays on the other one.
    Select(gone);
    EXPECT_EQ(panel->selectedUnit, &kept) << "the unit taken off still reached the panel";
    // Hooking again after an unhook has to work, since the same unit can leave the map and return.
    screens.HookSelectedUnitPanel(gone);
    Select(gone);
    EXPECT_EQ(panel->selectedUnit, &gone) << "put back on the map, it is hooked again";
}

TEST_F(SelectedUnitPanelTest, TheDutyScreensKeysReachThePanel) {
    FakeUnit& pol = Add({"d_pol", ObjectType::POLICE}, "Pol");
    Select(pol);
    // The interface the rest of the duty code talks to. Each call here has to end in the panel
    // built by SetUp, which is seen by the orders arriving at the gate.
    IDutyScreens& screens = UiDutyWiring::Screens();
    screens.SendSelectedUnitsToBase();
    ASSERT_EQ(issued.size(), 1u);
    EXPECT_EQ(issued[0].kind, ::Order::Kind::TO_BASE);
    EXPECT_EQ(issued[0].LiveUnits(), std::vector<ISquadUnit*>{&pol});
    screens.TogglePatrolForSelectedUnits();
    // The list is not emptied in between, so the patrol order is the second entry.
    ASSERT_EQ(issued.size(), 2u);
    EXPECT_EQ(issued[1].kind, ::Order::Kind::PATROL);
    EXPECT_EQ(issued[1].LiveUnits(), std::vector<ISquadUnit*>{&pol});
    // Both orders above were given with the panel closed: the keys need a selection, not an open
    // panel.
    EXPECT_FALSE(screens.SelectedUnitPanelShown());
    panel->activatorButton->Press();
    EXPECT_TRUE(screens.SelectedUnitPanelShown());
}

}  // namespace
