/*
 * Looks up localised strings, keeps labels in step with them and empties the shared service slots.
 */
#include "app/GameStateServices.h"

#include "app/LEManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

void IEscapeMenuWindows::InitLauncherOnExit() { engine::Engine::RequestQuit(0); }

std::string GameStateServices::Text(std::string_view key) { return LEManager::Get(key); }

void GameStateServices::Localize(const std::shared_ptr<engine::Text>& label, std::string key) {
    // The callback handed to LEManager holds the label only weakly, so a registered callback does
    // not keep the label alive; once the label is gone, the callback does nothing.
    std::weak_ptr<engine::Text> weak = label;
    label->SetText(LEManager::Get(key, [weak, key] {
        if (auto alive = weak.lock()) alive->SetText(LEManager::Get(key));
    }));
}

void GameStateServices::ResetToDefaults() {
    dutyController = nullptr;
    game = nullptr;
    gameplay = nullptr;
    menuAudio = nullptr;
    tips = nullptr;
    dialog = nullptr;
    windows = nullptr;
    introVideo = nullptr;
    expansionFiles = nullptr;
    ensureConfiguration = nullptr;
    reloadConfiguration = nullptr;
    runCutscenesLoadUnloadScene = nullptr;
}
