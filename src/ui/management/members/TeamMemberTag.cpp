/*
 * Runs the small tag that stands for a squad member, the member and gear info views placed in the
 * two shops, and the content of hover tooltips. A click on a tag goes to ManagementController with
 * the member and its squad, and the controller's ElementSelected event returns through
 * HandleSelection, which records the last clicked member. The info views act on that shared member
 * when their own buttons are clicked. A TagTooltip keeps its content itself and copies changes
 * into the one DutyTooltip window only while it owns that window.
 */
#include "ui/management/members/TeamMemberTag.h"

#include "ui/duty/mapoverlays/DutyTooltip.h"

#include "ui/toolkit/input/Draggable.h"
#include "ui/management/shops/RowWidgets.h"
#include "ui/management/members/MemberCard.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "app/state/GameStateServices.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/ui/ButtonAssignment.h"
#include "foundation/text/CurrencyCharacters.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/PersonDetails.h"
#include "model/squads/Squad.h"
#include "onsite/rules/OnsiteLogic.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/management/members/TeamMemberSkillTooltip.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {
const engine::Color kTextColor{0.92f, 0.94f, 0.97f, 1};

std::string Text(const std::string& key) { return GameStateServices::Text(key); }
// A key without a text reads as the key itself (or empty).
std::string TextOrEmpty(const std::string& key) {
    std::string t = Text(key);
    return t == key ? std::string() : t;
}

using RowWidgets::Place;
using RowWidgets::PlaceInert;

// No gear gives a null sprite, which SetGear and UpdateView turn into a hidden icon.
std::shared_ptr<engine::Sprite> GearSprite(const GearType* gear) {
    return gear ? GameContent::instance().GetSprite(*gear) : nullptr;
}
}  // namespace

// --- TeamMemberTag -------------------------------------------------------------------------------

TeamMemberTag::TeamMemberTag() : ClickableListElement("TeamMemberTag") {
    color = {0.20f, 0.26f, 0.36f, 1};
    SetSizeDelta({30, 46});
    SetPreferredWidth(30);
    SetPreferredHeight(46);
    raycastTarget = true;
    // The member button fills just the upper 30 by 30 of the tag. The gear and remove buttons
    // share the strip below it: they start at 31 and are 14 high, so they end at 45 of 46, with
    // the gear button taking 0 to 18 across and the remove button 19 to 30.
    auto tagButton = Place<engine::Button>(*this, "MemberButton", {30, 30}, {0, 0});
    tagButton->color = {0, 0, 0, 0};
    SetButton(tagButton);
    memberFrame = Place<engine::Image>(*tagButton, "MemberFrame", {30, 30}, {0, 0});
    memberFrame->raycastTarget = false;
    memberFrame->color = {1, 1, 1, 0.1f};
    portrait = Place<engine::Image>(*tagButton, "Portrait", {26, 26}, {2, -2});
    portrait->raycastTarget = false;
    driverIcon = Place<engine::Panel>(*this, "DriverIcon", {8, 8}, {22, 0});
    // The colour is set through a cast back to Panel, which holds because the widget was placed as
    // a Panel just above.
    std::static_pointer_cast<engine::Panel>(driverIcon)->color = {0.98f, 0.80f, 0.25f, 1};
    driverIcon->raycastTarget = false;
    driverIcon->SetActive(false);
    gearButton = Place<engine::Button>(*this, "GearButton", {18, 14}, {0, -31});
    gearButton->color = {0.10f, 0.12f, 0.18f, 1};
    gearFrame = Place<engine::Image>(*gearButton, "GearFrame", {18, 14}, {0, 0});
    gearFrame->raycastTarget = false;
    gearFrame->color = {1, 1, 1, 0.1f};
    gearIcon = Place<engine::Image>(*gearButton, "GearIcon", {14, 12}, {2, -1});
    gearIcon->raycastTarget = false;
    gearIcon->SetActive(false);
    plusSign = Place<engine::Image>(*gearButton, "PlusSign", {8, 8}, {5, -3});
    plusSign->raycastTarget = false;
    removeFromSquadButton = Place<engine::Button>(*this, "RemoveFromSquadButton", {11, 14}, {19, -31});
    removeFromSquadButton->color = {0.55f, 0.16f, 0.12f, 1};
    // These wrap buttons that must already exist. SetLockSwap and SetLockGearSwap block the
    // buttons through them, together with a reason.
    removeFromSquadButtonInteractableChange = std::make_unique<ButtonInteractableChange>(removeFromSquadButton);
    gearButtonInteractableChange = std::make_unique<ButtonInteractableChange>(gearButton);
    ButtonAssignment::Assign(*removeFromSquadButton, [this] { RemoveFromSquadAction(); });
    ButtonAssignment::Assign(*gearButton, [this] { EditGear(); });
    personTooltipTrigger.enabled = gearTooltipTrigger.enabled = false;
    slide = std::make_unique<DragTeamMember>(*this);
}

