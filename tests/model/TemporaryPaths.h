#pragma once
// A temporary folder of the test's own, with "user" and "data" below it, that
// the engine's paths point into while it lives; the paths are reset when it
// goes.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Paths.h"
#include "engine/core/testing/TemporaryFolder.h"

class TemporaryPaths {
public:
    // The packaged data folder when given, else the folder's own "data".
    explicit TemporaryPaths(const std::string& name, const std::string& dataDir = "")
        : folder_(name), root(folder_.path()) {
        if (root.empty()) return;
        user = root / "user";
        data = dataDir.empty() ? root / "data" : std::filesystem::path(dataDir);
        std::filesystem::create_directories(user);
        if (dataDir.empty()) std::filesystem::create_directories(data);
        configured = engine::Paths::Configure(user.string(), data.string());
    }
    ~TemporaryPaths() { engine::Paths::Reset(); }
    TemporaryPaths(const TemporaryPaths&) = delete;
    TemporaryPaths& operator=(const TemporaryPaths&) = delete;

    // A file below the data folder, its folders made.
    void WriteData(const std::filesystem::path& relative, const std::string& text) const {
        std::filesystem::create_directories((data / relative).parent_path());
        std::ofstream(data / relative, std::ios::binary) << text;
    }

private:
    engine::testing::TemporaryFolder folder_;

public:
    std::filesystem::path root, user, data;
    bool configured = false;
};
