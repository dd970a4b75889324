#pragma once
// Resumable routines: C++20 coroutines stepped once per frame.
//
//   Routine Blink(Handle<GameObject> target) {
//       for (int i = 0; i < 3; ++i) {
//           co_yield nullptr;                   // wait one frame
//           co_yield WaitForSeconds{0.5f};      // wait scaled engine seconds
//           co_yield Fade(target);              // run a nested routine to its end
//       }
//   }
//
// - `co_yield nullptr` is the one way to wait a frame (co_await is not offered).
// - A yielded Routine runs nested: it starts in the same step and, when it ends,
//   the outer routine goes on in the same step (a nested routine costs no step
//   of its own at its start or end).
// - A yielded YieldInstruction is tested at once and then once per step; the
//   routine goes on in the first step in which KeepWaiting() is false.
// - An exception escaping a nested routine (or a wait) is raised again at the
//   outer routine's co_yield, so the outer one may catch it; an exception that
//   escapes the outermost routine is logged by whoever steps it and ends that
//   routine only.
// - Parameters are copied into the routine's frame, but references and pointers
//   are not followed: pass handles or shared_ptrs, not references to locals, and
//   do not use capturing lambdas as routines (the lambda object dies first).
// - Inside a co_yield operand, do not build a lambda or aggregate temporary that
//   holds non-trivially destructible values (g++ 12 destroys it twice): write
//   `co_yield WaitUntil([&] { return ready(); });` or name the predicate first.
//   WaitUntil and WaitWhile refuse such temporaries at compile time.
// Main thread only.
#include <atomic>
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;

// A wait: the routine stays suspended while KeepWaiting() answers true.
class YieldInstruction {
public:
    virtual ~YieldInstruction() = default;
    virtual bool KeepWaiting() = 0;
};

// Waits the given scaled engine seconds, counted from its construction (the
// co_yield), and ends in the first frame whose time has reached the end.
class WaitForSeconds : public YieldInstruction {
public:
    explicit WaitForSeconds(float seconds);
    bool KeepWaiting() override;

private:
    double end_;
};

// The same in real (unscaled wall-clock, or fixed-step) seconds.
class WaitForSecondsRealtime : public YieldInstruction {
public:
    explicit WaitForSecondsRealtime(float seconds);
    bool KeepWaiting() override;

private:
    double end_;
};

// Waits for work on another thread to set `done`, at least to the next frame
// (what else runs meanwhile may count on that frame). Under a fixed step the
// next frame blocks until the work is done: the routine goes on exactly one
// frame later, so a run takes the same frames however fast the worker is.
class WaitForWorker : public YieldInstruction {
public:
    explicit WaitForWorker(std::shared_ptr<const std::atomic<bool>> done) : done_(std::move(done)) {}
    bool KeepWaiting() override;

private:
    std::shared_ptr<const std::atomic<bool>> done_;
    bool asked_ = false;
};

namespace detail {
// g++ 12 destroys twice a closure (or aggregate) temporary with a non-trivial
// destructor that appears inside a co_yield operand. Predicates given as
// temporaries must therefore capture by reference ([&] is safe: the routine's
// frame outlives the wait) or hold only trivially destructible values; a named
// predicate (an lvalue) may hold anything.
template <class F>
constexpr bool kSafePredicate =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
}  // namespace detail

class WaitUntil : public YieldInstruction {
public:
    template <class F>
        requires std::is_invocable_r_v<bool, std::remove_cvref_t<F>&>
    explicit WaitUntil(F&& predicate) : pred_(std::forward<F>(predicate)) {
        static_assert(detail::kSafePredicate<F>,
                      "capture by reference in a temporary predicate, or name the predicate first");
    }
    bool KeepWaiting() override { return !pred_(); }

private:
    std::function<bool()> pred_;
};

class WaitWhile : public YieldInstruction {
public:
    template <class F>
        requires std::is_invocable_r_v<bool, std::remove_cvref_t<F>&>
    explicit WaitWhile(F&& predicate) : pred_(std::forward<F>(predicate)) {
        static_assert(detail::kSafePredicate<F>,
                      "capture by reference in a temporary predicate, or name the predicate first");
    }
    bool KeepWaiting() override { return pred_(); }

private:
    std::function<bool()> pred_;
};

