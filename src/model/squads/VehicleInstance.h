#pragma once
// A vehicle the player owns: it names its catalogue type by id and belongs
// to at most one squad.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/reflect/ReflectFwd.h"
#include "model/catalogue/ManagementObject.h"
#include "model/catalogue/VehicleType.h"

// The orders the vehicle and bundle lists can be sorted in.
enum class VehicleSortOrder : std::int32_t { Price, Speed, TeamMemberSeats, Terrain, Type };

// The vehicle list rule over two vehicle types, with the price and service
// that the compared entries carry (a bundle has its own); a missing type sorts last.
int CompareVehicleFigures(VehicleSortOrder order, const VehicleType* tx, int priceX, ManagementObject::ObjectType typeX,
                          const VehicleType* ty, int priceY, ManagementObject::ObjectType typeY);

class VehicleInstance : public IResource,
                        public IAssignableToSquad,
                        public std::enable_shared_from_this<VehicleInstance> {
public:
    static void Describe(engine::ClassBuilder<VehicleInstance>& c);
    static constexpr const char* FALLBACK_TYPE_ID = "ve_medvan";

    VehicleInstance() = default;
    // An id the catalogue lacks takes the fallback type, with a warning.
    explicit VehicleInstance(const std::string& id);

    std::string ofTypeId;
    std::weak_ptr<Squad> assignedSquad;
    int boughtOnDutyNumber = 0;

    std::string GetObjectTypeId() const override { return ofTypeId; }
    const ::VehicleType* VehicleType() const;
    ManagementObject::ObjectType Type() const;
    // The squad's vehicle follows; the squad that had it loses it.
    void AssignSquad(Squad* squad) override;
    int GetMaintenance() const;
    static int TerrainToInt(const std::string& terrain);
    int GetTerrainInt() const;
    static int Compare(const VehicleInstance* x, const VehicleInstance* y, VehicleSortOrder order);

private:
    mutable std::shared_ptr<const ::VehicleType> vehicleType;
};
