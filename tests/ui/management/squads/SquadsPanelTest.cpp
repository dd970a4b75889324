// The squads tab: row order and numbers, scrolling to a new squad, the
// service and district filters with their buttons, and the sort drop-down's
// option texts.
#include <gtest/gtest.h>

#include <map>

#include "city/area/District.h"
#include "city/view/ViewData.h"
#include "mapdata/districts/DistrictBounds.h"
#include "tests/ui/management/squads/SquadsFixture.h"

namespace {
using O = ManagementObject::ObjectType;

using SquadsTab = SquadsFixture;

// The rows run against the game's list: of A, B and C the last one, C, becomes 01. Numbers have
// two digits.
TEST_F(SquadsTab, TheLastSquadOfTheGameStandsOnTopNumberedFromOne) {
    NewSquad("A", "ve_t_car");
    NewSquad("B", "ve_t_car");
    NewSquad("C", "ve_t_plain");
    ShowSquads();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"01 C", "02 B", "03 A"}));
    // A new squad enters first in the game's list: the bottom row, numbered last.
    auto created = std::make_shared<Squad>("D", false);
    created->Name = "D";
    // The front of the game's list is the bottom of the tab, so with four squads the new one is
    // numbered 04 and the other three keep their numbers.
    game->squads.insert(game->squads.begin(), created);
    // A running count, compared by difference, because earlier refreshes may have scrolled too.
    const int before = squads->scrolledToBottom;
    LevelDataHelper::SquadListUpdate.Invoke(game->squads, true);
    EXPECT_EQ(Rows().back(), "04 D");
    EXPECT_EQ(squads->scrolledToBottom, before + 1) << "at once";
    RunFrames(3);
    EXPECT_EQ(squads->scrolledToBottom, before + 2) << "and again two frames later";
    EXPECT_EQ(squads->GetNewSquadLabel(created), Row(created)) << "the duty start finds the row of a squad";
    // A squad the tab does not know gives null; no row is made for it.
    EXPECT_EQ(squads->GetNewSquadLabel(std::make_shared<Squad>()), nullptr);
}

TEST_F(SquadsTab, ServiceAndDistrictFilters) {
    auto police = NewSquad("P", "ve_t_car");
    auto policeElsewhere = NewSquad("Q", "ve_t_car");
    auto medical = NewSquad("M", "ve_t_plain");
    auto sold = NewSquad("S");  // its vehicle was sold: no service
    // P is police in district 7, Q police in 8 and M medical in 7, so service and district
    // together leave P alone, while either one by itself would let a second squad through.
    police->districtId = 7;
    policeElsewhere->districtId = 8;
    medical->districtId = 7;
    ShowSquads();
    SquadFilterButton all(O::NONE), army(O::ARMY), policeButton(O::POLICE);
    // The buttons stand outside the screen and are never clicked; their dots must follow the
    // filter set through the controller.
    for (SquadFilterButton* b : {&all, &army, &policeButton}) b->SelectionDot = std::make_shared<engine::Widget>();

    // The squads list has no army-only view: the filter falls back to NONE.
    controller->FilterSquads(O::ARMY);
    EXPECT_EQ(squads->filterMode, O::NONE);
    EXPECT_EQ(Rows().size(), 4u);
    EXPECT_TRUE(all.SelectionDot->activeSelf());
    EXPECT_FALSE(army.SelectionDot->activeSelf());

    auto districtObject = engine::GameObject::Create("District");
    District* district = districtObject->AddComponent<District>();
    district->DistrictBounds = std::make_shared<DistrictBounds>();
    // The filter compares this id with the squads' districtId, so 7 picks P and M.
    district->DistrictBounds->id = 7;
    ViewData::SetSelectedDistrict(district);
    controller->FilterSquads(O::NONE);
    EXPECT_EQ(Rows().size(), 4u) << "a district alone narrows nothing";
    controller->FilterSquads(O::POLICE);
    // The number stays the one from the full list: P was added first of four, so it is 04 even as
    // the only row shown.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"04 P"})) << "that district's police squads";
    EXPECT_TRUE(policeButton.SelectionDot->activeSelf());

    ViewData::SetSelectedDistrict(nullptr);
    // FIRE comes last in this loop, which is why it is the mode that must still stand after the
    // shop event below.
    for (O mode : {O::POLICE, O::MEDICAL, O::FIRE}) {
        controller->FilterSquads(mode);
        EXPECT_TRUE(squads->IsFiltered(sold)) << ObjectTypeName(mode);
    }
    // A shop filter event leaves the squads and their buttons alone.
    controller->FilterShops(O::MEDICAL);
    EXPECT_EQ(squads->filterMode, O::FIRE);
    EXPECT_FALSE(policeButton.SelectionDot->activeSelf());
}

