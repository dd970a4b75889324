/*
 * Runs the units panel: its rows, the service filter buttons and the list that opens and closes.
 * SetData and UpdateData turn unit pointers into items, and the base list binds a row to an item.
 * A row then follows its unit's status, and a change both redraws the icon and makes the parent
 * list sort again. The sort switches are static flags in UnitsListSort, so they are shared by all
 * lists and outlive any one of them. Start connects the buttons and game events and must run
 * before the panel reacts to them.
 */
#include "ui/duty/unitpanels/UnitsList.h"

#include <exception>

#include "app/state/LEManager.h"
#include "engine/log/Log.h"
#include "foundation/ui/ButtonAssignment.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelDataHelper.h"
#include "model/squads/Squad.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/unitpanels/PanelUnits.h"
#include "ui/duty/unitpanels/UnitsListSort.h"
#include "model/duty/DutyServices.h"
#include "ui/toolkit/looks/UiChangeButtonLook.h"

using engine::Color;
using ObjectType = ManagementObject::ObjectType;

namespace {
// The list's own portrait function, when one is set, takes precedence over the game's option.
bool Portrait() { return UnitsList::portrait ? UnitsList::portrait() : InGameUI::PortraitOption(); }

// Stays silent when no audio hook is set or when the hook returns nothing.
void PanelSound(bool shown) {
    IClickSounds* sounds = ButtonAssignment::hooks.menuAudio ? ButtonAssignment::hooks.menuAudio() : nullptr;
    if (!sounds) return;
    if (shown)
        sounds->PanelShowed();
    else
        sounds->PanelHide();
}

// True when no member has hp left. A squad without members, or with only null entries, counts as
// inactive too.
bool Inactive(const Squad& squad) {
    for (const auto& m : squad.members)
        if (m && m->hp > 0) return false;
    return true;
}
}  // namespace

// ---- rows ---------------------------------------------------------------------------------------

void UnitListInfo::UpdateElementData(const UnitRef& item) {
    // Goes first because it binds the unit that Live() returns and builds the squad part of the
    // row.
    UnitInfo::UpdateElementData(item);
    if (!item.unit) return;
    // Named by its squad, so a script's pointer finds a unit's row.
    if (std::shared_ptr<Squad> squad = item.unit->GetSquad()) name = "Row " + squad->Name;
    // A refill with the same unit keeps its status subscription. For another unit the old one is
    // dropped first, so that the former unit can no longer change this row's icon.
    if (lastElement != item.unit) {
        status_.Disconnect();
        lastElement = item.unit;
        if (engine::Event<UnitStatusType>* changed = PanelUnits::Get().StatusChanged(*item.unit))
            status_ = changed->Subscribe([this](UnitStatusType s) { SetStatusIcon(s); });
    }
    // Done on every fill, even for the same unit, since its crew and passengers may have changed.
    SetupTooltip(*item.unit);
    if (tooltipTriggerButton && button) {
        // The trigger's handler holds the row's button weakly, so it neither keeps the button
        // alive nor presses one that is gone.
        std::weak_ptr<engine::Button> row = button;
        ButtonAssignment::Assign(*tooltipTriggerButton, [row] {
            if (auto b = row.lock()) b->Press();
        }, ClickType::NONE);
    }
    // The subscription only brings later changes, so the present status is read once here.
    if (std::optional<UnitStatusType> status = PanelUnits::Get().Status(*item.unit)) SetStatusIcon(*status);
}

void UnitListInfo::OnDespawnElementData() {
    UnitInfo::OnDespawnElementData();
    status_.Disconnect();
    // Forgetting the unit matters: if the same one comes back to this row, the comparison on
    // filling must fail so that the row subscribes again.
    lastElement = nullptr;
    // An empty action replaces the forwarding one, so a pooled row no longer presses its button.
    if (tooltipTriggerButton) ButtonAssignment::Assign(*tooltipTriggerButton, [] {}, ClickType::NONE);
}

