#pragma once
// What the game-state machine, the scene loader and the splash use of the
// subsystems built on top of them. Each is an interface owned here with a
// do-nothing default; the composition root puts the real ones in as they
// exist, and tests put fakes in. Main thread only, except MapRootThreads.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Seam.h"

namespace engine {
class Camera;
class Text;
class Widget;
}

enum class GameMode { UNSET, MANAGEMENT, DUTY };

// The duty controller of the gameplay scene (there is none outside it).
class IDutyController {
public:
    virtual ~IDutyController() = default;
    virtual GameMode GetGameMode() const = 0;
    virtual void StartDuty(bool firstTimeCampane) = 0;
    // true: the player left to the main menu; false: the player quit.
    virtual void LogExitState(bool exitToMenu) = 0;
    virtual bool HasDisplayedConversation() const = 0;
    // false stops the shown call conversation rolling and pauses its audio.
    virtual void SetConversationRolling(bool rolling) = 0;
};

// The current game, its clock and the player's map input.
class IGameStateFacade {
public:
    virtual ~IGameStateFacade() = default;
    virtual bool HasLevelData() const { SeamBase::DefaultReached("IGameStateFacade::HasLevelData"); return false; }
    // -1 without a game.
    virtual int DutyNumber() const { SeamBase::DefaultReached("IGameStateFacade::DutyNumber"); return -1; }
    // The current game's difficulty allows only autosaves.
    virtual bool OnlyAutoSave() const { SeamBase::DefaultReached("IGameStateFacade::OnlyAutoSave"); return false; }
    // Writes the current game as its autosave; throws on failure.
    virtual void SaveAutosave() { SeamBase::DefaultReached("IGameStateFacade::SaveAutosave"); }
    virtual bool Paused() const { SeamBase::DefaultReached("IGameStateFacade::Paused"); return false; }
    // Pause and back, without the clock's refusal rules.
    virtual void StopGame() { SeamBase::DefaultReached("IGameStateFacade::StopGame"); }
    virtual void UnStopGame() { SeamBase::DefaultReached("IGameStateFacade::UnStopGame"); }
    virtual void SetKeyInputEnabled(bool /*enabled*/) {
        SeamBase::DefaultReached("IGameStateFacade::SetKeyInputEnabled");
    }
    virtual void ToggleScrollWheel() { SeamBase::DefaultReached("IGameStateFacade::ToggleScrollWheel"); }
};

// The map root and cameras of the gameplay scene.
class IGameplayScene {
public:
    virtual ~IGameplayScene() = default;
    // Sets the border fog (when there is one) to the map's tile grid.
    virtual void SetBorderFogToGrid() { SeamBase::DefaultReached("IGameplayScene::SetBorderFogToGrid"); }
    virtual void InitGameCamera() { SeamBase::DefaultReached("IGameplayScene::InitGameCamera"); }
    virtual engine::Widget* ManagementCanvas() {
        SeamBase::DefaultReached("IGameplayScene::ManagementCanvas");
        return nullptr;
    }
    virtual engine::Widget* DutySummaryCanvas() {
        SeamBase::DefaultReached("IGameplayScene::DutySummaryCanvas");
        return nullptr;
    }
    virtual engine::Widget* GameUICanvas() { SeamBase::DefaultReached("IGameplayScene::GameUICanvas"); return nullptr; }
    // The management, duty-summary and in-duty canvases render through this camera.
    virtual void SetCanvasesCamera(engine::Camera* /*uiCamera*/) {
        SeamBase::DefaultReached("IGameplayScene::SetCanvasesCamera");
    }
};

// The gameplay scene as the running game answers it: one object, whose slots
// each library fills with its own part (the map root's fog and camera, the
// screens' canvases and their cameras). An empty slot answers the default.
class GameplaySceneSlots : public IGameplayScene {
public:
    std::function<void()> setBorderFogToGrid, initGameCamera;
    std::function<engine::Widget*()> managementCanvas, dutySummaryCanvas, gameUICanvas;
    // Each screen library's camera setter of its own canvases, by library
    // (installing again replaces it).
    std::map<std::string, std::function<void(engine::Camera*)>> canvasCameras;

    void SetBorderFogToGrid() override {
        if (setBorderFogToGrid) setBorderFogToGrid();
    }
    void InitGameCamera() override {
        if (initGameCamera) initGameCamera();
    }
    engine::Widget* ManagementCanvas() override { return managementCanvas ? managementCanvas() : nullptr; }
    engine::Widget* DutySummaryCanvas() override { return dutySummaryCanvas ? dutySummaryCanvas() : nullptr; }
    engine::Widget* GameUICanvas() override { return gameUICanvas ? gameUICanvas() : nullptr; }
    void SetCanvasesCamera(engine::Camera* uiCamera) override {
        for (const auto& [library, set] : canvasCameras) set(uiCamera);
    }

