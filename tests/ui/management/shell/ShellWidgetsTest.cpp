// The shell's small pieces: shop sections, the sweeping group, the spinner, the glow.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "ui/management/shell/ShellWidgets.h"
#include "ui/toolkit/input/SwipeManager.h"

namespace {

TEST(SweepingPanels, MoveByATenthOfTheFingersTravelWithinTheThreshold) {
    auto group = std::make_shared<engine::Widget>("Group");
    auto hidden = group->AddChild<engine::Widget>("Page");
    hidden->SetActive(false);
    SwipeAblePanels panels(group, 30);
    SwipeManager detector;
    {
        // This second group lives in an inner scope so that its destructor runs before the
        // detector's. The outer one is never started, which is why exactly one subscriber is
        // expected.
        SwipeAblePanels listening(group, 30);
        listening.Start(detector);
        EXPECT_TRUE(hidden->activeSelf()) << "every page is shown at start";
        EXPECT_EQ(detector.OnSweeping.SubscriberCount(), 1u);
    }
    EXPECT_EQ(detector.OnSweeping.SubscriberCount(), 0u) << "the detector outlives the group";
    // The cases build on each other and must keep their order: 0 + 10 = 10, then 10 - 10 = 0, then
    // 0 + 100 is held at 30, then 30 - 100 = -70 is held at -30.
    const struct {
        float startX, currentX, expected;
    } kCases[] = {{100, 200, 10}, {200, 100, 0}, {0, 1000, 30}, {1000, 0, -30}};
    for (const auto& c : kCases) {
        // The finger also travels from 5 to 90 vertically, which must not move the group.
        panels.MoveTransform({c.startX, 5}, {c.currentX, 90});
        EXPECT_FLOAT_EQ(group->anchoredPosition.x, c.expected) << c.startX << "->" << c.currentX;
        EXPECT_FLOAT_EQ(group->anchoredPosition.y, 0);
    }
}

TEST(ShellWidgets, ShopSectionsSpinnerAndGlow) {
    ShopPanel shop;
    shop.ReserveSection = std::make_shared<engine::Widget>("Reserve");
    shop.ShopSection = std::make_shared<engine::Widget>("Shop");
    shop.CustomSection = std::make_shared<engine::Widget>("Custom");
    auto item = std::make_shared<engine::Widget>("Item");
    shop.AddToShop(item);
    EXPECT_EQ(item->parent(), shop.ShopSection.get());
    // The item is still in the shop section here, so adding it to the reserve has to take it out
    // of its old parent.
    shop.AddToReserve(item);
    EXPECT_EQ(item->parent(), shop.ReserveSection.get());
    EXPECT_EQ(shop.ShopSection->childCount(), 0);

    MapLoadingInfo spinner;
    spinner.Update(0.5f);
    // Half a second at 200 degrees gives 100, and the negative sign is the clockwise direction.
    EXPECT_FLOAT_EQ(spinner.angle, -100.0f) << "clockwise at 200 degrees a second";

    SelectionGlowProxy glow;
    int made = 0;
    // The factory counts its calls, to show that Init builds one glow and no more.
    glow.selectionGlow = [&made] {
        ++made;
        return std::make_shared<engine::Panel>("SelectionGlow");
    };
    engine::Widget row("Row");
    glow.Init(row);
    ASSERT_TRUE(glow.glowGO);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(glow.glowGO->parent(), &row);
    // Anchors at opposite corners with a zero sizeDelta make the glow exactly as large as the row
    // and let it follow the row's size.
    EXPECT_EQ(glow.glowGO->anchorMin, (engine::Vector2{0, 0}));
    EXPECT_EQ(glow.glowGO->anchorMax, (engine::Vector2{1, 1}));
    EXPECT_EQ(glow.glowGO->sizeDelta, (engine::Vector2{0, 0}));
}

}  // namespace
