/*
 * Runs ImGui frames through the layer, both without a window and in a real one under SDL's dummy
 * driver, and checks fonts, frame state, drawn pixels and the console's lines. A frame opens with
 * NewFrame and takes widgets until it is closed, either by EndFrame or by the layer's own draw
 * pass during RenderFrame. Each layer is declared after the display it refers to, so it is
 * destroyed first.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <vector>

#include "engine/app/ConsoleWindow.h"
#include "engine/console/Console.h"
#include "engine/render/Display.h"
#include "engine/ui/ImGuiLayer.h"

using namespace engine;

TEST(ImGuiLayer, HeadlessMeasuresTextWithTheGameFonts) {
    auto display = Display::Create(DisplayOptions{true, 800, 600, "x"});
    ImGuiLayer layer(*display);
    ASSERT_NE(layer.RegularFont(), nullptr);
    ASSERT_NE(layer.BoldFont(), nullptr);
    EXPECT_NE(layer.RegularFont(), layer.BoldFont()) << "DejaVu Sans Bold is a font of its own";
    EXPECT_FLOAT_EQ(layer.RegularFont()->FontSize, ImGuiLayer::kFontSize);
    // Letters beyond ASCII that the game's languages need have glyphs.
    EXPECT_NE(layer.RegularFont()->FindGlyphNoFallback(0x0142), nullptr);  // ł
    EXPECT_NE(layer.RegularFont()->FindGlyphNoFallback(0x0416), nullptr);  // Ж

    for (int frame = 0; frame < 3; ++frame) {
        layer.NewFrame(1.0f / 60.0f);
        EXPECT_TRUE(layer.InFrame());
        ImVec2 size = ImGui::CalcTextSize("Emergency");
        EXPECT_GT(size.x, 40.0f);
        EXPECT_GT(size.y, 10.0f);
        ImGui::Begin("probe");
        ImGui::TextUnformatted("headless");
        ImGui::End();
        layer.EndFrame();
    }
    // The resize falls between two frames, and the next NewFrame must pick the new size up. Its
    // zero delta stands for a frame in which no time passed.
    display->Resize(1024, 2000);
    layer.NewFrame(0.0f);
    EXPECT_FLOAT_EQ(ImGui::GetIO().DisplaySize.y, 2000.0f);
    layer.EndFrame();
}

TEST(ImGuiLayer, DrawsItsFrameInTheWindow) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto display = Display::Create(DisplayOptions{});
    ASSERT_TRUE(display);
    display->SetClearColor({0, 0, 0, 255});
    ImGuiLayer layer(*display);
    Console console;
    ConsoleWindow window(console);
    // One below the layer's order, so the window submits its widgets while the frame is still
    // open. After the layer's pass they would come too late.
    display->AddDrawPass(ImGuiLayer::kDrawOrder - 1, [&](SDL_Renderer*) { window.Draw(); });
    console.Show();
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    for (int frame = 0; frame < 3; ++frame) {
        layer.NewFrame(1.0f / 60.0f);
        display->RenderFrame();
        EXPECT_FALSE(layer.InFrame()) << "the layer's pass ends the frame";
        // Pixels are read before Present, since SDL does not promise the back buffer's contents
        // afterwards.
        ASSERT_TRUE(display->ReadPixels(px, w, h));
        display->Present();
    }
    // The console window covers part of the black screen.
    std::size_t lit = 0;
    // Steps one pixel at a time and leaves alpha out of the sum: the black background is opaque,
    // so counting alpha would make every pixel lit.
    for (std::size_t i = 0; i < px.size(); i += 4)
        if (px[i] + px[i + 1] + px[i + 2] > 0) ++lit;
    EXPECT_GT(lit, 10000u);
}

TEST(ConsoleWindow, SubmittedLinesAndTheirLogAppearInTheView) {
    auto display = Display::Create(DisplayOptions{true, 800, 600, "x"});
    ImGuiLayer layer(*display);
    Console console;
    ConsoleWindow window(console);
    window.Submit("help quit");
    window.Submit("nonsense");
    // Each command is echoed behind "> " and followed by what it logged, so two commands give at
    // least four lines in the order they were submitted.
    std::vector<LogRecord> lines = window.Lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0].message, "> help quit");
    EXPECT_EQ(lines[1].message, "quit - Quits the game");
    EXPECT_EQ(lines[2].message, "> nonsense");
    EXPECT_EQ(lines[3].level, LogLevel::Warning);

    // The view already holds lines from the two commands, so this goes past the limit by more than
    // five, and the count must stop at kMaxLines.
    for (std::size_t i = 0; i < ConsoleWindow::kMaxLines + 5; ++i) Log::Info("filler");
    EXPECT_EQ(window.Lines().size(), ConsoleWindow::kMaxLines);

    // Drawing while shown and hidden inside a headless frame.
    console.Show();
    layer.NewFrame(1.0f / 60.0f);
    window.Draw();
    layer.EndFrame();
    console.Hide();
    layer.NewFrame(1.0f / 60.0f);
    window.Draw();
    layer.EndFrame();
}
