// The service's cache folder: the files of a bake, its lock and its links.
#include "tools/mapservice/cache/CacheFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "foundation/serialization/Json.h"
#include "tools/citybake/Output.h"

namespace mapservice {

namespace fs = std::filesystem;
using nlohmann::json;

// An empty file gives an empty string and true: inserting no characters sets the failbit of
// `text`, not of `in`.
bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return static_cast<bool>(in) || in.eof();
}

std::string SourceStamp(const std::string& descriptionPath, const std::string& extractPath) {
    std::error_code ec;
    std::ostringstream stamp;
    for (const std::string& path : {descriptionPath, extractPath}) {
        // With an error code passed, a missing file does not throw: its size comes out as the
        // largest uintmax_t and its time as the clock's minimum, so it still gets a line of its
        // own in the stamp.
        const auto size = fs::file_size(path, ec);
        const auto time = fs::last_write_time(path, ec);
        stamp << fs::path(path).filename().string() << ' ' << size << ' ' << time.time_since_epoch().count() << '\n';
    }
    return stamp.str();
}

// The second bake of "monaco" in process 4211 gets ".bake-monaco-4211-1". RemoveAbandonedBakes
// reads the process back out of this name, so the two must change together.
fs::path StagingFolder(const std::string& cacheDir, const std::string& file) {
    static std::atomic<unsigned> count{0};
    return fs::path(cacheDir) /
           (".bake-" + file + "-" + std::to_string(::getpid()) + "-" + std::to_string(count.fetch_add(1)));
}

void RemoveAbandonedBakes(const fs::path& cacheDir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(cacheDir, ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(".bake-", 0) != 0) continue;
        // ReplaceFolder sets a replaced city aside under its staging name with ".old" added;
        // without the suffix both kinds parse alike.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".old") == 0) name.resize(name.size() - 4);
        // Parsed from the right, since the city's name may hold dashes too: in
        // ".bake-san-marino-4211-0" `last` is the dash before 0 and `before` the one before 4211,
        // which leaves "4211" as the process.
        const size_t last = name.rfind('-');
        const size_t before = last == std::string::npos || last == 0 ? std::string::npos : name.rfind('-', last - 1);
        if (before == std::string::npos) continue;
        int pid = 0;
        const char* begin = name.data() + before + 1;
        const auto [ptr, err] = std::from_chars(begin, name.data() + last, pid);
        if (err != std::errc() || ptr != name.data() + last || pid <= 0) continue;
        // Signal 0 is not delivered; it only asks whether the process exists. Failures other than
        // ESRCH, such as EPERM for another user's process, do not show that it is gone, so the
        // folder stays. Zero and negative numbers are skipped above because kill() takes them for
        // process groups.
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code gone;
        fs::remove_all(entry.path(), gone);
    }
}

// The lock lies beside the city's folder, not in it, because that folder is moved away while the
// lock is held.
fs::path LockFile(const std::string& cacheDir, const std::string& file) {
    return fs::path(cacheDir) / ("." + file + ".lock");
}

void ReplaceFolder(const fs::path& staging, const fs::path& folder, const fs::path& lockPath) {
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0) throw std::runtime_error("cannot open the lock " + lockPath.string() + ": " + std::strerror(errno));
    while (::flock(lock, LOCK_EX) != 0 && errno == EINTR) {}
    std::error_code ec;
    fs::path old;
    if (!fs::exists(folder, ec)) {
        fs::rename(staging, folder, ec);
    } else if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, folder.c_str(), RENAME_EXCHANGE) == 0) {
        // After the exchange the staging path holds the previous bake, so that is what gets
        // removed.
        old = staging;
    } else {
        // Without the exchange it takes two renames, and between them the city's folder is missing
        // for a moment.
        old = staging.string() + ".old";
        fs::rename(folder, old, ec);
        if (!ec) {
            fs::rename(staging, folder, ec);
            if (ec) {
                // The way back has its own error code, so that `ec` still holds the first failure
                // for the exception below. Clearing `old` keeps the restored folder from being
                // removed.
                std::error_code back;
                fs::rename(old, folder, back);
                old.clear();
            }
        }
    }
    ::flock(lock, LOCK_UN);
    ::close(lock);
    if (ec) throw std::runtime_error("cannot put the bake in " + folder.string() + ": " + ec.message());
    // Deleting a whole bake can take long, so it happens after the unlock; a failure here is
    // ignored, as the new bake is already in place.
    if (!old.empty()) fs::remove_all(old, ec);
}

void LinkStatic(const fs::path& cacheDir, const std::string& file) {
    static std::atomic<unsigned> count{0};
    const fs::path links = cacheDir / "static";
    std::error_code ec;
    fs::create_directories(links, ec);
    const fs::path base = cacheDir / file / "BuiltinMaps";
    auto link = [&](const fs::path& folder, const fs::path& relative) {
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            const bool tile = name.rfind("tile_", 0) == 0 || name.rfind("water_tile_", 0) == 0 ||
                              name.rfind("shader_", 0) == 0;
            if (!entry.is_regular_file() || !tile) continue;
            // A symlink cannot be created over an existing name, so it is made under a unique
            // temporary one and renamed over the old link. The bundle's pictures win because they
            // are linked by the second call.
            const fs::path temp = links / (".link-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
            fs::create_symlink(relative / name, temp, ec);
            if (!ec) fs::rename(temp, links / name, ec);
            if (ec) fs::remove(temp, ec);
        }
    };
    // A picture of the bundle comes before a packaged one of the same name.
    link(base, fs::path("..") / file / "BuiltinMaps");
    link(base / "Bundles" / citybake::BundleName(file),
         fs::path("..") / file / "BuiltinMaps" / "Bundles" / citybake::BundleName(file));
}

bool ReadBakedRange(const fs::path& folder, const std::string& file, citybake::TileId& topLeft,
                    citybake::TileId& bottomRight) {
    std::string bundle;
    const fs::path bundleFile = folder / "BuiltinMaps" / "Bundles" / citybake::BundleName(file) / "bundle.json";
    std::error_code ec;
    if (!fs::exists(folder / "BuiltinMaps" / "DistrictsData" / (file + ".json"), ec) || !ReadFile(bundleFile, bundle))
        return false;
    // With exceptions off, broken JSON gives a discarded value, which is_object() rejects.
    const json range = json::parse(bundle, nullptr, false);
    if (!range.is_object() || !range.contains("startX") || !range.contains("endY")) return false;
    try {
        // Both corners are read before either is assigned: a missing or mistyped number throws
        // here, while the caller's range is still untouched.
        const citybake::TileId first{range.at("startX").get<int64_t>(), range.at("startY").get<int64_t>()};
        const citybake::TileId last{range.at("endX").get<int64_t>(), range.at("endY").get<int64_t>()};
        topLeft = first;
        bottomRight = last;
    } catch (const json::exception&) {
        return false;
    }
    return true;
}

}  // namespace mapservice
