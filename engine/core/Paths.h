#pragma once
// The game's two folders: the writable per-user folder (configuration, saves,
// caches, mods) and the read-only packaged data folder. Paths are absolute and
// have no trailing separator, so "UserDir() + "/playerConfig.json"" is a file
// in the folder. Set once at start-up, before anything reads them.
#include <string>

namespace engine {

class Paths {
public:
    static const std::string& UserDir();
    static const std::string& DataDir();
    // Data the build makes (the texts' voices), searched after DataDir(): the
    // build tree's overlay when DataDir() is the source tree's data folder and
    // the overlay is there, else empty.
    static const std::string& DataOverlayDir();
    static void SetDataOverlayDir(const std::string& dir);

    // Uses the given folders, or the defaults for empty ones. Creates the user
    // folder when it is missing. False (with an error line) when the user folder
    // cannot be made or the data folder does not exist.
    static bool Configure(const std::string& userDir, const std::string& dataDir,
                          const std::string& executablePath = {});

    // Forgets both folders, as before start-up: the per-user folder is then
    // unavailable and nothing is written for the player.
    static void Reset();

    // folder + "/" + relative; empty when the folder is: a path is never
    // built from a missing folder, where it would name a file at the root.
    static std::string InFolder(const std::string& folder, const std::string& relative);

    // $XDG_DATA_HOME/controlroom, else ~/.local/share/controlroom.
    static std::string DefaultUserDir();
    // The installed data (<prefix>/share/controlroom/data next to the
    // executable's bin folder) when it exists, else the source tree's data/.
    static std::string DefaultDataDir(const std::string& executablePath);
};

}  // namespace engine
