// Button looks and pointer feedback: styles, material and sprite swaps,
// colours on enter and exit, the highlight priority, the two-look button and
// the shine that removes itself.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "ui/toolkit/looks/ButtonStyle.h"
#include "ui/toolkit/looks/ButtonWithMaterialTransition.h"
#include "ui/toolkit/looks/ChangeColorOnPointerEnterExit.h"
#include "ui/toolkit/looks/ShineOverlay.h"
#include "ui/toolkit/looks/UiChangeButtonLook.h"

namespace {

using engine::Color;
using engine::PointerEventType;
using S = SelectableBackgroundHighlightState;

std::shared_ptr<engine::Material> Mat(const char* name) { return std::make_shared<engine::Material>(name); }

void Send(engine::Widget& w, PointerEventType type) { w.OnPointerEvent(type, {}); }

TEST(SelectableBackground, TheStrongestFlagDecidesTheShownState) {
    struct Case {
        int flags;
        S shown;
    } cases[] = {
        {0, S::NONE},
        {1 | 2, S::SELECTED},
        {2 | 8, S::DRAGGED},
        {1 | 4, S::WARNING},
        {2, S::MOUSEOVER},
        {1 | 2 | 4 | 8, S::DRAGGED},
    };
    for (const Case& c : cases) EXPECT_EQ(SelectableBackground::GetDisplayState(c.flags), c.shown) << c.flags;
    engine::Animator animator;
    SelectableBackground::SetStateForAnimator(animator, 1 | 2);
    EXPECT_EQ(animator.GetInteger("highlightState"), 1);
}

TEST(ButtonStyle, ColoursGoToWhatIsThereAndNeitherIsAnError) {
    engine::ColorBlock block;
    block.normalColor = {0.1f, 0.2f, 0.3f, 1};
    ButtonStyle both;
    both.button = std::make_shared<engine::Button>();
    both.toggle = std::make_shared<engine::Toggle>();
    both.SetColor(block);
    EXPECT_EQ(both.button->colors.normalColor, block.normalColor);
    EXPECT_EQ(both.toggle->colors.normalColor, block.normalColor);

    ButtonStyle toggleOnly;
    toggleOnly.toggle = both.toggle;
    EXPECT_EQ(toggleOnly.GetColor().normalColor, block.normalColor);

    engine::LogCapture log;
    ButtonStyle none;
    none.SetColor(block);
    const engine::ColorBlock zero = none.GetColor();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not button not toglle"));
    EXPECT_EQ(zero.normalColor, (Color{0, 0, 0, 0}));
    EXPECT_EQ(zero.colorMultiplier, 0);

    StyleManager styles;
    styles.styles.push_back({"red", block});
    ButtonStyle tagged;
    tagged.button = std::make_shared<engine::Button>();
    tagged.id = "red";
    EXPECT_TRUE(styles.Apply(tagged));
    EXPECT_EQ(tagged.button->colors.normalColor, block.normalColor);
    tagged.id = "nothing";
    EXPECT_FALSE(styles.Apply(tagged));
}

struct MaterialButtonTest : ::testing::Test {
    void SetUp() override {
        engine::Input::Reset();
        button = std::make_shared<ButtonWithMaterialTransition>();
        button->normalMaterial = normal;
        button->highlightedMaterial = highlighted;
        button->pressedMaterial = pressed;
        button->disabledMaterial = disabled;
    }
    void TearDown() override { engine::Input::Reset(); }
    std::shared_ptr<engine::Material> normal = Mat("normal"), highlighted = Mat("highlighted"),
                                      pressed = Mat("pressed"), disabled = Mat("disabled");
    std::shared_ptr<ButtonWithMaterialTransition> button;
};

TEST_F(MaterialButtonTest, EachStateShowsItsMaterialWhileAFingerIsDown) {
    engine::Input::InjectTouchDown(1, {5, 5});
    struct Case {
        PointerEventType event;
        const char* material;
    } cases[] = {
        {PointerEventType::Enter, "highlighted"},
        {PointerEventType::Down, "pressed"},
        {PointerEventType::Up, "highlighted"},
    };
    for (const Case& c : cases) {
        Send(*button, c.event);
        button->Tick(0.016f);
        ASSERT_TRUE(button->material) << c.material;
        EXPECT_EQ(button->material->name, c.material);
    }
    Send(*button, PointerEventType::Exit);
    EXPECT_EQ(button->material, normal) << "leaving resets the look at once";
    button->Tick(0.016f);
    button->highlightedMaterial = nullptr;
    Send(*button, PointerEventType::Enter);
    button->Tick(0.016f);
    EXPECT_EQ(button->material, normal) << "a state without its material shows the normal one";
}

TEST_F(MaterialButtonTest, WithoutTouchesTheButtonRestsAndADisabledOneShowsDisabledInTheNextFrame) {
    Send(*button, PointerEventType::Enter);
    button->Tick(0.016f);
    EXPECT_EQ(button->material, normal) << "no finger: no highlight stays";
    button->interactable = false;
    button->Tick(0.016f);
    EXPECT_EQ(button->material, disabled);
    auto target = button->AddChild<engine::Image>("Target");
    button->materialTransitionTarget = target;
    button->interactable = true;
    button->Tick(0.016f);
    EXPECT_EQ(target->material, normal) << "a configured target takes the materials";
}

TEST(ButtonMobileHighlighter, PressSwapsTheSpriteUnlessTheButtonIsDisabledOrAPartIsMissing) {
    auto sprite = [] { return std::make_shared<engine::Sprite>(); };
    struct Case {
        const char* what;
        bool interactable, withImage, withHighlight;
        bool highlightedWhileDown, warns;
    } cases[] = {
        {"interactable", true, true, true, true, false},
        {"disabled keeps its sprite", false, true, true, false, false},
        {"no image", true, false, true, false, true},
        {"no highlight sprite", true, true, false, false, true},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        ButtonMobileHighlighter h;
        h.button = std::make_shared<engine::Button>("Btn");
        h.button->interactable = c.interactable;
        if (c.withImage) h.targetedImage = std::make_shared<engine::Image>();
        h.defaultSprite = sprite();
        if (c.withHighlight) h.highlightSprite = sprite();
        const auto start = sprite();
        if (h.targetedImage) h.targetedImage->SetSprite(start);
        h.Attach();
        Send(*h.button, PointerEventType::Down);
        if (h.targetedImage) {
            EXPECT_EQ(h.targetedImage->sprite == h.highlightSprite && h.highlightSprite, c.highlightedWhileDown) << c.what;
        }
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Missing references in Btn"), c.warns) << c.what;
        Send(*h.button, PointerEventType::Up);
        if (h.targetedImage && c.interactable && c.withHighlight) {
            EXPECT_EQ(h.targetedImage->sprite, h.defaultSprite) << c.what;
        }
        if (h.targetedImage && !c.interactable) {
            EXPECT_EQ(h.targetedImage->sprite, start) << c.what;
        }
    }
}

TEST(ChangeColorOnPointerEnterExit, EnterAndExitPaintEveryPartAndEnablingCountsWhenAsked) {
    ChangeColorOnPointerEnterExit c;
    auto button = std::make_shared<engine::Button>();
    auto text = std::make_shared<engine::Text>();
    auto tab = std::make_shared<engine::Image>();
    c.tabText = {text};
    c.tabImage = {tab};
    c.image = std::make_shared<engine::Image>();
    c.colorTabTextEnter = Color::Red();
    c.colorTabTextExit = Color::White();
    c.colortabImageEnter = Color::Green();
    c.colortabImageExit = Color::Black();
    c.colorImageEnter = Color::Blue();
    c.colorImageExit = Color::Clear();
    c.Attach(button);
    Send(*button, PointerEventType::Enter);
    EXPECT_EQ(text->color, Color::Red());
    EXPECT_EQ(tab->color, Color::Green());
    EXPECT_EQ(c.image->color, Color::Blue());
    Send(*button, PointerEventType::Exit);
    EXPECT_EQ(text->color, Color::White());
    EXPECT_EQ(tab->color, Color::Black());
    EXPECT_EQ(c.image->color, Color::Clear());
    c.OnEnable();
    EXPECT_EQ(text->color, Color::White()) << "enabling changes nothing unless asked";
    c.changeColorOnEnableDisable = true;
    c.OnEnable();
    EXPECT_EQ(text->color, Color::Red());
    c.OnDisable();
    EXPECT_EQ(text->color, Color::White());
}

TEST(SwapGradientOnHover, PressShowsTheHoverGradientAndReleaseOrDisablingTheRegularOne) {
    SwapGradientOnHover swap;
    auto a = std::make_shared<engine::Image>(), b = std::make_shared<engine::Image>();
    swap.graphics = {a, b};
    swap.regularGradient = Mat("regular");
    swap.hoverGradient = Mat("hover");
    auto button = std::make_shared<engine::Button>();
    swap.Attach(button);
    Send(*button, PointerEventType::Down);
    EXPECT_EQ(a->material, swap.hoverGradient);
    EXPECT_EQ(b->material, swap.hoverGradient);
    Send(*button, PointerEventType::Up);
    EXPECT_EQ(a->material, swap.regularGradient);
    Send(*button, PointerEventType::Down);
    swap.OnDisable();
    EXPECT_EQ(a->material, swap.hoverGradient) << "disabling leaves the gradient unless asked";
    swap.useOnDisable = true;
    swap.OnDisable();
    EXPECT_EQ(a->material, swap.regularGradient);
}

TEST(SelectableExtension, ExtraGraphicsFollowTheControlsColoursAndADisabledOneIgnoresThePointer) {
    auto control = std::make_shared<engine::Button>();
    control->colors.normalColor = Color::White();
    control->colors.highlightedColor = Color::Green();
    control->colors.disabledColor = Color::Black();
    auto extra = std::make_shared<engine::Image>();
    extra->color = Color::Red();
    SelectableExtension ext;
    ext.transitionGraphics = {extra};
    ext.Awake(control);
    Send(*control, PointerEventType::Enter);
    EXPECT_EQ(extra->color, Color::Green());
    Send(*control, PointerEventType::Exit);
    EXPECT_EQ(extra->color, Color::White());
    control->interactable = false;
    ext.LateUpdate();
    EXPECT_EQ(extra->color, Color::Black());
    Send(*control, PointerEventType::Enter);
    Send(*control, PointerEventType::Exit);
    EXPECT_EQ(extra->color, Color::Black()) << "the pointer passing over a disabled control changes nothing";
    control->interactable = true;
    ext.LateUpdate();
    EXPECT_EQ(extra->color, Color::White());
}

TEST(UiChangeButtonLook, TheSimpleAndTheAdvancedLooks) {
    auto s1 = std::make_shared<engine::Sprite>(), s2 = std::make_shared<engine::Sprite>();
    UiChangeButtonLook simple;
    simple.image = std::make_shared<engine::Widget>();
    simple.SetLook(false);
    EXPECT_FALSE(simple.image->activeSelf());
    simple.ToogleLook();
    EXPECT_TRUE(simple.look1);
    EXPECT_TRUE(simple.image->activeSelf());

    UiChangeButtonLook advanced;
    advanced.advance = true;
    advanced.image = std::make_shared<engine::Widget>();
    advanced.imageA = std::make_shared<engine::Widget>();
    advanced.imageB = std::make_shared<engine::Image>();
    advanced.imageC = std::make_shared<engine::Image>();
    advanced.spriteB1 = advanced.spriteC1 = s1;
    advanced.spriteB2 = advanced.spriteC2 = s2;
    struct Case {
        bool look, aShown;
        std::shared_ptr<engine::Sprite> sprite;
    } cases[] = {{true, false, s1}, {false, true, s2}, {true, false, s1}};
    for (const Case& c : cases) {
        advanced.SetLook(c.look);
        EXPECT_EQ(advanced.imageA->activeSelf(), c.aShown);
        EXPECT_EQ(advanced.imageB->sprite, c.sprite);
        EXPECT_EQ(advanced.imageC->sprite, c.sprite);
        EXPECT_TRUE(advanced.image->activeSelf()) << "the simple mode's object is not the advanced one's";
    }
}

TEST(ShineOverlay, SweepsIntoItsOwnMaterialAndGoesTheFrameAfterItsAnimationEnds) {
    auto parent = std::make_shared<engine::Panel>();
    auto shared = Mat("shine");
    auto first = parent->AddChild<ShineOverlay>("Shine", Color::White(), 0.5f);
    auto second = parent->AddChild<ShineOverlay>("Shine2", Color::White(), 0.5f);
    first->material = second->material = shared;
    first->Tick(0.1f);
    second->Tick(0.1f);
    ASSERT_TRUE(first->ShineMaterial());
    EXPECT_NE(first->ShineMaterial(), shared);
    EXPECT_NE(first->ShineMaterial(), second->ShineMaterial()) << "shines never share a material";
    EXPECT_FLOAT_EQ(first->ShineMaterial()->properties.GetFloat("_Location"), first->ShineLocation);
    EXPECT_FLOAT_EQ(first->ShineMaterial()->properties.GetFloat("_Width"), first->ShineWidth);
    const float before = first->ShineLocation;
    first->Tick(0.1f);
    EXPECT_GT(first->ShineLocation, before);
    first->Tick(0.4f);
    EXPECT_TRUE(first->shouldBeDestroyed);
    EXPECT_EQ(first->parent(), parent.get()) << "still there in the frame its animation ended";
    first->Tick(0.016f);
    EXPECT_TRUE(first->destroyed());
    EXPECT_EQ(parent->childCount(), 1);
}

}  // namespace