// Shows the status and locks or unlocks the row. It runs once on filling and again for each status
// event.
void UnitListInfo::SetStatusIcon(UnitStatusType status) {
    const bool blocked = status == UnitStatusType::INACTIVE || status == UnitStatusType::IMMOBILIZED ||
                         status == UnitStatusType::DEAD || status == UnitStatusType::DEPLOYED;
    if (button) {
        // Acts only when the state really changes. From one blocked status to another, such as
        // IMMOBILIZED to DEAD, the button and the order of the siblings stay as they are. The
        // background is last among its siblings while the row is blocked and first while it can be
        // clicked.
        if (blocked && button->interactable) {
            button->interactable = false;
            if (background) background->SetAsLastSibling();
        } else if (!blocked && !button->interactable) {
            button->interactable = true;
            if (background) background->SetAsFirstSibling();
        }
    }
    std::shared_ptr<engine::Sprite> icon = unitStatusSprites->GetIconForStatus(status);
    std::shared_ptr<engine::Sprite> back = unitStatusSprites->GetBackgroundForStatus(status);
    // A missing picture is only reported. The sprites are still assigned below, so the icon of the
    // previous status does not remain.
    if (!icon || !back) engine::Log::Warning(std::string("no assets for statusType=") + Name(status));
    if (currentStatusBackground) currentStatusBackground->SetSprite(back);
    if (currentStatusImage) currentStatusImage->SetSprite(icon);
    // A status change may move the row.
    if (auto* list = dynamic_cast<UnitsList*>(Parent)) list->UpdateSorting();
}

void UnitListInfo::SetupTooltip(ISquadUnit& unit) {
    std::shared_ptr<Squad> squad = unit.GetSquad();
    // Stops before anything is written, so a squad with nobody left alive keeps the tooltip it
    // had.
    if (!squad || Inactive(*squad)) return;
    const ::VehicleType* type = squad->VehicleType();
    tooltip.icon = vehicleBackground;
    tooltip.secondIcon = type ? type->LoadIcon() : nullptr;
    // Each row needs some colour, so NONE and unknown services are logged and fall back to the
    // police colour.
    switch (squad->Type()) {
        case ObjectType::MEDICAL: tooltip.color = unitColors->medicalColor; break;
        case ObjectType::FIRE: tooltip.color = unitColors->fireColor; break;
        case ObjectType::ARMY: tooltip.color = unitColors->armyColor; break;
        case ObjectType::POLICE: tooltip.color = unitColors->policeColor; break;
        case ObjectType::NONE:
            engine::Log::Warning("Squad " + squad->squadId + " has object type NONE !");
            tooltip.color = unitColors->policeColor;
            break;
        default:
            engine::Log::Error("Type " + std::to_string(static_cast<int>(squad->Type())) + " of squad " +
                               squad->squadId + " is not handel in Setup Tooltip, police color will be used");
            tooltip.color = unitColors->policeColor;
    }
    // Joined, never formatted: the squad's name is the player's text.
    tooltip.title = squad->Name + " - " + LEManager::Get("text.names." + (type ? type->Id : std::string()));
    // The helper below only appends, so without this each refill would add the same lines again.
    tooltip.skills.clear();
    if (type) AddVehicleSkills(tooltip.skills, *type);
    tooltip.showStatus = false;
    tooltip.crew = squad->members;
    tooltip.transported.clear();
    // Only police and medical squads set this: suspects for the one, injured people for the other.
    // For the rest it stays empty and the list cleared above remains empty. Null entries are left
    // out.
    std::optional<std::vector<std::shared_ptr<ITransportedPerson>>> carried;
    if (squad->Type() == ObjectType::POLICE) carried = squad->SuspectsInVehicle();
    if (squad->Type() == ObjectType::MEDICAL) carried = squad->InjuredInVehicle();
    if (carried)
        for (const auto& p : *carried)
            if (p) tooltip.transported.push_back(p);
}

// Replaces the base action: it reports the click in the same way and then, in portrait, also
// closes the list.
void UnitListInfo::ButtonAction() {
    if (IsUnitClickedAssigned() && Live()) UnitClicked.Invoke(Live());
    if (Portrait()) {
        engine::Log::Info("UnitListInfo allow close list");
        // This call toggles, so it closes the list only because a row can be clicked while the
        // list is open.
        if (auto* list = dynamic_cast<UnitsList*>(Parent)) list->OpenCloseList();
    } else {
        engine::Log::Info("UnitListInfo do nothing screenOrientation");
    }
}

