// The vehicle shop and reserve: grouping, the service filters, the transport
// and water figures, affordability, the equipment lock, sorting; and an icon
// of ours for every vehicle of the packaged catalogue.
#include <gtest/gtest.h>

#include "engine/core/Paths.h"
#include "model/catalogue/VehicleType.h"
#include "tests/ui/management/squads/SquadsFixture.h"
#include "ui/duty/mapoverlays/DutyTooltip.h"

namespace {
using O = ManagementObject::ObjectType;

using VehicleShopTest = SquadsFixture;

// Makes a separate instance for each id, so a repeated id gives distinct objects of one type,
// which is what the reserve has to group.
std::vector<std::shared_ptr<VehicleInstance>> Vehicles(std::initializer_list<const char*> ids) {
    std::vector<std::shared_ptr<VehicleInstance>> out;
    for (const char* id : ids) out.push_back(std::make_shared<VehicleInstance>(id));
    return out;
}

TEST_F(VehicleShopTest, TheReserveGroupsByTypeAndHidesTheArmyUnderNone) {
    // The three cars are not next to each other, so the count of 3 shows grouping by type over the
    // whole list rather than by runs: five instances become three groups.
    LevelDataHelper::UpdateVehicleReserve.Invoke(Vehicles({"ve_t_car", "ve_t_tank", "ve_t_car", "ve_t_car", "ve_t_army"}));
    const auto groups = vehicles->vehicleReserve.Items();
    // Fatal on purpose: groups[2] is read further down and must exist.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0]->vehicle->ofTypeId, "ve_t_car");
    EXPECT_EQ(groups[0]->count, 3);
    EXPECT_EQ(groups[1]->count, 1);
    NewVehicleLabel* carRow = vehicles->vehicleReserve.RowOf(groups[0]);
    ASSERT_TRUE(carRow);
    EXPECT_EQ(carRow->howMuchInstanceVehicle->text, "3");
    // The army group is still among the items and still has a row; the filter just switches the
    // row off, so a later filter can bring it back without a refill.
    EXPECT_FALSE(vehicles->vehicleReserve.RowOf(groups[2])->activeSelf()) << "army hidden under NONE";

    // The same army type under the same NONE filter stays visible here, unlike in the reserve.
    LevelDataHelper::UpdateVehicleShop.Invoke(Vehicles({"ve_t_car", "ve_t_army", "ve_t_tank"}));
    for (const auto& v : vehicles->vehicleShop.Items())
        EXPECT_TRUE(vehicles->vehicleShop.RowOf(v)->activeSelf()) << v->ofTypeId << ": the shop shows every offer";

    // No list is sent again after this call: the rows already built must change their visibility,
    // and the group pointers taken earlier still find them.
    controller->FilterShops(O::ARMY);
    EXPECT_TRUE(vehicles->vehicleReserve.RowOf(groups[2])->activeSelf());
    EXPECT_FALSE(vehicles->vehicleReserve.RowOf(groups[0])->activeSelf());
}

TEST_F(VehicleShopTest, TransportSeatsOrWaterWithTheirIcons) {
    const GameContent& content = GameContent::instance();
    // The figure is computed from the catalogue type alone, so no row or panel is involved. Text,
    // icon and icon width change together: 16 wide for seats, 13 for water.
    const TransportFigure van = TransportFigure::Of(*content.GetVehicleTypeById("ve_t_van"));
    EXPECT_TRUE(van.shown);
    EXPECT_EQ(van.text, "4") << "transport seats come before water";
    EXPECT_EQ(van.icon, UnitInfoIcons::Packaged().policeTransport);
    EXPECT_EQ(van.iconWidth, 16);
    const TransportFigure tank = TransportFigure::Of(*content.GetVehicleTypeById("ve_t_tank"));
    EXPECT_EQ(tank.text, "2000");
    EXPECT_EQ(tank.icon, TransportFigure::WaterIcon());
    EXPECT_EQ(tank.iconWidth, 13);
    EXPECT_FALSE(TransportFigure::Of(*content.GetVehicleTypeById("ve_t_plain")).shown);
}

TEST_F(VehicleShopTest, AShopRowIsUnblockedTheMomentTheMoneyReachesItsPrice) {
    // One short of the car's price of 4500, so adding 1 lands exactly on it and shows that
    // equality is enough to buy.
    game->money = 4499;
    LevelDataHelper::UpdateVehicleShop.Invoke(Vehicles({"ve_t_car"}));
    NewVehicleShopLabel* row = vehicles->vehicleShop.RowOf(vehicles->vehicleShop.Items()[0]);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->Blocked());
    // The shop is not refilled after this, so the existing row has to follow the change of money
    // by itself.
    LevelDataHelper::AddMoney(1);
    EXPECT_FALSE(row->Blocked());
    EXPECT_TRUE(row->CanBuyVehicle());
}

