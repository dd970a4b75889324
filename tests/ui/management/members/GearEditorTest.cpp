// The custom gear editor: what each slot offers the chosen service (duty
// unlocks, sets unlocked in the game, nothing at all), the service change
// emptying the slots, the bonus lines, the cost or refund of converting owned
// items, the save button's checks and warnings, and saving a copy, an edited
// catalogue gear and an edited player-made gear.
#include <gtest/gtest.h>

#include "city/view/ViewData.h"
#include "foundation/text/CurrencyCharacters.h"
#include "model/catalogue/GameContent.h"
#include "model/game/ProgressData.h"
#include "tests/ui/management/ManagementFixture.h"
#include "ui/management/members/GearEditor.h"

namespace {
using O = ManagementObject::ObjectType;
using S = EquipmentSlotType;

// Police helmet (40) and pistol (80, in the set "ge_t_patrol"), a vest of no
// service (100), a medical mask (60), a fire axe, a kit tool (60) found only
// in the set "ge_t_kit" (police, vest and kit tool), a tool unlocked at duty
// 10. Both sets are unlocked but where a case says otherwise.
class GearEditorTab : public ManagementFixture {
protected:
    void SetUp() override {
        ManagementFixture::SetUp();
        GameContent& content = GameContent::instance();
        content.ReadEquipment(R"(<equipment>
  <item id="eq_t_helmet" type="POLICE" bonus="ARMOR=0.3" price="40" damage="0" fireRate="0" range="0" priority="1" isDangers="false" equipmentSlotType="HEAD" />
  <item id="eq_t_vest" type="NONE" bonus="ARMOR=0.5,ARMOR_SICKNESS=0.3" price="100" damage="0" fireRate="0" range="0" priority="1" isDangers="false" equipmentSlotType="CHEST" />
  <item id="eq_t_mask" type="MEDICAL" bonus="ARMOR_SICKNESS=0.5" price="60" damage="0" fireRate="0" range="0" priority="1" isDangers="false" equipmentSlotType="HEAD" />
  <item id="eq_t_pistol" type="POLICE" bonus="CRIMINAL=0.2" price="80" damage="20" fireRate="0.5" range="8" accuracy="0.6" priority="5" isDangers="true" equipmentSlotType="WEAPON_RANGE" />
  <item id="eq_t_axe" type="FIRE" bonus="FIRE=0.4" price="70" damage="0" fireRate="0" range="0" priority="1" isDangers="false" equipmentSlotType="TOOL" />
  <item id="eq_t_kit" type="NONE" bonus="TECH=0.2" price="60" damage="0" fireRate="0" range="0" priority="1" isDangers="false" equipmentSlotType="TOOL" />
  <item id="eq_t_late" type="NONE" bonus="SEARCH=0.2" price="90" damage="0" fireRate="0" range="0" priority="1" isDangers="false" equipmentSlotType="TOOL" unlockOnDuty="10" />
</equipment>)");
        content.ReadGears(R"(<gears>
  <gear id="ge_t_kit" type="POLICE"><items><item ofTypeId="eq_t_vest" /><item ofTypeId="eq_t_kit" /></items></gear>
  <gear id="ge_t_patrol" type="POLICE"><items><item ofTypeId="eq_t_pistol" /></items></gear>
</gears>)");
        game->money = 1000;
        game->progressData->UnlockGears(std::vector<std::string>{"ge_t_kit", "ge_t_patrol"});
        ViewData::SetCurrentFilterMode(O::POLICE);
        editor = GearEditor::Build(*controller->gameObject(), *ui->customGearShopPanel);
        ManagementSeams::gearEditor = &GearEditor::Seam();
    }
    void TearDown() override {
        GameContent& content = GameContent::instance();
        content.allTypeEquipent.clear();
        content.allTypeGear.clear();
        ViewData::SetCurrentFilterMode(O::NONE);
        ManagementFixture::TearDown();
    }
    EquipmentSlot& Slot(S kind) {
        for (auto& slot : editor->equipmentSlots)
            if (slot->Slot() == kind) return *slot;
        throw std::out_of_range("slot");
    }
    // The ids a slot offers after "None"; empty when it offers nothing.
    std::vector<std::string> Offered(S kind) {
        std::vector<std::string> ids;
        for (const auto& type : Slot(kind).offered) ids.push_back(type ? type->Id : "None");
        return ids;
    }
    void Choose(S kind, const std::string& id) {
        EquipmentSlot& slot = Slot(kind);
        for (std::size_t i = 0; i < slot.offered.size(); ++i)
            if (slot.offered[i] && slot.offered[i]->Id == id) {
                slot.slotDropdown->SetValue(static_cast<int>(i));
                return;
            }
        ADD_FAILURE() << id << " is not offered";
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const Skill& s : editor->skills) lines.push_back(fmt::format("{}={:.2f}", s.name, s.value));
        return lines;
    }
    void Own(const std::string& gearId, int count) {
        for (int i = 0; i < count; ++i)
            game->gears.push_back(std::make_shared<GearInstance>(*GameContent::instance().GetGearTypeShared(gearId)));
    }
    GearEditor* editor = nullptr;
};

