/*
 * Keeps string values by key in a map and mirrors the map to one JSON file. Get and Set both go
 * through EnsureLoaded first, which reads the file once; Set then changes the map and writes all
 * of it back. Once loaded, the file is not read again, so an edit made to it from outside goes
 * unseen and is replaced by the next write.
 */
#include "app/saves/ProtectedStorage.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "app/config/ConfigFileWriter.h"
#include "engine/log/Log.h"
#include "foundation/serialization/Json.h"

FileProtectedStorage::FileProtectedStorage(std::string path) : path_(std::move(path)) {}

void FileProtectedStorage::EnsureLoaded() {
    if (loaded_) return;
    // Set before the read, so a missing or unparsable file is not tried again on every call; the
    // map then simply starts empty.
    loaded_ = true;
    std::string text;
    if (!ReadWholeFile(path_, &text)) return;  // nothing stored yet
    struct stat info {};
    // 077 picks out the group and other bits: 0644 & 077 is 044, so the mode is reset, while 0600
    // & 077 is 0.
    if (::stat(path_.c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
        // Someone widened the file's mode; narrow it again before using it.
        engine::Log::Warning("Protected storage was readable by others; its mode is reset: " + path_);
        ::chmod(path_.c_str(), 0600);
    }
    // The last argument turns exceptions off. Bad text gives a discarded value, which is no
    // object, so it takes the same branch as valid JSON of another kind, such as an array.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        // The values themselves are never logged, only that they were lost.
        engine::Log::Error("Protected storage is unreadable and starts empty: " + path_);
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        // An entry that is no string is skipped, and so is gone from the file after the next
        // write.
        if (value.is_string()) values_[key] = value.get<std::string>();
    }
}

std::optional<std::string> FileProtectedStorage::Get(const std::string& key) {
    EnsureLoaded();
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool FileProtectedStorage::Set(const std::string& key, const std::string& value) {
    EnsureLoaded();
    const auto it = values_.find(key);
    // Removing an absent key or setting the value the map already has returns early. Past this
    // line an empty value means `it` points at an entry, which erase needs.
    if (value.empty() ? it == values_.end() : (it != values_.end() && it->second == value)) return true;
    if (value.empty())
        values_.erase(it);
    else
        values_[key] = value;

    std::error_code ec;
    const auto folder = std::filesystem::path(path_).parent_path();
    if (!folder.empty() && !std::filesystem::exists(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        ::chmod(folder.c_str(), 0700);
    }
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [k, v] : values_) doc[k] = v;
    std::string error;
    if (!WriteFileReplacing(path_, doc.dump(), 0600, &error)) {
        engine::Log::Error("Protected storage could not be written: " + error);
        return false;
    }
    return true;
}
