/*
 * Builds the gear tab, fills its shop and reserve lists, and passes clicks on their rows to
 * ManagementController. Build wires the widgets and does a first fill when a game is loaded; after
 * that events drive the panel: newly unlocked gears refill the shop, a changed gear count refills
 * the reserve, and the drop-down raises an event that makes the panel store the order and sort
 * again. Rows also listen to the count event themselves, so their text and colour pulse follow the
 * stock. The sort order is one static value that both lists read when they compare gear, so it
 * must be set before they sort.
 */
#include "ui/management/members/GearPanel.h"

#include <algorithm>
#include <iterator>

#include "app/state/GameStateServices.h"
#include "app/state/LEManager.h"
#include "city/view/ViewData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Dropdown.h"
#include "foundation/ui/ButtonAssignment.h"
#include "foundation/text/CurrencyCharacters.h"
#include "model/catalogue/GameContent.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ProgressData.h"
#include "model/game/ModelText.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/shops/RowWidgets.h"
#include "ui/management/shops/VehiclePanel.h"

namespace {
using ObjectType = ManagementObject::ObjectType;
using RowWidgets::PlaceInert;
using RowWidgets::RowText;

std::string Text(const std::string& key) { return GameStateServices::Text(key); }
// Missing texts read as their keys.
std::string TextOrEmpty(const std::string& key) {
    // A lookup that gives back its own key counts as missing, so callers can fall back to the name
    // or description stored in the gear.
    std::string t = Text(key);
    return t == key ? std::string() : t;
}

// The position in this table is the sort order's number, because OnOrderChange casts the chosen
// index straight to the enum. Keep both in the same order.
const char* const kSortNames[] = {"Price",  "CRIMINAL",    "HANDCUFFS",  "STUN",       "INJURED",    "INJURED_HEAVY",
                                  "BOMB",   "FIRE",        "TECH",       "SEARCH",     "ARMOR",      "ARMOR_LIGHT",
                                  "ARMOR_BOMB", "ARMOR_FIRE", "ARMOR_CHEM", "DYING",   "ARMOR_SICKNESS"};
// Compares lengths only: 17 names need ARMOR_SICKNESS to be 16. Two swapped names still compile.
static_assert(std::size(kSortNames) == static_cast<std::size_t>(GearSortOrder::ARMOR_SICKNESS) + 1);

engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    // Clamping keeps a late frame from shooting past the target colour. With a channel going from
    // 0.2 to 0.6, t = 0.5 gives 0.4.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::shared_ptr<engine::Button> SmallButton(engine::Widget& parent, const char* name, const std::string& caption,
                                            engine::Vector2 size, engine::Vector2 position) {
    auto button = RowWidgets::Place<engine::Button>(parent, name, size, position);
    button->color = {0.16f, 0.22f, 0.32f, 1};
    // The caption is the button's first child; UpdateElementData reaches it with GetChild(0), so
    // add nothing before it.
    auto label = button->AddChild<engine::Text>("Text");
    label->SetText(caption);
    label->SetFontSize(10);
    label->color = RowWidgets::kTextColor;
    label->raycastTarget = false;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->Stretch();
    return button;
}
}  // namespace

// --- rows ------------------------------------------------------------------------------------------

