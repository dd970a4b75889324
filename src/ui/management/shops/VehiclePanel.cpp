/*
 * Shows the vehicles on offer and those in reserve as two sortable, filtered lists, with the
 * selected squad's vehicle above them. Game events deliver plain vehicle vectors; the shop shows
 * them one by one, while the reserve first folds them into one counted row per type. Clicks on a
 * row go to ManagementController, which does the buying, selling and assigning, and the changed
 * stock comes back through the update events. Both lists read one chosen order, which the
 * drop-down sends through an event of its own, so the panel must have subscribed before the
 * selector starts.
 */
#include "ui/management/shops/VehiclePanel.h"

#include "model/game/LevelData.h"
#include "ui/management/shops/RowWidgets.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/state/GameStateServices.h"
#include "city/view/ViewData.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "foundation/ui/ButtonAssignment.h"
#include "foundation/text/CurrencyCharacters.h"
#include "model/catalogue/VehicleType.h"
#include "model/game/LevelDataHelper.h"
#include "model/squads/Squad.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/management/squads/NewSquadLabel.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {
using ObjectType = ManagementObject::ObjectType;
const engine::Color kRowColor{0.12f, 0.15f, 0.22f, 1};
using RowWidgets::kTextColor;

std::string Text(const std::string& key) { return GameStateServices::Text(key); }

using RowWidgets::PlaceInert;
using RowWidgets::RowText;

// A plain number: no decimals when whole.
std::string Plain(float value) {
    // The cast needs a value within the range of int. 90.0 survives the round trip and gives "90";
    // 2.5 becomes 2, differs, and is printed as "2.5".
    return value == static_cast<float>(static_cast<int>(value)) ? std::to_string(static_cast<int>(value))
                                                                : fmt::format("{}", value);
}

using RowWidgets::ListScroll;
}  // namespace

// --- transport figure ----------------------------------------------------------------------------

std::shared_ptr<engine::Sprite> TransportFigure::WaterIcon() {
    // A flat water drop of our own, painted once.
    static const std::shared_ptr<engine::Sprite> drop = [] {
        constexpr int kSize = 32;
        auto texture = std::make_shared<engine::Texture2D>(kSize, kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // A round bottom under a point at the top.
                const float dx = x - 15.5f, dy = y - 12.0f;
                // A disc of radius 10 around (15.5, 12), the bottom of the drop.
                const bool round = dx * dx + dy * dy <= 100;
                // The tip narrows as y grows: at y = 13 it reaches 9.6 pixels to either side of
                // the middle, close to the disc's radius, and at y = 28 only 0.6, which leaves the
                // two pixels x = 15 and x = 16.
                const bool point = y > 12 && y < 29 && std::abs(dx) < (29 - y) * 0.6f;
                texture->SetPixel(x, y, round || point ? engine::Color32{64, 158, 250, 255} : engine::Color32{0, 0, 0, 0});
            }
        texture->Apply();
        return engine::Sprite::Create(texture, {0, 0, kSize, kSize});
    }();
    return drop;
}

void TransportFigure::ShowIn(engine::Image& icon, engine::Text& label) const {
    icon.SetActive(shown);
    label.SetActive(shown);
    // A hidden figure leaves the old sprite, width and text in place; they are set again before
    // they matter, when a figure is next shown.
    if (!shown) return;
    // A figure without a sprite keeps the one the image already has. The parameter hides the
    // member of the same name, hence this->.
    if (this->icon) icon.SetSprite(this->icon);
    icon.SetSizeDelta({iconWidth, icon.sizeDelta.y});
    label.SetText(text);
}

TransportFigure TransportFigure::Of(const VehicleType& type) {
    TransportFigure f;
    // Transport seats win over water, since there is one icon and one text for both: a type with 2
    // seats and a water capacity of 500 shows "2". A type with neither keeps the default figure,
    // and ShowIn then relies on its shown flag to hide both widgets.
    if (type.TransportSeats > 0) {
        f.shown = true;
        if (type.Type == ObjectType::MEDICAL) f.icon = UnitInfoIcons::Packaged().medicalTransport;
        else if (type.Type == ObjectType::POLICE) f.icon = UnitInfoIcons::Packaged().policeTransport;
        f.iconWidth = 16;
        f.text = std::to_string(type.TransportSeats);
    } else if (type.WaterCapacity > 0) {
        f.shown = true;
        f.icon = WaterIcon();
        f.iconWidth = 13;
        f.text = Plain(type.WaterCapacity);
    }
    return f;
}