// Adds the status picture to the common row. Measured from the top left corner it spans 264 to 294
// across and 12 to 42 down, inside the 300 by 56 row. The icon is inset by 4 on each side, which
// leaves 22 by 22.
std::shared_ptr<engine::Widget> UnitListInfo::BuildTemplate() {
    auto row = std::make_shared<UnitListInfo>();
    Build(*row);
    row->currentStatusBackground = row->AddChild<engine::Image>("StatusBackground");
    row->currentStatusBackground->SetAnchors({0, 1}, {0, 1});
    row->currentStatusBackground->SetPivot({0, 1});
    row->currentStatusBackground->SetAnchoredPosition({264, -12});
    row->currentStatusBackground->SetSizeDelta({30, 30});
    row->currentStatusBackground->raycastTarget = false;
    row->currentStatusImage = row->currentStatusBackground->AddChild<engine::Image>("StatusIcon");
    row->currentStatusImage->Stretch(4, 4, 4, 4);
    row->currentStatusImage->raycastTarget = false;
    return row;
}

// ---- filter buttons -----------------------------------------------------------------------------

SquadPriorityFilterButton::SquadPriorityFilterButton(ObjectType mode, UnitsList* owner)
    : FilterButton(mode), list(owner) {
    // Trigger walks this shared list to clear the other buttons' dots, so each button has to be in
    // it for as long as it lives.
    listSquadPriorityFilterButton.push_back(this);
}

// Without this the shared list would keep a dangling pointer, which the next Trigger would follow.
SquadPriorityFilterButton::~SquadPriorityFilterButton() { std::erase(listSquadPriorityFilterButton, this); }

void SquadPriorityFilterButton::Trigger() {
    // Tells Start to leave this button's dot alone if the click comes before it.
    wasTrigger = true;
    for (SquadPriorityFilterButton* other : listSquadPriorityFilterButton)
        if (other != this && other->SelectionDot) other->SelectionDot->SetActive(false);
    if (SelectionDot) SelectionDot->SetActive(true);
    // The two empty options leave both sort switches as they are; only the service changes.
    if (list) list->Filter(filterMode, std::nullopt, std::nullopt);
}

// ---- the list -----------------------------------------------------------------------------------

UnitsList::UnitsList() { TemplateName = UnitInfo::kTemplate; }

UnitsList::~UnitsList() = default;

// Meant to run once, because each call adds another set of subscriptions. Without a duty the
// buttons and squad updates still work, but the list does not follow the start and end of a duty.
void UnitsList::Start(GameManager* duty) {
    if (expandButton) ButtonAssignment::Assign(*expandButton, [this] { OpenCloseList(); }, ClickType::NONE);
    if (arrowButton) ButtonAssignment::Assign(*arrowButton, [this] { OpenCloseList(); }, ClickType::NONE);
    if (priorityButton)
        ButtonAssignment::Assign(*priorityButton, [this] { ToggleUnitListFilterModeByPriority(); }, ClickType::NORMAL);
    if (unitsButton)
        ButtonAssignment::Assign(*unitsButton, [this] { ToggleUnitListFilterModeByName(); }, ClickType::NORMAL);
    // At first the dot of the NONE button is lit, which matches a list without a filter. Buttons
    // that were already triggered keep their dot.
    for (auto& filter : filterButtons)
        if (filter->SelectionDot && !filter->wasTrigger)
            filter->SelectionDot->SetActive(filter->filterMode == ObjectType::NONE);
    if (duty) {
        subscriptions_.push_back(duty->DutyStarted.Subscribe([this] { StartDutyListOpen(); }));
        subscriptions_.push_back(duty->DutyEnded.Subscribe([this] { EndDutyListClose(); }));
    }
    // The changed squad itself is not used: any update makes the list read all units again.
    subscriptions_.push_back(LevelDataHelper::SquadUpdated.Subscribe([this](const std::shared_ptr<Squad>&) { UpdateData(); }));
    subscriptions_.push_back(
        DutyServices::ManagementScreens().viewOnlyChange().Subscribe([this](bool v) { ManagementController_viewOnlyChange(v); }));
    // The sort flags may have been set before this list existed, so the captions are matched to
    // them here.
    UpdateViewFromUnits();
    UpdateViewFromPriority();
}

