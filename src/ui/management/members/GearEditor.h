#pragma once
// The custom gear editor, the right-hand panel of the management screen's
// gear shop: the player picks a service, an icon, a name and description and
// one equipment item per slot, sees the price and bonus lines and, editing a
// gear they own, what converting every owned item costs or refunds. Saving
// stores a player-made gear in the game's progress, from where the gear shop
// lists it. A hidden panel resets the editor.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/updates/SceneSingleton.h"
#include "model/catalogue/EquipmentType.h"
#include "model/people/Skill.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/management/members/TeamMemberTag.h"

class GearEditor;

// One equipment slot: its choice of the equipment offered for the slot's
// kind and the editor's service, "None" first.
class EquipmentSlot {
public:
    EquipmentSlot(GearEditor& editor, ::EquipmentSlotType slot);
    ::EquipmentSlotType Slot() const { return equipmentSlot; }

    ::EquipmentSlotType equipmentSlot;
    GearEditor& gearEditor;
    std::shared_ptr<engine::Widget> row;
    std::shared_ptr<engine::Dropdown> slotDropdown;
    std::shared_ptr<engine::Text> noOptionText;
    std::shared_ptr<engine::Widget> noOptionHolder;
    std::shared_ptr<engine::Image> image;
    std::shared_ptr<engine::Widget> warningHolder;
    std::shared_ptr<engine::Sprite> defaultSprite;
    // The equipment behind each option, none for "None".
    std::vector<std::shared_ptr<::EquipmentType>> offered;
    std::shared_ptr<::EquipmentType> equipmentType;
    bool onExpandedInvoked = false;
    std::function<void()> OnEquipmentTypeChange;
    // The chosen item's name, description, bonus lines and price, and each
    // option's while the list is open.
    TagTooltip tooltip;
    std::vector<TagTooltip> optionTooltips;

    void LoadDropdownOptions();
    void InvokeOnEquipmentTypeChange(int index);
    void ClearEquipmentType();
    void SetEquipmentType(const std::shared_ptr<::EquipmentType>& type);
    void SetTooltip();
    static void Describe(TagTooltip& body, const ::EquipmentType* type);
    // While the option list is open, equipment held by any slot is greyed.
    void LateUpdate();
};

class GearEditor : public SceneSingleton<GearEditor> {
public:
    static constexpr const char* kCustomPrefix = "ge_custom_";
    static constexpr int32_t kNeverAffordable = std::numeric_limits<int32_t>::max();

    // In display order; FIRE has no weapon slots.
    std::vector<std::unique_ptr<EquipmentSlot>> equipmentSlots;
    std::shared_ptr<engine::Button> saveGearButton, cancelButton, warningButton;
    std::shared_ptr<engine::Text> gearPriceText, editCostText;
    std::shared_ptr<engine::Dropdown> gearTypeDropdown, gearIconDropdown;
    std::shared_ptr<engine::InputField> gearNameInputField, gearDescriptionInputField;
    std::shared_ptr<engine::Widget> gearNameWarning;
    // The bonus lines, one text each.
    std::shared_ptr<engine::Widget> skillList;
    std::vector<Skill> skills;
    // The frame the editor stands in; its hiding resets the editor.
    std::shared_ptr<engine::Widget> panel;

    ManagementObject::ObjectType gearType = ManagementObject::ObjectType::POLICE;
    int32_t gearPrice = 0;
    bool isInitialized = false;
    engine::Color defaultEditCostColor;
    std::shared_ptr<GearType> editedGear;
    // Edit cost when positive, refund when negative.
    int32_t TotalPriceForEdit = 0;

    bool IsNameOk() const { return isNameOk_; }
    bool IsEquipmentListOk() const { return isEquipmentListOk_; }
    bool IsEditedGearPresent() const { return editedGear != nullptr; }
    bool HaveEnoughMoneyToEdit() const;

    void OpenGearEditor();
    void LoadGearType(const std::shared_ptr<GearType>& gear);
    void MarkGearAsEdited(const std::shared_ptr<GearType>& gear);
    void ClearEditedGear();
    void ClearGearEditor();

    // Entry i of the service selector stands for POLICE, MEDICAL, FIRE.
    void SetGearType(ManagementObject::ObjectType service);
    void OnGearTypeChange(int index);
    void OnEquipmentTypeChanged();
    void OnNameChanged(const std::string& name);
    void UpdateCreateButtonState();
    void EnableWarningMessages();
    void DisableWarningMessages(bool onlyIfCan);
    void UpdateTotalGearPrice();
    int32_t GetTotalPriceForEditingGear(const GearType& oldGear) const;
    void UpdateSkillsList();
    // None (with a log line) when validating and the gear is not complete.
    std::shared_ptr<GearType> CreateGear(bool validate) const;
    void CreateCustomGear();

    // The equipment a slot of that kind offers the editor's service at duty n.
    std::vector<std::shared_ptr<EquipmentType>> LoadEquipmentLabel(::EquipmentSlotType slot, int32_t n) const;
    bool IsEquipmentEquipped(const ::EquipmentType* type) const;
    bool IsEquipmentTypeInSlot(const ::EquipmentType& type) const;

    // The packaged equipment icons a gear may take, by name.
    static std::vector<std::string> IconNames();
    void SetSelectedIcon(const std::string& iconName);
    std::string GetSelectedIcon() const;

    void Update() override;
    void LateUpdate() override;

    // The editor in the frame, wired to its buttons.
    static GearEditor* Build(engine::GameObject& host, engine::Widget& frame);
    // What the management controller reaches: the editor of the screen
    // standing, nothing without one.
    static IGearEditor& Seam();

private:
    void InitializeGearEditor();
    void SetNameOk(bool ok);
    void SetEquipmentListOk(bool ok);
    bool isNameOk_ = false, isEquipmentListOk_ = false;
    bool panelWasShown_ = false;
};
