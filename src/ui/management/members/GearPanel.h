#pragma once
// The gear tab of the management screen: the shop (every unlocked gear type:
// buy one and equip the member chosen for gear, copy or edit it in the gear
// editor, hide it) and the reserve (owned unworn items per type: equip one,
// sell one). Both share one sort order and follow the service filter.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/updates/SceneSingleton.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/ManagementObject.h"
#include "model/game/LevelDataExtensions.h"
#include "model/game/LevelDataHelperFwd.h"
#include "model/people/Skill.h"
#include "ui/management/squads/RowDrags.h"
#include "ui/management/shops/ShopPanelBase.h"
#include "ui/management/members/TeamMemberTag.h"
#include "ui/management/squads/SquadsPanel.h"
#include "ui/toolkit/input/ClickableListElement.h"
#include "ui/toolkit/lists/ListView.h"

class District;

class GearLabel : public ClickableListElement<std::shared_ptr<GearType>> {
public:
    static constexpr const char* kTemplate = "NewGearGridLabel";
    static constexpr float timeTextChange = 0.5f;
    explicit GearLabel(std::string name = kTemplate);

    std::shared_ptr<engine::Button> sellBtn;
    std::shared_ptr<engine::Image> gearIcon;
    std::shared_ptr<engine::Text> gearType, gearCount;
    TagTooltip infoTooltipTrigger, sellForTooltipTrigger;
    std::shared_ptr<GearType> gearTypeAssigned;
    engine::Color colorTextCountDefault{0, 0, 1, 1};
    engine::Color colorTextCountCahnge{0, 1, 0, 1};

    void UpdateElementData(const std::shared_ptr<GearType>& gear) override;
    // Equips the member chosen for gear with a free item of the row's type.
    void ButtonAction() override;
    void SellButtonAction();
    // The count text; a reserve row's button needs one item at least.
    virtual void SetGearCount(int32_t count);
    // Shows the count text; a changed text starts the colour pulse anew.
    void SetContents(const std::string& countText);
    bool Pulsing() const { return pulseElapsed_ >= 0; }
    const std::string& LastCountText() const { return gearCountTextLast; }

    // The row's bonus lines: weapon figures for police and army gear, then
    // each bonus sum, clamped to 0..1; untranslated kinds are logged and left out.
    static std::vector<Skill> BonusLines(const GearType& gear);
    // Half the catalogue price, rounded down, in "text.descriptions.sellfor".
    static int32_t SellPrice(const std::string& gearId);
    static std::string SellText(const std::string& gearId);

    void Tick(float deltaTime) override;
    // Dropped onto a member tag, the row equips that member.
    std::unique_ptr<GearLableDrag> drag;

protected:
    void OnActiveChanged() override;
    // A GearUpdated event for this row's type.
    virtual bool IsOwnGear(const std::shared_ptr<GearType>& gear) const { return gear == gearTypeAssigned; }
    void RefreshCount();
    void StopPulse();

private:
    std::string gearCountTextLast;
    float pulseElapsed_ = -1;  // below 0: no pulse
    long refreshFrame_ = -1;   // the frame a pending refresh was started in
    engine::Subscription gearUpdated_;
};

class GearShopLabel : public GearLabel {
public:
    static constexpr const char* kTemplate = "NewGearShopGridLabel";
    static constexpr const char* kEmptyGear = "ge_empty";
    GearShopLabel();

    std::shared_ptr<engine::Text> price;
    // Covers the row while the story locks the equipment.
    std::shared_ptr<engine::Widget> unavailable;
    std::shared_ptr<engine::Button> editBtn, editBtnEditNotDuplikate, removeBtn;
    std::shared_ptr<GearType> lastGear;

    void UpdateElementData(const std::shared_ptr<GearType>& gear) override;
    void OnSetupElementData() override;
    void OnDespawnElementData() override { money_ = {}; }
    // Buys one item for the member chosen for gear.
    void ButtonAction() override;
    void EditBtnAction();
    void EditBtnActionEditNotDuplikate();
    // Hides the gear type from the shop.
    void DeleteBtnAction();
    void Delete() { DeleteBtnAction(); }
    bool CanBuyGear() const;
    void CheckAffordable();
    bool Blocked() const { return buttonInteractableChange && buttonInteractableChange->Blocking(); }
    void SetGearCount(int32_t count) override;

protected:
    void OnActiveChanged() override;
    bool IsOwnGear(const std::shared_ptr<GearType>& gear) const override {
        return gear && gearTypeAssigned && gear->Id == gearTypeAssigned->Id;
    }

private:
    engine::Subscription money_;
};

class GearShop : public ShopList<std::shared_ptr<GearType>, GearShopLabel> {
public:
    GearShop() { TemplateName = GearShopLabel::kTemplate; }
    // Gear of no service and every gear under ARMY stay; else the filter's service only.
    bool IsFiltered(const std::shared_ptr<GearType>& gear) const override;

protected:
    bool Before(const std::shared_ptr<GearType>& a, const std::shared_ptr<GearType>& b) const override;
};

class GearReserve : public ShopList<std::shared_ptr<GearType>, GearLabel> {
public:
    GearReserve() { TemplateName = GearLabel::kTemplate; }
    // Gear of no service is never listed; a filter shows its own service only.
    bool IsFiltered(const std::shared_ptr<GearType>& gear) const override;

protected:
    bool Before(const std::shared_ptr<GearType>& a, const std::shared_ptr<GearType>& b) const override;
};

class GearPanel : public SceneSingleton<GearPanel>, public ShopPanelBase {
public:
    using SortOrder = ::GearSortOrder;
    // One order for the whole program.
    static inline SortOrder GearSortOrder = SortOrder::Price;

    GearShop gearShop;
    GearReserve gearReserve;

    GearPanel() { ShowsLists(gearShop, gearReserve); }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Every unlocked gear type of the game.
    void UpdateShop();
    // The types with unworn owned items.
    void UpdateReserve();
    void Sort(SortOrder order);

    static GearPanel* Build(engine::GameObject& host, engine::Widget& frame);
};

// The gear tab's sort drop-down: price, then one line per bonus kind.
class GearSelector : public SortOrderSelector {
public:
    static inline ChangeEvent<GearPanel::SortOrder> UpdateGearShopSortOrder;
    std::vector<std::string> GetSortType() const override;
    void OnOrderChange(int index) override;
    static void VerifyHandlers(IVerifyEventHandlers& verifier);
};
