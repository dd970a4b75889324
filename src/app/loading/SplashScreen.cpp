/*
 * Runs the intro and hands over to the main menu. A coroutine in SplashScreen prepares, plays and
 * stops the video through the IVideoPlayer interface, polling it once a frame, while Update
 * watches for a skip; both ways end in LoadMenu. SplashIntroVideo implements that interface on an
 * engine video player and registers itself as the service in Awake. A missing clip is made to look
 * like a video that is ready and already over, so the coroutine needs no case for it.
 */
#include "app/loading/SplashScreen.h"

#include <exception>

#include "app/state/GameStateServices.h"
#include "app/loading/SceneLoader.h"
#include "engine/core/Cursor.h"
#include "engine/core/Input.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "engine/video/VideoPlayer.h"
#include "engine/log/Log.h"

using engine::Log;

void SplashScreen::Start() {
    engine::Cursor::SetVisible(false);
    IMenuAudio& audio = GameStateServices::MenuAudio();
    // The two volumes are multiplied: a main volume of 0.5 and a background volume of 0.8 play the
    // intro at 0.4.
    GameStateServices::IntroVideo().SetVolume(audio.MainVolume() * audio.BackgroundVolume(),
                                              audio.IsDeviceMuted());
    StartRoutine(PlayVideo());
}

engine::Routine SplashScreen::PlayVideo() {
    IVideoPlayer& video = GameStateServices::IntroVideo();
    video.Prepare();
    while (!video.IsPrepared()) co_yield nullptr;
    video.Play();
    while (video.IsPlaying()) co_yield nullptr;
    video.Stop();
    LoadMenu();
}

void SplashScreen::Update() {
    const bool anyDown = engine::Input::AnyKeyDown() || engine::Input::GetMouseButtonDown(engine::MouseButton::Left) ||
                         engine::Input::GetMouseButtonDown(engine::MouseButton::Right) ||
                         engine::Input::GetMouseButtonDown(engine::MouseButton::Middle);
    // The flag is also set when the video ends by itself, so a key pressed after that does not
    // load the menu again.
    if (anyDown && !isMenuLoading_) {
        // The coroutine goes first: left running, it would find the video no longer playing and
        // call LoadMenu a second time.
        StopAllRoutines();
        GameStateServices::IntroVideo().Stop();
        LoadMenu();
    }
    if (GameStateServices::ExpansionFiles().DownloadInProgress() && CheckOBBExists()) LoadMainMenuScene();
}

void SplashScreen::LoadMenu() {
    isMenuLoading_ = true;
    LoadMainMenuScene();
}

void SplashScreen::LoadMainMenuScene() {
    engine::Cursor::SetVisible(true);
    if (SceneLoader* loader = SceneLoader::instance())
        loader->LoadSceneSimple(MAIN_MENU_SCENE);
    else
        Log::Error("SplashScreen no SceneLoader");
}

bool SplashScreen::CheckOBBExists() {
    IExpansionFiles& files = GameStateServices::ExpansionFiles();
    try {
        if (!files.Available()) return false;
        std::string path = files.MainFilePath();
        if (path.empty()) return false;
        Log::Info(path);
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("TryCatch SplashScreanCheckObb ") + e.what());
        return true;
    }
}

void SplashIntroVideo::Awake() {
    player_ = gameObject()->AddComponent<engine::VideoPlayer>();
    GameStateServices::introVideo = this;
}

void SplashIntroVideo::OnDestroy() {
    // Clears the service only if it still points here, so a player registered later is not
    // removed.
    if (GameStateServices::introVideo == this) GameStateServices::introVideo = nullptr;
    if (canvas_) engine::UiSystem::Main().RemoveCanvas(canvas_.get());
}

void SplashIntroVideo::Prepare() {
    player_->clip = engine::AddressableLoader<engine::VideoClip>::Load(kIntroAddress);
    if (!player_->clip) {
        // Without the clip there is nothing to wait for: the splash goes on at once.
        Log::Warning(std::string("SplashIntroVideo no clip at ") + kIntroAddress);
        failed_ = true;
        return;
    }
    player_->Prepare();
}

// A failed load counts as prepared, and IsPlaying is then false, so both waits in PlayVideo end at
// once.
bool SplashIntroVideo::IsPrepared() const { return failed_ || player_->isPrepared(); }

void SplashIntroVideo::Play() {
    if (failed_) return;
    player_->Play();
    // Without a target texture no canvas is made, which is why Stop and OnDestroy test canvas_.
    if (auto texture = player_->targetTexture) {
        canvas_ = engine::UiSystem::Main().CreateCanvas("IntroVideo", 2000);
        picture_ = canvas_->AddChild<engine::Image>("Picture");
        picture_->Stretch();
        picture_->preserveAspect = true;
        // The rectangle spans the whole texture, so the full frame is shown.
        picture_->SetSprite(engine::Sprite::Create(
            texture, engine::Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}));
    }
}

bool SplashIntroVideo::IsPlaying() const { return !failed_ && player_->isPlaying(); }

void SplashIntroVideo::Stop() {
    if (!failed_) player_->Stop();
    if (canvas_) canvas_->SetActive(false);
}

// The intro's sound track plays at the splash's volume.
void SplashIntroVideo::SetVolume(float volume, bool muted) { player_->SetVolume(volume, muted); }
