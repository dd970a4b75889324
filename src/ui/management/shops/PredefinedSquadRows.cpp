// The bundle shop's rows: a bundle and its offered members, apart from the
// shop's panel so that neither file takes long to compile.
#include "ui/management/shops/PredefinedSquadsPanel.h"

#include "model/game/LevelData.h"
#include "ui/management/shops/RowWidgets.h"

#include <algorithm>
#include <typeinfo>

#include "app/state/GameStateServices.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/ui/ButtonAssignment.h"
#include "foundation/text/CurrencyCharacters.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/TeamMember.h"
#include "onsite/rules/OnsiteLogic.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/members/TeamMemberSkillTooltip.h"
#include "ui/toolkit/pictures/PersonImage.h"
#include "model/people/PersonDetails.h"

namespace {
std::string Text(const std::string& key) { return GameStateServices::Text(key); }

using RowWidgets::PlaceInert;
using RowWidgets::RowText;
}  // namespace

// --- one offered member --------------------------------------------------------------------------

PredefinedSquadTeamMemberTag::PredefinedSquadTeamMemberTag() : ListElement("PredefinedTeamMemberTag") {
    color = {0.20f, 0.26f, 0.36f, 1};
    SetSizeDelta({30, 46});
    SetPreferredWidth(30);
    SetPreferredHeight(46);
    portrait = PlaceInert<engine::Image>(*this, "Portrait", {26, 26}, {2, -2});
    gearGo = PlaceInert<engine::Widget>(*this, "Gear", {18, 14}, {6, -31});
    gearIcon = PlaceInert<engine::Image>(*gearGo, "GearIcon", {14, 12}, {2, -1});
    TagTooltip::ShowOnHover(*portrait, tooltipTrigger);
    TagTooltip::ShowOnHover(*gearGo, gearTooltipTrigger);
}

// Runs more than once for the same offer: the list fills the tag first, then the bundle's row sets
// the vehicle and calls this again. Whatever is filled in here must therefore be replaced, not
// added to.
void PredefinedSquadTeamMemberTag::UpdateElementData(const std::shared_ptr<PredefinedSquadTeamMember>& offered) {
    if (!offered || !offered->teamMember) return;
    const TeamMember& member = *offered->teamMember;
    // The offered member's face, else the picture of their kind.
    portrait->SetSprite(member.appearance && member.appearance->photo ? member.appearance->photo
                                                                     : PackagedUnitColors().GetSpriteForTeamMember(&member));
    const GearType* gear = offered->gearType.get();
    gearIcon->SetSprite(gear ? GameContent::instance().GetSprite(*gear) : nullptr);
    // A person who cannot use gear shows no gear box, even if the offer names a piece.
    gearGo->SetActive(member.canUseGear);
    if (member.appearance) {
        // The callback copies both pointers and does not refer to this tag. It passes the offered
        // gear and the bundle's vehicle, so the skill lines are worked out for the offer.
        const VehicleType* v = vehicle;
        TeamMemberSkillTooltip::SetTooltipDescription(
            member, tooltipTrigger.skills,
            [gear, v](const TeamMember& m, OnsiteItemType t) { return OnsiteLogic::GetWorkReduction(m, t, gear, v); },
            false);
        tooltipTrigger.enabled = true;
        // The card shows the face from its parts and the offered gear.
        const PersonImageProxy::Parts parts = PersonImageProxy::ChosenParts(*member.appearance);
        tooltipTrigger.SetTooltip(member.appearance->FullName(), std::string(), member.appearance, parts.hat,
                                  parts.mask ? parts.mask : parts.mask2, member.canUseGear ? gearIcon->sprite : nullptr,
                                  tooltipTrigger.skills);
        tooltipTrigger.status =
            Text("text.descriptions.Upkeep") + CurrencyCharacters::GetFormattedAmountWithSpace(member.Salary());
    }
    // An offer without gear leaves the text empty, and the cleared skills below keep lines of an
    // earlier offer from staying.
    gearTooltipTrigger.text = gear ? Text("text.descriptions." + gear->Id) : std::string();
    gearTooltipTrigger.status = "hide";
    // Without this the second update of the same offer would list each bonus twice.
    gearTooltipTrigger.skills.clear();
    if (!gear) return;
    // The loop counts on the kinds being numbered without gaps from zero and on ARMOR_SICKNESS
    // being the last; a kind added after it would not be listed until this bound is moved.
    for (int k = 0; k <= static_cast<int>(EquipmentBonus::ARMOR_SICKNESS); ++k) {
        const auto kind = static_cast<EquipmentBonus>(k);
        const float total = gear->SumBonus(kind);
        // NONE is no real bonus, and a kind whose total is zero would only add an empty line.
        if (kind == EquipmentBonus::NONE || total == 0) continue;
        const std::string kindName = engine::typeOf<EquipmentBonus>()->EnumNameOf(k);
        const std::string name = TeamMemberTag::BonusLineName(kindName);
        // A kind without a translated name is logged and left out, and the rest are still listed.
        if (name.empty()) {
            engine::Log::Error("no translation for equipment bonus: " + kindName);
            continue;
        }
        gearTooltipTrigger.skills.emplace_back(name, total, 1);
    }
}

