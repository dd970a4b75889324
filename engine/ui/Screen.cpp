/*
 * Keeps the window size, the requested orientation and the reported display modes in file-level
 * state shared by the static accessors. SetSize derives the shape before and after a change and
 * raises the event only when the two differ.
 */
#include "engine/ui/Screen.h"

namespace engine {

namespace {
int gWidth = 1280, gHeight = 720;
ScreenOrientation gRequested = ScreenOrientation::LandscapeLeft;
std::vector<Resolution> gModes;
bool gModesReported = false;
}  // namespace

std::vector<Resolution> Screen::resolutions() {
    // The flag decides, not the list, so an empty list that was reported is returned empty.
    if (!gModesReported) return {Resolution{gWidth, gHeight, 0}};
    return gModes;
}
void Screen::SetResolutions(std::vector<Resolution> modes) {
    gModes = std::move(modes);
    gModesReported = true;
}

bool Screen::autorotateToPortrait = true;
bool Screen::autorotateToPortraitUpsideDown = true;
bool Screen::autorotateToLandscapeLeft = true;
bool Screen::autorotateToLandscapeRight = true;

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }

UiEvent<ScreenOrientation>& Screen::OrientationChanged() {
    static UiEvent<ScreenOrientation> e;
    return e;
}

ScreenOrientation Screen::DeviceOrientation() {
    // A square window counts as landscape.
    return gHeight > gWidth ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void Screen::SetSize(int w, int h) {
    const ScreenOrientation before = DeviceOrientation();
    // Both sizes are at least 1 and stored before listeners run. Going from 1280x720 to 720x1280
    // raises Portrait; 800x600 raises nothing.
    gWidth = std::max(w, 1);
    gHeight = std::max(h, 1);
    const ScreenOrientation after = DeviceOrientation();
    if (after != before) OrientationChanged().Invoke(after);
}

ScreenOrientation Screen::orientation() { return gRequested; }
void Screen::SetOrientation(ScreenOrientation o) { gRequested = o; }

}  // namespace engine
