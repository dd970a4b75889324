#include "engine/net/Http.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "engine/log/Log.h"

namespace engine::net {

namespace {

// Never destroyed: detached workers may still signal while the process exits.
struct InFlightCount {
    std::mutex lock;
    std::condition_variable changed;
    int count = 0;
};
InFlightCount& Workers() {
    static InFlightCount* workers = new InFlightCount();
    return *workers;
}

void AddInFlight(int delta) {
    InFlightCount& workers = Workers();
    std::lock_guard lock(workers.lock);
    workers.count += delta;
    workers.changed.notify_all();
}

// Splits "http://host:port/path?q" into "http://host:port" and "/path?q".
bool SplitUrl(const std::string& url, std::string& origin, std::string& target) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos || scheme == 0) return false;
    const std::size_t slash = url.find('/', scheme + 3);
    origin = url.substr(0, slash);
    target = slash == std::string::npos ? "/" : url.substr(slash);
    return origin.size() > scheme + 3;
}

void ApplyTimeout(httplib::Client& client, double seconds) {
    if (!(seconds > 0)) seconds = 60;
    const auto whole = static_cast<time_t>(std::floor(seconds));
    const auto micros = static_cast<time_t>((seconds - static_cast<double>(whole)) * 1e6);
    client.set_connection_timeout(whole, micros);
    client.set_read_timeout(whole, micros);
    client.set_write_timeout(whole, micros);
}

httplib::Headers HeadersOf(const HttpRequest& request) {
    httplib::Headers headers;
    for (const auto& [name, value] : request.headers) headers.emplace(name, value);
    return headers;
}

HttpResponse Run(const HttpRequest& request, const std::function<bool(const char*, std::size_t)>* onChunk) {
    HttpResponse out;
    std::string origin, target;
    if (!SplitUrl(request.url, origin, target)) {
        out.error = "Malformed URL: " + request.url;
        return out;
    }
    try {
        httplib::Client client(origin);
        ApplyTimeout(client, request.timeoutSeconds);
        httplib::Headers headers = HeadersOf(request);
        int status = 0;
        httplib::Result result =
            request.method == "POST" ? client.Post(target.c_str(), headers, request.body, request.contentType.c_str())
            : onChunk ? client.Get(
                            target.c_str(), headers,
                            [&](const httplib::Response& r) {
                                status = r.status;
                                return true;
                            },
                            [&](const char* data, std::size_t length) { return status != 200 || (*onChunk)(data, length); })
                      : client.Get(target.c_str(), headers);
        // httplib hands back a response only when the whole body was read, so
        // a cut connection after the status line lands here as an error.
        if (!result) {
            out.error = httplib::to_string(result.error());
            return out;
        }
        out.received = true;
        out.status = result->status;
        if (!onChunk) out.body = std::move(result->body);
    } catch (const std::exception& e) {
        out = HttpResponse{};
        out.error = e.what();
    }
    return out;
}

}  // namespace

HttpResponse Send(const HttpRequest& request) { return Run(request, nullptr); }

HttpResponse Download(const HttpRequest& request, const std::function<bool(const char*, std::size_t)>& onChunk) {
    return Run(request, &onChunk);
}

void RunOnWorker(std::function<void()> work) {
    AddInFlight(1);
    try {
        std::thread([work = std::move(work)] {
            // A failing callback must not take the process down with it.
            try {
                if (work) work();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("Web worker failed: ") + e.what());
            } catch (...) {
                engine::Log::Error("Web worker failed");
            }
            AddInFlight(-1);
        }).detach();
    } catch (...) {
        AddInFlight(-1);
        throw;
    }
}

void SendAsync(HttpRequest request, std::function<void(HttpResponse)> onDone) {
    RunOnWorker([request = std::move(request), onDone = std::move(onDone)] {
        HttpResponse response = Send(request);
        if (onDone) onDone(std::move(response));
    });
}

struct WebRequest::State {
    std::atomic<bool> done{false};
    HttpResponse response;  // written by the worker before done is set
};

std::shared_ptr<WebRequest> WebRequest::Start(HttpRequest request) {
    auto web = std::make_shared<WebRequest>();
    web->state_ = std::make_shared<State>();
    web->url_ = request.url;
    SendAsync(std::move(request), [state = web->state_](HttpResponse response) {
        state->response = std::move(response);
        state->done.store(true, std::memory_order_release);
    });
    return web;
}

bool WebRequest::IsDone() const { return state_ && state_->done.load(std::memory_order_acquire); }

const HttpResponse& WebRequest::Response() const {
    static const HttpResponse kNone;
    return IsDone() ? state_->response : kNone;
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}

int InFlight() {
    InFlightCount& workers = Workers();
    std::lock_guard lock(workers.lock);
    return workers.count;
}

bool WaitIdle(double seconds) {
    InFlightCount& workers = Workers();
    std::unique_lock lock(workers.lock);
    return workers.changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return workers.count == 0; });
}

}  // namespace engine::net
