/*
 * Shows one selected unit at a time and turns its buttons into orders. Start wires the controls,
 * Hook leads a unit's selected and deselected events to SetData and Deselect, and SetData fills
 * the panel from the unit and its squad. selectedUnit and live_ are set and cleared together,
 * while expanded holds the open state and hiddenByButton remembers a close made by button. Orders
 * leave as records through Orders::Issue, for the shown unit or for the whole selection.
 */
#include "ui/duty/unitpanels/SelectedUnitPanel.h"

#include "app/state/LEManager.h"
#include "engine/log/Log.h"
#include "foundation/ui/ButtonAssignment.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelDataHelper.h"
#include "model/squads/Squad.h"
#include "ui/duty/incidentpanels/NewIncidentsButtonsPanel.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/unitpanels/PanelUnits.h"
#include "model/duty/DutyServices.h"
#include "ui/toolkit/looks/UiChangeButtonLook.h"

using ObjectType = ManagementObject::ObjectType;
using Reason = EButtonInteractableReson;

namespace {
// When inDuty is set it answers alone and the GameManager is not asked. Without either, the answer
// is false; ManagementMode works the same way.
bool DutyMode() {
    if (SelectedUnitPanel::inDuty) return SelectedUnitPanel::inDuty();
    GameManager* duty = GameManager::instance();
    return duty && duty->GetGameMode() == GameManager::GameMode::DUTY;
}
bool ManagementMode() {
    if (SelectedUnitPanel::inManagement) return SelectedUnitPanel::inManagement();
    GameManager* duty = GameManager::instance();
    return duty && duty->GetGameMode() == GameManager::GameMode::MANAGEMENT;
}
}  // namespace

// Bind hands these keys to LEManager::Get, so their spaces and mixed capitals are part of the key
// and must not be tidied up.
const char* SelectedUnitPanel::OrderKey(Order order) {
    using O = Order;
    switch (order) {
        case O::DeployOrder: return "text.descriptions.DeployOrder";
        case O::MedicOrder: return "text.descriptions.Go to hospital";
        case O::FireOrder: return "text.descriptions.Refill Water";
        case O::FireStationOrder: return "text.descriptions.FireStationOrder";
        case O::PoliceOrder: return "text.descriptions.Go to station";
        case O::None: break;
    }
    return "";
}

const char* SelectedUnitPanel::OrderName(Order order) {
    switch (order) {
        case Order::DeployOrder: return "DeployOrder";
        case Order::MedicOrder: return "MedicOrder";
        case Order::FireOrder: return "FireOrder";
        case Order::FireStationOrder: return "FireStationOrder";
        case Order::PoliceOrder: return "PoliceOrder";
        case Order::None: break;
    }
    return "None";
}

SelectedUnitPanel::SelectedUnitPanel() { TemplateName = UnitInfo::kTemplate; }

SelectedUnitPanel::~SelectedUnitPanel() = default;

// The list is returned by value, so a caller can issue orders while looping over it even if the
// selection changes meanwhile.
std::vector<ISquadUnit*> SelectedUnitPanel::Selection() const {
    if (selectedUnits) return selectedUnits();
    GameManager* duty = GameManager::instance();
    return duty ? duty->SelectedUnits() : std::vector<ISquadUnit*>{};
}

void SelectedUnitPanel::Start(GameManager* duty) {
    if (activatorButton)
        ButtonAssignment::Assign(*activatorButton, [this] { ActivatorBtnAction(); }, ClickType::SHOW);
    if (arrowButton) ButtonAssignment::Assign(*arrowButton, [this] { ArrowBtnAction(); }, ClickType::HIDE);
    if (nextUnitButton) ButtonAssignment::Assign(*nextUnitButton, [this] { SetDataForNextUnit(); }, ClickType::NORMAL);
    if (prevUnitButton)
        ButtonAssignment::Assign(*prevUnitButton, [this] { SetDataForPreviousUnit(); }, ClickType::NORMAL);
    subscriptions_.push_back(
        DutyServices::ManagementScreens().viewOnlyChange().Subscribe([this](bool v) { ManagementController_viewOnlyChange(v); }));
    // AssignOrderButton treats duty mode differently, so a unit already shown is set again when
    // duty starts.
    if (duty) subscriptions_.push_back(duty->DutyStarted.Subscribe([this] { SetDataForSelectedUnit(); }));
    // Nothing shown yet: the activator and the arrow stay hidden.
    if (activatorButtonObjectSetActivetveChange) activatorButtonObjectSetActivetveChange->SetBlocking(true, Reason::Reason3);
    if (arrowButtonObjectSetActivetveChange) arrowButtonObjectSetActivetveChange->SetBlocking(true, Reason::Reason3);
}

