#pragma once
// The menu's decorative unit labels: a vehicle icon and a row of voice bars
// that now and then swell in a hump, as if the unit spoke, and sink back.
// The bars are the container widget and every widget under it (the first,
// the container itself, takes part like the others); a bar's height is its
// widget's height.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

class MenuUnitLabel {
public:
    static constexpr float kMinHeight = 1;
    static constexpr float kMaxHeight = 20;
    static constexpr float kBurstHeight = 15;

    float falloff = 0.1f;
    std::shared_ptr<engine::Image> UnitIcon;
    std::shared_ptr<engine::Widget> VoiceBarsContainer;
    std::vector<engine::Widget*> VoiceBars;
    float prob = 0;
    // This label's phase in the tenth of a second, 0 to 99.
    std::int32_t hash = 0;

    // Collects the bars at their lowest; the phase comes from the label's name.
    void Start(const std::string& objectName);
    // One frame: a new burst chance at the label's phase, perhaps a burst,
    // then every bar sinks.
    void Update(float realTimeSeconds, float frameTime);
    // A hump over the bars v - 4 to v + 4.
    void Seed(std::int32_t v);
};
