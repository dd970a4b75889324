/*
 * Runs script texts to check function calls: how a name is looked up across the scopes of a
 * context, what verification refuses before the call, and how If, L and Delay treat their
 * arguments. Run gives the value, with a flag that verifies the script first, and Failure gives
 * the error's message. Delay works through static hooks, an event queue and a context writer,
 * which have to be in place before its script runs. The later tests cover scripts stored together
 * with their parsed tree and the text written for a context.
 */
#include <gtest/gtest.h>

#include "tests/foundation/expressions/ExprTestFixtures.h"
#include "engine/log/Log.h"
#include "foundation/expressions/ExprErrors.h"
#include "foundation/expressions/ExprParsedOrRaw.h"

using namespace exprfixture;
using engine::LogCapture;
using engine::LogLevel;
using engine::Value;

namespace {

class ExprCallTest : public ScriptTest {
protected:
    // The level and the hooks are static, so whatever a test sets would carry over into the next
    // one. The queue is also a local variable of the test body, and its pointer must not stay
    // installed after the test.
    ~ExprCallTest() override {
        FuncCall::VerificationLevel = FuncCallVerificationLevel::ERROR;
        ExprHooks::SetEventQueue(nullptr);
        ExprHooks::SetContextWriter(nullptr);
    }
};

TEST_F(ExprCallTest, EarlierScopesHideFunctionsOfLaterOnes) {
    // The library's Echo adds 100 and the element's turns 1 into 2, so the result tells which
    // scope answered. The library comes first in the default context.
    EXPECT_EQ(Run("Echo(1)", true), Value(101.0f));
    EXPECT_EQ(Run("Own()", true), Value(7.0f));  // only the invoking object has it
    const ExprContext elementFirst{Ref(element), Ref(library)};
    EXPECT_EQ(expressions.Run(elementFirst, "Echo(1)", true), Value(2.0f));
    // Further path parts name nothing: the first part is the function.
    EXPECT_EQ(Run("Echo.whatever(2)", true), Value(102.0f));
    EXPECT_EQ(Run("Echo(Echo(1))", true), Value(201.0f));
    // Only registered members are reachable; anything else is unknown.
    EXPECT_TRUE(IsError(Run("Describe()")));

    const ExprContext withNone{Value(), Ref(library)};
    // A none scope is not skipped in a function lookup: reaching it throws, although the library
    // behind it has Echo.
    EXPECT_THROW(expressions.Run(withNone, "Echo(1)", false), ExprNullReference);
    EXPECT_THROW(Run("Fail(1)", true), std::runtime_error);
}

TEST_F(ExprCallTest, ArgumentsAreEvaluatedBeforeTheLookup) {
    // The unknown function gives the error marker, but its argument has already been evaluated, so
    // the assignment inside it stays in effect.
    EXPECT_TRUE(IsError(Run("f(prison = 1)", false)));
    EXPECT_EQ(element->prison, 1);
    element->prison = 0;
    EXPECT_EQ(Failure("f(prison = 1)"), "No method with name [f] in library");
    // Verification walks through the same argument without carrying out the assignment.
    EXPECT_EQ(element->prison, 0);
}

TEST_F(ExprCallTest, VerificationChecksResultArityAndExactParameterTypes) {
    // A number literal is a Single, and verification wants the exact parameter type, so 1 is
    // refused for an Int32 parameter instead of being converted.
    EXPECT_EQ(Failure("TakesInt(1)"), "Parameter at 0 type mismatch for TakesInt [Int32 -- Single]");
    EXPECT_EQ(Failure("Echo(1, 2)"), "Method Echo has 1 params, but there are given 2");
    EXPECT_EQ(Failure("Echo('x')"), "Parameter at 0 type mismatch for Echo [Single -- String]");
    EXPECT_EQ(Failure("Nothing()"), "No method [Nothing] does not return any value");
    // Verification refused Nothing() before the call, so the counter is still 0; the unverified
    // run below brings it to 1.
    EXPECT_EQ(library->calls, 0);
    // Unverified, a method without result gives none.
    EXPECT_TRUE(Run("Nothing()").IsNone());
    EXPECT_EQ(library->calls, 1);
    // Unverified, a wrong argument count is still refused by the call.
    EXPECT_THROW(Run("Echo(1, 2)"), std::exception);
}

TEST_F(ExprCallTest, VerificationLevelsForUnmarkedMethods) {
    struct Case {
        FuncCallVerificationLevel level;
        LogLevel logLevel;
        bool logged;
        const char* failure;
    };
    // NONE and WARN and ERROR all let the call go through and differ only in what they log. THROW
    // fails verification without a log entry, and a value outside the enum is an error of its own.
    const Case cases[] = {
        {FuncCallVerificationLevel::NONE, LogLevel::Warning, false, nullptr},
        {FuncCallVerificationLevel::WARN, LogLevel::Warning, true, nullptr},
        {FuncCallVerificationLevel::ERROR, LogLevel::Error, true, nullptr},
        {FuncCallVerificationLevel::THROW, LogLevel::Error, false, "Method Plain has no 'ScriptCallable' attribute"},
        {static_cast<FuncCallVerificationLevel>(7), LogLevel::Error, false, "Unknown verification level 7"},
    };
    for (const Case& c : cases) {
        FuncCall::VerificationLevel = c.level;
        LogCapture log;
        if (c.failure) {
            EXPECT_EQ(Failure("Plain(3)"), c.failure);
        } else {
            EXPECT_EQ(Run("Plain(3)", true), Value(3.0f));
        }
        EXPECT_EQ(log.Contains(c.logLevel, "Method Plain has no 'ScriptCallable' attribute"), c.logged)
            << static_cast<int>(c.level);
        // Marked methods never log.
        EXPECT_EQ(Run("Echo(1)", c.level <= FuncCallVerificationLevel::THROW), Value(101.0f));
    }

    FuncCall::VerificationLevel = FuncCallVerificationLevel::THROW;
    LogCapture log;
    // Without verification the THROW level does not raise an exception; the call gives the error
    // marker instead.
    EXPECT_TRUE(IsError(Run("Plain(3)", false)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Method Plain han no 'ScriptCallable' attribute"));
}

TEST_F(ExprCallTest, IfEvaluatesOnlyTheChosenBranch) {
    element->flag = true;
    EXPECT_EQ(Run("If($flag, 'a', 'b')", true), Value("a"));
    element->flag = false;
    EXPECT_EQ(Run("If($flag, 'a', 'b')", true), Value("b"));
    // Each branch writes a different field, so an untouched prison proves that the branch not
    // chosen was never run. The result is Int32 because an assignment gives the value as stored in
    // the field.
    EXPECT_EQ(Run("If($flag, {prison = 1}, {n = 5})"), Value(std::int32_t{5}));
    EXPECT_EQ(element->prison, 0);
    EXPECT_EQ(Run("If(2 < 3, 1, 2)", true), Value(1.0f));

    // Verification reports these mistakes as messages, and it compares the types of both branches
    // even though only one would run. A wrong parameter count is refused with the same message
    // when the script is run unverified.
    EXPECT_EQ(Failure("If(1, 'a', 'b')"), "Conditional does not evaluate to bool");
    EXPECT_EQ(Failure("If($flag, 'a', 1)"), "Types of sub expressions does not match");
    EXPECT_EQ(Failure("If($flag, 'a')"), "Conditional has wrong number of params");
    EXPECT_EQ(Failure("If($flag, 'a')", false), "Conditional has wrong number of params");
    EXPECT_THROW(Run("If(1, 'a', 'b')"), ExprInvalidCast);
    // The child is none here, and a condition without a value is a null reference, not a failed
    // cast as for the number 1.
    EXPECT_THROW(Run("If($child, 'a', 'b')"), ExprNullReference);
}

TEST_F(ExprCallTest, ListsHoldTexts) {
    const Value list = Run("L('a', 'b')", true);
    // The list is an object holding a vector of strings, which is why it can be assigned to the
    // tags field below.
    ASSERT_TRUE(list.Is<engine::ObjectRef>());
    EXPECT_EQ(*list.Get<engine::ObjectRef>().As<std::vector<std::string>>(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Failure("L(1)"), "Only string lists are supported");
    EXPECT_THROW(Run("L(1)"), ExprInvalidCast);
    element->tags = {"old"};
    Run("tags = L('x', 'y')");
    // Plain assignment replaces the vector, so "old" is gone.
    EXPECT_EQ(element->tags, (std::vector<std::string>{"x", "y"}));
}

TEST_F(ExprCallTest, DelayQueuesTheUnevaluatedScript) {
    FakeEventQueue queue;
    queue.duty = 4;
    ExprHooks::SetEventQueue(&queue);
    // Verifying a Delay also asks the writer for a text of the context. Any text that is not empty
    // will do here.
    ExprHooks::SetContextWriter([](const ExprContext&) { return std::string("{}"); });

    struct Case {
        const char* script;
        bool queued;
        int duty;
    };
    // The due duty is the current 4 plus the delay, which is 1 when left out. Halves go to the
    // even number: 2.5 counts as 2 and gives 6, 3.5 counts as 4 and gives 8. A negative delay is
    // accepted and lands in the past.
    const Case cases[] = {
        {"Delay(prison = 1)", true, 5},
        {"Delay(prison = 1, 2.5)", true, 6},
        {"Delay(prison = 1, 3.5)", true, 8},
        {"Delay(prison = 1, -1)", true, 3},
    };
    for (const Case& c : cases) {
        queue.entries.clear();
        EXPECT_EQ(Run(c.script, true), Value(true)) << c.script;
        ASSERT_EQ(queue.entries.size(), 1u) << c.script;
        EXPECT_EQ(queue.entries[0].dutyToHappen, c.duty) << c.script;
        EXPECT_EQ(ExprDebugString(*queue.entries[0].expression), "(prison = 1)");
        // The entry keeps both scopes of the context, because the script needs them when it is
        // evaluated later.
        EXPECT_EQ(queue.entries[0].context.scopes.size(), 2u);
    }
    // Neither verifying nor queuing ran the delayed script; only evaluating the stored expression
    // with its stored context does.
    EXPECT_EQ(element->prison, 0);
    queue.entries[0].expression->eval(queue.entries[0].context);
    EXPECT_EQ(element->prison, 1);

    queue.entries.clear();
    {
        LogCapture log;
        // A delay of zero queues nothing and gives false, with a warning but no failure.
        EXPECT_EQ(Run("Delay(prison = 1, 0)", true), Value(false));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Delay invoked with zero delay value"));
    }
    EXPECT_TRUE(queue.entries.empty());

    EXPECT_EQ(Failure("Delay(a, b, c)"), "'Delay' extension has wrong number of params (given:3, needed:1-2)");
    EXPECT_EQ(Failure("Delay()"), "'Delay' extension has wrong number of params (given:0, needed:1-2)");
    // Verification reaches into the delayed script, so a bad path shows up now and not when the
    // entry falls due.
    EXPECT_EQ(Failure("Delay($nope)"), "No element nope at <root>");
    // An empty text from the writer means that the context cannot be written, and nothing is
    // queued.
    ExprHooks::SetContextWriter([](const ExprContext&) { return std::string(); });
    EXPECT_EQ(Failure("Delay(prison = 1)"), "Expr context not serializable");
    EXPECT_TRUE(queue.entries.empty());

    // No game running: nowhere to queue, and the script says so.
    ExprHooks::SetEventQueue(nullptr);
    // The writer works again, so the missing queue is the only cause left for the failure.
    ExprHooks::SetContextWriter([](const ExprContext&) { return std::string("{}"); });
    EXPECT_EQ(Failure("Delay(prison = 1)"), "Delay invoked without a running game");
}

TEST_F(ExprCallTest, DelayVerificationWritesTheContextAsAnObjectGraph) {
    FakeEventQueue queue;
    ExprHooks::SetEventQueue(&queue);
    element->child = std::make_shared<Element>();
    auto elements = std::make_shared<std::map<std::string, std::shared_ptr<Element>>>();
    (*elements)["e1"] = element->child;
    // The child is reachable both through the element and through the dictionary, and one scope is
    // none. The writer has to cope with both and still give a text.
    const ExprContext full{Ref(library), Ref(element), Value(), Ref(elements)};
    ASSERT_NE(ExprHooks::WriteContext(full), "");
    EXPECT_NE(ExprHooks::WriteContext(full).find("\"prison\""), std::string::npos);
    // The path starts at the dictionary key e1 and goes on to a field of the element stored there.
    EXPECT_EQ(expressions.Run(full, "Delay(e1.prison = 2)", true), Value(true));
    ASSERT_EQ(queue.entries.size(), 1u);
}

TEST(ExprParsedOrRawTest, ParsesOnceWhenMadeAndKeepsFailuresUnparsed) {
    {
        engine::LogCapture log;
        const ExprParsedOrRaw empty = ExprParsedOrRaw::Make("incident.a", "");
        // An empty text is left unparsed without an error, so nothing is logged.
        EXPECT_FALSE(empty.parsed);
        EXPECT_EQ(log.Records().size(), 0u);
        EXPECT_EQ(empty.ToString(), "EXPR[incident.a][][unparsed]");
    }
    const ExprParsedOrRaw good = ExprParsedOrRaw::Make("incident.b", "isActive=1;");
    ASSERT_TRUE(good.parsed);
    // The text after the last semicolon counts as an empty statement.
    EXPECT_EQ(ExprDebugString(*good.parsed), "{(isActive = 1); <empty>}");
    EXPECT_EQ(good.ToString(), "EXPR[incident.b][isActive=1;][parsed]");

    const ExprParsedOrRaw implicit = std::string("prison = 1");
    EXPECT_EQ(implicit.id, "(implicit)");
    // Appending joins the raw texts, parses the result anew and keeps the id. The added assignment
    // takes the place of the empty statement.
    const ExprParsedOrRaw extended = good + " prison = 2";
    EXPECT_EQ(extended.id, "incident.b");
    EXPECT_EQ(extended.raw, "isActive=1; prison = 2");
    EXPECT_EQ(ExprDebugString(*extended.parsed), "{(isActive = 1); (prison = 2)}");

    engine::LogCapture log;
    // A parse error does not escape from Make; it is logged with the id and the text. Running the
    // value then raises it as an exception.
    const ExprParsedOrRaw bad = ExprParsedOrRaw::Make("incident.c", "f(a,)");
    EXPECT_FALSE(bad.parsed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Exception for incident.c while parsing expression f(a,): Unexpected token [type: (sep)] value = )"));
    QuorvaneExpressions expressions;
    auto element = std::make_shared<Element>();
    EXPECT_THROW(bad.Run(expressions, ExprContext{Ref(element)}, true), ExprError);
    EXPECT_EQ(good.Run(expressions, ExprContext{Ref(element)}, true), Value(true));
}

TEST(ExprParsedOrRawTest, AFieldParsesTheTextStoredInIt) {
    auto element = std::make_shared<Element>();
    const engine::ObjectRef ref = engine::ObjectRef::Of(element);
    const engine::FieldInfo* field = ref.type()->FindField("script");
    ASSERT_NE(field, nullptr);
    // The field presents itself as a string although the member also holds a parsed tree. Setting
    // it parses the text at once, and getting it returns the text.
    EXPECT_EQ(field->type, engine::typeOf<std::string>());
    field->Set(ref, Value("prison = 4"));
    ASSERT_TRUE(element->script.parsed);
    EXPECT_EQ(field->Get(ref), Value("prison = 4"));
    QuorvaneExpressions expressions;
    element->script.Run(expressions, ExprContext{Ref(element)}, true);
    EXPECT_EQ(element->prison, 4);
}

TEST(ExprParsedOrRawTest, PreparseSwitchedOffLeavesTextsForTheRun) {
    ExprParsedOrRaw::SetPreparseSource([] { return false; });
    const ExprParsedOrRaw value = ExprParsedOrRaw::Make("x", "prison = 3");
    // Reset right after Make, so that the switch affects only this one value.
    ExprParsedOrRaw::SetPreparseSource(nullptr);
    EXPECT_FALSE(value.parsed);
    QuorvaneExpressions expressions;
    auto element = std::make_shared<Element>();
    // Run parses the raw text itself when no tree is stored, so the outcome is the same.
    EXPECT_EQ(value.Run(expressions, ExprContext{Ref(element)}, true), Value(std::int32_t{3}));
    EXPECT_EQ(element->prison, 3);
}

}  // namespace

// A scope known to the class registry by name is written with its class, so
// that a loaded game can make it again.
namespace {
class NamedScope {
public:
    static void Describe(engine::ClassBuilder<NamedScope>& c) { c.field("tag", &NamedScope::tag); }
    std::string tag = "t1";
};
}  // namespace
CR_REGISTER(NamedScope);

namespace {
TEST_F(ExprCallTest, AContextNamesTheClassesTheRegistryKnows) {
    // With no writer set, WriteContext falls back to its own JSON form.
    ExprHooks::SetContextWriter(nullptr);
    const std::string text = ExprHooks::WriteContext(ExprContext{Ref(std::make_shared<NamedScope>()), Ref(element)});
    // Searching backwards from position 0 can match only at the very start, so the class name has
    // to be the first key of the first scope.
    EXPECT_EQ(text.rfind("[{\"$type\":\"NamedScope\",", 0), 0u) << text;
    EXPECT_NE(text.find("\"t1\""), std::string::npos) << text;
}
}  // namespace
