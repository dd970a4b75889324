/*
 * Carries path requests through a queue to a search and back to their callbacks. StartPath queues
 * a request, WorkerLoop or a synchronous Tick runs Compute on it, and Tick hands it over from
 * done_. queueMutex_ guards the queue, the finished list, the counters and the stop flag, while
 * graphMutex_ is shared by the worker's searches and held alone by scan steps. A graph must be
 * added and scanned before a search on it can succeed, since Compute needs the index that
 * ScanAsync builds at its end.
 */
#include "engine/path/Pathfinder.h"

#include <atomic>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
std::atomic<Pathfinder*> gActive{nullptr};
}

Pathfinder::Pathfinder(Mode mode) : mode_(mode) {
    Pathfinder* expected = nullptr;
    // Succeeds only while the slot is null, so a second instance leaves the first one active.
    gActive.compare_exchange_strong(expected, this);
    if (mode_ == Mode::Threaded) worker_ = std::thread([this] { WorkerLoop(); });
}

Pathfinder::~Pathfinder() {
    {
        // Setting the flag under the mutex keeps the worker from missing it between testing its
        // wait condition and going to sleep.
        std::lock_guard lock(queueMutex_);
        stop_ = true;
    }
    queueChanged_.notify_all();
    // The worker may be in the middle of a search, so it has to end before the graphs are
    // released.
    if (worker_.joinable()) worker_.join();
    ClearGraphs();
    Pathfinder* expected = this;
    gActive.compare_exchange_strong(expected, nullptr);
}

Pathfinder* Pathfinder::Active() { return gActive.load(); }

int Pathfinder::AddGraph(std::unique_ptr<NavGraph> graph) {
    std::unique_lock lock(graphMutex_);
    // The index is the position in graphs_, which Graph() looks up. Graphs are dropped all
    // together, so it holds until ClearGraphs.
    graph->graphIndex = static_cast<int>(graphs_.size());
    graph->active = this;
    graphs_.push_back(std::move(graph));
    return graphs_.back()->graphIndex;
}

NavGraph* Pathfinder::Graph(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= graphs_.size()) return nullptr;
    return graphs_[static_cast<std::size_t>(index)].get();
}

void Pathfinder::ClearGraphs() {
    {
        std::unique_lock lock(graphMutex_);
        for (auto& g : graphs_) g->ReleaseNodes();
        graphs_.clear();
    }
    // Raised after graphMutex_ is released: the mutex is not recursive, and a handler may call a
    // method that locks it.
    GraphsCleared().Invoke();
}

Event<>& Pathfinder::GraphsCleared() {
    static Event<> cleared;
    return cleared;
}

void Pathfinder::Scan() {
    for (std::size_t i = 0; i < graphs_.size(); ++i) {
        ScanSequence s = ScanAsync(graphs_[i].get());
        while (s.Next()) {
        }
    }
}

// A coroutine, so nothing happens before the first Next(). The lock is taken anew for each step
// and is not held across co_yield, otherwise the graphs would stay locked for as long as the
// caller pauses.
ScanSequence Pathfinder::ScanAsync(NavGraph* graph) {
    if (!graph) co_return;
    ScanSequence inner;
    {
        std::unique_lock lock(graphMutex_);
        inner = graph->ScanInternal();
    }
    for (;;) {
        bool more;
        {
            std::unique_lock lock(graphMutex_);
            more = inner.Next();
        }
        if (!more) break;
        co_yield inner.Current();
    }
    std::unique_lock lock(graphMutex_);
    graph->BuildSearchIndex();
}

void Pathfinder::StartPath(std::shared_ptr<Path> path, bool pushToFront) {
    if (!path) return;
    // State is written on the main thread only, so this check needs no lock.
    if (path->state != PathState::Created) {
        Log::Error("A path request can be started only once");
        return;
    }
    {
        std::lock_guard lock(queueMutex_);
        path->state = PathState::Queued;
        // Tick hands over requests whose stamp is below its own count, so one started at tick 7
        // comes back at tick 8 at the earliest.
        path->startTick_ = tick_;
        if (pushToFront)
            queue_.push_front(std::move(path));
        else
            queue_.push_back(std::move(path));
    }
    // The worker and WaitForSearches wait on the same condition, so waking a single waiter could
    // wake the wrong one.
    queueChanged_.notify_all();
}

void Pathfinder::WorkerLoop() {
    // Belongs to this thread alone and is reused from search to search, so it needs no lock.
    SearchScratch scratch;
    for (;;) {
        std::shared_ptr<Path> path;
        {
            std::unique_lock lock(queueMutex_);
            queueChanged_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            path = std::move(queue_.front());
            queue_.pop_front();
            // Raised under the lock that takes the request off the queue, so WaitForSearches
            // cannot find both empty while a search is about to begin.
            ++computing_;
        }
        {
            std::shared_lock graphs(graphMutex_);
            Compute(*path, scratch);
        }
        {
            std::lock_guard lock(queueMutex_);
            done_.push_back(std::move(path));
            --computing_;
        }
        queueChanged_.notify_all();
    }
}

