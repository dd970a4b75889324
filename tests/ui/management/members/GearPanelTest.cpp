// The gear shop and reserve: which gear each filter shows, the shared sort
// order, the rows' buttons and counts (the empty gear, the equipment lock,
// money, stock), the count's colour pulse, the bonus lines, and buying,
// equipping and selling through the rows.
#include <gtest/gtest.h>

#include <map>

#include "model/game/ModelText.h"
#include "model/game/ProgressData.h"
#include "tests/ui/management/squads/SquadsFixture.h"
#include "ui/management/members/GearPanel.h"

namespace {
using O = ManagementObject::ObjectType;

// Fixture that loads a catalogue small enough to work out by hand, then builds the gear panel on
// the controller's object. The tests change the game through Own, call Refresh to bring the rows
// up to date, and read the result from the rows themselves.
class GearTab : public SquadsFixture {
protected:
    void SetUp() override {
        // Comes first because the lines below already use the game, the controller and the ui that
        // the base fixture provides.
        SquadsFixture::SetUp();
        GameContent& content = GameContent::instance();
        // The rifle carries both the highest damage and the lowest fire rate, so changing it also
        // shifts the bonus figures expected for ge_t_patrol.
        content.ReadEquipment(R"(<equipment>
  <item id="eq_t_gun" type="POLICE" bonus="CRIMINAL=0.1" price="400" damage="20" fireRate="0.5" range="8" accuracy="0.6" priority="5" isDangers="true" equipmentSlotType="WEAPON_RANGE" />
  <item id="eq_t_cuffs" type="POLICE" bonus="HANDCUFFS=0.3" price="100" damage="0" fireRate="0" range="0" accuracy="0" priority="1" isDangers="false" equipmentSlotType="TOOL" />
  <item id="eq_t_rifle" type="ARMY" bonus="STUN=1.5" price="900" damage="40" fireRate="0.25" range="20" accuracy="0.9" priority="5" isDangers="true" equipmentSlotType="WEAPON_RANGE" />
  <item id="eq_t_hose" type="FIRE" bonus="FIRE=0.4,TECH=0.2" price="75" damage="0" fireRate="0" range="0" accuracy="0" priority="1" isDangers="false" equipmentSlotType="TOOL" />
  <item id="eq_t_none" type="NONE" bonus="NONE" price="0" damage="0" fireRate="0" range="0" accuracy="0" priority="1" isDangers="false" equipmentSlotType="NONE" />
</equipment>)");
        // Gears name their items by id, so the equipment is read before them. A gear costs the sum
        // of its items: ge_t_patrol is 400 + 100 = 500, the figure the money tests rely on.
        content.ReadGears(R"(<gears>
  <gear id="ge_t_patrol" type="POLICE"><items><item ofTypeId="eq_t_gun" /><item ofTypeId="eq_t_cuffs" /></items></gear>
  <gear id="ge_t_army" type="ARMY"><items><item ofTypeId="eq_t_rifle" /></items></gear>
  <gear id="ge_t_hose" type="FIRE"><items><item ofTypeId="eq_t_hose" /></items></gear>
  <gear id="ge_empty" type="NONE"><items><item ofTypeId="eq_t_none" /></items></gear>
</gears>)");
        // ge_empty is not unlocked here, yet the tests expect it in the shop as well.
        game->progressData->UnlockGears(std::vector<std::string>{"ge_t_patrol", "ge_t_army", "ge_t_hose"});
        gear = GearPanel::Build(*controller->gameObject(), *ui->gearShopPanel);
        RunFrames(1);
    }
    void TearDown() override {
        // The sort order is static and would carry over into the next test, for instance after the
        // sorting test leaves it on FIRE.
        GearPanel::GearSortOrder = GearPanel::SortOrder::Price;
        // The bonus test installs a translator that refers to a map local to that test, so it must
        // not stay installed once the test is over.
        ModelText::SetTranslator(nullptr);
        SquadsFixture::TearDown();
    }
    static std::shared_ptr<GearType> Type(const std::string& id) { return GameContent::instance().GetGearTypeShared(id); }
    // One owned item of the type, worn by nobody.
    void Own(const std::string& id) { game->gears.push_back(std::make_shared<GearInstance>(*Type(id))); }
    // Own only appends to the game's list; call this afterwards, before looking at counts or
    // reserve rows.
    void Refresh() { LevelDataHelper::UpdateGearTypes(); }
    GearShopLabel* ShopRow(const std::string& id) const { return gear->gearShop.RowOf(Type(id)); }
    GearLabel* ReserveRow(const std::string& id) const { return gear->gearReserve.RowOf(Type(id)); }
    // Reads the ids in child order, so the result is also the order on screen. Rows that are
    // inactive or have no element are skipped, and a list whose root is gone gives an empty
    // vector. Casting to GearLabel lets one helper serve both the shop and the reserve.
    template <class List>
    static std::vector<std::string> Shown(const List& list) {
        std::vector<std::string> ids;
        auto root = list.ContentRoot.lock();
        for (int i = 0; root && i < root->childCount(); ++i)
            if (auto* row = dynamic_cast<GearLabel*>(root->GetChild(i)); row && row->activeSelf() && row->Element)
                ids.push_back(row->Element->Id);
        return ids;
    }
    // A police officer of a squad, chosen for gear.
    std::shared_ptr<Policeman> ChooseOfficer() {
        // Both selections are set: the row buttons act on selectedMember, and the buying test
        // later takes selectedSquad to add a second officer.
        auto squad = NewSquad("A", "ve_t_car");
        auto officer = Member(squad);
        LevelDataHelper::selectedSquad = squad;
        LevelDataHelper::selectedMember = officer;
        return officer;
    }

