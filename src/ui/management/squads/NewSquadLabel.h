#pragma once
// The squads list's row through which the player composes one squad: the
// vehicle slot, the member tags with free seats and the add-member button,
// the name and position number as editable texts, the dispatcher toggle, the
// delete button and the warning area. It assigns nothing itself: it selects
// the squad in the management controller, which opens the matching shop, and
// shows the refusals the facade sends back.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "model/people/Skill.h"
#include "model/squads/Squad.h"
#include "ui/duty/unitpanels/UnitLook.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/management/controller/ManagementTypes.h"
#include "ui/management/squads/SquadDrags.h"
#include "ui/toolkit/input/MoveLeftRight.h"
#include "ui/management/members/TeamMemberTag.h"
#include "ui/toolkit/input/ClickableListElement.h"
#include "ui/toolkit/lists/ListView.h"

class SquadsPanel;
class VehicleType;

// The base of the squad rows of the squads list and of the bundle shop.
template <class T>
class SquadLabelTemplate : public ClickableListElement<T> {
public:
    using ClickableListElement<T>::ClickableListElement;
    VehicleIcon vehicleIcon;
    // The free-seat markers, as many as the template has.
    std::vector<std::shared_ptr<engine::Widget>> emptySeats;

    // Shows `count` markers after the member tags; never more than the row
    // has, none for zero or less.
    void UpdateEmptySeats(int count) {
        for (auto& seat : emptySeats)
            if (seat->activeSelf()) seat->SetActive(false);
        const int shown = std::min<int>(std::max(count, 0), static_cast<int>(emptySeats.size()));
        for (int i = 0; i < shown; ++i) {
            emptySeats[i]->SetActive(true);
            emptySeats[i]->SetAsLastSibling();
        }
    }
    int EmptySeatsShown() const {
        int n = 0;
        for (const auto& seat : emptySeats) n += seat->activeSelf() ? 1 : 0;
        return n;
    }
};

class SquadMembersList : public ListView<std::shared_ptr<TeamMember>, TeamMemberTag> {
public:
    SquadMembersList() { TemplateName = TeamMemberTag::kTemplate; }
    bool CanWaitTimeUpdateElement() const override { return false; }
    bool IsFiltered(const std::shared_ptr<TeamMember>&) const override { return false; }
};

class NewSquadLabel : public SquadLabelTemplate<std::shared_ptr<Squad>>, public INewSquadLabel {
public:
    static constexpr const char* kTemplate = "NewSquadLabel";
    static constexpr int kSeatMarkers = 8;
    static constexpr float kDoubleClickSeconds = 0.2f;
    enum HighlightState { NONE = 0, SELECTED = 1, MOUSEOVER = 2, WARNING = 4, DRAGGED = 8 };

    NewSquadLabel();

    std::shared_ptr<engine::Button> chooseTeamMemberButton, chooseVehicleButton, removeSquadButton;
    std::unique_ptr<ButtonInteractableChange> chooseTeamMemberButtonInteractable, chooseVehicleButtonInteractable,
        removeSquadButtonInteractable;
    std::shared_ptr<engine::Widget> addMemberGlow, vehicleSlotGlow, editArea, warningMessage, membersRoot;
    std::shared_ptr<engine::Text> warningText;
    std::shared_ptr<engine::InputField> nameInput, number;
    std::shared_ptr<engine::Toggle> usableByDispatchersToggle;
    std::shared_ptr<engine::Image> unitFrame;
    std::unique_ptr<SquadMembersList> squadMembersList;
    // The vehicle slot dragged up or down moves the squad in the list.
    std::unique_ptr<NewSquadLabelDrag> newSquadLabelDrag;
    std::unique_ptr<DragVehicle> dragVehicle;
    // The strip the vehicle part and the member tags are slid onto; it pushes
    // the dispatcher toggle aside while open.
    MoveLeftRight moveLeftRight;
    TagTooltip tooltipTrigger, warningTooltipTrigger;
    // The vehicle slot's frame: a plain tint, there is no frame picture.
    engine::Color activeColor{0.32f, 0.42f, 0.56f, 1}, inactiveColor{0.32f, 0.42f, 0.56f, 0.5f};
    int currentAnimationState = NONE;
    bool warningNeedToStayTillValidation = false;
    int vehicleClickCount = 0;
    bool OnSetupElementDataWas = false;
    int shines = 0;
    engine::Event<> onDespawn;

    // --- list element
    void UpdateElementData(const std::shared_ptr<Squad>& squad) override;
    void OnSetupElementData() override;
    void OnDespawnElementData() override;
    void ButtonAction() override;
    void Tick(float deltaTime) override;

    // --- the row's controls
    void SelectVehicleAction();
    void SelectAddingTeamMemberAction();
    void RemoveSquad() override;
    void IndexChanged(const std::string& text);
    void NameEdited(const std::string& text);

    // --- warnings and selection
    void SetWarningMessage(const std::string& text);
    void DisplayWarningMessage(const std::shared_ptr<Squad>& squad, const std::string& text, bool stay);
    bool WarningNeedToStayTillValidation() const { return warningNeedToStayTillValidation; }
    bool WarningShown() const { return warningMessage->activeSelf(); }
    void HandleSelection(SelectionType type, bool selected, const std::shared_ptr<Squad>& squad,
                         const std::shared_ptr<TeamMember>& member, bool wasClicked);
    void SetHighlightState(int flags) { currentAnimationState = flags; }

    // --- locks (INewSquadLabel)
    std::shared_ptr<Squad> LabelSquad() const override { return Element; }
    void SetLockSquadDelete(bool allowed, EButtonInteractableReson reason) override;
    void SetLockVehicleSwap(bool allowed, EButtonInteractableReson reason) override;
    void SetLockTeammateSwap(bool allowed, EButtonInteractableReson reason) override;
    void SetLockGearSwap(bool allowed, EButtonInteractableReson reason) override;
    void SetLockAddNewMember(bool allowed, EButtonInteractableReson reason) override;
    void SetUsableByDispatcherToggleState(bool shown) override;

    std::vector<TeamMemberTag*> MemberTags() const;
    std::string GetIndex() const;
    // The vehicle characteristics lines of a squad's vehicle (none without one).
    static std::vector<Skill> GetSkills(const Squad* squad);
    static std::vector<Skill> GetSkills(const VehicleType& type);
    // The bonus lines of a vehicle type, named by bonus kind.
    static std::vector<Skill> BonusLines(const VehicleType& type);
    static void RegisterTemplate();

private:
    void UpdateContents(const Squad& squad);
    void UpdateMembers(const Squad& squad);
    engine::Routine CountClicks();
    void Select(bool wasClicked);
    void Deselect();
    SquadsPanel* panel_ = nullptr;
    engine::RoutineHandle countingClicksRoutine_;
    std::vector<engine::Subscription> subscriptions_;
};
