/*
 * Covers a scene change with a full-screen panel and drives it with coroutines. LoadScene is the
 * main path: it shows the screen, starts the asynchronous load, waits in WaitUntilSceneReady and
 * then swaps the cancel button for the start button. For the gameplay scene the wait polls
 * LoadingProgress and ends through one of two flags, canLoadScene from AllowSceneActivation or
 * loadingCanceled from the cancel button. The screen stays up until start is pressed or a
 * cancelled load winds down. Init must come first, since the rest uses its widgets and parent.
 */
#include "app/loading/TipsSceneLoader.h"

#include <algorithm>

#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "app/state/GameStateServices.h"
#include "app/loading/LoadingProgress.h"
#include "app/loading/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "foundation/ui/FadeCanvasGroup.h"

using engine::Log;

namespace {

std::shared_ptr<engine::Button> MakeLoaderButton(engine::Widget& parent, const char* name, std::string_view textKey,
                                                 engine::Vector2 position) {
    auto button = SceneLoader::MakeButton(parent, name, textKey);
    button->SetAnchors({0.5f, 0}, {0.5f, 0});
    button->SetAnchoredPosition(position);
    button->SetSizeDelta({260, 56});
    return button;
}

}  // namespace

void TipsSceneLoader::Init(SceneLoader* parentLoader, engine::Widget& root) {
    parent = parentLoader;
    loadingScreen = root.AddChild<engine::Panel>("LoadingScreen");
    loadingScreen->Stretch();
    // It covers whatever screen is being left or built behind it.
    loadingScreen->overlay = engine::OverlayKind::ModalDialog;
    loadingScreen->color = engine::Color{0.05f, 0.07f, 0.10f, 1};
    auto title = loadingScreen->AddChild<engine::Text>("Title");
    GameStateServices::Localize(title, "text.descriptions.Loading");
    title->SetAnchors({0, 1}, {1, 1});
    title->SetAnchoredPosition({0, -120});
    title->SetSizeDelta({0, 60});
    title->SetFontSize(40);
    title->alignment = engine::TextAnchor::MiddleCenter;
    title->color = engine::Color{0.92f, 0.94f, 0.97f, 1};

    loadingBar = loadingScreen->AddChild<engine::Slider>("LoadingBar");
    loadingBar->SetAnchors({0.15f, 0}, {0.85f, 0});
    loadingBar->SetAnchoredPosition({0, 210});
    loadingBar->SetSizeDelta({0, 26});
    loadingBar->color = engine::Color{0.18f, 0.20f, 0.24f, 1};
    loadingBar->interactable = false;
    auto fill = loadingBar->AddChild<engine::Image>("Fill");
    fill->color = engine::Color{0.93f, 0.55f, 0.13f, 1};
    fill->raycastTarget = false;
    fill->SetSizeDelta({0, 0});
    loadingBar->fillRect = fill;

    loadingInfo = loadingScreen->AddChild<engine::Text>("LoadingInfo");
    loadingInfo->SetAnchors({0.15f, 0}, {0.85f, 0});
    loadingInfo->SetAnchoredPosition({0, 170});
    loadingInfo->SetSizeDelta({0, 36});
    loadingInfo->SetFontSize(22);
    loadingInfo->alignment = engine::TextAnchor::MiddleCenter;
    loadingInfo->color = engine::Color{0.80f, 0.84f, 0.90f, 1};

    startButton = MakeLoaderButton(*loadingScreen, "StartButton", "text.descriptions.Start", {0, 90});
    // Placed exactly where the start button is; the two take turns through alpha and
    // blocksRaycasts.
    cancelButton = MakeLoaderButton(*loadingScreen, "CancelButton", "text.descriptions.Cancel", {0, 90});
    SetGroup(*loadingScreen, 0, true, false);
    loadingScreen->SetActive(false);

    SceneLoader::BindButton(*startButton, [this] { StartButtonAction(); });
    SceneLoader::BindButton(*cancelButton, [this] { CancelButtonAction(); });
}

void TipsSceneLoader::SetGroup(engine::Widget& group, float alpha, bool interactable, bool blocks) {
    group.alpha = alpha;
    group.interactable = interactable;
    group.blocksRaycasts = blocks;
}