void UnitsList::SetData(const std::vector<ISquadUnit*>& units) {
    // Must come before the check further down: a row that still had its old subscription would
    // count as assigned and be skipped.
    clicks_.clear();
    std::vector<UnitRef> items;
    items.reserve(units.size());
    for (ISquadUnit* u : units)
        if (u) items.push_back(UnitRef{u});
    // The rows are only looked up after this, since the update decides which items have one.
    UpdateList(items);
    for (const UnitRef& item : Items()) {
        UnitListInfo* row = RowOf(item);
        // An item may have no row at the moment. A row that already has a listener is passed over,
        // so one click does not select the unit twice.
        if (!row || row->IsUnitClickedAssigned()) continue;
        // The game is looked up at the time of the click, so the handler holds no pointer to a
        // duty that may have ended.
        clicks_[row] = row->UnitClicked.Subscribe([](ISquadUnit* unit) {
            if (GameManager* duty = GameManager::instance()) duty->SelectUnit(unit);
        });
    }
}

// Reads the units from the running game. Without one the list keeps its present items.
void UnitsList::UpdateData() {
    GameManager* duty = GameManager::instance();
    if (!duty) return;
    std::vector<UnitRef> items;
    for (ISquadUnit* u : duty->UnitList())
        if (u) items.push_back(UnitRef{u});
    UpdateList(items);
}

// Ends the subscriptions made in SetData, so clicks on the rows no longer select units through
// them.
void UnitsList::RemoveReferenceFromEvent() { clicks_.clear(); }

void UnitsList::OpenCloseList() {
    if (InGameUI* ui = InGameUI::Current()) ui->HidesPanels(InGameUIPanel::unitsList);
    // Flips the state as it stands after HidesPanels, so any change that call makes to the list is
    // taken into account.
    expanded = !expanded;
    PanelSound(expanded);
    SetToAnimatorAndOthers(expanded);
}

// Sets the state outright instead of flipping it, so calling it on a closed list leaves it closed.
// The sound is played only in portrait.
void UnitsList::CloseList() {
    expanded = false;
    if (Portrait()) PanelSound(false);
    SetToAnimatorAndOthers(false);
}

void UnitsList::SetToAnimatorAndOthers(bool open) {
    expanded = open;
    // Every way of closing the list shows the button's closed look.
    if (InGameUI* ui = InGameUI::Current(); ui && ui->reinforcmenActivationButton)
        ui->reinforcmenActivationButton->SetLook(open);
    isShown = open;
    if (panel) panel->SetActive(open);
    // The arrow points by the open state (a mirrored arrow while open).
    arrowScaleX = open ? -1.0f : 1.0f;
    // The two buttons take turns: the expand button is blocked while the list is open and the
    // arrow while it is closed. Reason3 stands for this state alone; the view-only mode blocks
    // with a reason of its own.
    if (expandButtonObjectSetActivetveChange)
        expandButtonObjectSetActivetveChange->SetBlocking(open, EButtonInteractableReson::Reason3);
    if (arrowButtonButtonInteractableChange)
        arrowButtonButtonInteractableChange->SetBlocking(!open, EButtonInteractableReson::Reason3);
}

void UnitsList::EndDutyListClose() {
    arrowScaleX = 1;
    if (expandButtonObjectSetActivetveChange)
        expandButtonObjectSetActivetveChange->SetBlocking(false, EButtonInteractableReson::Reason3);
    if (arrowButtonButtonInteractableChange)
        arrowButtonButtonInteractableChange->SetBlocking(true, EButtonInteractableReson::Reason3);
    // Has to be stored before expanded is cleared, as StartDutyListOpen uses it to restore the
    // list in the next duty.
    wasExpandedLastDuty = expanded;
    expanded = false;
    isShown = false;
    if (panel) panel->SetActive(false);
}

void UnitsList::StartDutyListOpen() {
    // Opens by toggling, which works because EndDutyListClose left expanded false.
    if (wasExpandedLastDuty) OpenCloseList();
}

// View-only blocks both buttons and closes an open list without a sound. Leaving the mode lifts
// the blocks but does not open the list again.
void UnitsList::ManagementController_viewOnlyChange(bool viewOnly) {
    if (expandButtonObjectSetActivetveChange)
        expandButtonObjectSetActivetveChange->SetBlocking(viewOnly, EButtonInteractableReson::ReasonOnlyView);
    if (arrowButtonButtonInteractableChange)
        arrowButtonButtonInteractableChange->SetBlocking(viewOnly, EButtonInteractableReson::ReasonOnlyView);
    if (viewOnly && expanded) SetToAnimatorAndOthers(false);
}

