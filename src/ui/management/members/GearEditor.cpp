/*
 * Drives the gear editing panel, from building its widgets to storing the finished gear. Build
 * lays out the panel, and the first OpenGearEditor hooks up the listeners. From then on a choice
 * in a slot travels through EquipmentSlot::InvokeOnEquipmentTypeChange to
 * GearEditor::OnEquipmentTypeChanged, which recomputes the bonus lines, the prices and the state
 * of the save button from what the slots hold. The slots' equipmentType and editedGear are the
 * shared state: with editedGear set, the same choices are priced as a change to owned items.
 * CreateCustomGear turns that state into a GearType, settles the money and re-equips the holders,
 * and Update resets the editor once its panel disappears.
 */
#include "ui/management/members/GearEditor.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>

#include "app/loading/SceneLoader.h"
#include "app/state/LEManager.h"
#include "city/view/ViewData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/text/CurrencyCharacters.h"
#include "model/catalogue/GameContent.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ProgressData.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/shops/RowWidgets.h"
#include "ui/management/members/TeamMemberTag.h"
#include "ui/toolkit/input/InputFieldKeyBlocker.h"

namespace {
using ObjectType = ManagementObject::ObjectType;
using RowWidgets::Place;
using RowWidgets::RowText;

// Shared by the warning marks, the caption of the warning button and the edit cost when the money
// is short.
const engine::Color kEditCostShort{1, 0, 0, 1};
const engine::Color kFieldColor{0.16f, 0.22f, 0.32f, 1};

// An empty result is treated by the callers as a missing translation: slots fall back to the
// item's Id and UpdateSkillsList drops the line.
std::string Text(const std::string& key) { return LEManager::Get(key); }

// A random version-4 identifier in its 36-character lower-case form.
std::string NewGuid() {
    // Seeded once, on the first call; later calls continue the same sequence.
    static std::mt19937_64 engine{std::random_device{}()};
    uint64_t hi = engine(), lo = engine();
    // Bits 12 to 15 of hi become 4, the version digit that opens the third group. The next line
    // sets the top two bits of lo to binary 10, so the fourth group starts with 8, 9, a or b.
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    // hi is cut into 32, 16 and 16 bits and lo into 16 and 48, giving groups of 8, 4, 4, 4 and 12
    // digits. With the four dashes that makes 36 characters.
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", hi >> 32, (hi >> 16) & 0xFFFF, hi & 0xFFFF, lo >> 48,
                       lo & 0xFFFFFFFFFFFFull);
}

// The enumerator's own name ends up in the key "text.descriptions." plus name, so renaming an
// enumerator also changes which translation is looked up.
std::string BonusName(EquipmentBonus bonus) {
    return engine::typeOf<EquipmentBonus>()->EnumNameOf(static_cast<std::int64_t>(bonus));
}

// Names the row widgets in Build, for example "SlotHEAD". A value outside the listed cases falls
// through to "NONE".
std::string SlotName(EquipmentSlotType slot) {
    switch (slot) {
        case EquipmentSlotType::HEAD: return "HEAD";
        case EquipmentSlotType::CHEST: return "CHEST";
        case EquipmentSlotType::WEAPON_RANGE: return "WEAPON_RANGE";
        case EquipmentSlotType::WEAPON_MALE: return "WEAPON_MALE";
        case EquipmentSlotType::TOOL: return "TOOL";
        case EquipmentSlotType::NONE: break;
    }
    return "NONE";
}

// The caption is a child named "Text"; Build finds it by that name to recolour the warning button,
// so the name and the type must stay in step with that lookup. It takes no raycasts, which leaves
// the pointer to the button beneath.
std::shared_ptr<engine::Button> EditorButton(engine::Widget& parent, const char* name, const std::string& caption,
                                             engine::Vector2 size, engine::Vector2 position) {
    auto button = Place<engine::Button>(parent, name, size, position);
    button->color = kFieldColor;
    auto label = button->AddChild<engine::Text>("Text", caption);
    label->Stretch();
    label->SetFontSize(13);
    label->color = RowWidgets::kTextColor;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return button;
}

std::shared_ptr<engine::Dropdown> EditorDropdown(engine::Widget& parent, const char* name, engine::Vector2 size,
                                                 engine::Vector2 position) {
    auto dropdown = Place<engine::Dropdown>(parent, name, size, position);
    dropdown->color = kFieldColor;
    dropdown->itemHeight = 22;
    dropdown->itemFontSize = 12;
    auto caption = dropdown->AddChild<engine::Text>("Label");
    caption->SetFontSize(12);
    caption->color = RowWidgets::kTextColor;
    caption->raycastTarget = false;
    caption->Stretch(6, 0, 6, 0);
    caption->alignment = engine::TextAnchor::MiddleLeft;
    // RefreshShownValue needs this link to write the chosen option into the label.
    dropdown->captionText = caption;
    return dropdown;
}

std::shared_ptr<engine::InputField> EditorInput(engine::Widget& parent, const char* name, const std::string& hint,
                                                engine::Vector2 position) {
    auto input = Place<engine::InputField>(parent, name, {268, 24}, position);
    InputFieldKeyBlocker::Attach(*input);
    input->color = {0.9f, 0.92f, 0.95f, 1};
    // The typed text, and the hint shown while there is none.
    auto line = [&input](const char* name, const std::string& text, engine::Color color) {
        auto label = input->AddChild<engine::Text>(name, text);
        label->Stretch(6, 0, 6, 0);
        label->SetFontSize(13);
        label->color = color;
        label->alignment = engine::TextAnchor::MiddleLeft;
        label->raycastTarget = false;
        return label;
    };
    input->textComponent = line("Text", "", {0.1f, 0.1f, 0.12f, 1});
    input->placeholder = line("Placeholder", hint, {0.45f, 0.47f, 0.52f, 1});
    return input;
}

