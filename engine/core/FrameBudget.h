#pragma once
// A routine's share of one frame: long work checks Spent() between steps and
// gives the frame up once 1/15 s of wall-clock time has gone since it resumed,
// so the screen keeps drawing. Under a fixed step (scripted runs) the share is
// never spent: how many frames a load takes must not depend on the machine.
#include <chrono>

#include "engine/core/Time.h"

namespace engine {

class FrameBudget {
public:
    static constexpr double kSeconds = 1.0 / 15.0;

    explicit FrameBudget(double seconds = kSeconds) : seconds_(seconds) { Restart(); }
    // Call when the routine resumes after giving up the frame.
    void Restart() { start_ = std::chrono::steady_clock::now(); }
    bool Spent() const { return !Time::IsFixedStep() && Elapsed() > seconds_; }
    // Wall-clock seconds since the last restart.
    double Elapsed() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

private:
    double seconds_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace engine
