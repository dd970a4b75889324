#include "app/GameStateServices.h"

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"

void IEscapeMenuWindows::InitLauncherOnExit() { engine::Engine::RequestQuit(0); }

namespace {

// The packaged English table, read once; a missing or broken file leaves it
// empty and every key then shows as itself.
const std::map<std::string, std::string, std::less<>>& EnglishTable() {
    static const std::map<std::string, std::string, std::less<>> table = [] {
        std::map<std::string, std::string, std::less<>> out;
        std::ifstream in(engine::Paths::DataDir() + "/Languages/en-US.json");
        if (!in) return out;
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_object()) {
            engine::Log::Warning("en-US.json is not a JSON object");
            return out;
        }
        for (auto& [key, value] : doc.items())
            if (value.is_string()) out.emplace(key, value.get<std::string>());
        return out;
    }();
    return table;
}

}  // namespace

std::string GameStateServices::Text(std::string_view key) {
    if (text) return text(key);
    const auto& table = EnglishTable();
    if (auto it = table.find(key); it != table.end()) return it->second;
    return std::string(key);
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
    text = nullptr;
}
