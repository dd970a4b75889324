#pragma once
// Looks the menus' windows share: every switch shows whether it is on, and
// every shown text stands out from what is drawn behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widget.h"

namespace switchlook {

template <class T>
std::vector<T*> Collect(engine::Widget& root) {
    std::vector<T*> found;
    std::function<void(engine::Widget&)> walk = [&](engine::Widget& w) {
        if (auto* t = dynamic_cast<T*>(&w)) found.push_back(t);
        for (auto& c : w.children()) walk(*c);
    };
    walk(root);
    return found;
}

inline void ExpectEverySwitchShowsWhetherItIsOn(engine::Widget& root) {
    const std::vector<engine::Toggle*> toggles = Collect<engine::Toggle>(root);
    ASSERT_FALSE(toggles.empty());
    for (engine::Toggle* t : toggles) {
        SCOPED_TRACE(t->parent() ? t->parent()->name + "/" + t->name : t->name);
        auto mark = t->graphic.lock();
        ASSERT_NE(mark, nullptr) << "a switch without a mark looks the same on and off";
        const bool was = t->isOn();
        for (const bool on : {true, false}) {
            t->SetIsOnWithoutNotify(on);
            t->BeforeLayout();
            EXPECT_EQ(mark->activeSelf(), on);
        }
        t->SetIsOnWithoutNotify(was);
        t->BeforeLayout();
    }
}

// WCAG's relative luminance and contrast ratio.
inline float Luminance(const engine::Color& c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
inline float Contrast(const engine::Color& a, const engine::Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The colour behind a widget: the images among its parents laid over a
// backdrop, outermost first.
inline engine::Color Behind(const engine::Widget& w, engine::Color backdrop) {
    std::vector<const engine::Image*> layers;
    for (const engine::Widget* p = w.parent(); p; p = p->parent())
        if (const auto* image = dynamic_cast<const engine::Image*>(p)) layers.push_back(image);
    engine::Color c = backdrop;
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        const engine::Color top = (*it)->DrawColor();
        c = {c.r + (top.r - c.r) * top.a, c.g + (top.g - c.g) * top.a, c.b + (top.b - c.b) * top.a, 1};
    }
    return c;
}

// Every shown text (in whatever language fills it later) stands out at least
// 3:1 from what is behind it, whatever the window is shown over.
inline void ExpectEveryTextReadable(engine::Widget& root) {
    int checked = 0;
    for (engine::Text* text : Collect<engine::Text>(root)) {
        if (!text->activeInHierarchy() || text->color.a <= 0) continue;
        for (const engine::Color backdrop : {engine::Color{0, 0, 0, 1}, engine::Color{1, 1, 1, 1}}) {
            EXPECT_GE(Contrast(text->color, Behind(*text, backdrop)), 3.0f)
                << (text->parent() ? text->parent()->name + "/" : std::string()) << text->name << " \"" << text->text
                << "\" over a backdrop of " << backdrop.r;
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace switchlook