// --- one bundle ----------------------------------------------------------------------------------

PredefinedSquadLabel::PredefinedSquadLabel() : SquadLabelTemplate("PredefinedSquadLabel") {
    color = {0.12f, 0.15f, 0.22f, 1};
    SetSizeDelta({280, 104});
    SetPreferredHeight(104);
    raycastTarget = true;
    squadName = RowText(*this, "SquadName", 13, {180, 18}, {4, -4});
    squadPrice = RowText(*this, "SquadPrice", 12, {90, 18}, {186, -4});
    auto background = PlaceInert<engine::Image>(*this, "VehicleBackground", {64, 40}, {4, -26});
    auto icon = PlaceInert<engine::Image>(*background, "VehicleIcon", {60, 30}, {2, -5});
    vehicleIcon.Background = background;
    vehicleIcon.Icon = icon;
    // Member tags and empty-seat markers share this one row, which is why the markers have to be
    // moved behind the tags after each update.
    membersRoot = RowWidgets::MembersRow(*this, {204, 48}, {72, -26}, kSeatMarkers, emptySeats);
    squadMembersList = std::make_unique<PredefinedSquadMembersList>();
    squadMembersList->ContentRoot = membersRoot;
    speed = RowText(*this, "Speed", 11, {50, 16}, {4, -80});
    memberSeats = RowText(*this, "MemberSeats", 11, {30, 16}, {58, -80});
    transportIcon = PlaceInert<engine::Image>(*this, "TransportIcon", {16, 16}, {92, -80});
    transportText = RowText(*this, "TransportText", 11, {50, 16}, {112, -80});
    auto buy = PlaceInert<engine::Button>(*this, "BuyButton", {90, 22}, {186, -78});
    buy->color = {0.70f, 0.24f, 0.12f, 1};  // its light caption reads at 4.5:1
    buy->raycastTarget = true;
    auto caption = RowText(*buy, "Text", 12, {90, 22}, {0, 0});
    GameStateServices::Localize(caption, "text.descriptions.BUY");
    caption->alignment = engine::TextAnchor::MiddleCenter;
    // Laid over the whole 280 by 104 row and made after the other parts, so that it dims all of
    // them while the offer cannot be had.
    unavailableLabel = PlaceInert<engine::Panel>(*this, "Unavailable", {280, 104}, {0, 0});
    std::static_pointer_cast<engine::Panel>(unavailableLabel)->color = {0, 0, 0, 0.5f};
    unavailableLabel->SetActive(false);
    button = buy;
    buttonInteractableChange = std::make_unique<ButtonInteractableChange>(button);
    // The button asks CanBuySquad as its condition, and BuySquad tests availability once more
    // itself, so both must agree on what blocks a sale.
    ButtonAssignment::Assign(*button, [this] { BuySquad(); }, ClickType::BUY, [this] { return CanBuySquad(); });
    // The bundle's vehicle tells the bundle; the buy button why it is blocked.
    TagTooltip::ShowOnHover(*background, infoTooltipTrigger);
    TagTooltip::ShowOnHover(*button, notEnoughFoundsTooltipTrigger);
}

