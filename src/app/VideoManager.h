#pragma once
// Full-screen cut-scene videos over the running game, with localised
// subtitles and a hold-to-skip control; control returns through the caller's
// end action. The clip and the render texture are loaded by address on demand
// and released after each video. Every path that plays nothing runs the end
// action at once, so the caller's continuation always happens.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Seam.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Texture2D;
class Widget;
class VideoClip;
class VideoPlayer;
}  // namespace engine

struct VideoAssetReference {
    std::string id;
    engine::AssetReference videoReference;
};

struct SubtitleData {
    std::string key;
    float timeStart = 0;
    float timeEnd = 0;
};

struct SubtitleDataToCutscene {
    std::string nameVideo;
    std::vector<SubtitleData> subtitleDatas;
};

// What the manager needs of the rest of the game; tests install a recording
// fake. The default reads the player's options, the display's orientation and
// the touches, and localises subtitle keys; pausing does nothing until the
// game clock gives its own.
class VideoManagerHost {
public:
    virtual ~VideoManagerHost() = default;
    virtual bool RunCutscenes() const;
    virtual bool ShowCaptions() const;
    virtual bool IsPortrait() const;
    // The subtitle text of a key in the current language.
    virtual std::string Localize(const std::string& key) const;
    // The hold that skips: a touch, the left mouse button or Space.
    virtual bool TouchHeld() const;
    // Map input, cursor, scroll-wheel zoom, game clock and the game audio's
    // "CUTSCENE" mute.
    virtual void PauseGame() {}
    virtual void UnpauseGame() {}
};

class VideoManager : public engine::Component {
public:
    // The duty screens fill it; its default is enough for the menu's videos.
    static Seam<VideoManagerHost> host;
    static VideoManagerHost& Host() { return host.Get(); }
    // Builds the manager's scene parts (player, picture, subtitle line, skip
    // indicator) and fills its clip and subtitle lists; run on its creation.
    static SeamFn<void(VideoManager&)> sceneParts;

    std::function<void()> OnVideoEnd;
    std::vector<VideoAssetReference> videoClipsReferences;
    engine::AssetReference renderTextureReference;
    engine::VideoPlayer* videoPlayer = nullptr;
    std::shared_ptr<engine::Image> videoContainer;  // shows the render texture
    std::shared_ptr<engine::Image> skipImage;
    std::shared_ptr<engine::Text> subtitle;
    std::vector<SubtitleDataToCutscene> subtitleDatas;
    std::shared_ptr<engine::Widget> lastDutyFinalCanvas;

    const SubtitleDataToCutscene* curentSubtitleDataToCutscene = nullptr;
    int curentSubtitile = -1;
    engine::AsyncOperationHandle<engine::VideoClip> videoClipHandle;
    engine::AsyncOperationHandle<engine::Texture2D> renderTextureHandle;
    std::string videoNamePlayVideo;
    std::string subtitleCurent;

    static constexpr float kMaxWaitSeconds = 24.0f;

    void Awake() override;

    void PlayVideo(const std::string& videoName, std::function<void()> onVideoEnd);
    void SkipVideo();
    bool IsVideoPlaying() const;
    void UnloadVideo();

    void InitializeSubtitle(const std::string& videoName);
    void UpdateSkipImage();
    void UpdateSubTitle();
    void AfterSkipOrEndVideo();
    void PauseGame();
    void UnpauseGame();

private:
    engine::Routine LoadVideo(std::string address, std::function<void()> onVideoEnd);
    engine::Routine WaitForVideoToEnd();
    static void Run(const std::function<void()>& action);
};