// --- rows ----------------------------------------------------------------------------------------

template <class T>
NewVehicleLabelBase<T>::NewVehicleLabelBase(std::string name) : ClickableListElement<T>(std::move(name)) {
    this->color = kRowColor;
    this->SetSizeDelta({280, 64});
    this->SetPreferredHeight(64);
    this->raycastTarget = true;
    auto rowButton = PlaceInert<engine::Button>(*this, "RowButton", {280, 64}, {0, 0});
    rowButton->color = {0, 0, 0, 0};
    // PlaceInert has just turned pointer hits off, so they are turned on again: this transparent
    // button over the whole row takes the clicks and the hover for the tooltip.
    rowButton->raycastTarget = true;
    this->SetButton(rowButton);
    TagTooltip::ShowOnHover(*rowButton, tooltipTrigger);
    auto background = PlaceInert<engine::Image>(*this, "VehicleBackground", {64, 40}, {4, -4});
    auto icon = PlaceInert<engine::Image>(*background, "VehicleIcon", {60, 30}, {2, -5});
    vehicleIcon.Background = background;
    vehicleIcon.Icon = icon;
    vehicleType = RowText(*this, "VehicleType", 13, {140, 18}, {72, -4});
    speed = RowText(*this, "Speed", 11, {50, 16}, {72, -24});
    memberSeats = RowText(*this, "MemberSeats", 11, {30, 16}, {126, -24});
    transportIcon = PlaceInert<engine::Image>(*this, "TransportIcon", {16, 16}, {160, -24});
    transportText = RowText(*this, "TransportText", 11, {50, 16}, {180, -24});
}

template <class T>
void NewVehicleLabelBase<T>::UpdateElementData(const T& item) {
    const VehicleType* type = GetVehicleType(item);
    // Without a type there is nothing to draw, and the row keeps its former contents. The derived
    // labels look the type up again and return on the same condition.
    if (!type) return;
    vehicleIcon.SetVehicle(*type);
    vehicleType->SetText(GetName(item));
    speed->SetText(Plain(type->MaxSpeed));
    memberSeats->SetText(std::to_string(type->TeammembersSeats));
    TransportFigure::Of(*type).ShowIn(*transportIcon, *transportText);
    tooltipTrigger.title = GetName(item);
    tooltipTrigger.text = GetTooltipText(item);
    tooltipTrigger.status = "hide";
    tooltipTrigger.skills = NewSquadLabel::BonusLines(*type);
    // Put in front, so that armour is read before the bonus lines; a type without armour gets no
    // line for it.
    if (type->Armour > 0) tooltipTrigger.skills.insert(tooltipTrigger.skills.begin(),
                                                        Skill(Text("text.descriptions.ARMOR"), type->Armour, 1));
}

// The template's bodies are in this source file, so both item types are instantiated here for
// other files to link against. A label for a third item type needs a line of its own.
template class NewVehicleLabelBase<std::shared_ptr<VehicleInstanceCount>>;
template class NewVehicleLabelBase<std::shared_ptr<VehicleInstance>>;

NewVehicleLabel::NewVehicleLabel() : NewVehicleLabelBase("VehicleGridLabel") {
    howMuchInstanceVehicle = RowText(*this, "HowMuchInstanceVehicle", 13, {40, 18}, {236, -4});
    sellButton = PlaceInert<engine::Button>(*this, "SellButton", {110, 18}, {166, -44});
    sellButton->color = {0.45f, 0.20f, 0.14f, 1};
    sellButton->raycastTarget = true;
    sellCaption = RowText(*sellButton, "Text", 11, {110, 18}, {0, 0});
    sellCaption->alignment = engine::TextAnchor::MiddleCenter;
    ButtonAssignment::Assign(*sellButton, [this] { SellButtonAction(); }, ClickType::BUY);
    // The drag takes a shop label and a reserve label, and exactly one of them is set: the second
    // here, the first in NewVehicleShopLabel.
    drag = std::make_unique<NewVehicleLabelBaseDrag>(nullptr, this);
}

