#pragma once
// Small pieces of the management screen: a shop's three sections, the panel
// group that follows a finger sideways, the map's loading spinner and the
// glow put under a selected element.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/Widget.h"

class SwipeManager;

class ShopPanel {
public:
    std::shared_ptr<engine::Widget> ReserveSection, ShopSection, CustomSection;
    void AddToReserve(const std::shared_ptr<engine::Widget>& item) { AddTo(item, ReserveSection); }
    void AddToShop(const std::shared_ptr<engine::Widget>& item) { AddTo(item, ShopSection); }
    void AddToCustom(const std::shared_ptr<engine::Widget>& item) { AddTo(item, CustomSection); }
    // The item keeps its layout within the section, not its place on screen.
    static void AddTo(const std::shared_ptr<engine::Widget>& item, const std::shared_ptr<engine::Widget>& section);
};

class SwipeAblePanels {
public:
    SwipeAblePanels(std::shared_ptr<engine::Widget> group, float moveThreshold);
    std::shared_ptr<engine::Widget> group;
    float moveThreshold;
    // Follows the detector's sweeps until this object goes (the detector outlives it).
    void Start(SwipeManager& detector);
    // A tenth of the finger's travel, never beyond the threshold either way.
    void MoveTransform(engine::Vector2 start, engine::Vector2 current);

private:
    engine::Subscription sweeping_;
};

class MapLoadingInfo {
public:
    static constexpr float kDegreesPerSecond = 200;
    // Clockwise about the screen axis.
    float angle = 0;
    void Update(float deltaTime) { angle -= kDegreesPerSecond * deltaTime; }
};

class SelectionGlowProxy {
public:
    static inline const std::string kDefaultTemplatePath = "UI/SelectionGlow";
    // The glow template, made from the packaged templates at first use when not set.
    std::function<std::shared_ptr<engine::Widget>()> selectionGlow;
    std::string glowTemplatePath = kDefaultTemplatePath;
    std::shared_ptr<engine::Widget> glowGO;
    // Makes the glow under the owner: it fills the owner's rectangle.
    void Init(engine::Widget& owner);
};
