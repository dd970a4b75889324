// The units list built as the duty interface builds it, over recording fake
// units: the sort key, the service filter and its buttons, rows that cannot
// be clicked in some statuses, a row click selecting through the duty
// controller, the tooltip, and the list's open state across duties.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/state/LEManager.h"
#include "app/config/Config.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "ui/toolkit/lists/ListViewAbstract.h"
#include "model/duty/GameManager.h"
#include "tests/ui/duty/UnitFakes.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/root/InGameUIBuilder.h"
#include "ui/duty/root/InGameUIUnitPanels.h"
#include "ui/duty/unitpanels/SelectedUnitPanel.h"
#include "ui/duty/unitpanels/UnitsList.h"
#include "ui/duty/unitpanels/UnitsListSort.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {

using namespace unitfakes;
using S = UnitStatusType;

class UnitsListTest : public engine::testing::EngineFixture {
protected:
    // The order matters: the fake units, the panels, the portrait answer and the duty mode are all
    // in place before the interface is built over them. The list pointer is taken from the built
    // interface after one frame has run.
    void SetUp() override {
        EngineFixture::SetUp();
        UnitsListSort::Reset();
        PanelUnits::installed = &fakes;
        InGameUIServices::panels = &panels;
        // The answer is read from the member at each call, so a test can turn the screen midway by
        // setting portrait. The function holds the fixture's address and has to be cleared in
        // TearDown.
        UnitsList::portrait = [this] { return portrait; };
        Config::instance().playerConfig.options.graphics.screenOrientation = 3;
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->SetGameMode(GameManager::GameMode::DUTY);
        ui = InGameUIBuilder::Build();
        engine::Engine::Frame();
        list = ui->unitsList.get();
    }
    // The sort flags, the portrait function, the templates and the configured orientation are
    // shared by the whole process, so they are put back here; otherwise the next test would start
    // with this one's settings.
    void TearDown() override {
        EngineFixture::TearDown();
        UnitsListSort::Reset();
        UnitsList::portrait = nullptr;
        UiTemplateDatabase::Main().Clear();
        Config::instance().playerConfig.options.graphics.screenOrientation = 0;
    }
    SeamSwap<decltype(PanelUnits::installed)> keptInstalled_{PanelUnits::installed};
    SeamSwap<decltype(InGameUIServices::panels)> keptPanels_{InGameUIServices::panels};
    // The unit is owned by the units vector through a pointer of its own, so the returned
    // reference stays good while more units are added. The sequence number becomes the last term
    // of the sort key. Nothing appears in the list until Show runs.
    FakeUnit& Add(const VehicleSpec& v, const std::string& name, int sequence) {
        units.push_back(MakeUnit(MakeSquad(v, name)));
        units.back()->squad->fakeIDToSorting = sequence;
        units.back()->status = S::IDLE;
        return *units.back();
    }
    // Hands over every unit added so far, in the order of adding, and runs the list pass at once
    // so that the rows can be read straight away. It may be called again to bind the same units
    // anew.
    void Show() {
        std::vector<ISquadUnit*> all;
        for (auto& u : units) all.push_back(u.get());
        InGameUIServices::Panels().SetUnits(all);
        Pass();
    }
    // The deferred list pass.
    static void Pass() { ListViewAbstract::UpdateElementForDirtyObject(false); }
    // Rows from top to bottom that are shown.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        auto root = list->ContentRoot.lock();
        // The order of the children is the order of the rows, so the result checks sorting and
        // filtering together. Children that are not unit rows, hidden rows and rows without a unit
        // are skipped.
        for (int i = 0; i < root->childCount(); ++i) {
            auto* row = dynamic_cast<UnitListInfo*>(root->GetChild(i));
            if (row && row->activeSelf() && row->selectedUnit) names.push_back(row->selectedUnit->GetSquad()->Name);
        }
        return names;
    }
    // Dereferences the answer without a check, so the unit must already have its row, which means
    // after Show.
    UnitListInfo& Row(FakeUnit& u) { return *list->RowOf(UnitRef{&u}); }

    FakePanelUnits fakes;
    InGameUIUnitPanels panels;
    std::vector<std::unique_ptr<FakeUnit>> units;
    bool portrait = false;
    GameManager* manager = nullptr;
    InGameUI* ui = nullptr;
    UnitsList* list = nullptr;
};

