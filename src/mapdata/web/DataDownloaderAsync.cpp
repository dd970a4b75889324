/*
 * Moves each tile request from a queue to a running list and back until its tile decodes or its
 * load is cancelled. AddRequestToQueue and every retry go through EnqueueRequest, TryToRunRequest
 * hands a due request to the web client, and RequestResponse takes it off the running list and
 * delivers it or queues it again. No timer is set for a back-off, so something must call
 * TryToRunRequest later for a waiting request to be sent. requestsLock guards both lists, the id
 * counter, the generation and the cancel token; where deliveryLock is needed too, it is taken
 * first.
 */
#include "mapdata/web/DataDownloaderAsync.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <random>
#include <utility>

#include "app/config/DevSection.h"
#include "app/config/WebServiceConfig.h"
#include "app/state/GameStateServices.h"
#include "app/loading/LoadingProgress.h"
#include "engine/log/Log.h"
#include "mapdata/web/Backoff.h"

using engine::Log;

// Id 7 made 1500 ms after the epoch reads "7@1500".
std::string DataDownloaderAsync::RequestId::ToString() const {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    return std::to_string(id) + "@" + std::to_string(ms);
}

DataDownloaderAsync::DataDownloaderAsync(std::string folder) : persistentDataPath(std::move(folder)) {}

