/*
 * Gives configuration tests a store environment whose user files and protected storage lie in a
 * temporary folder, and small helpers to write, read and list the files there. Calls the store
 * makes to change graphics or background running end in a record that the test inspects.
 */
#pragma once
// A temporary per-user folder and a store environment pointing into it.
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/config/Config.h"
#include "engine/core/testing/TemporaryFolder.h"

// The per-user folder of one test, named as the store's environment takes it.
class TempUserFolder : public engine::testing::TemporaryFolder {
public:
    TempUserFolder() : TemporaryFolder("config") {}
    std::string path() const { return string(); }
};

// Binary mode keeps the line endings as they are on disk. A missing file reads as an empty string.
inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces an existing file. The stream closes at the end of the statement, so the text can be
// read back at once.
inline void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Keeps the keys in the file's order; a missing or malformed file makes the parse throw.
inline nlohmann::ordered_json ReadJson(const std::string& path) {
    return nlohmann::ordered_json::parse(ReadText(path));
}

// Every file below the folder, as paths relative to it.
inline std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), folder).string());
    // Directory iteration has no fixed order, so the list is sorted to be comparable.
    std::sort(files.begin(), files.end());
    return files;
}

struct EnvironmentRecord {
    int graphicsDefaultsApplied = 0;
    std::vector<bool> runInBackground;
};

// The hooks hold the record by plain pointer, so it has to outlive the environment and its copies.
// The folder's path is copied.
inline ConfigEnvironment TestEnvironment(const TempUserFolder& folder, EnvironmentRecord* record,
                                         std::string dataFolder = CONTROLROOM_DATA_DIR) {
    ConfigEnvironment env;
    const std::string user = folder.path();
    env.userDataFolder = [user] { return user; };
    env.dataFolder = [dataFolder] { return dataFolder; };
    env.defaultLanguage = [] { return std::string("de-DE"); };
    env.setDefaultGraphicOptions = [record](GraphicsOptions& g) {
        ++record->graphicsDefaultsApplied;
        g.qualityLevel = 2;
    };
    env.setRunInBackground = [record](bool on) { record->runInBackground.push_back(on); };
    env.protectedStorage = std::make_shared<FileProtectedStorage>(folder / "Protected/credentials.json");
    return env;
}