GearLabel::GearLabel(std::string name) : ClickableListElement(std::move(name)) {
    // Tick runs both the count pulse and the delayed refresh, so the row needs ticks.
    SetTicks(true);
    color = {0.12f, 0.15f, 0.22f, 1};
    SetSizeDelta({280, 48});
    SetPreferredHeight(48);
    raycastTarget = true;
    auto rowButton = PlaceInert<engine::Button>(*this, "RowButton", {280, 48}, {0, 0});
    // Invisible, yet still a raycast target, so the whole 280 by 48 row takes clicks and hovering.
    rowButton->color = {0, 0, 0, 0};
    rowButton->raycastTarget = true;
    SetButton(rowButton);
    TagTooltip::ShowOnHover(*rowButton, infoTooltipTrigger);
    gearIcon = PlaceInert<engine::Image>(*this, "GearIcon", {40, 40}, {4, -4});
    gearType = RowText(*this, "GearType", 13, {150, 18}, {50, -4});
    gearCount = RowText(*this, "GearCount", 11, {110, 16}, {50, -26});
    // Our template's count colours: the row's light text, pulsing to green.
    colorTextCountDefault = RowWidgets::kTextColor;
    colorTextCountCahnge = {0.35f, 0.95f, 0.45f, 1};
    gearCount->color = colorTextCountDefault;
    // Only reserve rows sell; the shop row builds no sell button.
    if (this->name == kTemplate) {
        // Captioned with the sell text once bound.
        sellBtn = SmallButton(*this, "SellButton", {}, {64, 22}, {212, -13});
        ButtonAssignment::Assign(*sellBtn, [this] { SellButtonAction(); }, ClickType::BUY);
        TagTooltip::ShowOnHover(*sellBtn, sellForTooltipTrigger);
    }
    drag = std::make_unique<GearLableDrag>(*this);
    // Both calls are virtual, so one handler serves both row classes: a reserve row matches by
    // pointer and also switches its button, a shop row matches by Id and changes only the text.
    gearUpdated_ = LevelDataHelper::GearUpdated.Subscribe([this](const std::shared_ptr<GearType>& gear, int32_t count) {
        if (IsOwnGear(gear)) SetGearCount(count);
    });
}

std::vector<Skill> GearLabel::BonusLines(const GearType& gear) {
    std::vector<Skill> lines;
    if (gear.Type == ObjectType::POLICE || gear.Type == ObjectType::ARMY) {
        const GameContent& content = GameContent::instance();
        const float maxDamage = content.GetMaxDamageGear();
        // Damage is a share of the highest damage in the catalogue: 20 against a maximum of 50
        // gives 0.4. The zero test avoids a division by zero.
        const float damage = maxDamage == 0 ? 0 : gear.GetDamage() / maxDamage;
        const float fastest = gear.GetMaxFireRate();
        // The ratio is turned round here, so a smaller figure makes a longer bar: with a catalogue
        // minimum of 0.1, gear at 0.4 shows 0.25 and gear at 0.1 shows 1.
        const float rate = fastest == 0 ? 0 : content.GetMinFireRateGear() / fastest;
        const std::pair<const char*, float> weapon[] = {{"text.descriptions.Damage", damage},
                                                        {"text.descriptions.Accuracy", gear.GetAccuracy()},
                                                        {"text.descriptions.Fire Rate", rate}};
        // A figure of zero gets no line, and a figure above 1 is cut to a full bar.
        for (const auto& [key, value] : weapon)
            if (value != 0) lines.emplace_back(ModelText::Get(key), std::min(value, 1.0f), 1.0f);
    }
    // Starts at 1, so the enum's zero value gets no line. A kind added after ARMOR_SICKNESS stays
    // unlisted until this bound is moved.
    for (int k = 1; k <= static_cast<int>(EquipmentBonus::ARMOR_SICKNESS); ++k) {
        const float total = gear.SumBonus(static_cast<EquipmentBonus>(k));
        // Only an exact zero is skipped. A negative sum still gets a line, clamped to 0, and a sum
        // of 1.3 shows as 1.
        if (total == 0) continue;
        const std::string kindName = engine::typeOf<EquipmentBonus>()->EnumNameOf(k);
        const std::string name = ModelText::Get("text.descriptions." + kindName);
        if (name.empty()) {
            engine::Log::Error("no translation for equipment bonus: " + kindName);
            continue;
        }
        lines.emplace_back(name, std::clamp(total, 0.0f, 1.0f), 1.0f);
    }
    return lines;
}

int32_t GearLabel::SellPrice(const std::string& gearId) {
    const GearType* type = GameContent::instance().GetGearTypeById(gearId);
    // Integer halves: a price of 25 gives 12. An id the catalogue does not know gives 0.
    return type ? type->Price / 2 : 0;
}

std::string GearLabel::SellText(const std::string& gearId) {
    return LEManager::GetFormat("text.descriptions.sellfor", CurrencyCharacters::GetFormattedAmount(SellPrice(gearId)));
}

