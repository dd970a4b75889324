// The layout check on small fixture screens: a sound screen passes, each kind
// of fault is found and named by the widget's path, and what lies over the
// rest on purpose passes; the contrast of two colours.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetRenderer.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

struct LayoutCheckTest : UiFixture {
    std::vector<LayoutFault> Faults() {
        ui.Layout();
        LayoutCheckOptions options;
        options.emptyNames = true;
        return CheckLayout(ui, options);
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const auto& f : Faults()) out.push_back(Describe(f));
        return out;
    }
    std::shared_ptr<Button> Clickable(Widget& parent, const char* name, Rect r) {
        auto b = Place<Button>(parent, name, r);
        b->onClick.AddListener([] {});
        return b;
    }
    // A panel with the dark look of the game's panels.
    std::shared_ptr<Panel> Box(Widget& parent, const char* name, Rect r) {
        auto p = Place<Panel>(parent, name, r);
        p->color = {0.1f, 0.12f, 0.16f, 0.9f};
        return p;
    }
    static std::shared_ptr<Sprite> Picture() {
        return Sprite::Create(std::make_shared<Texture2D>(4, 4), {0, 0, 4, 4});
    }
};

TEST_F(LayoutCheckTest, SoundScreenPasses) {
    auto panel = Box(*canvas, "Panel", {10, 10, 300, 300});
    Clickable(*panel, "Ok", {10, 10, 100, 40});
    Clickable(*panel, "Cancel", {120, 10, 100, 40});
    auto icon = Place<Image>(*panel, "Icon", {10, 60, 32, 32});
    icon->SetSprite(Picture());
    auto label = Place<Text>(*panel, "Label", {10, 100, 280, 40});
    label->SetFontSize(20);
    label->SetText("Unit 7");
    // A hidden image without a picture and an invisible text are not shown.
    Place<Image>(*panel, "Hidden", {10, 150, 32, 32})->SetActive(false);
    auto clear = Place<Image>(*panel, "Catcher", {10, 150, 32, 32});
    clear->color.a = 0;
    // A panel slid wholly off the window is neither seen nor clicked.
    auto away = Box(*canvas, "SlidAway", {-400, 10, 300, 300});
    Clickable(*away, "Replay", {10, 10, 32, 32});
    EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
}