TEST_F(GearEditorTab, EachSlotOffersTheServicesEquipmentUnlockedByDutyOrByAnUnlockedSet) {
    struct Case {
        O service;
        bool kitUnlocked;
        std::map<S, std::vector<std::string>> offered;
    };
    const Case cases[] = {
        // The vest is in a set: only an unlocked set offers it; the late tool is beyond duty 1.
        {O::POLICE, false,
         {{S::HEAD, {"None", "eq_t_helmet"}}, {S::CHEST, {}}, {S::WEAPON_RANGE, {"None", "eq_t_pistol"}},
          {S::WEAPON_MALE, {}}, {S::TOOL, {}}}},
        {O::POLICE, true,
         {{S::HEAD, {"None", "eq_t_helmet"}}, {S::CHEST, {"None", "eq_t_vest"}},
          {S::WEAPON_RANGE, {"None", "eq_t_pistol"}}, {S::WEAPON_MALE, {}}, {S::TOOL, {"None", "eq_t_kit"}}}},
        {O::MEDICAL, true,
         {{S::HEAD, {"None", "eq_t_mask"}}, {S::CHEST, {"None", "eq_t_vest"}}, {S::WEAPON_RANGE, {}},
          {S::WEAPON_MALE, {}}, {S::TOOL, {"None", "eq_t_kit"}}}},
        {O::FIRE, false, {{S::HEAD, {}}, {S::CHEST, {}}, {S::TOOL, {"None", "eq_t_axe"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ObjectTypeName(c.service));
        game->progressData->unlockedGears.clear();
        game->progressData->UnlockGears(std::vector<std::string>{"ge_t_patrol"});
        if (c.kitUnlocked) game->progressData->UnlockGears(std::vector<std::string>{"ge_t_kit"});
        ViewData::SetCurrentFilterMode(c.service);
        ManagementSeams::GearEditor().OpenGearEditor();
        EXPECT_EQ(editor->gearType, c.service);
        for (const auto& [kind, ids] : c.offered) {
            SCOPED_TRACE(static_cast<int>(kind));
            EXPECT_EQ(Offered(kind), ids);
            // Nothing to offer: no options at all, and the note instead.
            EXPECT_EQ(Slot(kind).noOptionHolder->activeSelf(), ids.empty());
            EXPECT_EQ(Slot(kind).slotDropdown->options.empty(), ids.empty());
            if (ids.empty()) { EXPECT_EQ(Slot(kind).noOptionText->text, "text.descriptions.NOT AVAILABLE YET"); }
        }
        const bool fire = c.service == O::FIRE;
        EXPECT_EQ(Slot(S::WEAPON_RANGE).row->activeSelf(), !fire) << "fire gear has no weapons";
        EXPECT_EQ(Slot(S::WEAPON_MALE).row->activeSelf(), !fire);
    }
}

// Only the services that wear gear open the editor.
TEST_F(GearEditorTab, AServiceWithoutGearIsRefusedAndTheEditorStaysShut) {
    ViewData::SetCurrentFilterMode(O::DISPATCHER);
    EXPECT_THROW(controller->OpenGearEditor(), std::out_of_range);
    EXPECT_EQ(std::count(shopLog.begin(), shopLog.end(), ShopType::GEAR_EDITOR), 0);
    // No service and the army's open it as police gear.
    for (O service : {O::NONE, O::ARMY}) {
        ViewData::SetCurrentFilterMode(service);
        controller->OpenGearEditor();
        EXPECT_EQ(editor->gearType, O::POLICE);
        EXPECT_EQ(editor->gearTypeDropdown->value(), 0);
    }
    EXPECT_EQ(std::count(shopLog.begin(), shopLog.end(), ShopType::GEAR_EDITOR), 2);
}

TEST_F(GearEditorTab, ChangingTheServiceEmptiesEverySlot) {
    ManagementSeams::GearEditor().OpenGearEditor();
    Choose(S::CHEST, "eq_t_vest");
    Choose(S::WEAPON_RANGE, "eq_t_pistol");
    EXPECT_EQ(editor->gearPrice, 180);
    editor->gearTypeDropdown->SetValue(2);
    EXPECT_EQ(editor->gearType, O::FIRE);
    for (auto& slot : editor->equipmentSlots) EXPECT_EQ(slot->equipmentType, nullptr);
    EXPECT_EQ(editor->gearPrice, 0);
    EXPECT_FALSE(editor->IsEquipmentListOk());
}

// Bonuses add up but infection protection takes the best; the weapon lines
// are police gear's only.
TEST_F(GearEditorTab, BonusLinesSumButInfectionProtectionTakesTheBest) {
    ManagementSeams::GearEditor().OpenGearEditor();
    Choose(S::HEAD, "eq_t_helmet");
    Choose(S::CHEST, "eq_t_vest");
    Choose(S::WEAPON_RANGE, "eq_t_pistol");
    const std::vector<std::string> police = Lines();
    ASSERT_GE(police.size(), 3u);
    EXPECT_EQ(police[0], "text.descriptions.Damage=1.00") << "the catalogue's only gun is the best";
    EXPECT_EQ(police[1], "text.descriptions.Accuracy=0.60");
    EXPECT_NE(std::find(police.begin(), police.end(), "Armor=0.80"), police.end());

    editor->gearTypeDropdown->SetValue(1);
    Choose(S::HEAD, "eq_t_mask");
    Choose(S::CHEST, "eq_t_vest");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Armor sickness=0.50",
                                                 "Armor=0.50"}))
        << "in the order the slots first bring them";
}

