/*
 * Plays a cut-scene as a chain of coroutines. PlayVideo picks the clip for the display's
 * orientation, clears what an earlier video left and starts LoadVideo, which loads texture and
 * clip, pauses the game, starts playback and hands over to WaitForVideoToEnd. That routine updates
 * the skip indicator and the subtitle each frame, then runs the end action, hides the parts,
 * resumes the game and releases the assets. SkipVideo stops the player and leaves this cleanup to
 * the waiting routine. Options, orientation, hold input and pausing come from the host, which can
 * be replaced.
 */
#include "app/VideoManager.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "app/config/Config.h"
#include "app/state/GameStateServices.h"
#include "app/state/LEManager.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Display.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"

Seam<VideoManagerHost> VideoManager::host{"VideoManager::host"};
SeamFn<void(VideoManager&)> VideoManager::sceneParts{"VideoManager::sceneParts"};

using engine::Log;

namespace {
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // characters are taken as unsigned char because std::tolower is undefined for most negative
    // values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The engine clock is what waits are measured in; the game clock is paused
// while a video plays, so the real frame time is used.
double Now() { return engine::Time::unscaledTimeAsDouble(); }
}  // namespace

std::string VideoManagerHost::Localize(const std::string& key) const { return LEManager::Get(key); }

bool VideoManagerHost::RunCutscenes() const { return Config::instance().playerConfig.options.gameplay.runCutscenes; }

bool VideoManagerHost::ShowCaptions() const {
    return Config::instance().playerConfig.options.gameplay.showCaptionsInCutscenes;
}

bool VideoManagerHost::IsPortrait() const {
    engine::Display* display = engine::Display::Main();
    return display && display->IsPortrait();
}

bool VideoManagerHost::TouchHeld() const {
    // A desktop has no touch screen: the mouse button and Space hold as a finger does.
    return engine::Input::TouchCount() > 0 || engine::Input::GetMouseButton(engine::MouseButton::Left) ||
           engine::Input::GetKey(engine::Input::KeyFromName("Space"));
}


void VideoManager::Awake() {
    // Has to run first, since it creates the picture and the indicator that are reset below.
    sceneParts(*this);
    if (videoContainer) videoContainer->SetActive(false);
    if (skipImage) skipImage->fillAmount = 0;
}

void VideoManager::Run(const std::function<void()>& action) {
    if (action) action();
}

void VideoManager::PlayVideo(const std::string& videoName, std::function<void()> onVideoEnd) {
    Log::Info("PlayVideo videoName=" + videoName);
    if (!Host().RunCutscenes()) {
        Run(onVideoEnd);
        return;
    }
    std::string name = videoName;
    // On a landscape display "cutscene_last" becomes "cutscene_last_LandScape". Subtitles and clip
    // are both looked up by the extended name; the subtitle lookup needs the exact case, the clip
    // lookup ignores it.
    if (!Host().IsPortrait()) name += "_LandScape";
    videoNamePlayVideo = name;
    InitializeSubtitle(name);
    UnloadVideo();
    // A routine left over from an earlier video would go on using the shared player and handles
    // and would clean up underneath the new one.
    StopAllRoutines();

    auto it = std::find_if(videoClipsReferences.begin(), videoClipsReferences.end(),
                           [&](const VideoAssetReference& r) { return EqualsIgnoreCase(r.id, name); });
    if (it == videoClipsReferences.end()) {
        Log::Error("Couldn't find video clip with name " + name);
        Run(onVideoEnd);
        return;
    }
    StartRoutine(LoadVideo(it->videoReference.address, std::move(onVideoEnd)));
}