void TipsSceneLoader::ShowLoadingScene(bool show) {
    loadingScreen->SetActive(show);
    SetGroup(*loadingScreen, show ? 1.0f : 0.0f, true, show);
}

// The bar gains at most its full length in one second: at 0.50, with a target of 0.80 and a frame
// of 0.02 s, it moves to 0.52. A target below the current value is taken at once.
void TipsSceneLoader::MoveBarTowards(float target) {
    float value = loadingBar->value();
    loadingBar->SetValue(std::min(target, value + engine::Time::deltaTime()));
}

// Cycles through four texts: steps 0 to 3 give none to three dots, and step 4 is plain again.
std::string TipsSceneLoader::StageWithDots(const std::string& stage, int dotStep) {
    switch (dotStep % 4) {
        case 1: return stage + " .";
        case 2: return stage + " ..";
        case 3: return stage + " ...";
        default: return stage;
    }
}

// Runs with key input off and the scroll wheel toggled once. Both must be undone exactly once for
// each load: the cancelled path does so below, the normal one in StartButtonAction.
engine::Routine TipsSceneLoader::LoadScene(std::string sceneName) {
    ITipsPanel& tips = GameStateServices::Tips();
    IGameStateFacade& game = GameStateServices::Game();
    tips.HideSwitchingTipsButtons();
    LoadingProgress::Reset();
    loadingCanceled = false;
    SetGroup(*startButton, 0, false, false);
    SetGroup(*cancelButton, 1, false, true);
    startButton->SetActive(true);
    cancelButton->SetActive(true);
    loadingBar->SetValue(0);
    loadingBar->alpha = 1;
    loadingInfo->SetText("");
    GameStateServices::MenuAudio().SetMusicVolume(1, false);
    game.SetKeyInputEnabled(false);
    game.ToggleScrollWheel();
    co_yield tips.GetTipClip(-1);
    co_yield tips.ShowFirstFrame();
    co_yield ShowTransition(true);
    co_yield tips.ShowButtons();

    cancelButton->interactable = true;
    // Reset before the load begins, so that an AllowSceneActivation call made while the scene
    // loads is not wiped out.
    canLoadScene = false;
    async = engine::SceneManager::LoadSceneAsync(sceneName);
    if (!async) {
        // An unknown scene: nothing will load, so the screen must not stay up.
        Log::Error("TipsSceneLoader cannot load scene " + sceneName);
        loadingCanceled = true;
    } else {
        engine::Routine ready = WaitUntilSceneReady(sceneName);
        co_yield ready;
    }
    // The flag is tested after the whole wait, so a cancel pressed during the bar's closing fade
    // is caught too.
    if (loadingCanceled) {
        // Cancelled (the main menu is on its way): the screen goes with it.
        parent->isLoading_ = false;
        ShowLoadingScene(false);
        game.SetKeyInputEnabled(true);
        game.ToggleScrollWheel();
        co_return;
    }
    co_yield SwapCancelStartButtons();
}