// A red "!" beside what it warns about, hidden.
std::shared_ptr<engine::Widget> WarningMark(engine::Widget& parent, engine::Vector2 position) {
    auto mark = RowText(parent, "Warning", 15, {18, 24}, position);
    mark->SetText("!");
    mark->color = kEditCostShort;
    mark->alignment = engine::TextAnchor::MiddleCenter;
    mark->SetActive(false);
    return mark;
}

// Holds no state and looks the editor up anew on each call, so one object can serve successive
// screens. Without a standing editor the calls do nothing.
class LiveGearEditor : public IGearEditor {
public:
    void OpenGearEditor() override {
        if (GearEditor* e = GearEditor::instance()) e->OpenGearEditor();
    }
    void LoadGearType(const std::shared_ptr<GearType>& gear) override {
        if (GearEditor* e = GearEditor::instance()) e->LoadGearType(gear);
    }
    void MarkGearAsEdited(const std::shared_ptr<GearType>& gear) override {
        if (GearEditor* e = GearEditor::instance()) e->MarkGearAsEdited(gear);
    }
};
}  // namespace

// --- a slot ----------------------------------------------------------------------------------------

EquipmentSlot::EquipmentSlot(GearEditor& editor, ::EquipmentSlotType slot) : equipmentSlot(slot), gearEditor(editor) {
    tooltip.enabled = false;  // an empty slot tells nothing
}

// Rebuilds the list for the editor's current service and duty. offered and options grow in step,
// so option i stands for offered[i], with index 0 the null entry for "None". equipmentType is left
// as it is, which SetEquipmentType relies on.
void EquipmentSlot::LoadDropdownOptions() {
    offered = {nullptr};
    std::vector<engine::Dropdown::OptionData> options{{Text("text.descriptions.None"), defaultSprite}};
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // With dutyNumber 4 and dutiesFromStartingStage 2 this gives 7. Without a running game it is
    // 1.
    const int32_t n = game ? game->dutyNumber + game->dutiesFromStartingStage + 1 : 1;
    for (const std::shared_ptr<::EquipmentType>& type : gearEditor.LoadEquipmentLabel(equipmentSlot, n)) {
        offered.push_back(type);
        // The player reads the item's name; the option stands for it by position.
        const std::string name = Text("text.names." + type->Id);
        options.push_back({name.empty() ? type->Id : name, type->Icon()});
    }
    // Only the leading null is there, so nothing can be chosen. Both lists are then emptied and
    // the notice takes the place of the dropdown; exactly one of the two widgets is active
    // afterwards.
    const bool nothing = offered.size() == 1;
    if (nothing) {
        offered.clear();
        options.clear();
        noOptionText->SetText(Text("text.descriptions.NOT AVAILABLE YET"));
    }
    noOptionHolder->SetActive(nothing);
    slotDropdown->SetActive(!nothing);
    slotDropdown->options = std::move(options);
    // Setting the value silently keeps the listener from replacing equipmentType with "None"
    // during a reload.
    slotDropdown->SetValueWithoutNotify(0);
    slotDropdown->RefreshShownValue();
}

// The one place where a choice takes effect, called by the dropdown's listener and directly by the
// methods that set the value silently. Index 0 and an index outside offered both mean no item. The
// callback comes last because the editor reads equipmentType back from the slots.
void EquipmentSlot::InvokeOnEquipmentTypeChange(int index) {
    equipmentType = index >= 0 && index < static_cast<int>(offered.size()) ? offered[static_cast<std::size_t>(index)]
                                                                           : nullptr;
    image->SetSprite(equipmentType ? equipmentType->Icon() : defaultSprite);
    SetTooltip();
    if (OnEquipmentTypeChange) OnEquipmentTypeChange();
}

void EquipmentSlot::ClearEquipmentType() {
    // The value is set without notifying and the change is then reported by hand, so the editor
    // hears of it once, even if the dropdown already stood at 0.
    slotDropdown->SetValueWithoutNotify(0);
    equipmentType = nullptr;
    InvokeOnEquipmentTypeChange(0);
}

// Reloads the list first, since the editor's gearType may have changed since the last load, and
// then finds the item by Id. A match goes through InvokeOnEquipmentTypeChange, so picture, tooltip
// and totals follow as if the player had chosen it.
void EquipmentSlot::SetEquipmentType(const std::shared_ptr<::EquipmentType>& type) {
    equipmentType = type;
    LoadDropdownOptions();
    auto found = std::find_if(offered.begin(), offered.end(),
                              [&](const std::shared_ptr<::EquipmentType>& o) { return o && type && o->Id == type->Id; });
    if (found == offered.end()) return;  // kept, while the slot shows "None"
    const int index = static_cast<int>(found - offered.begin());
    slotDropdown->SetValueWithoutNotify(index);
    slotDropdown->RefreshShownValue();
    InvokeOnEquipmentTypeChange(index);
}