void TeamMemberTag::RegisterTemplate() {
    RowWidgets::RegisterTemplate<TeamMemberTag>();
}

// Ties the tag to its element: it becomes a drop target and starts to listen for gear and
// selection events. The drop callbacks read Element and its squad when they are called, so they
// follow whatever member the tag holds at that moment.
void TeamMemberTag::OnSetupElementData() {
    // A member row dropped on the tag replaces this member; a gear row equips them.
    Droppable marker{DroppableType::TeamMemberTag, [this] { return SquadOfMember(); }, [this] { return Element; }, {}, {}};
    // Dropping gear is turned into a click on the gear button, so it takes the same path through
    // EditGear as a real click.
    marker.gearAction = [this] { gearButton->onClick.Invoke(); };
    Droppable::Mark(shared_from_this(), std::move(marker));
    subscriptions_.push_back(LevelDataHelper::GearAssigned.Subscribe(
        [this](const std::shared_ptr<GearInstance>& gear, const std::shared_ptr<TeamMember>& member,
               const std::shared_ptr<Squad>&, bool toMember) {
            // The event isn't addressed to one tag, so each picks out its own member. Gear moving
            // away from a member, with toMember false, is ignored here.
            if (!toMember || !member || member != Element) return;
            if (!gear) {
                engine::Log::Info("TeamMemberTag MoveGearLabel gear is null why?");
                return;
            }
            // The event's gear is shown first, then UpdateElementData reads the tag anew from the
            // member, so what the member has equipped decides the final look.
            SetGear(gear->GearType());
            UpdateElementData(Element);
        }));
    subscriptions_.push_back(ManagementController::ElementSelected.Subscribe(
        [this](SelectionType type, bool selected, const std::shared_ptr<Squad>&,
               const std::shared_ptr<TeamMember>& member, bool) { HandleSelection(type, selected, member); }));
}

// Dropping the subscriptions keeps a tag that was put away from answering events for its former
// member. The slide is released too, in case a drag was under way.
void TeamMemberTag::OnDespawnElementData() {
    subscriptions_.clear();
    if (slide) slide->Released();
}

void TeamMemberTag::UpdateElementData(const std::shared_ptr<TeamMember>& member) {
    // Only the member the tag already holds is accepted, so Element has to be set before this is
    // called.
    if (!member || member != Element) return;
    // A squad member's tag never shows a tooltip.
    personTooltipTrigger.enabled = gearTooltipTrigger.enabled = false;
    gearButton->SetActive(member->canUseGear);
    portrait->SetSprite(MemberCard::Face(*member));
    const GearType* gear = member->equippedGear ? member->equippedGear->GearType() : nullptr;
    // The gear picture needs a human with gear whose type is known. Everyone else gets the plus
    // sign, whatever icon was shown before.
    if (member->isHuman && gear) SetGear(gear);
    else {
        gearIcon->SetActive(false);
        plusSign->SetActive(true);
    }
}