// The key is a sum: status times 10000, or -1 without status sorting, then the first letter times
// 1000 if names are sorted, then the service times 100 and the sequence number. Only the status
// term is normally positive; each reversed flag flips the sign of its own term. With both sorts
// on, Bravo gets 50000 - 66000 - 100 - 3 = -16103, so here the letter outweighs the status.
TEST_F(UnitsListTest, TheSortKeyAddsStatusFirstLetterServiceAndCreationNumber) {
    FakeUnit& pol = Add({"k_pol", ObjectType::POLICE}, "Bravo", 3);
    FakeUnit& fire = Add({"k_fire", ObjectType::FIRE}, "alpha", 7);
    FakeUnit& unnamed = Add({"k_med", ObjectType::MEDICAL}, "", 2);
    FakeUnit& stateless = Add({"k_army", ObjectType::ARMY}, "Z", 0);
    // A unit without a status must get the same -1 as with status sorting off, even while that
    // sorting is on.
    stateless.status.reset();
    pol.status = S::SOLVING_INCIDENT;
    const struct {
        bool byStatus, reversedStatus, byName, reversedName;
        FakeUnit* unit;
        long long key;
    } kCases[] = {
        {false, false, false, false, &pol, -1 - 100 - 3},
        {false, false, false, false, &fire, -1 - 300 - 7},
        {true, false, false, false, &pol, 5 * 10000 - 100 - 3},
        {true, true, false, false, &pol, -5 * 10000 - 100 - 3},
        {true, false, false, false, &stateless, -1 - 400},
        {false, false, true, false, &pol, -1 - 'B' * 1000 - 100 - 3},
        {false, false, true, true, &fire, -1 + 'a' * 1000 - 300 - 7},
        // A squad renamed to nothing counts its first letter as 0.
        {false, false, true, false, &unnamed, -1 - 200 - 2},
        {true, false, true, false, &pol, 5 * 10000 - 'B' * 1000 - 100 - 3},
    };
    for (const auto& c : kCases) {
        // All four flags are set for each case, so none is inherited from the case before.
        UnitsListSort::IsSortingByPriorityEnable = c.byStatus;
        UnitsListSort::ReversedSortingByPriority = c.reversedStatus;
        UnitsListSort::IsSortingByNameEnable = c.byName;
        UnitsListSort::ReversedSortingByName = c.reversedName;
        EXPECT_EQ(UnitsListSort::Key(c.unit), c.key) << c.unit->squad->Name << " " << c.byStatus << c.reversedStatus
                                                     << c.byName << c.reversedName;
    }
}

TEST_F(UnitsListTest, StatusSortingPutsTheWorkingUnitFirstReversedTheIdleOneAndOffKeepsTheGivenOrder) {
    FakeUnit& idle = Add({"o_pol", ObjectType::POLICE}, "Idle", 0);
    FakeUnit& busy = Add({"o_pol", ObjectType::POLICE}, "Busy", 1);
    busy.status = S::SOLVING_INCIDENT;
    Show();
    EXPECT_THAT(Shown(), testing::ElementsAre("Idle", "Busy")) << "both sorts off";
    // With the sort on, Busy has the key 5 * 10000 - 100 - 1 = 49899 and goes to the top, as
    // larger keys stand higher. Reversed, the key becomes -50101 and it sinks below Idle.
    list->ToggleUnitListFilterModeByPriority();
    Pass();
    EXPECT_THAT(Shown(), testing::ElementsAre("Busy", "Idle"));
    EXPECT_EQ(list->priorityText->color.r, 1) << "the caption shows the sort on";
    EXPECT_EQ(list->unitsText->color.r, 0.7f) << "off: grey, and readable on the list";
    UnitsListSort::ReversedSortingByPriority = true;
    // The flag above was set directly and not through the list's toggle, so the list has to be
    // told to sort again before the pass.
    list->UpdateSorting();
    Pass();
    EXPECT_THAT(Shown(), testing::ElementsAre("Idle", "Busy"));
    // A status change re-sorts while sorting is on.
    UnitsListSort::ReversedSortingByPriority = false;
    idle.SetStatus(S::DEPLOYED);
    Pass();
    EXPECT_THAT(Shown(), testing::ElementsAre("Idle", "Busy"));
}

