/*
 * Fills the shared colour and sprite tables on first use and applies them to vehicle icons. The
 * tables are function-local statics handed out by const reference, so callers may keep pointers to
 * them, as VehicleIcon does with its colours. Status lookups are plain switches over the sprite
 * table, while VehicleIcon takes its picture from the vehicle type and its tint from the service.
 */
#include "ui/duty/unitpanels/UnitLook.h"

#include "engine/ui/Image.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"
#include "ui/duty/root/FlatIcons.h"

using engine::Color;
using ObjectType = ManagementObject::ObjectType;

// The lambda runs once, on the first call, and the sprites are requested from FlatIcons at that
// moment. VehicleIcon and UnitBar point here by default, so creating the first of either fills the
// table if nothing has done so before.
const UnitColors& PackagedUnitColors() {
    static const UnitColors colors = [] {
        UnitColors c;
        // Not white: the light vehicle pictures stand on the service plate.
        c.medicalColor = {0.22f, 0.64f, 0.40f, 1};
        c.policeColor = {0.20f, 0.42f, 0.86f, 1};
        c.fireColor = {0.88f, 0.26f, 0.18f, 1};
        c.armyColor = {0.38f, 0.50f, 0.26f, 1};
        c.seatsBarColor = {0.98f, 0.80f, 0.25f, 1};
        c.waterBarColor = {0.25f, 0.62f, 0.98f, 1};
        c.workColor = {0.98f, 0.71f, 0.20f, 1};
        c.pointsPositiveColor = {0.30f, 0.80f, 0.40f, 1};
        c.pointsNegativeColor = {0.90f, 0.25f, 0.22f, 1};
        c.standardInnerPathColor = {0.55f, 0.70f, 1.0f, 1};
        c.standardOuterPathColor = {0.1f, 0.2f, 0.6f, 1};
        c.selectedInnerPathColor = {1.0f, 0.85f, 0.5f, 1};
        c.selectedOuterPathColor = {1.0f, 0.55f, 0.1f, 1};
        c.fireman = FlatIcons::UnitIcon("fireman");
        c.fireSergeant = FlatIcons::UnitIcon("fireSergeant");
        c.medic = FlatIcons::UnitIcon("medic");
        c.medicDoctor = FlatIcons::UnitIcon("medicDoctor");
        c.police = FlatIcons::UnitIcon("police");
        c.policeSergeant = FlatIcons::UnitIcon("policeSergeant");
        c.policeDog = FlatIcons::UnitIcon("policeDog");
        c.policeRobot = FlatIcons::UnitIcon("policeRobot");
        c.army = FlatIcons::UnitIcon("army");
        return c;
    }();
    return colors;
}

// Built on the first call in the same way. A sprite field added to the struct stays null until it
// is also filled here.
const UnitStatusSprites& UnitStatusSprites::Packaged() {
    static const UnitStatusSprites sprites = [] {
        UnitStatusSprites s;
        s.solvingIncident = FlatIcons::UnitIcon("solvingIncident");
        s.idle = FlatIcons::UnitIcon("idle");
        s.chasing = FlatIcons::UnitIcon("chasing");
        s.going = FlatIcons::UnitIcon("going");
        s.goingToIncidentOrBase = FlatIcons::UnitIcon("goingToIncidentOrBase");
        s.inactive = FlatIcons::UnitIcon("inactive");
        s.fighting = FlatIcons::UnitIcon("fighting");
        s.patrolling = FlatIcons::UnitIcon("patrolling");
        s.immobilized = FlatIcons::UnitIcon("immobilized");
        s.deployed = FlatIcons::UnitIcon("deployed");
        s.redBackground = FlatIcons::UnitIcon("redBackground");
        s.greenBackground = FlatIcons::UnitIcon("greenBackground");
        s.grayBackground = FlatIcons::UnitIcon("grayBackground");
        return s;
    }();
    return sprites;
}

// The switch has no default, so a compiler that checks enum switches can warn when a new status
// has no icon. The return after it covers values outside the list.
std::shared_ptr<engine::Sprite> UnitStatusSprites::GetIconForStatus(UnitStatusType status) const {
    switch (status) {
        case UnitStatusType::IDLE: return idle;
        case UnitStatusType::CHASING: return chasing;
        case UnitStatusType::GOING: return going;
        case UnitStatusType::GOING_TO_INCIDENT:
        case UnitStatusType::GOING_TO_BASE: return goingToIncidentOrBase;
        case UnitStatusType::SOLVING_INCIDENT: return solvingIncident;
        case UnitStatusType::INACTIVE:
        // The sprite names do not follow the status names here: INACTIVE shares the immobilized
        // icon, and the inactive icon belongs to DEAD.
        case UnitStatusType::IMMOBILIZED: return immobilized;
        case UnitStatusType::FIGHTING: return fighting;
        case UnitStatusType::PATROLLING: return patrolling;
        case UnitStatusType::DEAD: return inactive;
        case UnitStatusType::DEPLOYED: return deployed;
    }
    return nullptr;
}