// Address and action are taken by value because the coroutine outlives the call that started it;
// references could dangle after the first suspension.
engine::Routine VideoManager::LoadVideo(std::string address, std::function<void()> onVideoEnd) {
    try {
        renderTextureHandle = renderTextureReference.LoadAssetAsync<engine::Texture2D>();
    } catch (const std::exception& e) {
        Log::Exception(e);
        Log::Error("Failed to load video clip adresable 1");
        Run(onVideoEnd);
        co_return;
    }
    // A handle that is no longer valid also ends the wait, so the routine does not hang on it.
    co_yield engine::WaitUntil([&] { return renderTextureHandle.IsDone() || !renderTextureHandle.IsValid(); });
    if (videoPlayer) videoPlayer->targetTexture = renderTextureHandle.Result();
    try {
        videoClipHandle = engine::Addressables::LoadAssetAsync<engine::VideoClip>(address);
    } catch (const std::exception& e) {
        Log::Exception(e);
        Log::Error("Failed to load video clip adresable 2");
        Run(onVideoEnd);
        co_return;
    }
    co_yield engine::WaitUntil([&] { return videoClipHandle.IsDone() || !videoClipHandle.IsValid(); });
    if (videoClipHandle.Status() != engine::AsyncOperationStatus::Succeeded || !videoPlayer) {
        Log::Error("Failed to load video clip");
        Run(onVideoEnd);
        co_return;
    }
    // The game is paused only after every check has passed, so the early exits above have nothing
    // to resume.
    PauseGame();
    if (videoContainer) {
        videoContainer->SetActive(true);
        if (auto texture = renderTextureHandle.Result())
            videoContainer->SetSprite(engine::Sprite::Create(
                texture, engine::Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}));
    }
    if (skipImage) skipImage->fillAmount = 0;  // every video starts with an empty hold indicator
    videoPlayer->clip = videoClipHandle.Result();
    // The cut-scene's sound plays at the options' volume; the game's own audio is muted meanwhile.
    IMenuAudio& audio = GameStateServices::MenuAudio();
    videoPlayer->SetVolume(audio.MainVolume() * audio.BackgroundVolume(), audio.IsDeviceMuted());
    videoPlayer->Play();
    // Kept in a member because WaitForVideoToEnd, which takes no arguments, runs it from there.
    OnVideoEnd = std::move(onVideoEnd);
    StartRoutine(WaitForVideoToEnd());
}

engine::Routine VideoManager::WaitForVideoToEnd() {
    Log::Info("WaitForVideoToEnd1");
    // One deadline covers both loops below: if preparing takes 4 of the 24 seconds, at most 20 are
    // left for playing. A player that never becomes ready therefore still reaches the end action.
    const double start = Now();
    while (Now() - start < kMaxWaitSeconds && videoPlayer && !videoPlayer->isPrepared()) co_yield nullptr;
    Log::Info("WaitForVideoToEnd2");
    while (Now() - start < kMaxWaitSeconds && videoPlayer && videoPlayer->isPlaying()) {
        UpdateSkipImage();
        UpdateSubTitle();
        co_yield nullptr;
    }
    Log::Info("WaitForVideoToEnd3");
    // The action runs while the picture is still shown and the game still paused, so what it sets
    // up is in place before the scene reappears.
    Run(OnVideoEnd);
    Log::Info("WaitForVideoToEnd4");
    if (videoContainer) videoContainer->SetActive(false);
    UnpauseGame();
    if (subtitle) subtitle->SetActive(false);
    if (skipImage) skipImage->fillAmount = 0;
    UnloadVideo();
    AfterSkipOrEndVideo();
    Log::Info("WaitForVideoToEnd5");
}

void VideoManager::SkipVideo() {
    Log::Info("Video skipped: " + videoNamePlayVideo);
    // Once the player no longer reports playing, the loop in WaitForVideoToEnd finishes and the
    // normal ending follows, including the end action.
    if (videoPlayer) videoPlayer->Stop();
    AfterSkipOrEndVideo();
}

bool VideoManager::IsVideoPlaying() const { return videoPlayer && videoPlayer->isPlaying(); }