// Converting every owned item: items dropped refund half their price, new
// ones cost their full price, per owned item.
TEST_F(GearEditorTab, EditingAnOwnedSetCostsOrRefundsPerItemAndSavingSettlesIt) {
    Own("ge_t_kit", 3);
    const std::shared_ptr<GearType> kit = GameContent::instance().GetGearTypeShared("ge_t_kit");
    struct Case {
        bool withPistol;
        int32_t total;
        std::string caption;
        int32_t moneyAfter;
    };
    for (const Case& c : {Case{true, 150, "text.descriptions.Cost", 850}, Case{false, -90, "text.descriptions.Profit", 1090}}) {
        SCOPED_TRACE(c.total);
        game->money = 1000;
        kit->HiddenInShop = false;
        ManagementSeams::GearEditor().OpenGearEditor();
        ManagementSeams::GearEditor().MarkGearAsEdited(kit);
        EXPECT_FALSE(editor->gearTypeDropdown->interactable) << "the service of an edited gear stays";
        EXPECT_TRUE(editor->editCostText->activeSelf());
        Slot(S::TOOL).ClearEquipmentType();
        if (c.withPistol) Choose(S::WEAPON_RANGE, "eq_t_pistol");
        EXPECT_EQ(editor->TotalPriceForEdit, c.total);
        EXPECT_EQ(editor->editCostText->text,
                  c.caption + " : " + CurrencyCharacters::GetFormattedAmount(std::abs(c.total)));
        editor->CreateCustomGear();
        EXPECT_EQ(game->money, c.moneyAfter);
        EXPECT_TRUE(kit->HiddenInShop) << "an edited catalogue set leaves the shop";
        EXPECT_EQ(kit->EquipmentList->size(), 2u) << "the catalogue set itself is not changed";
        // Every owned item is now of the new set.
        const std::string newId = game->progressData->unlockedGears.back()->Id;
        for (const auto& owned : game->gears) EXPECT_EQ(owned->ofTypeId, newId);
        game->gears.clear();
        Own("ge_t_kit", 3);
    }
}

