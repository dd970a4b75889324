/*
 * Draws one squad as a row of the management list and turns the player's input on it into calls on
 * LevelDataHelper and ManagementController. The constructor builds the widgets and connects their
 * callbacks, which read Element when they fire, so they act on whichever squad the row is bound to
 * at that moment. OnSetupElementData subscribes the bound row to selection, warning, update,
 * unlock and filter events, and OnDespawnElementData ends those subscriptions, so the two must be
 * called in pairs. UpdateElementData redraws name, vehicle, members, locks and number from the
 * squad, and runs again when an event reports a change.
 */
#include "ui/management/squads/NewSquadLabel.h"

#include "city/area/District.h"
#include "model/game/LevelData.h"
#include "ui/toolkit/input/Draggable.h"
#include "ui/management/shops/RowWidgets.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "app/state/GameStateServices.h"
#include "city/view/ViewData.h"
#include "engine/log/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/ui/ButtonAssignment.h"
#include "foundation/collections/ListExtensions.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelDataHelper.h"
#include "model/squads/VehicleInstance.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/controller/ProgressController.h"
#include "ui/management/shell/ManagementUI.h"
#include "ui/management/squads/SquadsPanel.h"
#include "ui/toolkit/popup/PopUpWindow.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"
#include "ui/toolkit/input/InputFieldKeyBlocker.h"

namespace {
using engine::Color;
using ObjectType = ManagementObject::ObjectType;
const Color kRowColor{0.12f, 0.15f, 0.22f, 1};
const Color kButtonColor{0.16f, 0.22f, 0.32f, 1};
const Color kTextColor{0.92f, 0.94f, 0.97f, 1};

std::string Text(const std::string& key) { return GameStateServices::Text(key); }

using RowWidgets::Place;

// The caption is stretched over the button but is no raycast target, so a pointer hit lands on the
// button and not on its text.
std::shared_ptr<engine::Button> RowButton(engine::Widget& parent, const char* name, const char* caption,
                                          engine::Vector2 size, engine::Vector2 position) {
    auto b = Place<engine::Button>(parent, name, size, position);
    b->color = kButtonColor;
    auto t = b->AddChild<engine::Text>("Text");
    t->SetText(caption);
    t->SetFontSize(14);
    t->color = kTextColor;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    t->Stretch();
    return b;
}

std::shared_ptr<engine::InputField> Input(engine::Widget& parent, const char* name, engine::Vector2 size,
                                          engine::Vector2 position) {
    auto input = Place<engine::InputField>(parent, name, size, position);
    InputFieldKeyBlocker::Attach(*input);
    input->color = {0.08f, 0.10f, 0.15f, 1};
    auto t = input->AddChild<engine::Text>("Text");
    t->SetFontSize(14);
    t->color = kTextColor;
    t->raycastTarget = false;
    // Player-typed names are shown as typed: no rich-text tags.
    t->SetRichText(false);
    t->Stretch(4, 0, 4, 0);
    input->textComponent = t;
    return input;
}

SquadsPanel* ThePanel() { return SquadsPanel::instance(); }
// Searches by pointer identity, not by name or content. Returns -1 when no game is loaded or the
// squad is not in its list, a case GetIndex turns into an empty number.
int IndexInGame(const std::shared_ptr<Squad>& squad) {
    auto game = LevelDataHelper::GetLevelData();
    if (!game) return -1;
    auto it = std::find(game->squads.begin(), game->squads.end(), squad);
    return it == game->squads.end() ? -1 : static_cast<int>(it - game->squads.begin());
}
}  // namespace