// Detaches texture and clip from the player and the picture before releasing their handles, so
// neither keeps pointing at a released asset. Each handle is tested on its own, so a load that got
// only as far as the texture is cleaned up too, and with nothing loaded the call only logs.
void VideoManager::UnloadVideo() {
    if (renderTextureHandle.IsValid()) {
        if (videoPlayer) videoPlayer->targetTexture = nullptr;
        if (videoContainer) videoContainer->SetSprite(nullptr);
        engine::Addressables::Release(renderTextureHandle);
    }
    if (videoClipHandle.IsValid()) {
        if (videoPlayer) {
            videoPlayer->Stop();
            videoPlayer->clip = nullptr;
        }
        engine::Addressables::Release(videoClipHandle);
    }
    Log::Info("UnloadVideoEnd");
}

void VideoManager::InitializeSubtitle(const std::string& videoName) {
    Log::Info("videoName=" + videoName);
    curentSubtitleDataToCutscene = nullptr;
    // With several entries of the same name the last one wins; with none the pointer stays null
    // and UpdateSubTitle does nothing. The pointer refers into subtitleDatas, so that list must
    // not be changed while a video plays.
    for (const auto& data : subtitleDatas)
        if (data.nameVideo == videoName) curentSubtitleDataToCutscene = &data;
    if (!curentSubtitleDataToCutscene) Log::Error("curentSubtitleDataToCutscene == null");
    curentSubtitile = -1;
    if (subtitle) subtitle->SetActive(Host().ShowCaptions());
}

void VideoManager::UpdateSkipImage() {
    if (!skipImage) return;
    // Half the frame time makes a hold of two seconds fill the indicator from 0 to 1: a frame of
    // 0.1 s adds 0.05. Letting go drains it at the same rate. Unscaled time is needed because the
    // game clock may stand still during a video.
    const float step = engine::Time::unscaledDeltaTime() * 0.5f;
    skipImage->fillAmount = std::clamp(skipImage->fillAmount + (Host().TouchHeld() ? step : -step), 0.0f, 1.0f);
    if (skipImage->fillAmount >= 1.0f) {
        SkipVideo();
        // Emptied at once, so that a hold that goes on does not trigger a second skip on the next
        // frame.
        skipImage->fillAmount = 0;
    }
}

void VideoManager::UpdateSubTitle() {
    if (!curentSubtitleDataToCutscene || !videoPlayer) return;
    const auto& lines = curentSubtitleDataToCutscene->subtitleDatas;
    const double t = videoPlayer->time();
    const int i = curentSubtitile;
    // Both limits are exclusive, and an index outside the list counts as not inside, which covers
    // -1 and the index after the last line.
    auto inside = [&](int index) {
        return index >= 0 && index < static_cast<int>(lines.size()) && t > lines[index].timeStart &&
               t < lines[index].timeEnd;
    };
    if (!inside(i) && subtitle) subtitle->SetText({});
    if (inside(i + 1)) {
        subtitleCurent = Host().Localize(lines[i + 1].key);
        Log::Info("Video subtitle shown: " + subtitleCurent);
        if (subtitle) subtitle->SetText(subtitleCurent);
        curentSubtitile = i + 1;
    }
}

// Shows the final canvas after the last cut-scene, under either orientation's name. A skipped
// video comes here twice, from SkipVideo and from the end of the waiting routine, so anything
// added here has to bear repeating.
void VideoManager::AfterSkipOrEndVideo() {
    try {
        Log::Info("AfterSkipOrEndVideo videoNamePlayVideo=" + videoNamePlayVideo);
        if ((videoNamePlayVideo == "cutscene_last" || videoNamePlayVideo == "cutscene_last_LandScape") &&
            lastDutyFinalCanvas)
            lastDutyFinalCanvas->SetActive(true);
    } catch (const std::exception& e) {
        Log::Error("try catch AfterSkipOrEndVideo");
        Log::Exception(e);
    }
}

void VideoManager::PauseGame() { Host().PauseGame(); }
void VideoManager::UnpauseGame() { Host().UnpauseGame(); }
