/*
 * Builds and fills the widgets that show one unit and one crew member. A unit row is made once by
 * Build and then bound by UpdateElementData, which draws the squad's data and subscribes to its
 * water and seat events. Those handlers keep no values of their own: they read the squad again
 * through Live() and redraw the bar or the dots. RemoveUnit ends the binding when the row is
 * despawned. SetForSelectedUnit works on what UpdateElementData has already set, so it has to run
 * after it. The crew tag has no subscriptions and shows the member as it was at the last fill.
 */
#include "ui/duty/unitpanels/UnitRows.h"

#include <algorithm>
#include <cctype>

#include "app/state/LEManager.h"
#include "engine/log/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "engine/reflect/Reflect.h"
#include "ui/duty/root/DutyWidgets.h"
#include "ui/duty/mapoverlays/DutyTooltip.h"
#include "model/squads/Squad.h"
#include "ui/duty/root/FlatIcons.h"
#include "ui/duty/unitpanels/UnitsListSort.h"

// Only the name is given here; the function itself is installed from outside. UpdateElementData
// calls it for a member that has an appearance.
SeamFn<std::vector<Skill>(const TeamMember&)> SelectedUnitTeamMemberTag::memberSkills{
    "SelectedUnitTeamMemberTag::memberSkills"};

using engine::Color;
using ObjectType = ManagementObject::ObjectType;

namespace {

// Both the widest a water bar may get and the scale for smaller tanks: a capacity of 40 fills it.
constexpr float kWaterBarWidth = 150;

// Placed widgets are no pointer targets of their own here.
template <class W>
std::shared_ptr<W> Put(engine::Widget& parent, const char* name, float x, float y, float w, float h) {
    auto widget = DutyWidgets::Put<W>(parent, name, x, y, w, h);
    // Build turns this on again for its button, which has to take the clicks for the whole row.
    widget->raycastTarget = false;
    return widget;
}

// A horizontal line for seat dots. Control and expansion of the children are off so that the dots
// keep their own 10 by 10 size. With a spacing of 3 a dot takes 13, so 8 dots need 8 * 10 + 7 * 3
// = 101 and fit a bar of 110.
std::shared_ptr<engine::Widget> Group(engine::Widget& parent, const char* name, float x, float y, float w, float h) {
    auto group = Put<engine::Widget>(parent, name, x, y, w, h);
    auto& line = group->SetLayoutGroup<engine::HorizontalLayoutGroup>();
    line.SetChildControlHeight(false);
    line.SetChildControlWidth(false);
    line.SetChildForceExpandHeight(false);
    line.SetChildForceExpandWidth(false);
    line.SetSpacing(3);
    return group;
}

}  // namespace

// Only a and b matter; the unit of the item it is called on plays no part.
int UnitRef::Compare(const UnitRef& a, const UnitRef& b) const { return UnitsListSort::Compare(a.unit, b.unit); }

// The faint panel is the empty seat and stays visible in both states. The fill lies on it, inset
// by 1 on each side, and is the only part that ShowFill and HideFill switch.
SeatDot::SeatDot() : engine::Panel("SeatDot") {
    SetSizeDelta({10, 10});
    color = Color{1, 1, 1, 0.25f};
    raycastTarget = false;
    fill = AddChild<engine::Image>("Fill");
    fill->Stretch(1, 1, 1, 1);
    fill->SetSprite(FlatIcons::UnitIcon("seatDot"));
    fill->raycastTarget = false;
}

UnitInfo::UnitInfo(std::string name) : ClickableListElement<UnitRef>(std::move(name)) {
    // Set in the constructor because Build puts this sprite on the vehicle frame, and the tooltips
    // use it again later.
    vehicleBackground = FlatIcons::UnitIcon("vehicleBackground");
}

// Throws the old dots away and makes new ones, so it serves a changed seat count as well as a
// changed occupancy. Filled seats come first: a count of 6 with 4 filled gives four full dots and
// then two empty ones. If filled is larger than count, every dot is full and the surplus is not
// shown; a count of 0 leaves the bar empty.
void UnitInfo::MakeDots(std::vector<std::shared_ptr<SeatDot>>& dots, engine::Widget& parent, int count, int filled) {
    for (auto it = dots.rbegin(); it != dots.rend(); ++it) (*it)->Destroy();
    dots.clear();
    for (int i = 0; i < count; ++i) {
        auto dot = std::make_shared<SeatDot>();
        parent.Attach(dot);
        if (i < filled)
            dot->ShowFill();
        else
            dot->HideFill();
        dots.push_back(dot);
    }
}

