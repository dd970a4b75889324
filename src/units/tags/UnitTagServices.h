#pragma once
// What a unit's tag takes from the screens above the units: the duty
// screen's service colours, overlays, vehicle icons and cell bar, the UI
// toolkit's tooltip, and the management controller's squad operations.
// The defaults stand alone: a fixed colour table, the packaged overlays, the
// vehicle type's own icon, no tooltip, no management panels.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "model/catalogue/ManagementObject.h"
#include "units/unit/UnitColors.h"
#include "engine/core/Seam.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
class Squad;
class TeamMember;
class ITransportedPerson;
class UnitTag;
class UnitGroupDisplay;
class IUnitScene;
enum class UnitStatusType : std::int32_t;

// One line of the tooltip: a localised name, a value and its maximum.
struct UnitTooltipSkill {
    std::string name;
    float value = 0;
    float maximum = 0;
};

struct UnitTooltipContent {
    std::shared_ptr<engine::Sprite> background, vehicleIcon;
    engine::Color color;
    std::string title;
    std::vector<UnitTooltipSkill> skills;
    std::string statusLine;
    std::vector<std::shared_ptr<TeamMember>> members;
    // Suspects in a police squad's vehicle, injured in a medical one's.
    std::vector<std::shared_ptr<ITransportedPerson>> transported;
};

class IUnitTagScreens {
public:
    virtual ~IUnitTagScreens() = default;
    virtual const UnitColors& Colors();
    virtual std::shared_ptr<engine::Sprite> VehicleIcon(const Squad& squad);
    // The status line's picture of a unit status; none by default.
    virtual std::shared_ptr<engine::Sprite> StatusIcon(UnitStatusType status) {
        SeamBase::DefaultReached("IUnitTagScreens::StatusIcon");
        (void)status;
        return nullptr;
    }
    // The seat or water cells of the tag's bar.
    virtual void SetupCellsForUnit(engine::GameObject& bar, const Squad& squad) {
        SeamBase::DefaultReached("IUnitTagScreens::SetupCellsForUnit");
        (void)bar;
        (void)squad;
    }
    // Draws the tag's name and control groups while its label is shown.
    virtual void SetupNameLabel(UnitGroupDisplay& label) {
        SeamBase::DefaultReached("IUnitTagScreens::SetupNameLabel");
        (void)label;
    }
    // The tag's tooltip trigger: filled once, switched on and shown by a
    // hold; the trigger switches itself off (DisableTooltip) when the pointer
    // leaves the tooltip.
    virtual void SetupTooltip(UnitTag& tag, const UnitTooltipContent& content) {
        SeamBase::DefaultReached("IUnitTagScreens::SetupTooltip");
        (void)tag;
        (void)content;
    }
    virtual void EnableTooltip(UnitTag& tag, bool enabled) {
        SeamBase::DefaultReached("IUnitTagScreens::EnableTooltip");
        (void)tag;
        (void)enabled;
    }
    virtual void ShowTooltip(UnitTag& tag) { SeamBase::DefaultReached("IUnitTagScreens::ShowTooltip"); (void)tag; }
    // The pointer left the tag: an open hold tooltip closes and switches off.
    virtual void PointerLeftTag(UnitTag& tag) {
        SeamBase::DefaultReached("IUnitTagScreens::PointerLeftTag");
        (void)tag;
    }
    // The unit's status tooltip (its title only) under the pointer, opened
    // while the pointer is over the tag.
    virtual void ShowStatusTooltip(UnitTag& tag, const std::string& name) {
        SeamBase::DefaultReached("IUnitTagScreens::ShowStatusTooltip");
        (void)tag;
        (void)name;
    }
    virtual void HideStatusTooltip(UnitTag& tag) {
        SeamBase::DefaultReached("IUnitTagScreens::HideStatusTooltip");
        (void)tag;
    }
    // Management: the side panels are shown; a right click on the squad's
    // tag (select the squad, toggle the panels, open the squads' info).
    virtual bool ManagementPanelsShown() const {
        SeamBase::DefaultReached("IUnitTagScreens::ManagementPanelsShown");
        return false;
    }
    virtual void ManagementSquadClicked(const std::shared_ptr<Squad>& squad) {
        SeamBase::DefaultReached("IUnitTagScreens::ManagementSquadClicked");
        (void)squad;
    }
};

// The clickable of a scene's tag: names its scene.
class IUnitSceneTag {
public:
    virtual ~IUnitSceneTag() = default;
    virtual IUnitScene* TaggedScene() = 0;
};

struct UnitTagServices {
    static IUnitTagScreens& Screens();
    static Seam<IUnitTagScreens> screens;
    // The packaged overlays and the tag's pictures.
    static std::shared_ptr<engine::Sprite> Picture(const std::string& name);
};
