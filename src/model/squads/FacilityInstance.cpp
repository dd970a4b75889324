/*
 * Describes the facility records to the reflection layer and tests a record's kind, id and
 * coordinates. The tests only answer true or false and change nothing, so acting on a bad record
 * is up to the caller. The drone record builds on its base in both parts: base fields and base
 * places come first, then its patrol points.
 */
#include "model/squads/FacilityInstance.h"

#include <cctype>
#include <cmath>

#include "engine/reflect/Reflect.h"

CR_REGISTER(FacilityInstance);
CR_REGISTER(FacilitiesObjectType);
CR_REGISTER(DroneInstance);

void Describe(engine::EnumBuilder<FacilitiesObjectType>& e) {
    e.value("SPEED_CAMERA", FacilitiesObjectType::SPEED_CAMERA);
    e.value("CCTV", FacilitiesObjectType::CCTV);
    e.value("DRONE", FacilitiesObjectType::DRONE);
}

void FacilityInstance::Describe(engine::ClassBuilder<FacilityInstance>& c) {
    c.field("facilitiesObjectType", &FacilityInstance::facilitiesObjectType);
    c.field("assignedPlace", &FacilityInstance::assignedPlace);
    c.field("worldCoordinates", &FacilityInstance::worldCoordinates);
    c.field("Id", &FacilityInstance::Id);
}

// An enum variable can hold a number outside its named values, 7 for instance; that matches no
// case and gives false.
bool FacilityInstance::IsKnownKind(FacilitiesObjectType type) {
    switch (type) {
        case FacilitiesObjectType::SPEED_CAMERA:
        case FacilitiesObjectType::CCTV:
        case FacilitiesObjectType::DRONE: return true;
    }
    return false;
}

bool FacilityInstance::IsWellFormedId(const std::string& id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        // 32 digits and four dashes make 36 characters; the dashes sit at these indices.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast matters: isxdigit is undefined for a negative char.
        if (dash ? id[i] != '-' : !std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
    }
    return true;
}

void DroneInstance::Describe(engine::ClassBuilder<DroneInstance>& c) {
    c.base<FacilityInstance>();
    c.field("points", &DroneInstance::points);
}

namespace {
bool Finite(engine::Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

bool FacilityInstance::HasFinitePlaces() const {
    return Finite(worldCoordinates) && std::isfinite(assignedPlace.x) && std::isfinite(assignedPlace.y) &&
           std::isfinite(assignedPlace.z);
}

bool DroneInstance::HasFinitePlaces() const {
    if (!FacilityInstance::HasFinitePlaces()) return false;
    for (engine::Vector2 p : points)
        if (!Finite(p)) return false;
    return true;
}
