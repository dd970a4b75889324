#pragma once
// The vehicle shop of the management screen: the vehicles on sale, the owned
// vehicles in no squad (one row per type with a count), the sort drop-down
// that orders both, the service filter that narrows both, and the view of the
// selected squad's vehicle. A shop row buys into the selected squad, a
// reserve row assigns one of its vehicles or sells one.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/updates/SceneSingleton.h"
#include "model/catalogue/ManagementObject.h"
#include "model/game/LevelDataExtensions.h"
#include "model/game/LevelDataHelperFwd.h"
#include "model/people/Skill.h"
#include "model/squads/VehicleInstance.h"
#include "ui/duty/unitpanels/UnitLook.h"
#include "ui/management/squads/RowDrags.h"
#include "ui/management/shops/ShopPanelBase.h"
#include "ui/management/members/TeamMemberTag.h"
#include "ui/management/squads/SquadsPanel.h"
#include "ui/toolkit/input/ClickableListElement.h"
#include "ui/toolkit/lists/ListView.h"

class District;
class Squad;

// An owned vehicle type in the reserve: its first vehicle stands for the group.
struct VehicleInstanceCount {
    std::shared_ptr<VehicleInstance> vehicle;
    int count = 0;
};

// The transport or water figure of a vehicle row (shop, reserve, bundle).
struct TransportFigure {
    bool shown = false;
    std::shared_ptr<engine::Sprite> icon;
    float iconWidth = 0;
    std::string text;
    // Transport seats first (service icon, width 16), else water (width 13).
    static TransportFigure Of(const VehicleType& type);
    static std::shared_ptr<engine::Sprite> WaterIcon();
    // Shows or hides the figure in a row's icon and text; another service's
    // transport seats keep the icon the row already has.
    void ShowIn(engine::Image& icon, engine::Text& label) const;
};

// The common row of a vehicle: icon on the service colour, name, speed, crew
// seats, the transport or water figure and the tooltip with the bonus lines.
template <class T>
class NewVehicleLabelBase : public ClickableListElement<T> {
public:
    explicit NewVehicleLabelBase(std::string name);
    VehicleIcon vehicleIcon;
    std::shared_ptr<engine::Image> transportIcon;
    std::shared_ptr<engine::Text> vehicleType, speed, transportText, memberSeats;
    TagTooltip tooltipTrigger;

    void UpdateElementData(const T& item) override;
    virtual std::string GetName(const T& item) const = 0;
    virtual std::string GetTooltipText(const T& item) const = 0;
    virtual const VehicleType* GetVehicleType(const T& item) const = 0;
    virtual bool CanBuyVehicle() const = 0;
};

class NewVehicleLabel : public NewVehicleLabelBase<std::shared_ptr<VehicleInstanceCount>> {
public:
    static constexpr const char* kTemplate = "VehicleGridLabel";
    NewVehicleLabel();
    std::shared_ptr<engine::Text> howMuchInstanceVehicle, sellCaption;
    std::shared_ptr<engine::Button> sellButton;

    void UpdateElementData(const std::shared_ptr<VehicleInstanceCount>& item) override;
    std::string GetName(const std::shared_ptr<VehicleInstanceCount>& item) const override;
    std::string GetTooltipText(const std::shared_ptr<VehicleInstanceCount>& item) const override;
    const VehicleType* GetVehicleType(const std::shared_ptr<VehicleInstanceCount>& item) const override;
    bool CanBuyVehicle() const override { return true; }
    void ButtonAction() override;
    void SellButtonAction();
    // Dropped onto a squad's vehicle slot, the row does its tap there.
    std::unique_ptr<NewVehicleLabelBaseDrag> drag;
};

class NewVehicleShopLabel : public NewVehicleLabelBase<std::shared_ptr<VehicleInstance>> {
public:
    static constexpr const char* kTemplate = "VehicleShopGridLabel";
    NewVehicleShopLabel();
    std::shared_ptr<engine::Text> priceField;
    std::shared_ptr<engine::Widget> unavailable;

