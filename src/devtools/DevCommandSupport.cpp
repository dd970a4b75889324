#include "devtools/DevCommandSupport.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/log/Log.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

namespace DevCommands {

std::shared_ptr<LevelData> GameShared() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) throw std::runtime_error("no game is loaded");
    return game;
}

LevelData& Game() { return *GameShared(); }

void NotAvailable(std::string_view command) {
    engine::Log::Error(fmt::format("{}: not available in this build", command));
}

std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            if (!word.empty()) words.push_back(std::move(word));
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
        parts.emplace_back(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return parts;
}

}  // namespace DevCommands
