#pragma once
// The game's command line.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
    bool headless = false;
    float fixedDt = 1.0f / 60.0f;
    bool fixedDtGiven = false;   // a windowed run uses the wall clock unless told otherwise
    std::optional<long> frames;  // quit after this many frames
    std::string screenshot;      // PNG of the window after the last frame
    std::string userDir;         // empty: the default per-user folder
    std::string dataDir;         // empty: the installed or source data folder
    std::string consoleScript;
    std::string onlyHost;  // requests to any other host are refused (test runs)
    bool consoleStdin = false;
    bool help = false;
    // The window's device: --gl asks for OpenGL, --software for SDL's 2D
    // renderer; without either the default below.
    bool gl = false;
    bool software = false;
    static constexpr bool kGlByDefault = true;
    bool UseGl() const { return gl || (kGlByDefault && !software); }

    // A scripted run steps the game at the fixed step in a window too, so a
    // script sees the same game however long the machine takes for a frame.
    bool Scripted() const { return consoleStdin || !consoleScript.empty(); }
    // A run that quits after a number of frames is a test's run: its frames
    // step the game by the fixed step, as a scripted run's do, so what it
    // shows at its end does not depend on how long a frame took.
    bool FixedStep() const { return headless || fixedDtGiven || Scripted() || frames.has_value(); }
};

struct AppOptionsResult {
    AppOptions options;
    std::string error;  // why the command line was refused
    bool ok() const { return error.empty(); }
};

// `args` without the program name.
AppOptionsResult ParseAppOptions(const std::vector<std::string>& args);
std::string AppUsage();

}  // namespace engine