    // Points into the controller's object, so it must not be used once that object is destroyed.
    GearPanel* gear = nullptr;
};

TEST_F(GearTab, EachFilterShowsItsGearInTheShopAndTheReserve) {
    for (const char* id : {"ge_t_patrol", "ge_t_army", "ge_t_hose", "ge_empty"}) Own(id);
    Refresh();
    // The empty gear counts here although it gets no visible row: four elements are held, while
    // the NONE case below shows three.
    ASSERT_EQ(gear->gearReserve.HowMuchElemnts(), 4);
    // ARMY is the uneven case: the shop still offers all four gears, while the reserve narrows to
    // ge_t_army alone.
    struct Case {
        O filter;
        std::vector<std::string> shop, reserve;
    };
    // The empty gear is hidden in no shop here; it is of no service.
    const Case cases[] = {
        {O::NONE, {"ge_t_patrol", "ge_t_army", "ge_t_hose", "ge_empty"}, {"ge_t_patrol", "ge_t_army", "ge_t_hose"}},
        {O::ARMY, {"ge_t_patrol", "ge_t_army", "ge_t_hose", "ge_empty"}, {"ge_t_army"}},
        {O::POLICE, {"ge_t_patrol", "ge_empty"}, {"ge_t_patrol"}},
        {O::FIRE, {"ge_t_hose", "ge_empty"}, {"ge_t_hose"}},
    };
    // The same panel goes through the filters in turn, so rows hidden by one case must come back
    // in a later one: ge_t_hose disappears under POLICE and returns under FIRE.
    for (const Case& c : cases) {
        controller->FilterShops(c.filter);
        // Both sides are sorted because only membership matters here; the order has its own test.
        auto sortedOf = [](std::vector<std::string> v) {
            std::sort(v.begin(), v.end());
            return v;
        };
        EXPECT_EQ(sortedOf(Shown(gear->gearShop)), sortedOf(c.shop)) << ObjectTypeName(c.filter);
        EXPECT_EQ(sortedOf(Shown(gear->gearReserve)), sortedOf(c.reserve)) << ObjectTypeName(c.filter);
    }
}

TEST_F(GearTab, AHiddenTypeLeavesTheShopAtOnceAndItsItemsStayInTheReserve) {
    Own("ge_t_hose");
    Refresh();
    GearShopLabel* row = ShopRow("ge_t_hose");
    ASSERT_TRUE(row && row->activeSelf());
    // The shop row's remove button sets a flag on the gear type. The row object stays and is
    // merely inactive, which is why it can still be looked up below.
    row->removeBtn->onClick.Invoke();
    EXPECT_TRUE(Type("ge_t_hose")->HiddenInShop);
    ASSERT_TRUE(ShopRow("ge_t_hose"));
    EXPECT_FALSE(ShopRow("ge_t_hose")->activeSelf());
    EXPECT_EQ(Shown(gear->gearReserve), std::vector<std::string>{"ge_t_hose"});
    // A filter pass does not bring it back.
    controller->FilterShops(O::FIRE);
    // Both filters would normally show ge_t_hose, so its absence after them comes from the hidden
    // flag.
    controller->FilterShops(O::NONE);
    EXPECT_FALSE(ShopRow("ge_t_hose")->activeSelf());
}

TEST_F(GearTab, TheSortOrderPutsGearOfNoServiceFirstThenTheChosenOrder) {
    GearSelector* selector = dynamic_cast<GearSelector*>(gear->selector.get());
    ASSERT_TRUE(selector);
    // An assertion rather than an expectation, since the lines below index up to 16.
    ASSERT_EQ(selector->orders.size(), 17u);
    EXPECT_EQ(selector->orders[0], "text.descriptions.Price");
    EXPECT_EQ(selector->orders[16], "text.descriptions.ARMOR_SICKNESS") << "underscores kept";
    selector->dropdown->SetValue(static_cast<int>(GearPanel::SortOrder::Price));
    // The handler is called directly, so the outcome does not depend on whether SetValue announces
    // the change itself.
    selector->OnOrderChange(static_cast<int>(GearPanel::SortOrder::Price));
    // Dearest first: army 900, patrol 500, hose 75.
    EXPECT_EQ(Shown(gear->gearShop), (std::vector<std::string>{"ge_empty", "ge_t_army", "ge_t_patrol", "ge_t_hose"}));
    // Only ge_t_hose has a FIRE bonus (0.4), so it moves from last place under Price to second,
    // right behind the empty gear.
    selector->OnOrderChange(static_cast<int>(GearPanel::SortOrder::FIRE));
    EXPECT_EQ(GearPanel::GearSortOrder, GearPanel::SortOrder::FIRE);
    EXPECT_EQ(Shown(gear->gearShop).front(), "ge_empty");
    EXPECT_EQ(Shown(gear->gearShop)[1], "ge_t_hose");
    // The reserve follows the same order.
    for (const char* id : {"ge_t_patrol", "ge_t_hose"}) Own(id);
    // ge_t_patrol was added first, so seeing ge_t_hose in front shows that the reserve sorts
    // instead of keeping the order of ownership.
    Refresh();
    EXPECT_EQ(Shown(gear->gearReserve), (std::vector<std::string>{"ge_t_hose", "ge_t_patrol"}));
}

TEST_F(GearTab, ShopAndReserveRowsByStockMoneyLockAndTheEmptyGear) {
    Own("ge_t_patrol");
    Refresh();
    GearLabel* reserve = ReserveRow("ge_t_patrol");
    GearShopLabel* shop = ShopRow("ge_t_patrol");
    ASSERT_TRUE(reserve && shop);
    EXPECT_TRUE(reserve->button->interactable);
    // Sets the number on the row alone; the game still owns the item.
    reserve->SetGearCount(0);
    EXPECT_FALSE(reserve->button->interactable) << "nothing left to equip";
    shop->SetGearCount(0);
    EXPECT_TRUE(shop->button->interactable) << "a shop row stays clickable whatever its stock";

    // Writing the field tells nobody, so AddMoney(0) follows to make the rows look again. The
    // price is 500: 499 blocks the row, and 499 + 1 = 500 frees it, so having exactly the price is
    // enough.
    game->money = 499;
    LevelDataHelper::AddMoney(0);
    EXPECT_TRUE(shop->Blocked());
    LevelDataHelper::AddMoney(1);
    EXPECT_FALSE(shop->Blocked()) << "unblocked the moment the money reaches the price";

    EXPECT_FALSE(shop->unavailable->activeSelf());
    // Another plain field: the rows show the lock only after UpdateShop.
    game->lockEquipment = true;
    gear->UpdateShop();
    for (const char* id : {"ge_t_patrol", "ge_t_army", "ge_t_hose"})
        EXPECT_TRUE(ShopRow(id)->unavailable->activeSelf()) << id;

    GearShopLabel* empty = ShopRow("ge_empty");
    ASSERT_TRUE(empty);
    for (engine::Widget* w : {static_cast<engine::Widget*>(empty->gearCount.get()),
                              static_cast<engine::Widget*>(empty->editBtn.get()),
                              static_cast<engine::Widget*>(empty->editBtnEditNotDuplikate.get()),
                              static_cast<engine::Widget*>(empty->removeBtn.get())})
        EXPECT_FALSE(w->activeSelf()) << w->name;
    // The contrast to the empty gear: an ordinary row keeps its edit button, even while equipment
    // is locked.
    EXPECT_TRUE(shop->editBtn->activeSelf());
}

TEST_F(GearTab, TheCountPulsesOnceForEachNewTextAndEndsOnTheDefaultColour) {
    Own("ge_t_patrol");
    Refresh();
    GearLabel* row = ReserveRow("ge_t_patrol");
    ASSERT_TRUE(row);
    // The interface ticks its widgets once a frame.
    auto run = [row](float seconds) {
        // Adding 0.5 rounds to the nearest step count, so a quotient just under a whole number
        // loses no tick: 0.25 s gives 5 ticks and 1.05 s gives 21.
        for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) row->Tick(0.05f);
    };
    // The pulse runs from the default colour to the change colour in half a second and is back by
    // one second, so 0.25 s lands half way up.
    row->SetContents("2");
    run(0.25f);
    const engine::Color from = row->colorTextCountDefault, to = row->colorTextCountCahnge;
    const engine::Color half = row->gearCount->color;
    EXPECT_NEAR(half.r, (from.r + to.r) / 2, 0.03f) << "half way to the change colour";
    EXPECT_NEAR(half.b, (from.b + to.b) / 2, 0.03f);
    // Rows may be given an unchanged count again; that must neither restart nor disturb a pulse
    // under way.
    row->SetContents("2");
    EXPECT_EQ(row->gearCount->color, half) << "the same text starts no new pulse";
    run(0.25f);
    EXPECT_NEAR(row->gearCount->color.b, to.b, 0.03f) << "the change colour at half a second";
    // Arrives at the peak of the first pulse, so the default colour seen next can only come from a
    // restart.
    row->SetContents("3");
    EXPECT_EQ(row->gearCount->color, row->colorTextCountDefault) << "a new text restarts from the default colour";
    EXPECT_TRUE(row->Pulsing());
    // Slightly more than the full second, so that accumulated float error cannot leave the pulse
    // unfinished.
    run(1.05f);
    EXPECT_FALSE(row->Pulsing());
    EXPECT_EQ(row->gearCount->color, row->colorTextCountDefault);
    // A row going out of view stops its pulse.
    row->SetContents("4");
    run(0.2f);
    // The pulse is still rising at 0.2 s, and no tick follows, so hiding the row must itself
    // restore the colour.
    row->SetActive(false);
    EXPECT_FALSE(row->Pulsing());
    EXPECT_EQ(row->gearCount->color, row->colorTextCountDefault);
}