// The plus sign stands for no gear, so it goes even when the gear has no picture; the slot then
// shows neither sign nor icon.
void TeamMemberTag::SetGear(const GearType* gearType) {
    plusSign->SetActive(false);
    gearIcon->SetSprite(GearSprite(gearType));
    gearIcon->SetActive(gearIcon->sprite != nullptr);
}

// The member holds its squad weakly, so the result is null when the tag is empty, the member has
// no squad or the squad is gone. The click handlers pass that null on to the controller.
std::shared_ptr<Squad> TeamMemberTag::SquadOfMember() const { return Element ? Element->assignedSquad.lock() : nullptr; }

void TeamMemberTag::ButtonAction() {
    if (ManagementController* c = ManagementController::instance()) c->ReplaceMember(SquadOfMember(), Element);
}

void TeamMemberTag::RemoveFromSquadAction() {
    if (ManagementController* c = ManagementController::instance()) c->Unassign(SquadOfMember(), Element);
}

void TeamMemberTag::EditGear() {
    // Dogs and robots don't choose gear, so the click ends here for them.
    if (!Element || dynamic_cast<const Dog*>(Element.get()) || dynamic_cast<const DefuseRobot*>(Element.get())) return;
    if (ManagementController* c = ManagementController::instance()) c->SelectGear(SquadOfMember(), Element);
    // The tag is drawn again after the controller call so that a change made during it shows at
    // once.
    UpdateElementData(Element);
}

// Swapping and removing the member are locked together under one reason. Gear has its own lock in
// SetLockGearSwap, so either can be blocked while the other stays open.
void TeamMemberTag::SetLockSwap(bool allowed, EButtonInteractableReson reason) {
    buttonInteractableChange->SetBlocking(!allowed, reason);
    removeFromSquadButtonInteractableChange->SetBlocking(!allowed, reason);
}

void TeamMemberTag::SetLockGearSwap(bool allowed, EButtonInteractableReson reason) {
    gearButtonInteractableChange->SetBlocking(!allowed, reason);
}

void TeamMemberTag::HandleSelection(SelectionType type, bool selected, const std::shared_ptr<TeamMember>& member) {
    if (!member || member != Element) return;
    // While an empty tag is open the remembered member stays as it was. Otherwise both selecting
    // and deselecting record this member, which TeamMemberTagShow::SelectLastClicked later reads.
    if (!ManagementSeams::openEmptyTag) ManagementSeams::lastClickedMember = member;
    if (type == SelectionType::GEAR) ToggleSelectGear(selected);
    else if (type == SelectionType::TEAMMEMBER) ToggleSelectMember(selected);
}

// Uses the translation if there is one and the enum name if not, then sets the first letter in
// upper case, the rest in lower case, and turns underscores into blanks. An untranslated
// EXTRA_WATER would read as "Extra water".
std::string TeamMemberTag::BonusLineName(const std::string& kindName) {
    std::string name = TextOrEmpty("text.descriptions." + kindName);
    if (name.empty()) name = kindName;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // std::toupper and std::tolower are undefined for negative values, which a plain char can
        // hold for bytes above 127, so the byte is made unsigned first.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        name[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
        if (name[i] == '_') name[i] = ' ';
    }
    return name;
}

