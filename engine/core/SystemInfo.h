#pragma once
// Facts of the machine and the system's own services: the memory size and
// opening an address in the system browser. Opening goes through a handler
// the application sets (windowed runs: the system's browser; headless runs
// and tests: none, the call is only logged), so no test starts a browser.
// The windowed handler is SDL's, which runs the desktop's opener (xdg-open)
// with the address as its one argument, never through a shell.
#include <functional>
#include <string>

namespace engine {

struct SystemInfo {
    // The physical memory in megabytes; 0 when it cannot be told.
    static int systemMemorySize();
    // Hands a web address to the handler; false without one, when it fails,
    // or for anything but an http or https address (refused with a warning:
    // no file, program or other scheme is ever opened).
    static bool OpenURL(const std::string& url);
    // The text is an http:// or https:// address (scheme in any case) with
    // something after the scheme.
    static bool IsWebAddress(const std::string& url);
    static inline std::function<bool(const std::string&)> openUrlHandler;
    // A stable identifier of this machine (the system's machine id); "unknown"
    // when the system has none.
    static std::string deviceUniqueIdentifier();
};

}  // namespace engine