void UnitInfo::UpdateElementData(const UnitRef& item) {
    selectedUnit = item.unit;
    live_ = MapObjectRef<ISquadUnit>(item.unit);
    // The unit is read through the plain pointer here, so it must still exist when the row is
    // filled. The later handlers go through Live() instead, because the unit may be gone by then.
    std::shared_ptr<Squad> squad = selectedUnit ? selectedUnit->GetSquad() : nullptr;
    const ::VehicleType* type = squad ? squad->VehicleType() : nullptr;
    if (!type) return;
    vehicleIcon.SetSquad(*squad);
    if (squadName) squadName->SetText(squad->Name);
    // Injured and dead members leave their seats empty.
    if (memberSeatsBar)
        MakeDots(memberSeatDots, *memberSeatsBar, type->TeammembersSeats, static_cast<int>(squad->members.size()));
    if (type->WaterCapacity > 0) {
        if (water) water->SetActive(true);
        Squad* raw = squad.get();
        // The raw pointer is only compared, never followed. It keeps an event of an earlier squad
        // from redrawing a row whose unit now belongs to another one.
        water_ = squad->OnWaterAmountChanged.Subscribe([this, raw] {
            if (Live() && Live()->GetSquad().get() == raw) SetWaterAmount();
        });
        // The tank's bar grows with its capacity up to the row's slot; a
        // large tanker's ran thousands of pixels past the window.
        const float width = std::min(type->WaterCapacity * kWaterBarWidth / 40.0f, kWaterBarWidth);
        if (waterBarTransform) waterBarTransform->SetSizeDelta({width, waterBarTransform->sizeDelta.y});
        if (waterBorderTransform) waterBorderTransform->SetSizeDelta({width, waterBorderTransform->sizeDelta.y});
        // Has to follow the resizing above, since it takes the border's width as the length of a
        // full tank.
        SetWaterAmount();
    } else {
        water_.Disconnect();
        if (water) water->SetActive(false);
    }
    // The row may have shown a vehicle with seats before, so the old subscription is dropped and
    // the seat line hidden. Seats are the last thing filled, which is why returning here skips
    // nothing else.
    if (type->TransportSeats < 1) {
        seats_.Disconnect();
        if (transportSeats) transportSeats->SetActive(false);
        return;
    }
    const ObjectType service = squad->Type();
    if (transportSeatsImage) {
        if (service == ObjectType::MEDICAL) {
            transportSeatsImage->SetSprite(unitInfoIcons->medicalTransport);
            transportSeatsImage->SetSizeDelta({16, 17});
        } else if (service == ObjectType::POLICE || service == ObjectType::ARMY) {
            transportSeatsImage->SetSprite(unitInfoIcons->policeTransport);
            transportSeatsImage->SetSizeDelta({16, 15});
        }
    }
    if (transportSeats) transportSeats->SetActive(true);
    // The event only reports later changes, so the dots are also drawn once right after
    // subscribing.
    seats_ = squad->OnTransportSeatChanged.Subscribe([this] { SetTransportSeats(); });
    SetTransportSeats();
}

// Sets the fill to the same share of the border's width as the water has of the capacity: 10 of 40
// with a border of 150 gives 37.5. A capacity of 0 gives an empty bar instead of a division by
// zero.
void UnitInfo::SetWaterAmount() {
    if (!Live()) return;
    std::shared_ptr<Squad> squad = Live()->GetSquad();
    const ::VehicleType* type = squad ? squad->VehicleType() : nullptr;
    if (!type || !waterBarTransform || !waterBorderTransform) return;
    const float capacity = type->WaterCapacity;
    waterBarTransform->SetSizeDelta({(capacity > 0 ? squad->WaterAmount / capacity : 0) * waterBorderTransform->sizeDelta.x,
                                     waterBarTransform->sizeDelta.y});
}

// Runs on binding and on each seat event. It rebuilds the whole set of dots from the squad's
// present count, so a missed event cannot leave the dots off by one.
void UnitInfo::SetTransportSeats() {
    if (!Live()) return;
    std::shared_ptr<Squad> squad = Live()->GetSquad();
    const ::VehicleType* type = squad ? squad->VehicleType() : nullptr;
    if (!type || !transportSeatsBar) return;
    MakeDots(transportSeatDots, *transportSeatsBar, type->TransportSeats, squad->TransportCount());
}

