// Every text key the game names in full must have an English text, or the
// player reads the key itself (the loading stages showed keys this way).
// Keys built at run time from a prefix are checked where their parts are known.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kData = CONTROLROOM_DATA_DIR;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The string literals starting with "text." that are a whole key: not a prefix
// (ending in "_" or "."), not a pattern to format and not the first part of a
// concatenation.
std::set<std::string> FullKeysIn(const std::string& source) {
    std::set<std::string> keys;
    const std::string open = "\"text.";
    for (std::size_t at = source.find(open); at != std::string::npos; at = source.find(open, at + 1)) {
        const std::size_t end = source.find('"', at + 1);
        if (end == std::string::npos) break;
        std::string key = source.substr(at + 1, end - at - 1);
        std::size_t next = source.find_first_not_of(" \t\r\n", end + 1);
        const bool concatenated = next != std::string::npos && source[next] == '+';
        if (key.back() != '_' && key.back() != '.' && !concatenated && key.find_first_of("{\n") == std::string::npos)
            keys.insert(key);
    }
    return keys;
}

TEST(PackagedTexts, TheKeyScanKeepsWholeKeysOnly) {
    const std::set<std::string> keys = FullKeysIn(
        R"(Get("text.descriptions.loading"); Get("text.descriptions.city_" + word);
           Get("text.descriptions." + key); Get("text.names.x" + suffix); Get("text.names.y");
           Format("text.descriptions.{0}_fail", id);)");
    EXPECT_EQ(keys, (std::set<std::string>{"text.descriptions.loading", "text.names.y"}));
}

TEST(PackagedTexts, EveryKeyTheGameNamesHasAnEnglishText) {
    const nlohmann::json english = nlohmann::json::parse(ReadAll(kData / "Languages" / "en-US.json"));
    std::set<std::string> missing;
    std::size_t checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kData.parent_path() / "src")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        for (const std::string& key : FullKeysIn(ReadAll(entry.path()))) {
            ++checked;
            if (!english.contains(key)) missing.insert(key + " (" + entry.path().filename().string() + ")");
        }
    }
    EXPECT_GT(checked, 20u) << "the scan found the game's keys";
    std::string list;
    for (const std::string& key : missing) list += "\n  " + key;
    EXPECT_TRUE(missing.empty()) << "keys without an English text:" << list;
}

}  // namespace

// The duty controller's orders write these after-action lines ("text.aar." and
// the key the order names) with the operator's name, the squad or
// reinforcement, and the scene.
TEST(PackagedTexts, TheOrdersAfterActionLinesHaveEnglishTexts) {
    const nlohmann::json english = nlohmann::json::parse(ReadAll(kData / "Languages" / "en-US.json"));
    for (const char* key : {"text.aar.aar_the_operator", "text.aar.aar_squad_order_solve",
                            "text.aar.aar_order_reinforcements"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(english.contains(key));
        const std::string text = english[key].get<std::string>();
        if (std::string(key) == "text.aar.aar_the_operator") continue;
        for (const char* slot : {"{0}", "{1}", "{2}"}) EXPECT_NE(text.find(slot), std::string::npos) << slot;
    }
}