// An item's name, description, bonus lines and price; "None" for no item.
void EquipmentSlot::Describe(TagTooltip& body, const ::EquipmentType* type) {
    // Clears the skills and the name too, because the same tooltip object may have described an
    // item before.
    if (!type) {
        body.skills.clear();
        body.SetTooltipName({});
        body.SetTooltip(Text("text.descriptions.None"));
        return;
    }
    body.SetEquipmentTooltip(Text("text.names." + type->Id), Text("text.descriptions." + type->Id), type->GetBonuses(),
                             type->Price);
}

void EquipmentSlot::SetTooltip() {
    tooltip.enabled = equipmentType != nullptr;
    if (equipmentType) Describe(tooltip, equipmentType.get());
}

void EquipmentSlot::LateUpdate() {
    // No tooltip over an open list or an empty slot.
    tooltip.enabled = equipmentType != nullptr && !slotDropdown->IsExpanded();
    // Closing the list rearms the latch, so the work below runs once per opening instead of once
    // per frame.
    if (!slotDropdown->IsExpanded()) {
        onExpandedInvoked = false;
        return;
    }
    if (onExpandedInvoked) return;
    onExpandedInvoked = true;
    std::shared_ptr<engine::Widget> list = slotDropdown->list();
    if (!list) return;
    // The list's items are named "Item {index}: {text}".
    std::vector<engine::Widget*> items;
    // A std::function and not a plain auto lambda, because the body calls itself by name. The
    // Button test leaves out other widgets whose names happen to start with "Item ".
    std::function<void(engine::Widget&)> collect = [&](engine::Widget& w) {
        if (w.name.rfind("Item ", 0) == 0 && dynamic_cast<engine::Button*>(&w)) items.push_back(&w);
        for (int i = 0; i < w.childCount(); ++i) collect(*w.GetChild(i));
    };
    collect(*list);
    // The open list's items die with it; their tooltips are made anew each opening.
    optionTooltips.assign(offered.size(), TagTooltip{});
    for (engine::Widget* item : items) {
        // Skips the five characters of "Item " and reads up to the colon: "Item 3: Helmet" gives
        // 3, which is also the position in offered.
        const int index = std::atoi(item->name.c_str() + 5);
        if (index < 0 || index >= static_cast<int>(offered.size())) continue;
        const std::shared_ptr<::EquipmentType>& type = offered[static_cast<std::size_t>(index)];
        // The slot's own current item is greyed as well. "None" has a null type and stays
        // selectable, so a filled slot can still be emptied.
        if (type && gearEditor.IsEquipmentEquipped(type.get())) item->interactable = false;
        Describe(optionTooltips[static_cast<std::size_t>(index)], type.get());
        // optionTooltips was sized before the loop and does not grow in it, so the entries handed
        // out here keep their addresses while the list is open.
        TagTooltip::ShowOnHover(*item, optionTooltips[static_cast<std::size_t>(index)]);
    }
}

// --- the editor ------------------------------------------------------------------------------------

IGearEditor& GearEditor::Seam() {
    static LiveGearEditor live;
    return live;
}

// Money matters only when a gear is being edited. For a new gear this is true whatever
// TotalPriceForEdit holds, and CreateCustomGear charges nothing for one either.
bool GearEditor::HaveEnoughMoneyToEdit() const {
    return !IsEditedGearPresent() || LevelDataHelper::CanBuy(TotalPriceForEdit);
}

// Runs once, guarded by isInitialized; a second run would add each listener again and handle one
// choice twice. It must come before the first warning or item choice, because it records the
// colours and pictures that those replace.
void GearEditor::InitializeGearEditor() {
    defaultEditCostColor = editCostText->color;
    for (auto& slot : equipmentSlots) {
        // The raw pointer captured below stays valid when the vector moves its elements, since
        // each slot lives in its own unique_ptr allocation.
        EquipmentSlot* s = slot.get();
        // The picture set by Build becomes the one shown for "None". Taken any later, it could be
        // the icon of a chosen item.
        s->defaultSprite = s->image->sprite;
        s->slotDropdown->onValueChanged.AddListener([s](int index) { s->InvokeOnEquipmentTypeChange(index); });
        s->OnEquipmentTypeChange = [this] { OnEquipmentTypeChanged(); };
    }
    gearTypeDropdown->onValueChanged.AddListener([this](int index) { OnGearTypeChange(index); });
    warningButton->SetActive(true);
    saveGearButton->interactable = false;
    SceneLoader::BindButton(*saveGearButton, [this] { CreateCustomGear(); });
    // Cancelling only hands control back to the controller. Emptying the fields is left to Update,
    // which does it when the panel is hidden.
    SceneLoader::BindButton(*cancelButton, [] {
        if (ManagementController* c = ManagementController::instance()) c->SelectLastGear();
    });
    SceneLoader::BindButton(*warningButton, [this] { EnableWarningMessages(); });
    gearNameInputField->onValueChanged.AddListener([this](const std::string& name) { OnNameChanged(name); });
    isInitialized = true;
}

// Turns the editor back to making a new gear. TotalPriceForEdit keeps its value until the next
// UpdateTotalGearPrice, but HaveEnoughMoneyToEdit ignores it once editedGear is gone.
void GearEditor::ClearEditedGear() {
    gearTypeDropdown->interactable = true;
    editCostText->SetActive(false);
    editedGear.reset();
}

// Order matters: the edited gear is dropped first so that prices are those of a new gear, and the
// listeners and default pictures must exist before SetGearType empties and reloads the slots.
void GearEditor::OpenGearEditor() {
    ClearEditedGear();
    if (!isInitialized) InitializeGearEditor();
    SetGearType(ViewData::CurrentFilterMode());
    // SetGearType reaches the price code only through slots that held an item. When they were
    // already empty, this call is what fills in the price text.
    UpdateTotalGearPrice();
}