TEST_F(UnitsListTest, TheServiceFilterShowsOneServiceAndItsButtonAloneCarriesTheDot) {
    Add({"f_pol", ObjectType::POLICE}, "Pol", 0);
    Add({"f_fire", ObjectType::FIRE}, "Fire", 1);
    Add({"f_fire", ObjectType::FIRE}, "Fire2", 2);
    Add({"f_med", ObjectType::MEDICAL}, "Med", 3);
    Show();
    auto& buttons = list->filterButtons;
    ASSERT_EQ(buttons.size(), 5u);
    EXPECT_TRUE(buttons[0]->SelectionDot->activeSelf()) << "the all button starts chosen";
    for (std::size_t i = 1; i < buttons.size(); ++i) EXPECT_FALSE(buttons[i]->SelectionDot->activeSelf());
    const struct {
        ObjectType mode;
        std::vector<std::string> shown;
    } kCases[] = {{ObjectType::FIRE, {"Fire", "Fire2"}},
                  {ObjectType::ARMY, {}},
                  {ObjectType::MEDICAL, {"Med"}},
                  {ObjectType::NONE, {"Pol", "Fire", "Fire2", "Med"}}};
    // The cases run on one list, each starting from the filter the last one left. The army case
    // empties it, and the final NONE case must bring all four rows back in their first order.
    for (const auto& c : kCases) {
        SquadPriorityFilterButton* button = nullptr;
        for (auto& b : buttons)
            if (b->filterMode == c.mode) button = b.get();
        ASSERT_NE(button, nullptr);
        button->Trigger();
        Pass();
        EXPECT_EQ(Shown(), c.shown) << static_cast<int>(c.mode);
        // Checks every button, so the dot must also have left the one chosen before.
        for (auto& b : buttons) EXPECT_EQ(b->SelectionDot->activeSelf(), b.get() == button);
    }
}

TEST_F(UnitsListTest, RowsOfUnitsThatCannotTakeOrdersAreNotClickableUntilTheirStatusChangesBack) {
    FakeUnit& u = Add({"c_pol", ObjectType::POLICE}, "Pol", 0);
    Show();
    UnitListInfo& row = Row(u);
    ASSERT_TRUE(row.Clickable());
    // Each round ends in GOING, so the next blocked status starts again from a clickable row.
    for (S blocked : {S::INACTIVE, S::IMMOBILIZED, S::DEAD, S::DEPLOYED}) {
        u.SetStatus(blocked);
        EXPECT_FALSE(row.Clickable()) << Name(blocked);
        // Later siblings are drawn over earlier ones: as the last child the background covers the
        // row, and as child 0 it lies behind everything else in it.
        EXPECT_EQ(row.background->GetSiblingIndex(), row.childCount() - 1) << "drawn over the row";
        EXPECT_EQ(row.currentStatusImage->sprite, UnitStatusSprites::Packaged().GetIconForStatus(blocked));
        u.SetStatus(S::GOING);
        EXPECT_TRUE(row.Clickable()) << "back from " << Name(blocked);
        EXPECT_EQ(row.background->GetSiblingIndex(), 0);
    }
    EXPECT_EQ(row.currentStatusBackground->sprite, UnitStatusSprites::Packaged().greenBackground);
}

