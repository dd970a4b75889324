#include "services/media/VideoScreen.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/CameraManager.h"
#include "calls/audio/AudioManager.h"
#include "city/view/GameCamera.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/video/VideoPlayer.h"
#include "foundation/serialization/Json.h"
#include "model/duty/TimeController.h"
#include "model/input/InputServices.h"
#include "services/cutscenes/Cutscenes.h"
#include "ui/toolkit/layout/ScreenOrientationBehavior.h"

using engine::Log;

namespace {
constexpr const char* kLandscape = "_LandScape";
// The clips' own size; the player resizes it to each clip's.
constexpr int kTextureWidth = 320, kTextureHeight = 180;
}  // namespace

VideoCatalogue VideoScreen::Read(const std::string& document) {
    VideoCatalogue catalogue;
    const nlohmann::json root = nlohmann::json::parse(document, nullptr, false);
    if (!root.is_object() || !root.contains("videos") || !root["videos"].is_array()) {
        Log::Warning("The video list has no videos");
        return catalogue;
    }
    for (const nlohmann::json& entry : root["videos"]) {
        const std::string id = entry.is_object() ? entry.value("id", "") : "";
        const std::string clip = entry.is_object() ? entry.value("clip", "") : "";
        if (id.empty() || clip.empty()) {
            Log::Warning("A video without an id or a clip is left out");
            continue;
        }
        std::vector<SubtitleData> lines;
        if (entry.contains("subtitles") && entry["subtitles"].is_array())
            for (const nlohmann::json& line : entry["subtitles"]) {
                SubtitleData data;
                data.key = line.is_object() ? line.value("key", "") : "";
                data.timeStart = line.is_object() ? line.value("timeStart", 0.0f) : 0;
                data.timeEnd = line.is_object() ? line.value("timeEnd", 0.0f) : 0;
                if (data.key.empty() || data.timeEnd <= data.timeStart) {
                    Log::Warning("A subtitle line of " + id + " without a key or a time is left out");
                    continue;
                }
                lines.push_back(std::move(data));
            }
        const std::string portraitClip = entry.value("portraitClip", clip);
        for (const auto& [name, address] : {std::pair{id, portraitClip}, std::pair{id + kLandscape, clip}}) {
            catalogue.clips.push_back({name, engine::AssetReference{address}});
            catalogue.subtitles.push_back({name, lines});
        }
    }
    return catalogue;
}

VideoCatalogue VideoScreen::Packaged() {
    const std::optional<std::string> text = engine::Resources::LoadText(kCatalogue);
    if (!text) {
        Log::Warning(std::string("No video list at ") + kCatalogue);
        return {};
    }
    return Read(*text);
}

void VideoScreen::Build(VideoManager& manager) {
    VideoCatalogue catalogue = Packaged();
    manager.videoClipsReferences = std::move(catalogue.clips);
    manager.subtitleDatas = std::move(catalogue.subtitles);

    engine::Addressables::Register<engine::Texture2D>(
        kRenderTexture, [] { return std::make_shared<engine::Texture2D>(kTextureWidth, kTextureHeight); });
    manager.renderTextureReference = engine::AssetReference{kRenderTexture};
    manager.videoPlayer = manager.gameObject()->AddComponent<engine::VideoPlayer>();

    auto canvas = engine::UiSystem::Main().CreateCanvas(kCanvasName, kSortingOrder);
    // The window's frame, drawing nothing itself: the picture is cut at its
    // edges, and the subtitle and the skip bar stand inside it.
    auto frame = canvas->AddChild<engine::Widget>(kFrameName);
    frame->Stretch();
    frame->mask = true;
    // The picture covers the whole window at the clip's shape of the window's
    // orientation, cut where the window is of another shape, and takes its
    // clicks while a video plays; it is shown only with the clip's texture on it.
    auto container = frame->AddChild<engine::Image>("VideoContainer");
    container->Stretch();
    container->color = engine::Color::White();
    container->blocksRaycasts = true;
    manager.videoContainer = container;

    manager.subtitle = Cutscenes::AddSubtitleLine(*frame);

    // Fills while the pointer, a finger or Space is held; full, it skips.
    auto skip = frame->AddChild<engine::Image>("SkipImage");
    skip->SetAnchors({1, 0}, {1, 0});
    skip->SetPivot({1, 0});
    skip->SetAnchoredPosition({-30, 24});
    skip->SetSizeDelta({160, 8});
    skip->type = engine::ImageType::Filled;
    skip->fillMethod = engine::FillMethod::Horizontal;
    skip->color = engine::Color{0.86f, 0.51f, 0.13f, 1};
    skip->raycastTarget = false;
    manager.skipImage = skip;
    // The canvas lives as long as the manager's scene.
    manager.gameObject()->AddComponent<VideoCanvasOwner>()->canvas = canvas;
    auto* cuts = manager.gameObject()->AddComponent<VideoCutsOnOrientation>();
    cuts->manager = &manager;
    cuts->FitPicture(container);
}