NewSquadLabel::NewSquadLabel() : SquadLabelTemplate("NewSquadLabel") {
    SetTicks(true);
    color = kRowColor;
    SetSizeDelta({280, 112});
    SetPreferredHeight(112);
    raycastTarget = true;
    // A fully transparent button over the whole 280 by 112 row gives it its tap area. It is
    // created before the other controls, so those lie above it and receive their own taps.
    auto rowButton = Place<engine::Button>(*this, "RowButton", {280, 112}, {0, 0});
    rowButton->color = {0, 0, 0, 0};
    SetButton(rowButton);

    number = Input(*this, "Number", {30, 22}, {4, -4});
    editArea = Place<engine::Widget>(*this, "EditArea", {170, 22}, {38, -4});
    nameInput = Input(*editArea, "NameInput", {170, 22}, {0, 0});
    // The toggle sits in an area of its own, which the open trash strip pushes aside.
    auto toggleArea = AddChild<engine::Widget>("ToggleArea");
    toggleArea->Stretch();
    usableByDispatchersToggle = Place<engine::Toggle>(*toggleArea, "UsableByDispatchersToggle", {20, 20}, {214, -5});
    usableByDispatchersToggle->color = kButtonColor;
    removeSquadButton = RowButton(*this, "RemoveSquadButton", "x", {24, 22}, {250, -4});

    unitFrame = Place<engine::Image>(*this, "UnitFrame", {72, 48}, {4, -32});
    // Starts in the active colour; HandleSelection switches it when the vehicle selection of this
    // squad goes on or off.
    unitFrame->color = activeColor;
    vehicleSlotGlow = Place<engine::Panel>(*unitFrame, "VehicleSlotGlow", {72, 48}, {0, 0});
    std::static_pointer_cast<engine::Panel>(vehicleSlotGlow)->color = {1.0f, 0.82f, 0.3f, 0.35f};
    vehicleSlotGlow->SetActive(false);
    chooseVehicleButton = Place<engine::Button>(*unitFrame, "ChooseVehicleButton", {72, 48}, {0, 0});
    chooseVehicleButton->color = kButtonColor;
    // A service-coloured backing (white for medical) under the vehicle picture.
    auto background = Place<engine::Panel>(*chooseVehicleButton, "VehicleBackground", {68, 44}, {2, -2});
    background->raycastTarget = false;
    auto icon = Place<engine::Image>(*background, "VehicleIcon", {64, 32}, {2, -6});
    icon->raycastTarget = false;
    vehicleIcon.Background = background;
    vehicleIcon.Icon = icon;
    // The order of these two matters: DragVehicle is constructed from a reference to the object
    // that newSquadLabelDrag points to, so that object must exist first.
    newSquadLabelDrag = std::make_unique<NewSquadLabelDrag>(*this);
    dragVehicle = std::make_unique<DragVehicle>(*this, *newSquadLabelDrag);

    membersRoot = RowWidgets::MembersRow(*this, {196, 48}, {80, -32}, kSeatMarkers, emptySeats);
    squadMembersList = std::make_unique<SquadMembersList>();
    squadMembersList->ContentRoot = membersRoot;
    chooseTeamMemberButton = RowButton(*this, "AddMemberButton", "+", {30, 46}, {0, 0});
    // Moves the button from the row into the members row, where it stands among the member tags.
    // Its preferred size repeats the 30 by 46 it was created with.
    chooseTeamMemberButton->SetParent(membersRoot.get());
    chooseTeamMemberButton->SetPreferredWidth(30);
    chooseTeamMemberButton->SetPreferredHeight(46);
    // Rows dropped here do their tap for this squad.
    Droppable::Mark(chooseTeamMemberButton, {DroppableType::AssignTeamMemberButton, [this] { return Element; }, {}, {}, {}});
    // The lambda reads Element when it is called, not when the slot is marked, so a drop goes to
    // the squad the row shows at that time. The same holds for the add-member button marked above.
    Droppable::Mark(chooseVehicleButton, {DroppableType::Vehicle, [this] { return Element; }, {}, {}, {}});
    addMemberGlow = chooseTeamMemberButton->AddChild<engine::Panel>("AddMemberGlow");
    std::static_pointer_cast<engine::Panel>(addMemberGlow)->color = {1.0f, 0.82f, 0.3f, 0.35f};
    addMemberGlow->raycastTarget = false;
    addMemberGlow->Stretch();
    addMemberGlow->SetActive(false);

    warningMessage = Place<engine::Panel>(*this, "WarningMessage", {272, 26}, {4, -82});
    std::static_pointer_cast<engine::Panel>(warningMessage)->color = {0.55f, 0.16f, 0.12f, 1};
    warningText = warningMessage->AddChild<engine::Text>("WarningText");
    warningText->SetFontSize(12);
    warningText->color = kTextColor;
    warningText->SetRichText(false);
    warningText->raycastTarget = false;
    warningText->Stretch(4, 0, 4, 0);
    warningMessage->SetActive(false);
    // Over the row's other parts; what slides is moved above it.
    moveLeftRight.rectTrash = RowWidgets::TrashStrip(*this);
    moveLeftRight.toMove = toggleArea;

    // The SetLock methods and UpdateElementData block and unblock through these wrappers, so they
    // have to exist before the row is first bound or locked.
    chooseTeamMemberButtonInteractable = std::make_unique<ButtonInteractableChange>(chooseTeamMemberButton);
    chooseVehicleButtonInteractable = std::make_unique<ButtonInteractableChange>(chooseVehicleButton);
    removeSquadButtonInteractable = std::make_unique<ButtonInteractableChange>(removeSquadButton);
    ButtonAssignment::Assign(*chooseTeamMemberButton, [this] { SelectAddingTeamMemberAction(); });
    ButtonAssignment::Assign(*chooseVehicleButton, [this] { SelectVehicleAction(); });
    ButtonAssignment::Assign(*removeSquadButton, [this] { RemoveSquad(); });
    // The comparison drops a notification that would set the value the squad already has, so
    // SetUsableByDispatcher runs just on a real change.
    usableByDispatchersToggle->onValueChanged.AddListener([this](bool on) {
        if (Element && Element->usableByDispatcher != on) Element->SetUsableByDispatcher(on);
    });
    // Both fields report when editing ends, so a half-typed name or number is not applied with
    // each key.
    nameInput->onEndEdit.AddListener([this](const std::string& text) { NameEdited(text); });
    number->onEndEdit.AddListener([this](const std::string& text) { IndexChanged(text); });
    // The vehicle tooltip is filled, never opened by the row.
    tooltipTrigger.enabled = false;
}