    // The one object the app installs.
    static GameplaySceneSlots& Shared() {
        static GameplaySceneSlots slots;
        return slots;
    }
};

// Read by the map root's worker threads and loading routines: once set they end.
struct MapRootThreads {
    static inline std::atomic<bool> END_THREADS{false};
};

class IMenuAudio {
public:
    virtual ~IMenuAudio() = default;
    virtual void SetBackgroundVolume(float /*volume*/, bool /*immediately*/) {
        SeamBase::DefaultReached("IMenuAudio::SetBackgroundVolume");
    }
    virtual void SetMusicVolume(float /*value*/, bool /*immediately*/) {
        SeamBase::DefaultReached("IMenuAudio::SetMusicVolume");
    }
    virtual void PauseAmbient() { SeamBase::DefaultReached("IMenuAudio::PauseAmbient"); }
    virtual void UnPauseAmbient() { SeamBase::DefaultReached("IMenuAudio::UnPauseAmbient"); }
    // Main and background volume, each 0..1.
    virtual float MainVolume() const { SeamBase::DefaultReached("IMenuAudio::MainVolume"); return 1.0f; }
    virtual float BackgroundVolume() const { SeamBase::DefaultReached("IMenuAudio::BackgroundVolume"); return 1.0f; }
    // The device's ringer is silent.
    virtual bool IsDeviceMuted() const { SeamBase::DefaultReached("IMenuAudio::IsDeviceMuted"); return false; }
};

// The tips panel of the loading screen. The default shows no tip, so its
// routines end at once.
class ITipsPanel {
public:
    virtual ~ITipsPanel() = default;
    virtual engine::Routine GetTipClip(int /*idx*/) { SeamBase::DefaultReached("ITipsPanel::GetTipClip"); co_return; }
    virtual engine::Routine ShowFirstFrame() { SeamBase::DefaultReached("ITipsPanel::ShowFirstFrame"); co_return; }
    virtual engine::Routine ShowButtons() { SeamBase::DefaultReached("ITipsPanel::ShowButtons"); co_return; }
    virtual engine::Routine ShowSwitchingTipsButtons() {
        SeamBase::DefaultReached("ITipsPanel::ShowSwitchingTipsButtons");
        co_return;
    }
    virtual void HideSwitchingTipsButtons() { SeamBase::DefaultReached("ITipsPanel::HideSwitchingTipsButtons"); }
    virtual void HideButtons(bool /*justLock*/) { SeamBase::DefaultReached("ITipsPanel::HideButtons"); }
    virtual void PlayTipAnimation() { SeamBase::DefaultReached("ITipsPanel::PlayTipAnimation"); }
    virtual void PauseTipAnimation() { SeamBase::DefaultReached("ITipsPanel::PauseTipAnimation"); }
};

// The single modal dialog and the shared tooltip.
class IDialog {
public:
    virtual ~IDialog() = default;
    // Without a dialog the question is answered yes at once, so leaving the
    // game still works.
    virtual void CreatePopUpWindow(const std::string& /*text*/, std::function<void()> onYes,
                                   std::function<void()> /*onNo*/, const std::string& /*yesCaption*/,
                                   const std::string& /*noCaption*/) {
        SeamBase::DefaultReached("IDialog::CreatePopUpWindow");
        if (onYes) onYes();
    }
    virtual void Hide() { SeamBase::DefaultReached("IDialog::Hide"); }
    virtual void CloseTooltip() { SeamBase::DefaultReached("IDialog::CloseTooltip"); }
    // A dialog is shown: it takes Escape and clicks first.
    virtual bool IsPopUpWindowActive() const { SeamBase::DefaultReached("IDialog::IsPopUpWindowActive"); return false; }
};

