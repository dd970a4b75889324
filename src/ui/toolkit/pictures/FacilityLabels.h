#pragma once
// The facilities panel's buy labels: one per buyable kind (the three facility
// objects and the four stations), each with its name, its price and a button
// that buys the item and starts placing it on the map. A label greys while
// the player cannot afford it; its button stays clickable and an
// unaffordable click does nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "engine/core/Seam.h"
#include "mapdata/poi/PoiType.h"
#include "model/catalogue/ManagementObject.h"
#include "model/squads/FacilityInstance.h"
#include "ui/toolkit/popup/TooltipTrigger.h"

// One buyable kind: a station (poiType not NONE) or a facility object.
struct FacilityLabelTemplate : public IBuyable {
    PoiType poiType = PoiType::NONE;
    FacilitiesObjectType facilitiesObjectType = FacilitiesObjectType::SPEED_CAMERA;
    // Names under "text.names." + key, descriptions under "text.descriptions." + key.
    std::string leManagerKey;
    int range = 0;
    // Pictures under the data folder (the selling panel shows them too).
    std::string icon, iconBackground, onHoverIcon;

    // The station's price by kind, else the object's; an unknown kind throws
    // std::out_of_range.
    int GetPrice() const override;
    // The seven kinds in display order.
    static const std::vector<FacilityLabelTemplate>& Packaged();
};

// What a buy asks of the management screen: its side panels slide away.
class IFacilityLabelsManagement {
public:
    virtual ~IFacilityLabelsManagement() = default;
    virtual void ToggleManagementPanelsState() {
        SeamBase::DefaultReached("IFacilityLabelsManagement::ToggleManagementPanelsState");
    }
};

class FacilityLabel : public engine::Widget {
public:
    static Seam<IFacilityLabelsManagement> management;
    static inline FacilityLabelTemplate facilityLabelTemplateLastClickBuy;

    engine::Color defaultColor{0.18f, 0.36f, 0.56f, 1}, disabledColor{0.3f, 0.3f, 0.32f, 1};
    std::shared_ptr<engine::Button> button;
    std::shared_ptr<engine::Text> labelName, priceText;
    std::shared_ptr<engine::Image> image, imageBackground, onHoverImage;
    // The kind's description, shown in the scene's tooltip window on hover.
    TooltipTrigger tooltipTrigger;
    int32_t price = 0;

    explicit FacilityLabel(std::string name = "FacilityLabel") : engine::Widget(std::move(name)) {}
    // Fails with std::out_of_range for an unknown kind.
    void Initialize(const FacilityLabelTemplate& labelTemplate);
    void OnMoneyChange(int32_t money);
    bool Affordable() const { return affordable_; }
    // The buy click: nothing unless affordable; then the money is taken and
    // placing starts.
    void Buy();

private:
    FacilityLabelTemplate template_;
    bool affordable_ = true;
    engine::Subscription money_;
    engine::Subscription currency_;
    void ShowPrice();
};

// Shown while a bought item is being placed: the hint to click on the map
// and a button that cancels placing (the item's price comes back).
class FacilityOverlay : public engine::Widget {
public:
    std::shared_ptr<engine::Text> textTapToSetItemOnMap;
    std::shared_ptr<engine::Button> buttonCancel;

    // Builds its hint and button, hidden.
    FacilityOverlay();
    void Build();
    void CancelAction();
    // The overlay of the management screen, if one was made.
    static std::weak_ptr<FacilityOverlay>& Current();
};

// Shown while a placed facility is dragged to a place it may not stay (its
// inactive colour); hidden when the drag ends.
class FacilityNotValidPositionText : public engine::Text {
public:
    FacilityNotValidPositionText();
    // Hidden, and following the drags from then on.
    void Build();

private:
    engine::Subscription dragged_, ended_;
};

// The clear-path button of the management screen: shown while a drone is
// selected, it clears that drone's loop.
class DroneUiUtilities : public engine::Widget {
public:
    std::shared_ptr<engine::Button> clearPathBtn;

    DroneUiUtilities();
    // Builds the hidden button and follows the drone selection.
    void Build();
    void ShowClearPathBtn();
    void HideClearPathBtn();
    void ClearPathAction();

private:
    engine::Subscription selection_;
};

class SellFacilityButton;
struct FacilitySelection;

// The selling panel: opened by a facility's or bought station's selection,
// it offers half the price back; a sale or a deselection closes it.
class FasilitiSellingInfo : public engine::Widget {
public:
    std::shared_ptr<engine::Widget> infoSelling;
    std::shared_ptr<engine::Button> buttonSell;
    std::shared_ptr<engine::Text> textInfoSelling, textInfoSellingButton;
    // The kind's label pictures.
    std::shared_ptr<engine::Image> imageSelling, background;

    FasilitiSellingInfo();
    // Builds the hidden panel and subscribes to the selection events.
    void Build();
    // The widget's own selection hook stays as it is beside this one.
    using engine::Widget::OnSelect;
    void OnSelect(const FacilitySelection& selection);
    void Sell();
    // Unselects every facility and station and hides the panel.
    void OnUnSelect();
    SellFacilityButton* Selected() const { return sellFacilityButton_.Get(); }

private:
    // The button may go with its object (a horde overruns the station).
    engine::Handle<SellFacilityButton> sellFacilityButton_;
    engine::Subscription selected_, unselected_;
};

namespace FacilityLabelList {
// One label per template, in order, as children of the list; each named
// "FacilityLabel_" + its key.
std::vector<std::shared_ptr<FacilityLabel>> Build(engine::Widget& list,
                                                  const std::vector<FacilityLabelTemplate>& templates);
}  // namespace FacilityLabelList