// Registers the member tag as well, because the list inside each row is filled with TeamMemberTag
// elements.
void NewSquadLabel::RegisterTemplate() {
    RowWidgets::RegisterTemplate<NewSquadLabel>();
    TeamMemberTag::RegisterTemplate();
}

// Must be matched by OnDespawnElementData, which clears the subscriptions added here. The flag is
// there to report an unmatched call in the log; it does not stop the method.
void NewSquadLabel::OnSetupElementData() {
    if (OnSetupElementDataWas) engine::Log::Warning("OnSetupElementDataWas==true OnSetupElementData why?");
    OnSetupElementDataWas = true;
    panel_ = ThePanel();
    if (vehicleIcon.Background) vehicleIcon.Background->SetActive(false);
    subscriptions_.push_back(LevelDataHelper::DisplayWarningMessage.Subscribe(
        [this](const std::shared_ptr<Squad>& s, const std::string& m, bool stay) { DisplayWarningMessage(s, m, stay); }));
    subscriptions_.push_back(ManagementController::ElementSelected.Subscribe(
        [this](SelectionType t, bool on, const std::shared_ptr<Squad>& s, const std::shared_ptr<TeamMember>& m,
               bool clicked) { HandleSelection(t, on, s, m, clicked); }));
    // The event is raised for any squad, so each row compares it with its own Element. Besides the
    // redraw, an update from outside counts one more shine.
    subscriptions_.push_back(LevelDataHelper::SquadUpdated.Subscribe([this](const std::shared_ptr<Squad>& s) {
        if (s && s == Element) {
            UpdateElementData(s);
            ++shines;
        }
    }));
    // Newly unlocked features change what the row may offer, and a full redraw applies the
    // progress locks again.
    subscriptions_.push_back(ProgressData::UnlockedFeatures.Subscribe([this](ProgressData&) {
        if (Element) UpdateElementData(Element);
    }));
    // The number is a position in the whole squad list of the game, so it can be edited only while
    // neither a filter type nor a district narrows the view. The event's first two arguments are
    // ignored; the filter type is read from ViewData.
    subscriptions_.push_back(ViewData::FilterUpdated.Subscribe([this](bool, ObjectType, District* district) {
        number->interactable = ViewData::FilterModeWithFilterSquad() == ObjectType::NONE && !district;
    }));
    if (ProgressController* locks = ProgressController::instance()) locks->AddNewLabel(this);
}