engine::Routine TipsSceneLoader::WaitUntilSceneReady(std::string sceneName) {
    LoadingProgress::Reset();
    // Follows the engine's own progress until the scene is loaded. A cancel does not cut this loop
    // short; the flag is read once it ends.
    while (!async->isDone) {
        if (async->progress < 0.9f) MoveBarTowards(async->progress);
        co_yield nullptr;
    }
    GameStateServices::Tips().PlayTipAnimation();
    const bool gameplay = sceneName == SceneLoader::GAMEPLAY_SCENE;
    std::string lastStage = LoadingProgress::Stage();
    int c = 0, i = 0, j = 0;
    float target = 0;
    // A scene other than the gameplay one keeps target at 0 and leaves by the break in its first
    // pass. The gameplay scene reports its own progress and stays here until AllowSceneActivation
    // or a cancel, even with the bar full.
    while (!canLoadScene && !loadingCanceled) {
        if (gameplay) {
            target = LoadingProgress::Percent() / 100.0f;
            std::string stage = LoadingProgress::Stage();
            if (stage != lastStage) {
                lastStage = stage;
                i = 0;
                j = 0;
                // c is 1 on the frame the text changes and reaches 60 after 59 more; from then on
                // every fifteenth frame adds a dot step, so the first dot comes 74 frames after
                // the change.
                c = 1;
            } else if (c < TipsSceneLoader::kPlainStageFrames) {
                ++c;
            } else if (++j % TipsSceneLoader::kDotFrames == 0) {
                ++i;
            }
            loadingInfo->SetText(StageWithDots(stage, i));
        }
        if (loadingBar->value() < target) {
            MoveBarTowards(target);
            co_yield nullptr;
        } else if (gameplay) {
            // Yields although the bar has caught up; otherwise the loop would spin within one
            // frame and give nothing else the chance to set the flags.
            co_yield nullptr;
        } else {
            break;
        }
    }
    if (loadingCanceled) co_return;
    loadingBar->SetValue(1);
    // Named first: temporaries inside a co_yield operand are freed twice by g++ 12.
    std::weak_ptr<engine::Widget> bar = loadingBar;
    engine::Routine fade = FadeCanvasGroup::Fade<engine::Widget>(bar, 0.0f, 1.0f);
    co_yield fade;
    loadingBar->SetValue(0);
    loadingInfo->SetText("");
}

engine::Routine TipsSceneLoader::ShowTransition(bool showLoadingScene) {
    // The screen's look has no fade animation of its own: the triggers end at once.
    ShowLoadingScene(showLoadingScene);
    co_return;
}

// The fades run one after the other. Cancel is shut off before its fade, so it cannot be pressed
// while vanishing, and start takes clicks only once it is fully visible.
engine::Routine TipsSceneLoader::SwapCancelStartButtons() {
    cancelButton->interactable = false;
    cancelButton->blocksRaycasts = false;
    std::weak_ptr<engine::Widget> cancel = cancelButton, start = startButton;
    engine::Routine fadeOut = FadeCanvasGroup::Fade<engine::Widget>(cancel, 0.0f, 1.0f);
    co_yield fadeOut;
    engine::Routine fadeIn = FadeCanvasGroup::Fade<engine::Widget>(start, 1.0f, 1.0f);
    co_yield fadeIn;
    startButton->interactable = true;
    startButton->blocksRaycasts = true;
    // Scripts wait for this line: how many frames the load takes depends on the machine.
    engine::Log::Info("Loading screen start button shown");
    co_yield GameStateServices::Tips().ShowSwitchingTipsButtons();
}

// Gives back the input that LoadScene took. The closing coroutine is started on parent, because
// this class is no component and cannot start one itself.
void TipsSceneLoader::StartButtonAction() {
    IGameStateFacade& game = GameStateServices::Game();
    game.SetKeyInputEnabled(true);
    game.ToggleScrollWheel();
    GameStateServices::MenuAudio().SetMusicVolume(0, false);
    parent->HideLoader();
    GameStateServices::Tips().HideButtons(true);
    parent->StartRoutine(HideLoader());
}

// Full alpha is required as well, so a press is refused until the start button has finished fading
// in.
bool TipsSceneLoader::StartButtonActionCheat() {
    if (!startButton->activeInHierarchy() || !startButton->IsInteractable() || startButton->alpha < 1.0f ||
        !loadingScreen->activeSelf())
        return false;
    StartButtonAction();
    return true;
}

engine::Routine TipsSceneLoader::HideLoader() {
    co_yield ShowTransition(false);
    GameStateServices::Tips().PauseTipAnimation();
    GameStateServices::Tips().HideButtons(false);
    loadingBar->alpha = 1;
}

// Only raises the flags and changes the state; the loading coroutine sees loadingCanceled when it
// next tests it and takes the screen down itself.
void TipsSceneLoader::CancelButtonAction() {
    loadingCanceled = true;
    MapRootThreads::END_THREADS = true;
    if (GameStateManager* manager = GameStateManager::instance())
        manager->SetState(std::make_shared<MainMenuState>());
    else
        Log::Error("TipsSceneLoader no GameStateManager to enter the main menu");
}
