/*
 * Helpers for console commands: they reach the running game and duty controller, apply debug
 * actions and split typed text. The accessors throw when their target is missing, so commands need
 * no null checks of their own.
 */
#include "model/console/GameConsole.h"

#include <stdexcept>

#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

namespace GameConsole {

std::shared_ptr<LevelData> GameShared() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) throw std::runtime_error("no game is loaded");
    return game;
}

// The reference does not keep the game alive; hold GameShared's pointer where the game might be
// replaced meanwhile.
LevelData& Game() { return *GameShared(); }

GameManager& DutyController() {
    GameManager* manager = GameManager::instance();
    if (!manager) throw std::runtime_error("no duty controller: the gameplay scene is not loaded");
    return *manager;
}

void AddDebugReputation(int32_t amount) {
    // Called only for its exception when no game is loaded.
    Game();
    LevelDataHelper::AddReputation(static_cast<float>(amount), ReputationInfo::Reason::debug, "");
}

void FinishDutyWithReputation() {
    AddDebugReputation(1000);
    DutyController().ForceFinishDuty(ForceFinishType::SOLVE_ALL, false, "");
}

std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has unspecified content, so it is cleared before the next word.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

std::vector<std::string> SplitCommas(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        // Empty parts are kept: "a,,b" gives "a", "" and "b", and empty text gives one empty part.
        parts.emplace_back(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return parts;
}

}  // namespace GameConsole