void NewSquadLabel::Tick(float deltaTime) {
    SquadLabelTemplate::Tick(deltaTime);
    moveLeftRight.Step();
    newSquadLabelDrag->ScrollAtEdges(deltaTime);
}

// Undoes OnSetupElementData: a running drag is released, the slide is stopped, and the row leaves
// the subscriptions and the lock controller before onDespawn is raised.
void NewSquadLabel::OnDespawnElementData() {
    if (!OnSetupElementDataWas) engine::Log::Warning("OnSetupElementDataWas==false OnDespawnElementData why?");
    OnSetupElementDataWas = false;
    newSquadLabelDrag->Release(true);
    moveLeftRight.OnDisable();
    subscriptions_.clear();
    if (ProgressController* locks = ProgressController::instance()) locks->RemoveFromList(this);
    // Comes last on purpose: if a listener throws, the row's own cleanup is already complete. An
    // exception derived from std::exception is logged and does not reach the caller.
    try {
        onDespawn.Invoke();
    } catch (const std::exception& e) {
        engine::Log::Error("try catch save newSquadLabel");
        engine::Log::Exception(e);
    }
}

void NewSquadLabel::UpdateElementData(const std::shared_ptr<Squad>& squad) {
    if (!squad) {
        engine::Log::Warning("element == null not UpdateElementData");
        return;
    }
    // Set without notification, since this shows the squad's value and is not a change made by the
    // player.
    usableByDispatchersToggle->SetIsOnWithoutNotify(squad->usableByDispatcher);
    UpdateContents(*squad);
    UpdateMembers(*squad);
    // Has to follow UpdateMembers: SetLockTeammateSwap and SetLockGearSwap reach just the tags
    // that are bound at the time of the call.
    if (ProgressController* locks = ProgressController::instance()) locks->LockSquadFeaturesByProgress(*this);
    // Runs after the progress locks and lifts the ProgresData block again, so that this reason
    // does not keep a squad without members from being removed.
    if (squad->members.empty())
        removeSquadButtonInteractable->SetBlocking(false, EButtonInteractableReson::ReasonProgresData);
    number->SetTextWithoutNotify(GetIndex());
    // The flag lives on the squad, not on the row, so the extra shine for a new squad is counted
    // once, even if another row shows the squad later.
    if (!squad->wasAddedToList) {
        ++shines;
        squad->wasAddedToList = true;
    }
}

// A warning is cleared when the field already shows the squad's name. If the field shows "A" while
// the squad is named "B", the first update writes "B" and keeps the warning; the next one finds
// them equal and clears it. The stay flag must be reset before SetWarningMessage is called with an
// empty text, or that call would return early and leave the strip visible.
void NewSquadLabel::UpdateContents(const Squad& squad) {
    if (nameInput->text() == squad.Name) {
        warningNeedToStayTillValidation = false;
        SetWarningMessage({});
    } else {
        nameInput->SetTextWithoutNotify(squad.Name);
    }
    const VehicleType* type = squad.VehicleType();
    if (type) {
        vehicleIcon.SetSquad(squad);
        tooltipTrigger.skills = GetSkills(&squad);
        tooltipTrigger.status = "hide";
        tooltipTrigger.translateKey = "text.names." + type->Id;
    } else if (vehicleIcon.Background) {
        vehicleIcon.Background->SetActive(false);
    }
}

void NewSquadLabel::UpdateMembers(const Squad& squad) {
    squadMembersList->UpdateList(squad.members);
    const std::shared_ptr<TeamMember> driver = squad.GetDriver();
    const VehicleType* type = squad.VehicleType();
    // Without a driver no tag has the icon. With an AllDrive vehicle each human member gets it;
    // otherwise just the member GetDriver returned.
    for (TeamMemberTag* tag : MemberTags()) {
        if (!driver) tag->ToggleDriverIcon(false);
        else if (type && type->AllDrive) tag->ToggleDriverIcon(tag->Element && tag->Element->isHuman);
        else tag->ToggleDriverIcon(tag->Element == driver);
    }
    // With 2 members and a maximum of 6, three seat markers are requested and the add button is
    // the fourth free seat. With 6 of 6 the request is -1 and the button is hidden.
    const int count = static_cast<int>(squad.members.size());
    const int max = squad.MaxMemberCount();
    // The add-member button stands in one free seat's place.
    UpdateEmptySeats(max - count - 1);
    const bool canAdd = count < max;
    chooseTeamMemberButton->SetActive(canAdd);
    // The list update above may have added tags after the button, so it is moved behind them
    // again.
    chooseTeamMemberButton->SetAsLastSibling();
    // The glow is a child of the button. Switching it off here keeps it from reappearing lit when
    // a seat becomes free and the button returns.
    if (!canAdd) addMemberGlow->SetActive(false);
}

