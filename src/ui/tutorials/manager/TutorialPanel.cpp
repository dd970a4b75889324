/*
 * Moves one panel between named slots and fades it in and out. Create maps the slots and leaves
 * the panel closed; ShowPanel and HidePanel set the direction and whether it takes input, and Tick
 * then does the fade. PanelContainer and its slot children have to be there before Create. The map
 * holds plain pointers, so the slots must outlive its use.
 */
#include "ui/tutorials/manager/TutorialPanel.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log/Log.h"

using Slot = TutorialPanelScreenPositions;

const char* TutorialPanel::ContainerName(Slot slot) {
    switch (slot) {
        case Slot::LEFT: return "left";
        case Slot::TOP_LEFT: return "top_left";
        case Slot::RIGHT: return "right";
        case Slot::DOWN: return "down";
        case Slot::UP: return "up";
        case Slot::CALL: return "call";
        case Slot::TOP1_Android: return "TOP1_Android";
        case Slot::TOP2_Android: return "TOP2_Android";
        case Slot::TOP3_Android: return "TOP3_Android";
        default: return "middle";
    }
}

void TutorialPanel::Create() {
    InitContainers();
    if (maskSprite) maskSprite->SetActive(true);
    // Closed until a step shows it.
    alpha = 0;
    interactable = false;
    blocksRaycasts = false;
}

void TutorialPanel::InitContainers() {
    allTutorialScreenContainers.clear();
    if (!PanelContainer) return;
    for (const std::shared_ptr<engine::Widget>& child : PanelContainer->children()) {
        auto* container = dynamic_cast<TutorialScreenContainer*>(child.get());
        if (!container) {
            engine::Log::Error(fmt::format("Invalid tutorial screen container: {0}", child->name));
            continue;
        }
        // emplace keeps the first container for a slot; a later one is logged and left out.
        if (!allTutorialScreenContainers.emplace(container->GetScreenPosition(), container).second)
            engine::Log::Warning(fmt::format("Duplicate tutorial screen container for slot {0}: {1}",
                                             static_cast<int>(container->GetScreenPosition()), child->name));
    }
}

void TutorialPanel::ShowPanel(Slot slot, const std::string& text) {
    if (Text) Text->SetText(text);
    auto found = allTutorialScreenContainers.find(slot);
    // A slot without a container of its own shows the panel in the middle one.
    engine::Widget* container = found != allTutorialScreenContainers.end() ? found->second : GetRect(slot);
    // With no container found the panel stays where it is. Showing an open panel again restarts
    // sinceOpened_ but not the fade.
    if (container && parent() != container) SetParent(container);
    SetActive(true);
    opening_ = true;
    sinceOpened_ = 0;
    interactable = true;
    blocksRaycasts = true;
}

// Input stops at once, while the fade still takes up to 0.2 s in Tick.
void TutorialPanel::HidePanel() {
    opening_ = false;
    interactable = false;
    blocksRaycasts = false;
}

engine::Widget* TutorialPanel::GetRect(Slot slot) const {
    return PanelContainer ? PanelContainer->Find(ContainerName(slot)) : nullptr;
}

void TutorialPanel::Tick(float deltaTime) {
    engine::Panel::Tick(deltaTime);
    if (opening_) sinceOpened_ += deltaTime;
    const float step = deltaTime / kAnimationSeconds;
    // At 0.05 s a frame the step is 0.25, so four frames open the panel. Reversing midway goes on
    // from the present value.
    scale_ = std::clamp(scale_ + (opening_ ? step : -step), 0.0f, 1.0f);
    alpha = scale_;
}
