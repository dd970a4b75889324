#pragma once
// The mouse pointer's visibility. The requested state is kept here, so
// headless runs and tests can read it; with a window it is applied to the
// system pointer at once. A change is logged ("Pointer hidden", "Pointer
// shown"), so whole-program runs can see when the pointer goes and comes back.
// Main thread only.

namespace engine {

class Cursor {
public:
    static void SetVisible(bool visible);
    static bool Visible();
    // Shown again, without a log line (a test's start).
    static void Reset();
};

}  // namespace engine