// Ends the binding. A second call finds selectedUnit null and does nothing, and the pointer itself
// is never followed here: the squad is reached through Live().
void UnitInfo::RemoveUnit() {
    if (!selectedUnit) return;
    // A unit gone from the map is only forgotten (its events went with it).
    if (!Live()) {
        water_.Disconnect();
        seats_.Disconnect();
        selectedUnit = nullptr;
        return;
    }
    std::shared_ptr<Squad> squad = Live()->GetSquad();
    if (!squad) {
        engine::Log::Error("Invalid unit in RemoveUnit() - no squad");
        return;
    }
    if (!squad->VehicleType()) {
        engine::Log::Error("Invalid unit in RemoveUnit() - no vehicle");
        return;
    }
    water_.Disconnect();
    seats_.Disconnect();
    selectedUnit = nullptr;
}

// Subscribers receive the pointer from Live(), so a click on a row whose unit has left the map is
// dropped.
void UnitInfo::ButtonAction() {
    if (IsUnitClickedAssigned() && Live()) UnitClicked.Invoke(Live());
}

// Appends and does not clear, so callers empty the list first. Speed is added for each vehicle,
// the other two only when it has them: one with neither seats nor water gets a single line.
void UnitInfo::AddVehicleSkills(std::vector<Skill>& skills, const VehicleType& type) {
    skills.emplace_back(LEManager::Get("text.descriptions.Top speed"), type.MaxSpeed, 300.0f);
    if (type.TransportSeats > 0)
        skills.emplace_back(LEManager::Get("text.descriptions.Transport seats"), static_cast<float>(type.TransportSeats),
                            6.0f);
    if (type.WaterCapacity > 0)
        skills.emplace_back(LEManager::Get("text.descriptions.Water capacity"), type.WaterCapacity, 40.0f);
}

// Creates the widgets at fixed places in a row of 300 by 56 and stores them in the row's fields.
// The row must have its sprites and colours already, as they are used during building.
void UnitInfo::Build(UnitInfo& row) {
    row.SetSizeDelta({300, 56});
    row.SetPreferredHeight(56);
    row.SetPreferredWidth(300);
    row.background = Put<engine::Image>(row, "Background", 0, 0, 300, 56);
    row.background->color = Color{0.13f, 0.17f, 0.24f, 0.95f};
    auto button = Put<engine::Button>(row, "Button", 0, 0, 300, 56);
    // Fully transparent, yet it covers the row and takes the pointer. The widgets placed after it
    // are no pointer targets, so they do not block it.
    button->color = Color{0, 0, 0, 0};
    button->raycastTarget = true;
    row.SetButton(button);
    DutyTooltip::ShowOnHover(*button, row.tooltip);
    auto frame = Put<engine::Image>(row, "VehicleFrame", 4, 4, 48, 48);
    frame->SetSprite(row.vehicleBackground);
    row.vehicleIcon.Background = Put<engine::Image>(*frame, "Background", 3, 3, 42, 42);
    row.vehicleIcon.Icon = Put<engine::Image>(*frame, "Icon", 5, 5, 38, 38);
    row.vehicleIcon.Icon->preserveAspect = true;
    row.squadName = Put<engine::Text>(row, "SquadName", 58, 2, 170, 22);
    row.squadName->SetFontSize(15);
    row.squadName->color = Color{0.92f, 0.94f, 0.97f, 1};
    row.memberSeats = Put<engine::Widget>(row, "MemberSeats", 58, 26, 110, 12);
    row.memberSeatsBar = Group(*row.memberSeats, "Bar", 0, 0, 110, 12);
    row.water = Put<engine::Widget>(row, "Water", 58, 42, 160, 8);
    // The border stands for the full tank. The fill below starts at the same left edge with the
    // same height, so shortening only its width shows the level.
    row.waterBorderTransform = Put<engine::Panel>(*row.water, "Border", 0, 0, kWaterBarWidth, 8);
    row.waterBorderTransform->color = Color{1, 1, 1, 0.2f};
    row.waterBarTransform = Put<engine::Panel>(*row.water, "Fill", 0, 0, 150, 8);
    row.waterBarTransform->color = row.unitColors->waterBarColor;
    row.transportSeats = Put<engine::Widget>(row, "TransportSeats", 172, 24, 124, 18);
    row.transportSeatsImage = Put<engine::Image>(*row.transportSeats, "Icon", 0, 0, 16, 16);
    row.transportSeatsBar = Group(*row.transportSeats, "Bar", 20, 3, 104, 12);
}