// Adds up the bonuses of all equipment in the member's gear, one line per kind. Two items giving
// 0.1 and 0.2 of the same kind become a single line of 0.3. Without gear or an equipment list the
// result is empty.
std::vector<Skill> TeamMemberTag::GetGearSkills(const TeamMember& member) {
    std::vector<std::pair<EquipmentBonus, float>> totals;
    const GearType* gear = member.equippedGear ? member.equippedGear->GearType() : nullptr;
    if (gear && gear->EquipmentList)
        for (const auto& item : *gear->EquipmentList) {
            const EquipmentType* type = item ? item->EquipmentType() : nullptr;
            if (!type) continue;
            for (const auto& [kind, value] : type->bonuses) {
                // A plain list with a linear search keeps the kinds in the order they are first
                // met, so the lines follow the gear's equipment order.
                auto it = std::find_if(totals.begin(), totals.end(), [k = kind](const auto& t) { return t.first == k; });
                if (it == totals.end()) totals.emplace_back(kind, value);
                else it->second += value;
            }
        }
    std::vector<Skill> lines;
    for (const auto& [kind, total] : totals) {
        // Skipped after the summing, not before, so bonuses that cancel out exactly leave no line
        // either.
        if (kind == EquipmentBonus::NONE || total == 0) continue;
        const std::string kindName = engine::typeOf<EquipmentBonus>()->EnumNameOf(static_cast<std::int64_t>(kind));
        const std::string name = BonusLineName(kindName);
        // BonusLineName falls back to the enum name, so this is reached only when the enum has no
        // name for the value.
        if (name.empty()) {
            engine::Log::Error("no translation for equipment bonus: " + kindName);
            continue;
        }
        lines.emplace_back(name, total, 1);
    }
    return lines;
}

// --- TeamMemberTagShow ---------------------------------------------------------------------------

TeamMemberTagShow::TeamMemberTagShow(EWhatSelect what) : engine::Panel("TeamMemberTagShow"), whatSelect(what) {
    color = {0.09f, 0.11f, 0.16f, 1};
    raycastTarget = false;
    nameText = Place<engine::Text>(*this, "NameText", {260, 20}, {8, -4});
    // Rich text is off so that angle brackets in a name show as written instead of being read as
    // markup.
    nameText->SetRichText(false);
    status = Place<engine::Text>(*this, "Status", {260, 18}, {8, -26});
    gearIcon = PlaceInert<engine::Image>(*this, "GearIcon", {24, 24}, {236, -4});
    gearIcon->SetActive(false);  // until a member's gear has a picture
    // These transparent buttons lie over the name and the gear picture at the same positions,
    // which makes those clickable although the text and picture take no clicks themselves.
    teamMemberSelectButton = Place<engine::Button>(*this, "TeamMemberSelectButton", {220, 20}, {8, -4});
    gearSelectButton = Place<engine::Button>(*this, "GearSelectButton", {24, 24}, {236, -4});
    for (auto* b : {teamMemberSelectButton.get(), gearSelectButton.get()}) b->color = {0, 0, 0, 0};
    ButtonAssignment::Assign(*teamMemberSelectButton, [] { SelectLastClicked(false); });
    ButtonAssignment::Assign(*gearSelectButton, [] { SelectLastClicked(true); });
    chosseTeamMember = Place<engine::Text>(*this, "ChooseTeamMember", {260, 18}, {8, -48});
    // The hint and the warning share one spot, so only one should show at a time;
    // DisplayWarningMessage and HideWarning swap them.
    warning = Place<engine::Text>(*this, "Warning", {260, 18}, {8, -48});
    warning->SetRichText(false);
    warning->color = {1.0f, 0.55f, 0.45f, 1};
    warning->SetActive(false);
    for (auto* t : {nameText.get(), status.get()}) {
        t->SetFontSize(13);
        t->color = kTextColor;
        t->raycastTarget = false;
        // A shop opened before any tag was chosen shows the hint, not empty lines.
        t->SetActive(false);
    }
    // Each of the two views listens for itself, and the squad and the stay flag have no effect on
    // what it does. A view that isn't active in the hierarchy doesn't show the message.
    warnings_ = LevelDataHelper::DisplayWarningMessage.Subscribe(
        [this](const std::shared_ptr<Squad>& squad, const std::string& message, bool stay) {
            DisplayWarningMessage(squad, message, stay);
        });
}

TeamMemberTagShow::~TeamMemberTagShow() = default;

