#pragma once
// A shine that sweeps once over what lies under it and removes itself. Its
// animation drives the sweep's place and width, which go into a private copy
// of its material ("_Location", "_Width") each frame; the band is drawn at
// that place. Runs on the frame clock.
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/ui/Image.h"

class ShineOverlay : public engine::Image {
public:
    static constexpr const char* LocPropertyID = "_Location";
    static constexpr const char* LocWidthID = "_Width";

    ShineOverlay(std::string widgetName, engine::Color tint, float duration = 1.0f);

    float ShineLocation = 0;  // 0 to 1 across the image
    float ShineWidth = 0.25f;
    bool shouldBeDestroyed = false;
    float duration;

    void AnimationEnded() { shouldBeDestroyed = true; }
    // The material the shine writes into (its own copy).
    const std::shared_ptr<engine::Material>& ShineMaterial() const { return material; }

    void Tick(float deltaTime) override;
    void Draw(engine::UiDrawContext& context) const override;

private:
    void StartOnce();
    bool started_ = false;
    float elapsed_ = 0;
};