    void UpdateElementData(const std::shared_ptr<VehicleInstance>& item) override;
    void OnSetupElementData() override;
    void OnDespawnElementData() override { money_ = {}; }
    std::string GetName(const std::shared_ptr<VehicleInstance>& item) const override;
    std::string GetTooltipText(const std::shared_ptr<VehicleInstance>& item) const override;
    const VehicleType* GetVehicleType(const std::shared_ptr<VehicleInstance>& item) const override;
    // Affordable, and the game does not lock equipment.
    bool CanBuyVehicle() const override;
    void ButtonAction() override;
    void CheckAffordable();
    bool Blocked() const { return buttonInteractableChange && buttonInteractableChange->Blocking(); }
    std::unique_ptr<NewVehicleLabelBaseDrag> drag;

private:
    engine::Subscription money_;
};

class VehicleShop : public ShopList<std::shared_ptr<VehicleInstance>, NewVehicleShopLabel> {
public:
    VehicleShop() { TemplateName = NewVehicleShopLabel::kTemplate; }
    bool IsFiltered(const std::shared_ptr<VehicleInstance>& vehicle) const override;

protected:
    bool Before(const std::shared_ptr<VehicleInstance>& a, const std::shared_ptr<VehicleInstance>& b) const override;
};

class VehicleReserve : public ShopList<std::shared_ptr<VehicleInstanceCount>, NewVehicleLabel> {
public:
    VehicleReserve() { TemplateName = NewVehicleLabel::kTemplate; }
    bool IsFiltered(const std::shared_ptr<VehicleInstanceCount>& group) const override;

protected:
    bool Before(const std::shared_ptr<VehicleInstanceCount>& a,
                const std::shared_ptr<VehicleInstanceCount>& b) const override;
};

// The selected squad's vehicle: name, description and characteristics.
class VehicleTagShow : public engine::Panel, public TagShow<std::shared_ptr<Squad>> {
public:
    VehicleTagShow();
    std::shared_ptr<engine::Text> nameText, description;
    VehicleIcon vehicleIcon;
    std::vector<Skill> skillList;
    void UpdateView(const std::shared_ptr<Squad>& squad) override;
};

class VehiclePanel : public SceneSingleton<VehiclePanel>, public ShopPanelBase {
public:
    enum class SortOrder { Type = 0, Price = 1, Speed = 2, TeamMemberSeats = 3, Terrain = 4 };
    static inline SortOrder VehicleSortOrder = SortOrder::Type;
    static ::VehicleSortOrder ToModelOrder(SortOrder order);
    static const char* Name(SortOrder order);
    // The story's equipment lock: no vehicle or bundle can be bought.
    static bool PurchasesLocked();

    VehicleShop vehicleShop;
    VehicleReserve vehicleReserve;
    std::shared_ptr<VehicleTagShow> vehicleTagShow;

    VehiclePanel() { ShowsLists(vehicleShop, vehicleReserve); }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void UpdateShop(const std::vector<std::shared_ptr<VehicleInstance>>& vehicles);
    void UpdateReserve(const std::vector<std::shared_ptr<VehicleInstance>>& vehicles);
    void Sort(SortOrder order);
    static std::vector<std::shared_ptr<VehicleInstanceCount>> Group(
        const std::vector<std::shared_ptr<VehicleInstance>>& vehicles);

    static VehiclePanel* Build(engine::GameObject& host, engine::Widget& frame);
};

// The vehicle shop's sort drop-down; its order also sorts the bundle shop.
class VehiclesSelector : public SortOrderSelector {
public:
    static inline ChangeEvent<VehiclePanel::SortOrder> UpdateVehicleShopSortOrder;
    std::vector<std::string> GetSortType() const override;
    void OnOrderChange(int index) override;
    static void VerifyHandlers(IVerifyEventHandlers& verifier);
};
