#pragma once
// Where the player's games live. The save files themselves are written by the
// save code above the game model; the game model only needs the folder (a new
// game makes it, the default game is read from it), so the folder is named here.
#include <string>

class SaveFolder {
public:
    static inline const std::string SAVE_DIRECTORY = "Saves";

    // The per-user folder + "/" + "Saves"; empty without a per-user folder.
    static std::string Path();
    // Makes the folder when it is missing; false (with an error line, and the
    // system's error number when asked) when it cannot be made.
    static bool Ensure(int* errorNumber = nullptr);
};
