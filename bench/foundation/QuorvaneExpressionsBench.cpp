// Parses and evaluates a typical property script against a registered object.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/reflect/Reflect.h"
#include "foundation/expressions/QuorvaneExpressions.h"

namespace {

// Describe ties each script name to a member, so a name used in the script must match the string
// given here.
struct PropertyTarget {
    static void Describe(engine::ClassBuilder<PropertyTarget>& c) {
        c.field("name", &PropertyTarget::name);
        c.field("level", &PropertyTarget::level);
        c.field("isActive", &PropertyTarget::isActive);
        c.field("speed", &PropertyTarget::speed);
        c.field("hp", &PropertyTarget::hp);
        c.field("prison", &PropertyTarget::prison);
    }
    std::string name;
    int level = 0;
    bool isActive = false;
    float speed = 0.0f;
    float hp = 0.0f;
    int prison = 0;
};

// Three assignments, to a bool, a float and an int of PropertyTarget; the float's right side is a
// bracketed pair. The other fields are registered but not touched.
constexpr const char* kScript = "isActive=1; hp = [0.1, 0.5]; prison = 1;";

struct Setup {
    // Must stay above context: members are initialised in declaration order, and context's
    // initialiser reads target.
    std::shared_ptr<PropertyTarget> target = std::make_shared<PropertyTarget>();
    ExprContext context{QuorvaneExpressions::EMPTY_FUNC_LIB(), engine::Value(engine::ObjectRef::Of(target))};
    QuorvaneExpressions expressions;
};

void BM_ExprParse(benchmark::State& state) {
    Setup s;
    // Parses the text anew on each pass and evaluates nothing, so the target keeps its defaults.
    for (auto _ : state) benchmark::DoNotOptimize(s.expressions.Parse(kScript));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExprParse);

// What callers do with a tree parsed at load: verify, then evaluate.
void BM_ExprVerifyAndEvaluateParsed(benchmark::State& state) {
    Setup s;
    // Parsed once outside the loop, so the text costs nothing in the timing.
    const ExprPtr tree = s.expressions.Parse(kScript);
    for (auto _ : state) benchmark::DoNotOptimize(QuorvaneExpressions::RunParsed(s.context, tree, true));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExprVerifyAndEvaluateParsed);

void BM_ExprEvaluateParsed(benchmark::State& state) {
    Setup s;
    const ExprPtr tree = s.expressions.Parse(kScript);
    // Calls eval on the tree directly instead of through RunParsed; the gap between this and the
    // benchmark above is what RunParsed adds.
    for (auto _ : state) benchmark::DoNotOptimize(tree->eval(s.context));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExprEvaluateParsed);

// A text run from scratch: parse, verify and evaluate.
void BM_ExprRunText(benchmark::State& state) {
    Setup s;
    // Each pass runs against the same context and target, so setting those up is not timed.
    for (auto _ : state) benchmark::DoNotOptimize(s.expressions.Run(s.context, kScript, true));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExprRunText);

}  // namespace
