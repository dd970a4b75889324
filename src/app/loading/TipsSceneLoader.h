#pragma once
// The loading screen that covers a scene change into the game: the tips, the
// bar with the stage text under it, and the cancel and start buttons.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class SceneLoader;

class TipsSceneLoader {
public:
    // How long a stage text stays plain before its dots start, and how many
    // frames each dot step lasts.
    static constexpr int kPlainStageFrames = 60;
    static constexpr int kDotFrames = 15;

    // Builds the screen's widgets under `root` (hidden) and binds the buttons.
    void Init(SceneLoader* parentLoader, engine::Widget& root);

    engine::Routine LoadScene(std::string sceneName);
    engine::Routine WaitUntilSceneReady(std::string sceneName);
    engine::Routine ShowTransition(bool showLoadingScene);
    engine::Routine SwapCancelStartButtons();
    engine::Routine HideLoader();
    void ShowLoadingScene(bool show);
    void AllowSceneActivation() { canLoadScene = true; }
    void StartButtonAction();
    // Presses start when the start button shows and is interactable.
    bool StartButtonActionCheat();
    void CancelButtonAction();

    // The stage text with the dots of its waiting time.
    static std::string StageWithDots(const std::string& stage, int dotStep);

    std::shared_ptr<engine::Widget> loadingScreen;
    std::shared_ptr<engine::Slider> loadingBar;
    std::shared_ptr<engine::Text> loadingInfo;
    std::shared_ptr<engine::Button> startButton, cancelButton;
    bool canLoadScene = false;
    bool loadingCanceled = false;
    std::shared_ptr<engine::AsyncOperation> async;

private:
    // Moves the bar towards target by at most the frame time.
    void MoveBarTowards(float target);
    static void SetGroup(engine::Widget& group, float alpha, bool interactable, bool blocks);

    SceneLoader* parent = nullptr;
};