void GearLabel::UpdateElementData(const std::shared_ptr<GearType>& gear) {
    // A null gear leaves the row showing what it had.
    if (!gear) return;
    // Set before RefreshCount at the end, which reads this field to know whose stock to ask for.
    gearTypeAssigned = gear;
    gearIcon->SetSprite(GameContent::instance().GetSprite(*gear));
    std::string name = TextOrEmpty("text.names." + gear->Id);
    if (name.empty()) name = gear->Name;
    gearType->SetText(name);
    std::string description = TextOrEmpty("text.descriptions." + gear->Id);
    if (description.empty()) description = gear->Description;
    // The title is drawn by the tooltip window; the body carries the rest.
    infoTooltipTrigger.enabled = true;
    infoTooltipTrigger.title = name;
    infoTooltipTrigger.text = description + "\n" + Text("text.descriptions.Bonuses");
    infoTooltipTrigger.status = "hide";
    infoTooltipTrigger.skills = BonusLines(*gear);
    // Null on shop rows, whose template name differs from the one the constructor tests for.
    if (sellBtn) {
        sellForTooltipTrigger.enabled = true;
        sellForTooltipTrigger.SetTooltip(SellText(gear->Id));
        if (auto* caption = dynamic_cast<engine::Text*>(sellBtn->GetChild(0))) caption->SetText(sellForTooltipTrigger.text);
    }
    // A new row missed the count event that listed it.
    RefreshCount();
}

// The row's actions pass a copy of the gear: the lists refill while the
// action runs and may free this row.
void GearLabel::ButtonAction() {
    // Does nothing without a controller or while the row is unbound.
    if (ManagementController* c = ManagementController::instance(); c && Element) c->Assign(std::shared_ptr(Element), false);
}

void GearLabel::SellButtonAction() {
    if (ManagementController* c = ManagementController::instance(); c && Element) c->Sell(std::shared_ptr(Element));
}

void GearLabel::SetGearCount(int32_t count) {
    SetContents(LEManager::GetFormat("text.descriptions.in stock", count));
    // With none in reserve there is nothing to equip, so the row's button goes dead at 0.
    if (button) button->interactable = count > 0;
}

void GearLabel::SetContents(const std::string& countText) {
    // An unchanged text must not restart the pulse, since refreshes often repeat the same count.
    // The first text of a new row differs from the empty start value and does pulse.
    if (countText == gearCountTextLast) return;
    gearCount->SetText(countText);
    gearCountTextLast = countText;
    // StopPulse resets the colour but also sets the clock to -1, so the clock has to be started
    // after it, not before.
    StopPulse();
    pulseElapsed_ = 0;
}

void GearLabel::StopPulse() {
    // Any value below 0 makes Tick return before it touches the colour.
    pulseElapsed_ = -1;
    // Our template's count colours: the row's light text, pulsing to green.
    colorTextCountDefault = RowWidgets::kTextColor;
    colorTextCountCahnge = {0.35f, 0.95f, 0.45f, 1};
    gearCount->color = colorTextCountDefault;
}

void GearLabel::RefreshCount() {
    // Without a bound gear or a loaded level there is no count to ask for, and the old text stays.
    if (gearTypeAssigned && LevelDataHelper::GetLevelData()) SetGearCount(LevelDataHelper::GetGearReserveCount(*gearTypeAssigned));
}

void GearLabel::OnActiveChanged() {
    if (activeSelf()) {
        RefreshCount();
        // Counts can change in the frame the row comes back: look again a frame later.
        refreshFrame_ = engine::Time::frameCount();
    } else {
        // A hidden row drops its pending refresh and its pulse, so it does not come back half
        // green.
        refreshFrame_ = -1;
        StopPulse();
    }
}