TEST_F(LayoutCheckTest, EachFaultIsNamedByItsWidgetPath) {
    auto panel = Box(*canvas, "Units", {10, 10, 300, 300});
    struct Case {
        const char* name;
        std::function<void()> build;
        LayoutFaultKind kind;
        std::string path;
    };
    const std::vector<Case> cases = {
        {"overlapping rows",
         [&] {
             Clickable(*panel, "Unit 7", {0, 0, 200, 40});
             Clickable(*panel, "Unit 8", {0, 20, 200, 40});
         },
         LayoutFaultKind::Overlap, "Canvas/Units/Unit 7"},
        {"off the window",
         [&] { Box(*panel, "Drawer", {690, 0, 200, 40}); }, LayoutFaultKind::OutsideCanvas,
         "Canvas/Units/Drawer"},
        {"cut by a clipping parent",
         [&] {
             panel->mask = true;
             Box(*panel, "Map", {0, -50, 200, 200});
         },
         LayoutFaultKind::OutsideClip, "Canvas/Units/Map"},
        {"white square",
         [&] { Place<Image>(*panel, "GearIcon", {0, 0, 32, 32}); }, LayoutFaultKind::MissingPicture,
         "Canvas/Units/GearIcon"},
        {"panel left white",
         [&] { Place<Panel>(*panel, "RadioPreviews", {0, 0, 200, 60}); }, LayoutFaultKind::WhitePanel,
         "Canvas/Units/RadioPreviews"},
        {"sprite without texture",
         [&] {
             auto img = Place<Image>(*panel, "Portrait", {0, 0, 32, 32});
             img->SetSprite(std::make_shared<Sprite>());
         },
         LayoutFaultKind::MissingPicture, "Canvas/Units/Portrait"},
        {"raw key",
         [&] {
             auto t = Place<Text>(*panel, "Caption", {0, 0, 290, 40});
             t->SetFontSize(16);
             t->SetText("text.names.tips_answer_calls");
         },
         LayoutFaultKind::UnresolvedText, "Canvas/Units/Caption"},
        {"unfilled placeholder",
         [&] {
             auto t = Place<Text>(*panel, "Mail", {0, 0, 290, 40});
             t->SetFontSize(16);
             t->SetText("Dear {{player.name}}");
         },
         LayoutFaultKind::UnresolvedText, "Canvas/Units/Mail"},
        {"text taller than its box",
         [&] {
             auto t = Place<Text>(*panel, "Body", {0, 0, 100, 20});
             t->SetFontSize(16);
             t->SetText("a message far too long for a box of one short line");
         },
         LayoutFaultKind::TextOverflow, "Canvas/Units/Body"},
        {"unwrapped text wider than its box",
         [&] {
             auto t = Place<Text>(*panel, "Money", {0, 0, 30, 30});
             t->SetFontSize(16);
             t->SetWordWrap(false);
             t->SetText("1 250 000");
         },
         LayoutFaultKind::TextOverflow, "Canvas/Units/Money"},
        {"a row's name left blank",
         [&] {
             auto t = Place<Text>(*panel, "DistrictName", {0, 0, 290, 40});
             t->SetFontSize(16);
             t->SetText(" ");
         },
         LayoutFaultKind::EmptyName, "Canvas/Units/DistrictName"},
        {"a label's text left blank in its title plate",
         [&] {
             auto plate = Box(*panel, "SceneTitle", {0, 0, 200, 30});
             Place<Text>(*plate, "Text", {0, 0, 200, 30})->SetFontSize(16);
         },
         LayoutFaultKind::EmptyName, "Canvas/Units/SceneTitle/Text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->DestroyChildren();
        panel->mask = false;
        c.build();
        const auto faults = Faults();
        ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(Lines());
        EXPECT_EQ(faults[0].kind, c.kind);
        EXPECT_EQ(faults[0].path, c.path);
        EXPECT_NE(Describe(faults[0]).find(c.path), std::string::npos);
    }
}

TEST_F(LayoutCheckTest, OverlapsKnownByKindOrScrollViewPass) {
    auto panel = Box(*canvas, "Duty", {0, 0, 800, 600});
    Clickable(*panel, "Unit 7", {10, 10, 200, 40});
    // A tooltip, a modal dialog and a tutorial's frame lie over the controls.
    for (auto kind : {OverlayKind::Tooltip, OverlayKind::ModalDialog, OverlayKind::TutorialHighlight}) {
        auto over = Box(*canvas, "Over", {0, 0, 400, 100});
        over->overlay = kind;
        Clickable(*over, "Ok", {5, 5, 300, 80});
        EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
        over->Destroy();
    }
    // The same box without its kind is a fault.
    auto over = Box(*canvas, "Over", {0, 0, 400, 100});
    Clickable(*over, "Ok", {5, 5, 300, 80});
    EXPECT_EQ(Faults().size(), 1u);
    over->Destroy();

    // Rows of one scroll view pass while they lie inside its viewport; the
    // ones scrolled out of it are clipped, so they neither overlap the
    // button below the list nor count as cut off.
    auto list = Place<ScrollView>(*panel, "List", {300, 200, 200, 200});
    list->mask = true;
    auto content = Place<Widget>(*list, "Content", {0, -400, 200, 600});
    list->content = content;
    for (int i = 0; i < 15; ++i) Clickable(*content, ("Row" + std::to_string(i)).c_str(), {0, i * 40.0f, 200, 40});
    Clickable(*panel, "Below", {300, 150, 200, 40});
    EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());

    // An open dropdown's backdrop over the whole canvas catches the clicks
    // that miss its list: it lies over the rest on purpose.
    auto choice = Place<Dropdown>(*panel, "Language", {10, 500, 200, 30});
    choice->options = {{"English", nullptr}, {"Polski", nullptr}};
    choice->Show();
    ASSERT_TRUE(choice->IsExpanded());
    EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
    choice->Hide();

    // A map behind the interface takes only the clicks that miss it.
    auto map = Place<Button>(*canvas, "Map", {0, 0, 800, 600});
    map->onClick.AddListener([] {});
    map->SetAsFirstSibling();
    EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
}