// An order list with one underscored name. ReplaceFloorSign returning true turns
// Critically_injured into the key ending in "Critically injured"; OnOrderChange records the
// indexes in the order they arrive.
class MemberOrders : public SortOrderSelector {
public:
    std::vector<std::string> GetSortType() const override { return {"Price", "Critically_injured"}; }
    bool ReplaceFloorSign() const override { return true; }
    void OnOrderChange(int index) override { changes.push_back(index); }
    std::vector<int> changes;
};

TEST_F(SquadsTab, SortSelectorLooksUnderscoredOrdersUpWithABlank) {
    MemberOrders selector;
    auto dropdown = std::make_shared<engine::Dropdown>();
    selector.Init(dropdown);
    EXPECT_EQ(selector.orders,
              (std::vector<std::string>{"text.descriptions.Price", "text.descriptions.Critically injured"}));
    ASSERT_EQ(dropdown->options.size(), 2u);
    // Start reports option 0. The value is then set to 1 without a notification while the selector
    // is disabled, so it is OnEnable that has to read it and report 1, which gives 0 and then 1.
    selector.Start();
    selector.OnDisable();
    dropdown->SetValueWithoutNotify(1);
    selector.OnEnable();
    EXPECT_EQ(selector.changes, (std::vector<int>{0, 1})) << "a value set while hidden applies when shown";
}

}  // namespace

namespace {

// Receives an event's name with its number of handlers and stores the pair name first, so the list
// can fill a map directly.
struct CountingVerifier : IVerifyEventHandlers {
    void VerifyUnhooked(std::size_t count, const std::string& name) override { counts.emplace_back(name, count); }
    std::vector<std::pair<std::string, std::size_t>> counts;
};

TEST_F(SquadsTab, EverySubscriptionOfTheTabAndTheShopsGoesWithTheScreen) {
    auto squad = NewSquad("A", "ve_t_car");
    Member(squad);
    ShowSquads();
    // Both vehicle lists get an entry, so the check covers screens with rows in them and not just
    // empty panels.
    LevelDataHelper::UpdateVehicleShop.Invoke({std::make_shared<VehicleInstance>("ve_t_car")});
    LevelDataHelper::UpdateVehicleReserve.Invoke({std::make_shared<VehicleInstance>("ve_t_van")});
    CountingVerifier alive;
    LevelDataHelper::VerifyHandlers(alive);
    std::map<std::string, std::size_t> before(alive.counts.begin(), alive.counts.end());
    // The handlers must exist beforehand, or a count of zero at the end would prove nothing. An
    // event that is not in the map reads as 0 here and fails.
    for (const char* name : {"SquadListUpdate", "SquadUpdated", "UpdateVehicleShop", "UpdateVehicleReserve",
                             "PredefinedSquadListUpdate", "DisplayWarningMessage", "MoneyUpdated"})
        EXPECT_GT(before[name], 0u) << name;
    infos.clear();
    engine::Destroy(controller->gameObject());
    // A frame passes so that the destruction has gone through before the handlers are counted
    // again.
    RunFrames(1);
    CountingVerifier gone;
    LevelDataHelper::VerifyHandlers(gone);
    ViewData::VerifyHandlers(gone);
    VehiclesSelector::VerifyHandlers(gone);
    for (const auto& [name, count] : gone.counts) EXPECT_EQ(count, 0u) << name;
}

}  // namespace
