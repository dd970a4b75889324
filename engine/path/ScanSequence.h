#pragma once
// A resumable scan: a coroutine that yields a progress record at each pause.
//
//   ScanSequence Scan() {
//       BuildPart1();
//       co_yield ScanProgress{0.5f, "half"};
//       BuildPart2();
//   }
//
// Next() runs the scan to its next pause (true) or its end (false); an
// exception escaping the scan passes to the caller of Next().
#include <coroutine>
#include <exception>
#include <string>
#include <utility>

namespace engine {

// Not an aggregate on purpose: g++ 12 destroys an aggregate temporary of a
// co_yield operand twice.
struct ScanProgress {
    ScanProgress() = default;
    ScanProgress(float p, std::string d) : progress(p), description(std::move(d)) {}
    float progress = 0;
    std::string description;
};

class ScanSequence {
public:
    struct promise_type {
        ScanProgress current;
        std::exception_ptr error;
        ScanSequence get_return_object() {
            return ScanSequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(ScanProgress p) {
            current = std::move(p);
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    ScanSequence() = default;
    ScanSequence(ScanSequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    ScanSequence& operator=(ScanSequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ScanSequence(const ScanSequence&) = delete;
    ScanSequence& operator=(const ScanSequence&) = delete;
    ~ScanSequence() {
        if (h_) h_.destroy();
    }

    bool Next() {
        if (!h_ || h_.done()) return false;
        h_.resume();
        if (h_.promise().error) std::rethrow_exception(std::exchange(h_.promise().error, nullptr));
        return !h_.done();
    }
    bool Done() const { return !h_ || h_.done(); }
    const ScanProgress& Current() const { return h_.promise().current; }

private:
    explicit ScanSequence(std::coroutine_handle<promise_type> h) : h_(h) {}
    std::coroutine_handle<promise_type> h_;
};

}  // namespace engine
