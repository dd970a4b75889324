/*
 * Checks rich text from its markup to its place on screen. The parser tests turn tagged strings
 * into runs and colour values and compare them with literal expectations, using a compact text
 * form of the runs. The fixture tests put one label on a canvas and check link lookup, wrapping
 * and preferred sizes, taking expected widths from UiFonts so that they do not depend on a
 * particular font. Places are read after a layout pass, while preferred widths are also asked for
 * without one.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// A compact picture of runs: text with its style, e.g. "abc[b,s40,#ff0000,link=x]".
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) {
        if (!out.empty()) out += " | ";
        out += r.isSprite() ? "<sprite " + (r.spriteName.empty() ? std::to_string(r.spriteIndex) : r.spriteName) + ">"
                            : r.text;
        std::string tags;
        auto add = [&](const std::string& t) { tags += (tags.empty() ? "" : ",") + t; };
        if (r.bold) add("b");
        if (r.italic) add("i");
        // Size 20 and white are the base style the parser tests pass in, so only what a tag
        // changed is printed.
        if (r.size != 20) add("s" + std::to_string(static_cast<int>(std::lround(r.size))));
        if (!(r.color == Color::White())) {
            char hex[16];
            // Alpha is left out, so a colour given with eight digits shows only its first six
            // here.
            std::snprintf(hex, sizeof hex, "#%02x%02x%02x", static_cast<int>(std::lround(r.color.r * 255)),
                          static_cast<int>(std::lround(r.color.g * 255)), static_cast<int>(std::lround(r.color.b * 255)));
            add(hex);
        }
        if (!r.link.empty()) add("link=" + r.link);
        if (r.align) add(*r.align == TextAlign::Center ? "center" : *r.align == TextAlign::Right ? "right" : "left");
        if (r.lineBreak) add("br");
        if (!tags.empty()) out += "[" + tags + "]";
    }
    return out;
}

TEST(RichTextTest, ParsesTagsIntoRuns) {
    struct Case {
        const char* input;
        const char* expect;
    };
    // Relative sizes start from the base of 20: 80% gives 16, +5 gives 25 and 300% gives 60. A
    // line break marks the run it ends; after the sprite's size has closed, it gets an empty run
    // of its own. A tag with an unreadable colour stays as text, but its closing tag is still
    // consumed. Tags without effect do not split the text, and a tag pair around nothing leaves no
    // run.
    const std::vector<Case> cases = {
        {"plain", "plain"},
        {"a<b>bold</b>c", "a | bold[b] | c"},
        {"<size=80%><b>abc</b></size>", "abc[b,s16]"},
        {"<size=30>x</size><size=+5>y</size><size=-5>z</size>", "x[s30] | y[s25] | z[s15]"},
        {"<color=#FF0000>red <color=#00ff00>green</color> red</color>",
         "red [#ff0000] | green[#00ff00] |  red[#ff0000]"},
        {"<color=#f00>x</color><color=\"blue\">y</color>", "x[#ff0000] | y[#0000ff]"},
        {"<align=center>mid</align>", "mid[center]"},
        {"go <link=\"poi:12\">there</link>!", "go  | there[link=poi:12] | !"},
        {"<sprite=3> and <sprite name=\"fire\">", "<sprite 3> |  and  | <sprite fire>"},
        {"one\ntwo<br>three", "one[br] | two[br] | three"},
        // Consumed without effect: the toolkit's layout tags.
        {"<pos=50%>x</pos><space=2em>y<sup>2</sup>", "xy2"},
        // A mail's inline picture keeps its size inside a margin.
        {"<margin=1em><size=300%><sprite name=\"ve_polcar\"></size></margin>\nx", "<sprite ve_polcar>[s60] | [br] | x"},
        // Not tags: shown as they are.
        {"a < b and c > d", "a < b and c > d"},
        {"<unknown>x</unknown>", "<unknown>x</unknown>"},
        {"<color=#zz>x</color>", "<color=#zz>x"},
        {"<b>unclosed", "unclosed[b]"},
        {"</b>stray close", "stray close"},
        {"<<b>x</b>", "< | x[b]"},
        {"", ""},
        {"<b></b>", ""},
        {"<color=#12345678>x", "x[#123456]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(ParseRichText(c.input, {Color::White(), 20})), c.expect) << c.input;
    // Without rich text the tags are just characters.
    EXPECT_EQ(Describe(ParseRichText("<b>x</b>", {Color::White(), 20}, false)), "<b>x</b>");
    EXPECT_EQ(StripRichText("<b>Hi</b> <color=red>there</color>"), "Hi there");
    // A long run of unmatched brackets stays linear and literal.
    std::string many(20000, '<');
    // The first run must hold all 20000 characters, so no bracket is dropped and none starts a new
    // run.
    EXPECT_EQ(ParseRichText(many, {}).front().text.size(), many.size());
}

TEST(RichTextTest, ColourValues) {
    struct Case {
        const char* v;
        std::optional<Color> expect;
    };
    // In the short form each digit is doubled, so the alpha digit 8 becomes 88 in hexadecimal,
    // which is 136. Without alpha digits the colour is opaque. Five digits, a doubled #, an
    // unlisted name and an empty string give no colour.
    const std::vector<Case> cases = {
        {"#FFFFFF", Color{1, 1, 1, 1}},  {"#00000080", Color{0, 0, 0, 128 / 255.0f}},
        {"#0f08", Color{0, 1, 0, 136 / 255.0f}}, {"red", Color{1, 0, 0, 1}},
        {"#12345", std::nullopt},        {"##FFFFFF", std::nullopt},
        {"teal", std::nullopt},          {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseHtmlColor(c.v), c.expect) << c.v;
}

// Puts a 400x200 label with its lower left corner at (100, 100), so its text starts at x 100 and
// hangs from y 300. Each test gets a fresh fixture, so changes to the label or the scaler do not
// reach the next one.
struct TextFixture : ::testing::Test {
    void SetUp() override {
        ui.SetScreenSize({800, 600});
        canvas = ui.CreateCanvas("Canvas");
        label = canvas->AddChild<Text>("Label");
        label->SetPivot({0, 0});
        label->SetAnchorMax({0, 0});
        label->SetAnchorMin({0, 0});
        label->SetAnchoredPosition({100, 100});
        label->SetSizeDelta({400, 200});
        label->SetFontSize(20);
    }
    UiSystem ui;
    std::shared_ptr<Canvas> canvas;
    std::shared_ptr<Text> label;
};

TEST_F(TextFixture, FindsTheLinkUnderAPoint) {
    label->SetText("Go <link=a>here</link> or <b><link=b>there</link></b>.");
    ui.Layout();
    EXPECT_EQ(label->links(), (std::vector<std::string>{"a", "b"}));
    // Positions from the font's own metrics: the first line hangs from the top.
    const float go = UiFonts::TextWidth("Go ", 20, false);
    const float here = UiFonts::TextWidth("here", 20, false);
    const float orW = UiFonts::TextWidth(" or ", 20, false);
    // The second link lies inside bold tags, so it has to be measured with the bold face or the
    // points after it would drift.
    const float there = UiFonts::TextWidth("there", 20, true);
    const float y = 300 - 10;  // middle of the first line
    struct Case {
        float x;
        const char* link;
    };
    // The points are the middles of the successive pieces, found by adding up the widths before
    // them, and the last lies 5 past the end of the link. Plain text between links answers with an
    // empty string.
    for (Case c : {Case{100 + go / 2, ""}, Case{100 + go + here / 2, "a"}, Case{100 + go + here + orW / 2, ""},
                   Case{100 + go + here + orW + there / 2, "b"}, Case{100 + go + here + orW + there + 5, ""}})
        EXPECT_EQ(label->GetLinkAt({c.x, y}), c.link) << c.x;
    // This is y 265, still inside the label but under its only line, which covers 280 to 300.
    EXPECT_EQ(label->GetLinkAt({100 + go + here / 2, y - 25}), "") << "below the line";
    // Canvas scaling: screen points are scaled, the lookup follows.
    canvas->scaler.scaleFactor = 2;
    // Doubling the screen along with the scale keeps the canvas at 800x600, so the link stays put
    // in canvas units and only the screen point doubles.
    ui.SetScreenSize({1600, 1200});
    ui.Layout();
    EXPECT_EQ(label->GetLinkAt({(100 + go + here / 2) * 2, y * 2}), "a");
    // Centred text moves the links with it.
    canvas->scaler.scaleFactor = 1;
    ui.SetScreenSize({800, 600});
    label->alignment = TextAnchor::UpperCenter;
    label->SetText("<link=c>mid</link>");
    ui.Layout();
    // The label's middle is 100 + 400 / 2 = 300. The point at 110 is where left-aligned text would
    // have been, and must now miss.
    EXPECT_EQ(label->GetLinkAt({300, y}), "c");
    EXPECT_EQ(label->GetLinkAt({110, y}), "");
}

TEST_F(TextFixture, WrapsWordsAndReportsItsPreferredSize) {
    const float space = UiFonts::TextWidth(" ", 20, false);
    const float word = UiFonts::TextWidth("word", 20, false);
    label->SetText("word word word");
    // The preferred width is that of the unwrapped line, whatever the label's current width.
    EXPECT_NEAR(label->preferredWidth(), 3 * word + 2 * space, 0.01f);
    // Two words fit in the width, the third wraps and loses its space.
    label->SetSizeDelta({2 * word + space + 1, label->sizeDelta.y});
    ui.Layout();
    const TextLayout& l = label->layout();
    EXPECT_EQ(l.lineCount, 2);
    EXPECT_NEAR(l.height, 40, 0.01f);
    ASSERT_FALSE(l.pieces.empty());
    // The last piece starts at 0 and is exactly one word wide, which shows that the space at the
    // break was dropped and not carried over.
    EXPECT_NEAR(l.pieces.back().x, 0, 0.01f);
    EXPECT_NEAR(l.pieces.back().width, word, 0.01f);
    EXPECT_NEAR(label->preferredHeight(), 40, 0.01f);
    // A bigger run makes its line taller; bold text is measured with the bold face.
    label->SetText("a <size=40>B</size>\n<b>bold</b>");
    label->SetSizeDelta({400, label->sizeDelta.y});
    ui.Layout();
    EXPECT_EQ(label->layout().lineCount, 2);
    // The first line takes the height of its largest run, 40, and the second keeps the base 20.
    EXPECT_NEAR(label->layout().height, 40 + 20, 0.01f);
    EXPECT_GT(UiFonts::TextWidth("bold", 20, true), UiFonts::TextWidth("bold", 20, false));
    EXPECT_EQ(label->GetParsedText(), "a B\nbold");
    // No wrapping: one long line.
    label->SetWordWrap(false);
    label->SetText("word word word");
    label->SetSizeDelta({10, label->sizeDelta.y});
    // Read without another layout pass: the previous text had two lines, so a result of one shows
    // that layout() follows the setters by itself.
    EXPECT_EQ(label->layout().lineCount, 1);
}

// A text measured once and then changed measures as a new text with its new
// values would: the width a layout group asks for follows every value the
// line's measure reads, whichever changes after the first measure.
TEST_F(TextFixture, APreferredWidthFollowsEachChangeOfItsText) {
    struct Case {
        const char* change;
        void (*apply)(Text&);
    };
    const Case cases[] = {
        {"text", [](Text& t) { t.SetText("a longer line of words than before"); }},
        {"size", [](Text& t) { t.SetFontSize(31); }},
        {"bold", [](Text& t) { t.SetBold(true); }},
        {"tags off", [](Text& t) { t.SetRichText(false); }},
        {"a line break", [](Text& t) { t.SetText("iiii\n<b>iiii</b>"); }},
        {"same length, other letters", [](Text& t) { t.SetText("WWWW <b>WWWW</b>"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        auto measured = canvas->AddChild<Text>("Measured");
        measured->SetFontSize(20);
        measured->SetText("iiii <b>iiii</b>");
        // This first measure must come before the change; without it nothing old could be left
        // over and the comparison would prove little.
        const float before = measured->preferredWidth();
        c.apply(*measured);
        auto fresh = canvas->AddChild<Text>("Fresh");
        fresh->SetFontSize(20);
        fresh->SetText("iiii <b>iiii</b>");
        c.apply(*fresh);
        EXPECT_FLOAT_EQ(measured->preferredWidth(), fresh->preferredWidth());
        // Guards the case itself: a change that left the width as it was would let a stale measure
        // pass the comparison above.
        EXPECT_NE(measured->preferredWidth(), before);
        measured->Destroy();
        fresh->Destroy();
    }
}

}  // namespace
}  // namespace engine
