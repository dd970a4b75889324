// The frame cost of 200 unit tags that follow their moving units and stack
// where they overlap (20 groups of 10 tags, each group drifting around its
// own point): the trigger checks, the stack links and the smoothing of every
// tag. Aim: under 1 ms per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "units/tags/TagStacker.h"
#include "units/tags/UnitTag.h"

namespace {

void BM_UnitTagsStacking(benchmark::State& state) {
    const int tags = static_cast<int>(state.range(0));
    engine::Log::SetStdoutEnabled(false);
    engine::Engine::Reset();
    engine::Time::SetFixedStep(1.0f / 60.0f);
    TagStacker::cameraHeight = [] { return std::optional<float>(4.0f); };
    std::vector<engine::Transform*> units;
    for (int i = 0; i < tags; ++i) {
        engine::GameObject* unit = engine::GameObject::Create("unit").Get();
        engine::GameObject* stacker = engine::GameObject::Create("TagStacker", unit->transform()).Get();
        stacker->transform()->SetLocalPosition({0, 0.03f, 0});
        engine::GameObject* tag = engine::GameObject::Create("UnitTag", stacker->transform()).Get();
        UnitTag::Build(*tag)->tagStacker = TagStacker::AddTo(*stacker, tag->transform());
        units.push_back(unit->transform());
    }
    long frame = 0;
    int stacked = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < tags; ++i) {
            const int group = i / 10;
            const float t = static_cast<float>(frame) * 0.01f + static_cast<float>(i % 10) * 0.6f;
            const float cx = static_cast<float>(group % 5) * 2.0f, cz = static_cast<float>(group / 5) * 2.0f;
            units[i]->SetPosition({cx + 0.08f * std::cos(t), 0, cz + 0.08f * std::sin(t)});
        }
        engine::Engine::Frame();
    }
    for (engine::Transform* u : units)
        if (auto* s = u->gameObject()->GetComponentInChildren<TagStacker>()) stacked += s->prevStacker != nullptr;
    state.counters["stackedTags"] = stacked;
    TagStacker::cameraHeight = nullptr;
    engine::Engine::Reset();
    engine::Time::SetFixedStep(0);
}
BENCHMARK(BM_UnitTagsStacking)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
