#pragma once
// HTTP requests (GET and POST, headers, time-outs, streamed download).
//
//  - Send: blocking, on any thread.
//  - SendAsync: runs the request on a worker thread and calls back there.
//  - WebRequest: started from the main thread and polled there (a routine
//    waits on IsDone()), so its answer is read on the main thread.
//
// A response counts as received only when the whole body arrived: a connection
// lost after the status line is a transport failure, whatever the status said.
//
// Workers are threads the program joins: JoinWorkers (called before the
// program quits) cuts off the transfers still running and waits for every
// worker to end, so no worker outlives what its work touches. A CancelToken
// given to requests stops them together: one not sent yet is not sent, one
// running is cut off, both reported as not received.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

// Shared by the requests of one owner (a load); Cancel() stops them all.
using CancelToken = std::shared_ptr<std::atomic<bool>>;
CancelToken MakeCancelToken();
// Marks the token cancelled and cuts off its requests now running.
void Cancel(const CancelToken& token);

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    // "http://host[:port]/path[?query]" or "https://..."; an https server's
    // certificate must be valid for the host and trusted by the system's store.
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // POST only
    std::string contentType = "application/json";
    // Applies to connecting and to every wait for data; 0 or less means 60.
    double timeoutSeconds = 60;
    // None: the request stops only with JoinWorkers.
    CancelToken cancel;
};

struct HttpResponse {
    // The whole answer arrived (whatever its status).
    bool received = false;
    int status = 0;  // 0 when nothing usable arrived
    std::string body;
    std::string error;  // why not received
};

// Blocks until the answer, a failure or the time-out.
HttpResponse Send(const HttpRequest& request);

// Streams the body to `onChunk` as it arrives (only for status 200); the
// response's body stays empty. `onChunk` answering false cancels the download
// (reported as not received).
HttpResponse Download(const HttpRequest& request, const std::function<bool(const char*, std::size_t)>& onChunk);

// Runs `work` on a worker thread of its own, counted in InFlight(). While
// JoinWorkers runs, new work is refused (false) and never runs.
bool RunOnWorker(std::function<void()> work);

// Runs Send on a worker thread and calls `onDone` there, once.
void SendAsync(HttpRequest request, std::function<void(HttpResponse)> onDone);

// A request that runs on a worker thread while its starter polls it. It counts
// in InFlight() from its start until IsDone() first answers true or it is
// dropped: an answer that came is still outside work until it is read.
class WebRequest {
public:
    static std::shared_ptr<WebRequest> Start(HttpRequest request);

    WebRequest() = default;
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool IsDone() const;
    // Valid once IsDone() answered true.
    const HttpResponse& Response() const;
    const std::string& Url() const { return url_; }

    struct State;

private:
    std::shared_ptr<State> state_;
    std::string url_;
};

// Percent-encodes everything but the unreserved characters (letters, digits,
// "-", "_", ".", "~"), for a value inside a query or a path segment.
std::string PercentEncode(std::string_view text);

// Work of RunOnWorker and SendAsync still running on worker threads, and
// WebRequests whose answers were not taken yet.
int InFlight();
// Waits up to `seconds` for every worker to end, joining them; answers
// whether they did (WebRequests not polled yet are no worker's).
bool WaitIdle(double seconds);
// Cuts off every running transfer, refuses new work meanwhile, and joins
// every worker; afterwards workers may be started again. Main thread, never
// from a worker.
void JoinWorkers();
// Whether JoinWorkers is running (work asked for now is refused).
bool Closing();

// Confines every request to one host (a test run's local fixture service): a
// request to any other host is not sent, answers "Host not allowed" and writes
// an error line. Empty: every host, as before.
void AllowOnlyHost(std::string host);
// The host of "http[s]://host[:port]/..." (brackets kept for IPv6); empty when
// the URL has none.
std::string HostOf(std::string_view url);

}  // namespace engine::net