VideoCutsOnOrientation::VideoCutsOnOrientation() = default;
VideoCutsOnOrientation::~VideoCutsOnOrientation() = default;

void VideoCutsOnOrientation::FitPicture(const std::shared_ptr<engine::Image>& picture) {
    fitter_ = std::make_shared<AspectRatioFitter>(picture);
    shape_ = std::make_unique<AspectRatioFilterBaseOnOrientation>(fitter_);
    shape_->Start();
}

void VideoCutsOnOrientation::Follow(const std::shared_ptr<engine::VideoClip>& loaded) {
    loaded_ = loaded;
    name_ = manager->videoNamePlayVideo;
    engine::VideoPlayer* player = manager->videoPlayer;
    shown_ = loaded;
    const std::size_t suffix = std::string(kLandscape).size();
    const std::string base = name_.size() > suffix && name_.ends_with(kLandscape)
                                 ? name_.substr(0, name_.size() - suffix)
                                 : name_;
    auto address = [&](const std::string& id) {
        for (const VideoAssetReference& r : manager->videoClipsReferences)
            if (r.id == id) return r.videoReference.address;
        return std::string();
    };
    const std::string playing = address(name_);
    // The cut playing is the clip the manager loaded; the other is read when it differs.
    auto cut = [&](const std::string& id) -> std::shared_ptr<engine::VideoClip> {
        const std::string a = address(id);
        if (a.empty() || a == playing) return loaded;
        std::shared_ptr<engine::VideoClip> clip = engine::AddressableLoader<engine::VideoClip>::Load(a);
        return clip ? clip : loaded;
    };
    select_ = std::make_unique<SelectVideoBaseOnOrientation>(player);
    select_->portraitVideo = cut(base);
    select_->landScapeVideo = cut(base + kLandscape);
    select_->Start();
}

void VideoCutsOnOrientation::LateUpdate() {
    if (!manager || !manager->videoPlayer) return;
    engine::VideoPlayer* player = manager->videoPlayer;
    const std::shared_ptr<engine::VideoClip> loaded =
        manager->videoClipHandle.IsValid() && manager->videoClipHandle.IsDone() ? manager->videoClipHandle.Result()
                                                                               : nullptr;
    if (!loaded || !player->clip) {
        // No video: the cuts are let go with it, and a turn changes nothing.
        select_.reset();
        loaded_ = shown_ = nullptr;
        return;
    }
    if (loaded != loaded_) {
        // Followed once the manager has put it on the player.
        if (player->clip != loaded) return;
        Follow(loaded);
    }
    if (player->clip != shown_) {
        shown_ = player->clip;
        Log::Info("Video cut changed: " + name_ + " (" + shown_->name + ")");
        player->Stop();
        player->Play();
    }
    // A clip of the other shape resizes the texture at its first frame.
    if (engine::Image* picture = manager->videoContainer.get()) {
        const auto& texture = player->targetTexture;
        if (texture && picture->sprite && picture->sprite->texture == texture &&
            (picture->sprite->rect.width != static_cast<float>(texture->width()) ||
             picture->sprite->rect.height != static_cast<float>(texture->height())))
            picture->SetSprite(engine::Sprite::Create(
                texture, engine::Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}));
    }
}

void DutyVideoHost::PauseGame() {
    // A second video over the first keeps what the first one found.
    if (holding_) return;
    holding_ = true;
    keysWereOn_ = InputServices::keyInputEnabled;
    InputServices::keyInputEnabled = false;
    InputServices::ToggleScrollWheel();
    // The pointer would stand over the picture.
    InputServices::SetCursorState(false);
    pausedClock_ = false;
    if (TimeController::CurrentTimeSpeed() != TimeController::TimeSpeeds::PAUSE) {
        TimeController::PauseGame();
        pausedClock_ = TimeController::CurrentTimeSpeed() == TimeController::TimeSpeeds::PAUSE;
    }
    if (AudioManager* audio = AudioManager::instance()) audio->Mute(AudioManager::MuteReason::CUTSCENE);
}

void DutyVideoHost::UnpauseGame() {
    if (!holding_) return;
    holding_ = false;
    if (pausedClock_) TimeController::UnPauseGame();
    pausedClock_ = false;
    InputServices::keyInputEnabled = keysWereOn_;
    InputServices::ToggleScrollWheel();
    InputServices::SetCursorState(true);
    // A drag starts from where the pointer is now, not from before the video.
    CameraManager* cameras = CameraManager::instance();
    if (auto* camera = cameras ? dynamic_cast<GameCamera*>(cameras->gameCamera) : nullptr)
        camera->SetLastPostionOnMousePosition();
    if (AudioManager* audio = AudioManager::instance()) audio->UnMute(AudioManager::MuteReason::CUTSCENE);
}

void VideoCanvasOwner::OnDestroy() {
    if (canvas && canvas->system) canvas->system->RemoveCanvas(canvas.get());
}

void VideoScreen::Install() {
    VideoManager::sceneParts = [](VideoManager& manager) { Build(manager); };
    static DutyVideoHost host;
    VideoManager::host = &host;
}