// The run's watch over passes of a fixture screen: a window shown for a
// moment (a toast, a tooltip) with a text running out of its box is reported
// although it goes long before a fault's usual half second; a label that grows
// until its text fits, or a text typed out letter by letter into a box it
// fits, passes.
// A picture covering its parent whole (a video filling the window) is cut at
// the parent's edges on purpose, but only a parent that clips cuts it; an
// unmarked overflow, or a mark under a clipping grandparent, is still a fault.
TEST_F(LayoutCheckTest, APictureCoveringItsClippingParentPassesAndNoOtherOverflow) {
    struct Case {
        const char* what;
        bool covers, parentClips, grandparentClips;
        std::vector<LayoutFaultKind> kinds;
    };
    const Case cases[] = {
        {"marked, its parent clips", true, true, false, {}},
        {"unmarked, its parent clips", false, true, false, {LayoutFaultKind::OutsideClip}},
        {"marked, its parent does not clip", true, false, false, {LayoutFaultKind::OutsideCanvas}},
        {"marked, only the grandparent clips", true, false, true, {LayoutFaultKind::OutsideClip}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas->DestroyChildren();
        auto outer = Box(*canvas, "Frame", {0, 0, 800, 600});
        outer->mask = c.grandparentClips;
        auto frame = Place<Widget>(*outer, "Video", {0, 0, 800, 600});
        frame->mask = c.parentClips;
        // A tall clip's box over a wide window: it reaches past the top and bottom.
        auto picture = Place<Image>(*frame, "Picture", {0, -411, 800, 1422});
        picture->SetSprite(Picture());
        picture->coversParent = c.covers;
        std::vector<LayoutFaultKind> kinds;
        for (const auto& f : Faults()) kinds.push_back(f.kind);
        EXPECT_EQ(kinds, c.kinds) << ::testing::PrintToString(Lines());
    }
}

TEST_F(LayoutCheckTest, AShortWindowsOverflowIsSeenButATextAnimatingInIsNot) {
    LayoutFaultWatch watch;  // the run's own settings
    std::vector<std::string> reported;
    const auto pass = [&] {
        for (const std::string& line : watch.Pass(Faults())) reported.push_back(line);
    };
    const std::string message = "a message far too long for a box of one short line";

    // A label growing by 20 units a pass from 60 to its 600, then standing.
    auto growing = Place<Text>(*canvas, "Growing", {10, 400, 60, 20});
    growing->SetFontSize(16);
    growing->SetText(message);
    for (float w = 60; w < 600; w += 20) {
        growing->SetSizeDelta({w, 20});
        pass();
    }
    growing->SetSizeDelta({600, 20});
    // A text typed out on one line into a box it fits.
    auto typed = Place<Text>(*canvas, "Typed", {10, 300, 600, 20});
    typed->SetFontSize(16);
    typed->SetWordWrap(false);
    for (std::size_t n = 1; n <= message.size(); ++n) {
        typed->SetText(message.substr(0, n));
        pass();
    }
    for (int i = 0; i < 40; ++i) pass();
    EXPECT_TRUE(reported.empty()) << ::testing::PrintToString(reported);

    // A toast of ten passes (a sixth of a second) whose text does not fit.
    auto toast = Box(*canvas, "Toast", {10, 10, 300, 60});
    auto body = Place<Text>(*toast, "Body", {10, 10, 100, 20});
    body->SetFontSize(16);
    body->SetText(message);
    for (int i = 0; i < 10; ++i) pass();
    toast->SetActive(false);
    for (int i = 0; i < 40; ++i) pass();
    ASSERT_EQ(reported.size(), 1u) << ::testing::PrintToString(reported);
    EXPECT_NE(reported[0].find("text overflows its box: Canvas/Toast/Body"), std::string::npos) << reported[0];
}

// Black on white is the most a text gets, a colour on itself the least; the
// pale yellow of a counter over a white map reads poorly, over a dark band
// laid on that map well.
// In a Polish game the words only English texts use are given to the check:
// a label still showing one is named with the word; Polish words with their
// own letters, short words, numbers and names pass, and an English game
// (no words given) is not judged.
TEST_F(LayoutCheckTest, AnEnglishWordLeftOnAScreenInAnotherLanguageIsNamed) {
    struct Reset {
        ~Reset() { SetUntranslatedWords({}); }
    } reset;
    auto panel = Box(*canvas, "Summary", {10, 10, 600, 400});
    const auto label = [&](const char* name, const char* text, float y) {
        auto t = Place<Text>(*panel, name, {10, y, 580, 30});
        t->SetFontSize(14);
        t->SetText(text);
    };
    label("Title", "Podsumowanie dyżuru", 10);
    label("Button", "Rozpocznij Duty", 50);
    label("Unit", "Jednostka 7: OK, Monte-Carlo", 90);
    label("Count", "Rannych odwiezionych: 3 (INJURED)", 130);
    label("Joined", "dutyNumber", 170);
    EXPECT_TRUE(Lines().empty()) << "an English game judges no word";

    SetUntranslatedWords({"duty", "injured", "unit", "dyur"});
    std::vector<std::string> found;
    for (const auto& f : Faults())
        if (f.kind == LayoutFaultKind::UntranslatedText) found.push_back(f.path + " " + f.detail);
    EXPECT_EQ(found, (std::vector<std::string>{"Canvas/Summary/Button \"Duty\" in \"Rozpocznij Duty\"",
                                               "Canvas/Summary/Count \"INJURED\" in \"Rannych odwiezionych: 3 (INJURED)\""}));
    EXPECT_EQ(UntranslatedWordIn("Unit 7"), "Unit");
    EXPECT_EQ(UntranslatedWordIn("Jednostka 7"), "");
}

// A blank text that names nothing, a subtitle between lines and a name
// field being typed are no fault.
TEST_F(LayoutCheckTest, BlankTextsThatNameNothingPass) {
    auto panel = Box(*canvas, "Call", {10, 10, 300, 300});
    Place<Text>(*panel, "Status", {0, 0, 200, 30})->SetFontSize(16);
    Place<Text>(*panel, "Subtitle", {0, 40, 200, 30})->SetFontSize(16);
    auto field = Place<InputField>(*panel, "SaveName", {0, 80, 200, 30});
    Place<Text>(*field, "Name", {0, 0, 200, 30})->SetFontSize(16);
    auto hidden = Place<Text>(*panel, "Title", {0, 120, 200, 30});
    hidden->color.a = 0;
    EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
}

// Labels of map points are judged among themselves: two standing on more
// than half of the smaller one hide each other, a slight touch does not;
// labels drawn among the map's renderers count with those of the window.
TEST_F(LayoutCheckTest, MapLabelsOnEachOtherAreFound) {
    auto labels = ui.CreateCanvas("MapTextsCanvas");
    labels->worldLabels = true;
    const auto label = [&](Widget& parent, const char* name, Rect r, const char* says) {
        auto plate = Place<Panel>(parent, name, r);
        plate->color = {0.12f, 0.3f, 0.62f, 1};
        auto t = Place<Text>(*plate, "Text", {0, 0, r.width, r.height});
        t->SetFontSize(14);
        t->SetText(says);
    };
    label(*labels, "SceneCount", {100, 100, 36, 28}, "0");
    label(*labels, "PoliceCount", {110, 100, 34, 22}, "1");  // 26 of its 34 under the count
    label(*labels, "FireCount", {300, 100, 34, 22}, "1");
    label(*labels, "MedicCount", {326, 100, 34, 22}, "2");  // 8 of 34: a touch
    WidgetRenderer drawn;
    drawn.canvas().Layout({800, 600});
    label(drawn.canvas(), "Face", {400, 300, 32, 32}, "");
    label(*labels, "Bubble", {410, 300, 60, 26}, "On my way");
    drawn.canvas().Layout({800, 600});
    ui.Layout();
    const auto faults = CheckWorldLabels(ui);
    std::vector<std::string> pairs;
    for (const auto& f : faults)
        if (f.kind == LayoutFaultKind::WorldLabelsOverlap) pairs.push_back(f.path + " | " + f.other);
    EXPECT_EQ(pairs, (std::vector<std::string>{"MapTextsCanvas/SceneCount | MapTextsCanvas/PoliceCount",
                                               "MapTextsCanvas/Bubble | WidgetRenderer/Face"}))
        << ::testing::PrintToString(Lines());
    drawn.enabled = false;
    const auto after = CheckWorldLabels(ui);
    EXPECT_EQ(std::count_if(after.begin(), after.end(),
                            [](const LayoutFault& f) { return f.kind == LayoutFaultKind::WorldLabelsOverlap; }),
              1) << "a label not drawn hides nothing";
}

// The contrast of a text is read from the frame behind its letters: pale
// letters on a light band and letters on their own colour are too faint,
// the same letters on the game's dark panels are not; a text fading in is
// judged once it has settled.
TEST_F(LayoutCheckTest, AFaintTextIsFoundInTheFrame) {
    auto money = Place<Text>(*canvas, "Money", {100, 100, 200, 40});
    money->SetFontSize(20);
    money->SetText("50 000 EUR");
    money->color = {1.0f, 0.93f, 0.55f, 1};
    struct Case {
        const char* name;
        Color behind;
        float alpha;
        bool faint;
        const char* detail;  // the letters' colour, the one read behind them and the ratio
    } cases[] = {
        {"pale yellow on the light map", {0.95f, 0.94f, 0.9f, 1}, 1, true,
         "\"50 000 EUR\" #ffed8c on #f2efe5, 1.0:1"},
        {"on its own colour", {1.0f, 0.93f, 0.55f, 1}, 1, true, "\"50 000 EUR\" #ffed8c on #ffed8c, 1.0:1"},
        {"on a dark band", {0.1f, 0.12f, 0.16f, 1}, 1, false, ""},
        {"fading in over the light map", {0.95f, 0.94f, 0.9f, 1}, 0.5f, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        money->alpha = c.alpha;
        ui.Layout();
        // The frame: the background everywhere, the letters' colour on a
        // fifth of the text's box.
        std::vector<std::uint8_t> frame(800 * 600 * 4);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                const bool letter = x >= 100 && x < 300 && y >= 460 && y < 500 && (x + y) % 5 == 0;
                const Color px = letter ? money->color : c.behind;
                std::uint8_t* p = &frame[(static_cast<std::size_t>(y) * 800 + x) * 4];
                p[0] = static_cast<std::uint8_t>(px.r * 255);
                p[1] = static_cast<std::uint8_t>(px.g * 255);
                p[2] = static_cast<std::uint8_t>(px.b * 255);
                p[3] = 255;
            }
        const auto faults = CheckContrast(ui, {frame.data(), 800, 600});
        ASSERT_EQ(faults.size(), c.faint ? 1u : 0u);
        if (c.faint) {
            EXPECT_EQ(faults[0].kind, LayoutFaultKind::LowContrast);
            EXPECT_EQ(faults[0].path, "Canvas/Money");
            EXPECT_NE(Describe(faults[0]).find("\"50 000 EUR\""), std::string::npos) << Describe(faults[0]);
            EXPECT_EQ(faults[0].detail, c.detail);
        }
    }
}

// Only what shows on top is read: a text that a later canvas's panel or a
// panel drawn after it on its own canvas covers is not judged on what the
// frame shows there (the notice's own colour), while one on a canvas drawn
// below it, or under a see-through veil, still is.
TEST_F(LayoutCheckTest, ATextCoveredByWhatIsDrawnLaterIsNotJudged) {
    auto points = Place<Text>(*canvas, "CareerPoints", {100, 100, 200, 40});
    points->SetFontSize(20);
    points->SetText("1200 points");
    points->color = {1.0f, 0.93f, 0.55f, 1};
    auto above = ui.CreateCanvas("Notice", 5);
    auto below = ui.CreateCanvas("Behind", -5);
    struct Case {
        const char* name;
        Widget* parent;  // where the covering panel goes
        float alpha;
        bool judged;
    } cases[] = {
        {"a notice on a later canvas", above.get(), 1, false},
        {"a panel drawn after it on its own canvas", canvas.get(), 1, false},
        {"a panel on a canvas drawn before it", below.get(), 1, true},
        {"a faint veil over it", above.get(), 0.3f, true},
    };
    // The frame shows the pale letters on the light map everywhere.
    std::vector<std::uint8_t> frame(800 * 600 * 4);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const bool letter = x >= 100 && x < 300 && y >= 460 && y < 500 && (x + y) % 5 == 0;
            const Color px = letter ? points->color : Color{0.95f, 0.94f, 0.9f, 1};
            std::uint8_t* p = &frame[(static_cast<std::size_t>(y) * 800 + x) * 4];
            p[0] = static_cast<std::uint8_t>(px.r * 255);
            p[1] = static_cast<std::uint8_t>(px.g * 255);
            p[2] = static_cast<std::uint8_t>(px.b * 255);
            p[3] = 255;
        }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cover = Place<Panel>(*c.parent, "Cover", {50, 50, 400, 200});
        cover->color = {0.1f, 0.12f, 0.16f, c.alpha};
        ui.Layout();
        const auto faults = CheckContrast(ui, {frame.data(), 800, 600});
        ASSERT_EQ(faults.size(), c.judged ? 1u : 0u);
        if (c.judged) {
            EXPECT_EQ(faults[0].path, "Canvas/CareerPoints");
        }
        cover->Detach();
    }
}

