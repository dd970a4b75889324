#pragma once
// A canvas of 800x600 with widgets placed by their lower-left corner, and
// clicks as a pointer press and release at one point.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine::testing {

struct UiFixture : ::testing::Test {
    void SetUp() override {
        ui.SetScreenSize({800, 600});
        canvas = ui.CreateCanvas("Canvas");
    }
    template <class T = Button>
    std::shared_ptr<T> Place(Widget& parent, const char* name, Rect r) {
        auto w = parent.AddChild<T>(name);
        w->SetPivot({0, 0});
        w->SetAnchorMax({0, 0});
        w->SetAnchorMin({0, 0});
        w->SetAnchoredPosition({r.x, r.y});
        w->SetSizeDelta({r.width, r.height});
        return w;
    }
    void Click(Vector2 p, int id = -1) {
        ui.PointerDown(id, p);
        ui.PointerUp(id, p);
    }
    UiSystem ui;
    std::shared_ptr<Canvas> canvas;
};

}  // namespace engine::testing