// Failures end up on the path itself, so the caller passes it on for delivery like a success.
// Standard exceptions are caught here because one leaving the worker thread would end the program.
void Pathfinder::Compute(Path& path, SearchScratch& scratch) const {
    try {
        NNConstraint c;
        c.graphMask = path.graphMask;
        c.tags = path.traversableTags;
        const NNResult start = GetNearest(path.originalStartPoint, c);
        if (!start) return path.FailWithError("Couldn't find a node close to the start point");
        const NNResult end = GetNearest(path.originalEndPoint, c);
        if (!end) return path.FailWithError("Couldn't find a node close to the end point");
        path.startNode = start.node;
        path.endNode = end.node;
        path.startPoint = start.position;
        path.endPoint = end.position;
        NavGraph* graph = start.node->Graph();
        // A search index covers the nodes of one graph, so no route can cross from one to another.
        if (graph != end.node->Graph())
            return path.FailWithError("No path: the start and end points lie on different graphs");
        const SearchIndex* index = graph ? graph->Index() : nullptr;
        if (!index) return path.FailWithError("No path: the graph has not been scanned");
        SearchRequest req;
        req.start = start.node;
        req.goal = end.node;
        req.traversableTags = path.traversableTags;
        req.tagPenalties = path.tagPenalties;
        SearchResult r = index->Search(req, scratch);
        path.searchedNodes = r.expanded;
        if (!r.found)
            return path.FailWithError("Path Failed : searched " + std::to_string(r.expanded) +
                                      " nodes, no open path to the end node");
        path.cost = r.cost;
        path.path = std::move(r.nodes);
        path.vectorPath.clear();
        path.vectorPath.reserve(path.path.size());
        for (GraphNode* n : path.path) path.vectorPath.push_back(n->WorldPosition());
    } catch (const std::exception& e) {
        path.FailWithError(std::string("Path search failed: ") + e.what());
    }
}

void Pathfinder::Tick() {
    std::vector<std::shared_ptr<Path>> ready;
    {
        std::lock_guard lock(queueMutex_);
        ++tick_;
        if (mode_ == Mode::Synchronous) {
            // Only requests of earlier ticks; those started by callbacks of
            // this tick wait for the next.
            for (auto it = queue_.begin(); it != queue_.end();) {
                if ((*it)->startTick_ < tick_) {
                    Compute(**it, mainScratch_);
                    (*it)->state = PathState::Computed;
                    done_.push_back(std::move(*it));
                    it = queue_.erase(it);
                } else {
                    ++it;
                }
            }
        }
        std::vector<std::shared_ptr<Path>> keep;
        for (auto& p : done_) (p->startTick_ < tick_ ? ready : keep).push_back(std::move(p));
        done_ = std::move(keep);
    }
    // The lock is released by now, so a callback may call StartPath. An exception from one
    // callback is logged and the remaining answers are still delivered.
    for (auto& p : ready) {
        p->state = PathState::Returned;
        if (!p->callback) continue;
        try {
            p->callback(p);
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
}

void Pathfinder::WaitForSearches() {
    if (mode_ == Mode::Synchronous) return;
    std::unique_lock lock(queueMutex_);
    // Answers in done_ do not hold this up; they still need a Tick before their callbacks run.
    queueChanged_.wait(lock, [&] { return queue_.empty() && computing_ == 0; });
}

std::size_t Pathfinder::PendingCount() const {
    std::lock_guard lock(queueMutex_);
    return queue_.size() + done_.size() + static_cast<std::size_t>(computing_);
}

void Pathfinder::AttachToFrames() {
    frameSubscription_ = Engine::onFrameBegin.Subscribe([this] { Tick(); });
}

NNResult Pathfinder::GetNearest(Vector3 position, const NNConstraint& constraint) const {
    NNResult best;
    float bestD = std::numeric_limits<float>::infinity();
    // Distances are compared squared, so a limit of 100 units becomes 10000.
    const float limit = constraint.constrainDistance ? maxNearestNodeDistance * maxNearestNodeDistance
                                                     : std::numeric_limits<float>::infinity();
    for (const auto& g : graphs_) {
        if (!constraint.SuitableGraph(g->graphIndex, *g)) continue;
        NNInfo info = g->GetNearest(position, constraint, nullptr);
        // A graph may answer its nearest node when none suits; a path must
        // not start on a node its constraint refuses.
        GraphNode* n = info.constrainedNode;
        if (!n || !constraint.Suitable(*n)) continue;
        const float d = (position - info.constClampedPosition).SqrMagnitude();
        // Strict on both counts: a node exactly at the limit is refused, and on a tie the earlier
        // graph keeps its place.
        if (d >= limit || d >= bestD) continue;
        bestD = d;
        best.node = n;
        best.position = info.constClampedPosition;
    }
    return best;
}

}  // namespace engine
