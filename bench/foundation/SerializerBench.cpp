// Writing and reading an object graph of 10,000 registered objects in which
// every district is shared by many incidents.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "foundation/serialization/Serializer.h"

using engine::ClassBuilder;

namespace {

// As in the types below, Describe registers each member under the name the serializer uses for it.
// A member added without a line there is unknown to it.
struct District {
    static void Describe(ClassBuilder<District>& c) {
        c.field("name", &District::name);
        c.field("population", &District::population);
        c.field("danger", &District::danger);
    }
    std::string name;
    int population = 0;
    float danger = 0.1f;
};

struct Person {
    static void Describe(ClassBuilder<Person>& c) {
        c.field("name", &Person::name);
        c.field("hp", &Person::hp);
        c.field("tags", &Person::tags);
    }
    std::string name;
    float hp = 100;
    // MakeWorld leaves hp and tags alone, so each person is written with 100 and this single tag.
    std::vector<std::string> tags{"calm"};
};

struct Incident {
    static void Describe(ClassBuilder<Incident>& c) {
        c.field("id", &Incident::id);
        c.field("x", &Incident::x);
        c.field("y", &Incident::y);
        c.field("level", &Incident::level);
        c.field("district", &Incident::district);
        c.field("person", &Incident::person);
    }
    std::string id;
    float x = 0, y = 0;
    int level = 1;
    // Points to an object that the world's list holds too, whereas each person belongs to a single
    // incident. The graph therefore mixes shared and unshared references.
    std::shared_ptr<District> district;
    std::shared_ptr<Person> person;
};

struct World {
    static void Describe(ClassBuilder<World>& c) {
        c.field("districts", &World::districts);
        c.field("incidents", &World::incidents);
    }
    std::vector<std::shared_ptr<District>> districts;
    std::vector<std::shared_ptr<Incident>> incidents;
};

// Uses no random numbers, so each call builds the same graph and the benchmarks work on equal
// data.
World MakeWorld() {
    World w;
    for (int i = 0; i < 100; ++i) {
        auto d = std::make_shared<District>();
        d->name = "district" + std::to_string(i);
        d->population = 1000 * i;
        w.districts.push_back(d);
    }
    for (int i = 0; i < 4950; ++i) {  // 100 + 4950 incidents + 4950 persons = 10,000 objects
        auto in = std::make_shared<Incident>();
        in->id = "inc" + std::to_string(i);
        in->x = static_cast<float>(i) * 0.5f;
        in->y = static_cast<float>(i) * 0.25f;
        // Deals districts out in turn: incidents 0, 100 and 200 all share district 0. With 4950
        // incidents, districts 0 to 49 get 50 each and the rest 49.
        in->district = w.districts[static_cast<std::size_t>(i) % 100];
        in->person = std::make_shared<Person>();
        // Formatted: GCC 12 at -O3 warns falsely (-Wstringop-overflow) on the
        // operator+ of a literal and a temporary, and on assigning the literal.
        in->person->name = fmt::format("p{}", i);
        w.incidents.push_back(in);
    }
    return w;
}

void BM_ObjectGraphWrite(benchmark::State& state) {
    World w = MakeWorld();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = Serializer::SaveObjectGraphToString(w);
        // The graph does not change between passes, so the last size stands for them all.
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ObjectGraphWrite)->Unit(benchmark::kMillisecond);

void BM_ObjectGraphRead(benchmark::State& state) {
    World w = MakeWorld();
    // Written once before the loop, so the timing covers parsing and the check, not writing.
    std::string text = Serializer::SaveObjectGraphToString(w);
    for (auto _ : state) {
        auto back = Serializer::ParseObjectGraph<World>(text);
        // The null test must come first and the count before the indexing. The last test compares
        // pointers, not contents: incident 0 was given district 0, so after reading both must be
        // the same object. An equal copy would fail, which shows that sharing survived.
        if (!back || back->incidents.size() != 4950 || back->incidents[0]->district != back->districts[0])
            state.SkipWithError("graph not restored");
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_ObjectGraphRead)->Unit(benchmark::kMillisecond);

// Times writing and parsing as one figure, through the fast JSON calls instead of the object graph
// ones, on the same world.
void BM_FastJsonRoundTrip(benchmark::State& state) {
    World w = MakeWorld();
    for (auto _ : state) {
        std::string text = Serializer::ObjectToJsonFast(w, false);
        auto back = Serializer::ParseJsonFast<World>(text);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_FastJsonRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
