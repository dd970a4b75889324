/*
 * Reads facts of the machine from the operating system and passes web addresses to a handler the
 * application may set. Each answer has a plain fallback: 0, false or "unknown".
 */
#include "engine/core/SystemInfo.h"

#include <cctype>
#include <fstream>
#include <string_view>

#include <unistd.h>

#include "engine/log/Log.h"

namespace engine {

int SystemInfo::systemMemorySize() {
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying: 4194304 pages of 4096 bytes overflow 32 bits, and dividing gives
    // 16384 megabytes.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

bool SystemInfo::IsWebAddress(const std::string& url) {
    auto starts = [&](std::string_view prefix) {
        // Rejects a bare scheme and also keeps url[i] in range below.
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

bool SystemInfo::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("OpenURL refused: not an http or https address: " + url);
        return false;
    }
    Log::Info("OpenURL " + url);
    return openUrlHandler ? openUrlHandler(url) : false;
}

std::string SystemInfo::deviceUniqueIdentifier() {
    // The second file is tried when the first cannot be read or starts with an empty line.
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string id;
        if (in && std::getline(in, id) && !id.empty()) return id;
    }
    return "unknown";
}

}  // namespace engine
