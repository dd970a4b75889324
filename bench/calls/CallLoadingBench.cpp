// Reading, cataloguing and building every packaged call: the work of the
// loading screen's call stage and of each call start. Aim: under 1 ms per call.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calls/conversation/Conversation.h"
#include "calls/scheduler/CallServices.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "foundation/expressions/QuorvaneExpressions.h"
#include "incidents/catalogue/IncidentType.h"
#include "model/story/ScenarioConversations.h"

namespace {

namespace fs = std::filesystem;

// (id, folder) of every packaged call.
std::vector<std::pair<std::string, std::string>> PackagedCalls() {
    const std::string data = CONTROLROOM_DATA_DIR;
    std::vector<std::pair<std::string, std::string>> calls;
    for (const char* dir : {"Calls", "Calls_911"})
        for (const auto& entry : fs::directory_iterator(fs::path(data) / dir))
            if (entry.is_directory()) {
                const std::string id = entry.path().filename().string();
                calls.emplace_back(id, data + "/" + dir + "/" + id + "/");
            }
    return calls;
}

void Quiet() {
    engine::Log::SetStdoutEnabled(false);
    static bool configured = engine::Paths::Configure((fs::temp_directory_path() / "bench-calls-user").string(),
                                                      CONTROLROOM_DATA_DIR);
    (void)configured;
}

// Every call file read, parsed and its `properties` run into a fresh catalogue.
void BM_ReadAndCatalogueEveryCall(benchmark::State& state) {
    Quiet();
    const auto calls = PackagedCalls();
    for (auto _ : state) {
        ScenarioConversations scheduler(QuorvaneExpressions::EMPTY_FUNC_LIB());
        for (const auto& [id, folder] : calls) scheduler.TryToLoadConversation(id, folder, false);
        benchmark::DoNotOptimize(scheduler.allConversations.size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(calls.size()));
}
BENCHMARK(BM_ReadAndCatalogueEveryCall)->Unit(benchmark::kMillisecond);

// Every catalogued call's conversation built with its line scripts.
void BM_BuildEveryConversation(benchmark::State& state) {
    Quiet();
    const auto calls = PackagedCalls();
    ScenarioConversations scheduler(QuorvaneExpressions::EMPTY_FUNC_LIB());
    for (const auto& [id, folder] : calls) scheduler.TryToLoadConversation(id, folder, false);
    for (auto _ : state) {
        for (const auto& [id, type] : scheduler.allConversations)
            benchmark::DoNotOptimize(ICallIncidentBuilder::BuildConversationNow(*type, scheduler.funcLib));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scheduler.allConversations.size()));
}
BENCHMARK(BM_BuildEveryConversation)->Unit(benchmark::kMillisecond);

}  // namespace
