#pragma once
// The progress widget over an item being worked on: icon, frame and bar in
// the colour of the service the work belongs to, drawn above the widgets at
// smaller x (and, at equal x, smaller z). A fire's bar shows its size against
// a fixed scale; other works show the share done. Pooled for good once
// deleted; the stage returns it to the template store.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/items/WorkType.h"
#include "onsite/stage/IHasOnsiteTemplate.h"
#include "onsite/figures/IOnsiteViewObject.h"
#include "units/unit/UnitColors.h"

namespace engine {
class Sprite;
}  // namespace engine
class OnsiteTooltip;

class OnsiteWork : public engine::Component,
                   public IOnsiteViewObject,
                   public IHasOnsiteTemplate,
                   public IOnsiteWorkWidget {
public:
    static constexpr const char* FIRE_SIZE_FORMAT = "{0:0}m<sup>2</sup>";
    static constexpr const char* WORK_FORMAT = "{0:0}%";
    static constexpr int BASE_SPRITE_ORDER = 1000;
    static constexpr const char* TEMPLATE_NAME = "OnsiteWork";

    // Set by the template (children "Icon", "Border", "Bar", "BarBackground").
    engine::GameObject* workIconRenderer = nullptr;
    engine::GameObject* borderRenderer = nullptr;
    engine::GameObject* progressBarRenderer = nullptr;
    engine::GameObject* progressBarBackground = nullptr;
    // The bar's cut-off: the share of the bar drawn, from its left end.
    float maskCutoff = 0;

    OnsiteItemObject* onsiteItemObject = nullptr;
    float startingWork = 0;
    float workProgress = 0;
    float fireWorkProgress = 0;
    float maxFireLabel = 1000;
    float maxTooltipFireLabel = 2500;
    std::shared_ptr<engine::Sprite> tooltipIcon;
    bool initialized = false;
    OnsiteTooltip* tooltipTrigger = nullptr;
    bool isFire = false;
    WorkType workType = WorkType::FIRE;
    // Drawing orders of bar background, bar, frame and icon.
    int barBackgroundOrder = 0, barOrder = 0, borderOrder = 0, iconOrder = 0;

    void Initialize(WorkType type, float startingWork, OnsiteItemObject* item, engine::Vector3 localPosition);
    void UpdateProgress(float currentWork);
    void Delete(const std::string& reason) override;
    void CheckAndDeleteIfNeed();
    void ShowAmount(float amount) override { UpdateProgress(amount); }
    // The widget of an item's scene object (on a child of it), none without.
    static OnsiteWork* Of(engine::GameObject* itemObject);

    engine::GameObject* GO() const override { return gameObject(); }
    void DespawnFromOnSite() override;
    void ClearState() override { DespawnFromOnSite(); }
    // The object's name up to the first "-".
    std::string GetNameForPool() const override;
    void ClearOnsiteItem();
    // The frame, icon and bar take the colour of the work's service; a value
    // beyond BOMB throws std::out_of_range.
    void SetColor(WorkType type);
    void SetSpritesOrder(int m);
    // The service colours; the screens' table when installed.
    static UnitColors Colors();

    OnsiteTooltip* DisplayInfo() override;

private:
    void SetMaskCutoff(float value);
};
