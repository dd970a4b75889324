// Lookups run for every label every frame; this measures Get on a table of
// 5,000 keys, with and without English fallback and token expansion.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/state/LEManager.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace {

constexpr int kKeys = 5000;

std::string Key(int i) { return "text.descriptions.Label number " + std::to_string(i); }

class GeneratedAssets : public ILanguageAssets {
public:
    std::string LanguageFilesText() override {
        return R"({"languageFiles": [{"name": "English", "path": "en-US", "code": "en-US", "isCurrentlySupported": true},
                                      {"name": "Polski", "path": "pl-PL", "code": "pl-PL", "isCurrentlySupported": true}]})";
    }
    AsyncTask<std::string> LoadText(const std::string& code) override {
        std::string json = "{";
        for (int i = 0; i < kKeys; ++i) {
            // Polish has every other key, so half of its lookups fall back.
            if (code == "pl-PL" && i % 2 == 1) continue;
            // Appended in place: GCC 12 at -O3 warns falsely (-Wstringop-overflow)
            // on the chained operator+ once it inlines more of it.
            json += '"';
            json += Key(i);
            json += "\": \"";
            json += code;
            json += " text of label ";
            json += std::to_string(i);
            json += "\",";
        }
        json += "\"text.descriptions.spck_money\": \"money\",";
        json += "\"text.descriptions.WithToken\": \"Your spck_money today\"}";
        AsyncTaskSource<std::string> source;
        source.SetResult(std::move(json));
        return source.Task();
    }
};

void SwitchTo(const std::string& code) {
    LEManager::SetCurrentLocSet(code);
    for (int i = 0; i < 5; ++i) engine::Engine::Frame();
}

void Prepare(const std::string& code) {
    engine::Log::SetStdoutEnabled(false);
    engine::Engine::Reset();
    LEManager::UseAssets(std::make_shared<GeneratedAssets>());
    SwitchTo(code);
}

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back(Key(i));
    return keys;
}

void BM_GetCurrentLanguage(benchmark::State& state) {
    Prepare("en-US");
    const auto keys = Keys();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LEManager::Get(keys[i]));
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_GetCurrentLanguage);

void BM_GetWithEnglishFallback(benchmark::State& state) {
    Prepare("pl-PL");
    const auto keys = Keys();
    std::size_t i = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LEManager::Get(keys[i]));  // only odd keys: all fall back
        i = (i + 2) % keys.size();
    }
}
BENCHMARK(BM_GetWithEnglishFallback);

void BM_GetWithToken(benchmark::State& state) {
    Prepare("en-US");
    for (auto _ : state) benchmark::DoNotOptimize(LEManager::Get("text.descriptions.WithToken"));
}
BENCHMARK(BM_GetWithToken);

void BM_GetFormat(benchmark::State& state) {
    Prepare("en-US");
    for (auto _ : state) benchmark::DoNotOptimize(LEManager::GetFormat("text.descriptions.WithToken", 10));
}
BENCHMARK(BM_GetFormat);

}  // namespace