void NewVehicleLabel::UpdateElementData(const std::shared_ptr<VehicleInstanceCount>& item) {
    NewVehicleLabelBase::UpdateElementData(item);
    const VehicleType* type = GetVehicleType(item);
    if (!type || !item) return;
    std::string caption = Text("text.descriptions.sellfor");
    // Half the type's price, for the caption only. The sale itself goes through
    // ManagementController::Sell, so changing the fraction here does not change what a sale pays.
    const std::string amount = CurrencyCharacters::GetFormattedAmount(type->Price / 2);
    // The pattern comes from the text tables and is parsed at run time, so a malformed one throws
    // here instead of failing the build. The amount is then appended: "Sell {" with "500" becomes
    // "Sell { 500".
    try {
        caption = fmt::format(fmt::runtime(caption), amount);
    } catch (const fmt::format_error&) {
        caption += " " + amount;
    }
    sellCaption->SetText(caption);
    howMuchInstanceVehicle->SetText(std::to_string(item->count));
}

std::string NewVehicleLabel::GetName(const std::shared_ptr<VehicleInstanceCount>& item) const {
    return item && item->vehicle ? Text("text.names." + item->vehicle->ofTypeId) : std::string();
}
std::string NewVehicleLabel::GetTooltipText(const std::shared_ptr<VehicleInstanceCount>& item) const {
    return item && item->vehicle ? Text("text.descriptions." + item->vehicle->ofTypeId) : std::string();
}
const VehicleType* NewVehicleLabel::GetVehicleType(const std::shared_ptr<VehicleInstanceCount>& item) const {
    return item && item->vehicle ? item->vehicle->VehicleType() : nullptr;
}
void NewVehicleLabel::ButtonAction() {
    // Acts on the vehicle that stands for the group, the first of its type in the reserve, not on
    // the whole group. SellButtonAction takes the same one.
    if (ManagementController* c = ManagementController::instance(); c && Element) c->Assign(Element->vehicle, false);
}
void NewVehicleLabel::SellButtonAction() {
    if (ManagementController* c = ManagementController::instance(); c && Element) c->Sell(Element->vehicle);
}

NewVehicleShopLabel::NewVehicleShopLabel() : NewVehicleLabelBase("VehicleShopGridLabel") {
    priceField = RowText(*this, "PriceField", 12, {110, 18}, {166, -44});
    unavailable = PlaceInert<engine::Panel>(*this, "Unavailable", {280, 64}, {0, 0});
    std::static_pointer_cast<engine::Panel>(unavailable)->color = {0, 0, 0, 0.5f};
    unavailable->SetActive(false);
    // The purchase sound only when the purchase can happen.
    ButtonAssignment::Assign(*button, [this] { ButtonAction(); }, ClickType::BUY, [this] { return CanBuyVehicle(); });
    drag = std::make_unique<NewVehicleLabelBaseDrag>(this, nullptr);
}

void NewVehicleShopLabel::OnSetupElementData() {
    // Money can change without a new shop list, so the row listens for itself. Only the
    // affordability is checked again; price and lock overlay wait for the next UpdateElementData.
    money_ = LevelDataHelper::MoneyUpdated.Subscribe([this](int32_t) { CheckAffordable(); });
}

void NewVehicleShopLabel::UpdateElementData(const std::shared_ptr<VehicleInstance>& item) {
    NewVehicleLabelBase::UpdateElementData(item);
    const VehicleType* type = GetVehicleType(item);
    if (!type) return;
    // Named by the type, so that scripts can find an offer.
    name = type->Id;
    priceField->SetText(Text("text.descriptions.BUYSpecial") + CurrencyCharacters::GetFormattedAmountWithSpace(type->Price));
    CheckAffordable();
    // The overlay shows the lock as it was when the row was drawn. ButtonAction asks again at the
    // click, so a lock set in between still refuses the purchase.
    unavailable->SetActive(VehiclePanel::PurchasesLocked());
}