void SelectedUnitPanel::Hook(ISquadUnit& unit) {
    auto found = hooks_.find(&unit);
    // A unit whose first subscription is still connected is left alone, so repeated calls do not
    // make one selection run SetData twice. An empty or disconnected entry is subscribed anew.
    if (found != hooks_.end() && !found->second.empty() && found->second.front().Connected()) return;
    std::vector<engine::Subscription> subs;
    ISquadUnit* raw = &unit;
    if (engine::Event<Unit*>* selected = PanelUnits::Get().Selected(unit))
        subs.push_back(selected->Subscribe([this, raw](Unit*) { SetData(raw); }));
    if (engine::Event<>* deselected = PanelUnits::Get().Deselected(unit))
        subs.push_back(deselected->Subscribe([this] { Deselect(); }));
    hooks_[&unit] = std::move(subs);
}

void SelectedUnitPanel::Unhook(ISquadUnit& unit) { hooks_.erase(&unit); }

void SelectedUnitPanel::BindCrew(const Squad& squad) {
    if (!selectedUnitTeamMemberTagList) return;
    // Works on a copy, so the squad's own lists stay as they are. The order is active members,
    // then injured, then dead.
    std::vector<std::shared_ptr<TeamMember>> crew = squad.members;
    crew.insert(crew.end(), squad.injuredMembers.begin(), squad.injuredMembers.end());
    for (const auto& [member, scene] : squad.deadMembers) crew.push_back(member);
    selectedUnitTeamMemberTagList->UpdateList(crew);
}

// Removes the seats added for the unit shown before; without this, each SetData would add its
// empty seats to the ones left over.
void SelectedUnitPanel::ClearPlaceholders() {
    for (auto it = placeholderSeats.rbegin(); it != placeholderSeats.rend(); ++it) (*it)->Destroy();
    placeholderSeats.clear();
}

