#include "engine/net/Http.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

#include "engine/log/Log.h"

namespace engine::net {

namespace {

// The workers and the transfers they run. Never destroyed, so that a worker
// still ending while static objects go finds it.
struct WorkerPool {
    std::mutex lock;
    std::condition_variable changed;
    int count = 0;  // workers started and not ended
    // Answers of WebRequests that their starter has not taken yet: the game
    // still waits on outside work until the main thread reads the answer.
    int untaken = 0;
    std::uint64_t nextId = 0;
    std::map<std::uint64_t, std::thread> threads;  // not joined yet
    std::vector<std::uint64_t> ended;              // ended, to be joined
    // The transfers now running, with the token that may cut them off.
    std::map<httplib::Client*, CancelToken> transfers;
    bool closing = false;
};
WorkerPool& Workers() {
    static WorkerPool* workers = new WorkerPool();
    return *workers;
}

// Joins the workers that have ended (each one's last step is to say so).
void JoinEnded() {
    std::vector<std::thread> done;
    {
        WorkerPool& pool = Workers();
        std::lock_guard lock(pool.lock);
        for (std::uint64_t id : pool.ended) {
            auto it = pool.threads.find(id);
            if (it == pool.threads.end()) continue;
            done.push_back(std::move(it->second));
            pool.threads.erase(it);
        }
        pool.ended.clear();
    }
    for (std::thread& t : done)
        if (t.joinable()) t.join();
}

bool IsCancelled(const CancelToken& token) { return token && token->load(); }

std::mutex& OnlyHostLock() {
    static std::mutex* lock = new std::mutex();
    return *lock;
}
std::string& OnlyHost() {
    static std::string* host = new std::string();
    return *host;
}

// False (with an error line) when the run is confined to another host.
bool HostAllowed(const std::string& url) {
    std::string only;
    {
        std::lock_guard lock(OnlyHostLock());
        only = OnlyHost();
    }
    if (only.empty() || HostOf(url) == only) return true;
    engine::Log::Error("Request to a host this run does not allow (only " + only + "): " + url);
    return false;
}

// A transfer in the pool's list while it runs, so that it can be cut off.
class TransferEntry {
public:
    TransferEntry(httplib::Client& client, CancelToken token) : client_(client) {
        WorkerPool& pool = Workers();
        std::lock_guard lock(pool.lock);
        refused_ = pool.closing || IsCancelled(token);
        if (!refused_) pool.transfers.emplace(&client_, std::move(token));
    }
    ~TransferEntry() {
        WorkerPool& pool = Workers();
        std::lock_guard lock(pool.lock);
        pool.transfers.erase(&client_);
    }
    bool Refused() const { return refused_; }

private:
    httplib::Client& client_;
    bool refused_ = false;
};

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
    if (!HostAllowed(request.url)) {
        out.error = "Host not allowed";
        return out;
    }
    try {
        httplib::Client client(origin);
        const TransferEntry entry(client, request.cancel);
        if (entry.Refused()) {
            out.error = "Cancelled";
            return out;
        }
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
        // A transfer cut off answers like a lost connection; say why.
        if (IsCancelled(request.cancel) || Closing()) {
            out = HttpResponse{};
            out.error = "Cancelled";
            return out;
        }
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

CancelToken MakeCancelToken() { return std::make_shared<std::atomic<bool>>(false); }

void Cancel(const CancelToken& token) {
    if (!token) return;
    token->store(true);
    WorkerPool& pool = Workers();
    std::lock_guard lock(pool.lock);
    for (auto& [client, owner] : pool.transfers)
        if (owner == token) client->stop();
}

bool RunOnWorker(std::function<void()> work) {
    JoinEnded();
    WorkerPool& pool = Workers();
    std::lock_guard lock(pool.lock);
    if (pool.closing) return false;
    const std::uint64_t id = pool.nextId++;
    ++pool.count;
    try {
        pool.threads.emplace(id, std::thread([id, work = std::move(work)] {
            // A failing callback must not take the process down with it.
            try {
                if (work) work();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("Web worker failed: ") + e.what());
            } catch (...) {
                engine::Log::Error("Web worker failed");
            }
            WorkerPool& workers = Workers();
            std::lock_guard ending(workers.lock);
            --workers.count;
            workers.ended.push_back(id);
            workers.changed.notify_all();
        }));
    } catch (...) {
        --pool.count;
        throw;
    }
    return true;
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
    // Counted in untaken from the start until the answer is taken or the
    // request is dropped; set once either happened.
    std::atomic<bool> released{false};

    void Release() {
        if (released.exchange(true)) return;
        WorkerPool& pool = Workers();
        std::lock_guard lock(pool.lock);
        --pool.untaken;
    }
};

std::shared_ptr<WebRequest> WebRequest::Start(HttpRequest request) {
    auto web = std::make_shared<WebRequest>();
    web->state_ = std::make_shared<State>();
    web->url_ = request.url;
    {
        WorkerPool& pool = Workers();
        std::lock_guard lock(pool.lock);
        ++pool.untaken;
    }
    std::shared_ptr<State> state = web->state_;
    const bool started = RunOnWorker([state, request = std::move(request)] {
        state->response = Send(request);
        state->done.store(true, std::memory_order_release);
    });
    // Refused while the workers close: answered at once, as cut off.
    if (!started) {
        state->response.error = "Cancelled";
        state->done.store(true, std::memory_order_release);
    }
    return web;
}

WebRequest::~WebRequest() {
    if (state_) state_->Release();
}

bool WebRequest::IsDone() const {
    if (!state_ || !state_->done.load(std::memory_order_acquire)) return false;
    // The starter polls on the main thread: the answer is taken now.
    state_->Release();
    return true;
}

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

void AllowOnlyHost(std::string host) {
    std::lock_guard lock(OnlyHostLock());
    OnlyHost() = std::move(host);
}

std::string HostOf(std::string_view url) {
    const std::size_t scheme = url.find("://");
    const std::size_t start = scheme == std::string_view::npos ? 0 : scheme + 3;
    std::string_view rest = url.substr(start);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    if (!rest.empty() && rest.front() == '[') return std::string(rest.substr(0, rest.find(']') + 1));
    return std::string(rest.substr(0, rest.find(':')));
}

int InFlight() {
    WorkerPool& workers = Workers();
    std::lock_guard lock(workers.lock);
    return workers.count + workers.untaken;
}

bool WaitIdle(double seconds) {
    WorkerPool& workers = Workers();
    bool idle = false;
    {
        std::unique_lock lock(workers.lock);
        idle = workers.changed.wait_for(lock, std::chrono::duration<double>(seconds),
                                        [&] { return workers.count == 0; });
    }
    // The ended workers are joined here too, not only when new work starts.
    JoinEnded();
    return idle;
}

bool Closing() {
    WorkerPool& workers = Workers();
    std::lock_guard lock(workers.lock);
    return workers.closing;
}

void JoinWorkers() {
    WorkerPool& pool = Workers();
    {
        std::unique_lock lock(pool.lock);
        pool.closing = true;
        // A transfer that is still connecting when it is stopped goes on, so
        // the running ones are stopped again until every worker has ended.
        while (pool.count > 0) {
            for (auto& [client, token] : pool.transfers) client->stop();
            pool.changed.wait_for(lock, std::chrono::milliseconds(10));
        }
    }
    JoinEnded();
    std::lock_guard lock(pool.lock);
    pool.closing = false;
}

}  // namespace engine::net
