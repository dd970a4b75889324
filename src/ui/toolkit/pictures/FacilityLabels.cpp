/*
 * Builds the widgets for buying, placing and selling facilities, and keeps them in step with
 * money, currency, selection and dragging events. A buy label is filled from a template; a click
 * on it pays through LevelDataHelper and then hands the placing to FacilitiesManager. While
 * placing, the overlay offers a cancel button and a separate text warns of a bad position. The
 * selling panel finds its pictures in the same templates and passes the sale on to the selected
 * object's sell button. Build or Initialize makes the children and subscriptions, so it must run
 * once, before the other methods are used.
 */
#include "ui/toolkit/pictures/FacilityLabels.h"

#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

#include "app/state/LEManager.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "model/catalogue/IconFiles.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "foundation/ui/ButtonAssignment.h"
#include "foundation/text/CurrencyCharacters.h"
#include "citybuilder/loading/POIObject.h"
#include "incidents/facilities/Drone.h"
#include "incidents/facilities/FacilitiesManager.h"
#include "incidents/facilities/FacilityObject.h"
#include "incidents/facilities/SellFacilityButton.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

// Buy goes through this seam to toggle the management panels after a purchase.
Seam<IFacilityLabelsManagement> FacilityLabel::management{"FacilityLabel::management"};

namespace {
const engine::Color kTextColor{0.92f, 0.94f, 0.97f, 1};

// A packaged picture; none (and a warning) when it is missing.
std::shared_ptr<engine::Sprite> Picture(const std::string& path) {
    // An empty path means that no picture is wanted, so it gives null without the warning.
    if (path.empty()) return nullptr;
    if (auto texture = engine::Resources::LoadTexture(path)) return IconFiles::WholeSprite(texture, path);
    engine::Log::Warning("Facility label picture missing: " + path);
    return nullptr;
}
}  // namespace

int FacilityLabelTemplate::GetPrice() const {
    const FacilityEconomy& economy = DevSection<GameConfig>().economy.facilityEconomy;
    switch (poiType) {
        // NONE marks a template for a placeable object, which is priced by its object type; the
        // stations below take their prices from the game's configuration.
        case PoiType::NONE: return FacilitiesManager::GetFacilityObjPrice(facilitiesObjectType);
        case PoiType::FIRE_STATION: return economy.poiFirePrice;
        case PoiType::HOSPITAL: return economy.poiMedPrice;
        case PoiType::POLICE_STATION: return economy.poiPolPrice;
        case PoiType::PORT: return economy.poiPortPrice;
        // A new poi type needs its own case above; until it has one, asking for its price throws.
        default: throw std::out_of_range(fmt::format("poiType: {0}", static_cast<int>(poiType)));
    }
}

// The list is made on the first call and shared by all callers afterwards. Its order is also the
// order of the labels when it is given to FacilityLabelList::Build.
const std::vector<FacilityLabelTemplate>& FacilityLabelTemplate::Packaged() {
    static const std::vector<FacilityLabelTemplate> templates = [] {
        // Completes a template that already has its type: the key and the icon differ by kind,
        // while the background and hover pictures are the same for all. The template is taken by
        // value, so the caller's copy is not changed.
        auto pictured = [](FacilityLabelTemplate t, const char* key, const char* picture) {
            t.leManagerKey = key;
            const std::string folder = "Graphics/Icons/Facilities/";
            t.icon = folder + picture;
            t.iconBackground = folder + "label_background";
            t.onHoverIcon = folder + "label_hover";
            return t;
        };
        auto object = [pictured](FacilitiesObjectType type, const char* key) {
            FacilityLabelTemplate t;
            t.facilitiesObjectType = type;
            // The picture is named like the key without its prefix: skipping the 9 characters of
            // "facility_" turns "facility_drone" into "drone", which gives the path
            // Graphics/Icons/Facilities/drone. Each key in the list below must therefore begin
            // with that prefix.
            return pictured(t, key, key + std::string_view("facility_").size());
        };
        auto station = [pictured](PoiType type, const char* key) {
            FacilityLabelTemplate t;
            t.poiType = type;
            return pictured(t, key, key + std::string_view("facility_").size());
        };
        return std::vector<FacilityLabelTemplate>{
            object(FacilitiesObjectType::SPEED_CAMERA, "facility_speed_camera"),
            object(FacilitiesObjectType::CCTV, "facility_cctv"),
            object(FacilitiesObjectType::DRONE, "facility_drone"),
            station(PoiType::FIRE_STATION, "facility_fire_station"),
            station(PoiType::HOSPITAL, "facility_hospital"),
            station(PoiType::POLICE_STATION, "facility_police_station"),
            station(PoiType::PORT, "facility_port"),
        };
    }();
    return templates;
}