TEST_F(GearTab, BonusLinesWeaponFiguresForArmedServicesAndUntranslatedKindsLeftOut) {
    // TECH is left out on purpose: ge_t_hose has that bonus, and its line must then be dropped.
    std::map<std::string, std::string> texts{{"text.descriptions.Damage", "Damage"},
                                             {"text.descriptions.Accuracy", "Accuracy"},
                                             {"text.descriptions.Fire Rate", "Fire rate"},
                                             {"text.descriptions.STUN", "Stun"},
                                             {"text.descriptions.CRIMINAL", "Criminals"},
                                             {"text.descriptions.HANDCUFFS", "Handcuffs"},
                                             {"text.descriptions.FIRE", "Fire"}};
    ModelText::SetTranslator([&texts](const std::string& key) {
        auto it = texts.find(key);
        return it == texts.end() ? std::string() : it->second;
    });
    // Turns the skills into plain pairs that can be compared, order included. Damage is measured
    // against the catalogue's largest, and fire rate against its lowest because a smaller value is
    // better: eq_t_gun gets 20 / 40 = 0.5 and 0.25 / 0.5 = 0.5.
    auto lines = [](const char* id) {
        std::vector<std::pair<std::string, float>> out;
        for (const Skill& s : GearLabel::BonusLines(*Type(id))) out.emplace_back(s.name, s.value);
        return out;
    };
    // Catalogue scale: largest damage 40, lowest fire rate 0.25.
    EXPECT_EQ(lines("ge_t_patrol"), (std::vector<std::pair<std::string, float>>{
                                        {"Damage", 0.5f}, {"Accuracy", 0.6f}, {"Fire rate", 0.5f},
                                        {"Criminals", 0.1f}, {"Handcuffs", 0.3f}}));
    // The rifle sets both scales, so it scores 40 / 40 and 0.25 / 0.25, a full 1 each.
    EXPECT_EQ(lines("ge_t_army"), (std::vector<std::pair<std::string, float>>{
                                      {"Damage", 1.0f}, {"Accuracy", 0.9f}, {"Fire rate", 1.0f}, {"Stun", 1.0f}}))
        << "a stun sum of 1.5 shows full";
    // Must exist before the call below, which is the one that logs the missing text.
    engine::LogCapture log;
    EXPECT_EQ(lines("ge_t_hose"), (std::vector<std::pair<std::string, float>>{{"Fire", 0.4f}}))
        << "no weapon lines for fire gear; TECH has no text";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no translation for equipment bonus: TECH"));
    EXPECT_EQ(GearLabel::SellPrice("ge_t_hose"), 37) << "half of 75, rounded down";
}

