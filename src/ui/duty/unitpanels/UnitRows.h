#pragma once
// The rows that show one unit and its people: the unit row (vehicle icon on
// the service colour, squad name, crew seat dots, water bar, transport seat
// dots, tooltip), its variant for the selected-unit panel, the crew tags of
// the selected unit and the seat dot. A row is bound to one unit at a time
// and lets go of the squad's events when it goes back to the pool.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/core/Seam.h"
#include "model/people/Skill.h"
#include "model/input/MapObjectRef.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "ui/duty/unitpanels/UnitLook.h"
#include "ui/toolkit/input/ClickableListElement.h"
#include "ui/toolkit/lists/ListView.h"
#include "ui/toolkit/pictures/PersonImage.h"
#include "ui/toolkit/popup/Tooltip.h"

class ISquadUnit;

// A list item naming a unit on the map; the units list orders them.
struct UnitRef {
    ISquadUnit* unit = nullptr;
    bool operator==(const UnitRef&) const = default;
    // The list's order (units list sort flags); below 0 puts a first.
    int Compare(const UnitRef& a, const UnitRef& b) const;
};
template <>
struct std::hash<UnitRef> {
    std::size_t operator()(const UnitRef& r) const noexcept { return std::hash<ISquadUnit*>()(r.unit); }
};
template <>
struct ListItemTraits<UnitRef> {
    static bool IsEmpty(const UnitRef& r) { return r.unit == nullptr; }
};

// What the shared tooltip shows for a row (the tooltip window draws it).
struct UnitTooltip {
    bool enabled = true;
    std::shared_ptr<engine::Sprite> icon, secondIcon;
    // Drawn over the second icon (a member's mask over the hat and photo).
    std::shared_ptr<engine::Sprite> thirdIcon;
    // A stage member's gear and rank, beside the title.
    std::shared_ptr<engine::Sprite> gearIcon, rankIcon;
    engine::Color color{1, 1, 1, 1};
    std::string title;
    // Under the title; none when its text is empty.
    TooltipText body;
    bool showStatus = false;
    // The status line when the one showing the content gives none.
    std::string status;
    std::vector<Skill> skills;
    std::vector<std::shared_ptr<TeamMember>> crew;
    std::vector<std::shared_ptr<ITransportedPerson>> transported;
    // What blocks the element; no line when empty.
    std::string blockedBy;
    // Seconds the window stays after the owner hid it (0: it closes at once).
    float timeNoClose = 0;
};

class SeatDot : public engine::Panel {
public:
    SeatDot();
    std::shared_ptr<engine::Image> fill;
    void ShowFill() { fill->SetActive(true); }
    void HideFill() { fill->SetActive(false); }
};

class UnitInfo : public ClickableListElement<UnitRef> {
public:
    static constexpr const char* kTemplate = "UnitInfo";
    explicit UnitInfo(std::string name = "UnitInfo");

    VehicleIcon vehicleIcon;
    std::shared_ptr<engine::Text> squadName;
    std::shared_ptr<engine::Image> transportSeatsImage;
    std::shared_ptr<engine::Image> background;
    std::shared_ptr<engine::Widget> water, transportSeats, memberSeats;
    std::shared_ptr<engine::Widget> transportSeatsBar, memberSeatsBar;
    std::shared_ptr<engine::Widget> waterBarTransform, waterBorderTransform;
    UnitTooltip tooltip;
    std::shared_ptr<engine::Sprite> vehicleBackground;
    const UnitColors* unitColors = &PackagedUnitColors();
    const UnitInfoIcons* unitInfoIcons = &UnitInfoIcons::Packaged();
    std::vector<std::shared_ptr<SeatDot>> transportSeatDots, memberSeatDots;
    // The bound unit (identity only; it may be gone: Live() says).
    ISquadUnit* selectedUnit = nullptr;
    engine::Event<ISquadUnit*> UnitClicked;
    // The bound unit while it still exists.
    ISquadUnit* Live() const { return live_.Get(); }

    void UpdateElementData(const UnitRef& item) override;
    void OnDespawnElementData() override { RemoveUnit(); }
    void ButtonAction() override;
    bool IsUnitClickedAssigned() const { return UnitClicked.SubscriberCount() > 0; }
    void SetWaterAmount();
    void SetTransportSeats();
    void RemoveUnit();

    // The row's widgets (the same for every list's variant).
    template <class Row>
    static std::shared_ptr<engine::Widget> BuildTemplate() {
        auto row = std::make_shared<Row>();
        Build(*row);
        return row;
    }

protected:
    static void Build(UnitInfo& row);
    // The vehicle's lines of the tooltip: speed, seats, water.
    static void AddVehicleSkills(std::vector<Skill>& skills, const VehicleType& type);

private:
    void MakeDots(std::vector<std::shared_ptr<SeatDot>>& dots, engine::Widget& parent, int count, int filled);
    engine::Subscription water_, seats_;
    MapObjectRef<ISquadUnit> live_;
};

class SelectedUnitInfo : public UnitInfo {
public:
    SelectedUnitInfo() : UnitInfo("SelectedUnitInfo") {}
    void SetForSelectedUnit();
};

class SelectedUnitTeamMemberTag : public ListElement<std::shared_ptr<TeamMember>> {
public:
    static constexpr const char* kTemplate = "SelectedUnitTeamMemberTag";
    SelectedUnitTeamMemberTag();
    std::shared_ptr<engine::Widget> gearObject;
    std::shared_ptr<engine::Image> gearIcon, injuryIcon, deadIcon, portrait;
    // The face from its parts (photo, headgear, mask) over the portrait.
    std::unique_ptr<PersonImageProxy> personImageProxy;
    UnitTooltip personTooltip, gearTooltip;
    // A member's skill lines as the management screens build them, with its
    // on-site efficiencies; installed by the management screens' wiring.
    static SeamFn<std::vector<Skill>(const TeamMember&)> memberSkills;
    // The worn gear's lines: its summed bonus of every kind but NONE that is
    // not 0, in kind order, named by its text.
    static std::vector<Skill> GearSkills(const GearInstance& gear);
    void UpdateElementData(const std::shared_ptr<TeamMember>& member) override;
    static std::shared_ptr<engine::Widget> BuildTemplate();
};

class SelectedUnitTeamMemberTagList : public ListView<std::shared_ptr<TeamMember>, SelectedUnitTeamMemberTag> {
public:
    SelectedUnitTeamMemberTagList() { TemplateName = SelectedUnitTeamMemberTag::kTemplate; }
    bool CanWaitTimeUpdateElement() const override { return false; }
    bool IsFiltered(const std::shared_ptr<TeamMember>&) const override { return false; }
};