// Shows a member's name and upkeep, or its gear's name and description, depending on whatSelect,
// and rebuilds skillList to match. With a null member the view stays active but its lines and
// picture are hidden and the list is empty.
void TeamMemberTagShow::UpdateView(const std::shared_ptr<TeamMember>& member) {
    SetActive(true);
    const bool shown = member != nullptr;
    for (engine::Widget* w : {static_cast<engine::Widget*>(gearIcon.get()), static_cast<engine::Widget*>(status.get()),
                              static_cast<engine::Widget*>(nameText.get())})
        w->SetActive(shown);
    skillList.clear();
    if (!member) return;
    isHuman = member->isHuman;
    const GearType* gear = member->equippedGear ? member->equippedGear->GearType() : nullptr;
    gearIcon->SetSprite(GearSprite(gear));
    // Without gear (or its picture) the slot stays empty rather than white.
    gearIcon->SetActive(gearIcon->sprite != nullptr);
    // The gear view takes over the same two lines, switching them off again for a member without
    // gear although they were switched on above.
    if (whatSelect == EWhatSelect::gear) {
        // A member without gear leaves the gear view nothing to name.
        nameText->SetActive(gear != nullptr);
        status->SetActive(gear != nullptr);
        const std::string name = gear ? TextOrEmpty("text.names." + gear->Id) : std::string();
        const std::string description = gear ? TextOrEmpty("text.descriptions." + gear->Id) : std::string();
        // A gear without a translated name or description falls back to the text it carries
        // itself. The test for null gear comes into both choices so that gear is not dereferenced
        // when there is none.
        nameText->SetText(!name.empty() || !gear ? name : gear->Name);
        status->SetText(!description.empty() || !gear ? description : gear->Description);
        skillList = TeamMemberTag::GetGearSkills(*member);
        return;
    }
    // A member without appearance data gets an empty name line.
    nameText->SetText(member->appearance ? member->appearance->FullName() : std::string());
    status->SetText(Text("text.descriptions.Upkeep") + CurrencyCharacters::GetFormattedAmountWithSpace(member->Salary()));
    // The false asks for the figures from OnsiteLogic instead of the member's base efficiency.
    skillList = TeamMemberSkillTooltip::GetSkills(
        *member, [](const TeamMember& m, OnsiteItemType t) { return OnsiteLogic::GetWorkReduction(m, t); }, false);
}

void TeamMemberTagShow::DisplayWarningMessage(const std::shared_ptr<Squad>&, const std::string& message, bool) {
    chosseTeamMember->SetActive(false);
    // The timer of an earlier message is stopped first. Otherwise it would run out during the new
    // message and hide it before its own time was up.
    if (routineHost && cHideWarning_) routineHost->StopRoutine(cHideWarning_);
    cHideWarning_ = {};
    if (!activeInHierarchy()) return;
    warning->SetText(message);
    warning->SetActive(true);
    if (routineHost) cHideWarning_ = routineHost->StartRoutine(HideWarning());
}

// Repeats the selection of the last clicked member from a view's own buttons, for gear or for the
// member. With nobody clicked yet it does nothing.
void TeamMemberTagShow::SelectLastClicked(bool gear) {
    const std::shared_ptr<TeamMember> member = ManagementSeams::lastClickedMember;
    if (!member) return;
    MemberInfoViews* views = MemberInfoViews::instance();
    // This is the member view whichever button was clicked, and it may be null when the views
    // aren't built; the selection still goes to the controller then.
    TeamMemberTagShow* shown = views ? views->teamMemberTagShow.get() : nullptr;
    if (gear && shown && !shown->IsHuman()) {
        engine::Log::Info("prvent change gearFor dogs and robots");
        return;
    }
    // The flag stays up during the view update and the controller call. No return lies between
    // raising and lowering it, so one added here would have to lower it first.
    blockLeftRight = true;
    if (shown) shown->UpdateView(member);
    if (ManagementController* c = ManagementController::instance()) {
        const std::shared_ptr<Squad> squad = member->assignedSquad.lock();
        if (gear) c->SelectGear(squad, member);
        else c->SelectTeamMember(squad, member, false);
    }
    blockLeftRight = false;
}

