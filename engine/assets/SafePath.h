#pragma once
// Confinement of paths built from outside text (names from data files, mods,
// content packs, the console) to the folder they are meant for.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A name that stays inside its folder: not empty, not absolute, no ".."
// segment, no NUL, and, unless subfolders are allowed, no "/" or "\".
// A refused name logs a warning naming `what` and the text.
bool IsConfinedName(std::string_view name, bool allowSubfolders, std::string_view what);

// folder + "/" + name when the name is confined, else nothing (warning logged).
std::optional<std::string> ConfinedPath(const std::string& folder, std::string_view name, bool allowSubfolders,
                                        std::string_view what);

}  // namespace engine
