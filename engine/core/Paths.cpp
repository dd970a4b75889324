/*
 * Works out the user, data and overlay folders and keeps them in one function-local static that
 * the accessors hand out by reference. Configure takes explicit folders or falls back to the
 * defaults, checks both on disk, and only then stores them. Until it succeeds, or after Reset, the
 * folders are empty and InFolder answers an empty path.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/log/Log.h"

#ifndef CONTROLROOM_DATA_DIR
#define CONTROLROOM_DATA_DIR "data"
#endif
#ifndef CONTROLROOM_DATA_OVERLAY_DIR
#define CONTROLROOM_DATA_OVERLAY_DIR ""
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Folders {
    std::string user;
    std::string data;
    std::string overlay;
};

Folders& F() {
    static Folders folders;
    return folders;
}

// Makes the path absolute and folds "." and ".." by text alone, without following links.
// "/a/b/../c/" becomes "/a/c"; a lone "/" keeps its slash. If the absolute path can't be found, p
// is normalised as it was given.
std::string Normalise(const fs::path& p) {
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    if (ec) abs = p;
    std::string s = abs.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

const std::string& Paths::UserDir() { return F().user; }

std::string Paths::InFolder(const std::string& folder, const std::string& relative) {
    return folder.empty() ? std::string() : folder + "/" + relative;
}
const std::string& Paths::DataDir() { return F().data; }

const std::string& Paths::DataOverlayDir() { return F().overlay; }

void Paths::SetDataOverlayDir(const std::string& dir) { F().overlay = dir.empty() ? dir : Normalise(dir); }

void Paths::Reset() { F() = Folders{}; }

std::string Paths::DefaultUserDir() {
    // Relative XDG values are to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return Normalise(fs::path(xdg) / "controlroom");
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return Normalise(fs::path(home) / ".local" / "share" / "controlroom");
    return Normalise(fs::path(".controlroom"));
}

std::string Paths::DefaultDataDir(const std::string& executablePath) {
    if (!executablePath.empty()) {
        std::error_code ec;
        fs::path exe = fs::canonical(executablePath, ec);
        if (!ec) {
            // For /usr/bin/game this tries /usr/share/controlroom/data. The path was made
            // canonical first, so a link to the executable leads to the real install prefix.
            fs::path installed = exe.parent_path().parent_path() / "share" / "controlroom" / "data";
            if (fs::is_directory(installed, ec)) return Normalise(installed);
        }
    }
    return Normalise(fs::path(CONTROLROOM_DATA_DIR));
}

bool Paths::Configure(const std::string& userDir, const std::string& dataDir,
                      const std::string& executablePath) {
    std::string user = userDir.empty() ? DefaultUserDir() : Normalise(userDir);
    std::string data = dataDir.empty() ? DefaultDataDir(executablePath) : Normalise(dataDir);
    std::error_code ec;
    fs::create_directories(user, ec);
    // create_directories reports no error for a folder that is already there, so success is judged
    // by ec and by what is on disk.
    if (ec || !fs::is_directory(user, ec)) {
        Log::Error("Cannot create the user folder '" + user + "'");
        return false;
    }
    if (!fs::is_directory(data, ec)) {
        Log::Error("The data folder '" + data + "' does not exist");
        return false;
    }
    // Stored only after both checks pass: a failed call leaves the earlier folders in place.
    F().user = user;
    F().data = data;
    F().overlay.clear();
    const std::string overlay = CONTROLROOM_DATA_OVERLAY_DIR;
    // Both sides are normalised, so the comparison holds however the data folder was spelled.
    if (!overlay.empty() && data == Normalise(CONTROLROOM_DATA_DIR) && fs::is_directory(overlay, ec))
        F().overlay = Normalise(overlay);
    return true;
}

}  // namespace engine