void NewVehicleShopLabel::CheckAffordable() {
    const VehicleType* type = GetVehicleType(Element);
    // A row without a vehicle type counts as unaffordable. The block is filed under the money
    // reason, so this call speaks for money alone and the equipment lock is handled apart from it.
    buttonInteractableChange->SetBlocking(!(type && LevelDataHelper::CanBuy(*type)), EButtonInteractableReson::ReasonMoney);
}

std::string NewVehicleShopLabel::GetName(const std::shared_ptr<VehicleInstance>& item) const {
    return item ? Text("text.names." + item->ofTypeId) : std::string();
}
std::string NewVehicleShopLabel::GetTooltipText(const std::shared_ptr<VehicleInstance>& item) const {
    return item ? Text("text.descriptions." + item->ofTypeId) : std::string();
}
const VehicleType* NewVehicleShopLabel::GetVehicleType(const std::shared_ptr<VehicleInstance>& item) const {
    return item ? item->VehicleType() : nullptr;
}
bool NewVehicleShopLabel::CanBuyVehicle() const {
    const VehicleType* type = GetVehicleType(Element);
    // The type is tested first because CanBuy takes a reference; a row without an element is
    // therefore never buyable.
    return type && LevelDataHelper::CanBuy(*type) && !VehiclePanel::PurchasesLocked();
}

void NewVehicleShopLabel::ButtonAction() {
    // The story's equipment lock closes the shop, not only the money.
    if (VehiclePanel::PurchasesLocked()) {
        engine::Log::Info("Vehicle purchase refused: equipment is locked");
        return;
    }
    if (ManagementController* c = ManagementController::instance(); c && Element) c->Buy(Element);
}

bool VehicleShop::IsFiltered(const std::shared_ptr<VehicleInstance>& vehicle) const {
    if (!vehicle) return true;
    // True means the row is left out. With no service chosen every vehicle is on offer; under
    // MEDICAL, a POLICE vehicle is filtered and a MEDICAL one stays.
    return FilterMode != ObjectType::NONE && vehicle->Type() != FilterMode;
}

bool VehicleReserve::IsFiltered(const std::shared_ptr<VehicleInstanceCount>& group) const {
    if (!group || !group->vehicle) return true;
    // Unlike the shop, the reserve leaves ARMY vehicles out when no service is chosen, so they
    // appear only under the ARMY filter.
    if (FilterMode == ObjectType::NONE) return group->vehicle->Type() == ObjectType::ARMY;
    return group->vehicle->Type() != FilterMode;
}

bool VehicleShop::Before(const std::shared_ptr<VehicleInstance>& a, const std::shared_ptr<VehicleInstance>& b) const {
    // Strictly less than zero, as std::stable_sort requires; vehicles that compare equal keep the
    // order in which the game delivered them.
    return VehicleInstance::Compare(a.get(), b.get(), VehiclePanel::ToModelOrder(VehiclePanel::VehicleSortOrder)) < 0;
}

bool VehicleReserve::Before(const std::shared_ptr<VehicleInstanceCount>& a,
                            const std::shared_ptr<VehicleInstanceCount>& b) const {
    // Sorting runs before filtering, so the null tests in IsFiltered come too late to protect
    // these accesses. Group must keep delivering groups that hold a vehicle.
    return VehicleInstance::Compare(a->vehicle.get(), b->vehicle.get(),
                                    VehiclePanel::ToModelOrder(VehiclePanel::VehicleSortOrder)) < 0;
}

// --- the squad's vehicle -------------------------------------------------------------------------

VehicleTagShow::VehicleTagShow() : engine::Panel("VehicleTagShow") {
    color = {0.09f, 0.11f, 0.16f, 1};
    raycastTarget = false;
    auto background = PlaceInert<engine::Image>(*this, "VehicleBackground", {64, 40}, {4, -4});
    auto icon = PlaceInert<engine::Image>(*background, "VehicleIcon", {60, 30}, {2, -5});
    vehicleIcon.Background = background;
    vehicleIcon.Icon = icon;
    nameText = RowText(*this, "NameText", 13, {200, 18}, {74, -4});
    description = RowText(*this, "Description", 10, {200, 28}, {74, -24});
}

