/*
 * Drives the intro: Start hides the cursor, sets the volume and starts a routine that prepares the
 * video, plays it and then loads the menu. Update runs beside that routine and cuts it short on a
 * key or mouse press. Both ways go through LoadMenu, which sets the flag that keeps a later press
 * from loading the menu again.
 */
#include "app/SplashScreen.h"

#include <exception>

#include <SDL.h>

#include "app/GameStateServices.h"
#include "app/SceneLoader.h"
#include "engine/core/Input.h"
#include "engine/log/Log.h"

using engine::Log;

namespace {
void ShowCursor(bool visible) {
    // Without SDL's video subsystem there is no cursor to switch, so the call is left out.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}
}  // namespace

void SplashScreen::Start() {
    ShowCursor(false);
    IMenuAudio& audio = GameStateServices::MenuAudio();
    // The two volumes multiply: main 0.5 and background 0.8 give 0.4.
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
    LoadMenu();
}

void SplashScreen::Update() {
    const bool anyDown = engine::Input::AnyKeyDown() || engine::Input::GetMouseButtonDown(engine::MouseButton::Left) ||
                         engine::Input::GetMouseButtonDown(engine::MouseButton::Right) ||
                         engine::Input::GetMouseButtonDown(engine::MouseButton::Middle);
    if (anyDown && !isMenuLoading_) {
        // The routine has to end before the video is stopped; otherwise its wait for the end of
        // playback would finish too and load the menu a second time.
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
    // Undoes the hiding done in Start, whichever way the menu is reached.
    ShowCursor(true);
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
        // An exception gives the same answer as a file that was found, so Update goes on to the
        // menu.
        return true;
    }
}
