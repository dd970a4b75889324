#pragma once
// What the main thread hands to the graphics driver (OpenGL or SDL's
// renderer): the devices wrap each driver call that works on the calling
// thread (draws, uploads, clears, flushes, the present) in a Scope and count
// their draws and uploads here, so the thread's own work per frame can be
// told apart from the driver's (whose vertex front end runs on the calling
// thread). Calls that only record state are not timed: a reading of the
// thread's clock costs more than they do, and they count as the caller's own.
// Main thread only.
#include <cstdint>

namespace engine {

class DriverCalls {
public:
    struct Totals {
        // The calling thread's CPU time inside driver calls (while measuring).
        double cpuSeconds = 0;
        std::uint64_t calls = 0;  // timed calls
        std::uint64_t draws = 0;
        std::uint64_t bytesUploaded = 0;  // vertices, indices and pixels handed over
    };

    // Timing reads the thread's CPU clock twice a call: off unless asked for.
    static void SetMeasuring(bool on);
    static bool Measuring();
    // Since the process started; a caller takes differences between two reads.
    static const Totals& Total();

    static void CountDraw();
    static void CountUpload(std::uint64_t bytes);

    // The time from its making to its end is the driver's; scopes inside one
    // add nothing more.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        double start_ = -1;
    };

    // The calling thread's CPU time, in seconds.
    static double ThreadCpuSeconds();
};

}  // namespace engine
