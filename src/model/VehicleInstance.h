#pragma once
// A vehicle the player owns: it names its catalogue type by id and belongs
// to at most one squad.
#include <memory>
#include <string>

#include "engine/reflect/ReflectFwd.h"
#include "model/ManagementObject.h"
#include "model/VehicleType.h"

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

private:
    mutable std::shared_ptr<const ::VehicleType> vehicleType;
};
