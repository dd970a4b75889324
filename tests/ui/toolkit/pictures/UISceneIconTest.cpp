// A scene-type icon shows its set's background and, by the set's layout, one,
// two or three symbols at their natural size scaled for the layout; the same
// set again draws nothing new, and a hidden icon redraws on its next update.
#include "ui/toolkit/pictures/UISceneIcon.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/render/Texture.h"

namespace {

std::shared_ptr<engine::Sprite> Picture(const char* name, float side) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->rect = {0, 0, side, side};
    return sprite;
}

TEST(UISceneIcon, EachLayoutFillsItsSlotsAtItsScale) {
    const auto a = Picture("a", 40), b = Picture("b", 50), c = Picture("c", 60);
    const auto list = Picture("list", 64), inGame = Picture("inGame", 64);
    struct Case {
        int layout;
        float changeSize;
        bool inGame;
        int holder;  // -1: none shown
        // Slot -> (picture, side); slots not listed are left alone.
        std::vector<std::tuple<int, std::string, float>> slots;
    };
    const Case cases[] = {
        {0, 1, false, 0, {{0, "a", 32}}},
        {1, 1, false, 1, {{1, "a", 24}, {2, "b", 30}}},
        {2, 2, true, 2, {{3, "b", 50}, {4, "a", 40}, {5, "c", 60}}},
        {3, 1, false, -1, {}},
    };
    for (const Case& k : cases) {
        UISceneIcon icon;
        icon.changeSize = k.changeSize;
        icon.inGame = k.inGame;
        icon.UpdateIcon({list, inGame, k.layout, {a, b, c}});
        EXPECT_EQ(icon.background->sprite, k.inGame ? inGame : list) << k.layout;
        EXPECT_TRUE(icon.background->preserveAspect);
        for (int h = 0; h < 3; ++h) EXPECT_EQ(icon.SymbolContainers[h]->activeSelf(), h == k.holder) << k.layout;
        for (const auto& [slot, name, side] : k.slots) {
            ASSERT_TRUE(icon.Symbols[slot]->sprite) << k.layout << " slot " << slot;
            EXPECT_EQ(icon.Symbols[slot]->sprite->name, name) << k.layout << " slot " << slot;
            EXPECT_FLOAT_EQ(icon.Symbols[slot]->sizeDelta.x, side) << k.layout << " slot " << slot;
        }
        // The two lower symbols of three always sit at their offsets.
        EXPECT_FLOAT_EQ(icon.Symbols[5]->anchoredPosition.x, 15.25f * k.changeSize);
        EXPECT_FLOAT_EQ(icon.Symbols[4]->anchoredPosition.x, -15.25f * k.changeSize);
        EXPECT_FLOAT_EQ(icon.Symbols[4]->anchoredPosition.y, -9 * k.changeSize);
    }
}

TEST(UISceneIcon, TheSameSetDrawsOnceUntilTheIconIsHidden) {
    const auto a = Picture("a", 40), list = Picture("list", 64);
    UISceneIcon icon;
    const ResponseSceneTypeIcons set{list, nullptr, 0, {a}};
    icon.UpdateIcon(set);
    icon.background->SetSprite(nullptr);
    icon.UpdateIcon(set);
    EXPECT_FALSE(icon.background->sprite) << "an equal set is not drawn again";
    icon.UpdateIcon({list, nullptr, 0, {Picture("a", 40)}});
    EXPECT_EQ(icon.background->sprite, list) << "another symbol picture is another set";
    icon.UpdateIcon(set);
    icon.background->SetSprite(nullptr);
    icon.SetActive(false);
    icon.SetActive(true);
    icon.UpdateIcon(set);
    EXPECT_EQ(icon.background->sprite, list) << "hidden, it forgot what it drew";
}

}  // namespace