// Locks the service selector, since the gear being edited already belongs to a service. A null
// gear leaves the editor untouched.
void GearEditor::MarkGearAsEdited(const std::shared_ptr<GearType>& gear) {
    if (!gear) return;
    gearTypeDropdown->interactable = false;
    editCostText->SetActive(true);
    // Set before LoadGearType, so that each slot filled there is priced against this gear.
    editedGear = gear;
    LoadGearType(gear);
}

// Copies a gear into the widgets without marking it as edited. Only empty slots are filled, so the
// slots should be cleared beforehand, as OpenGearEditor does through SetGearType; an item whose
// slot is already taken is left out.
void GearEditor::LoadGearType(const std::shared_ptr<GearType>& gear) {
    if (!gear) return;
    gearType = gear->Type;
    SetSelectedIcon(gear->IconName);
    // A gear without a name of its own shows the translation for its Id; the description works the
    // same way.
    gearNameInputField->SetText(gear->Name.empty() ? Text("text.names." + gear->Id) : gear->Name);
    gearDescriptionInputField->SetText(gear->Description.empty() ? Text("text.descriptions." + gear->Id)
                                                                 : gear->Description);
    for (const std::shared_ptr<EquipmentInstance>& item : *gear->EquipmentList) {
        const ::EquipmentType* type = item ? item->EquipmentType() : nullptr;
        // An item whose type can't be resolved is skipped and the rest of the gear still loads.
        if (!type) continue;
        for (auto& slot : equipmentSlots)
            if (!slot->equipmentType && slot->Slot() == type->EquipmentSlotType) {
                // The instance yields a plain pointer, while the slot needs shared ownership, so
                // the type is fetched again from the catalogue by Id. The break keeps one item
                // from filling two slots of the same kind.
                slot->SetEquipmentType(GameContent::instance().GetEquipmentTypeShared(type->Id));
                break;
            }
    }
}

// Drops editedGear first, so the recalculations set off by clearing the slots treat the editor as
// holding a new gear.
void GearEditor::ClearGearEditor() {
    ClearEditedGear();
    DisableWarningMessages(false);
    if (gearNameInputField) gearNameInputField->SetText("");
    if (gearDescriptionInputField) gearDescriptionInputField->SetText("");
    // Before initialisation defaultSprite is still null, and clearing a slot would replace the
    // empty-slot picture with nothing.
    if (!isInitialized) return;
    for (auto& slot : equipmentSlots) slot->ClearEquipmentType();
}

// Selects a service from outside the dropdown, with NONE and ARMY shown as POLICE. A value not
// listed in the switch throws std::out_of_range before the slots are touched.
void GearEditor::SetGearType(ObjectType service) {
    // Filled on first use and kept. The order of the keys must match the indices below and the
    // conversion in OnGearTypeChange.
    if (gearTypeDropdown->options.empty()) {
        for (const char* key : {"text.descriptions.POLICE", "text.descriptions.MEDICAL", "text.descriptions.FIRE"})
            gearTypeDropdown->options.push_back({Text(key), nullptr});
    }
    int index = 0;
    switch (service) {
        case ObjectType::NONE:
        case ObjectType::POLICE:
        case ObjectType::ARMY:
            gearTypeDropdown->SetValueWithoutNotify(1);
            index = 0;
            break;
        case ObjectType::MEDICAL: index = 1; break;
        case ObjectType::FIRE: index = 2; break;
        default: throw std::out_of_range("objectType");
    }
    gearTypeDropdown->SetValueWithoutNotify(index);
    gearTypeDropdown->RefreshShownValue();
    // Called directly because the value was set silently. The slots are thus reloaded once, even
    // when the same service is selected again.
    OnGearTypeChange(index);
}

// Choices do not carry over to another service: the slots are emptied and then offered the new
// service's equipment.
void GearEditor::OnGearTypeChange(int index) {
    // Entry 0 is the enumerator with value 1, so this depends on POLICE, MEDICAL and FIRE being
    // numbered 1, 2 and 3. It must precede the reload, because LoadEquipmentLabel filters by
    // gearType.
    gearType = static_cast<ObjectType>(index + 1);
    const bool fire = index == 2;
    for (auto& slot : equipmentSlots) {
        const bool weapon = slot->Slot() == ::EquipmentSlotType::WEAPON_RANGE ||
                            slot->Slot() == ::EquipmentSlotType::WEAPON_MALE;
        slot->row->SetActive(!(fire && weapon));
    }
    // Hidden weapon slots are emptied too; otherwise a weapon picked for POLICE would still be
    // priced and saved in a FIRE gear.
    for (auto& slot : equipmentSlots)
        if (slot->equipmentType) slot->ClearEquipmentType();
    for (auto& slot : equipmentSlots) slot->LoadDropdownOptions();
}

// Runs after any slot changes. The price update comes last and refreshes the save button again, so
// the button ends up judged by the new cost and not by the one from before the change.
void GearEditor::OnEquipmentTypeChanged() {
    isEquipmentListOk_ = std::any_of(equipmentSlots.begin(), equipmentSlots.end(),
                                     [](const auto& s) { return s->equipmentType != nullptr; });
    UpdateCreateButtonState();
    UpdateSkillsList();
    UpdateTotalGearPrice();
}

