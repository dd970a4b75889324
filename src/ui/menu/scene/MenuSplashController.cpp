/*
 * Lays an opaque cover over the menu and fades it out once the scene runs. Create builds it and
 * raises the static covering flag, Start puts the loading screen away and starts FadeOut, and
 * FadeOut lowers the flag when the cover is gone.
 */
#include "ui/menu/scene/MenuSplashController.h"

#include "app/loading/SceneLoader.h"
#include "app/loading/TipsSceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "foundation/ui/FadeCanvasGroup.h"

MenuSplashController* MenuSplashController::Create() {
    auto object = engine::GameObject::Create("MenuSplash");
    auto* splash = object->AddComponent<MenuSplashController>();
    splash->canvasRoot = engine::UiSystem::Main().CreateCanvas(kCanvasName, kSortingOrder);
    splash->canvas = splash->canvasRoot->AddChild<engine::Panel>("Cover");
    splash->canvas->Stretch();
    splash->canvas->color = engine::Color{0.02f, 0.03f, 0.05f, 1};
    splash->canvas->alpha = 1;
    splash->canvas->blocksRaycasts = true;
    // Raised here and not in Start, so Covering() is already true before this component's first
    // frame.
    covering_ = true;
    return splash;
}

MenuSplashController::~MenuSplashController() = default;

void MenuSplashController::Start() {
    if (canvas) {
        canvas->SetActive(true);
        canvas->alpha = 1;
        canvas->blocksRaycasts = true;
    }
    if (SceneLoader* loader = SceneLoader::instance())
        if (loader->TipsLoader().loadingScreen) loader->TipsLoader().ShowLoadingScene(false);
    StartRoutine(FadeOut());
}

engine::Routine MenuSplashController::FadeOut() {
    co_yield nullptr;
    if (canvas) {
        // Held weakly, so the fade does not keep the cover alive.
        std::weak_ptr<engine::Panel> cover = canvas;
        engine::Routine fade = FadeCanvasGroup::Fade<engine::Panel>(cover, 0.0f, 1.0f);
        co_yield fade;
        canvas->blocksRaycasts = false;
        canvas->SetActive(false);
    }
    faded_ = true;
    covering_ = false;
    engine::Log::Info("Play menu shown");
}

void MenuSplashController::OnDestroy() {
    // The flag outlives this object: without this, a scene that goes before the fade ends would
    // leave it raised.
    covering_ = false;
    if (canvasRoot && canvasRoot->system) canvasRoot->system->RemoveCanvas(canvasRoot.get());
}