// The event tells of an update to any bundle; UpdateElementData drops those that are not this
// row's own.
void PredefinedSquadLabel::OnSetupElementData() {
    updated_ = LevelDataHelper::PredefinedSquadUpdated.Subscribe(
        [this](const std::shared_ptr<PredefinedSquad>& bundle) { UpdateElementData(bundle); });
}

// A kind without a case here is logged and treated as a policeman, so the offer still gets
// someone. A new kind needs a case of its own. The returned reference stays valid for the whole
// run, as type information does.
const std::type_info& PredefinedSquadLabel::GetMemberClassType(MemberType kind) {
    switch (kind) {
        case MemberType::POLICEMAN: return typeid(Policeman);
        case MemberType::FIREMAN: return typeid(Fireman);
        case MemberType::MEDIC: return typeid(Medic);
        case MemberType::POLICE_SERGEANT: return typeid(PoliceSergeant);
        case MemberType::FIRE_SERGEANT: return typeid(FireSergeant);
        case MemberType::DOCTOR: return typeid(Doctor);
        case MemberType::DOG: return typeid(Dog);
        case MemberType::ROBOT: return typeid(DefuseRobot);
        default: break;
    }
    engine::Log::Error("Member type: " + engine::typeOf<MemberType>()->EnumNameOf(static_cast<int64_t>(kind)) +
                       " is not handel in GetMemberClassType, policeman will be used");
    return typeid(Policeman);
}

void PredefinedSquadLabel::UpdateElementData(const std::shared_ptr<PredefinedSquad>& bundle) {
    if (!bundle || bundle != Element) return;
    // The price is summed afresh further down; without the reset each update would add the whole
    // sum to the last one.
    bundle->SetPrice(0);
    // Named by the bundle, so that scripts can find an offer.
    name = bundle->id;
    const GameContent& content = GameContent::instance();
    // An unknown vehicle type gives null here. The bundle then counts no seats and no vehicle
    // price, and the people are still chosen.
    const VehicleType* vehicle = content.GetVehicleTypeById(bundle->vehicleType);
    if (vehicle) vehicleIcon.SetVehicle(*vehicle);
    notEnoughFoundsTooltipTrigger.text = Text("text.descriptions.NOT ENOUGH MONEY");
    notEnoughFoundsTooltipTrigger.status = "hide";
    squadName->SetText(Text("text.names." + bundle->id));

    // The people: the first of the member shop of exactly the member's class
    // not already chosen for this offer.
    teamMembers.clear();
    // Without level data nobody is chosen, so an offer that wants people ends up not buyable.
    auto game = LevelDataHelper::GetLevelData();
    for (const PredefinedSquadMember& wanted : bundle->members) {
        if (!game) break;
        const std::type_info& cls = GetMemberClassType(wanted.memberType);
        std::shared_ptr<TeamMember> chosen;
        for (const auto& person : game->buyableMembers) {
            auto member = std::dynamic_pointer_cast<TeamMember>(person);
            if (!member) continue;
            const TeamMember& candidate = *member;
            // This compares the object's actual class, so a person of a class derived from the
            // wanted one is not taken. The dynamic cast above only sorts out those who are not
            // team members.
            if (typeid(candidate) != cls) continue;
            // If two policemen are wanted and the shop holds A and B, the first place takes A, and
            // the second skips A and takes B. With A alone the second place stays open, and 1
            // person against 2 wanted makes the row unavailable.
            const bool taken = std::any_of(teamMembers.begin(), teamMembers.end(),
                                           [&](const auto& t) { return t->teamMember == member; });
            if (!taken) {
                chosen = member;
                break;
            }
        }
        if (!chosen) continue;
        // A bundle that names no gear gets the person's own default. The lookup's result may be
        // null, which the price and the tag both allow for.
        const std::string gearId = wanted.gearType.empty() ? chosen->DefaultGear() : wanted.gearType;
        teamMembers.push_back(std::make_shared<PredefinedSquadTeamMember>(
            PredefinedSquadTeamMember{chosen, content.GetGearTypeShared(gearId)}));
    }
    const int seats = vehicle ? vehicle->TeammembersSeats : 0;
    // With 4 seats and 3 people chosen, one seat is left to mark as empty.
    UpdateEmptySeats(seats - static_cast<int>(teamMembers.size()));
    squadMembersList->UpdateList(teamMembers);
    // Again with the bundle's vehicle, for the efficiencies in the tooltips.
    for (int i = 0; i < membersRoot->childCount(); ++i)
        if (auto* tag = dynamic_cast<PredefinedSquadTeamMemberTag*>(membersRoot->GetChild(i))) {
            // Set before the update, because the tag reads its vehicle while filling the tooltip.
            // Tags without an element are only given the vehicle.
            tag->vehicle = vehicle;
            if (tag->IsBound()) tag->UpdateElementData(tag->Element);
        }
    // Filling the list can put tags behind the markers, so the visible markers go to the end and
    // the people stand first.
    for (auto& seat : emptySeats)
        if (seat->activeSelf()) seat->SetAsLastSibling();

    // A vehicle at 1000 with two people at 200 each, both with gear at 50, gives 1000 + 2 * (200 +
    // 50) = 1500. The person's price is taken without gear, so that the offered gear is not
    // counted on top of their own.
    if (vehicle) bundle->IncreasePrice(vehicle->Price);
    for (const auto& t : teamMembers) {
        bundle->IncreasePrice(t->teamMember->GetPriceWithoutGear());
        if (t->gearType) bundle->IncreasePrice(t->gearType->Price);
    }
    squadPrice->SetText(CurrencyCharacters::GetFormattedAmountWithSpace(bundle->Price));

    // One unfilled place is enough to block the offer, since it is sold only as a whole. The
    // purchase lock is read at this moment, and is asked again when the player buys.
    SetBuyable(teamMembers.size() == bundle->members.size() && !VehiclePanel::PurchasesLocked());

    if (vehicle) {
        speed->SetText(std::to_string(static_cast<int>(vehicle->MaxSpeed)));
        memberSeats->SetText(std::to_string(vehicle->TeammembersSeats));
        TransportFigure::Of(*vehicle).ShowIn(*transportIcon, *transportText);
        infoTooltipTrigger.skills = NewSquadLabel::GetSkills(*vehicle);
    }
    infoTooltipTrigger.text = Text("text.descriptions." + bundle->id);
    infoTooltipTrigger.status = "hide";
    // Has to come after the price is summed: the bundle stands at 0 during the update, and the
    // affordability test is given that same bundle.
    SetAssignButtonMaterial();
}

