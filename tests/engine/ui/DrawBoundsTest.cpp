// The draw walk passes over what lies wholly outside a clipping parent's cut,
// by the subtrees' drawn bounds, and draws again whatever a change brings into
// it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/UiDrawContext.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

// Records the texts drawn.
class TextRecorder : public UiDrawContext {
public:
    std::vector<std::string> texts;
    bool Drew(std::string_view t) const { return std::find(texts.begin(), texts.end(), t) != texts.end(); }
    void FillRect(const Rect&, Color) override {}
    void Image(const Rect&, const Sprite*, Color, Vector2, Vector2) override {}
    void RadialImage(const Rect&, const Sprite*, Color, float) override {}
    void Text(const Rect&, std::string_view text, float, bool, Color) override { texts.emplace_back(text); }
    void PushClip(const Rect&) override {}
    void PopClip() override {}
};

// A 200 x 100 view that clips a tall content, its rows 100 units apart.
struct DrawBoundsTest : testing::UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        view = Place<Widget>(*canvas, "view", {100, 100, 200, 100});
        view->mask = true;
        content = Place<Widget>(*view, "content", {0, 0, 200, 1000});
        for (int i = 0; i < 10; ++i) rows.push_back(Row(*content, "row" + std::to_string(i), {0, 100.0f * i, 200, 40}));
    }
    std::shared_ptr<Text> Row(Widget& parent, const std::string& label, Rect r) {
        auto t = Place<Text>(parent, label.c_str(), r);
        t->SetFontSize(10);
        t->SetText(label);
        return t;
    }
    TextRecorder Frame() {
        ui.Layout();
        TextRecorder drawn;
        ui.Draw(drawn);
        return drawn;
    }
    std::shared_ptr<Widget> view, content;
    std::vector<std::shared_ptr<Text>> rows;
};

TEST_F(DrawBoundsTest, RowsOutsideTheCutAreNotDrawnUntilTheContentMovesThemIn) {
    TextRecorder first = Frame();
    EXPECT_TRUE(first.Drew("row0"));
    EXPECT_FALSE(first.Drew("row5"));
    EXPECT_FALSE(first.Drew("row9"));
    // Scrolled: the rows' rectangles move, the bounds the walk kept with them.
    content->SetAnchoredPosition({0, -500});
    TextRecorder scrolled = Frame();
    EXPECT_FALSE(scrolled.Drew("row0"));
    EXPECT_TRUE(scrolled.Drew("row5"));
    // A clip outside the view's own cut has no say: the view itself shows.
    view->mask = false;
    EXPECT_TRUE(Frame().Drew("row9"));
}

// Each case puts into the cut, from a row that lies outside it, something
// drawn there; before or after the walk first kept the row's bounds.
TEST_F(DrawBoundsTest, WhatAnOutsideRowDrawsInsideTheCutIsDrawn) {
    struct Case {
        const char* what;
        bool afterFirstFrame;
        void (*reach)(DrawBoundsTest&, Text& row);
    };
    const Case cases[] = {
        {"a child placed in the cut", false,
         [](DrawBoundsTest& t, Text& row) { t.Row(row, "reach", {0, -880, 200, 40}); }},
        {"a child attached into the cut", true,
         [](DrawBoundsTest& t, Text& row) { t.Row(row, "reach", {0, -880, 200, 40}); }},
        {"a child in the cut shown again", true,
         [](DrawBoundsTest& t, Text& row) {
             auto child = t.Row(row, "reach", {0, -880, 200, 40});
             child->SetActive(false);
             t.Frame();
             child->SetActive(true);
         }},
        {"a child moved into the cut", true,
         [](DrawBoundsTest& t, Text& row) {
             auto child = t.Row(row, "reach", {0, 500, 200, 40});
             t.Frame();
             child->SetAnchoredPosition({0, -880});
         }},
        {"a text whose lines run down into the cut", false,
         [](DrawBoundsTest& t, Text& row) {
             auto text = t.Row(row, "", {0, -740, 20, 10});
             text->SetText("reach a b c d e f g h i j k l m n o p q r s t u v w x y z");
         }},
        {"a text that grows into the cut", true,
         [](DrawBoundsTest& t, Text& row) {
             auto text = t.Row(row, "reach", {0, -740, 20, 10});
             t.Frame();
             text->SetText("reach a b c d e f g h i j k l m n o p q r s t u v w x y z");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Text& row = *rows[9];
        row.DestroyChildren();
        if (c.afterFirstFrame) {
            EXPECT_FALSE(Frame().Drew("row9"));
        }
        c.reach(*this, row);
        EXPECT_TRUE(Frame().Drew("reach"));
    }
}

}  // namespace
}  // namespace engine
