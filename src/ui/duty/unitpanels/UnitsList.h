#pragma once
// The duty screen's side panel listing the player's units, one row per unit
// with its status icon and a tooltip of its vehicle, crew and passengers. A
// click on a row selects the unit through the duty controller. Rows can be
// filtered by service (the filter buttons) and sorted by status and by name
// (UnitsListSort). Row updates, filtering and sorting wait for the deferred
// list pass. The list remembers across duties whether it was open.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/TestOverride.h"
#include "ui/duty/root/FilterButton.h"
#include "ui/duty/unitpanels/UnitRows.h"
#include "ui/toolkit/input/BlockingForReason.h"

class GameManager;

class UnitListInfo : public UnitInfo {
public:
    UnitListInfo() : UnitInfo("UnitListInfo") {}
    const UnitStatusSprites* unitStatusSprites = &UnitStatusSprites::Packaged();
    std::shared_ptr<engine::Image> currentStatusImage, currentStatusBackground;
    std::shared_ptr<engine::Button> tooltipTriggerButton;
    ISquadUnit* lastElement = nullptr;

    void UpdateElementData(const UnitRef& item) override;
    void OnDespawnElementData() override;
    void ButtonAction() override;
    void SetStatusIcon(UnitStatusType status);
    void SetupTooltip(ISquadUnit& unit);
    // The row is clickable (not for INACTIVE, IMMOBILIZED, DEAD, DEPLOYED).
    bool Clickable() const { return button && button->interactable; }
    static std::shared_ptr<engine::Widget> BuildTemplate();

private:
    engine::Subscription status_;
};

class UnitsList;

class SquadPriorityFilterButton : public FilterButton {
public:
    SquadPriorityFilterButton(ObjectType mode, UnitsList* list);
    ~SquadPriorityFilterButton() override;
    std::shared_ptr<engine::Widget> SelectionDot;
    bool wasTrigger = false;
    UnitsList* list;
    void Trigger() override;
    static inline std::vector<SquadPriorityFilterButton*> listSquadPriorityFilterButton;
};

class UnitsList : public ListView<UnitRef, UnitListInfo> {
public:
    using ObjectType = ManagementObject::ObjectType;
    UnitsList();
    ~UnitsList() override;

    // Scene references.
    std::shared_ptr<engine::Widget> panel;
    std::shared_ptr<engine::Button> expandButton, arrowButton, unitsButton, priorityButton;
    std::unique_ptr<ObjectSetActivetveChange> expandButtonObjectSetActivetveChange;
    std::unique_ptr<ButtonInteractableChange> arrowButtonButtonInteractableChange;
    std::shared_ptr<engine::Text> unitsText, priorityText;
    std::vector<std::unique_ptr<SquadPriorityFilterButton>> filterButtons;

    bool expanded = false;
    bool isShown = false;
    bool wasExpandedLastDuty = false;
    ObjectType curentFilterMode = ObjectType::NONE;
    float arrowScaleX = 1;

    // Start: buttons, subscriptions (duty start and end, view-only), the
    // sort captions.
    void Start(GameManager* duty);
    void SetData(const std::vector<ISquadUnit*>& units);
    void UpdateData();
    void RemoveReferenceFromEvent();
    void OpenCloseList();
    void OpenList() { OpenCloseList(); }
    void CloseList();
    bool IsShown() const { return isShown; }
    void Filter(ObjectType service, std::optional<bool> sortByStatus, std::optional<bool> sortByName);
    bool IsFiltered(const UnitRef& unit) const override;
    void ToggleUnitListFilterModeByName();
    void ToggleUnitListFilterModeByPriority();
    void ManagementController_viewOnlyChange(bool viewOnly);
    void StartDutyListOpen();
    void EndDutyListClose();
    void SetToAnimatorAndOthers(bool open);
    // The rows whose click selects their unit.
    std::size_t HookedRows() const { return clicks_.size(); }
    // Whether the screen is in portrait (the player's option).
    static inline TestOverride<bool()> portrait;

protected:
    // The passes the player asked for say once that they are applied (the
    // deferred pass runs on real time; scripts wait for these lines).
    void FiltersDirty() override;
    void SortingDirty() override;

private:
    bool filterAsked_ = false, sortAsked_ = false;
    void UpdateViewFromUnits();
    void UpdateViewFromPriority();
    std::map<UnitListInfo*, engine::Subscription> clicks_;
    std::vector<engine::Subscription> subscriptions_;
};