engine::Routine TeamMemberTagShow::HideWarning() {
    // The wait runs on real time, so a paused or sped-up game doesn't change how long the warning
    // stays.
    co_yield engine::WaitForSecondsRealtime{kWarningSeconds};
    warning->SetActive(false);
    chosseTeamMember->SetActive(true);
    // The handle is cleared because the routine is finished; DisplayWarningMessage would otherwise
    // try to stop it with the next message.
    cHideWarning_ = {};
}

// Adds the component to the host and gives each shop frame its own view, one for the member and
// one for gear. Both use the component as the host for their warning timers.
MemberInfoViews* MemberInfoViews::Build(engine::GameObject& host, engine::Widget& memberShop, engine::Widget& gearShop) {
    auto* views = host.AddComponent<MemberInfoViews>();
    auto place = [](engine::Widget& frame, TeamMemberTagShow::EWhatSelect what) {
        auto view = std::make_shared<TeamMemberTagShow>(what);
        frame.Attach(view);
        // The view spans the top edge of its frame. A width of -8 around a centred pivot leaves 4
        // free on each side, and it is 70 high, starting 40 below the top.
        view->SetAnchors({0, 1}, {1, 1});
        view->SetPivot({0.5f, 1});
        view->SetSizeDelta({-8, 70});
        view->SetAnchoredPosition({0, -40});
        return view;
    };
    views->teamMemberTagShow = place(memberShop, TeamMemberTagShow::EWhatSelect::teamMember);
    views->gearTeamMemberTagShow = place(gearShop, TeamMemberTagShow::EWhatSelect::gear);
    views->teamMemberTagShow->routineHost = views->gearTeamMemberTagShow->routineHost = views;
    return views;
}

// The views are also attached to the shop frames and can outlive this component, so their plain
// pointer to it is cleared. After that they start and stop no more timers through it.
void MemberInfoViews::OnDestroy() {
    for (auto* view : {teamMemberTagShow.get(), gearTeamMemberTagShow.get()})
        if (view) {
            view->Release();
            view->routineHost = nullptr;
        }
    SceneSingleton<MemberInfoViews>::OnDestroy();
}

// --- tooltips --------------------------------------------------------------------------------------

UnitTooltip TagTooltip::AsWindowContent() const {
    // Builds what the window shows from the stored fields. A translateKey replaces the title, and
    // the body text becomes the first skill line, ahead of the bars.
    UnitTooltip content;
    content.enabled = enabled;
    content.title = translateKey.empty() ? title : Text(translateKey);
    if (!text.empty()) content.skills.emplace_back(text, false);
    content.skills.insert(content.skills.end(), skills.begin(), skills.end());
    // The status shows only for a tooltip without translateKey whose status is neither empty nor
    // the marker word "hide", which SetTooltipName sets.
    content.showStatus = translateKey.empty() && !status.empty() && status != "hide";
    if (content.showStatus) content.status = status;
    content.icon = icon;
    content.secondIcon = icon2;
    content.thirdIcon = icon3;
    content.gearIcon = secondaryIcon;
    content.rankIcon = rankIcon;
    content.blockedBy = blockedBy;
    return content;
}

void TagTooltip::WritePicturesIntoWindow() const {
    // One window serves all tooltips, so without the owner test this would overwrite the pictures
    // of whichever tooltip is open now.
    DutyTooltip* window = DutyTooltip::instance();
    if (!window || window->Owner() != this) return;
    // Pictures only: which parts show stays as the opening decided.
    window->iconBackground->SetSprite(icon);
    // The names are shifted by one here: the tooltip's icon is the window's background, and its
    // icon2 is the window's icon.
    window->icon->SetSprite(icon2);
    window->thirdIcon->SetSprite(icon3);
    window->gearIcon->SetSprite(secondaryIcon);
    window->rankIcon->SetSprite(rankIcon);
}