void GearEditor::OnNameChanged(const std::string& name) { SetNameOk(!name.empty()); }

void GearEditor::SetNameOk(bool ok) {
    isNameOk_ = ok;
    UpdateCreateButtonState();
}

void GearEditor::SetEquipmentListOk(bool ok) {
    isEquipmentListOk_ = ok;
    UpdateCreateButtonState();
}

// Takes down warnings that no longer apply but raises none; that waits for a press on the warning
// button. Saving is possible exactly when that button is hidden.
void GearEditor::UpdateCreateButtonState() {
    DisableWarningMessages(true);
    const bool usable = isNameOk_ && isEquipmentListOk_ && HaveEnoughMoneyToEdit();
    saveGearButton->interactable = usable;
    warningButton->SetActive(!usable);
}

// With onlyIfCan, a warning goes only if its condition is now met: after a name is typed the name
// mark disappears, while the slot marks stay until an item is chosen. Without it, the three kinds
// are cleared regardless.
void GearEditor::DisableWarningMessages(bool onlyIfCan) {
    if (!onlyIfCan || isNameOk_) gearNameWarning->SetActive(false);
    if (!onlyIfCan || isEquipmentListOk_)
        for (auto& slot : equipmentSlots) slot->warningHolder->SetActive(false);
    if (!onlyIfCan || HaveEnoughMoneyToEdit()) editCostText->color = defaultEditCostColor;
}

// Points out just the conditions that fail, as the reason why saving is blocked.
void GearEditor::EnableWarningMessages() {
    if (!isNameOk_) gearNameWarning->SetActive(true);
    if (!isEquipmentListOk_)
        for (auto& slot : equipmentSlots) slot->warningHolder->SetActive(true);
    if (!HaveEnoughMoneyToEdit()) editCostText->color = kEditCostShort;
}

// gearPrice is the full price of the chosen items, while TotalPriceForEdit is what changing the
// owned copies costs. The latter must be set before UpdateCreateButtonState, which checks it
// against the money.
void GearEditor::UpdateTotalGearPrice() {
    gearPrice = 0;
    for (auto& slot : equipmentSlots)
        if (slot->equipmentType) gearPrice += slot->equipmentType->Price;
    TotalPriceForEdit = editedGear ? GetTotalPriceForEditingGear(*editedGear) : 0;
    gearPriceText->SetText(
        fmt::format("{} : {}", Text("text.descriptions.Price"), CurrencyCharacters::GetFormattedAmount(gearPrice)));
    // A refund is shown as a positive amount under another word: -150 reads as a profit of 150.
    // Zero counts as a cost.
    if (editedGear)
        editCostText->SetText(fmt::format(
            "{} : {}", Text(TotalPriceForEdit < 0 ? "text.descriptions.Profit" : "text.descriptions.Cost"),
            CurrencyCharacters::GetFormattedAmount(std::abs(TotalPriceForEdit))));
    UpdateCreateButtonState();
}

// Prices the difference between the old gear and the slots, times the copies owned. Removed items
// return half their price, added ones cost the full price and kept ones nothing. Dropping an item
// worth 100 for one worth 300 with 4 copies owned gives (-50 + 300) * 4 = 1000.
int32_t GearEditor::GetTotalPriceForEditingGear(const GearType& oldGear) const {
    // Returning 0 here would make the edit look free, so the largest int32_t is used instead.
    if (!LevelDataHelper::GetLevelData()) return kNeverAffordable;
    // Copies in use and copies in store are both converted, so both are paid for.
    const int32_t owned = LevelDataHelper::EquippedGearCount(oldGear) + LevelDataHelper::UnassignedGearCount(oldGear);
    int32_t change = 0;
    for (const std::shared_ptr<EquipmentInstance>& item : *oldGear.EquipmentList) {
        const ::EquipmentType* type = item ? item->EquipmentType() : nullptr;
        if (type && !IsEquipmentTypeInSlot(*type)) change -= type->Price / 2;
    }
    for (auto& slot : equipmentSlots) {
        if (!slot->equipmentType) continue;
        const bool had = std::any_of(oldGear.EquipmentList->begin(), oldGear.EquipmentList->end(),
                                     [&](const std::shared_ptr<EquipmentInstance>& item) {
                                         return item && item->ofTypeId == slot->equipmentType->Id;
                                     });
        if (!had) change += slot->equipmentType->Price;
    }
    return change * owned;
}