void FacilityLabel::Initialize(const FacilityLabelTemplate& labelTemplate) {
    price = labelTemplate.GetPrice();  // an unknown kind fails here, before anything is built
    template_ = labelTemplate;
    SetSizeDelta({250, 44});
    SetPreferredWidth(250);
    SetPreferredHeight(44);
    button = AddChild<engine::Button>("BuyButton");
    button->Stretch();
    button->color = defaultColor;
    // Makes one picture, 36 by 36, at the left edge of the button. It is no raycast target, so
    // that it does not take the pointer from the button beneath it.
    auto picture = [this](const char* name, const std::string& path) {
        auto shown = button->AddChild<engine::Image>(name);
        shown->SetSprite(Picture(path));
        shown->SetAnchors({0, 0.5f}, {0, 0.5f});
        shown->SetPivot({0, 0.5f});
        shown->SetSizeDelta({36, 36});
        shown->SetAnchoredPosition({4, 0});
        shown->raycastTarget = false;
        return shown;
    };
    // All three pictures share one place, so the order of these calls sets how they stack: the
    // background first, then the icon, then the hover picture.
    imageBackground = picture("ImageBackground", labelTemplate.iconBackground);
    image = picture("Image", labelTemplate.icon);
    onHoverImage = picture("OnHoverImage", labelTemplate.onHoverIcon);
    labelName = button->AddChild<engine::Text>("Name");
    labelName->SetText(LEManager::Get("text.names." + labelTemplate.leManagerKey));
    labelName->SetFontSize(14);
    labelName->color = kTextColor;
    // The margins keep the name clear of its neighbours. The pictures end at 4 + 36 = 40 and the
    // price takes the last 86, so of the width of 250 the name gets 250 - 46 - 90 = 114. A wider
    // picture or price needs a new margin here.
    labelName->Stretch(46, 0, 90, 0);
    labelName->raycastTarget = false;
    priceText = button->AddChild<engine::Text>("Price");
    ShowPrice();
    // The labels are built with the management screen, before a game's
    // currency is chosen.
    currency_ = CurrencyCharacters::CurrencyChanged.Subscribe([this] { ShowPrice(); });
    priceText->SetFontSize(12);
    priceText->color = kTextColor;
    priceText->SetAnchors({1, 0}, {1, 1});
    priceText->SetPivot({1, 0.5f});
    priceText->SetSizeDelta({86, 0});
    priceText->raycastTarget = false;
    tooltipTrigger.tooltip = std::make_shared<TooltipText>();
    tooltipTrigger.tooltip->text = LEManager::Get("text.descriptions." + labelTemplate.leManagerKey);
    tooltipTrigger.tooltip->HexTextColor = "#FFFFFF";
    tooltipTrigger.tooltip->textSize = 12;
    tooltipTrigger.tooltip->alignment = engine::TextAnchor::MiddleLeft;
    TooltipTrigger::ShowOnHover(*button, tooltipTrigger);
    ButtonAssignment::Assign(*button, [this] { Buy(); }, ClickType::NORMAL);
    money_ = LevelDataHelper::MoneyUpdated.Subscribe([this](int32_t money) { OnMoneyChange(money); });
    // The event only reports later changes, so the current money is applied by hand. Without a
    // game it counts as 0, and a label with a price above 0 starts in the disabled colour.
    const std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    OnMoneyChange(game ? game->Money() : 0);
}

// Runs once while the label is built and again at each currency change. The stored price stays the
// same; only its text is made anew.
void FacilityLabel::ShowPrice() {
    if (!priceText) return;
    priceText->SetText(fmt::format("{0} {1}", LEManager::Get("text.descriptions.BUYSpecial"),
                                  CurrencyCharacters::GetFormattedAmount(price)));
}

void FacilityLabel::OnMoneyChange(int32_t money) {
    // Money equal to the price is enough: at a price of 500, having 500 gives the default colour
    // and 499 the disabled one. Only the colour changes here, not whether the button takes clicks;
    // a click is decided by LevelDataHelper::Buy.
    affordable_ = money >= price;
    if (button) button->color = affordable_ ? defaultColor : disabledColor;
}

