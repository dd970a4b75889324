#pragma once
// The path-finding facility: its graphs by index, their scans, nearest-node
// queries and the request queue.
//
// Requests are searched on a worker thread (or, in synchronous mode, inside
// Tick on the calling thread) and delivered by Tick on the main thread: every
// request's callback runs exactly once, in a tick after the one in which the
// request was started, never inside StartPath. Graph changes (adding graphs,
// scan steps, index builds) happen on the main thread while no search runs;
// tag and walkability writes may happen at any time on the main thread and
// are seen by every search started after them.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

#include "engine/core/Event.h"
#include "engine/path/NavGraph.h"
#include "engine/path/Path.h"
#include "engine/path/SearchIndex.h"

namespace engine {

class Pathfinder {
public:
    enum class Mode { Threaded, Synchronous };

    explicit Pathfinder(Mode mode = Mode::Threaded);
    ~Pathfinder();
    Pathfinder(const Pathfinder&) = delete;
    Pathfinder& operator=(const Pathfinder&) = delete;

    // The instance that new nodes and seekers use: the first one alive.
    static Pathfinder* Active();

    // Nearest-node answers farther than this (world units) are refused by
    // constraints that limit the distance.
    float maxNearestNodeDistance = 100.0f;

    // Graphs by index, in the order added.
    int AddGraph(std::unique_ptr<NavGraph> graph);
    NavGraph* Graph(int index) const;
    std::size_t GraphCount() const { return graphs_.size(); }
    // Releases every graph's nodes and drops the graphs; then raises
    // GraphsCleared, so holders of node pointers let go of them.
    void ClearGraphs();
    static Event<>& GraphsCleared();

    // Runs every graph's scan to its end.
    void Scan();
    // The scan of one graph as a resumable sequence: every Next() is one step
    // of the graph's own scan; the search index is built after the last.
    ScanSequence ScanAsync(NavGraph* graph);

    // Queues a request; push to front puts it before every waiting one.
    void StartPath(std::shared_ptr<Path> path, bool pushToFront = false);
    // Delivers the answers that are ready; once per frame (AttachToFrames).
    void Tick();
    // Blocks until no request waits or is being searched (tests, shutdown).
    void WaitForSearches();
    std::size_t PendingCount() const;
    // Ticks once at the start of every engine frame.
    void AttachToFrames();

    // The nearest suitable node over the graphs the constraint accepts, with
    // its point nearest the query; the lower graph index wins a tie.
    NNResult GetNearest(Vector3 position, const NNConstraint& constraint = NNConstraint::Default()) const;

private:
    void WorkerLoop();
    void Compute(Path& path, SearchScratch& scratch) const;

    Mode mode_;
    std::vector<std::unique_ptr<NavGraph>> graphs_;
    // Held shared by a running search, exclusively by graph changes.
    mutable std::shared_mutex graphMutex_;

    mutable std::mutex queueMutex_;
    std::condition_variable queueChanged_;
    std::deque<std::shared_ptr<Path>> queue_;
    std::vector<std::shared_ptr<Path>> done_;
    int computing_ = 0;
    bool stop_ = false;
    long tick_ = 0;
    std::thread worker_;
    SearchScratch mainScratch_;
    Subscription frameSubscription_;
};

}  // namespace engine