class Routine {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    // Returned by every co_yield: raises a failure of the nested routine or the
    // wait in the body of the routine that yielded it.
    struct ResumePoint {
        promise_type* promise;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const {
            if (promise->resumeFailure) std::rethrow_exception(std::exchange(promise->resumeFailure, nullptr));
        }
    };

    struct promise_type {
        handle_type nested;                      // owned
        std::shared_ptr<YieldInstruction> wait;  // current wait, if any
        std::exception_ptr failure;              // escaped the body
        std::exception_ptr resumeFailure;        // to raise at the resume point

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        ~promise_type() {
            if (nested) nested.destroy();
        }
        Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        ResumePoint yield_value(std::nullptr_t) { return {this}; }
        ResumePoint yield_value(Routine&& r) {
            nested = r.Release();
            return {this};
        }
        ResumePoint yield_value(Routine& r) { return yield_value(std::move(r)); }
        template <class W>
            requires std::derived_from<std::remove_cvref_t<W>, YieldInstruction>
        ResumePoint yield_value(W&& w) {
            wait = std::make_shared<std::remove_cvref_t<W>>(std::forward<W>(w));
            return {this};
        }
        template <class W>
            requires std::derived_from<W, YieldInstruction>
        ResumePoint yield_value(std::shared_ptr<W> w) {
            wait = std::move(w);
            return {this};
        }
        template <class W>
            requires std::derived_from<W, YieldInstruction>
        ResumePoint yield_value(std::unique_ptr<W> w) {
            wait = std::move(w);
            return {this};
        }
        // Waiting a frame is spelled `co_yield nullptr`; co_await is not offered.
        template <class U>
        void await_transform(U&&) = delete;
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    // Runs the routine up to its next wait. Answers true while it has not ended;
    // an exception that escapes the routine passes to the caller (the routine
    // has then ended). An empty or ended routine answers false.
    bool Step();
    bool Done() const { return !h_ || h_.done(); }
    bool Valid() const { return static_cast<bool>(h_); }

private:
    explicit Routine(handle_type h) : h_(h) {}
    handle_type Release() { return std::exchange(h_, {}); }
    static bool StepHandle(handle_type h);
    handle_type h_;
};

// A result holder shared by a routine and its starter (hold it in a
// shared_ptr and pass that to the routine). responseObject keeps T's default
// value until the routine sets it.
template <class T>
class RoutineResponse {
public:
    T responseObject{};

    void Set(T value) {
        responseObject = std::move(value);
        set_ = true;
    }
    // Set was called, or responseObject no longer holds the default value.
    bool HasValue() const {
        if (set_) return true;
        if constexpr (std::equality_comparable<T>)
            return !(responseObject == T{});
        else
            return false;
    }

private:
    bool set_ = false;
};

// Waits until a response has a value.
template <class T>
class WaitForResponse : public YieldInstruction {
public:
    explicit WaitForResponse(std::shared_ptr<RoutineResponse<T>> response) : response_(std::move(response)) {}
    bool KeepWaiting() override { return response_ && !response_->HasValue(); }

private:
    std::shared_ptr<RoutineResponse<T>> response_;
};

namespace detail {
struct LifeBlock;
// One routine started on a component; the engine's scheduler holds these.
struct RoutineSlot {
    Routine routine;
    Component* owner = nullptr;
    std::shared_ptr<LifeBlock> ownerLife;
    long startFrame = 0;
    bool running = false;   // inside its step right now
    bool finished = false;  // ended or stopped; the frame is freed when not running
};
}  // namespace detail

// Refers to a started routine; empty when the start failed.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineSlot> slot) : slot_(std::move(slot)) {}
    bool IsRunning() const {
        auto s = slot_.lock();
        return s && !s->finished;
    }
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle& o) const { return !slot_.owner_before(o.slot_) && !o.slot_.owner_before(slot_); }

private:
    friend class Component;
    std::weak_ptr<detail::RoutineSlot> slot_;
};

// Steps routines without an engine, for tests: each Step() steps every running
// routine once (in start order); escaping exceptions are logged and end that
// routine only, as in the engine. Time-based waits read engine::Time.
class RoutineRunnerForTests {
public:
    // Runs the routine's first step at once, as Component::StartRoutine does.
    void Start(Routine routine);
    void Step();
    // Steps until no routine runs or maxSteps steps were made; answers the
    // number of steps made.
    int RunToEnd(int maxSteps = 10000);
    std::size_t RunningCount() const;

private:
    std::vector<Routine> routines_;
};

}  // namespace engine