TEST_F(GearTab, RowsBuyEquipAndSellForTheMemberChosenForGear) {
    auto officer = ChooseOfficer();
    // Later amounts are checked relative to this, so the fixture's starting money can change
    // freely.
    const int32_t money = game->money;
    GearShopLabel* shop = ShopRow("ge_t_patrol");
    ASSERT_TRUE(shop);
    // With no free item in stock, one click both buys the gear and puts it on the selected member.
    shop->button->onClick.Invoke();
    ASSERT_TRUE(officer->equippedGear);
    EXPECT_EQ(officer->equippedGear->ofTypeId, "ge_t_patrol");
    EXPECT_EQ(game->money, money - 500);
    EXPECT_EQ(gear->gearReserve.HowMuchElemnts(), 0) << "the bought item is worn";

    // Two free items beside the worn one: selling takes one and leaves one for the second officer.
    Own("ge_t_patrol");
    Own("ge_t_patrol");
    Refresh();
    GearLabel* reserve = ReserveRow("ge_t_patrol");
    ASSERT_TRUE(reserve && reserve->sellBtn);
    reserve->sellBtn->onClick.Invoke();
    EXPECT_EQ(LevelDataHelper::UnassignedGearCount(*Type("ge_t_patrol")), 1);
    EXPECT_EQ(game->money, money - 500 + 250) << "sold for half the price";
    // A second officer, without gear, takes the free item.
    auto second = Member(LevelDataHelper::selectedSquad);
    // The row buttons follow this selection, so the next click equips the second officer and
    // leaves the first one's gear alone.
    LevelDataHelper::selectedMember = second;
    reserve = ReserveRow("ge_t_patrol");
    ASSERT_TRUE(reserve);
    reserve->button->onClick.Invoke();
    ASSERT_TRUE(second->equippedGear);
    EXPECT_EQ(second->equippedGear->ofTypeId, "ge_t_patrol");
    EXPECT_EQ(LevelDataHelper::UnassignedGearCount(*Type("ge_t_patrol")), 0);
    EXPECT_EQ(gear->gearReserve.HowMuchElemnts(), 0);
}

// Records each event's name and handler count instead of judging them, so the test can also tell
// that something was reported at all.
struct CountingVerifier : IVerifyEventHandlers {
    void VerifyUnhooked(std::size_t count, const std::string& name) override { counts.emplace_back(name, count); }
    std::vector<std::pair<std::string, std::size_t>> counts;
};

TEST_F(GearTab, EverySubscriptionOfTheTabGoesWithTheScreen) {
    // Gives the reserve a row, so the screen is destroyed with rows in both lists.
    Own("ge_t_patrol");
    Refresh();
    infos.clear();
    engine::Destroy(controller->gameObject());
    // A frame passes before counting, so that removal put off until the frame runs is finished
    // too.
    RunFrames(1);
    CountingVerifier gone;
    LevelDataHelper::VerifyHandlers(gone);
    GearSelector::VerifyHandlers(gone);
    // Without this, an empty report would let the loop below pass without checking anything.
    ASSERT_FALSE(gone.counts.empty());
    for (const auto& [name, count] : gone.counts) EXPECT_EQ(count, 0u) << name;
    EXPECT_EQ(ProgressData::UnlockedGears.SubscriberCount(), 0u);
}

}  // namespace
