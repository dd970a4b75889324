#pragma once
// The small shared tables that give units their look everywhere: service
// colours and crew-kind sprites, status icons and backgrounds, the transport
// icons of the unit rows, and the vehicle icon on its service colour. The
// tables are plain data filled once (Packaged) and only read; their lookups
// need no unit.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "model/catalogue/ManagementObject.h"
#include "units/unit/UnitColors.h"
#include "units/unit/UnitStatus.h"

namespace engine {
class Image;
class Sprite;
class Widget;
}  // namespace engine
class TeamMember;
class Squad;
class VehicleType;
class VehicleInstance;

// The duty screen's own table (our flat sprites); made once.
const UnitColors& PackagedUnitColors();

struct UnitStatusSprites {
    std::shared_ptr<engine::Sprite> solvingIncident, idle, chasing, going, goingToIncidentOrBase, inactive, fighting,
        patrolling, immobilized, deployed;
    std::shared_ptr<engine::Sprite> redBackground, greenBackground, grayBackground;

    static const UnitStatusSprites& Packaged();
    // None for a value outside the status list.
    std::shared_ptr<engine::Sprite> GetIconForStatus(UnitStatusType status) const;
    std::shared_ptr<engine::Sprite> GetBackgroundForStatus(UnitStatusType status) const;
    std::vector<std::shared_ptr<engine::Sprite>> Sprites() const;
};

struct UnitInfoIcons {
    std::shared_ptr<engine::Sprite> medicalTransport, policeTransport;
    static const UnitInfoIcons& Packaged();
};

// A vehicle picture on a background tinted in the service colour; the
// background's parent is the visible frame.
class VehicleIcon {
public:
    using ObjectType = ManagementObject::ObjectType;
    std::shared_ptr<engine::Image> Icon;
    std::shared_ptr<engine::Image> Background;
    engine::Color color{1, 1, 1, 1};
    const UnitColors* unitColors = &PackagedUnitColors();

    void SetSquad(const Squad& squad);
    void SetVehicle(const VehicleInstance& vehicle);
    void SetVehicle(const VehicleType& type);
    // A service without a colour keeps the colour last applied.
    void SetBackground(ObjectType service);

private:
    void ShowIcon(std::shared_ptr<engine::Sprite> picture);
};
