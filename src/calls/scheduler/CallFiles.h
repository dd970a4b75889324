#pragma once
// Call files are outside input (mods bring their own): the rules every read
// of one follows.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/expressions/ExprNodes.h"

namespace CallFiles {

// A call file larger than this is refused unread.
inline constexpr std::size_t kMaxCallFileBytes = 1u << 20;

// Letters, digits, "_" and "-" only: such an id names a folder and a file
// that stay inside their parent folder.
bool IsCallId(std::string_view id);
// folder + "/" + name, when the name (one path part) stays inside the folder.
std::optional<std::string> Confined(const std::string& folder, const std::string& name);
// The whole file; throws when it cannot be read or is larger than the cap.
std::string ReadCallFile(const std::string& path);
// The last path part of a clip name ("a/b\\c.ogg" gives "c.ogg").
std::string ClipName(std::string_view name);

// While one lives, scripts of call files run at the strict verification
// level: calls of methods not marked for scripts are refused.
class StrictScripts {
public:
    StrictScripts();
    ~StrictScripts();
    StrictScripts(const StrictScripts&) = delete;
    StrictScripts& operator=(const StrictScripts&) = delete;

private:
    FuncCallVerificationLevel previous_;
};

}  // namespace CallFiles
