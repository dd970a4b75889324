#pragma once
// The application loop: the window (or the headless form), Dear ImGui, the
// developer console and its headless driver around the engine's frames.
//
// Each frame: input state rolls over, window events are read (the backquote
// key toggles the console), ImGui starts its frame, the console runner feeds
// its line (at the engine's frame begin), Engine::Frame runs, and the display
// clears, draws its passes and presents. The loop ends when a quit is
// requested (the "quit" command, the window's close button, --frames, the
// script); then the application-quitting notification runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/core/Event.h"

namespace engine {

class Display;
class ImGuiLayer;
class ConsoleWindow;
class ConsoleRunner;
class GraphicsPasses;
class LayoutFaultWatch;

class Application {
public:
    explicit Application(AppOptions options, std::string executablePath = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens everything, calls `setup` (register and load scenes), runs the
    // loop and returns the process exit code.
    int Run(const std::function<void()>& setup = {});

    // Whether frames keep running while the window has lost the focus
    // (default true); headless runs always run.
    static void SetRunInBackground(bool run);
    static bool RunInBackground();
    // Whether a scripted run checks the interface's layout after each pass
    // (default true). A benchmark that measures a player's frame, which has
    // no such check, turns it off before Run.
    static void SetLayoutCheck(bool on);

    // During Run only.
    Display* GetDisplay() const { return display_.get(); }
    ImGuiLayer* GetImGui() const { return imgui_.get(); }

private:
    bool Open();
    void PumpEvents();
    void Close();
    bool DrawsThisFrame() const;
    void CheckDrawnContrast();

    AppOptions options_;
    std::string executablePath_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<ImGuiLayer> imgui_;
    std::unique_ptr<GraphicsPasses> graphics_;
    std::unique_ptr<ConsoleWindow> consoleWindow_;
    std::unique_ptr<ConsoleRunner> runner_;
    // Pictures the script asked for, taken once this frame is drawn.
    std::vector<std::string> pendingScreenshots_;
    double lastDrawn_ = -1e9;  // engine time of the last drawn frame
    Subscription feed_;
    int layoutCheck_ = 0;
    std::unique_ptr<LayoutFaultWatch> contrastWatch_;  // a scripted window's drawn frames
    std::vector<std::uint8_t> framePixels_;
    bool focused_ = true;
    int consolePass_ = 0;
    int openFailure_ = 0;
};

}  // namespace engine