TEST_F(UnitsListTest, ARowClickSelectsTheUnitShowsItInThePanelAndInPortraitClosesTheList) {
    FakeUnit& a = Add({"r_pol", ObjectType::POLICE}, "Alpha", 0);
    FakeUnit& b = Add({"r_med", ObjectType::MEDICAL}, "Bravo", 1);
    Show();
    EXPECT_EQ(list->HookedRows(), 2u);
    list->expandButton->Press();
    ASSERT_TRUE(list->IsShown());
    // The press travels from the row through the list to the duty controller, which selects the
    // unit; the unit's own event then brings it to the panel. Checking both ends covers the whole
    // path.
    Row(a).button->Press();
    EXPECT_THAT(manager->SelectedUnits(), testing::ElementsAre(&a));
    EXPECT_EQ(ui->selectUnitPanel->selectedUnit, &a) << "the unit's selected event reaches the panel";
    EXPECT_TRUE(list->IsShown()) << "landscape: the list stays open";
    Row(a).button->Press();
    EXPECT_TRUE(manager->SelectedUnits().empty()) << "a second click during a duty deselects";
    // The screen turns only now, with the list still open and nothing selected, so the next click
    // shows the portrait behaviour alone.
    portrait = true;
    Row(b).button->Press();
    EXPECT_THAT(manager->SelectedUnits(), testing::ElementsAre(&b));
    EXPECT_FALSE(list->IsShown()) << "portrait: the list closes";
    // Rebinding does not hook a row twice; letting go unhooks them all.
    Show();
    EXPECT_EQ(list->HookedRows(), 2u);
    // A second subscription would handle one press twice, and since a repeated click deselects,
    // the unit would be selected and dropped again at once.
    EXPECT_EQ(Row(a).UnitClicked.SubscriberCount(), 1u);
    list->RemoveReferenceFromEvent();
    EXPECT_EQ(Row(a).UnitClicked.SubscriberCount(), 0u);
}

TEST_F(UnitsListTest, TheTooltipJoinsTheNamesShowsTheVehicleAndKeepsItsContentForAnInactiveUnit) {
    FakeUnit& u = Add({"t_fire", ObjectType::FIRE, 2, 0, 30}, "{0} crew", 0);
    Show();
    UnitListInfo& row = Row(u);
    // The squad's name contains a format placeholder on purpose: it has to be joined as plain
    // text, or the braces would be replaced.
    EXPECT_EQ(row.tooltip.title, "{0} crew - " + LEManager::Get("text.names.t_fire")) << "braces stay as typed";
    ASSERT_EQ(row.tooltip.skills.size(), 2u) << "speed and water, no seats";
    EXPECT_EQ(row.tooltip.color.r, PackagedUnitColors().fireColor.r);
    EXPECT_EQ(row.tooltip.crew.size(), 1u);
    // The squad's one crew member is put at 0 hp, which makes the unit inactive. The rename after
    // it is there to be ignored: if SetupTooltip filled the tooltip again, the title would begin
    // with "Renamed".
    u.squad->members[0]->hp = 0;
    u.squad->Name = "Renamed";
    row.SetupTooltip(u);
    EXPECT_EQ(row.tooltip.title, "{0} crew - " + LEManager::Get("text.names.t_fire")) << "an inactive unit keeps it";
}

// A row's water bar grows with the tank up to the row's slot: a tanker's
// stays inside the row instead of running past the window.
TEST_F(UnitsListTest, AWaterBarGrowsWithItsTankUpToTheRowsSlot) {
    FakeUnit& small = Add({"t_small", ObjectType::FIRE, 2, 0, 20}, "Small", 0);
    FakeUnit& tanker = Add({"t_tanker", ObjectType::FIRE, 2, 0, 10000}, "Tanker", 1);
    Show();
    const float smallWidth = Row(small).waterBorderTransform->sizeDelta.x;
    const float tankerWidth = Row(tanker).waterBorderTransform->sizeDelta.x;
    EXPECT_GT(smallWidth, 0);
    EXPECT_LT(smallWidth, tankerWidth);
    // The two limits work as a chain: the border is no wider than its slot and the slot no wider
    // than the row, so a tank 500 times the small one still ends inside the row.
    EXPECT_LE(Row(tanker).water->sizeDelta.x, Row(tanker).sizeDelta.x);
    EXPECT_LE(tankerWidth, Row(tanker).water->sizeDelta.x) << "inside its slot";
}

