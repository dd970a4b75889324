#pragma once
// The window as the game sees the device screen: its size and orientation
// (portrait when taller than wide), with an event when the orientation
// changes. Orientation codes are the game's: unknown 0, portrait 1, portrait
// upside down 2, landscape left 3, landscape right 4, auto-rotation 5.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Display.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class ScreenOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3,
                               LandscapeRight = 4, AutoRotation = 5 };

class Screen {
public:
    // The display's modes in the order the display lists them (the window's
    // size alone until a display reports its modes).
    static std::vector<Resolution> resolutions();
    static void SetResolutions(std::vector<Resolution> modes);
    static int width();
    static int height();
    // The display reports its size here; a change of shape raises the event.
    static void SetSize(int width, int height);
    // What the window's shape says: portrait or landscape left.
    static ScreenOrientation DeviceOrientation();
    static bool IsPortrait() { return DeviceOrientation() == ScreenOrientation::Portrait; }
    // The orientation the game asked for (a desktop window cannot turn, so it
    // is only remembered).
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation o);
    static bool autorotateToPortrait, autorotateToPortraitUpsideDown, autorotateToLandscapeLeft,
        autorotateToLandscapeRight;
    static UiEvent<ScreenOrientation>& OrientationChanged();
};

}  // namespace engine