// Sets the service to show and, where a value is given, the sort switches. An empty option or an
// unchanged value does not touch the sorting.
void UnitsList::Filter(ObjectType service, std::optional<bool> sortByStatus, std::optional<bool> sortByName) {
    if (sortByStatus && *sortByStatus != UnitsListSort::IsSortingByPriorityEnable) {
        UnitsListSort::IsSortingByPriorityEnable = *sortByStatus;
        // Sorting stays on while at least one switch is on: turning status off with name still on
        // passes true.
        SortingToggle(UnitsListSort::IsSortingByNameEnable || UnitsListSort::IsSortingByPriorityEnable);
    }
    if (sortByName && *sortByName != UnitsListSort::IsSortingByNameEnable) {
        UnitsListSort::IsSortingByNameEnable = *sortByName;
        SortingToggle(UnitsListSort::IsSortingByNameEnable || UnitsListSort::IsSortingByPriorityEnable);
    }
    curentFilterMode = service;
    // Has to be set before UpdateFilters, so that FiltersDirty can tell a requested filter from an
    // ordinary refresh.
    filterAsked_ = true;
    UpdateFilters();
}

void UnitsList::FiltersDirty() {
    ListView<UnitRef, UnitListInfo>::FiltersDirty();
    // Logs once for each request; the flag is cleared so that later refreshes stay quiet.
    if (!filterAsked_) return;
    filterAsked_ = false;
    engine::Log::Info("Units list filtered: " + std::to_string(static_cast<int>(curentFilterMode)));
}

void UnitsList::SortingDirty() {
    ListView<UnitRef, UnitListInfo>::SortingDirty();
    // Status changes sort the list too, so only a sort asked for by one of the two toggles is
    // logged.
    if (!sortAsked_) return;
    sortAsked_ = false;
    engine::Log::Info(std::string("Units list sorted: by status ") +
                      (UnitsListSort::IsSortingByPriorityEnable ? "on" : "off") + ", by name " +
                      (UnitsListSort::IsSortingByNameEnable ? "on" : "off"));
}

// True hides the item. With the filter on FIRE a MEDICAL squad is hidden and a FIRE squad stays.
// NONE hides nothing, and a unit without a squad is shown under every filter.
bool UnitsList::IsFiltered(const UnitRef& item) const {
    if (curentFilterMode == ObjectType::NONE || !item.unit) return false;
    std::shared_ptr<Squad> squad = item.unit->GetSquad();
    if (!squad) return false;
    return squad->Type() != curentFilterMode;
}

void UnitsList::ToggleUnitListFilterModeByName() {
    UnitsListSort::IsSortingByNameEnable = !UnitsListSort::IsSortingByNameEnable;
    // Set before SortingToggle, so that the sorting it causes is the one that gets logged.
    sortAsked_ = true;
    UpdateViewFromUnits();
    SortingToggle(UnitsListSort::IsSortingByNameEnable || UnitsListSort::IsSortingByPriorityEnable);
}

// Works like the name toggle and leaves the name switch alone, so both sorts can be on together.
void UnitsList::ToggleUnitListFilterModeByPriority() {
    UnitsListSort::IsSortingByPriorityEnable = !UnitsListSort::IsSortingByPriorityEnable;
    sortAsked_ = true;
    UpdateViewFromPriority();
    SortingToggle(UnitsListSort::IsSortingByNameEnable || UnitsListSort::IsSortingByPriorityEnable);
}

// The captions show which sorts are on: white on, grey off (a grey still
// readable on the list's blue).
constexpr Color kSortOff{0.7f, 0.7f, 0.7f, 1};

// The caption does not watch the flag, so this has to be called after each change made by the
// toggle.
void UnitsList::UpdateViewFromUnits() {
    if (unitsText)
        unitsText->color = UnitsListSort::IsSortingByNameEnable ? Color{1, 1, 1, 1} : kSortOff;
}

void UnitsList::UpdateViewFromPriority() {
    if (priorityText)
        priorityText->color = UnitsListSort::IsSortingByPriorityEnable ? Color{1, 1, 1, 1} : kSortOff;
}