// Stores the parts that the card overloads of SetTooltip have in common. The main icon isn't among
// them, because two overloads get it later from a photo request.
void TagTooltip::StoreCard(const std::string& name, const std::string& body, std::shared_ptr<engine::Sprite> layer2,
                           std::shared_ptr<engine::Sprite> layer3, std::shared_ptr<engine::Sprite> secondary) {
    title = name;
    text = body;
    icon2 = std::move(layer2);
    icon3 = std::move(layer3);
    secondaryIcon = std::move(secondary);
}

// Title and lines are written first, then the pictures, then the status if asked for. Overloads
// that take no status pass false, so the window's status is left alone.
void TagTooltip::WriteCardIntoWindow(bool withStatus) const {
    WriteIntoWindow(true);
    WritePicturesIntoWindow();
    if (DutyTooltip* window = DutyTooltip::instance(); withStatus && window && window->Owner() == this)
        window->SetStatus(status);
}

// Sets a card with skill lines. The stored status and blockedBy keep their earlier values, as this
// overload doesn't take them.
void TagTooltip::SetTooltip(const std::string& name, const std::string& body, std::shared_ptr<engine::Sprite> layer1,
                            std::shared_ptr<engine::Sprite> layer2, std::shared_ptr<engine::Sprite> layer3,
                            std::shared_ptr<engine::Sprite> secondary, const std::vector<Skill>& lines,
                            std::shared_ptr<engine::Sprite> rank) {
    StoreCard(name, body, std::move(layer2), std::move(layer3), std::move(secondary));
    icon = std::move(layer1);
    skills = lines;
    rankIcon = std::move(rank);
    WriteCardIntoWindow(false);
}

// Sets a card with status and blocking text. The skill lines stored earlier stay and are written
// to the window again with the new body.
void TagTooltip::SetTooltip(const std::string& name, const std::string& body, std::shared_ptr<engine::Sprite> layer1,
                            std::shared_ptr<engine::Sprite> layer2, std::shared_ptr<engine::Sprite> layer3,
                            std::shared_ptr<engine::Sprite> secondary, std::shared_ptr<engine::Sprite> rank,
                            const std::string& newStatus, const std::string& blocking) {
    StoreCard(name, body, std::move(layer2), std::move(layer3), std::move(secondary));
    icon = std::move(layer1);
    rankIcon = std::move(rank);
    blockedBy = blocking;
    status = newStatus;
    WriteCardIntoWindow(true);
}

// Once the photo is stored, the window's background is refreshed. The callback holds the life
// token weakly and tests it before touching this, since the request can finish after the tooltip
// is gone.
void TagTooltip::StartPhoto(const std::shared_ptr<PersonDetails>& person) {
    SetIconAsync(person, [alive = std::weak_ptr<char>(life_.token), this] {
        if (!alive.expired()) SetPrimaryIcon();
    });
}

// The card is written without waiting for the photo: until that arrives, icon still holds the
// earlier picture. The rank icon and skill lines also stay as they were.
void TagTooltip::SetTooltip(const std::string& name, const std::string& body, const std::shared_ptr<PersonDetails>& person,
                            std::shared_ptr<engine::Sprite> layer2, std::shared_ptr<engine::Sprite> layer3,
                            std::shared_ptr<engine::Sprite> secondary, const std::string& newStatus,
                            const std::string& blocking) {
    StoreCard(name, body, std::move(layer2), std::move(layer3), std::move(secondary));
    StartPhoto(person);
    blockedBy = blocking;
    status = newStatus;
    WriteCardIntoWindow(true);
}

// The photo counterpart of the overload with skill lines. Status, blockedBy and the rank icon keep
// their stored values.
void TagTooltip::SetTooltip(const std::string& name, const std::string& body, const std::shared_ptr<PersonDetails>& person,
                            std::shared_ptr<engine::Sprite> layer2, std::shared_ptr<engine::Sprite> layer3,
                            std::shared_ptr<engine::Sprite> secondary, const std::vector<Skill>& lines) {
    StoreCard(name, body, std::move(layer2), std::move(layer3), std::move(secondary));
    StartPhoto(person);
    skills = lines;
    WriteCardIntoWindow(false);
}