void GearLabel::Tick(float deltaTime) {
    ClickableListElement::Tick(deltaTime);
    // The strict comparison skips the frame of activation: a row shown in frame 100 refreshes on
    // its first tick from frame 101 on. Clearing the field first makes this happen once per
    // activation.
    if (refreshFrame_ >= 0 && engine::Time::frameCount() > refreshFrame_) {
        refreshFrame_ = -1;
        RefreshCount();
    }
    if (pulseElapsed_ < 0) return;
    // Towards the change colour and back, half a second each way, on the engine's clock.
    pulseElapsed_ += deltaTime;
    // With timeTextChange at 0.5, 0.25 s is halfway to green, 0.75 s is halfway back, and from 1.0
    // s the pulse ends.
    if (pulseElapsed_ < timeTextChange) {
        gearCount->color = Mix(colorTextCountDefault, colorTextCountCahnge, pulseElapsed_ / timeTextChange);
    } else if (pulseElapsed_ < 2 * timeTextChange) {
        gearCount->color =
            Mix(colorTextCountCahnge, colorTextCountDefault, (pulseElapsed_ - timeTextChange) / timeTextChange);
    } else {
        StopPulse();
    }
}

// Hands its own template name to the base class, which therefore builds no sell button. The base
// constructor also creates the button that is dereferenced below.
GearShopLabel::GearShopLabel() : GearLabel(kTemplate) {
    price = RowText(*this, "Price", 11, {90, 16}, {140, -26});
    editBtn = SmallButton(*this, "EditButton", Text("text.descriptions.Copy"), {60, 20}, {214, -3});
    editBtnEditNotDuplikate = SmallButton(*this, "EditInPlaceButton", Text("text.descriptions.Edit"), {60, 20}, {214, -25});
    removeBtn = SmallButton(*this, "RemoveButton", "x", {16, 16}, {196, -3});
    ButtonAssignment::Assign(*button, [this] { ButtonAction(); }, ClickType::BUY, [this] { return CanBuyGear(); });
    ButtonAssignment::Assign(*editBtn, [this] { EditBtnAction(); }, ClickType::NORMAL);
    ButtonAssignment::Assign(*editBtnEditNotDuplikate, [this] { EditBtnActionEditNotDuplikate(); }, ClickType::NORMAL);
    ButtonAssignment::Assign(*removeBtn, [this] { DeleteBtnAction(); }, ClickType::NORMAL);
    // Over everything, so the locked row takes no click.
    unavailable = RowWidgets::Place<engine::Panel>(*this, "Unavailable", {280, 48}, {0, 0});
    unavailable->color = {0.05f, 0.05f, 0.08f, 0.7f};
    unavailable->SetActive(false);
}

void GearShopLabel::OnSetupElementData() {
    // Taken when the row is set up and dropped in OnDespawnElementData, so a despawned row no
    // longer reacts to money changes.
    money_ = LevelDataHelper::MoneyUpdated.Subscribe([this](int32_t) { CheckAffordable(); });
}

void GearShopLabel::UpdateElementData(const std::shared_ptr<GearType>& gear) {
    if (!gear) return;
    lastGear = gear;
    GearLabel::UpdateElementData(gear);
    // The row is switched off but still filled in below, so its contents match the gear it is
    // bound to.
    if (gear->HiddenInShop) SetActive(false);
    price->SetText(CurrencyCharacters::GetFormattedAmount(gear->Price));
    // Replaces the reserve count that the base class has just written through RefreshCount. If
    // both give the same text, SetContents ignores this one.
    SetGearCount(LevelDataHelper::UnassignedGearCount(*gear));
    CheckAffordable();
    auto game = LevelDataHelper::GetLevelData();
    unavailable->SetActive(game && game->lockEquipment);
    // The empty gear is no real set: nothing to count, copy, edit or hide.
    const bool real = gear->Id != kEmptyGear;
    // The casts give the list one element type, as it mixes a text with buttons. SetActive also
    // runs with true, because a row that held the empty gear may be bound to a real one later.
    for (engine::Widget* w : {static_cast<engine::Widget*>(gearCount.get()), static_cast<engine::Widget*>(editBtn.get()),
                              static_cast<engine::Widget*>(editBtnEditNotDuplikate.get()),
                              static_cast<engine::Widget*>(removeBtn.get())})
        w->SetActive(real);
}