// Red marks a unit in a chase or a fight, grey one that is inactive, immobilized, dead or
// deployed, and green the remaining statuses. A new status needs a case here as well as in
// GetIconForStatus.
std::shared_ptr<engine::Sprite> UnitStatusSprites::GetBackgroundForStatus(UnitStatusType status) const {
    switch (status) {
        case UnitStatusType::CHASING:
        case UnitStatusType::FIGHTING: return redBackground;
        case UnitStatusType::IDLE:
        case UnitStatusType::GOING:
        case UnitStatusType::GOING_TO_INCIDENT:
        case UnitStatusType::GOING_TO_BASE:
        case UnitStatusType::SOLVING_INCIDENT:
        case UnitStatusType::PATROLLING: return greenBackground;
        case UnitStatusType::INACTIVE:
        case UnitStatusType::IMMOBILIZED:
        case UnitStatusType::DEAD:
        case UnitStatusType::DEPLOYED: return grayBackground;
    }
    return nullptr;
}

// A hand-kept list of the ten icons followed by the three backgrounds, so a new sprite field has
// to be added here too. The pointers are copied, and the sprites themselves stay shared with the
// table.
std::vector<std::shared_ptr<engine::Sprite>> UnitStatusSprites::Sprites() const {
    return {solvingIncident, idle,     chasing,     going,         goingToIncidentOrBase, inactive,      fighting,
            patrolling,      immobilized, deployed, redBackground, greenBackground,       grayBackground};
}

const UnitInfoIcons& UnitInfoIcons::Packaged() {
    // Filled by position, and both fields have the same type, so reordering them in the struct
    // would swap the two icons without a compile error.
    static const UnitInfoIcons icons{FlatIcons::UnitIcon("medicalTransport"), FlatIcons::UnitIcon("policeTransport")};
    return icons;
}

void VehicleIcon::ShowIcon(std::shared_ptr<engine::Sprite> picture) {
    if (!Icon) return;
    // A vehicle without a packaged picture (a mod's) leaves its slot empty.
    Icon->SetActive(picture != nullptr);
    // The null test above has to come first, because the move may leave picture empty.
    Icon->SetSprite(std::move(picture));
}

// A squad without a service hides the whole frame and leaves picture and tint as they were.
// Otherwise the frame is shown again last, after picture and colour are set. Without a Background
// there is no frame to switch, but the picture is still updated.
void VehicleIcon::SetSquad(const Squad& squad) {
    const ObjectType service = squad.Type();
    engine::Widget* frame = Background ? Background->parent() : nullptr;
    if (service == ObjectType::NONE) {
        if (frame) frame->SetActive(false);
        return;
    }
    const ::VehicleType* type = squad.VehicleType();
    if (type) ShowIcon(type->LoadIcon());
    SetBackground(service);
    // A row may have hidden the background itself while it had no vehicle.
    if (Background) Background->SetActive(true);
    if (frame) frame->SetActive(true);
}

// Sets picture and tint only. Unlike SetSquad, it leaves the active state of the background and
// its frame alone.
void VehicleIcon::SetVehicle(const VehicleInstance& vehicle) {
    const ::VehicleType* type = vehicle.VehicleType();
    if (type) ShowIcon(type->LoadIcon());
    SetBackground(vehicle.Type());
}

// Needs only the catalogue entry, so it can show a vehicle type that has no instance or squad.
void VehicleIcon::SetVehicle(const VehicleType& type) {
    ShowIcon(type.LoadIcon());
    SetBackground(type.Type);
}

void VehicleIcon::SetBackground(ObjectType service) {
    switch (service) {
        case ObjectType::POLICE: color = unitColors->policeColor; break;
        case ObjectType::MEDICAL: color = unitColors->medicalColor; break;
        case ObjectType::FIRE: color = unitColors->fireColor; break;
        case ObjectType::ARMY: color = unitColors->armyColor; break;
        // Before any coloured service has been applied, the kept colour is the initial white.
        default: break;
    }
    // The colour is remembered in the member even when there is no Background to tint.
    if (Background) Background->color = color;
}
