/*
 * Ties an owned vehicle to its catalogue type and to its squad, and ranks vehicles for sorted
 * lists. The type is kept as an id and looked up on demand through VehicleType(), which the
 * figures here are read from. AssignSquad keeps the squad's pointer and the vehicle's weak link in
 * step.
 */
#include "model/squads/VehicleInstance.h"

#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "model/catalogue/GameContent.h"
#include "model/squads/Squad.h"

CR_REGISTER(VehicleInstance);

void VehicleInstance::Describe(engine::ClassBuilder<VehicleInstance>& c) {
    // Only the type id and the duty number are described; the squad link and the cached type are
    // not.
    c.field("ofTypeId", &VehicleInstance::ofTypeId);
    c.field("boughtOnDutyNumber", &VehicleInstance::boughtOnDutyNumber);
}

VehicleInstance::VehicleInstance(const std::string& id) {
    auto t = GameContent::instance().GetVehicleTypeShared(id);
    if (!t) {
        engine::Log::Warning("VehicleType " + id + " does not exist, using default " + FALLBACK_TYPE_ID);
        t = GameContent::instance().GetVehicleTypeShared(FALLBACK_TYPE_ID);
    }
    // If even the fallback is absent from the catalogue, its id is kept and the type stays null.
    ofTypeId = t ? t->Id : FALLBACK_TYPE_ID;
    vehicleType = t;
}

const VehicleType* VehicleInstance::VehicleType() const {
    // An instance made by the default constructor has no type yet, so it is found by id on first
    // use. A failed lookup is not remembered and is tried again on the next call.
    if (!vehicleType) vehicleType = GameContent::instance().GetVehicleTypeShared(ofTypeId);
    return vehicleType.get();
}

ManagementObject::ObjectType VehicleInstance::Type() const {
    const ::VehicleType* t = VehicleType();
    return t ? t->Type : ManagementObject::ObjectType::NONE;
}

void VehicleInstance::AssignSquad(Squad* squad) {
    // A vehicle its squad alone holds (a reinforcement's) would go with the squad's hold on it.
    const std::shared_ptr<VehicleInstance> keep = weak_from_this().lock();
    // The old squad is cleared only if it still holds this vehicle, so a replacement it has since
    // received stays.
    if (auto old = assignedSquad.lock())
        if (old->vehicle.get() == this) old->vehicle.reset();
    assignedSquad = squad ? squad->weak_from_this() : std::weak_ptr<Squad>();
    if (squad) {
        // Needs a vehicle owned by a shared_ptr; shared_from_this throws otherwise.
        squad->vehicle = shared_from_this();
        Squad::TryActivatingAutoPatrolling(*squad);
    }
}

int VehicleInstance::GetMaintenance() const {
    const ::VehicleType* t = VehicleType();
    // One hundredth of the price in whole units: 12550 gives 125.
    return t ? t->Price / 100 : 0;
}

int VehicleInstance::TerrainToInt(const std::string& terrain) {
    if (terrain == "road" || terrain == "offroad") return 2;
    if (terrain == "water") return 4;
    if (terrain == "water_road") return 3;
    if (terrain == "air") return 1;
    return 0;
}

int VehicleInstance::GetTerrainInt() const {
    const ::VehicleType* t = VehicleType();
    return t ? TerrainToInt(t->Terrain) : 0;
}

int CompareVehicleFigures(VehicleSortOrder order, const VehicleType* tx, int priceX, ManagementObject::ObjectType typeX,
                          const VehicleType* ty, int priceY, ManagementObject::ObjectType typeY) {
    // A positive result puts x after y. Price, speed, seats and terrain therefore run from high to
    // low: prices 100 and 300 give 200, so the dearer y comes first.
    if (!tx || !ty) return 1;
    switch (order) {
        case VehicleSortOrder::Price: return priceY - priceX;
        // Truncated: speeds less than 1 km/h apart count as equal.
        case VehicleSortOrder::Speed: return static_cast<int>(ty->MaxSpeed - tx->MaxSpeed);
        case VehicleSortOrder::TeamMemberSeats: return ty->TeammembersSeats - tx->TeammembersSeats;
        case VehicleSortOrder::Terrain: {
            // Water ranks 4 and air 1, so water comes first; equal ranks go on to the service rule
            // below.
            int d = VehicleInstance::TerrainToInt(ty->Terrain) - VehicleInstance::TerrainToInt(tx->Terrain);
            if (d != 0) return d;
            break;
        }
        case VehicleSortOrder::Type: break;
    }
    // Within one service the cheaper vehicle comes first, the reverse of the Price order.
    if (typeX == typeY) return priceX - priceY;
    return static_cast<int>(typeX) - static_cast<int>(typeY);
}

int VehicleInstance::Compare(const VehicleInstance* x, const VehicleInstance* y, VehicleSortOrder order) {
    if (!x || !y) return 1;
    const ::VehicleType* tx = x->VehicleType();
    const ::VehicleType* ty = y->VehicleType();
    if (!tx || !ty) return 1;
    return CompareVehicleFigures(order, tx, tx->Price, tx->Type, ty, ty->Price, ty->Type);
}