// The members row also holds the add button, so children are filtered by type, and tags not bound
// to a member are left out. The result is gathered anew on each call because updates change the
// children.
std::vector<TeamMemberTag*> NewSquadLabel::MemberTags() const {
    std::vector<TeamMemberTag*> tags;
    for (int i = 0; i < membersRoot->childCount(); ++i)
        if (auto* tag = dynamic_cast<TeamMemberTag*>(membersRoot->GetChild(i)); tag && tag->IsBound())
            tags.push_back(tag);
    return tags;
}

// Counts from the end of the list: of 5 squads, the one at index 4 shows "01" and the one at index
// 0 shows "05". IndexChanged does the reverse calculation, so both must be changed together.
std::string NewSquadLabel::GetIndex() const {
    auto game = LevelDataHelper::GetLevelData();
    const int index = IndexInGame(Element);
    if (!game || index < 0) return {};
    return fmt::format("{:02}", static_cast<int>(game->squads.size()) - index);
}

// Lines follow the order of type.Bonuses. A kind the switch does not name leaves key null and
// yields no line.
std::vector<Skill> NewSquadLabel::BonusLines(const VehicleType& type) {
    std::vector<Skill> lines;
    for (const auto& [kind, value] : type.Bonuses) {
        const char* key = nullptr;
        switch (kind) {
            case VehicleBonus::SEARCH: key = "text.descriptions.Search bonus"; break;
            case VehicleBonus::INJURED: key = "text.descriptions.Help injured bonus"; break;
            case VehicleBonus::FIRE: key = "text.descriptions.Extinguish fire bonus"; break;
            case VehicleBonus::TECH: key = "text.descriptions.Technical work bonus"; break;
            case VehicleBonus::TALL: key = "text.descriptions.High altitude work bonus"; break;
            case VehicleBonus::DYING: key = "text.descriptions.Critical injury stabilization bonus"; break;
            case VehicleBonus::STUN: key = "text.descriptions.STUN"; break;
        }
        if (key) lines.emplace_back(Text(key), value, 1);
    }
    return lines;
}

// Top speed is listed for every vehicle; seats, water and armour appear only when above zero, and
// the bonuses come last.
std::vector<Skill> NewSquadLabel::GetSkills(const VehicleType& type) {
    std::vector<Skill> lines;
    lines.emplace_back(Text("text.descriptions.Top speed"), type.MaxSpeed, 300);
    if (type.TransportSeats > 0)
        lines.emplace_back(Text("text.descriptions.Transport seats"), static_cast<float>(type.TransportSeats), 6);
    if (type.WaterCapacity > 0) lines.emplace_back(Text("text.descriptions.Water capacity"), type.WaterCapacity, 40);
    if (type.Armour > 0) lines.emplace_back(Text("text.descriptions.ARMOR"), type.Armour, 1);
    // The loop keeps the returned temporary alive until it ends, so its lines can be moved out
    // rather than copied.
    for (Skill& s : BonusLines(type)) lines.push_back(std::move(s));
    return lines;
}

// A null squad and a squad without a vehicle both give an empty list.
std::vector<Skill> NewSquadLabel::GetSkills(const Squad* squad) {
    const VehicleType* type = squad ? squad->VehicleType() : nullptr;
    return type ? GetSkills(*type) : std::vector<Skill>{};
}

void NewSquadLabel::ButtonAction() {
    if (ManagementController* c = ManagementController::instance()) c->SelectSquad(Element, ShopType::NONE, false);
}

