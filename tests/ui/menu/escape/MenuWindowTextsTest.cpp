// Every text the saved-games, scenario and options windows show has its
// English form: the keys written out in their sources and the composed ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "ui/menu/escape/OptionsPanel.h"

namespace {

// Collects text keys by scanning the menu sources as plain text, adds the keys that are put
// together at run time, and looks each one up in the packaged English language file. The sources
// must therefore be present on disk when the test runs. A new composed key has to be added here by
// hand, since the scan leaves out unfinished ones.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(MenuWindowTextsTest, EveryKeyHasAnEnglishText) {
    const nlohmann::json texts =
        nlohmann::json::parse(ReadAll(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json"));
    std::set<std::string> keys;
    const std::filesystem::path sources = std::filesystem::path(CONTROLROOM_TEST_DIR) / "../../../src/ui/menu";
    for (const char* folder : {"escape", "scenarios/ScenarioList.h", "scenarios/ScenarioList.cpp",
                             "districts/DistrictsViewScenarioPanel.h", "districts/DistrictsViewScenarioPanel.cpp"}) {
        int files = 0;
        for (const auto& entry : std::filesystem::is_directory(sources / folder)
                                      ? std::vector<std::filesystem::directory_entry>(
                                            std::filesystem::directory_iterator(sources / folder), {})
                                      : std::vector{std::filesystem::directory_entry(sources / folder)}) {
            ++files;
            const std::string text = ReadAll(entry.path());
            const std::string prefix = "\"text.descriptions.";
            // The prefix begins with the opening quote, so the key runs from the next character up
            // to the closing quote. With quotes at 10 and 33 the key starts at 11 and is 33 - 10 -
            // 1 = 22 characters long.
            for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
                const std::size_t end = text.find('"', at + 1);
                const std::string key = text.substr(at + 1, end - at - 1);
                // Keys built from a scenario id or a suffix are checked below.
                if (key.find("{0}") == std::string::npos && key.back() != '_' && key.find('"') == std::string::npos)
                    keys.insert(key);
            }
        }
        EXPECT_GT(files, 0) << folder;
    }
    // Guards the scan itself: if it matched almost nothing, the lookups below would pass without
    // proving much.
    EXPECT_GT(keys.size(), 40u);
    for (const auto* table : {&OptionsDropdownsValues::fullscreenModes, &OptionsDropdownsValues::aaMode,
                              &OptionsDropdownsValues::quality})
        for (const auto& [text, value] : *table) keys.insert("text.descriptions.Settings_" + text);
    keys.insert("text.descriptions.Settings_None");
    for (const char* k : {"Up", "Down", "Left", "Right", "Speed1", "Speed2", "Speed3", "Speed4", "Pause", "Patrol",
                          "GoToBase", "GoToAssignedPlace", "ShowManagement", "BossMode"})
        keys.insert(std::string("text.descriptions.Key_") + k);
    // The presence check must stop the test, because reading a missing key from a constant JSON
    // object is undefined.
    for (const std::string& key : keys) {
        ASSERT_TRUE(texts.contains(key)) << key;
        EXPECT_FALSE(texts[key].get<std::string>().empty()) << key;
    }
}

}  // namespace