// Stores the person's photo as the icon when the request ends and then calls onEnd. With no
// person, or when the request is cancelled or fails, the old icon stays and onEnd isn't called.
void TagTooltip::SetIconAsync(const std::shared_ptr<PersonDetails>& person, std::function<void()> onEnd) {
    if (!person) return;
    AsyncTask<std::shared_ptr<engine::Sprite>> photo = person->GetPhotoAsync();
    photo.OnCompleted([photo, alive = std::weak_ptr<char>(life_.token), this, onEnd = std::move(onEnd)]() mutable {
        // This test must come before any use of a member, since the tooltip may have been
        // destroyed while the photo was loading.
        if (alive.expired()) return;
        if (photo.IsCanceled()) {
            engine::Log::Error("TagTooltip photo request cancelled");
            return;
        }
        if (photo.IsFaulted()) {
            engine::Log::Error("TagTooltip photo request failed");
            return;
        }
        // The result is read only after both the cancelled and the failed case have been ruled
        // out.
        icon = photo.Result();
        if (onEnd) onEnd();
    });
}

// When the photo comes in, only the background picture has changed, so the rest of the window is
// left alone. If another tooltip owns the window by then, the photo just stays stored.
void TagTooltip::SetPrimaryIcon() const {
    DutyTooltip* window = DutyTooltip::instance();
    if (window && window->Owner() == this) window->iconBackground->SetSprite(icon);
}

// Passes the title and lines through AsWindowContent, so an open window gets the same translated
// title and body line as a newly opened one. Callers that leave the title unchanged pass false.
void TagTooltip::WriteIntoWindow(bool withTitle) const {
    DutyTooltip* window = DutyTooltip::instance();
    if (!window || window->Owner() != this) return;
    if (withTitle) window->title->SetText(AsWindowContent().title);
    // The body is the window's first line, before the bars.
    window->UpdateSkillList(AsWindowContent().skills);
}

// Changes body and status but leaves the title. The status is stored for AsWindowContent, which
// reads it when the window is next opened.
void TagTooltip::SetTooltip(const std::string& body, const std::string& newStatus) {
    text = body;
    status = newStatus;
    WriteIntoWindow(false);
}

// The marker word makes AsWindowContent leave the status part out, so the tooltip opens with its
// name and any body and lines it already has.
void TagTooltip::SetTooltipName(const std::string& name) {
    title = name;
    status = "hide";
    WriteIntoWindow(true);
}

// The price takes the place of the status, formatted as currency, and the bonuses become the bars
// below the description. The pictures are not touched.
void TagTooltip::SetEquipmentTooltip(const std::string& name, const std::string& description,
                                     const std::vector<Skill>& bonuses, std::int32_t price) {
    title = name;
    text = description;
    skills = bonuses;
    status = CurrencyCharacters::GetFormattedAmount(price);
    WriteIntoWindow(true);
}

void TagTooltip::ShowOnHover(engine::Widget& target, const TagTooltip& body) {
    // The hover callbacks keep this plain pointer, so body has to live as long as target can be
    // hovered. In return, changes to body, including its enabled flag, count at the next hover
    // without a new call. The same pointer serves as the window's owner, which the write methods
    // compare with this.
    const TagTooltip* shown = &body;
    TooltipTrigger::OpenOnHover(
        target,
        [shown](const engine::PointerEventData& data) {
            DutyTooltip* window = DutyTooltip::instance();
            if (window && shown->enabled) window->Show(shown->AsWindowContent(), data.position, shown);
        },
        [shown] {
            if (DutyTooltip* window = DutyTooltip::instance()) window->Hide(shown);
        });
}