// Each click filters the shops and is counted, but just the first one starts the timer; later
// clicks within its time only raise the count that CountClicks reads. The routine is started on
// the squads panel, not on the row.
void NewSquadLabel::SelectVehicleAction() {
    if (Element)
        if (ManagementController* c = ManagementController::instance()) c->FilterShops(Element->Type());
    ++vehicleClickCount;
    if (countingClicksRoutine_) return;
    if (SquadsPanel* p = panel_ ? panel_ : ThePanel()) countingClicksRoutine_ = p->StartRoutine(CountClicks());
}

// Waits in real time, so a paused or sped-up game does not change the double-click window. One
// click selects the vehicle; two or more select the unit on duty and toggle the management panels.
// Element is read after the wait, so the squad bound at that time is used.
engine::Routine NewSquadLabel::CountClicks() {
    co_yield engine::WaitForSecondsRealtime{kDoubleClickSeconds};
    ManagementController* c = ManagementController::instance();
    const std::shared_ptr<Squad> squad = Element;
    if (c && squad) {
        if (vehicleClickCount == 1) {
            c->SelectVehicle(squad);
        } else {
            if (GameManager* duty = GameManager::instance()) duty->SelectUnit(squad, true, true);
            c->ToggleManagementPanelsState();
        }
    }
    // Until both are reset, SelectVehicleAction keeps adding to the old count and starts no new
    // timer.
    vehicleClickCount = 0;
    countingClicksRoutine_ = {};
    if (c && squad && squad->Type() != ObjectType::ARMY) c->SelectVehicle(squad);
}

// The state left by an earlier click on a member is reset before SelectAddingMembers, so that
// whatever this call triggers already finds the new values.
void NewSquadLabel::SelectAddingTeamMemberAction() {
    LevelDataHelper::ResetMemberToReplace();
    ManagementSeams::lastClickedMember.reset();
    ManagementSeams::openEmptyTag = true;
    if (ManagementController* c = ManagementController::instance()) c->SelectAddingMembers(Element);
}

void NewSquadLabel::RemoveSquad() {
    // Holds its own reference to the squad, because for an ARMY squad it runs later, when the
    // popup is confirmed, and Element may have changed by then. Other squads are removed at once,
    // without a question.
    auto remove = [squad = Element, this] {
        if (vehicleIcon.Background) vehicleIcon.Background->SetActive(false);
        if (ManagementController* c = ManagementController::instance()) c->Remove(squad);
    };
    if (Element && Element->Type() == ObjectType::ARMY) {
        ManagementUI* ui = ManagementUI::instance();
        PopUpWindow::CreatePopUpWindow(ui ? ui->managementCanvas.get() : nullptr,
                                       Text("text.descriptions.removeArmyPopup"), remove, {}, {}, "Yes", "No");
        return;
    }
    remove();
}

void NewSquadLabel::NameEdited(const std::string& text) {
    if (Element) LevelDataHelper::RenameSquad(Element, text);
}

// Turns the shown number into a list index. With 5 squads, "2" gives row 1 and index 3, which
// GetIndex shows as "02" again. Numbers out of range are clamped: "0" leads to index 4 and "99" to
// index 0.
void NewSquadLabel::IndexChanged(const std::string& text) {
    auto game = LevelDataHelper::GetLevelData();
    try {
        std::size_t used = 0;
        const int n = std::stoi(text, &used);
        // std::stoi stops at the first character it cannot use, so "2a" would pass as 2 without
        // this check. Empty text and numbers too large for an int make stoi itself throw; each of
        // these is logged and moves nothing.
        if (used != text.size()) throw std::invalid_argument("not a whole number: " + text);
        if (game) {
            const int count = static_cast<int>(game->squads.size());
            // The inner std::max keeps the upper bound at 0 for an empty list, as std::clamp
            // requires bounds in order.
            const int row = std::clamp(n - 1, 0, std::max(count - 1, 0));
            ListExtensions::Move(game->squads, IndexInGame(Element), (count - 1) - row);
        }
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("error filling squad index: ") + e.what());
    }
    // Runs after a rejected entry too, not just after a move.
    LevelDataHelper::UpdateSquadList();
}