TEST_F(GearEditorTab, ACostBeyondTheMoneyBlocksSavingAndTheWarningColoursIt) {
    Own("ge_t_kit", 20);
    game->money = 100;
    ManagementSeams::GearEditor().OpenGearEditor();
    ManagementSeams::GearEditor().MarkGearAsEdited(GameContent::instance().GetGearTypeShared("ge_t_kit"));
    Choose(S::WEAPON_RANGE, "eq_t_pistol");
    EXPECT_EQ(editor->TotalPriceForEdit, 1600);
    EXPECT_FALSE(editor->saveGearButton->interactable);
    EXPECT_TRUE(editor->warningButton->activeSelf());
    editor->warningButton->onClick.Invoke();
    EXPECT_EQ(editor->editCostText->color, (engine::Color{1, 0, 0, 1}));
}

// The warning button shows what is missing; a fixed name hides its warning
// at once while the slots' stay until one is filled.
TEST_F(GearEditorTab, WarningsShowWhatIsMissingAndGoAsEachIsFixed) {
    ManagementSeams::GearEditor().OpenGearEditor();
    EXPECT_FALSE(editor->saveGearButton->interactable);
    editor->warningButton->onClick.Invoke();
    EXPECT_TRUE(editor->gearNameWarning->activeSelf());
    for (auto& slot : editor->equipmentSlots) EXPECT_TRUE(slot->warningHolder->activeSelf());

    editor->gearNameInputField->SetText("   ");
    EXPECT_TRUE(editor->IsNameOk()) << "blanks are a name";
    EXPECT_FALSE(editor->gearNameWarning->activeSelf());
    EXPECT_TRUE(Slot(S::HEAD).warningHolder->activeSelf());
    Choose(S::HEAD, "eq_t_helmet");
    for (auto& slot : editor->equipmentSlots) EXPECT_FALSE(slot->warningHolder->activeSelf());
    EXPECT_TRUE(editor->saveGearButton->interactable);
    EXPECT_FALSE(editor->warningButton->activeSelf());
}

TEST_F(GearEditorTab, SavingACopyAddsAPlayerMadeGearAndLeavesTheCopiedOne) {
    const std::shared_ptr<GearType> kit = GameContent::instance().GetGearTypeShared("ge_t_kit");
    kit->Name = "Kit";
    ManagementSeams::GearEditor().OpenGearEditor();
    ManagementSeams::GearEditor().LoadGearType(kit);
    EXPECT_EQ(editor->gearNameInputField->text(), "Kit");
    EXPECT_EQ(Slot(S::CHEST).equipmentType->Id, "eq_t_vest");
    EXPECT_EQ(Slot(S::TOOL).equipmentType->Id, "eq_t_kit");
    EXPECT_EQ(editor->TotalPriceForEdit, 0) << "a copy costs nothing until bought";
    Choose(S::HEAD, "eq_t_helmet");
    editor->CreateCustomGear();

    ASSERT_EQ(game->progressData->unlockedGears.size(), 3u);
    const std::shared_ptr<GearType> made = game->progressData->unlockedGears.back();
    EXPECT_TRUE(made->IsCustomGear);
    EXPECT_EQ(made->Id.rfind("ge_custom_", 0), 0u);
    EXPECT_EQ(made->Id.size(), std::string("ge_custom_").size() + 36);
    EXPECT_EQ(made->Price, 200);
    EXPECT_EQ(made->UnlockOnDuty, 9999);
    EXPECT_EQ(made->Type, O::POLICE);
    EXPECT_EQ(GameContent::instance().GetGearTypeShared(made->Id), made) << "the shop's catalogue lists it";
    EXPECT_FALSE(kit->HiddenInShop);
    EXPECT_EQ(kit->EquipmentList->size(), 2u);
    EXPECT_EQ(game->money, 1000);

    // Edited in place, a player-made gear keeps its id and takes the new items.
    ManagementSeams::GearEditor().OpenGearEditor();
    ManagementSeams::GearEditor().MarkGearAsEdited(made);
    Slot(S::HEAD).ClearEquipmentType();
    editor->CreateCustomGear();
    EXPECT_EQ(game->progressData->unlockedGears.size(), 3u);
    EXPECT_EQ(game->progressData->unlockedGears.back(), made);
    EXPECT_EQ(made->EquipmentList->size(), 2u);
    EXPECT_EQ(made->Price, 160);
}

