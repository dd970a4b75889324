#pragma once
// The side panel through which the player commands the selected unit: its
// row (vehicle, name, water and transport seats, tooltip), its crew as tags
// followed by empty-seat placeholders, and the order controls whose set
// depends on the service and on whether the vehicle deploys. With several
// units selected it shows one of them and steps through the rest. The
// buttons' orders (deploy, refill, to the station with the people aboard,
// to base) and the to-base key go as records through the orders gate; the
// assigned-place key's order goes to the unit's task runner, at an on-site
// scene once the unit has left, or it answers "unable" when it may not leave.
// The three key orders go to every selected unit at once.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TestOverride.h"
#include "engine/ui/Toggle.h"
#include "model/duty/Order.h"
#include "ui/duty/unitpanels/UnitRows.h"
#include "ui/toolkit/input/BlockingForReason.h"

class GameManager;

class SelectedUnitPanel : public ListView<UnitRef, SelectedUnitInfo> {
public:
    using ObjectType = ManagementObject::ObjectType;
    // What a button gives the unit.
    enum class Order { None, DeployOrder, MedicOrder, FireOrder, FireStationOrder, PoliceOrder };
    static const char* OrderName(Order order);
    // The button caption's text key.
    static const char* OrderKey(Order order);

    SelectedUnitPanel();
    ~SelectedUnitPanel() override;

    // Scene references.
    std::shared_ptr<engine::Widget> panel;
    std::shared_ptr<engine::Text> orderButtonText, secondOrderButtonText, header, patrolToggleText;
    std::shared_ptr<SelectedUnitTeamMemberTagList> selectedUnitTeamMemberTagList;
    std::function<std::shared_ptr<engine::Widget>()> placeholderSeatTemplate;
    std::shared_ptr<engine::Button> activatorButton, orderButton, secondOrderButton, arrowButton, nextUnitButton,
        prevUnitButton;
    std::shared_ptr<engine::Toggle> patrolToggle;
    std::unique_ptr<ObjectSetActivetveChange> activatorButtonObjectSetActivetveChange,
        arrowButtonObjectSetActivetveChange;

    // State.
    ISquadUnit* selectedUnit = nullptr;
    // The shown unit while it still exists.
    ISquadUnit* Live() const { return live_.Get(); }
    bool expanded = false;
    bool isShown = false;
    bool hiddenByButton = true;
    std::vector<std::shared_ptr<engine::Widget>> placeholderSeats;
    int currentSelectedUnitIndex = 0;
    float arrowScaleX = 1;
    Order firstOrder = Order::None, secondOrder = Order::None;

    // What the panel reads of the duty controller (its selection and mode);
    // the duty controller's by default.
    static inline TestOverride<std::vector<ISquadUnit*>()> selectedUnits;
    static inline TestOverride<bool()> inDuty;
    static inline TestOverride<bool()> inManagement;

    bool CanWaitTimeUpdateElement() const override { return false; }
    bool IsFiltered(const UnitRef&) const override { return false; }

    void Start(GameManager* duty);
    // The panel follows the unit's selected and deselected events (once per unit).
    void Hook(ISquadUnit& unit);
    // A unit taken off the map no longer reaches the panel.
    void Unhook(ISquadUnit& unit);
    void SetData(ISquadUnit* unit);
    void Deselect();
    void UpdateInfo(const std::shared_ptr<Squad>& squad);
    void SetDataForSelectedUnit();
    void SetDataForNextUnit();
    void SetDataForPreviousUnit();
    void ToggleSquadData();
    void ActivatorBtnAction();
    void ArrowBtnAction();
    void CloseList();
    bool IsShown() const { return isShown; }
    // The toggle's and the keys' orders, as records for the orders gate.
    void PatrolToggleOnValueChange(bool on, ISquadUnit& unit);
    void InvokeGoToBaseActionForAllSelectedUnits();
    void InvokeGoToAssignedPosActionForAllSelectedUnits();
    void ChangeStateOfPatrolForAllSelectedUnits();
    void ManagementController_viewOnlyChange(bool viewOnly);
    void SetToAnimatorAndOthers(bool open);
    // The button's order for a unit as a record for the orders gate, and
    // that record given (the gate refuses it with its reason or carries it out).
    static std::optional<::Order> Record(Order order, ISquadUnit& unit);
    void RunOrder(Order order, ISquadUnit& unit);

private:
    void AssignOrderButton(ISquadUnit& unit);
    void SetFireUnitOrder(const ::VehicleType& type, engine::Button& button, engine::Text* caption, Order& slot);
    void Bind(engine::Button* button, engine::Text* caption, Order order, Order& slot);
    void BindCrew(const Squad& squad);
    void ClearPlaceholders();
    std::vector<ISquadUnit*> Selection() const;
    engine::Subscription squadUpdated_, squadKilled_;
    std::vector<engine::Subscription> subscriptions_;
    std::map<ISquadUnit*, std::vector<engine::Subscription>> hooks_;
    MapObjectRef<ISquadUnit> live_;
};
