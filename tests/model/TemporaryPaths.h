#pragma once
// A folder of the test's own, with "user" and "data" below it, that the
// engine's paths point into while it lives; removed, and the paths reset,
// when it goes. The name is unique per run (parallel runs never share one).
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Paths.h"

class TemporaryPaths {
public:
    // The packaged data folder when given, else the folder's own "data".
    explicit TemporaryPaths(const std::string& name, const std::string& dataDir = "") {
        std::string pattern = (std::filesystem::temp_directory_path() / ("cr-" + name + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) return;
        root = pattern;
        user = root / "user";
        data = dataDir.empty() ? root / "data" : std::filesystem::path(dataDir);
        std::filesystem::create_directories(user);
        if (dataDir.empty()) std::filesystem::create_directories(data);
        configured = engine::Paths::Configure(user.string(), data.string());
    }
    ~TemporaryPaths() {
        engine::Paths::Reset();
        std::error_code ec;
        if (!root.empty()) std::filesystem::remove_all(root, ec);
    }
    TemporaryPaths(const TemporaryPaths&) = delete;
    TemporaryPaths& operator=(const TemporaryPaths&) = delete;

    // A file below the data folder, its folders made.
    void WriteData(const std::filesystem::path& relative, const std::string& text) const {
        std::filesystem::create_directories((data / relative).parent_path());
        std::ofstream(data / relative, std::ios::binary) << text;
    }

    std::filesystem::path root, user, data;
    bool configured = false;
};
