// Ticks 10,000 updatables spread over the categories and counts the heap
// allocations made by the frame steps (expected: none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "foundation/updates/UpdateSystem.h"

namespace {
std::atomic<long long> allocations{0};
}

// Replaces the program's global allocator, so vector growth and make_unique are counted too.
// malloc(0) may return null, which would be taken for exhaustion and throw, hence the 1 byte for
// size 0.
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class Counter : public IUpdatable {
public:
    explicit Counter(UpdateCategory category) : category(category) {}
    // DoNotOptimize keeps the increment from being optimised away, so each tick does real work.
    void CustomUpdate() override { benchmark::DoNotOptimize(++ticks); }
    UpdateCategory GetUpdateCategory() const override { return category; }
    UpdateCategory category;
    long long ticks = 0;
};

void BM_FrameStep10000(benchmark::State& state) {
    UpdateSystem system;
    system.StartStep();
    std::vector<std::unique_ptr<Counter>> units;
    for (int n = 0; n < 10000; ++n) {
        // Deals the categories out in turn: n = 0 and n = kUpdateCategoryCount both get category
        // 0.
        units.push_back(std::make_unique<Counter>(static_cast<UpdateCategory>(n % kUpdateCategoryCount)));
        UpdateSystem::AddUpdateable(units.back().get());
    }
    system.FrameStep();  // applies the registrations

    // Read only after setup and the first step, so building and registering the counters stays out
    // of the difference.
    long long before = allocations.load();
    for (auto _ : state) system.FrameStep();
    long long made = allocations.load() - before;

    state.counters["allocations"] = static_cast<double>(made);
    state.counters["ticked_per_frame"] =
        static_cast<double>(units.size() - system.Registered(UpdateCategory::NEVER).size());
    if (made != 0) state.SkipWithError("the frame step allocated");
    // Runs while the counters, registered by raw pointer, are still alive; units is destroyed
    // before system.
    system.DestroyStep();
}
BENCHMARK(BM_FrameStep10000);

}  // namespace
