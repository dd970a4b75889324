/*
 * Keeps process-wide totals of graphics driver work: counters that run whether or not timing is
 * on, and CPU time that a scope adds when it ends.
 */
#include "engine/render/DriverCalls.h"

#include <time.h>

namespace engine {
namespace {
DriverCalls::Totals g_totals;
bool g_measuring = false;
int g_depth = 0;
}  // namespace

void DriverCalls::SetMeasuring(bool on) { g_measuring = on; }
bool DriverCalls::Measuring() { return g_measuring; }
const DriverCalls::Totals& DriverCalls::Total() { return g_totals; }
void DriverCalls::CountDraw() { ++g_totals.draws; }
void DriverCalls::CountUpload(std::uint64_t bytes) { g_totals.bytesUploaded += bytes; }

double DriverCalls::ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

DriverCalls::Scope::Scope() {
    // Only the outermost scope reads the clock; inner ones keep start_ at -1, which the destructor
    // takes as nothing to add.
    if (g_depth++ == 0 && g_measuring) start_ = ThreadCpuSeconds();
}

DriverCalls::Scope::~Scope() {
    --g_depth;
    if (start_ < 0) return;
    g_totals.cpuSeconds += ThreadCpuSeconds() - start_;
    ++g_totals.calls;
}

}  // namespace engine