void FacilityLabel::Buy() {
    // Recorded before the purchase is tried, so it names the last label clicked even when the
    // purchase is refused.
    facilityLabelTemplateLastClickBuy = template_;
    if (!LevelDataHelper::Buy(template_)) return;
    // Reached only when the purchase went through; a refused one leaves the panels as they are and
    // starts no placing.
    management.Get().ToggleManagementPanelsState();
    // The same split as in GetPrice: NONE is placed by its object type, a station by its poi type.
    if (template_.poiType == PoiType::NONE)
        FacilitiesManager::StartPlacingFacilitiesObj(template_.facilitiesObjectType);
    else
        FacilitiesManager::StartPlacingPoi(template_.poiType);
}

FacilityOverlay::FacilityOverlay() : engine::Widget("FacilityOverlay") {}

// Hangs a block of 420 by 80 from the top centre. The hint takes the upper 30 and the cancel
// button the lower 36, which leaves 14 between them.
void FacilityOverlay::Build() {
    SetAnchors({0.5f, 1}, {0.5f, 1});
    SetPivot({0.5f, 1});
    SetSizeDelta({420, 80});
    // Below the management's clock and money lines, which the hint would cover.
    SetAnchoredPosition({0, -120});
    // A dark band under the hint: its light letters stand over the bright map.
    auto band = AddChild<engine::Image>("HintBackground");
    band->color = {0.12f, 0.15f, 0.2f, 0.85f};
    band->SetAnchors({0, 1}, {1, 1});
    band->SetPivot({0.5f, 1});
    band->SetSizeDelta({0, 30});
    band->raycastTarget = false;
    textTapToSetItemOnMap = AddChild<engine::Text>("TextTapToSetItemOnMap");
    textTapToSetItemOnMap->SetText(LEManager::Get("text.descriptions.tapToSetItemOnMap"));
    textTapToSetItemOnMap->SetFontSize(18);
    textTapToSetItemOnMap->color = kTextColor;
    textTapToSetItemOnMap->alignment = engine::TextAnchor::MiddleCenter;
    textTapToSetItemOnMap->SetAnchors({0, 1}, {1, 1});
    textTapToSetItemOnMap->SetPivot({0.5f, 1});
    textTapToSetItemOnMap->SetSizeDelta({0, 30});
    textTapToSetItemOnMap->raycastTarget = false;
    buttonCancel = AddChild<engine::Button>("ButtonCancel");
    buttonCancel->color = {0.55f, 0.2f, 0.2f, 1};
    buttonCancel->SetAnchors({0.5f, 0}, {0.5f, 0});
    buttonCancel->SetPivot({0.5f, 0});
    buttonCancel->SetSizeDelta({140, 36});
    auto caption = buttonCancel->AddChild<engine::Text>("Text");
    caption->SetText(LEManager::Get("text.descriptions.Cancel"));
    caption->SetFontSize(16);
    caption->color = kTextColor;
    caption->alignment = engine::TextAnchor::MiddleCenter;
    caption->Stretch();
    caption->raycastTarget = false;
    ButtonAssignment::Assign(*buttonCancel, [this] { CancelAction(); }, ClickType::HIDE);
    // Built hidden, so the hint and the cancel button appear only once something activates the
    // overlay.
    SetActive(false);
}

// Does not hide the overlay itself; it only asks FacilitiesManager to end the placing.
void FacilityOverlay::CancelAction() { FacilitiesManager::StopPlacingObjects(true); }

// Returns a reference, so the code that makes the overlay can store it here. The pointer is weak
// and keeps nothing alive: lock it for each use, and expect null before an overlay is stored and
// after it is destroyed.
std::weak_ptr<FacilityOverlay>& FacilityOverlay::Current() {
    static std::weak_ptr<FacilityOverlay> overlay;
    return overlay;
}

FacilityNotValidPositionText::FacilityNotValidPositionText() : engine::Text("FacilityNotValidPositionText") {}