// The warning strip and the name field with its toggle replace each other. An empty text clears
// the WARNING bit, but while warningNeedToStayTillValidation is set the strip stays visible. When
// the controls return, the toggle does so only if dispatchers are unlocked.
void NewSquadLabel::SetWarningMessage(const std::string& text) {
    if (!text.empty()) {
        currentAnimationState |= WARNING;
        warningMessage->SetActive(true);
        editArea->SetActive(false);
        usableByDispatchersToggle->SetActive(false);
        warningText->SetText(text);
        warningTooltipTrigger.SetTooltip(text);
        return;
    }
    currentAnimationState &= ~WARNING;
    if (warningNeedToStayTillValidation) return;
    warningMessage->SetActive(false);
    usableByDispatchersToggle->SetActive(LevelDataHelper::GetProgressData().dispatchersUnlocked);
    editArea->SetActive(true);
}

// Every bound row receives the event, and those showing another squad ignore it. The stay flag is
// stored before the text is applied, so an empty text with stay false also removes a warning that
// was meant to stay.
void NewSquadLabel::DisplayWarningMessage(const std::shared_ptr<Squad>& squad, const std::string& text, bool stay) {
    if (!squad || squad != Element) return;
    warningNeedToStayTillValidation = stay;
    if (Parent) Parent->CenterOnItem(this);
    SetWarningMessage(text);
}

// Events that carry a member are not handled by the row. For its own squad it records the squad as
// last clicked, on deselection as well, before it updates the highlight for the given type.
void NewSquadLabel::HandleSelection(SelectionType type, bool selected, const std::shared_ptr<Squad>& squad,
                                    const std::shared_ptr<TeamMember>& member, bool wasClicked) {
    if (member || !squad || squad != Element) return;
    ManagementSeams::lastClickedSquad = squad;
    if (SquadsPanel* p = ThePanel()) p->ClearAllWarningMassages();
    switch (type) {
        case SelectionType::GEAR: break;
        case SelectionType::TEAMMEMBER: addMemberGlow->SetActive(selected); break;
        case SelectionType::VEHICLE: unitFrame->color = selected ? activeColor : inactiveColor; break;
        case SelectionType::SQUAD:
            if (selected) Select(wasClicked);
            else Deselect();
            break;
        default: break;
    }
}

// Scrolls to the row just for a click and while the row is active in the hierarchy; a selection
// made by code leaves the list where it is. SELECTED is a separate bit, so it can be set together
// with WARNING.
void NewSquadLabel::Select(bool wasClicked) {
    if (wasClicked && activeInHierarchy() && Parent) Parent->CenterOnItem(this);
    vehicleSlotGlow->SetActive(true);
    currentAnimationState |= SELECTED;
}

// The add-member glow goes off too, as its own deselection event may not have come.
void NewSquadLabel::Deselect() {
    vehicleSlotGlow->SetActive(false);
    addMemberGlow->SetActive(false);
    currentAnimationState &= ~SELECTED;
}

// The parameter says what is allowed while the wrapper takes what is blocked, hence the negation:
// allowed false calls SetBlocking with true. The next two methods do the same for their buttons.
void NewSquadLabel::SetLockSquadDelete(bool allowed, EButtonInteractableReson reason) {
    removeSquadButtonInteractable->SetBlocking(!allowed, reason);
}
void NewSquadLabel::SetLockVehicleSwap(bool allowed, EButtonInteractableReson reason) {
    chooseVehicleButtonInteractable->SetBlocking(!allowed, reason);
}
void NewSquadLabel::SetLockAddNewMember(bool allowed, EButtonInteractableReson reason) {
    chooseTeamMemberButtonInteractable->SetBlocking(!allowed, reason);
}
// Applies to the tags bound now; a member tag bound later is not covered until this is called
// again. SetLockGearSwap has the same limit.
void NewSquadLabel::SetLockTeammateSwap(bool allowed, EButtonInteractableReson reason) {
    for (TeamMemberTag* tag : MemberTags()) tag->SetLockSwap(allowed, reason);
}
void NewSquadLabel::SetLockGearSwap(bool allowed, EButtonInteractableReson reason) {
    for (TeamMemberTag* tag : MemberTags()) tag->SetLockGearSwap(allowed, reason);
}
// SetWarningMessage switches the same toggle, so whichever of the two ran last decides whether it
// is shown.
void NewSquadLabel::SetUsableByDispatcherToggleState(bool shown) { usableByDispatchersToggle->SetActive(shown); }
