// Text helpers: the city line, the shared fitted size, the line spacing of
// taller scripts, the text that catches touches only when it scrolls, and
// the text that becomes editable.
#include <gtest/gtest.h>

#include "app/config/Config.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/LevelData.h"
#include "ui/toolkit/text/AutoSizeTextGroup.h"
#include "ui/toolkit/text/CityTextSetter.h"
#include "ui/toolkit/text/EditableText.h"

namespace {

std::shared_ptr<DistrictsData> Districts(const char* name) {
    auto d = std::make_shared<DistrictsData>();
    d->name = name;
    return d;
}

// One setter and one label go through all the steps, because the empty-name step can only be told
// from a cleared line by the text the step before it left.
TEST(CityTextSetter, ShowsTheCityInUpperCaseFromTheNeighboursElseItsOwnDistricts) {
    auto label = std::make_shared<engine::Text>();
    CityTextSetter setter(label);
    setter.TextTemplateTranslate = "City: {0}";
    auto game = std::make_shared<LevelData>();
    // The neighbours' name is asked first. It is empty here, so the name falls back to the level's
    // own districts, and "Vaduz" is put in upper case in place of {0}.
    game->neighboursData = Districts("");
    game->districtsData = Districts("Vaduz");
    setter.Show(game);
    EXPECT_EQ(label->text, "City: VADUZ");
    game->neighboursData = Districts("Schaan");
    setter.Show(game);
    EXPECT_EQ(label->text, "City: SCHAAN");
    // With both names empty there is no city to write, so the label is left alone. That differs
    // from a null game just below, which clears it.
    game->neighboursData = Districts("");
    game->districtsData = Districts("");
    setter.Show(game);
    EXPECT_EQ(label->text, "City: SCHAAN") << "an empty name leaves the line";
    setter.Show(nullptr);
    EXPECT_EQ(label->text, "");
    engine::LogCapture log;
    setter.Start(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CityTextSetter init failed - no GameManager"));
}

// The middle text is the widest in each case, so it alone decides the size and the other two take
// it over.
TEST(AutoSizeTextGroup, TheGroupTakesTheSizeFittedToItsWidestTextWithinTheBounds) {
    struct Case {
        const char* what;
        float minSize, maxSize;
        const char* widest;
    } cases[] = {
        {"fitted between the bounds", 8, 60, "A much longer caption here"},
        {"never above the maximum", 8, 14, "short"},
        {"never below the minimum", 20, 60, "An extremely long caption that cannot fit into the box at all"},
    };
    for (const Case& c : cases) {
        auto canvas = std::make_shared<engine::Canvas>();
        AutoSizeTextGroup group;
        group.minSize = c.minSize;
        group.maxSize = c.maxSize;
        for (const char* t : {"Go", c.widest, "Stop"}) {
            auto text = canvas->AddChild<engine::Text>("T", t);
            text->SetSizeDelta({200, 60});
            text->SetFontSize(30);
            group.TextObjects.push_back(text);
        }
        // The fit measures against the texts' boxes, so the canvas is laid out before UpdateSize
        // runs.
        canvas->Layout({1280, 720});
        group.UpdateSize();
        const float size = group.TextObjects[0]->fontSize;
        for (const auto& t : group.TextObjects) EXPECT_FLOAT_EQ(t->fontSize, size) << c.what;
        EXPECT_GE(size, c.minSize) << c.what;
        EXPECT_LE(size, c.maxSize) << c.what;
        EXPECT_TRUE(group.TextObjects[1]->wordWrap) << "the measured text gets its wrapping back";
        engine::Text& widest = *group.TextObjects[1];
        // At the minimum size the text may still be too wide, since the bound wins over the fit,
        // so the width is checked only above it. The extra 0.5 allows for rounding in the
        // measurement.
        if (size > c.minSize) {
            EXPECT_LE(widest.preferredWidth(), 200.5f) << c.what;
        }
        // One unit more must overflow the 200 wide box, which shows that the fit did not stop
        // early. At the maximum the bound ended the search, so this would prove nothing.
        if (size < c.maxSize) {
            widest.SetFontSize(size + 1);
            EXPECT_GT(widest.preferredWidth(), 200.0f) << c.what << ": the size is the largest that fits";
        }
    }
}

// An empty group has no text to measure, so UpdateSize must return without touching a first
// element. Awake does not fit at once but leaves the work pending.
TEST(AutoSizeTextGroup, AnEmptyGroupChangesNothingAndAScheduledFitWaitsAFrame) {
    AutoSizeTextGroup empty;
    empty.UpdateSize();
    AutoSizeTextGroup group;
    group.Awake();
    EXPECT_TRUE(group.UpdatePending());
}

TEST(LineOffset, ChineseAndKoreanGetTheExtraSpacing) {
    const struct {
        const char* language;
        float spacing;
    } cases[] = {{"zh-CN", 1.06f}, {"ko-KO", 1.06f}, {"en-US", 1.0f}, {"pl-PL", 1.0f}};
    // This is a reference into the shared configuration, so each assignment below is what OnEnable
    // reads. The old value is put back at the end, or later tests would run in Polish.
    std::string& language = Config::instance().playerConfig.preferredLanguage;
    const std::string before = language;
    for (const auto& c : cases) {
        auto text = std::make_shared<engine::Text>();
        language = c.language;
        // The LineOffset is a temporary. The spacing it sets stays on the text after it is gone.
        LineOffset(text).OnEnable();
        EXPECT_FLOAT_EQ(text->lineSpacing, c.spacing) << c.language;
    }
    language = before;
}

TEST(TextScrollRaycastTargetSwitcher, OnlyATextTallerThanItsParentCatchesThePointer) {
    auto canvas = std::make_shared<engine::Canvas>();
    auto parent = canvas->AddChild<engine::Panel>("Viewport");
    auto text = parent->AddChild<engine::Text>("Body", "one line");
    canvas->Layout({1280, 720});
    // The height is measured, not written as a number, so the cases hold for whatever font is
    // loaded. One unit less than this overflows, while an equal height does not count as taller.
    const float lineHeight = text->preferredHeight();
    const struct {
        const char* what;
        float parentHeight;
        bool catches;
    } cases[] = {{"taller than its parent", lineHeight - 1, true},
                 {"exactly as tall", lineHeight, false},
                 {"fits", lineHeight + 50, false}};
    for (const auto& c : cases) {
        parent->SetSizeDelta({400, c.parentHeight});
        // The parent's new height takes effect through a layout, so it comes before the switcher
        // compares the two. The text itself is reused: the first case leaves it catching the
        // pointer, so the second also shows that the flag is turned off again.
        canvas->Layout({1280, 720});
        TextScrollRaycastTargetSwitcher switcher(text);
        switcher.OnEnable();
        EXPECT_EQ(text->raycastTarget, c.catches) << c.what;
    }
}

TEST(EditableText, PressingMakesTheFieldEditableAndTheIconShowsWhileHovered) {
    auto element = std::make_shared<engine::Panel>();
    EditableText editable;
    editable.EditIcon = std::make_shared<engine::Image>();
    editable.ActivationObject = std::make_shared<engine::InputField>();
    // The field starts locked, so that only the press below can account for it being editable. The
    // icon is shown and hidden through its alpha alone.
    editable.ActivationObject->interactable = false;
    editable.Attach(element);
    element->OnPointerEvent(engine::PointerEventType::Enter, {});
    EXPECT_EQ(editable.EditIcon->color, (engine::Color{1, 1, 1, 1}));
    element->OnPointerEvent(engine::PointerEventType::Down, {});
    EXPECT_TRUE(editable.ActivationObject->interactable);
    element->OnPointerEvent(engine::PointerEventType::Exit, {});
    EXPECT_EQ(editable.EditIcon->color, (engine::Color{1, 1, 1, 0}));
}

}  // namespace