// Also used to refresh the unit already shown, so each step replaces what the last call left
// behind. A null unit changes nothing.
void SelectedUnitPanel::SetData(ISquadUnit* unit) {
    if (!unit) return;
    std::shared_ptr<Squad> squad = unit->GetSquad();
    UpdateList({UnitRef{unit}});
    const std::vector<ISquadUnit*> selection = Selection();
    const bool several = selection.size() > 1;
    // The index follows the shown unit, so next and previous step from it even when it was
    // selected in another way. For the third of three units it becomes 2.
    if (several)
        for (std::size_t i = 0; i < selection.size(); ++i)
            if (selection[i] == unit) currentSelectedUnitIndex = static_cast<int>(i);
    if (header) header->SetText(LEManager::Get(several ? "text.descriptions.Selected Units" : "text.descriptions.Selected Unit"));
    if (nextUnitButton) nextUnitButton->SetActive(several);
    if (prevUnitButton) prevUnitButton->SetActive(several);
    ClearPlaceholders();
    // Set before AssignOrderButton, which may open the panel: SetToAnimatorAndOthers changes the
    // two buttons' blocks only while a unit is set.
    selectedUnit = unit;
    live_ = MapObjectRef<ISquadUnit>(unit);
    AssignOrderButton(*unit);
    if (squad) {
        BindCrew(*squad);
        // Injured and dead members still take a seat. With a maximum of 6 and a crew of 3 active,
        // 1 injured and 1 dead, the loop runs once, for i = 5.
        const int crew = static_cast<int>(squad->members.size() + squad->injuredMembers.size() + squad->deadMembers.size());
        auto root = selectedUnitTeamMemberTagList ? selectedUnitTeamMemberTagList->ContentRoot.lock() : nullptr;
        for (int i = crew; i < squad->MaxMemberCount() && placeholderSeatTemplate && root; ++i) {
            auto seat = placeholderSeatTemplate();
            root->Attach(seat);
            placeholderSeats.push_back(seat);
        }
    }
    // Both buttons lose Reason3 here, and the open-state step just below blocks one of them again.
    if (activatorButtonObjectSetActivetveChange) activatorButtonObjectSetActivetveChange->SetBlocking(false, Reason::Reason3);
    if (arrowButtonObjectSetActivetveChange) arrowButtonObjectSetActivetveChange->SetBlocking(false, Reason::Reason3);
    // Opens a closed panel for the new unit, unless a button press closed it earlier.
    if (!hiddenByButton && !expanded) ToggleSquadData();
    // Reapply the open state's button visibility now that a unit is shown.
    else SetToAnimatorAndOthers(expanded);
    // UpdateList was given this unit above, so a missing row is unexpected; it is logged and the
    // subscriptions below are still made.
    SelectedUnitInfo* row = RowOf(UnitRef{unit});
    if (row)
        row->SetForSelectedUnit();
    else
        engine::Log::Error("SelectUnitPanel this.elementsMap.FirstOrDefault().Value == null");
    // Held in a single member, so showing another unit replaces the subscription and does not add
    // a second one.
    squadUpdated_ = LevelDataHelper::SquadUpdated.Subscribe([this](const std::shared_ptr<Squad>& s) { UpdateInfo(s); });
    if (squad) squadKilled_ = squad->SquadKilled.Subscribe([this] { Deselect(); });
}

void SelectedUnitPanel::UpdateInfo(const std::shared_ptr<Squad>& squad) {
    // The event can carry any squad, so those not belonging to the shown unit are dropped. Only
    // the row and the crew list are refreshed; the order buttons stay as SetData left them.
    if (ManagementMode() || !squad || !selectedUnit || squad->unit != selectedUnit) return;
    UpdateList({UnitRef{selectedUnit}});
    BindCrew(*squad);
}

void SelectedUnitPanel::Bind(engine::Button* button, engine::Text* caption, Order order, Order& slot) {
    // The slot is recorded even when there is no button to bind.
    slot = order;
    if (caption) caption->SetText(LEManager::Get(OrderKey(order)));
    if (!button) return;
    ButtonAssignment::Assign(*button, [this, order] {
        // The unit is looked up at the press and not captured, so the order goes to the unit shown
        // at that moment, and nothing is sent if there is none.
        if (ISquadUnit* unit = Live()) RunOrder(order, *unit);
    }, ClickType::NORMAL);
}

void SelectedUnitPanel::SetFireUnitOrder(const ::VehicleType& type, engine::Button& button, engine::Text* caption,
                                         Order& slot) {
    // A capacity of 1000 gives FireOrder, a capacity of 0 gives FireStationOrder.
    Bind(&button, caption, type.WaterCapacity > 0 ? Order::FireOrder : Order::FireStationOrder, slot);
}

