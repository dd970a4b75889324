/*
 * Animates a row of bars through their widgets' heights. Start gathers the bar pointers and
 * derives a phase from the label's name; Update, run per frame afterwards, may roll a new burst
 * chance, lets Seed raise a group of neighbouring bars and then lowers the whole row. The pointers
 * are raw, so the widgets under the container must outlive their use here.
 */
#include "units/demo/MenuUnitLabel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "foundation/random/RandomSource.h"

namespace {

void Collect(engine::Widget& widget, std::vector<engine::Widget*>& out) {
    out.push_back(&widget);
    for (const auto& child : widget.children())
        if (child) Collect(*child, out);
}

float Height(const engine::Widget& bar) { return bar.sizeDelta.y; }
void SetHeight(engine::Widget& bar, float h) { bar.SetSizeDelta({bar.sizeDelta.x, h}); }

}  // namespace

void MenuUnitLabel::Start(const std::string& objectName) {
    VoiceBars.clear();
    if (VoiceBarsContainer) Collect(*VoiceBarsContainer, VoiceBars);
    for (engine::Widget* bar : VoiceBars) SetHeight(*bar, kMinHeight);
    const auto h = static_cast<std::int32_t>(std::hash<std::string>{}(objectName) & 0x7fffffff);
    hash = std::abs(h % 100);
}

void MenuUnitLabel::Update(float realTimeSeconds, float frameTime) {
    IRandomSource& random = GameRandom::Shared();
    // Milliseconds within the current tenth of a second: 12.25 s gives 12250 % 100 = 50. A frame
    // that lands on another value than the label's keeps the old chance.
    const auto t = static_cast<std::int64_t>(realTimeSeconds * 1000) % 100;
    if (t == hash) {
        // Squaring favours small chances: r = 0.5 gives 0.075, and r = 1 gives the top, 0.3.
        const float r = random.Value();
        prob = r * r * 0.3f;
    }
    if (random.Value() < prob && !VoiceBars.empty()) {
        // The shared source may give 1 itself: the last bar then.
        const auto last = static_cast<std::int32_t>(VoiceBars.size()) - 1;
        Seed(std::min(static_cast<std::int32_t>(random.Value() * static_cast<float>(VoiceBars.size())), last));
    }
    for (engine::Widget* bar : VoiceBars) SetHeight(*bar, std::max(Height(*bar) - falloff * frameTime, kMinHeight));
}

void MenuUnitLabel::Seed(std::int32_t v) {
    const auto count = static_cast<std::int64_t>(VoiceBars.size());
    for (int i = -5; i <= 5; ++i) {
        const std::int64_t index = static_cast<std::int64_t>(v) + i;
        if (index < 0) continue;
        if (index >= count) break;
        engine::Widget& bar = *VoiceBars[static_cast<std::size_t>(index)];
        // Half a sine wave: i = -5 and i = 5 add next to nothing, i = -4 adds about 4.6 and i = 0
        // the full 15.
        const float raise = kBurstHeight * std::sin(static_cast<float>(i + 5) / 10 * std::numbers::pi_v<float>);
        SetHeight(bar, std::min(Height(bar) + raise, kMaxHeight));
    }
}