void VehicleTagShow::UpdateView(const std::shared_ptr<Squad>& squad) {
    // With no squad the view keeps showing the last one. A squad without a vehicle type, by
    // contrast, gets an empty name and description.
    if (!squad) return;
    vehicleIcon.SetSquad(*squad);
    const VehicleType* type = squad->VehicleType();
    nameText->SetText(type ? Text("text.names." + type->Id) : std::string());
    description->SetText(type ? Text("text.descriptions." + type->Id) : std::string());
    skillList = NewSquadLabel::GetSkills(squad.get());
}

// --- the panel -----------------------------------------------------------------------------------

::VehicleSortOrder VehiclePanel::ToModelOrder(SortOrder order) {
    // The leading :: picks the model's enum, because inside the class VehicleSortOrder is the
    // panel's chosen order. Type leaves the switch and shares the final return with values outside
    // the enum, which a cast drop-down index could produce.
    switch (order) {
        case SortOrder::Price: return ::VehicleSortOrder::Price;
        case SortOrder::Speed: return ::VehicleSortOrder::Speed;
        case SortOrder::TeamMemberSeats: return ::VehicleSortOrder::TeamMemberSeats;
        case SortOrder::Terrain: return ::VehicleSortOrder::Terrain;
        case SortOrder::Type: break;
    }
    return ::VehicleSortOrder::Type;
}

bool VehiclePanel::PurchasesLocked() {
    auto game = LevelDataHelper::GetLevelData();
    // With no game loaded nothing is locked.
    return game && game->lockEquipment;
}

const char* VehiclePanel::Name(SortOrder order) {
    switch (order) {
        case SortOrder::Type: return "Type";
        case SortOrder::Price: return "Price";
        case SortOrder::Speed: return "Speed";
        case SortOrder::TeamMemberSeats: return "TeamMemberSeats";
        case SortOrder::Terrain: return "Terrain";
    }
    return "Type";
}

void VehiclePanel::Awake() {
    SceneSingleton<VehiclePanel>::Awake();
    subscriptions_.push_back(LevelDataHelper::UpdateVehicleShop.Subscribe(
        [this](const std::vector<std::shared_ptr<VehicleInstance>>& v) { UpdateShop(v); }));
    subscriptions_.push_back(LevelDataHelper::UpdateVehicleReserve.Subscribe(
        [this](const std::vector<std::shared_ptr<VehicleInstance>>& v) { UpdateReserve(v); }));
    // This event is static and belongs to the selector's class, so the panel needs no pointer to
    // the selector to hear a choice.
    subscriptions_.push_back(VehiclesSelector::UpdateVehicleShopSortOrder.Subscribe([this](SortOrder o) { Sort(o); }));
    FollowServiceFilter();
}

// The selector announces its order when started, and Sort hears that only because Awake has
// already subscribed.
void VehiclePanel::Start() { StartSortSelector(); }

void VehiclePanel::OnDestroy() {
    // The handlers capture this panel, so they are dropped before the base class tears it down; an
    // event arriving later would otherwise call into a destroyed object.
    subscriptions_.clear();
    SceneSingleton<VehiclePanel>::OnDestroy();
}

void VehiclePanel::UpdateShop(const std::vector<std::shared_ptr<VehicleInstance>>& vehicles) {
    ShowList(vehicleShop, vehicles);
}

std::vector<std::shared_ptr<VehicleInstanceCount>> VehiclePanel::Group(
    const std::vector<std::shared_ptr<VehicleInstance>>& vehicles) {
    std::vector<std::shared_ptr<VehicleInstanceCount>> groups;
    for (const auto& vehicle : vehicles) {
        if (!vehicle) continue;
        const VehicleType* type = vehicle->VehicleType();
        // Types are matched by address, not by id, so vehicles fall together only when they share
        // one VehicleType object. Groups keep the order of first appearance: vehicles of types A,
        // B, A give A with count 2, then B with count 1.
        auto it = std::find_if(groups.begin(), groups.end(),
                               [type](const auto& g) { return g->vehicle->VehicleType() == type; });
        if (it != groups.end()) ++(*it)->count;
        else groups.push_back(std::make_shared<VehicleInstanceCount>(VehicleInstanceCount{vehicle, 1}));
    }
    return groups;
}

