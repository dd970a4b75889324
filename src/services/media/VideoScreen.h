#pragma once
// The duty's cut-scene videos on screen: the player drawing into a picture
// over the whole window, the subtitle line under it and the hold-to-skip bar,
// with the packaged clips and subtitles of "Video/Videos".
#include <memory>
#include <string>
#include <vector>

#include "app/VideoManager.h"
#include "engine/core/Component.h"

namespace engine {
class Canvas;
}

struct VideoCatalogue {
    std::vector<VideoAssetReference> clips;
    std::vector<SubtitleDataToCutscene> subtitles;
};

// Takes the video canvas off the window with the manager's scene.
class VideoCanvasOwner : public engine::Component {
public:
    std::shared_ptr<engine::Canvas> canvas;
    void OnDestroy() override;
};

// While a video plays the duty holds: the clock stops, the map's keys and
// wheel zoom are off, the pointer is hidden and the game audio is muted for
// the cut-scene. A clock
// that was already stopped (the duty's end, a call that keeps its speed)
// stays as it was when the video ends.
class DutyVideoHost : public VideoManagerHost {
public:
    void PauseGame() override;
    void UnpauseGame() override;

private:
    bool pausedClock_ = false, keysWereOn_ = true, holding_ = false;
};

class VideoScreen {
public:
    static constexpr const char* kCanvasName = "VideoCanvas";
    // A full-screen video covers the call window, the closing screens, the
    // toasts and the tutorials; dialogs and the error report stay above.
    static constexpr int kSortingOrder = 2600;
    static constexpr const char* kCatalogue = "Video/Videos";
    // The texture every clip plays into, made here and loaded by the manager.
    static constexpr const char* kRenderTexture = "Video/RenderTexture";

    // Each entry of the document is a clip and its subtitle lines, listed
    // under its name and under its "_LandScape" name (the packaged clips suit
    // both orientations). An entry without an id or a clip, or a line without
    // a key or with its end before its start, is left out with a warning.
    static VideoCatalogue Read(const std::string& document);
    static VideoCatalogue Packaged();

    // Fills the manager's scene parts and lists.
    static void Build(VideoManager& manager);
    static void Install();
};
