#pragma once
// Whole milliseconds of the steady clock since a start point: the timings
// the loading steps log and report.
#include <chrono>

inline long long MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}