// A free game's 24 squads in the open list: the rows scroll in the list's
// view instead of piling up in its fixed panel, so no two rows overlap (a
// click on one reaching the next) and none is cut off; scrolled to its end,
// the list shows its last row.
TEST_F(UnitsListTest, TwentyFourRowsScrollInTheListWithoutOverlapping) {
    std::vector<FakeUnit*> added;
    for (int i = 1; i <= 24; ++i) added.push_back(&Add({"r_pol", ObjectType::POLICE}, "Unit " + std::to_string(i), i));
    Show();
    list->expandButton->Press();
    ASSERT_TRUE(list->IsShown());
    RunFrames(60);  // the panel slides in
    // The rectangles read below are only as fresh as the last layout, so it is run by hand here
    // and again after scrolling.
    engine::UiSystem::Main().Layout();
    std::vector<std::string> faults;
    // The check covers the whole interface, so only faults with the units list on either side are
    // kept; one between two other panels does not fail this test.
    for (const auto& f : engine::CheckLayout(engine::UiSystem::Main()))
        if (f.path.find("UnitsListPanel") != std::string::npos || f.other.find("UnitsListPanel") != std::string::npos)
            faults.push_back(engine::Describe(f));
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);

    UnitListInfo& last = Row(*added.back());
    engine::ScrollView* scroll = nullptr;
    // Climbs from the row through its parents to the nearest scroll view, so the test does not
    // depend on how many containers lie between them.
    for (engine::Widget* p = last.parent(); p && !scroll; p = p->parent()) scroll = dynamic_cast<engine::ScrollView*>(p);
    ASSERT_NE(scroll, nullptr) << "the rows lie in a scroll view";
    const engine::Rect view = scroll->canvasRect();
    // The y axis points up and y is the lower edge, so a top edge below view.y means the row is
    // wholly out of sight. Without this the check after scrolling could pass on a list that never
    // needed to scroll.
    EXPECT_LT(last.canvasRect().yMax(), view.y) << "the last row starts below the view";
    // A normalized position of 0 is the bottom end of the content and 1 the top.
    scroll->SetVerticalNormalizedPosition(0);
    engine::UiSystem::Main().Layout();
    EXPECT_GE(last.canvasRect().y, view.y - 0.5f);
    EXPECT_LE(last.canvasRect().yMax(), view.yMax() + 0.5f) << "scrolled to the end, the last row is in view";
}

TEST_F(UnitsListTest, TheListOpenAtADutysEndOpensAgainAtTheNextStart) {
    Add({"d_pol", ObjectType::POLICE}, "Pol", 0);
    Show();
    list->expandButton->Press();
    ASSERT_TRUE(list->IsShown());
    EXPECT_EQ(list->arrowScaleX, -1);
    // The duty events are raised by hand, without running a duty. The end has to note that the
    // list was open before closing it, because the start goes by that note. The arrow's scale is
    // -1 while open and 1 while closed.
    manager->DutyEnded.Invoke();
    EXPECT_FALSE(list->IsShown());
    EXPECT_EQ(list->arrowScaleX, 1);
    manager->DutyStarted.Invoke();
    EXPECT_TRUE(list->IsShown());
    EXPECT_EQ(list->arrowScaleX, -1) << "the arrow follows the open state";
    list->arrowButton->Press();
    EXPECT_FALSE(list->IsShown());
    EXPECT_EQ(list->arrowScaleX, 1);
    // This second round starts from a closed list, so the open state noted at the first end must
    // have been replaced.
    manager->DutyEnded.Invoke();
    manager->DutyStarted.Invoke();
    EXPECT_FALSE(list->IsShown()) << "closed at the end, closed at the start";
}

}  // namespace
