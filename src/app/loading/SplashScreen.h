#pragma once
// The first scene's component: plays the intro video once (any key or mouse
// button skips it) and then loads the main-menu scene through the fade loader.
#include "engine/core/Component.h"

class SplashScreen : public engine::Component {
public:
    static constexpr const char* MAIN_MENU_SCENE = "MainMenuSceneAndroid";
    // The first scene: the intro video, then the main menu.
    static constexpr const char* SCENE = "SplashScene";

    void Start() override;
    void Update() override;

    void LoadMenu();
    void LoadMainMenuScene();
    bool CheckOBBExists();
    bool isMenuLoading() const { return isMenuLoading_; }

private:
    engine::Routine PlayVideo();
    bool isMenuLoading_ = false;
};

#include <memory>
#include <string>

#include "app/state/GameStateServices.h"

namespace engine {
class Canvas;
class Image;
class VideoPlayer;
}  // namespace engine

// The packaged intro clip shown full screen on the game window's interface;
// while it lives it is the splash's intro video.
class SplashIntroVideo : public engine::Component, public IVideoPlayer {
public:
    static constexpr const char* kIntroAddress = "Video/INTRO";

    void Awake() override;
    void OnDestroy() override;

    void Prepare() override;
    bool IsPrepared() const override;
    void Play() override;
    bool IsPlaying() const override;
    void Stop() override;
    void SetVolume(float volume, bool muted) override;

private:
    engine::VideoPlayer* player_ = nullptr;
    std::shared_ptr<engine::Canvas> canvas_;
    std::shared_ptr<engine::Image> picture_;
    bool failed_ = false;
};
