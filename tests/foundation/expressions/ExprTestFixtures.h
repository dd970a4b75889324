#pragma once
// Small registered classes that scripts run against in the tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "foundation/expressions/ExprHooks.h"
#include "foundation/expressions/ExprParsedOrRaw.h"
#include "foundation/expressions/QuorvaneExpressions.h"

namespace exprfixture {

enum class ItemType { NONE, SEARCH, RESCUE };
void Describe(engine::EnumBuilder<ItemType>& e);

struct Element {
    static void Describe(engine::ClassBuilder<Element>& c);

    bool isActive = false;
    bool flag = true;
    std::int32_t prison = 0;
    std::int32_t n = 2;
    std::int32_t five = 5;
    std::int64_t big = 0;
    float hp = 0.0f;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    double weight = 0.0;
    std::string label;
    ItemType onsiteItemType = ItemType::NONE;
    std::vector<std::string> tags;
    std::shared_ptr<Element> child;
    ExprParsedOrRaw script;

    float Speed() const { return speed; }
    void SetSpeed(float v) { speed = v; }
    float Echo(float v) { return v + 1.0f; }
    // Library has no Own, so this name can come from the element alone.
    float Own() { return 7.0f; }

    float speed = 0.0f;
};

struct Library {
    static void Describe(engine::ClassBuilder<Library>& c);

    // Adds 100 where Element::Echo adds 1, so the result shows which object answered: Echo(1)
    // gives 101 from the library and 2 from the element.
    float Echo(float v) { return v + 100.0f; }
    float Plain(float v) { return v; }
    void Nothing() { ++calls; }
    float TakesInt(std::int32_t v) { return static_cast<float>(v); }
    float Fail(float) { throw std::runtime_error("library failure"); }

    // Not registered in Describe, so tests read the count directly to see whether Nothing ran.
    int calls = 0;
};

using Numbers = std::map<std::string, float>;

// Records what "Delay" queues.
class FakeEventQueue : public IScriptEventQueue {
public:
    struct Entry {
        ExprPtr expression;
        ExprContext context;
        int dutyToHappen;
    };
    // A test assigns duty to choose the number reported here.
    int CurrentDutyNumber() const override { return duty; }
    // Stores the arguments in call order and runs nothing.
    void AddScriptedEvent(ExprPtr expression, ExprContext context, int dutyToHappen) override {
        entries.push_back({std::move(expression), std::move(context), dutyToHappen});
    }
    int duty = 0;
    std::vector<Entry> entries;
};

template <class T>
engine::Value Ref(const std::shared_ptr<T>& object) {
    return engine::Value(engine::ObjectRef::Of(object));
}

// Runs scripts against a library and an element, in that scope order.
class ScriptTest : public ::testing::Test {
protected:
    engine::Value Run(const std::string& text, bool verify = false) { return expressions.Run(context, text, verify); }
    engine::Value Run(const ExprContext& other, const std::string& text, bool verify = false) {
        return expressions.Run(other, text, verify);
    }
    // The failure message of a run, or "no failure".
    std::string Failure(const std::string& text, bool verify = true) {
        // Verification is on by default here but off in Run. An exception not derived from
        // std::exception passes through.
        try {
            Run(text, verify);
            return "no failure";
        } catch (const std::exception& e) {
            return e.what();
        }
    }
    static bool IsError(const engine::Value& v) { return v == QuorvaneExpressions::ERROR(); }

    std::shared_ptr<Library> library = std::make_shared<Library>();
    std::shared_ptr<Element> element = std::make_shared<Element>();
    // Members are initialised in declaration order, so library and element must stay declared
    // above this line.
    ExprContext context{Ref(library), Ref(element)};
    QuorvaneExpressions expressions;
};

}  // namespace exprfixture
