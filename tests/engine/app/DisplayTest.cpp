// The display with SDL's dummy video driver: a real window and software
// renderer without a screen.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/render/Display.h"

using namespace engine;

namespace {

// The variable has to be set before Display::Create, because SDL picks its video driver when video
// starts. It stays set for the rest of the process. A gtest ASSERT cannot be used in a function
// that returns a value, so a failure here only records the error text, and callers must assert the
// pointer themselves before using it.
std::unique_ptr<Display> DummyWindow() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    auto display = Display::Create(DisplayOptions{}, &error);
    EXPECT_TRUE(display) << error;
    return display;
}

}  // namespace

TEST(Display, HeadlessHasASizeAndDrawsNothing) {
    auto display = Display::Create(DisplayOptions{true, 1280, 720, "x"});
    ASSERT_TRUE(display);
    EXPECT_EQ(Display::Main(), display.get());
    EXPECT_TRUE(display->IsHeadless());
    EXPECT_EQ(display->Size(), (Vector2Int{1280, 720}));
    int calls = 0;
    display->AddDrawPass(0, [&](SDL_Renderer*) { ++calls; });
    display->RenderFrame();
    display->Present();
    EXPECT_EQ(calls, 0);
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    EXPECT_FALSE(display->ReadPixels(px, w, h));

    std::vector<Vector2Int> sizes;
    auto sub = display->onResized.Subscribe([&](int w2, int h2) { sizes.push_back({w2, h2}); });
    display->Resize(600, 900);
    display->Resize(600, 900);  // no change, no event
    EXPECT_TRUE(display->IsPortrait());
    // Two Resize calls with the same size give one event: the first changes 1280x720 to 600x900,
    // the second finds nothing to change.
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0], (Vector2Int{600, 900}));
    // Destroying the display must also clear Display::Main(), or later code would follow a
    // dangling pointer.
    display.reset();
    EXPECT_EQ(Display::Main(), nullptr);
}

TEST(Display, PassesRunInOrderAndFailuresAreSurvived) {
    auto display = DummyWindow();
    ASSERT_TRUE(display);
    EXPECT_FALSE(display->IsHeadless());
    EXPECT_EQ(display->Size(), (Vector2Int{1280, 720}));
    std::vector<std::string> order;
    // Passes are added out of order on purpose: 10, 5, 0, 10, 20. With the 5 removed they run as
    // 0, 10, 10, 20, and the two at 10 keep the order in which they were added.
    display->AddDrawPass(10, [&](SDL_Renderer*) { order.push_back("ui"); });
    int removed = display->AddDrawPass(5, [&](SDL_Renderer*) { order.push_back("removed"); });
    display->AddDrawPass(0, [&](SDL_Renderer* r) {
        EXPECT_NE(r, nullptr);
        order.push_back("world");
    });
    // The name is recorded before the throw, so the list shows that this pass ran and that the one
    // at 20 still followed it.
    display->AddDrawPass(10, [&](SDL_Renderer*) {
        order.push_back("console");
        throw std::runtime_error("pass broke");
    });
    display->AddDrawPass(20, [&](SDL_Renderer*) { order.push_back("last"); });
    display->RemoveDrawPass(removed);
    LogCapture log;
    display->RenderFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"world", "ui", "console", "last"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "pass broke"));
}

TEST(Display, ScreenshotIsAPngOfTheWindow) {
    auto display = DummyWindow();
    ASSERT_TRUE(display);
    display->SetClearColor({200, 10, 30, 255});
    display->AddDrawPass(0, [](SDL_Renderer* r) {
        SDL_SetRenderDrawColor(r, 0, 255, 0, 255);
        SDL_Rect rect{0, 0, 10, 10};
        SDL_RenderFillRect(r, &rect);
    });
    display->RenderFrame();
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(display->ReadPixels(px, w, h));
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[1], 255);  // top left: the pass's green square
    // Rows run from the top, four bytes a pixel with red first. The last pixel of 1280x720 starts
    // at (719 * 1280 + 1279) * 4 = 3686396, outside the green square, so it shows the clear
    // colour.
    std::size_t far = (static_cast<std::size_t>(h - 1) * w + (w - 1)) * 4;
    EXPECT_EQ(px[far], 200);
    EXPECT_EQ(px[far + 1], 10);
    EXPECT_EQ(px[far + 2], 30);

    std::string path = (std::filesystem::temp_directory_path() /
                        ("controlroom-shot-" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(display->SaveScreenshotPng(path));
    // No temporary file may stay beside the finished picture.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    SDL_Surface* image = IMG_Load(path.c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 1280);
    EXPECT_EQ(image->h, 720);
    SDL_FreeSurface(image);
    std::filesystem::remove(path);

    LogCapture log;
    EXPECT_FALSE(display->SaveScreenshotPng("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write"));
}
