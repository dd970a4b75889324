/*
 * Evaluates script texts against a context of scopes and checks reads, assignments, operators,
 * random choices and statement lists. A script can go wrong in two ways that the tests keep apart:
 * some cases give an error marker as the value, others throw. Failure collects the message that
 * verification reports for the same mistakes. Random draws come from a scripted source, so a test
 * pushes the draws it needs before running the script and can check afterwards that they were used
 * up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/foundation/expressions/ExprTestFixtures.h"
#include "engine/log/Log.h"
#include "foundation/expressions/ExprErrors.h"
#include "foundation/testing/ScriptedRandomSource.h"

using namespace exprfixture;
using engine::Value;

namespace {

class ExprEvalTest : public ScriptTest {
protected:
    ScriptedRandomSource random;
    // Must be declared after random: members are destroyed in reverse order, so the source is
    // still alive when this guard goes away.
    ScopedSharedRandom installRandom{random};
};

TEST_F(ExprEvalTest, PathsTryScopesInOrderAndNamePartsThatAreMissing) {
    // The library lacks "child"; the element holds it as none, which counts as found.
    EXPECT_TRUE(Run("$child").IsNone());
    // Unverified, a missing part gives the error marker; verification names the part and the path
    // walked up to it.
    EXPECT_TRUE(IsError(Run("$name")));
    EXPECT_EQ(Failure("$name"), "No element name at <root>");
    element->child = std::make_shared<Element>();
    EXPECT_EQ(Failure("$child.child.z"), "No element z at child.child");
    element->child->prison = 9;
    EXPECT_EQ(Run("$child.prison"), Value(std::int32_t{9}));
    element->SetSpeed(2.5f);
    EXPECT_EQ(Run("$speed"), Value(2.5f));

    // Fields before dictionary entries; a dictionary scope answers its keys.
    auto numbers = std::make_shared<Numbers>(Numbers{{"prison", 1.0f}, {"only", 3.0f}});
    const ExprContext dictionaryFirst{Ref(numbers), Ref(element)};
    // Both scopes have a prison, 1 in the dictionary and 0 in the element, so the result shows
    // that the first scope holding the name wins.
    EXPECT_EQ(Run(dictionaryFirst, "$prison"), Value(1.0f));
    EXPECT_EQ(Run(dictionaryFirst, "$only"), Value(3.0f));
    const ExprContext elementFirst{Ref(element), Ref(numbers)};
    EXPECT_EQ(Run(elementFirst, "$prison"), Value(std::int32_t{0}));

    // A none scope finds nothing for a read.
    const ExprContext withNone{Value(), Ref(element)};
    EXPECT_EQ(Run(withNone, "$n"), Value(std::int32_t{2}));
}

TEST_F(ExprEvalTest, AssignmentWritesTheFirstScopeThatTakesIt) {
    // The result is the converted value, Int32 2, and not the Single that the literal stands for.
    EXPECT_EQ(Run("prison = 2"), Value(std::int32_t{2}));
    EXPECT_EQ(element->prison, 2);

    auto numbers = std::make_shared<Numbers>();
    const ExprContext dictionaryFirst{Ref(numbers), Ref(element)};
    // The dictionary is empty, yet it takes the assignment by adding the key. The element behind
    // it is therefore not reached.
    EXPECT_EQ(Run(dictionaryFirst, "prison = 3"), Value(3.0f));
    EXPECT_EQ(numbers->at("prison"), 3.0f);
    EXPECT_EQ(element->prison, 2);

    EXPECT_TRUE(IsError(Run("nowhere = 1")));
    element->child = std::make_shared<Element>();
    Run("child.hp = 1.5");
    EXPECT_EQ(element->child->hp, 1.5f);
    Run("speed = 4");
    EXPECT_EQ(element->Speed(), 4.0f);

    // "=" reaching a none scope or a none parent is a null reference.
    const ExprContext withNone{Value(), Ref(element)};
    EXPECT_THROW(Run(withNone, "prison = 1"), ExprNullReference);
    element->child.reset();
    EXPECT_THROW(Run("child.hp = 1"), ExprNullReference);
}

TEST_F(ExprEvalTest, PropertyScriptsConvertToTheDeclaredTypes) {
    // 1 or more sets true without drawing: a draw of exactly 1 must not turn it off.
    EXPECT_EQ(Run("isActive=1;"), Value(true));
    EXPECT_TRUE(element->isActive);
    EXPECT_EQ(random.DrawCount(), 0);

    struct Chance {
        const char* script;
        float draw;
        bool expected;
    };
    // The flag becomes true when the draw is below the chance: 0.2 is below 0.25, but 0.25 is not.
    // A chance of 0 thus stays false even for a draw of 0.
    const Chance chances[] = {{"isActive=0.25", 0.2f, true}, {"isActive=0.25", 0.25f, false},
                              {"isActive=0", 0.0f, false},     {"isActive=0.999", 1.0f, false}};
    for (const Chance& c : chances) {
        random.PushValues({c.draw});
        Run(c.script);
        EXPECT_EQ(element->isActive, c.expected) << c.script << " draw " << c.draw;
    }
    Run("isActive=-1");  // below 0 never draws
    EXPECT_FALSE(element->isActive);
    EXPECT_TRUE(random.Exhausted());

    EXPECT_EQ(Run("prison = 1;"), Value(std::int32_t{1}));
    random.PushValues({0.5f});
    Run("hp = [0.1, 0.5];");
    // A draw of 0.5 lies halfway through the range: 0.1 + 0.5 * 0.4 = 0.3.
    EXPECT_FLOAT_EQ(element->hp, 0.3f);

    struct Case {
        const char* script;
        std::function<bool(const Element&)> check;
    };
    // Numbers assigned to integer fields are cut toward zero, so 2.9 gives 2 and -2.9 gives -2.
    // Texts for a bool may differ in case and have blanks around them, while enum names must match
    // exactly. A single text assigned to a list replaces its whole content.
    const Case cases[] = {
        {"prison = 2.9", [](const Element& e) { return e.prison == 2; }},
        {"prison = -2.9", [](const Element& e) { return e.prison == -2; }},
        {"big = 3.7", [](const Element& e) { return e.big == 3; }},
        {"onsiteItemType= SEARCH", [](const Element& e) { return e.onsiteItemType == ItemType::SEARCH; }},
        {"isActive = ' TRUE '", [](const Element& e) { return e.isActive; }},
        {"isActive = 'false'", [](const Element& e) { return !e.isActive; }},
        {"label = 'a b'", [](const Element& e) { return e.label == "a b"; }},
        {"tags = 'x'", [](const Element& e) { return e.tags == std::vector<std::string>{"x"}; }},
    };
    element->tags = {"p", "q"};
    for (const Case& c : cases) {
        Run(c.script);
        EXPECT_TRUE(c.check(*element)) << c.script;
    }

    // No conversion: the field keeps its value and the scope gives ERROR.
    EXPECT_TRUE(IsError(Run("weight = 1")));
    EXPECT_EQ(element->weight, 0.0);
    EXPECT_TRUE(IsError(Run("label = 1")));
    // Texts that name nothing fail.
    EXPECT_THROW(Run("onsiteItemType = search"), ExprInvalidCast);
    EXPECT_THROW(Run("isActive = 'yes'"), ExprInvalidCast);
    // A number too large for the field throws instead of being stored as some other value.
    EXPECT_THROW(Run("prison = 1e30"), std::exception);
}

TEST_F(ExprEvalTest, CompoundAssignmentConvertsToTheCurrentType) {
    struct Case {
        const char* script;
        std::int32_t expected;
    };
    // The right side is converted first, with halves going to the even number: 1.5 and 2.5 both
    // become 2, so each gives 4, and 0.5 becomes 0 and leaves n at 2. This differs from plain
    // assignment, which cuts the fraction off. A true comparison counts as 1.
    const Case cases[] = {{"n += 1", 3}, {"n += 1.5", 4}, {"n += 2.5", 4}, {"n -= 1", 1}, {"n -= 0.5", 2},
                          {"n += 'x' == 'x'", 3}};
    for (const Case& c : cases) {
        element->n = 2;
        Run(c.script);
        EXPECT_EQ(element->n, c.expected) << c.script;
    }

    element->n = 2147483647;
    Run("n += 1");  // integers wrap around
    EXPECT_EQ(element->n, -2147483647 - 1);

    element->hp = 1.0f;
    Run("hp -= 0.25");
    EXPECT_EQ(element->hp, 0.75f);
    element->weight = 1.0;
    Run("weight += 0.5");
    EXPECT_EQ(element->weight, 1.5);
    Run("big -= 2");
    EXPECT_EQ(element->big, -2);

    element->tags = {"p"};
    // On a list += appends, and the result is the appended text, not the list.
    EXPECT_EQ(Run("tags += 'a'"), Value("a"));
    EXPECT_EQ(element->tags, (std::vector<std::string>{"p", "a"}));

    EXPECT_TRUE(IsError(Run("label += 'x'")));
    EXPECT_TRUE(IsError(Run("missing += 1")));
    EXPECT_THROW(Run("child += 1"), ExprNullReference);
    EXPECT_THROW(Run("n += 'abc'"), ExprInvalidCast);
}

TEST_F(ExprEvalTest, ArithmeticIsRightAssociativeAndTypeStrict) {
    element->a = 10.0f;
    element->b = 3.0f;
    element->c = 2.0f;
    // The right part is grouped first, 10 - (3 + 2) = 5, where reading from the left would give 9.
    // Scripts need braces to get that, as below.
    EXPECT_EQ(Run("10 - 3 + 2"), Value(5.0f));
    EXPECT_EQ(Run("$a - $b + $c"), Value(5.0f));
    EXPECT_EQ(Run("{10 - 3} + 2"), Value(9.0f));
    element->prison = 3;
    EXPECT_EQ(Run("$prison + $five"), Value(std::int32_t{8}));

    // Both operands must have the same type, and a literal is a Single, so an Int32 field cannot
    // be added to one. Two Int32 operands work and give an Int32.
    EXPECT_THROW(Run("$prison + 1"), ExprInvalidCast);
    EXPECT_EQ(Failure("$prison + 1"), "Type mismatch for arithmetical operator -- Int32 and Single");
    EXPECT_EQ(Failure("$label + 1"), "Unsupported operand 1 type -- String");
    EXPECT_EQ(Failure("1 + $label"), "Unsupported operand 2 type -- String");
    // An operand of an unsupported type gives the error marker, unlike a mismatch between two
    // number types, which throws.
    EXPECT_TRUE(IsError(Run("$label + 1")));
    EXPECT_THROW(Run("$child + 1"), ExprNullReference);
}

TEST_F(ExprEvalTest, Comparisons) {
    element->prison = 3;
    struct Case {
        const char* script;
        bool expected;
    };
    const Case cases[] = {{"2 < 3", true},          {"3 <= 3", true},          {"2 > 3", false},
                          {"'a' == 'a'", true},     {"'a' == 'A'", false},     {"$prison < $five", true},
                          {"$big == $prison", false}, {"$prison >= $five", false}};
    for (const Case& c : cases) EXPECT_EQ(Run(c.script), Value(c.expected)) << c.script;

    // Texts can be tested for equality, case included, but ordering them gives the error marker.
    // Operands of different types throw instead.
    EXPECT_TRUE(IsError(Run("'a' < 'b'")));
    EXPECT_EQ(Failure("'a' < 'b'"), "Wrong comparison '<' for two strings");
    EXPECT_EQ(Failure("$prison < 5"), "Type mismatch for logical operator < [Int32 -- Single]");
    EXPECT_THROW(Run("$prison < 5"), ExprInvalidCast);
    EXPECT_THROW(Run("$flag == 1"), ExprInvalidCast);
    EXPECT_THROW(Run("1 == 1 == 1"), ExprInvalidCast);  // 1 == (a bool)
    EXPECT_THROW(Run("$child == 1"), ExprNullReference);
    // Verification checks the operands themselves too.
    EXPECT_EQ(Failure("$nope == 1"), "No element nope at <root>");
}

TEST_F(ExprEvalTest, RangesAndWeightedChoicesDrawFromTheSharedSource) {
    random.PushValues({0.7f});
    EXPECT_EQ(Run("[1, 1]"), Value(1.0f));
    // The draw scales the distance between the ends, so 1 gives 2 + 1 * 2 = 4 and the upper end
    // can be reached.
    random.PushValues({1.0f});
    EXPECT_EQ(Run("[2, 4]"), Value(4.0f));
    random.PushValues({0.0f});
    EXPECT_EQ(Run("[2, 4]"), Value(2.0f));
    // An integer start is not used as a range: the run gives prison's value back unchanged, and no
    // draw is scripted for it.
    EXPECT_EQ(Run("[$prison, 2]"), Value(std::int32_t{0}));
    EXPECT_EQ(Failure("[$prison, 2]"), "Invalid type [Int32] at range start");
    EXPECT_EQ(Failure("[2, 'x']"), "Invalid type [String] at range end");

    struct Case {
        const char* script;
        float draw;
        Value expected;
    };
    // The draw is scaled by the sum of the weights: 0.8 of 4 is 3.2, past the 3 of a, so b is
    // chosen. A draw of exactly 1 still picks a and not the zero-weight b. If all weights are 0
    // the result is none, although a draw is used up.
    const Case cases[] = {
        {"[0 : 'a' | 0 : 'b']", 0.5f, Value()},
        {"[1 : 'a' | 0 : 'b']", 1.0f, Value("a")},
        {"[0.3 : 'a' | 0.7 : 'b']", 0.2f, Value("a")},
        {"[0.3 : 'a' | 0.7 : 'b']", 0.5f, Value("b")},
        {"[3 : 'a' | 1 : 'b']", 0.8f, Value("b")},
    };
    for (const Case& c : cases) {
        random.PushValues({c.draw});
        EXPECT_EQ(Run(c.script), c.expected) << c.script << " draw " << c.draw;
    }
    EXPECT_TRUE(Run("[$prison : 'a']").IsNone());  // a weight that is no float

    // Only the chosen value is evaluated.
    random.PushValues({0.9f});
    Run("[0.5 : {prison = 7} | 0.5 : {n = 9}]");
    EXPECT_EQ(element->prison, 0);
    EXPECT_EQ(element->n, 9);

    // The message names each type once, in the order found, so the second String is not repeated.
    EXPECT_EQ(Failure("[1 : 'a' | 1 : 2 | 1 : 'c']"), "Range has non-homogenous types [String, Single]");
    EXPECT_EQ(Failure("[$prison : 'a' | $label : 'b']"), "Range has not float types as probabilities [Int32, String]");
    EXPECT_TRUE(random.Exhausted());
}

TEST_F(ExprEvalTest, StatementListsStopAtTheErrorMarker) {
    // The failed read ends the list, so the assignment after it never runs.
    EXPECT_TRUE(IsError(Run("$missing; prison = 5")));
    EXPECT_EQ(element->prison, 0);
    // The list gives the value of its last real statement; the empty one after the final semicolon
    // does not replace it. A list of nothing but empty statements gives none.
    EXPECT_EQ(Run("prison = 5; n = 1;"), Value(std::int32_t{1}));
    EXPECT_TRUE(Run(";;").IsNone());
    EXPECT_EQ(Failure("prison = 1; $nope"), "No element nope at <root>");
    EXPECT_EQ(element->prison, 5);  // verification writes nothing
    // A failure leaves the writes made before it.
    EXPECT_THROW(Run("prison = 6; $prison < 1"), ExprInvalidCast);
    EXPECT_EQ(element->prison, 6);
}

TEST_F(ExprEvalTest, EntryPointsGiveNoneForNoScript) {
    // A missing text, a null pointer, a missing tree and an empty text all count as no script and
    // give none, even when verification is asked for.
    EXPECT_TRUE(expressions.Run(context, std::optional<std::string>(), true).IsNone());
    EXPECT_TRUE(expressions.Run(context, static_cast<const char*>(nullptr), true).IsNone());
    EXPECT_TRUE(QuorvaneExpressions::RunParsed(context, nullptr, true).IsNone());
    EXPECT_TRUE(Run("").IsNone());
    EXPECT_THROW(Run("f(a,)"), ExprError);
}

}  // namespace

namespace {

TEST_F(ExprEvalTest, TreesAtTheNestingLimitVerifyAndEvaluate) {
    std::string chain = "1";
    // Operators group to the right, so each added term nests one level deeper. Both verification
    // and evaluation have to get through 200 levels, and the sum is 201.
    for (int i = 0; i < 200; ++i) chain += " + 1";
    EXPECT_EQ(Run(chain, true), Value(201.0f));
    // Each pair of braces passes the inner value outward, so the assigned Int32 3 comes back
    // through all 120 levels.
    const std::string nested = std::string(120, '{') + "prison = 3" + std::string(120, '}');
    EXPECT_EQ(Run(nested, true), Value(std::int32_t{3}));
}

}  // namespace