void SelectedUnitPanel::AssignOrderButton(ISquadUnit& unit) {
    // The unit shown before may have left any layout, so the default comes first: first button
    // visible, second button and patrol toggle hidden. The cases below change only what differs.
    firstOrder = secondOrder = Order::None;
    if (secondOrderButton) secondOrderButton->SetActive(false);
    if (orderButton) orderButton->SetActive(true);
    engine::Widget* patrolParent = patrolToggle ? patrolToggle->parent() : nullptr;
    if (patrolParent) patrolParent->SetActive(false);
    std::shared_ptr<Squad> squad = unit.GetSquad();
    const ::VehicleType* type = squad ? squad->VehicleType() : nullptr;
    if (!type) return;
    const ObjectType service = squad->Type();
    const bool deploys = type->DeployInto != PoiType::NONE;
    engine::Text* first = orderButtonText.get();
    engine::Text* second = secondOrderButtonText.get();
    const bool police = service == ObjectType::POLICE || service == ObjectType::ARMY;
    // A vehicle that deploys has DeployOrder on the first button and its service's order on the
    // second. The branch returns early, so such a police vehicle gets no patrol toggle.
    if (deploys) {
        Bind(orderButton.get(), first, Order::DeployOrder, firstOrder);
        if (secondOrderButton) secondOrderButton->SetActive(true);
        if (service == ObjectType::MEDICAL)
            Bind(secondOrderButton.get(), second, Order::MedicOrder, secondOrder);
        else if (service == ObjectType::FIRE && secondOrderButton)
            SetFireUnitOrder(*type, *secondOrderButton, second, secondOrder);
        else if (police)
            Bind(secondOrderButton.get(), second, Order::PoliceOrder, secondOrder);
        // In duty a deploying vehicle opens the panel even after a close by button, since
        // hiddenByButton is not asked here.
        if (DutyMode()) {
            if (!expanded) ToggleSquadData();
            InGameUI* ui = InGameUI::Current();
            NewIncidentsButtonsPanel* bar = ui ? ui->newIncidentsButtonsPanel.get() : nullptr;
            if (bar && !bar->ShowHideBotAnimator_IsShown()) bar->ShowHideBotClick();
        }
        return;
    }
    if (service == ObjectType::MEDICAL) {
        Bind(orderButton.get(), first, Order::MedicOrder, firstOrder);
    } else if (service == ObjectType::FIRE) {
        if (orderButton) SetFireUnitOrder(*type, *orderButton, first, firstOrder);
    } else if (police) {
        // Police and army units that do not deploy use the second button, so firstOrder stays None
        // while secondOrder holds PoliceOrder.
        if (orderButton) orderButton->SetActive(false);
        if (secondOrderButton) secondOrderButton->SetActive(true);
        Bind(secondOrderButton.get(), second, Order::PoliceOrder, secondOrder);
        if (patrolParent) patrolParent->SetActive(true);
        if (patrolToggle) {
            // The old listener captured the unit shown before, so if it stayed, one flip would
            // order that unit too. The state is set without notifying and before the new listener
            // is added, so merely showing it issues no order.
            patrolToggle->onValueChanged.RemoveAllListeners();
            patrolToggle->SetIsOnWithoutNotify(squad->isPatrollingOn);
            ISquadUnit* raw = &unit;
            patrolToggle->onValueChanged.AddListener([this, raw](bool on) { PatrolToggleOnValueChange(on, *raw); });
        }
        if (patrolToggleText) patrolToggleText->SetText(LEManager::Get("text.descriptions.Patrol"));
    }
}

// Inside this class Order is the enum of button orders, while ::Order is the record that gets
// issued; this maps one to the other. PoliceOrder and MedicOrder share the kind TRANSPORT, and
// None gives no record, so RunOrder sends nothing for it.
std::optional<::Order> SelectedUnitPanel::Record(Order order, ISquadUnit& unit) {
    ::Order::Kind kind = ::Order::Kind::TO_BASE;
    switch (order) {
        case Order::PoliceOrder:
        case Order::MedicOrder: kind = ::Order::Kind::TRANSPORT; break;
        case Order::FireStationOrder: kind = ::Order::Kind::TO_BASE; break;
        case Order::FireOrder: kind = ::Order::Kind::REFILL; break;
        case Order::DeployOrder: kind = ::Order::Kind::DEPLOY; break;
        case Order::None: return std::nullopt;
    }
    ::Order record = ::Order::Of(kind, {&unit});
    // A button's order leaves the squad with its district's dispatcher.
    record.takeFromDispatcher = false;
    return record;
}

void SelectedUnitPanel::RunOrder(Order order, ISquadUnit& unit) {
    if (std::optional<::Order> record = Record(order, unit)) Orders::Issue(*record);
}