// Turns a filled row into the header of the selected-unit panel. The hiding and placing happen
// even without a unit; the tooltip is rewritten only when the squad has a vehicle type.
void SelectedUnitInfo::SetForSelectedUnit() {
    if (background) background->SetActive(false);
    if (memberSeats) memberSeats->SetActive(false);
    SetPivot({0.5f, 1});
    SetAnchors({0.5f, 1}, {0.5f, 1});
    SetAnchoredPosition({15, 0});
    std::shared_ptr<Squad> squad = Live() ? Live()->GetSquad() : nullptr;
    const ::VehicleType* type = squad ? squad->VehicleType() : nullptr;
    if (!type) return;
    tooltip.icon = vehicleBackground;
    // Takes the picture the row already shows, so the icon must have been set for this squad
    // before.
    tooltip.secondIcon = vehicleIcon.Icon ? vehicleIcon.Icon->sprite : nullptr;
    tooltip.color = vehicleIcon.color;
    tooltip.title = LEManager::Get("text.names." + type->Id);
    tooltip.showStatus = false;
    tooltip.skills.clear();
    AddVehicleSkills(tooltip.skills, *type);
    // Armour is added here and not in AddVehicleSkills, so the rows of the units list do not show
    // it.
    if (type->Armour > 0) tooltip.skills.emplace_back(LEManager::Get("text.descriptions.ARMOR"), type->Armour, 1.0f);
    // Maps each bonus to its text key. A bonus without an entry gets no line in the tooltip.
    static const std::pair<VehicleBonus, const char*> names[] = {
        {VehicleBonus::SEARCH, "text.descriptions.Search bonus"},
        {VehicleBonus::INJURED, "text.descriptions.Help injured bonus"},
        {VehicleBonus::FIRE, "text.descriptions.Extinguish fire bonus"},
        {VehicleBonus::TECH, "text.descriptions.Technical work bonus"},
        {VehicleBonus::TALL, "text.descriptions.High altitude work bonus"},
        {VehicleBonus::DYING, "text.descriptions.Critical injury stabilization bonus"},
        {VehicleBonus::STUN, "text.descriptions.STUN"}};
    // The vehicle's own bonuses drive the outer loop, so the lines follow their order and not that
    // of the table.
    for (const auto& [bonus, value] : type->Bonuses)
        for (const auto& [kind, key] : names)
            if (kind == bonus) tooltip.skills.emplace_back(LEManager::Get(key), value, 1.0f);
}

SelectedUnitTeamMemberTag::SelectedUnitTeamMemberTag() : ListElement<std::shared_ptr<TeamMember>>("SelectedUnitTeamMemberTag") {}

std::vector<Skill> SelectedUnitTeamMemberTag::GearSkills(const GearInstance& gear) {
    std::vector<Skill> lines;
    const engine::TypeInfo* kinds = engine::typeOf<EquipmentBonus>();
    // Starts at 1 to pass over NONE and relies on ARMOR_SICKNESS being the last kind. A kind added
    // after it would get no line until this bound is moved.
    for (int kind = 1; kind <= static_cast<int>(EquipmentBonus::ARMOR_SICKNESS); ++kind) {
        const float sum = gear.SumBonus(static_cast<EquipmentBonus>(kind));
        // Only an exact 0 is skipped; a negative sum still gets its line.
        if (sum == 0) continue;
        // Without type information the number stands in for the name, so the text is then looked
        // up by that number.
        const std::string kindName = kinds ? kinds->EnumNameOf(kind) : std::to_string(kind);
        std::string label = LEManager::Get("text.descriptions." + kindName);
        // A kind without a text is logged and left out, and the remaining kinds are still listed.
        if (label.empty()) {
            engine::Log::Error("no translation for equipment bonus: " + kindName);
            continue;
        }
        // Makes a readable label from a text in capitals: HEAVY_LOAD becomes "Heavy load". Only
        // the very first character is raised, not the first of each word. The cast to unsigned
        // char is needed because toupper and tolower are undefined for negative values.
        for (std::size_t i = 0; i < label.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(label[i]);
            label[i] = label[i] == '_' ? ' ' : static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
        }
        // The last value follows the size of the sum: 0.4 and exactly 1 get 1, while 25 gets 100.
        lines.emplace_back(label, sum, sum > 1 ? 100.0f : 1.0f);
    }
    return lines;
}

