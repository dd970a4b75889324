/*
 * Replaces a file by writing a uniquely named sibling, flushing it and renaming it over the
 * target, and clears away siblings whose writer has died. Once the sibling exists, a failing step
 * goes through one lambda that unlinks it and reports the errno. The pid in the sibling's name
 * links the two halves: TemporaryName writes it, IsTemporaryFileName parses it back, and
 * RemoveLeftTemporaryFiles asks whether that process still runs. Step and ChunkOf are hooks that
 * do nothing to the write unless CONTROLROOM_WRITE_FAULTS is defined.
 */
#include "foundation/serialization/FileReplacing.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/log/Log.h"

namespace fs = std::filesystem;

namespace {

#ifdef CONTROLROOM_WRITE_FAULTS
// The environment is read once, at the first step; zero or an empty trace turns a setting off. The
// step counter is shared by all threads and files of the process.
struct Faults {
    unsigned long killAt = 0;
    std::size_t chunk = 0;
    std::string trace;
    std::atomic<unsigned long> steps{0};

    Faults() {
        auto number = [](const char* name) -> unsigned long {
            const char* value = std::getenv(name);
            return value ? std::strtoul(value, nullptr, 10) : 0;
        };
        killAt = number("CONTROLROOM_WRITE_KILL_AT");
        chunk = number("CONTROLROOM_WRITE_CHUNK");
        if (const char* file = std::getenv("CONTROLROOM_WRITE_TRACE")) trace = file;
    }
};

Faults& TheFaults() {
    static Faults faults;
    return faults;
}

// One step of the writer's progress: traced, and the process killed at the chosen one.
void Step(const char* kind, const std::string& path) {
    Faults& faults = TheFaults();
    // Counting starts at 1, which leaves killAt 0 free to mean no kill.
    const unsigned long step = ++faults.steps;
    if (!faults.trace.empty()) {
        // Opened and closed at each step, so the line has left the stdio buffer before a SIGKILL,
        // which flushes nothing.
        if (std::FILE* out = std::fopen(faults.trace.c_str(), "a")) {
            std::fprintf(out, "%lu %s %s\n", step, kind, path.c_str());
            std::fclose(out);
        }
    }
    if (faults.killAt != 0 && step == faults.killAt) ::raise(SIGKILL);
}

// With a chunk of 4 and 10 bytes left, full writes pass 4, 4 and 2 bytes.
std::size_t ChunkOf(std::size_t left) {
    const std::size_t chunk = TheFaults().chunk;
    return chunk != 0 && chunk < left ? chunk : left;
}
#else
void Step(const char*, const std::string&) {}
std::size_t ChunkOf(std::size_t left) { return left; }
#endif

// For "a.json" in process 12 the first name is "a.json.tmp12_0". Staying in the target's folder
// keeps the final rename within one directory.
std::string TemporaryName(const std::string& path) {
    // Two threads may replace the same file at once: each gets a name of its own.
    static std::atomic<unsigned> counter{0};
    return path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
}

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool ProcessRunning(long pid) {
    // The process's own files count as in use, since another thread may be writing one now.
    if (pid == static_cast<long>(::getpid())) return true;
    // A process of another user answers EPERM: it runs.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

bool WriteFileReplacing(const std::string& path, std::string_view text, unsigned mode, std::string* error,
                        int* errorNumber) {
    if (path.empty()) {
        // An empty path comes from a missing folder; its temporary file would
        // land in the working folder.
        if (error) *error = "no file named";
        if (errorNumber) *errorNumber = ENOENT;
        return false;
    }
    const std::string temp = TemporaryName(path);
    auto fail = [&](const char* what) {
        // Taken first, because building the message or unlinking could change errno.
        const int err = errno;
        if (error) *error = std::string(what) + " " + temp + ": " + std::strerror(err);
        if (errorNumber) *errorNumber = err;
        ::unlink(temp.c_str());
        return false;
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
    // Nothing was opened, so this path reports by itself and skips the unlink in fail.
    if (fd < 0) {
        const int err = errno;
        if (error) *error = std::string("cannot create ") + temp + ": " + std::strerror(err);
        if (errorNumber) *errorNumber = err;
        return false;
    }
    Step("created", temp);
    // The umask may only narrow the mode; an existing temporary file may be wider.
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) {
        // close may overwrite errno; it is put back so that fail reports the call that really
        // failed.
        const int err = errno;
        ::close(fd);
        errno = err;
        return fail("cannot set the mode of");
    }
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // write may accept fewer bytes than asked, so the loop advances by what it took; EINTR
        // means nothing was taken and the same bytes go again.
        const ssize_t n = ::write(fd, data, ChunkOf(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            errno = err;
            return fail("cannot write");
        }
        data += n;
        left -= static_cast<std::size_t>(n);
        Step("write", temp);
    }
    // The flush must come before the rename, or a power loss could leave the final name on
    // contents that never reached the disk.
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return fail("cannot flush");
    }
    Step("flushed", temp);
    // Some file systems report a write error only at close, so the old file is not replaced until
    // this succeeds.
    if (::close(fd) != 0) return fail("cannot close");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot rename");
    Step("renamed", path);
    return true;
}

// "save.json.tmp123_4" gives 123. ".tmp123" is refused for having no name before the mark, and
// "a.tmp12_" for having no digits after the underscore.
bool IsTemporaryFileName(std::string_view fileName, long* pid) {
    const std::size_t at = fileName.rfind(".tmp");
    if (at == std::string_view::npos || at == 0) return false;
    std::string_view rest = fileName.substr(at + 4);
    const std::size_t underscore = rest.find('_');
    // Without an underscore the count is npos, so the whole rest is taken as the pid.
    const std::string_view digits = rest.substr(0, underscore);
    if (!AllDigits(digits)) return false;
    if (underscore != std::string_view::npos && !AllDigits(rest.substr(underscore + 1))) return false;
    long value = 0;
    const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A pid too large for long is refused here, and so is 0, which kill would take as the caller's
    // own process group.
    if (err != std::errc() || end != digits.data() + digits.size() || value <= 0) return false;
    if (pid) *pid = value;
    return true;
}

std::size_t RemoveLeftTemporaryFiles(const std::string& folder) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return 0;
    std::size_t removed = 0;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    // An error while walking ends the loop and is logged below; the files already removed still
    // count.
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // symlink_status: a link is never taken for the file it names.
        if (!fs::is_regular_file(it->symlink_status(typeError))) continue;
        const std::string name = it->path().filename().string();
        long pid = 0;
        if (!IsTemporaryFileName(name, &pid) || ProcessRunning(pid)) continue;
        // Kept apart from ec, so one file that cannot be removed does not stop the walk.
        std::error_code removeError;
        // remove gives false without an error when the file has already gone; that is neither
        // counted nor logged.
        if (fs::remove(it->path(), removeError)) {
            ++removed;
            engine::Log::Info("Removed " + it->path().string() + ", left by an interrupted write");
        } else if (removeError) {
            engine::Log::Warning("Could not remove " + it->path().string() + ", left by an interrupted write: " +
                                 removeError.message());
        }
    }
    if (ec) engine::Log::Warning("Could not look through " + folder + " for files left by interrupted writes: " +
                                 ec.message());
    return removed;
}