TEST_F(VehicleShopTest, ARowsTooltipIsDrawnInTheTooltipWindowOnHover) {
    // The window is built before any hover, since the row's trigger draws into it rather than into
    // a widget of its own.
    DutyTooltip* window = DutyTooltip::Build();
    ASSERT_TRUE(window);
    LevelDataHelper::UpdateVehicleShop.Invoke(Vehicles({"ve_t_car"}));
    NewVehicleShopLabel* row = vehicles->vehicleShop.RowOf(vehicles->vehicleShop.Items()[0]);
    ASSERT_TRUE(row);
    row->tooltipTrigger.text = "A fast car";
    engine::PointerEventData at;
    at.position = {200, 300};
    // The event goes to the row's button, the widget that takes the pointer, and not to the
    // trigger directly, so the link between the two is tested as well.
    row->button->OnPointerEvent(engine::PointerEventType::Enter, at);
    ASSERT_TRUE(window->Shown());
    EXPECT_EQ(window->title->text, row->tooltipTrigger.title);
    ASSERT_FALSE(window->LineTexts().empty());
    EXPECT_EQ(window->LineTexts()[0], "A fast car") << "the text comes first, as a line of its own";
    // One line for the text and one for each skill: a trigger with two skills would give three
    // lines.
    EXPECT_EQ(window->LineTexts().size(), 1 + row->tooltipTrigger.skills.size());
    EXPECT_FALSE(window->status->activeSelf()) << "status \"hide\" asks for no status line";
    row->button->OnPointerEvent(engine::PointerEventType::Exit, at);
    EXPECT_FALSE(window->Shown());
    row->tooltipTrigger.enabled = false;
    row->button->OnPointerEvent(engine::PointerEventType::Enter, at);
    EXPECT_FALSE(window->Shown()) << "a switched-off tooltip does not open";
}

TEST_F(VehicleShopTest, TheEquipmentLockRefusesAPurchaseTheMoneyWouldAllow) {
    auto squad = NewSquad("New");
    // A purchase from a shop row goes to the selected squad, so without this the second press
    // would have nowhere to put the car.
    LevelDataHelper::selectedSquad = squad;
    // Far above the price, so that the lock alone can explain the refusal.
    game->money = 100000;
    game->lockEquipment = true;
    LevelDataHelper::UpdateVehicleShop.Invoke(Vehicles({"ve_t_car"}));
    NewVehicleShopLabel* row = vehicles->vehicleShop.RowOf(vehicles->vehicleShop.Items()[0]);
    EXPECT_TRUE(row->unavailable->activeSelf());
    EXPECT_FALSE(row->CanBuyVehicle());
    row->ButtonAction();
    EXPECT_EQ(game->money, 100000);
    EXPECT_EQ(squad->vehicle, nullptr);
    // The row is kept as it is: the press that follows succeeds because the lock is looked up when
    // the button is pressed, not remembered from when the row was filled.
    game->lockEquipment = false;
    row->ButtonAction();
    EXPECT_EQ(game->money, 100000 - 4500);
    ASSERT_TRUE(squad->vehicle);
    EXPECT_EQ(squad->vehicle->ofTypeId, "ve_t_car");
}

TEST_F(VehicleShopTest, TheSortDropDownOrdersShopAndReserve) {
    LevelDataHelper::UpdateVehicleShop.Invoke(Vehicles({"ve_t_car", "ve_t_tank", "ve_t_plain"}));
    // Sent after the shop is filled, so rows already in place have to be reordered.
    VehiclesSelector::UpdateVehicleShopSortOrder.Invoke(VehiclePanel::SortOrder::Price);
    std::vector<std::string> order;
    // The order is read from the children of the content widget, which is what the player sees,
    // and not from Items(). The root is held weakly by the list, hence the lock.
    auto root = vehicles->vehicleShop.ContentRoot.lock();
    for (int i = 0; i < root->childCount(); ++i) order.push_back(root->GetChild(i)->name);
    EXPECT_EQ(order, (std::vector<std::string>{"ve_t_tank", "ve_t_car", "ve_t_plain"})) << "most expensive first";
}

// Runs without the squads fixture and its small test catalogue, so it prepares the shared
// GameContent itself and has to leave it usable for the tests after it.
TEST(PackagedVehicleIcons, EveryCatalogueVehicleHasAnIconOfOurs) {
    // Comes before any loading, and being fatal it returns while the shared content is still
    // untouched.
    ASSERT_TRUE(engine::Paths::Configure(::testing::TempDir() + "/vehicle_icons_user", CONTROLROOM_DATA_DIR));
    GameContent& content = GameContent::instance();
    content.Clear();
    // Kept so that the reader in use before this test can be put back at the end.
    auto reader = content.resourceReader;
    content.resourceReader = GameContent::PackagedReader(CONTROLROOM_DATA_DIR);
    content.LoadVehicles();
    // Guards the loop below, which would pass without checking anything if the catalogue came out
    // empty. Like the checks in the loop it is not fatal, so the restoring lines are still
    // reached.
    EXPECT_GT(content.GetAllVehicles().size(), 30u);
    for (const auto& type : content.GetAllVehicles()) EXPECT_TRUE(type->LoadIcon()) << type->Id;
    content.resourceReader = reader;
    content.Clear();
}

}  // namespace
