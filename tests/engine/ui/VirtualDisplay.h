#pragma once
// Gives a test an X display: the one in DISPLAY, or a private Xvfb server
// started for the test's lifetime (and stopped again); and keeps the leak
// check off the system libraries a window brings in.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

// GCC names the address sanitizer with a macro, Clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define CR_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CR_TEST_ASAN 1
#endif
#endif
#if defined(CR_TEST_ASAN)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::testing {

class VirtualDisplay {
public:
    VirtualDisplay() {
        const char* d = std::getenv("DISPLAY");
        if (d && *d) {
            ok_ = true;
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                dup2(devnull, 1);
                dup2(devnull, 2);
            }
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid_ < 0) {
            close(fds[0]);
            return;
        }
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        started_ = true;
        ok_ = true;
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (started_) unsetenv("DISPLAY");
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    bool ok() const { return ok_; }

private:
    pid_t pid_ = -1;
    bool ok_ = false, started_ = false;
};

// Whether this process has opened a window.
inline bool windowOpened = false;

// Leaks inside the system libraries a window brings in (D-Bus, X11, the GL
// drivers) are theirs, not ours. The GL driver is loaded at run time and its
// leaks carry no library name, so leak checking is off while the window
// exists, and the check at the process's exit is skipped once one was open:
// its thread tracer can crash reading the state the driver's threads leave
// ("Tracer caught signal 11"). The headless tests check the same code for leaks.
struct SystemLibraryLeaksIgnored {
#if defined(CR_TEST_ASAN)
    SystemLibraryLeaksIgnored() {
        windowOpened = true;
        __lsan_disable();
    }
    ~SystemLibraryLeaksIgnored() { __lsan_enable(); }
#else
    // User-provided, so a declared guard is not an unused variable to Clang.
    SystemLibraryLeaksIgnored() {}
#endif
};

}  // namespace engine::testing

#if defined(CR_TEST_ASAN)
// The leak sanitizer asks this before its check at exit; weak, as every test
// file that opens a window includes it.
extern "C" __attribute__((weak)) int __lsan_is_turned_off() { return engine::testing::windowOpened ? 1 : 0; }
#endif