void FacilityNotValidPositionText::Build() {
    SetAnchors({0.5f, 1}, {0.5f, 1});
    SetPivot({0.5f, 1});
    SetSizeDelta({420, 30});
    SetAnchoredPosition({0, -160});
    SetText(LEManager::Get("text.descriptions.facilityNotValidPosition"));
    SetFontSize(18);
    color = {1, 0.45f, 0.35f, 1};
    alignment = engine::TextAnchor::MiddleCenter;
    raycastTarget = false;
    SetActive(false);
    // Each drag report sets the visibility from its flag, so the warning goes as soon as the place
    // becomes valid. The end of dragging hides it as well, because the last report may have been
    // an invalid place.
    dragged_ = FacilityObject::onDraggedFacilityObject.Subscribe([this](bool validPlace) { SetActive(!validPlace); });
    ended_ = FacilityObject::onEndedDragging.Subscribe([this] { SetActive(false); });
}

DroneUiUtilities::DroneUiUtilities() : engine::Widget("DroneUiUtilities") {}

void DroneUiUtilities::Build() {
    SetAnchors({0.5f, 0}, {0.5f, 0});
    SetPivot({0.5f, 0});
    SetSizeDelta({180, 36});
    SetAnchoredPosition({0, 210});
    clearPathBtn = AddChild<engine::Button>("ClearPathButton");
    clearPathBtn->color = {0.45f, 0.3f, 0.55f, 1};
    clearPathBtn->Stretch();
    auto caption = clearPathBtn->AddChild<engine::Text>("Text");
    caption->SetText(LEManager::Get("text.descriptions.clearDronePath"));
    caption->SetFontSize(16);
    caption->color = kTextColor;
    caption->alignment = engine::TextAnchor::MiddleCenter;
    caption->Stretch();
    caption->raycastTarget = false;
    ButtonAssignment::Assign(*clearPathBtn, [this] { ClearPathAction(); }, ClickType::NORMAL);
    // Starts hidden, as the button appears only on a selection event. The call must come after the
    // button is made, since showing and hiding use clearPathBtn without a null check.
    HideClearPathBtn();
    selection_ = Drone::onDroneSelection.Subscribe([this](bool selected) {
        if (selected)
            ShowClearPathBtn();
        else
            HideClearPathBtn();
    });
}

void DroneUiUtilities::ShowClearPathBtn() { clearPathBtn->SetActive(true); }
void DroneUiUtilities::HideClearPathBtn() { clearPathBtn->SetActive(false); }

void DroneUiUtilities::ClearPathAction() {
    // The drone is looked up at the click, not remembered from the selection event; with none
    // selected the click does nothing.
    if (Drone* drone = Drone::SelectedDrone()) drone->ClearPath();
}

FasilitiSellingInfo::FasilitiSellingInfo() : engine::Widget("FasilitiSellingInfo") {}

void FasilitiSellingInfo::Build() {
    SetAnchors({0.5f, 0}, {0.5f, 0});
    SetPivot({0.5f, 0});
    SetSizeDelta({320, 110});
    SetAnchoredPosition({0, 90});
    // All visible parts hang under this child, so one SetActive on it shows or hides the whole
    // panel while the outer widget stays active.
    infoSelling = AddChild<engine::Widget>("InfoSelling");
    infoSelling->Stretch();
    auto panel = infoSelling->AddChild<engine::Image>("Panel");
    panel->color = {0.1f, 0.14f, 0.2f, 0.92f};
    panel->Stretch();
    background = infoSelling->AddChild<engine::Image>("Background");
    imageSelling = infoSelling->AddChild<engine::Image>("ImageSelling");
    // Both pictures get the same place in the top left corner; the background was added first, so
    // the facility's icon lies over it.
    for (const auto& picture : {background, imageSelling}) {
        picture->SetAnchors({0, 1}, {0, 1});
        picture->SetPivot({0, 1});
        picture->SetSizeDelta({36, 36});
        picture->SetAnchoredPosition({8, -4});
        picture->raycastTarget = false;
    }
    textInfoSelling = infoSelling->AddChild<engine::Text>("TextInfoSelling");
    textInfoSelling->SetFontSize(18);
    textInfoSelling->color = kTextColor;
    textInfoSelling->alignment = engine::TextAnchor::MiddleCenter;
    textInfoSelling->SetAnchors({0, 1}, {1, 1});
    textInfoSelling->SetPivot({0.5f, 1});
    textInfoSelling->SetSizeDelta({0, 40});
    textInfoSelling->raycastTarget = false;
    buttonSell = infoSelling->AddChild<engine::Button>("ButtonSell");
    buttonSell->color = {0.15f, 0.42f, 0.25f, 1};  // its light caption reads at 4.5:1
    buttonSell->SetAnchors({0.5f, 0}, {0.5f, 0});
    buttonSell->SetPivot({0.5f, 0});
    buttonSell->SetSizeDelta({200, 40});
    // Counted from the bottom of the panel, which is 110 high, the button spans 12 to 52. The
    // title fills the top 40, from 70 up, so 18 stays free between them.
    buttonSell->SetAnchoredPosition({0, 12});
    textInfoSellingButton = buttonSell->AddChild<engine::Text>("Text");
    textInfoSellingButton->SetFontSize(16);
    textInfoSellingButton->color = kTextColor;
    textInfoSellingButton->alignment = engine::TextAnchor::MiddleCenter;
    textInfoSellingButton->Stretch();
    textInfoSellingButton->raycastTarget = false;
    ButtonAssignment::Assign(*buttonSell, [this] { Sell(); }, ClickType::NORMAL);
    infoSelling->SetActive(false);
    selected_ = FacilityObject::onSelectFacilityObject.Subscribe(
        [this](const FacilitySelection& selection) { OnSelect(selection); });
    unselected_ = FacilityObject::onUnSelectFacilityObject.Subscribe([this] { OnUnSelect(); });
}