void GearEditor::UpdateSkillsList() {
    // A list of pairs keeps the bonuses in the order they are first met, which is the order the
    // lines appear in; a map would sort them.
    std::vector<std::pair<EquipmentBonus, float>> collected;
    for (auto& slot : equipmentSlots) {
        if (!slot->equipmentType) continue;
        for (EquipmentBonus kind : slot->equipmentType->bonusOrder) {
            const float value = slot->equipmentType->GetBonus(kind);
            auto found = std::find_if(collected.begin(), collected.end(), [&](const auto& p) { return p.first == kind; });
            if (found == collected.end()) collected.emplace_back(kind, value);
            else if (kind == EquipmentBonus::ARMOR_SICKNESS) found->second = std::max(found->second, value);
            else found->second += value;
        }
    }
    skills.clear();
    const bool anyHeld = std::any_of(equipmentSlots.begin(), equipmentSlots.end(),
                                     [](const auto& s) { return s->equipmentType != nullptr; });
    // For POLICE a throwaway gear is built so that GearType works out the weapon figures itself.
    // It is not validated, so the figures appear before a name is typed.
    if (gearType == ObjectType::POLICE && anyHeld)
        if (std::shared_ptr<GearType> gear = CreateGear(false)) {
            const GameContent& content = GameContent::instance();
            const float maxDamage = content.GetMaxDamageGear();
            // Damage is shown as a share of the catalogue's maximum: 30 against 60 gives 0.5. A
            // maximum of 0 gives 0, which avoids the division and drops the line.
            const float damage = maxDamage != 0 ? gear->GetDamage() / maxDamage : 0.0f;
            if (damage != 0) skills.emplace_back(Text("text.descriptions.Damage"), damage, 1.0f);
            if (gear->GetAccuracy() != 0) skills.emplace_back(Text("text.descriptions.Accuracy"), gear->GetAccuracy(), 1.0f);
            const float fastest = gear->GetMaxFireRate();
            // The ratio is inverted here, so a smaller value for the gear gives a larger share: a
            // catalogue minimum of 0.1 against 0.2 gives 0.5.
            const float rate = fastest != 0 ? content.GetMinFireRateGear() / fastest : 0.0f;
            if (rate != 0) skills.emplace_back(Text("text.descriptions.Fire Rate"), rate, 1.0f);
        }
    for (const auto& [kind, value] : collected) {
        if (kind == EquipmentBonus::NONE || value == 0) continue;
        const std::string kindName = BonusName(kind);
        if (Text("text.descriptions." + kindName).empty()) {
            engine::Log::Error("no translation for equipment bonus: " + kindName);
            continue;
        }
        skills.emplace_back(TeamMemberTag::BonusLineName(kindName), value, 1.0f);  // capped at 1, not below
    }
    // skills is already up to date at this point, even when there is no widget to show it in.
    if (!skillList) return;
    // The lines are rebuilt from nothing on each change and stacked downwards 16 units apart, so
    // the third stands at y = -32.
    skillList->DestroyChildren();
    float y = 0;
    for (const Skill& skill : skills) {
        auto name = RowText(*skillList, "SkillName", 11, {190, 16}, {0, y});
        name->SetText(skill.name);
        auto value = RowText(*skillList, "SkillValue", 11, {70, 16}, {198, y});
        value->alignment = engine::TextAnchor::MiddleRight;
        value->SetText(fmt::format("{:.2f}", skill.value));
        y -= 16;
    }
}

// Builds a gear from the current widgets and changes nothing in the editor or the catalogue.
// UpdateSkillsList asks for an unvalidated one as a preview, CreateCustomGear for a validated one
// to keep.
std::shared_ptr<GearType> GearEditor::CreateGear(bool validate) const {
    std::vector<std::shared_ptr<EquipmentInstance>> items;
    for (const auto& slot : equipmentSlots)
        if (slot->equipmentType) items.push_back(slot->equipmentType->MakeInstance());
    const std::string name = gearNameInputField->text();
    if (validate) {
        if (items.empty()) {
            engine::Log::Info("Gear need to contain at least one equipment");
            return nullptr;
        }
        const bool service = gearType == ObjectType::POLICE || gearType == ObjectType::MEDICAL ||
                             gearType == ObjectType::FIRE;
        if (name.empty() || !service) {
            engine::Log::Info("Gear need to have name");
            return nullptr;
        }
    }
    ::HatType hat = ::HatType::NONE;
    ::MaskType mask = ::MaskType::none;
    // Hat and mask follow the chest item; without one they stay NONE and none.
    for (const auto& slot : equipmentSlots)
        if (slot->Slot() == ::EquipmentSlotType::CHEST && slot->equipmentType) {
            hat = slot->equipmentType->HatType;
            mask = slot->equipmentType->MaskType;
            break;
        }
    const std::string icon = GetSelectedIcon();
    GearType::GearTypeBuilder builder;
    // Each call makes a fresh Id, previews included: the 10-character prefix plus 36 characters.
    // An edited custom gear is therefore recognised by its object, not by the Id made here.
    builder.SetId(kCustomPrefix + NewGuid())
        .SetName(name)
        .SetDescription(gearDescriptionInputField->text())
        .SetType(gearType)
        .SetIconName(icon);
    builder.SetHatType(hat).SetMaskType(mask).SetGearEquipment(std::move(items)).SetHiddenInShop(false)
        .SetIsCustomGear(true).SetUnlockOnDuty(9999);
    auto gear = std::make_shared<GearType>(builder.Build());
    if (!icon.empty()) gear->SetIcon(GameContent::LoadEquipmentIcon(icon));
    return gear;
}

