#pragma once
// Cancellation for background work that must also stop when the game exits.
//
// The platform's cancellation source is std::stop_source (tokens are
// std::stop_token, callbacks std::stop_callback). An AppCancellationTokenSource
// is such a source that is cancelled by its owner, by its optional delay, or at
// the latest when the application quits, whichever comes first.
#include <chrono>
#include <cstdint>
#include <stop_token>

namespace CancellationTokenSourceExtensions {
// Cancels the source when the application quits (the engine's
// onApplicationQuit; main thread). The source's state stays referenced until
// then, or until a later mark finds it already stopped.
void MarkAsAppCancellationsToken(std::stop_source cancellationTokenSource);
}  // namespace CancellationTokenSourceExtensions

class AppCancellationTokenSource {
public:
    AppCancellationTokenSource();
    explicit AppCancellationTokenSource(std::int32_t millisecondsDelay);
    explicit AppCancellationTokenSource(std::chrono::milliseconds delay);

    std::stop_token Token() const { return source_.get_token(); }
    bool IsCancellationRequested() const { return source_.stop_requested(); }
    void Cancel() { source_.request_stop(); }
    // Cancels the source once the delay has passed (a negative delay is ignored).
    void CancelAfter(std::chrono::milliseconds delay);
    std::stop_source& Source() { return source_; }

private:
    std::stop_source source_;
};