void VehiclePanel::UpdateReserve(const std::vector<std::shared_ptr<VehicleInstance>>& vehicles) {
    // The groups are made afresh from the full reserve on each update, so a count cannot drift
    // from the stock.
    ShowList(vehicleReserve, Group(vehicles));
}

void VehiclePanel::Sort(SortOrder order) {
    // Set first, because both lists' Before read it while ApplyChosenOrder sorts them.
    VehicleSortOrder = order;
    ApplyChosenOrder();
}

VehiclePanel* VehiclePanel::Build(engine::GameObject& host, engine::Widget& frame) {
    // Rows are created by template name, so both names have to be known before the lists are
    // filled at the end of this method.
    RowWidgets::RegisterTemplate<NewVehicleShopLabel>();
    RowWidgets::RegisterTemplate<NewVehicleLabel>();
    auto* panel = host.AddComponent<VehiclePanel>();
    auto tagShow = std::make_shared<VehicleTagShow>();
    frame.Attach(tagShow);
    tagShow->SetAnchors({0, 1}, {1, 1});
    tagShow->SetPivot({0.5f, 1});
    // Stretched across the frame with 8 units less width, it covers 40 to 96 units below the top
    // edge, under the sort drop-down.
    tagShow->SetSizeDelta({-8, 56});
    tagShow->SetAnchoredPosition({0, -40});
    panel->vehicleTagShow = tagShow;
    panel->BuildSortSelector<VehiclesSelector>(frame);
    std::shared_ptr<engine::Widget> shopContent, reserveContent;
    auto shop = ListScroll(frame, "VehicleShop", shopContent);
    shop->SetAnchors({0, 0.38f}, {1, 1});
    // The shop takes the upper 62 percent of the frame. With a centred pivot, the height cut of
    // 102 and the shift of 49 put its top 100 units below the frame's top, 4 clear of the vehicle
    // tag, and its bottom 2 units above the split.
    shop->SetSizeDelta({-8, -102});
    shop->SetAnchoredPosition({0, -49});
    auto reserve = ListScroll(frame, "VehicleReserve", reserveContent);
    reserve->SetAnchors({0, 0}, {1, 0.38f});
    reserve->SetSizeDelta({-8, -8});
    reserve->SetAnchoredPosition({0, 0});
    // The content roots are set before the fill below, which needs somewhere to put its rows.
    panel->vehicleShop.ContentRoot = shopContent;
    panel->vehicleShop.listObject = shop;
    panel->vehicleReserve.ContentRoot = reserveContent;
    panel->vehicleReserve.listObject = reserve;
    // The management phase can announce its shop before the gameplay scene
    // builds this screen: a game already running fills the lists once.
    if (auto game = LevelDataHelper::GetLevelData(); game && game->progressData) {
        panel->UpdateShop(LevelDataHelper::GetAvailableVehicles());
        panel->UpdateReserve(game->ReserveVehicles());
    }
    return panel;
}

// --- the sort drop-down --------------------------------------------------------------------------

std::vector<std::string> VehiclesSelector::GetSortType() const {
    std::vector<std::string> names;
    // Terrain is taken as the last order and the values as running from 0 without gaps. An order
    // added after Terrain would be missing from the drop-down unless this bound moves too, and it
    // would need a case in Name and ToModelOrder.
    for (int i = 0; i <= static_cast<int>(VehiclePanel::SortOrder::Terrain); ++i)
        names.push_back(VehiclePanel::Name(static_cast<VehiclePanel::SortOrder>(i)));
    return names;
}

void VehiclesSelector::OnOrderChange(int index) {
    // The cast holds because GetSortType lists the names in enum order, so entry n stands for the
    // order with value n. Rearranging the entries there would make a choice sort by something
    // else.
    UpdateVehicleShopSortOrder.Invoke(static_cast<VehiclePanel::SortOrder>(index));
}

void VehiclesSelector::VerifyHandlers(IVerifyEventHandlers& verifier) {
    // Being static, the event outlives any one panel. The verifier is given the number of handlers
    // still attached; the panel's own goes when OnDestroy clears its subscriptions.
    verifier.VerifyUnhooked(UpdateVehicleShopSortOrder.SubscriberCount(), "UpdateVehicleShopSortOrder");
}
