#include "engine/core/SystemInfo.h"

#include <unistd.h>

#include "engine/log/Log.h"

namespace engine {

int SystemInfo::systemMemorySize() {
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

bool SystemInfo::OpenURL(const std::string& url) {
    Log::Info("OpenURL " + url);
    return openUrlHandler ? openUrlHandler(url) : false;
}

}  // namespace engine
