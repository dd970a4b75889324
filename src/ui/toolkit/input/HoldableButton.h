#pragma once
// A button that fires only after it has been held until its bar is full: it
// first widens from its resting width to maxWidth, then fills; a release
// before that shrinks it back without firing. A held mouse button counts as a
// touch, so a desktop hold works too.
#include <memory>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class HoldableButton : public engine::Button {
public:
    explicit HoldableButton(std::string widgetName = "HoldableButton");

    float height = 60;     // the resting width
    float maxWidth = 200;  // the width reached before the fill starts
    float fillSpeed = 2;   // fill per second; also scales the growth
    std::shared_ptr<engine::Image> fillImage;
    std::shared_ptr<engine::Text> progressText;
    bool pointerDown = false;

    bool FillingInImageCorutineOn() const { return phase_ != Phase::Idle; }
    void SetProgressText(const std::string& text);

    bool HandlesEvent(engine::PointerEventType type) const override;
    void OnPointerEvent(engine::PointerEventType type, const engine::PointerEventData& data) override;
    void Tick(float deltaTime) override;

protected:
    void OnActiveChanged() override;
    // Only a completed hold fires the click.
    void OnInteract(engine::PointerEventType, const engine::PointerEventData&) override {}

private:
    enum class Phase { Idle, Filling, Emptying };
    static bool AnythingHeld();
    void StartEmptying();
    float Width() const { return sizeDelta.x; }
    void SetWidth(float w) { SetSizeDelta({w, sizeDelta.y}); }
    Phase phase_ = Phase::Idle;
};