void GearShopLabel::OnActiveChanged() {
    // A hidden type's row stays out of the shop.
    if (activeSelf() && gearTypeAssigned && gearTypeAssigned->HiddenInShop) {
        // No endless loop: once the row is off, activeSelf is false and the condition above fails.
        SetActive(false);
        return;
    }
    GearLabel::OnActiveChanged();
}

void GearShopLabel::SetGearCount(int32_t count) {
    // Leaves the button alone, unlike the base class: a type with none in stock can still be
    // bought.
    SetContents(LEManager::GetFormat("text.descriptions.in stock", count));
}

bool GearShopLabel::CanBuyGear() const { return Element && LevelDataHelper::CanBuy(*Element); }

void GearShopLabel::CheckAffordable() {
    // Whatever makes CanBuyGear refuse, an unbound row included, is blocked under this one reason.
    buttonInteractableChange->SetBlocking(!CanBuyGear(), EButtonInteractableReson::ReasonMoney);
}

void GearShopLabel::ButtonAction() {
    if (ManagementController* c = ManagementController::instance(); c && Element) c->Buy(std::shared_ptr(Element));
}

void GearShopLabel::EditBtnAction() {
    if (ManagementController* c = ManagementController::instance(); c && Element) c->OpenGearEditor(std::shared_ptr(Element));
}

void GearShopLabel::EditBtnActionEditNotDuplikate() {
    // The false is all that sets this apart from EditBtnAction, which leaves that argument out.
    if (ManagementController* c = ManagementController::instance(); c && Element) c->OpenGearEditor(std::shared_ptr(Element), false);
}

void GearShopLabel::DeleteBtnAction() {
    auto game = LevelDataHelper::GetLevelData();
    // Hiding is recorded in the game's progress data, so without it nothing happens.
    if (!game || !game->progressData || !Element) return;
    // A copy: the unlocked-gears event rebinds this row.
    const std::shared_ptr<GearType> gear = Element;
    game->progressData->HideCustomGear(gear);
}

// --- lists -----------------------------------------------------------------------------------------

bool GearShop::IsFiltered(const std::shared_ptr<GearType>& gear) const {
    if (!gear) return true;
    // True means left out. NONE and ARMY let all gear through; under POLICE, ARMY gear is left out
    // while gear of type NONE stays.
    if (FilterMode == ObjectType::NONE) return false;
    return gear->Type != ObjectType::NONE && FilterMode != ObjectType::ARMY && gear->Type != FilterMode;
}

bool GearReserve::IsFiltered(const std::shared_ptr<GearType>& gear) const {
    if (!gear || gear->Type == ObjectType::NONE) return true;
    // ARMY gets no special treatment here: police gear appears in the shop under ARMY, but not in
    // the reserve.
    return FilterMode != ObjectType::NONE && FilterMode != gear->Type;
}

namespace {
bool GearBefore(const std::shared_ptr<GearType>& a, const std::shared_ptr<GearType>& b) {
    // Equal gear must compare as false both ways, as sorting needs a strict order; hence below 0
    // and not "at most 0".
    return GearType::Compare(a.get(), b.get(), GearPanel::GearSortOrder) < 0;
}
}  // namespace

bool GearShop::Before(const std::shared_ptr<GearType>& a, const std::shared_ptr<GearType>& b) const {
    return GearBefore(a, b);
}

bool GearReserve::Before(const std::shared_ptr<GearType>& a, const std::shared_ptr<GearType>& b) const {
    return GearBefore(a, b);
}

// --- the panel -------------------------------------------------------------------------------------

void GearPanel::Awake() {
    SceneSingleton<GearPanel>::Awake();
    // The event's lists are ignored; UpdateShop reads the unlocked gears afresh from the game.
    subscriptions_.push_back(ProgressData::UnlockedGears.Subscribe(
        [this](const std::vector<std::shared_ptr<GearType>>&, const std::vector<std::shared_ptr<GearType>>*) {
            UpdateShop();
        }));
    subscriptions_.push_back(
        LevelDataHelper::GearUpdated.Subscribe([this](const std::shared_ptr<GearType>&, int32_t) { UpdateReserve(); }));
    subscriptions_.push_back(GearSelector::UpdateGearShopSortOrder.Subscribe([this](SortOrder o) { Sort(o); }));
    FollowServiceFilter();
}