void SelectedUnitTeamMemberTag::UpdateElementData(const std::shared_ptr<TeamMember>& member) {
    if (!member) return;
    // The worn gear's icon; without one (or without a picture for it) the
    // slot stays empty rather than showing a blank square.
    std::shared_ptr<engine::Sprite> gear;
    const GearType* gearType = member->equippedGear ? member->equippedGear->GearType() : nullptr;
    if (member->canUseGear && gearType) gear = GameContent::instance().GetSprite(*gearType);
    if (gearIcon) gearIcon->SetSprite(gear);
    if (gearObject) gearObject->SetActive(member->canUseGear && gear != nullptr);
    // The tooltip depends on the worn gear alone, not on canUseGear or on a picture being found.
    // Without gear it is disabled and the lines of the previous member are dropped.
    if (member->equippedGear) {
        gearTooltip.enabled = true;
        gearTooltip.title = LEManager::Get("text.names." + member->equippedGear->ofTypeId);
        gearTooltip.showStatus = false;
        gearTooltip.skills = GearSkills(*member->equippedGear);
    } else {
        gearTooltip.enabled = false;
        gearTooltip.skills.clear();
    }
    if (member->appearance) {
        // A reference to the member's own appearance, so a photo loaded through it is there for
        // the next fill. The load is requested only while there is neither a photo nor a valid
        // handle, which avoids asking twice.
        PersonDetails& look = *member->appearance;
        // The packaged face when it has loaded, else the crew kind's picture.
        if (!look.photo && !look.photoAsyncOperationHandle.IsValid()) look.LoadPhotoReferences();
        if (portrait) portrait->SetSprite(look.photo ? look.photo : PackagedUnitColors().GetSpriteForTeamMember(member.get()));
        if (personImageProxy) {
            personImageProxy->InitChosenParts(member->appearance);
            personImageProxy->ToggleImage(true);
        }
        personTooltip.enabled = true;
        // Unlike the portrait, the tooltip has no substitute picture: its icon stays null until
        // the photo is there.
        personTooltip.icon = look.photo;
        personTooltip.secondIcon = look.Hat().second;
        personTooltip.thirdIcon = look.MaskSprite();
        personTooltip.gearIcon = member->canUseGear ? gear : nullptr;
        personTooltip.rankIcon = member->GetRankSprite();
        personTooltip.title = look.FullName();
        personTooltip.showStatus = false;
        personTooltip.skills = memberSkills(*member);
    } else if (portrait) {
        portrait->SetSprite(PackagedUnitColors().GetSpriteForTeamMember(member.get()));
        // A dog has no face of parts: its kind's picture stays uncovered.
        if (personImageProxy) personImageProxy->ToggleImage(false);
    }
    // Both icons sit on the same spot of the tag, so death takes precedence: a member who is
    // injured and has 0 hp shows only the dead icon.
    const bool dead = member->hp <= 0;
    if (deadIcon) deadIcon->SetActive(dead);
    if (injuryIcon) injuryIcon->SetActive(!dead && member->injured);
}

std::shared_ptr<engine::Widget> SelectedUnitTeamMemberTag::BuildTemplate() {
    auto tag = std::make_shared<SelectedUnitTeamMemberTag>();
    tag->SetSizeDelta({52, 64});
    tag->SetPreferredWidth(52);
    tag->SetPreferredHeight(64);
    tag->color = Color{0.16f, 0.20f, 0.28f, 1};
    tag->portrait = Put<engine::Image>(*tag, "Portrait", 4, 4, 44, 44);
    tag->portrait->preserveAspect = true;
    // Works on the portrait, which therefore has to be created first.
    tag->personImageProxy = std::make_unique<PersonImageProxy>(*tag->portrait);
    tag->gearObject = Put<engine::Widget>(*tag, "Gear", 4, 48, 16, 14);
    tag->gearIcon = Put<engine::Image>(*tag->gearObject, "Icon", 0, 0, 14, 14);
    tag->injuryIcon = Put<engine::Image>(*tag, "Injured", 34, 48, 14, 14);
    tag->injuryIcon->SetSprite(FlatIcons::UnitIcon("medicalTransport"));
    tag->injuryIcon->color = Color{0.9f, 0.2f, 0.2f, 1};
    tag->deadIcon = Put<engine::Image>(*tag, "Dead", 34, 48, 14, 14);
    tag->deadIcon->SetSprite(FlatIcons::UnitIcon("inactive"));
    // Both start hidden; UpdateElementData shows at most one of them.
    tag->injuryIcon->SetActive(false);
    tag->deadIcon->SetActive(false);
    DutyTooltip::ShowOnHover(*tag->portrait, tag->personTooltip);
    DutyTooltip::ShowOnHover(*tag->gearObject, tag->gearTooltip);
    return tag;
}