// Saves in one of three ways: a new gear is stored as it is, a catalogue gear is hidden from the
// shop and replaced by the new one, and a custom gear takes the new values into its existing
// object.
void GearEditor::CreateCustomGear() {
    std::shared_ptr<GearType> gear = CreateGear(true);
    if (!gear) return;
    std::shared_ptr<GearType> stored = gear;
    // A local copy keeps the gear alive and known to this method to its end, even if the editor's
    // own reference is cleared meanwhile.
    const std::shared_ptr<GearType> edited = editedGear;
    if (edited) {
        if (!edited->IsCustomGear) {
            edited->HiddenInShop = true;
        } else if (!edited->TryCopyValues(*gear)) {
            engine::Log::Error("Can't copy gear");
            return;
        } else {
            // The existing object is the one to store, since TryCopyValues has put the new values
            // into it; gear is then just the source of the copy.
            stored = edited;
        }
        // Comes after the copy, so a failed copy returns before any money moves. The amount is the
        // one last worked out by UpdateTotalGearPrice for the current slots.
        if (TotalPriceForEdit > 0) LevelDataHelper::SubtractMoney(TotalPriceForEdit);
        else LevelDataHelper::AddMoney(std::abs(TotalPriceForEdit));
    }
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData(); game && game->progressData) {
        GameContent& content = GameContent::instance();
        // The comparison is by object. An edited custom gear that is already in the catalogue is
        // found here and not added a second time.
        if (std::find(content.allTypeGear.begin(), content.allTypeGear.end(), stored) == content.allTypeGear.end())
            content.AddGear(stored);
        game->progressData->AddCustomGear(stored);
        engine::Log::Info(fmt::format("Custom gear saved {} {} price={}", stored->Id, stored->Name, stored->Price));
    }
    // Holders are switched over only after the gear is stored. A custom gear is still the same
    // object and is assigned again, while a catalogue gear has to be exchanged for the new one.
    // The squad list is refreshed last so that it sees the result.
    if (edited) {
        if (edited->IsCustomGear) LevelDataHelper::ReAssigneeGear(*edited);
        else LevelDataHelper::ReplaceAllEquippedGears(*edited, *gear);
        LevelDataHelper::UpdateSquadList();
    }
    if (ManagementController* c = ManagementController::instance()) c->SelectLastGear();
}

// Offers equipment of the editor's service plus equipment marked NONE, which suits any service.
// Something that is part of a catalogue gear appears once an unlocked gear holds it; something in
// no gear appears by duty number.
std::vector<std::shared_ptr<EquipmentType>> GearEditor::LoadEquipmentLabel(::EquipmentSlotType slot, int32_t n) const {
    const GameContent& content = GameContent::instance();
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // Borrowed from the game's progress, which the local shared pointer keeps alive. Null without
    // a game, and then only the duty rule can offer anything.
    const std::vector<std::shared_ptr<GearType>>* unlocked =
        game && game->progressData ? &game->progressData->unlockedGears : nullptr;
    auto holds = [](const GearType& gear, const std::string& id) {
        return std::any_of(gear.EquipmentList->begin(), gear.EquipmentList->end(),
                           [&](const std::shared_ptr<EquipmentInstance>& item) { return item && item->ofTypeId == id; });
    };
    std::vector<std::shared_ptr<EquipmentType>> out;
    for (const std::shared_ptr<EquipmentType>& type : content.GetEquipmentsBySlot(slot)) {
        if (type->Type != gearType && type->Type != ObjectType::NONE) continue;
        const bool inAnyGear = std::any_of(content.allTypeGear.begin(), content.allTypeGear.end(),
                                           [&](const auto& g) { return g && holds(*g, type->Id); });
        // With UnlockOnDuty 5 the item is missing at n = 4 and offered from n = 5.
        const bool byDuty = !inAnyGear && type->UnlockOnDuty <= n;
        const bool inUnlocked = unlocked && std::any_of(unlocked->begin(), unlocked->end(),
                                                        [&](const auto& g) { return g && holds(*g, type->Id); });
        if (byDuty || inUnlocked) out.push_back(type);
    }
    return out;
}

// Compares objects, unlike IsEquipmentTypeInSlot, which compares Ids. The null test matters:
// without it a null type would match any empty slot.
bool GearEditor::IsEquipmentEquipped(const ::EquipmentType* type) const {
    return type && std::any_of(equipmentSlots.begin(), equipmentSlots.end(),
                               [&](const auto& s) { return s->equipmentType.get() == type; });
}

bool GearEditor::IsEquipmentTypeInSlot(const ::EquipmentType& type) const {
    return std::any_of(equipmentSlots.begin(), equipmentSlots.end(),
                       [&](const auto& s) { return s->equipmentType && s->equipmentType->Id == type.Id; });
}

std::vector<std::string> GearEditor::IconNames() {
    std::vector<std::string> names;
    std::error_code ec;
    const std::filesystem::path folder =
        std::filesystem::path(engine::Paths::DataDir()) / GameContent::EquipmentIconsFolderPath;
    // With the error code, a folder that can't be opened yields an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // The extension test is case-sensitive, so a file ending in ".PNG" is passed over.
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".png") continue;
        const std::string name = entry.path().stem().string();
        auto endsWith = [&](const std::string& tail) {
            return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
        };
        // "vest" is kept while "vest_shop" and "vest_assign" are dropped; "e_robo" excludes a name
        // wherever it occurs in it.
        if (endsWith("_assign") || endsWith("_shop") || name.find("e_robo") != std::string::npos) continue;
        names.push_back(name);
    }
    // The folder's own order differs between file systems.
    std::sort(names.begin(), names.end());
    return names;
}

// Takes the first option in list order whose text occurs within iconName; the two need not be
// equal.
void GearEditor::SetSelectedIcon(const std::string& iconName) {
    int index = -1;
    for (std::size_t i = 0; i < gearIconDropdown->options.size(); ++i)
        if (iconName.find(gearIconDropdown->options[i].text) != std::string::npos) {
            index = static_cast<int>(i);
            break;
        }
    // No match keeps the shown choice.
    if (index < 0) return;
    gearIconDropdown->SetValueWithoutNotify(index);
    gearIconDropdown->RefreshShownValue();
}