// The windows the escape menu opens: options, the save and load lists, the
// error reporter, the exit screen, the privacy page.
class IEscapeMenuWindows {
public:
    virtual ~IEscapeMenuWindows() = default;
    virtual void ActivateOptions() { SeamBase::DefaultReached("IEscapeMenuWindows::ActivateOptions"); }
    virtual bool IsOptionsActive() const {
        SeamBase::DefaultReached("IEscapeMenuWindows::IsOptionsActive");
        return false;
    }
    virtual void ActivateSaveList() { SeamBase::DefaultReached("IEscapeMenuWindows::ActivateSaveList"); }
    virtual void DeactivateSaveList() { SeamBase::DefaultReached("IEscapeMenuWindows::DeactivateSaveList"); }
    virtual void ActivateLoadList() { SeamBase::DefaultReached("IEscapeMenuWindows::ActivateLoadList"); }
    virtual void DeactivateLoadList() { SeamBase::DefaultReached("IEscapeMenuWindows::DeactivateLoadList"); }
    virtual bool HasErrorReporter() const {
        SeamBase::DefaultReached("IEscapeMenuWindows::HasErrorReporter");
        return false;
    }
    virtual bool IsErrorReportShowing() const {
        SeamBase::DefaultReached("IEscapeMenuWindows::IsErrorReportShowing");
        return false;
    }
    virtual void ShowErrorReport() { SeamBase::DefaultReached("IEscapeMenuWindows::ShowErrorReport"); }
    // The publisher's exit screen; without one the game ends.
    virtual void InitLauncherOnExit();
    virtual void OpenPrivacyPolicy() { SeamBase::DefaultReached("IEscapeMenuWindows::OpenPrivacyPolicy"); }
};

// The intro video of the splash. The default has no video: it is prepared at
// once and ends at once.
class IVideoPlayer {
public:
    virtual ~IVideoPlayer() = default;
    virtual void Prepare() { SeamBase::DefaultReached("IVideoPlayer::Prepare"); }
    virtual bool IsPrepared() const { SeamBase::DefaultReached("IVideoPlayer::IsPrepared"); return true; }
    virtual void Play() { SeamBase::DefaultReached("IVideoPlayer::Play"); }
    virtual bool IsPlaying() const { SeamBase::DefaultReached("IVideoPlayer::IsPlaying"); return false; }
    virtual void Stop() { SeamBase::DefaultReached("IVideoPlayer::Stop"); }
    virtual void SetVolume(float /*volume*/, bool /*muted*/) { SeamBase::DefaultReached("IVideoPlayer::SetVolume"); }
};

// The platform's expansion-file downloader, as the splash reads it.
class IExpansionFiles {
public:
    virtual ~IExpansionFiles() = default;
    virtual bool DownloadInProgress() const {
        SeamBase::DefaultReached("IExpansionFiles::DownloadInProgress");
        return false;
    }
    // The main expansion file's path, empty while it is missing; throws when
    // the platform cannot be asked.
    virtual std::string MainFilePath() const { SeamBase::DefaultReached("IExpansionFiles::MainFilePath"); return {}; }
    virtual bool Available() const { SeamBase::DefaultReached("IExpansionFiles::Available"); return false; }
};

struct GameStateServices {
    // Null outside the gameplay scene.
    static Seam<IDutyController> dutyController;

    static IGameStateFacade& Game() { return game.Get(); }
    static IGameplayScene& Gameplay() { return gameplay.Get(); }
    static IMenuAudio& MenuAudio() { return menuAudio.Get(); }
    static ITipsPanel& Tips() { return tips.Get(); }
    static IDialog& Dialog() { return dialog.Get(); }
    static IEscapeMenuWindows& Windows() { return windows.Get(); }
    static IVideoPlayer& IntroVideo() { return introVideo.Get(); }
    static IExpansionFiles& ExpansionFiles() { return expansionFiles.Get(); }

    static Seam<IGameStateFacade> game;
    static Seam<IGameplayScene> gameplay;
    static Seam<IMenuAudio> menuAudio;
    static Seam<ITipsPanel> tips;
    static Seam<IDialog> dialog;
    static Seam<IEscapeMenuWindows> windows;
    static Seam<IVideoPlayer> introVideo;
    static Seam<IExpansionFiles> expansionFiles;

    // The configuration store: made on first use, read afresh by Reload.
    static SeamFn<void()> ensureConfiguration;
    static SeamFn<void()> reloadConfiguration;
    // Mutes the game audio for the escape menu's reason (the calls' audio).
    static SeamFn<void(bool)> muteForEscMenu;
    // Forgets every initialised scenario event (the story's registry).
    static SeamFn<void()> restartInitializedScenarioDictionary;
    // The developer switch that lets the cut-scene player load its scene itself.
    static SeamFn<bool()> runCutscenesLoadUnloadScene;

    // A visible text by its key, in the current language.
    static std::string Text(std::string_view key);
    // Shows the key's text on the label now and again after each language change.
    static void Localize(const std::shared_ptr<engine::Text>& label, std::string key);


private:
    template <class T>
    static T& Default() {
        return Seam<T>::Default();
    }
};
