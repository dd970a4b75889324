#include "app/config/ConfigFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

bool WriteFileReplacing(const std::string& path, const std::string& text, unsigned mode,
                        std::string* error) {
    if (path.empty()) {
        // An empty path comes from a missing folder; its temporary file would
        // land in the working folder.
        if (error) *error = "no file named";
        return false;
    }
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + " " + temp + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) {
        if (error) *error = std::string("cannot create ") + temp + ": " + std::strerror(errno);
        return false;
    }
    // The umask may only narrow the mode; an existing temporary file may be wider.
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) {
        ::close(fd);
        return fail("cannot set the mode of");
    }
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return fail("cannot write");
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("cannot flush");
    }
    if (::close(fd) != 0) return fail("cannot close");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot rename");
    return true;
}

bool ReadWholeFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    *text = buffer.str();
    return true;
}