// An item held in a slot cannot be picked again from an open list, its own
// slot's included; a list opened again is prepared again. The slot's tooltip
// tells its item, but not over an open list or for an empty slot.
TEST_F(GearEditorTab, AnOpenListGreysHeldEquipmentAndHidesTheSlotsTooltip) {
    ManagementController::ShopToggled.Invoke(ShopType::GEAR_EDITOR);
    ManagementSeams::GearEditor().OpenGearEditor();
    EXPECT_FALSE(Slot(S::HEAD).tooltip.enabled);
    Choose(S::HEAD, "eq_t_helmet");
    const TagTooltip& tip = Slot(S::HEAD).tooltip;
    EXPECT_TRUE(tip.enabled);
    EXPECT_EQ(tip.title, "text.names.eq_t_helmet");
    EXPECT_EQ(tip.status, CurrencyCharacters::GetFormattedAmount(40));
    EXPECT_FALSE(tip.skills.empty());
    auto usable = [this](S kind) {
        std::vector<std::string> items;
        std::shared_ptr<engine::Widget> list = Slot(kind).slotDropdown->list();
        std::function<void(engine::Widget&)> collect = [&](engine::Widget& w) {
            if (w.name.rfind("Item ", 0) == 0 && dynamic_cast<engine::Button*>(&w))
                items.push_back(w.name + (w.interactable ? "" : " (held)"));
            for (int i = 0; i < w.childCount(); ++i) collect(*w.GetChild(i));
        };
        if (list) collect(*list);
        return items;
    };
    Slot(S::HEAD).slotDropdown->Show();
    RunFrames(1);
    EXPECT_EQ(usable(S::HEAD), (std::vector<std::string>{"Item 0: text.descriptions.None", "Item 1: text.names.eq_t_helmet (held)"}));
    EXPECT_FALSE(tip.enabled);
    // Each option tells its item, "None" its own text.
    ASSERT_EQ(Slot(S::HEAD).optionTooltips.size(), 2u);
    EXPECT_EQ(Slot(S::HEAD).optionTooltips[0].text, "text.descriptions.None");
    EXPECT_EQ(Slot(S::HEAD).optionTooltips[1].title, "text.names.eq_t_helmet");
    Slot(S::HEAD).slotDropdown->Hide();
    RunFrames(1);
    Slot(S::HEAD).ClearEquipmentType();
    Slot(S::HEAD).slotDropdown->Show();
    RunFrames(1);
    EXPECT_EQ(usable(S::HEAD), (std::vector<std::string>{"Item 0: text.descriptions.None", "Item 1: text.names.eq_t_helmet"}));
}

// A hidden panel leaves nothing behind for the next opening.
TEST_F(GearEditorTab, HidingThePanelResetsTheEditor) {
    ManagementController::ShopToggled.Invoke(ShopType::GEAR_EDITOR);
    ManagementSeams::GearEditor().OpenGearEditor();
    editor->gearNameInputField->SetText("Mine");
    Choose(S::HEAD, "eq_t_helmet");
    RunFrames(1);
    ManagementController::ShopToggled.Invoke(ShopType::NONE);
    RunFrames(1);
    EXPECT_EQ(editor->gearNameInputField->text(), "");
    EXPECT_FALSE(editor->IsNameOk());
    EXPECT_EQ(Slot(S::HEAD).equipmentType, nullptr);
}

}  // namespace
