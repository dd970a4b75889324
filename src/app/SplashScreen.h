#pragma once
// The first scene's component: plays the intro video once (any key or mouse
// button skips it) and then loads the main-menu scene through the fade loader.
#include "engine/core/Component.h"

class SplashScreen : public engine::Component {
public:
    static constexpr const char* MAIN_MENU_SCENE = "MainMenuSceneAndroid";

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
