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
class Image;
class VideoClip;
}  // namespace engine

class AspectRatioFilterBaseOnOrientation;
class AspectRatioFitter;
class SelectVideoBaseOnOrientation;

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

// The playing video in the cut of the window's shape: a tall window plays an
// entry's portrait clip, a wide one its clip; a window turned while the video
// plays goes on with the other cut, from its start (a clip cannot be entered
// midway). The picture follows the size of the clip drawn into it, and covers
// the window at the shape of the orientation's cut.
class VideoCutsOnOrientation : public engine::Component {
public:
    VideoCutsOnOrientation();
    ~VideoCutsOnOrientation() override;
    VideoManager* manager = nullptr;
    // Keeps the picture at the cut's shape over its parent from now on.
    void FitPicture(const std::shared_ptr<engine::Image>& picture);
    // After the frame's routines, so that a video ended this frame lets its
    // cuts go before the next turn.
    void LateUpdate() override;

private:
    // Takes the cuts of the video whose clip the manager has just loaded.
    void Follow(const std::shared_ptr<engine::VideoClip>& loaded);
    std::unique_ptr<SelectVideoBaseOnOrientation> select_;
    std::shared_ptr<AspectRatioFitter> fitter_;
    std::unique_ptr<AspectRatioFilterBaseOnOrientation> shape_;
    std::string name_;
    std::shared_ptr<engine::VideoClip> loaded_, shown_;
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
    static constexpr const char* kFrameName = "VideoFrame";
    // A full-screen video covers the call window, the closing screens, the
    // toasts and the tutorials; dialogs and the error report stay above.
    static constexpr int kSortingOrder = 2600;
    static constexpr const char* kCatalogue = "Video/Videos";
    // The texture every clip plays into, made here and loaded by the manager.
    static constexpr const char* kRenderTexture = "Video/RenderTexture";

    // Each entry of the document is a clip and its subtitle lines, listed
    // under its name (a tall window's, playing its "portraitClip" where it
    // has one) and under its "_LandScape" name (a wide window's, its "clip").
    // An entry without an id or a clip, or a line without a key or with its
    // end before its start, is left out with a warning.
    static VideoCatalogue Read(const std::string& document);
    static VideoCatalogue Packaged();

    // Fills the manager's scene parts and lists.
    static void Build(VideoManager& manager);
    static void Install();
};
