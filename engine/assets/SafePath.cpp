/*
 * Tests a name from outside text and joins it to a folder only when the test passes. Both
 * separators count on every platform, and the check works on the text alone, without touching the
 * disk.
 */
#include "engine/assets/SafePath.h"

#include "engine/log/Log.h"

namespace engine {

namespace {
bool Refuse(std::string_view what, std::string_view name) {
    Log::Warning(std::string("Refused ") + std::string(what) + " outside its folder: \"" + std::string(name) + "\"");
    return false;
}
}  // namespace

bool IsConfinedName(std::string_view name, bool allowSubfolders, std::string_view what) {
    if (name.empty()) return Refuse(what, name);
    if (name.front() == '/' || name.front() == '\\') return Refuse(what, name);
    if (name.size() >= 2 && name[1] == ':') return Refuse(what, name);  // drive letter
    std::size_t start = 0;
    // Runs one step past the end, where a '/' is assumed, so the last segment is tested too:
    // "a/.." is refused at i = 4.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        const bool end = i == name.size();
        const char c = end ? '/' : name[i];
        if (c == '\0') return Refuse(what, name);
        if (c != '/' && c != '\\') continue;
        if (!end && !allowSubfolders) return Refuse(what, name);
        // Only a whole segment counts, so "a..b" passes.
        if (name.substr(start, i - start) == "..") return Refuse(what, name);
        start = i + 1;
    }
    return true;
}

std::optional<std::string> ConfinedPath(const std::string& folder, std::string_view name, bool allowSubfolders,
                                        std::string_view what) {
    if (!IsConfinedName(name, allowSubfolders, what)) return std::nullopt;
    std::string path = folder;
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    path += name;
    return path;
}

}  // namespace engine
