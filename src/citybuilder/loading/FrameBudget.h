#pragma once
// The loading routines' share of a frame: 1/15 s of real (wall-clock) time
// since the routine last resumed, so the loading screen keeps drawing.
#include <chrono>

class FrameBudget {
public:
    static constexpr double kSeconds = 1.0 / 15.0;

    explicit FrameBudget(double seconds = kSeconds) : seconds_(seconds) { Restart(); }
    // Call when the routine resumes after giving up the frame.
    void Restart() { start_ = std::chrono::steady_clock::now(); }
    bool Spent() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count() > seconds_;
    }
    // Seconds since the last restart.
    double Elapsed() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

private:
    double seconds_;
    std::chrono::steady_clock::time_point start_;
};
