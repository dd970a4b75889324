/*
 * Moves items between shop sections, shifts a panel group with a sweep and puts a glow under a
 * widget, doing nothing where a needed widget is absent.
 */
#include "ui/management/shell/ShellWidgets.h"

#include <algorithm>

#include "ui/toolkit/input/SwipeManager.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

void ShopPanel::AddTo(const std::shared_ptr<engine::Widget>& item, const std::shared_ptr<engine::Widget>& section) {
    if (!item || !section) return;
    item->SetParent(section.get());
}

SwipeAblePanels::SwipeAblePanels(std::shared_ptr<engine::Widget> g, float threshold)
    : group(std::move(g)), moveThreshold(threshold) {}

void SwipeAblePanels::Start(SwipeManager& detector) {
    sweeping_ = detector.OnSweeping.Subscribe([this](engine::Vector2 start, engine::Vector2 current) {
        MoveTransform(start, current);
    });
    if (group)
        for (const auto& child : group->children()) child->SetActive(true);
}

void SwipeAblePanels::MoveTransform(engine::Vector2 start, engine::Vector2 current) {
    if (!group) return;
    const float x = group->anchoredPosition.x + (current.x - start.x) * 0.1f;
    // The threshold must not be negative, or the clamp's bounds would cross. At 40 with a
    // threshold of 50, a travel of 300 gives 40 + 30 = 70, held at 50.
    group->SetAnchoredPosition({std::clamp(x, -moveThreshold, moveThreshold), group->anchoredPosition.y});
}

void SelectionGlowProxy::Init(engine::Widget& owner) {
    if (!selectionGlow) {
        // The path is copied into the function, so changing glowTemplatePath after the first Init
        // has no effect.
        const std::string path = glowTemplatePath;
        selectionGlow = [path] { return UiTemplateDatabase::Main().Spawn(path); };
    }
    glowGO = selectionGlow();
    if (!glowGO) return;
    owner.Attach(glowGO);
    glowGO->Stretch();
}
