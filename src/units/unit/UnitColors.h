#pragma once
// The colours and crew-kind sprites that give units their look on the map
// tags, the unit rows and the bars. The defaults stand alone (plain service
// colours, no sprites); the duty screen fills its packaged table.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "model/catalogue/ManagementObject.h"

namespace engine {
class Sprite;
}  // namespace engine
class TeamMember;

struct UnitColors {
    using ObjectType = ManagementObject::ObjectType;
    engine::Color policeColor{0.15f, 0.35f, 0.95f, 1};
    engine::Color medicalColor{0.95f, 0.95f, 0.95f, 1};
    engine::Color fireColor{0.9f, 0.15f, 0.1f, 1};
    engine::Color armyColor{0.25f, 0.45f, 0.2f, 1};
    engine::Color seatsBarColor, waterBarColor;
    engine::Color workColor;
    engine::Color pointsPositiveColor, pointsNegativeColor;
    engine::Color standardInnerPathColor, standardOuterPathColor, selectedInnerPathColor, selectedOuterPathColor;
    std::shared_ptr<engine::Sprite> fireman, fireSergeant, medic, medicDoctor, police, policeSergeant, policeDog,
        policeRobot, army;
    // The disabled overlays of a map tag: the unit is out (def) or stopped by
    // the weather.
    std::shared_ptr<engine::Sprite> def, weather;

    // The four services' colours; magenta for any other value, so a missing
    // service shows at a glance.
    static engine::Color GetColor(const UnitColors& colors, ObjectType type);
    static engine::Color GetWorkColor(const UnitColors& colors) { return colors.workColor; }
    // The crew kind's sprite, the most specific kind first; police for none
    // and for kinds it does not know.
    std::shared_ptr<engine::Sprite> GetSpriteForTeamMember(const TeamMember* member) const;
    // Every crew sprite the table names, for the packaged-content check.
    std::vector<std::shared_ptr<engine::Sprite>> Sprites() const;
};