void FasilitiSellingInfo::OnSelect(const FacilitySelection& selection) {
    // Without a sell button there is nothing to offer, so the panel is left as it is.
    if (!selection.sellButton) return;
    infoSelling->SetActive(true);
    std::string nameKey = selection.nameKey;
    // The kind's buy label gives the pictures, and a facility object's name.
    for (const FacilityLabelTemplate& t : FacilityLabelTemplate::Packaged()) {
        // A station is told by its poi type alone, but objects all share NONE and need their
        // object type compared too. For a selected drone the speed camera and CCTV entries pass
        // the first test and fail the second, the drone entry matches, and the stations fail the
        // first.
        if (t.poiType != selection.poiType ||
            (t.poiType == PoiType::NONE && t.facilitiesObjectType != selection.objectType))
            continue;
        // A name sent with the selection wins. Otherwise it comes from the template, so
        // "facility_drone" gives "text.names.facility_drone", the same text as on the buy label.
        if (nameKey.empty()) nameKey = "text.names." + t.leManagerKey;
        imageSelling->SetSprite(Picture(t.icon));
        background->SetSprite(Picture(t.onHoverIcon));
    }
    textInfoSelling->SetText(LEManager::Get(nameKey));
    // Offers half the price, so 500 is shown as 250. This only fills the caption; the sale itself
    // is left to the sell button.
    textInfoSellingButton->SetText(LEManager::GetFormat("text.descriptions.sellfor",
                                                       CurrencyCharacters::GetFormattedAmount(selection.sellButton->Price() / 2)));
    // Kept as a handle, and Sell tests what Get returns, because the button may be gone by the
    // time of the click.
    sellFacilityButton_ = engine::Handle<SellFacilityButton>(selection.sellButton);
}

void FasilitiSellingInfo::Sell() {
    // The sale must come before OnUnSelect, which clears the handle read here. The panel closes
    // even when there is no button left to click.
    if (SellFacilityButton* button = sellFacilityButton_.Get()) button->LeftMouseButtonClick();
    OnUnSelect();
}

// Serves both the unselect event and the end of a sale. It drops the drone and the station
// selection alike, without asking which kind the panel was showing.
void FasilitiSellingInfo::OnUnSelect() {
    Drone::UnselectDrone();
    POIObject::StaticUnselect();
    sellFacilityButton_ = {};
    infoSelling->SetActive(false);
}

// Adds one label per template to the list and returns them in the same order, named for example
// "FacilityLabel_facility_drone". A template without a known price makes Initialize throw, which
// ends the whole build instead of skipping that label.
std::vector<std::shared_ptr<FacilityLabel>> FacilityLabelList::Build(engine::Widget& list,
                                                                     const std::vector<FacilityLabelTemplate>& templates) {
    std::vector<std::shared_ptr<FacilityLabel>> labels;
    for (const FacilityLabelTemplate& t : templates) {
        auto label = list.AddChild<FacilityLabel>("FacilityLabel_" + t.leManagerKey);
        label->Initialize(t);
        labels.push_back(std::move(label));
    }
    return labels;
}
