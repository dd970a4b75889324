#pragma once
// Ready-made squads bought during a duty: one row per reinforcement bundle the
// city allows, each with its price and the crew its next purchase hires. A
// click on a buyable row arms the placement cursor; the next press on the map
// picks a scene (the squad is sent to solve it) or a point (it drives there).
// The purchase is paid when the order is placed, a marker stands at the target
// for six game seconds, then the duty controller puts the unit on the map at
// the nearest spawn point of its service.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/squads/PredefinedSquad.h"
#include "model/squads/SquadFactory.h"
#include "ui/duty/unitpanels/UnitLook.h"
#include "ui/duty/unitpanels/UnitRows.h"
#include "ui/toolkit/input/ClickableListElement.h"
#include "ui/toolkit/lists/ListView.h"

class Scene;
class TeamMember;
class VehicleType;

// Why a row cannot be bought now (flags).
enum class ReinforcementBlockReason : int32_t { None = 0, Money = 1, Weather = 2 };

using BundleRef = std::shared_ptr<PredefinedSquad>;

class ReinforcementsLabel : public ClickableListElement<BundleRef> {
public:
    static constexpr const char* kTemplate = "ReinforcementsLabel";
    ReinforcementsLabel();
    ~ReinforcementsLabel() override;

    int32_t blockedBy = 0;
    std::shared_ptr<engine::Text> nameField, priceField;
    bool selected = false;
    // Makes the crews of every row (its counter names the reinforcements).
    static SquadFactory& Factory();
    std::shared_ptr<engine::Sprite> vehicleBackground;
    const UnitColors* unitColors = &PackagedUnitColors();
    // The row button's look when blocked and when buyable.
    engine::Color disabledGradient{0.30f, 0.30f, 0.32f, 1}, enabledGradient{0.16f, 0.36f, 0.24f, 1};
    std::shared_ptr<engine::Image> buttonImage;
    VehicleIcon vehicleIcon;
    UnitTooltip tooltip;
    // The crew the next purchase of this row hires (the tooltip shows it).
    std::vector<std::shared_ptr<TeamMember>> nextSquadMembers;
    // Every live row, in creation order.
    static std::vector<ReinforcementsLabel*>& list();

    void OnSetupElementData() override;
    void OnDespawnElementData() override;
    void UpdateElementData(const BundleRef& bundle) override;
    void ButtonAction() override;
    void CustomUpdate();
    static void StaticCustomUpdate();
    // An armed row takes Escape, and so does the row Escape disarmed in this
    // frame: the press drops the order and opens no escape menu.
    static bool TakesEscape();
    static inline long escapeFrame = -1;
    static void CleanStatic();
    void CancelSendingReinforcement();
    void UpdateState();
    void UpdateWeatherCondition(int32_t weatherTime);
    void UpdateMoneyAmount(int32_t money);
    bool Buyable() const { return blockedBy == 0; }

    static std::string GetName(const PredefinedSquad& bundle);
    static std::string GetTooltipText(const PredefinedSquad& bundle);
    static const VehicleType* GetVehicleType(const PredefinedSquad& bundle);
    // The purchase sound plays when the money covers the price (always for the army).
    bool CanBuyVehicle() const;
    // "-15 Reputation" for the army, the price as money for the others.
    static std::string PriceLine(const PredefinedSquad& bundle);
    void SetupTooltip();

    // The order's run from the tap to the unit on the map; the members are
    // the crew drawn for it. Runs on its own: the row may be gone meanwhile.
    static engine::Routine SpawnReinforcement(BundleRef bundle, std::vector<std::shared_ptr<TeamMember>> members,
                                              engine::Vector3 target, engine::Handle<Scene> scene,
                                              std::shared_ptr<engine::Sprite> icon);
    static std::shared_ptr<engine::Widget> BuildTemplate();

private:
    void Block(ReinforcementBlockReason reason, bool blocked);
    void Enable(bool enabled);
    void StartOrder(engine::Vector3 target, engine::Handle<Scene> scene);
    engine::Subscription money_, weather_, panelOpen_;
};

class ReinforcementsList : public ListView<BundleRef, ReinforcementsLabel> {
public:
    ReinforcementsList() { TemplateName = ReinforcementsLabel::kTemplate; }
    // The bundles the city allows: without water, none whose vehicle is
    // unknown or runs on water. The catalogue keeps its whole list.
    static std::vector<BundleRef> Offered(const std::vector<BundleRef>& bundles, bool cityHasWater);
    void Init();
    // Reads every bundle's vehicle picture: the rows show them from the
    // duty's first frame, and a picture read there costs that frame a file.
    static void LoadVehicleIcons();
    bool CanWaitTimeUpdateElement() const override { return false; }
    bool IsFiltered(const BundleRef&) const override { return false; }
};
