/*
 * Carries out the console commands for the language, the configuration reset, the random district
 * and the district price total. A refused language code or a view that is not open ends as a line
 * in the log, while a missing state manager is thrown to the caller.
 */
#include "devtools/SharedConsoleCommands.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>

#include "app/config/Config.h"
#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "app/state/LEManager.h"
#include "start/GameSaves.h"
#include "engine/log/Log.h"
#include "ui/menu/districts/DistrictsViewPanel.h"

using engine::Log;

void SharedConsoleCommands::ChangeLangTo(const std::string& lang) {
    // The code names a language file: only codes of the packaged list get that far.
    if (!GameSaves::IsSafeSaveName(lang)) {
        Log::Error("Can't load language file: a language code has no separators, \"..\" or control characters");
        return;
    }
    Log::Info("CHANGING LANGUAGE TO " + lang);
    try {
        const auto& files = LEManager::GetLanguageFiles();
        // Null entries in the list are passed over, and the code must match an entry exactly.
        const bool listed = std::any_of(files.begin(), files.end(), [&](const auto& f) { return f && f->code == lang; });
        // Thrown inside the try on purpose of the flow: the catch below logs it with the same
        // opening words as a failure in LEManager.
        if (!listed) throw std::invalid_argument("no language '" + lang + "' in the language list");
        LEManager::SetCurrentLocSet(lang);
        // The options window shows, and its Save keeps, the preferred language:
        // left behind, it would switch the game back.
        if (LEManager::CurrentLocSet() == lang) Config::instance().playerConfig.preferredLanguage = lang;
    } catch (const std::exception& e) {
        Log::Error(std::string("Can't load language file: ") + e.what());
    }
}

void SharedConsoleCommands::ResetConfig() { Config::instance().Reset(); }

void SharedConsoleCommands::LoadRandomDistrict() {
    GameStateManager* manager = GameStateManager::instance();
    // Checked before the state is made, so a failed command leaves no half-done change of state.
    if (!manager) throw std::runtime_error("no game-state manager");
    manager->SetState(std::make_shared<LoadRandomDistrictState>());
}

void SharedConsoleCommands::ShowTotalCostAllDistrict() {
    DistrictsViewPanel* view = DistrictsViewPanel::Current();
    if (!view) {
        Log::Error("need DistrictsViewPanel to work");
        return;
    }
    Log::Info("AllDistrictPrice=" + std::to_string(view->CalculateAllDistrictPrice()));
}
