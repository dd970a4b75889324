#pragma once
// The download queue of the tile loader: a limit on requests in flight,
// endless retries with a random back-off, and the shared download-failed flag
// after 15 minutes without a good tile.
//
// A failed request is queued again with the earliest time it may be sent; no
// thread ever sleeps on a back-off, so the main thread's poll never freezes.
// Taking a request checks the limit and takes it in one locked step.
// Answers arrive on worker threads: the tile is decoded there, and a tile that
// does not decode counts as a failed attempt (not cached, queued again).
// Cancel drops what was asked so far: a dropped load's tiles are neither
// downloaded further nor retried, and their answers reach no callback.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/Http.h"
#include "foundation/geo/GeoTile.h"
#include "mapdata/web/ILoadingDataStrategy.h"
#include "mapdata/web/WebServiceManagerAsync.h"

class DataDownloaderAsync : public std::enable_shared_from_this<DataDownloaderAsync> {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int64_t FAILING_TIME = 900000;  // ms

    struct RequestId {
        int32_t id = 0;
        std::chrono::system_clock::time_point time;
        std::string ToString() const;
    };
    struct TileResponse {
        GeoTile tile;
        std::shared_ptr<ILoadingDataStrategy> loadingStrategy;
        std::function<void(const std::string&)> response;  // decodes; raises when it cannot
        std::shared_ptr<RequestId> id;
        int32_t errors = 0;
        Clock::time_point notBefore{};  // earliest start of the next attempt
        std::uint64_t generation = 0;    // the Cancel count when it was asked for
    };

    // Settings and servers from the configuration unless a client is given.
    // A clock may be given for tests; the failure watch starts on it.
    static std::shared_ptr<DataDownloaderAsync> Create(std::string persistentDataPath,
                                                       std::shared_ptr<WebServiceManagerAsync> client = {},
                                                       std::function<Clock::time_point()> clock = {});

    std::string persistentDataPath;
    int maxDataConcurrentRequests = 3;
    // A draw in [0, bound) for the back-off; tests pin it.
    std::function<int(int bound)> randomBelow;
    // The clock of back-offs and of the failure time.
    std::function<Clock::time_point()> now = [] { return Clock::now(); };

    void AddRequestToQueue(const GeoTile& tile, std::function<void(const std::string&)> callback,
                           std::shared_ptr<ILoadingDataStrategy> strategy);
    void EnqueueRequest(std::shared_ptr<TileResponse> request);
    // Sends at most one request that is due, when a place is free.
    void TryToRunRequest();
    // The web-service client's callback.
    void RequestResponse(const std::shared_ptr<void>& id, std::optional<std::string> bytes);

    // floor((min(errors, 5) + 2.5)^4.5) in 32-bit float: 280, 869, 2146, 4551, 8665.
    static int BackoffBound(int errors);
    // A draw below the bound, in milliseconds.
    int CalculateBackoff(int errors);

    // Forgets the queued requests, cuts off the running ones and drops their
    // answers; requests added later run as usual.
    void Cancel();

    int QueuedCount() const;
    int RunningCount() const;

private:
    explicit DataDownloaderAsync(std::string persistentDataPath);
    // The due request, and the token of the requests asked for now.
    std::shared_ptr<TileResponse> TryTake(engine::net::CancelToken& cancel);

    std::shared_ptr<WebServiceManagerAsync> webServiceManager;
    int32_t id = 0;
    mutable std::mutex requestsLock;
    std::deque<std::shared_ptr<TileResponse>> requestsQueue;
    std::vector<std::shared_ptr<TileResponse>> requestsRunning;
    std::uint64_t generation_ = 0;
    // Held shared while an answer is delivered, alone by Cancel: once Cancel
    // returns, no callback of the dropped requests is running or will run.
    std::shared_mutex deliveryLock;
    engine::net::CancelToken cancel_ = engine::net::MakeCancelToken();
    std::mutex lastSuccessLock;
    Clock::time_point lastSuccess;
};