// Covers missing people and the purchase lock only. Lack of money is handled by
// SetAssignButtonMaterial and does not dim the row.
void PredefinedSquadLabel::SetBuyable(bool value) {
    buyable = value;
    unavailableLabel->SetActive(!value);
}

void PredefinedSquadLabel::SetAssignButtonMaterial() {
    // A row without an element counts as not affordable. The tooltip on the buy button is enabled
    // just when the money is lacking, and can change on a money update without refilling the row.
    const bool affordable = Element && LevelDataHelper::CanBuy(*Element);
    notEnoughFoundsTooltipTrigger.enabled = !affordable;
    buttonDefaultMaterial = affordable;
}

bool PredefinedSquadLabel::CanBuySquad() const {
    ManagementController* c = ManagementController::instance();
    return buyable && !VehiclePanel::PurchasesLocked() && c && c->CanBuy(Element);
}

void PredefinedSquadLabel::BuySquad() {
    if (!Element) return;
    engine::Log::Info("Bought " + Element->id);
    // An offer short of people, or the story's equipment lock, is not sold.
    if (!buyable || VehiclePanel::PurchasesLocked()) {
        engine::Log::Info("Predefined squad purchase refused: " + Element->id + " is not available");
        return;
    }
    // The offers are copied, so an update that refills teamMembers during the purchase does not
    // change what is being bought. The list is local, and the pointer to it is good only while Buy
    // runs.
    std::vector<PredefinedSquadTeamMember> members;
    for (const auto& t : teamMembers) members.push_back(*t);
    if (ManagementController* c = ManagementController::instance()) c->Buy(Element, &members);
}
