/*
 * Builds a black cover and runs the coroutine that fades it in, loads the scene and removes it
 * again; Init must come before LoadScene, which uses the cover.
 */
#include "app/loading/SimpleLogoLoader.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void SimpleLogoLoader::Init(engine::Widget& root) {
    canvasGroup = root.AddChild<engine::Panel>("LogoCover");
    canvasGroup->Stretch();
    canvasGroup->color = engine::Color{0, 0, 0, 1};
    canvasGroup->alpha = 0;
    canvasGroup->SetActive(false);
}

engine::Routine SimpleLogoLoader::LoadScene(std::string sceneName) {
    loadingScene_ = sceneName;
    canvasGroup->SetActive(true);
    canvasGroup->alpha = 0;
    while (canvasGroup->alpha < 1.0f) {
        // Adding the frame time makes the fade last about one second: frames of 0.1 s take ten
        // steps.
        canvasGroup->alpha = std::min(1.0f, canvasGroup->alpha + engine::Time::deltaTime());
        if (canvasGroup->alpha >= 1.0f) break;
        co_yield nullptr;
    }
    canvasGroup->alpha = 1;
    engine::SceneManager::LoadScene(sceneName);
    co_yield nullptr;
    canvasGroup->SetActive(false);
    canvasGroup->alpha = 0;
    loadingScene_.clear();
}