TEST(ContrastRatioTest, LuminancesOfTextAndBackground) {
    EXPECT_NEAR(ContrastRatio(Color::Black(), Color::White()), 21, 0.01);
    EXPECT_NEAR(ContrastRatio(Color::White(), Color::Black()), 21, 0.01);
    EXPECT_NEAR(ContrastRatio({0.3f, 0.5f, 0.7f, 1}, {0.3f, 0.5f, 0.7f, 1}), 1, 1e-4);
    const Color pale{0.98f, 0.86f, 0.45f, 1};
    EXPECT_LT(ContrastRatio(pale, Color::White()), 4.5f);
    const Color band = Composite({0.06f, 0.08f, 0.12f, 0.92f}, Color::White());
    EXPECT_GT(ContrastRatio(pale, band), 4.5f);
    const Color half = Composite({0, 0, 0, 0.5f}, Color::White());
    EXPECT_NEAR(half.r, 0.5f, 1e-5);
    EXPECT_EQ(half.a, 1);
}

TEST(LooksUnresolvedTest, KeysAndPlaceholdersButNotPlainTexts) {
    for (const char* t : {"text.names.tips_answer_calls", "ui.menu.play", "mails.welcome_body", "!!UNSET KEY: a.b!!",
                          "Hello {{name}}!", "!!mail.data.x!!"})
        EXPECT_TRUE(LooksUnresolved(t)) << t;
    for (const char* t : {"Unit 7", "1.5 km", "x5", "Larvotto", "v1.2.3", "e.g. this", "Mr. Smith", "3.14", "OK.", ""})
        EXPECT_FALSE(LooksUnresolved(t)) << t;
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST(LayoutFaultWatchTest, AFaultCountsOnceItHasStoodItsPassesAndThenOnce) {
    LayoutFaultWatch watch(3);
    const LayoutFault sliding{LayoutFaultKind::OutsideCanvas, "Canvas/Panel", {}, {}, {}};
    const LayoutFault growing{LayoutFaultKind::TextOverflow, "Canvas/Label", {}, "text 40x20 in 10x20", {}};
    LayoutFault grown = growing;
    grown.detail = "text 40x20 in 30x20";
    EXPECT_TRUE(watch.Pass({sliding, growing}).empty());
    EXPECT_TRUE(watch.Pass({growing}).empty()) << "the panel came in: its count starts again";
    EXPECT_TRUE(watch.Pass({sliding}).empty()) << "the label fitted for a pass";
    EXPECT_TRUE(watch.Pass({sliding, grown}).empty());
    const auto lines = watch.Pass({sliding, grown});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], Describe(sliding));
    EXPECT_EQ(watch.Pass({sliding, grown}).size(), 1u) << "the label's fault settles whatever its sizes";
    EXPECT_TRUE(watch.Pass({sliding, grown}).empty()) << "each once";
}

}  // namespace
}  // namespace engine::testing
