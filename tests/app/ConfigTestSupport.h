#pragma once
// A temporary per-user folder and a store environment pointing into it.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/config/Config.h"

class TempUserFolder {
public:
    TempUserFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cr-config-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempUserFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

private:
    std::string path_;
};

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline nlohmann::ordered_json ReadJson(const std::string& path) {
    return nlohmann::ordered_json::parse(ReadText(path));
}

// Every file below the folder, as paths relative to it.
inline std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), folder).string());
    std::sort(files.begin(), files.end());
    return files;
}

struct EnvironmentRecord {
    int graphicsDefaultsApplied = 0;
    std::vector<bool> runInBackground;
};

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