std::shared_ptr<DataDownloaderAsync> DataDownloaderAsync::Create(std::string persistentDataPath,
                                                                 std::shared_ptr<WebServiceManagerAsync> client,
                                                                 std::function<Clock::time_point()> clock) {
    std::shared_ptr<DataDownloaderAsync> downloader(new DataDownloaderAsync(std::move(persistentDataPath)));
    // Set before lastSuccess is read below, so that both ends of the failure time come from the
    // same clock.
    if (clock) downloader->now = std::move(clock);
    if (!client) {
        client = std::make_shared<WebServiceManagerAsync>();
        client->InitializeAddresses();
        // The configured limit applies only when the client is made here; with a client passed in,
        // the default of 3 stays.
        downloader->maxDataConcurrentRequests = DevSection<WebServiceConfig>().maxDataConcurrentRequests;
    }
    downloader->webServiceManager = std::move(client);
    auto rng = std::make_shared<std::mt19937>(
        static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
    auto rngLock = std::make_shared<std::mutex>();
    // Answers on several worker threads may draw at once, hence the lock around the generator. A
    // bound of 1 or less returns early because the distribution needs a range that is not empty.
    downloader->randomBelow = [rng, rngLock](int bound) {
        std::lock_guard lock(*rngLock);
        return bound <= 1 ? 0 : std::uniform_int_distribution<int>(0, bound - 1)(*rng);
    };
    downloader->lastSuccess = downloader->now();
    return downloader;
}

int DataDownloaderAsync::BackoffBound(int errors) {
    return static_cast<int>(std::floor(RetryBackoffBoundMs(errors, 5)));
}

int DataDownloaderAsync::CalculateBackoff(int errors) {
    const int bound = BackoffBound(errors);
    const int draw = randomBelow ? randomBelow(bound) : 0;
    // Keeps a replaced randomBelow within range: with a bound of 280, a draw of 500 becomes 279.
    // Without a draw function the wait is 0.
    return std::clamp(draw, 0, std::max(bound - 1, 0));
}

void DataDownloaderAsync::AddRequestToQueue(const GeoTile& tile, std::function<void(const std::string&)> callback,
                                            std::shared_ptr<ILoadingDataStrategy> strategy) {
    auto request = std::make_shared<TileResponse>();
    request->tile = tile;
    request->response = std::move(callback);
    request->loadingStrategy = std::move(strategy);
    request->id = std::make_shared<RequestId>();
    {
        // The number and the generation are taken in one step. If Cancel comes between here and
        // EnqueueRequest, the generations differ and the request is dropped there.
        std::lock_guard lock(requestsLock);
        request->id->id = id++;
        request->generation = generation_;
    }
    request->id->time = std::chrono::system_clock::now();
    EnqueueRequest(std::move(request));
}

void DataDownloaderAsync::EnqueueRequest(std::shared_ptr<TileResponse> request) {
    {
        std::lock_guard lock(requestsLock);
        if (request->generation != generation_) return;  // its load was dropped meanwhile
        requestsQueue.push_back(std::move(request));
    }
    // Called after the lock is released, because TryTake locks the same mutex, which is not
    // recursive.
    TryToRunRequest();
}

void DataDownloaderAsync::Cancel() {
    engine::net::CancelToken dropped;
    {
        // Waits until the answers now being delivered are done. A tile callback runs with this
        // lock held shared, so it must not call Cancel itself.
        std::unique_lock delivery(deliveryLock);
        std::lock_guard lock(requestsLock);
        ++generation_;
        requestsQueue.clear();
        // Swapped under the lock, so requests taken from now on carry the new token and are not
        // hit by the cancel below. Running requests stay listed, and count against the limit,
        // until their answers come in.
        dropped = std::exchange(cancel_, engine::net::MakeCancelToken());
    }
    engine::net::Cancel(dropped);
}

std::shared_ptr<DataDownloaderAsync::TileResponse> DataDownloaderAsync::TryTake(engine::net::CancelToken& cancel) {
    std::lock_guard lock(requestsLock);
    // Read under the same lock as the request. Cancel empties the queue and changes the token
    // together, so the two belong to the same generation.
    cancel = cancel_;
    if (static_cast<int>(requestsRunning.size()) >= maxDataConcurrentRequests) return nullptr;
    const Clock::time_point at = now();
    // The oldest request whose back-off has passed.
    auto due = std::find_if(requestsQueue.begin(), requestsQueue.end(),
                            [at](const std::shared_ptr<TileResponse>& r) { return r->notBefore <= at; });
    if (due == requestsQueue.end()) return nullptr;
    std::shared_ptr<TileResponse> request = *due;
    requestsQueue.erase(due);
    requestsRunning.push_back(request);
    return request;
}

void DataDownloaderAsync::TryToRunRequest() {
    if (MapRootThreads::END_THREADS) return;
    engine::net::CancelToken cancel;
    std::shared_ptr<TileResponse> request = TryTake(cancel);
    if (!request) return;
    // Answers of a run that has ended still reach its strategy: the callback
    // keeps the downloader alive.
    std::shared_ptr<DataDownloaderAsync> self = shared_from_this();
    webServiceManager->CustomRequest(
        request->id, request->loadingStrategy->GenerateRequestURL(request->tile),
        request->loadingStrategy->CacheRequestURL(request->tile),
        [self](const std::shared_ptr<void>& requestId, std::optional<std::string> bytes) {
            self->RequestResponse(requestId, std::move(bytes));
        },
        std::move(cancel));
}

void DataDownloaderAsync::RequestResponse(const std::shared_ptr<void>& requestId, std::optional<std::string> bytes) {
    // Shared, so several tiles can be decoded at the same time while Cancel is kept out.
    std::shared_lock delivery(deliveryLock);
    std::shared_ptr<TileResponse> request;
    bool dropped = false;
    {
        std::lock_guard lock(requestsLock);
        // Matched by the address of the RequestId object; its number serves only the log.
        auto it = std::find_if(requestsRunning.begin(), requestsRunning.end(),
                               [&](const std::shared_ptr<TileResponse>& r) { return r->id == requestId; });
        if (it != requestsRunning.end()) {
            request = *it;
            requestsRunning.erase(it);
            dropped = request->generation != generation_;
        }
    }
    if (dropped) {
        // The load that asked is gone: its callback and strategy are not called.
        delivery.unlock();
        // The dropped request has freed its place, which a request of the new load may be waiting
        // for.
        TryToRunRequest();
        return;
    }
    if (!request) {
        const auto* known = static_cast<const RequestId*>(requestId.get());
        Log::Warning("Request with incorrect id (" + (known ? known->ToString() : std::string("none")) +
                     ") completed. This should not happen");
        return;
    }
    // Missing bytes, empty bytes and a callback that throws a std::exception all count as a failed
    // attempt.
    bool good = bytes && !bytes->empty();
    if (good) {
        try {
            request->response(*bytes);
        } catch (const std::exception& e) {
            Log::Warning("Downloaded tile " + request->tile.ToString() + " could not be decoded - " + e.what());
            good = false;
        }
    }
    if (good) {
        // Sent before the tile is cached, so the free place does not wait for CacheResponse.
        TryToRunRequest();
        request->loadingStrategy->CacheResponse(request->tile, *bytes);
        std::lock_guard lock(lastSuccessLock);
        lastSuccess = now();
        return;
    }
    const Clock::time_point at = now();
    {
        std::lock_guard lock(lastSuccessLock);
        if (std::chrono::duration_cast<std::chrono::milliseconds>(at - lastSuccess).count() > FAILING_TIME)
            LoadingProgress::SetDownloadFailed(true);
    }
    request->errors += 1;
    // On the third failure in a row the bound is 2146, so the wait lies between 0 and 2145 ms.
    const int wait = CalculateBackoff(request->errors);
    Log::Info("sleeping for data tile: " + request->tile.ToString() + " for " + std::to_string(wait));
    // Written without requestsLock: the request is in neither list here, so no other thread can
    // reach it through them until EnqueueRequest puts it back.
    request->notBefore = at + std::chrono::milliseconds(wait);
    EnqueueRequest(std::move(request));
}

// Includes requests still waiting out a back-off.
int DataDownloaderAsync::QueuedCount() const {
    std::lock_guard lock(requestsLock);
    return static_cast<int>(requestsQueue.size());
}

// Includes cancelled requests whose answers have not come in yet.
int DataDownloaderAsync::RunningCount() const {
    std::lock_guard lock(requestsLock);
    return static_cast<int>(requestsRunning.size());
}