// One record carries the whole selection, as this order holds nothing that differs from unit to
// unit.
void SelectedUnitPanel::InvokeGoToBaseActionForAllSelectedUnits() {
    ::Order record = ::Order::Of(::Order::Kind::TO_BASE, Selection());
    record.takeFromDispatcher = false;
    Orders::Issue(record);
}

void SelectedUnitPanel::InvokeGoToAssignedPosActionForAllSelectedUnits() {
    // One order a squad: each has its own place, and one without any stays.
    for (ISquadUnit* unit : Selection()) {
        std::shared_ptr<Squad> squad = unit ? unit->GetSquad() : nullptr;
        if (!squad) continue;
        const engine::Vector3 place = squad->AssignedToPlace();
        // The squared length is compared, so a place within about 0.00001 of the origin counts as
        // unassigned. (0, 0, 0) is skipped, while (0.001, 0, 0) gives 0.000001 and passes.
        if (place.x * place.x + place.y * place.y + place.z * place.z < 1e-10f) continue;
        ::Order record = ::Order::Of(::Order::Kind::TO_ASSIGNED_PLACE, {unit});
        record.position = place;
        record.takeFromDispatcher = false;
        Orders::Issue(record);
    }
}

void SelectedUnitPanel::ChangeStateOfPatrolForAllSelectedUnits() {
    for (ISquadUnit* unit : Selection()) {
        std::shared_ptr<Squad> squad = unit ? unit->GetSquad() : nullptr;
        if (!squad || squad->Type() != ObjectType::POLICE) continue;
        // Each squad is flipped from its own state, not set to a common one: with one patrolling
        // and one not, the two swap. Squads of other types than POLICE are passed over.
        const bool on = !squad->isPatrollingOn;
        PatrolToggleOnValueChange(on, *unit);
        // Set without notifying, since the toggle's listener would issue the same order a second
        // time.
        if (unit == selectedUnit && patrolToggle) patrolToggle->SetIsOnWithoutNotify(on);
    }
}

void SelectedUnitPanel::PatrolToggleOnValueChange(bool on, ISquadUnit& unit) {
    ::Order record = ::Order::Of(::Order::Kind::PATROL, {&unit});
    // The record stores the opposite of the toggle: switching patrol on gives patrolOff = false.
    record.patrolOff = !on;
    record.takeFromDispatcher = false;
    Orders::Issue(record);
}

void SelectedUnitPanel::SetDataForSelectedUnit() {
    if (Live()) SetData(Live());
}

void SelectedUnitPanel::SetDataForNextUnit() {
    const std::vector<ISquadUnit*> selection = Selection();
    if (selection.empty()) return;
    ++currentSelectedUnitIndex;
    // With three units, index 2 becomes 3 and wraps to 0. Testing with >= also catches an index
    // left over from a longer selection.
    if (currentSelectedUnitIndex >= static_cast<int>(selection.size())) currentSelectedUnitIndex = 0;
    SetData(selection[static_cast<std::size_t>(currentSelectedUnitIndex)]);
}

void SelectedUnitPanel::SetDataForPreviousUnit() {
    const std::vector<ISquadUnit*> selection = Selection();
    if (selection.empty()) return;
    --currentSelectedUnitIndex;
    // With three units, index 0 becomes -1 and wraps to 2. An index beyond a selection that has
    // shrunk lands on the last unit as well.
    if (currentSelectedUnitIndex < 0 || currentSelectedUnitIndex >= static_cast<int>(selection.size()))
        currentSelectedUnitIndex = static_cast<int>(selection.size()) - 1;
    SetData(selection[static_cast<std::size_t>(currentSelectedUnitIndex)]);
}