// An empty result means no valid choice, for instance with an empty icon list; CreateGear then
// loads no icon.
std::string GearEditor::GetSelectedIcon() const {
    const int i = gearIconDropdown->value();
    return i >= 0 && i < static_cast<int>(gearIconDropdown->options.size())
               ? gearIconDropdown->options[static_cast<std::size_t>(i)].text
               : std::string{};
}

// Acts on the change from shown to hidden, so the reset happens once per closing and not on each
// hidden frame. activeInHierarchy also notices when a parent of the panel is hidden.
void GearEditor::Update() {
    const bool shown = panel && panel->activeInHierarchy();
    if (panelWasShown_ && !shown) ClearGearEditor();
    panelWasShown_ = shown;
}

void GearEditor::LateUpdate() {
    // Slots are plain objects and not components, so their per-frame work has to be passed on from
    // here.
    for (auto& slot : equipmentSlots) slot->LateUpdate();
}

// Creates the widgets and the slots but no button or dropdown handlers; those wait for
// InitializeGearEditor at the first opening. The icon list is read here once, and the service
// selector stays empty until SetGearType.
GearEditor* GearEditor::Build(engine::GameObject& host, engine::Widget& frame) {
    auto* editor = host.AddComponent<GearEditor>();
    editor->panel = std::static_pointer_cast<engine::Widget>(frame.shared_from_this());
    auto root = frame.AddChild<engine::Widget>("GearEditor");
    root->raycastTarget = false;
    root->Stretch(8, 8, 8, 36);
    editor->gearTypeDropdown = EditorDropdown(*root, "GearTypeDropdown", {130, 24}, {0, 0});
    editor->gearIconDropdown = EditorDropdown(*root, "GearIconDropdown", {130, 24}, {138, 0});
    for (const std::string& icon : IconNames())
        editor->gearIconDropdown->options.push_back({icon, GameContent::LoadEquipmentIcon(icon)});
    editor->gearIconDropdown->RefreshShownValue();
    editor->gearNameInputField = EditorInput(*root, "GearNameInput", Text("text.descriptions.GearEditor_Name"), {0, -30});
    editor->gearNameWarning = WarningMark(*root, {250, -30});
    editor->gearDescriptionInputField =
        EditorInput(*root, "GearDescriptionInput", Text("text.descriptions.GearEditor_Description"), {0, -58});
    const ::EquipmentSlotType slots[] = {::EquipmentSlotType::HEAD, ::EquipmentSlotType::CHEST,
                                         ::EquipmentSlotType::WEAPON_RANGE, ::EquipmentSlotType::WEAPON_MALE,
                                         ::EquipmentSlotType::TOOL};
    // Five rows 30 apart run from -90 to -210 and leave y at -240. The widgets below are placed
    // from that: the bonus list at -246, the prices at -350 and -370 and the buttons at -392, so
    // another slot moves them down by itself.
    float y = -90;
    for (::EquipmentSlotType kind : slots) {
        auto slot = std::make_unique<EquipmentSlot>(*editor, kind);
        const std::string slotName = "Slot" + SlotName(kind);
        slot->row = Place<engine::Widget>(*root, slotName.c_str(), {268, 28}, {0, y}, false);
        slot->image = Place<engine::Image>(*slot->row, "Image", {26, 26}, {0, -1}, false);
        slot->image->color = {1, 1, 1, 1};
        slot->image->SetSprite(GameContent::LoadEquipmentIcon("eq_empty"));
        slot->image->preserveAspect = true;
        slot->slotDropdown = EditorDropdown(*slot->row, "SlotDropdown", {200, 24}, {32, -2});
        // Occupies the same place as the dropdown, which works because LoadDropdownOptions shows
        // one and hides the other.
        slot->noOptionHolder = Place<engine::Widget>(*slot->row, "NoOption", {200, 24}, {32, -2}, false);
        slot->noOptionText = RowText(*slot->noOptionHolder, "Text", 11, {200, 24}, {6, 0});
        slot->noOptionText->alignment = engine::TextAnchor::MiddleLeft;
        slot->noOptionHolder->SetActive(false);
        slot->warningHolder = WarningMark(*slot->row, {240, -2});
        slot->image->raycastTarget = true;
        // The tooltip belongs to the slot, whose heap address does not change when its unique_ptr
        // moves into equipmentSlots below.
        TagTooltip::ShowOnHover(*slot->image, slot->tooltip);
        editor->equipmentSlots.push_back(std::move(slot));
        y -= 30;
    }
    editor->skillList = Place<engine::Widget>(*root, "SkillList", {268, 100}, {0, y - 6}, false);
    editor->gearPriceText = RowText(*root, "GearPrice", 13, {268, 20}, {0, y - 110});
    editor->editCostText = RowText(*root, "EditCost", 13, {268, 20}, {0, y - 130});
    editor->editCostText->SetActive(false);
    editor->saveGearButton = EditorButton(*root, "SaveGearButton", Text("text.descriptions.GearEditor_Save"), {120, 30},
                                          {0, y - 152});
    editor->cancelButton = EditorButton(*root, "CancelButton", Text("text.descriptions.Cancel"), {100, 30}, {128, y - 152});
    editor->warningButton = EditorButton(*root, "WarningButton", "!", {30, 30}, {238, y - 152});
    // The cast is unchecked and relies on EditorButton having made the child "Text" as an
    // engine::Text.
    std::static_pointer_cast<engine::Text>(editor->warningButton->Find("Text")->shared_from_this())->color =
        kEditCostShort;
    editor->saveGearButton->interactable = false;  // nothing to save before the first opening
    return editor;
}
