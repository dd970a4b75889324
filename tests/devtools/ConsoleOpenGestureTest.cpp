// The four-touch hold that opens the console, frame by frame at 60 frames a second.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "devtools/ConsoleOpenGesture.h"

namespace {

struct HoldCase {
    const char* name;
    float seconds;
    std::function<int(int frame)> touches;  // touches seen in each frame
    int opens;
};

}  // namespace

TEST(ConsoleOpenGesture, OpensAfterEachSecondOfAnUnbrokenFourTouchHold) {
    constexpr float kStep = 1.0f / 60.0f;
    const HoldCase cases[] = {
        {"four touches for 3.5 s", 3.5f, [](int) { return 4; }, 3},
        {"held for less than a second", 1.0f, [](int) { return 4; }, 0},
        {"three touches never", 5.0f, [](int) { return 3; }, 0},
        {"five touches never", 5.0f, [](int) { return 5; }, 0},
        // Three for one frame at 0.9 s restarts the hold: it opens 1 s later, at 1.9 s.
        {"a dip to three restarts the hold", 1.85f, [](int f) { return f == 54 ? 3 : 4; }, 0},
        {"and opens a second after the dip", 1.95f, [](int f) { return f == 54 ? 3 : 4; }, 1},
        {"touches that come late start the clock late", 1.95f, [](int f) { return f < 60 ? 0 : 4; }, 0},
        {"and open a second after they came", 2.1f, [](int f) { return f < 60 ? 0 : 4; }, 1},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        ConsoleOpenGesture gesture;
        int opens = 0;
        const int frames = static_cast<int>(c.seconds / kStep);
        for (int f = 0; f < frames; ++f)
            if (gesture.Step(c.touches(f), f * kStep)) ++opens;
        EXPECT_EQ(opens, c.opens);
    }
}
