#include "ui/management/shops/PredefinedSquadsPanel.h"

#include "city/area/District.h"
#include "model/game/LevelData.h"
#include "ui/management/shops/RowWidgets.h"

#include <algorithm>
#include <typeinfo>

#include "app/state/GameStateServices.h"
#include "city/view/ViewData.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "foundation/ui/ButtonAssignment.h"
#include "foundation/text/CurrencyCharacters.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/TeamMember.h"
#include "onsite/rules/OnsiteLogic.h"
#include "ui/duty/unitpanels/UnitLook.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/members/TeamMemberSkillTooltip.h"
#include "ui/toolkit/pictures/PersonImage.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {
using ObjectType = ManagementObject::ObjectType;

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

void PredefinedSquadTeamMemberTag::UpdateElementData(const std::shared_ptr<PredefinedSquadTeamMember>& offered) {
    if (!offered || !offered->teamMember) return;
    const TeamMember& member = *offered->teamMember;
    // The offered member's face, else the picture of their kind.
    portrait->SetSprite(member.appearance && member.appearance->photo ? member.appearance->photo
                                                                     : PackagedUnitColors().GetSpriteForTeamMember(&member));
    const GearType* gear = offered->gearType.get();
    gearIcon->SetSprite(gear ? GameContent::instance().GetSprite(*gear) : nullptr);
    gearGo->SetActive(member.canUseGear);
    if (member.appearance) {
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
    gearTooltipTrigger.text = gear ? Text("text.descriptions." + gear->Id) : std::string();
    gearTooltipTrigger.status = "hide";
    gearTooltipTrigger.skills.clear();
    if (!gear) return;
    for (int k = 0; k <= static_cast<int>(EquipmentBonus::ARMOR_SICKNESS); ++k) {
        const auto kind = static_cast<EquipmentBonus>(k);
        const float total = gear->SumBonus(kind);
        if (kind == EquipmentBonus::NONE || total == 0) continue;
        const std::string kindName = engine::typeOf<EquipmentBonus>()->EnumNameOf(k);
        const std::string name = TeamMemberTag::BonusLineName(kindName);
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
    unavailableLabel = PlaceInert<engine::Panel>(*this, "Unavailable", {280, 104}, {0, 0});
    std::static_pointer_cast<engine::Panel>(unavailableLabel)->color = {0, 0, 0, 0.5f};
    unavailableLabel->SetActive(false);
    button = buy;
    buttonInteractableChange = std::make_unique<ButtonInteractableChange>(button);
    ButtonAssignment::Assign(*button, [this] { BuySquad(); }, ClickType::BUY, [this] { return CanBuySquad(); });
    // The bundle's vehicle tells the bundle; the buy button why it is blocked.
    TagTooltip::ShowOnHover(*background, infoTooltipTrigger);
    TagTooltip::ShowOnHover(*button, notEnoughFoundsTooltipTrigger);
}

void PredefinedSquadLabel::OnSetupElementData() {
    updated_ = LevelDataHelper::PredefinedSquadUpdated.Subscribe(
        [this](const std::shared_ptr<PredefinedSquad>& bundle) { UpdateElementData(bundle); });
}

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
    bundle->SetPrice(0);
    // Named by the bundle, so that scripts can find an offer.
    name = bundle->id;
    const GameContent& content = GameContent::instance();
    const VehicleType* vehicle = content.GetVehicleTypeById(bundle->vehicleType);
    if (vehicle) vehicleIcon.SetVehicle(*vehicle);
    notEnoughFoundsTooltipTrigger.text = Text("text.descriptions.NOT ENOUGH MONEY");
    notEnoughFoundsTooltipTrigger.status = "hide";
    squadName->SetText(Text("text.names." + bundle->id));

    // The people: the first of the member shop of exactly the member's class
    // not already chosen for this offer.
    teamMembers.clear();
    auto game = LevelDataHelper::GetLevelData();
    for (const PredefinedSquadMember& wanted : bundle->members) {
        if (!game) break;
        const std::type_info& cls = GetMemberClassType(wanted.memberType);
        std::shared_ptr<TeamMember> chosen;
        for (const auto& person : game->buyableMembers) {
            auto member = std::dynamic_pointer_cast<TeamMember>(person);
            if (!member) continue;
            const TeamMember& candidate = *member;
            if (typeid(candidate) != cls) continue;
            const bool taken = std::any_of(teamMembers.begin(), teamMembers.end(),
                                           [&](const auto& t) { return t->teamMember == member; });
            if (!taken) {
                chosen = member;
                break;
            }
        }
        if (!chosen) continue;
        const std::string gearId = wanted.gearType.empty() ? chosen->DefaultGear() : wanted.gearType;
        teamMembers.push_back(std::make_shared<PredefinedSquadTeamMember>(
            PredefinedSquadTeamMember{chosen, content.GetGearTypeShared(gearId)}));
    }
    const int seats = vehicle ? vehicle->TeammembersSeats : 0;
    UpdateEmptySeats(seats - static_cast<int>(teamMembers.size()));
    squadMembersList->UpdateList(teamMembers);
    // Again with the bundle's vehicle, for the efficiencies in the tooltips.
    for (int i = 0; i < membersRoot->childCount(); ++i)
        if (auto* tag = dynamic_cast<PredefinedSquadTeamMemberTag*>(membersRoot->GetChild(i))) {
            tag->vehicle = vehicle;
            if (tag->IsBound()) tag->UpdateElementData(tag->Element);
        }
    for (auto& seat : emptySeats)
        if (seat->activeSelf()) seat->SetAsLastSibling();

    if (vehicle) bundle->IncreasePrice(vehicle->Price);
    for (const auto& t : teamMembers) {
        bundle->IncreasePrice(t->teamMember->GetPriceWithoutGear());
        if (t->gearType) bundle->IncreasePrice(t->gearType->Price);
    }
    squadPrice->SetText(CurrencyCharacters::GetFormattedAmountWithSpace(bundle->Price));

    SetBuyable(teamMembers.size() == bundle->members.size() && !VehiclePanel::PurchasesLocked());

    if (vehicle) {
        speed->SetText(std::to_string(static_cast<int>(vehicle->MaxSpeed)));
        memberSeats->SetText(std::to_string(vehicle->TeammembersSeats));
        TransportFigure::Of(*vehicle).ShowIn(*transportIcon, *transportText);
        infoTooltipTrigger.skills = NewSquadLabel::GetSkills(*vehicle);
    }
    infoTooltipTrigger.text = Text("text.descriptions." + bundle->id);
    infoTooltipTrigger.status = "hide";
    SetAssignButtonMaterial();
}

void PredefinedSquadLabel::SetBuyable(bool value) {
    buyable = value;
    unavailableLabel->SetActive(!value);
}

void PredefinedSquadLabel::SetAssignButtonMaterial() {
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
    std::vector<PredefinedSquadTeamMember> members;
    for (const auto& t : teamMembers) members.push_back(*t);
    if (ManagementController* c = ManagementController::instance()) c->Buy(Element, &members);
}

// --- the shop ------------------------------------------------------------------------------------

void PredefinedSquadsPanel::Awake() {
    SceneSingleton<PredefinedSquadsPanel>::Awake();
    subscriptions_.push_back(ViewData::FilterUpdated.Subscribe(
        [this](bool filterSquads, ObjectType mode, District* district) { Filter(filterSquads, mode, district); }));
    subscriptions_.push_back(LevelDataHelper::PredefinedSquadListUpdate.Subscribe([this] { UpdatePredefinedSquadList(); }));
    subscriptions_.push_back(LevelDataHelper::MoneyUpdated.Subscribe([this](int32_t m) { UpdateBuyButtonMaterial(m); }));
    subscriptions_.push_back(ProgressData::UnlockedVehicles.Subscribe([this](const auto&) {
        if (squadsUnlocked) CheckPredefinedSquadsAvailability(LevelDataHelper::GetProgressData());
    }));
    subscriptions_.push_back(ProgressData::UnlockedGears.Subscribe([this](const auto&, const auto*) {
        if (squadsUnlocked) CheckPredefinedSquadsAvailability(LevelDataHelper::GetProgressData());
    }));
    subscriptions_.push_back(ProgressData::UnlockedFeatures.Subscribe([this](ProgressData& p) { UpdateProgress(p); }));
    subscriptions_.push_back(VehiclesSelector::UpdateVehicleShopSortOrder.Subscribe(
        [this](VehiclePanel::SortOrder order) { Sort(order); }));
}

void PredefinedSquadsPanel::Start() {
    if (LevelDataHelper::GetLevelData()) UpdateProgress(LevelDataHelper::GetProgressData());
}

void PredefinedSquadsPanel::OnDestroy() {
    subscriptions_.clear();
    SceneSingleton<PredefinedSquadsPanel>::OnDestroy();
}

bool PredefinedSquadsPanel::CheckIfSomethingChanged(const ProgressData& p) const {
    return p.advancedMembersUnlock != advancedTeamMembers || p.predefinedSquadsUnlocked != squadsUnlocked ||
           p.dogUnlock != dog || p.defuseRobotUnlock != robot;
}

void PredefinedSquadsPanel::UpdateProgress(ProgressData& progress) {
    try {
        if (!progress.predefinedSquadsUnlocked) return;
        if (!CheckIfSomethingChanged(progress)) return;
        CheckPredefinedSquadsAvailability(progress);
        // Kept only once the squads are in: after a failure the next update tries again.
        advancedTeamMembers = progress.advancedMembersUnlock;
        squadsUnlocked = progress.predefinedSquadsUnlocked;
        dog = progress.dogUnlock;
        robot = progress.defuseRobotUnlock;
    } catch (const std::exception& e) {
        engine::Log::Error("exceptiontry catch durning PredefinedSquadsPanel");
        engine::Log::Exception(e);
    }
}

void PredefinedSquadsPanel::LoadWaitingSquads() {
    if (waitingLoaded) return;
    waitingLoaded = true;
    if (auto bundles = GameContent::instance().GetPredefinedSquads()) waitingSquads = *bundles;
}

void PredefinedSquadsPanel::CheckPredefinedSquadsAvailability(ProgressData& progress) {
    LoadWaitingSquads();
    BundleUnlocks unlocks;
    for (const auto& v : progress.unlockedVehicles)
        if (v) unlocks.unlockedVehicleIds.push_back(v->ofTypeId);
    unlocks.unlockedGears = std::make_shared<std::vector<std::shared_ptr<GearType>>>(progress.unlockedGears);
    unlocks.advancedMembersUnlock = progress.advancedMembersUnlock;
    unlocks.dogUnlock = progress.dogUnlock;
    unlocks.defuseRobotUnlock = progress.defuseRobotUnlock;
    bool moved = false;
    for (int i = static_cast<int>(waitingSquads.size()) - 1; i >= 0; --i) {
        try {
            const auto bundle = waitingSquads[static_cast<std::size_t>(i)];
            if (!bundle || !bundle->IsAvailable(unlocks)) continue;
            unlockedSquads.push_back(bundle);
            waitingSquads.erase(waitingSquads.begin() + i);
            moved = true;
        } catch (const std::exception& e) {
            engine::Log::Error("PredefineSquads unlockedSquads try catch");
            engine::Log::Exception(e);
        }
    }
    // Squads moved by an earlier pass whose list update failed are still to show.
    if (moved) listBehind_ = true;
    if (!listBehind_) return;
    UpdatePredefinedSquadList();
    listBehind_ = false;
}

void PredefinedSquadsPanel::UpdatePredefinedSquadList() {
    std::vector<std::shared_ptr<PredefinedSquad>> items = unlockedSquads;
    if (sorted)
        std::stable_sort(items.begin(), items.end(), [order = VehiclePanel::ToModelOrder(VehiclePanel::VehicleSortOrder)](
                                                         const auto& a, const auto& b) {
            return PredefinedSquad::Compare(a.get(), b.get(), order) < 0;
        });
    UpdateList(items);
    // The offers that cannot be bought go last.
    std::stable_partition(items.begin(), items.end(), [this](const auto& b) {
        PredefinedSquadLabel* row = RowOf(b);
        return !row || row->buyable;
    });
    UpdateList(items);
    FiltersDirty();
}

void PredefinedSquadsPanel::UpdateBuyButtonMaterial(int32_t) {
    for (const auto& bundle : Items())
        if (PredefinedSquadLabel* row = RowOf(bundle)) row->SetAssignButtonMaterial();
}

void PredefinedSquadsPanel::Filter(bool, ObjectType mode, District*) {
    filterMode = mode;
    FiltersDirty();
}

bool PredefinedSquadsPanel::IsFiltered(const std::shared_ptr<PredefinedSquad>& bundle) const {
    if (!bundle) return true;
    return filterMode != ObjectType::NONE && bundle->type != filterMode;
}

void PredefinedSquadsPanel::Sort(VehiclePanel::SortOrder order) {
    VehiclePanel::VehicleSortOrder = order;
    sorted = true;
    UpdatePredefinedSquadList();
}

std::vector<std::shared_ptr<PredefinedSquad>> PredefinedSquadsPanel::RowOrder() const {
    std::vector<std::shared_ptr<PredefinedSquad>> order;
    auto root = ContentRoot.lock();
    if (!root) return order;
    for (int i = 0; i < root->childCount(); ++i)
        if (auto* row = dynamic_cast<PredefinedSquadLabel*>(root->GetChild(i)); row && row->IsBound())
            order.push_back(row->Element);
    return order;
}

PredefinedSquadsPanel* PredefinedSquadsPanel::Build(engine::GameObject& host, engine::Widget& frame) {
    RowWidgets::RegisterTemplate<PredefinedSquadLabel>();
    RowWidgets::RegisterTemplate<PredefinedSquadTeamMemberTag>();
    std::shared_ptr<engine::Widget> content;
    auto scroll = RowWidgets::ListScroll(frame, "PredefinedSquads", content);
    scroll->Stretch(4, 4, 4, 40);
    auto* panel = host.AddComponent<PredefinedSquadsPanel>();
    panel->ContentRoot = content;
    panel->listObject = scroll;
    return panel;
}
