#include "units/spawn/UnitLookup.h"

#include "model/catalogue/VehicleType.h"
#include "model/squads/Squad.h"
#include "units/spawn/DutySquads.h"
#include "units/unit/Followers.h"
#include "units/unit/Unit.h"

std::string UnitLookup::ServiceName(ManagementObject::ObjectType type) {
    switch (type) {
        case ManagementObject::ObjectType::POLICE: return "police";
        case ManagementObject::ObjectType::MEDICAL: return "medical";
        case ManagementObject::ObjectType::FIRE: return "fire";
        case ManagementObject::ObjectType::ARMY: return "army";
        default: return "none";
    }
}

Unit* UnitLookup::Find(const std::string& who) {
    // A service is named in any case ("POLICE" as "police"); vehicle ids and
    // squad names stay exact.
    std::string service = who;
    for (char& c : service)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (Unit* u : DutySquads::Current().UnitList()) {
        if (!u->squad) continue;
        // A dead unit answers no order; the service's next one is meant.
        if (ServiceName(u->squad->Type()) == service && dynamic_cast<GroundFollower*>(u) && !u->IsDead()) return u;
        if (u->squad->VehicleType() && u->squad->VehicleType()->Id == who) return u;
        if (u->squad->Name == who) return u;
    }
    return nullptr;
}
