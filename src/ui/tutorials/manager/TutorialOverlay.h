#pragma once
// The full-screen overlay of a running tutorial. It draws the manager's dot:
// the screen outside the hole in the overlay's colour (transparent when only
// the focus is shown) and, with the pulse on, a beating frame round the hole.
// Its clicks go to the manager.
#include <functional>

#include "engine/ui/Image.h"
#include "ui/tutorials/manager/DotState.h"

class TutorialOverlay : public engine::Image {
public:
    explicit TutorialOverlay(std::string name = "Overlay") : engine::Image(std::move(name)) { SetTicks(true); }

    // The dot drawn this frame and whether it pulses.
    DotState shown;
    bool pulse = false;
    std::function<void(const engine::PointerEventData&)> onClick;

    void OnPointerEvent(engine::PointerEventType type, const engine::PointerEventData& data) override;
    bool HandlesEvent(engine::PointerEventType type) const override;
    void Tick(float deltaTime) override;
    void Draw(engine::UiDrawContext& context) const override;

private:
    float beat_ = 0;
};