void GearPanel::Start() { StartSortSelector(); }

void GearPanel::OnDestroy() {
    // The handlers capture this panel, so they are dropped before the base class tears it down.
    subscriptions_.clear();
    SceneSingleton<GearPanel>::OnDestroy();
}

void GearPanel::UpdateShop() {
    // Without a game or progress data the list is shown empty rather than keeping old rows.
    auto game = LevelDataHelper::GetLevelData();
    ShowList(gearShop, game && game->progressData ? game->progressData->unlockedGears
                                                  : std::vector<std::shared_ptr<GearType>>{});
}

void GearPanel::UpdateReserve() {
    ShowList(gearReserve, LevelDataHelper::GetLevelData() ? LevelDataHelper::GetReserveGearTypes()
                                                          : std::vector<std::shared_ptr<GearType>>{});
}

void GearPanel::Sort(SortOrder order) {
    // Stored first, because GearBefore reads this static while the lists are being sorted.
    GearSortOrder = order;
    ApplyChosenOrder();
}

GearPanel* GearPanel::Build(engine::GameObject& host, engine::Widget& frame) {
    // Both lists name their row template by string, so the templates are registered before any
    // list is filled.
    RowWidgets::RegisterTemplate<GearShopLabel>();
    RowWidgets::RegisterTemplate<GearLabel>();
    auto* panel = host.AddComponent<GearPanel>();
    // As in the vehicle shop: the drop-down top right, the lists below the
    // member view (see MemberInfoViews), the editor button at the bottom.
    panel->BuildSortSelector<GearSelector>(frame);
    std::shared_ptr<engine::Widget> shopContent, reserveContent;
    auto shop = RowWidgets::ListScroll(frame, "GearShop", shopContent);
    // The lists share the frame at 0.4: in a frame 1000 high the split lies at 400. Change this
    // anchor together with the reserve's.
    shop->SetAnchors({0, 0.4f}, {1, 1});
    shop->SetPivot({0.5f, 1});
    shop->SetSizeDelta({-8, -116});
    shop->SetAnchoredPosition({0, -114});
    auto reserve = RowWidgets::ListScroll(frame, "GearReserve", reserveContent);
    reserve->SetAnchors({0, 0}, {1, 0.4f});
    reserve->SetPivot({0.5f, 0});
    reserve->SetSizeDelta({-8, -72});
    reserve->SetAnchoredPosition({0, 66});
    // The lists need their content root and list object before the first update below.
    panel->gearShop.ContentRoot = shopContent;
    panel->gearShop.listObject = shop;
    panel->gearReserve.ContentRoot = reserveContent;
    panel->gearReserve.listObject = reserve;
    if (auto game = LevelDataHelper::GetLevelData(); game && game->progressData) {
        // The empty gear is always on sale (a member can take its gear off).
        game->progressData->UnlockGears(std::vector<std::string>{GearShopLabel::kEmptyGear});
        panel->UpdateShop();
        panel->UpdateReserve();
    }
    return panel;
}

// --- the sort drop-down --------------------------------------------------------------------------

std::vector<std::string> GearSelector::GetSortType() const { return {std::begin(kSortNames), std::end(kSortNames)}; }

void GearSelector::OnOrderChange(int index) {
    // The index is a row of kSortNames: choosing row 7, "FIRE", sends the enum value 7. With no
    // listener the choice has no effect.
    if (UpdateGearShopSortOrder.HasListeners()) UpdateGearShopSortOrder.Invoke(static_cast<GearPanel::SortOrder>(index));
}

void GearSelector::VerifyHandlers(IVerifyEventHandlers& verifier) {
    // The event is static and outlives the panel, so a subscription still held after teardown
    // shows up in this count. GearPanel releases its own in OnDestroy.
    verifier.VerifyUnhooked(UpdateGearShopSortOrder.SubscriberCount(), "UpdateGearShopSortOrder");
}