void SelectedUnitPanel::Deselect() {
    // Both a deselected event and the squad's SquadKilled lead here, so a second call with no unit
    // shown does nothing.
    if (!selectedUnit) return;
    squadKilled_.Disconnect();
    // Empty actions take the place of the old orders, so a press between two units does nothing.
    if (secondOrderButton) ButtonAssignment::Assign(*secondOrderButton, [] {}, ClickType::NORMAL);
    if (orderButton) ButtonAssignment::Assign(*orderButton, [] {}, ClickType::NORMAL);
    if (patrolToggle) patrolToggle->onValueChanged.RemoveAllListeners();
    firstOrder = secondOrder = Order::None;
    // Cleared before the panel is closed below: with no unit set, SetToAnimatorAndOthers leaves
    // the blocks alone, and both buttons stay blocked as they were after Start.
    selectedUnit = nullptr;
    live_.Reset();
    if (activatorButtonObjectSetActivetveChange) activatorButtonObjectSetActivetveChange->SetBlocking(true, Reason::Reason3);
    if (arrowButtonObjectSetActivetveChange) arrowButtonObjectSetActivetveChange->SetBlocking(true, Reason::Reason3);
    const std::vector<ISquadUnit*> selection = Selection();
    // The panel closes only when nothing is left selected. Resetting hiddenByButton then lets the
    // next selected unit open it again.
    if (selection.empty() && expanded) {
        ToggleSquadData();
        hiddenByButton = false;
    }
    // Must come before SetData, which stores a fresh subscription in the same member that a later
    // disconnect would cut.
    squadUpdated_.Disconnect();
    // While units remain selected, the last of them is shown in place of the old one.
    if (!selection.empty()) SetData(selection.back());
}

void SelectedUnitPanel::ToggleSquadData() {
    if (InGameUI* ui = InGameUI::Current()) ui->HidesPanels(InGameUIPanel::selectUnitPanel);
    // Flipped after HidesPanels, so the new state builds on whatever that call leaves in expanded.
    expanded = !expanded;
    SetToAnimatorAndOthers(expanded);
}

void SelectedUnitPanel::ActivatorBtnAction() {
    ToggleSquadData();
    // Only a close is remembered. SetData then leaves the panel closed at its own opening step,
    // until Deselect resets the flag.
    if (!expanded) hiddenByButton = true;
}

void SelectedUnitPanel::ArrowBtnAction() {
    ToggleSquadData();
    if (!expanded) hiddenByButton = true;
}

// Applies the open state to everything that shows it, and stores it too, so callers may pass a
// state without setting expanded first.
void SelectedUnitPanel::SetToAnimatorAndOthers(bool open) {
    expanded = open;
    if (InGameUI* ui = InGameUI::Current(); ui && ui->selectorActivationButton) ui->selectorActivationButton->SetLook(open);
    isShown = open;
    if (panel) panel->SetActive(open);
    arrowScaleX = open ? -1.0f : 1.0f;
    // With a unit shown, exactly one of the two buttons carries Reason3: the activator while open,
    // the arrow while closed. Without a unit both keep the block from Start or Deselect.
    if (selectedUnit) {
        if (activatorButtonObjectSetActivetveChange)
            activatorButtonObjectSetActivetveChange->SetBlocking(open, Reason::Reason3);
        if (arrowButtonObjectSetActivetveChange) arrowButtonObjectSetActivetveChange->SetBlocking(!open, Reason::Reason3);
    }
}

// Leaves hiddenByButton alone, so a close made this way does not by itself keep the next unit from
// opening the panel.
void SelectedUnitPanel::CloseList() {
    expanded = false;
    SetToAnimatorAndOthers(false);
}

// Blocks under a reason of its own, so the end of view-only mode does not touch the Reason3 state
// kept by the other methods.
void SelectedUnitPanel::ManagementController_viewOnlyChange(bool viewOnly) {
    if (activatorButtonObjectSetActivetveChange)
        activatorButtonObjectSetActivetveChange->SetBlocking(viewOnly, Reason::ReasonOnlyView);
    if (arrowButtonObjectSetActivetveChange) arrowButtonObjectSetActivetveChange->SetBlocking(viewOnly, Reason::ReasonOnlyView);
    // Entering view-only mode closes an open panel; leaving it does not open the panel again.
    if (viewOnly && expanded) SetToAnimatorAndOthers(false);
}
