/*
 * Checks how script text becomes tokens and then a tree, by comparing printed forms with expected
 * strings. Tokens() runs a lexer set up with the patterns r1 to r9, while Shape() and ParseError()
 * drive a full parser and print the tree or the failure message. Beyond grammar, the tests pin
 * down positions, lazy tokenizing, reuse of a parser after a failure, and the limits on nesting
 * and script length.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/expressions/ExprErrors.h"
#include "foundation/expressions/QuorvaneExpressions.h"

namespace {

// Prints each token as its type followed by the text in quotes. The order of the definitions is
// part of what is tested, so keep it when adding one. Both text patterns share the type (tx), so
// the output does not tell which of them matched.
std::string Tokens(const std::string& text) {
    Lexer lexer;
    lexer.AddDefinition(TokenDefinition("(tx)", QuorvaneExpressions::r1));
    // The true flag keeps white space out of the result, which is why no expected string contains
    // (ws). The position test below leaves the flag off and does count those tokens.
    lexer.AddDefinition(TokenDefinition("(ws)", QuorvaneExpressions::r2, true));
    lexer.AddDefinition(TokenDefinition("(tx)", QuorvaneExpressions::r3));
    lexer.AddDefinition(TokenDefinition("(nr)", QuorvaneExpressions::r4));
    lexer.AddDefinition(TokenDefinition("(log)", QuorvaneExpressions::r5));
    lexer.AddDefinition(TokenDefinition("(log)", QuorvaneExpressions::r6));
    lexer.AddDefinition(TokenDefinition("(op)", QuorvaneExpressions::r7));
    lexer.AddDefinition(TokenDefinition("(arit)", QuorvaneExpressions::r8));
    lexer.AddDefinition(TokenDefinition("(sep)", QuorvaneExpressions::r9));
    std::string out;
    for (const Token& token : lexer.Tokenize(text).ToVector()) {
        if (!out.empty()) out += ' ';
        out += token.Type() + "'" + std::string(token.Text()) + "'";
    }
    return out;
}

// Returns the failure message, or the tree behind a "parsed: " prefix, so a script that parses
// against expectation shows its shape in the failed comparison. Exceptions other than ExprError
// are not caught here.
std::string ParseError(const std::string& text) {
    QuorvaneExpressions parser;
    try {
        ExprPtr tree = parser.Parse(text);
        return "parsed: " + ExprDebugString(*tree);
    } catch (const ExprError& e) {
        return e.what();
    }
}

// Meant for text that should parse: a failure is thrown out of here and ends the calling test.
std::string Shape(const std::string& text) {
    QuorvaneExpressions parser;
    return ExprDebugString(*parser.Parse(text));
}

TEST(LexerTest, PatternsMatchLeftmostGreedyInDefinitionOrder) {
    struct Case {
        const char* text;
        const char* tokens;
    };
    // A minus depends on its surroundings: in "x-5" it belongs to the name, in "x - 5" it stands
    // alone, and in "x -5" it is the sign of the number. A plus is not taken as a sign, so "+5"
    // gives two tokens. Braces stay in the name for forms such as "tag{1.25}" and "tag{10}", but
    // "tag{12.5}" falls apart into four tokens before the end token.
    const Case cases[] = {
        {"x-5", "(tx)'x-5' (end)''"},
        {"x - 5", "(tx)'x' (arit)'-' (nr)'5' (end)''"},
        {"x -5", "(tx)'x' (nr)'-5' (end)''"},
        {"x-=1", "(tx)'x-' (op)'=' (nr)'1' (end)''"},
        {"a&b_2-c", "(tx)'a&b_2-c' (end)''"},
        {"tag{+0.5}", "(tx)'tag{+0.5}' (end)''"},
        {"tag{1.25}", "(tx)'tag{1.25}' (end)''"},
        {"tag{10}", "(tx)'tag{10}' (end)''"},
        {"tag{-.5}", "(tx)'tag{-.5}' (end)''"},
        {"tag{12.5}", "(tx)'tag' (sep)'{' (nr)'12.5' (sep)'}' (end)''"},
        {"tag{1.}", "(tx)'tag' (sep)'{' (nr)'1' (sep)'.' (sep)'}' (end)''"},
        {"1.5.2", "(nr)'1.5' (sep)'.' (nr)'2' (end)''"},
        {"3.", "(nr)'3' (sep)'.' (end)''"},
        {"a==b", "(tx)'a' (log)'==' (tx)'b' (end)''"},
        {"a<=b>c", "(tx)'a' (log)'<=' (tx)'b' (log)'>' (tx)'c' (end)''"},
        {"a+=b", "(tx)'a' (op)'+=' (tx)'b' (end)''"},
        {"+5", "(arit)'+' (nr)'5' (end)''"},
        {"'it''s'", "(tx)''it'' (tx)''s'' (end)''"},
        {"'a\nb'", "(tx)''a\nb'' (end)''"},
        {"[0.3:'a'|$x.y]", "(sep)'[' (nr)'0.3' (sep)':' (tx)''a'' (sep)'|' (sep)'$' (tx)'x' (sep)'.' (tx)'y' (sep)']' (end)''"},
        {"a\xC2\xA0" "b", "(tx)'a' (tx)'b' (end)''"},  // a no-break space is white space
        {"", "(end)''"},
    };
    for (const Case& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

TEST(LexerTest, PositionsAndTextFormCountLinesOnceAndColumnsAfterTheBreak) {
    Lexer lexer;
    lexer.AddDefinition(TokenDefinition("(ws)", QuorvaneExpressions::r2));
    lexer.AddDefinition(TokenDefinition("(tx)", QuorvaneExpressions::r3));
    // White space is kept here, so the text gives ab, white space, cd, white space, ef and the end
    // token: six in all. The carriage return and the line feed count as one character each, which
    // puts cd at 2 + 2 + 2 = 6. Lines start at 1 and columns at 0.
    const std::vector<Token> tokens = lexer.Tokenize("ab\r\n  cd\n\nef").ToVector();
    ASSERT_EQ(tokens.size(), 6u);
    EXPECT_EQ(tokens[2].ToString(), R"x(Token: { Type: "(tx)", Value: "cd", Position: { Index: "6", Line: "2", Column: "2" } })x");
    // Two breaks in one white-space token count as one line; the column counts
    // what follows the first break.
    EXPECT_EQ(tokens[4].Position().Line, 3);
    EXPECT_EQ(tokens[4].Position().Column, 1);
    EXPECT_EQ(tokens[5].Type(), "(end)");
    EXPECT_FALSE(tokens[5].Value().has_value());
    // The end token sits one past the last character, so its index equals the text length of 12.
    EXPECT_EQ(tokens[5].Position().Index, 12);

    // Works on a copy. ToString() is called before and after SetValue(), so a text form remembered
    // from the first call would be caught here.
    Token token = tokens[0];
    const std::string before = token.ToString();
    token.SetValue(std::string("zz"));
    EXPECT_NE(token.ToString(), before);
    EXPECT_NE(token.ToString().find("Value: \"zz\""), std::string::npos);
}

TEST(LexerTest, SequenceIsLazyAndReEnumerable) {
    Lexer lexer;
    lexer.AddDefinition(TokenDefinition("(tx)", QuorvaneExpressions::r3));
    const TokenSequence sequence = lexer.Tokenize("ab!");
    TokenEnumerator first = sequence.GetEnumerator();
    ASSERT_TRUE(first.MoveNext());  // the failure waits until the consumer reaches "!"
    EXPECT_EQ(first.Current().Text(), "ab");
    EXPECT_THROW(first.MoveNext(), ExprError);
    // A new enumerator starts again from the first character and is not affected by the failure
    // the first one ran into.
    TokenEnumerator second = sequence.GetEnumerator();
    ASSERT_TRUE(second.MoveNext());
    EXPECT_EQ(second.Current().Text(), "ab");
}

TEST(ParserTest, TreeShapes) {
    struct Case {
        const char* text;
        const char* shape;
    };
    // Operators of the same kind group to the right: "a - b + c" becomes a - (b + c), so 5 - 2 + 1
    // is read as 5 - 3. Arithmetic binds tighter than comparison, and braces do the grouping, as
    // in "{1 - 2} + 3". A trailing semicolon leaves an <empty> last statement, while a block with
    // one statement collapses into that statement.
    const Case cases[] = {
        {"", "<empty>"},
        {" \t\n ", "<empty>"},
        {"isActive=1;", "{(isActive = 1); <empty>}"},
        {"{}", "<empty>"},
        {"{a}", "'a'"},
        {"a; {b; c}; d", "{'a'; {'b'; 'c'}; 'd'}"},
        {"a - b + c", "('a' - ('b' + 'c'))"},
        {"{1 - 2} + 3", "((1 - 2) + 3)"},
        {"a < b == c", "('a' < ('b' == 'c'))"},
        {"x = a + b < c", "(x = (('a' + 'b') < 'c'))"},
        {"1 + x = 2", "(1 + (x = 2))"},
        {"$a . b", "$a.b"},
        {"$'a b'.c", "$a b.c"},
        {"a.b", "'a.b'"},
        {"'a b'", "'a b'"},
        {"'it''s'", "parse error"},
        {"a.b(1, $c)", "a.b(1, $c)"},
        {"f()", "f()"},
        {"hp = [0.1, 0.5];", "{(hp = [0.1, 0.5]); <empty>}"},
        {"[0.3 : 'a' | 0.7 : 'b']", "[0.3 : 'a' | 0.7 : 'b']"},
        {"n -= -1.5", "(n -= -1.5)"},
        {"Delay.x(1)", "Delay(1)"},
        {"Delay(x = 1, 2)", "Delay((x = 1), 2)"},
        {"If($f, L('a', 'b'), L())", "If($f, L('a', 'b'), L())"},
        {"tag{+0.5} = 1", "(tag{+0.5} = 1)"},
        {"x =", "(x = <empty>)"},
    };
    for (const Case& c : cases) {
        // "parse error" is a marker in the table, not a printed tree. The rfind call with position
        // 0 tests whether the result starts with "parsed: ", so whatever the message says, the
        // case passes as long as parsing failed.
        if (std::string(c.shape) == "parse error") {
            EXPECT_NE(ParseError(c.text).rfind("parsed: ", 0), 0u) << c.text;
        } else {
            EXPECT_EQ(Shape(c.text), c.shape) << c.text;
        }
    }
}

TEST(ParserTest, FailuresCarryTheExactMessages) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Messages are compared in full, so a change of wording breaks these cases. The end token has
    // no text, which leaves a gap in the message when input stops early: "f(a" reports "Unexpected
    // token , expected )". In "a\n  ! b" the symbol has index 4 over the whole text but column 2
    // on its own line.
    const Case cases[] = {
        {"x -5", "Unexpected token (nr) [v = '-5'], expected of type (end)"},
        {"a ! b", "Unrecognized symbol '!' at index 2 (line 1, column 2)."},
        {"a\n  ! b", "Unrecognized symbol '!' at index 4 (line 2, column 2)."},
        {"f(a,)", "Unexpected token [type: (sep)] value = )"},
        {"f(a; b)", "Unexpected token ;, expected )"},
        {"f(a", "Unexpected token , expected )"},
        {"[1 2]", "Unexpected token [type: (nr)] value = 2"},
        {"[1, 2", "Unexpected token , expected ]"},
        {"[1 : 'a' | 2 'b']", "Unexpected token 'b', expected :"},
        {"tag{12.5}", "Unexpected token (sep) [v = '{'], expected of type (end)"},
        {"(1 + 2)", "Unexpected token [type: (sep)] value = ("},
        {"\xEF\xBC\x88" "1\xEF\xBC\x89", "Unexpected token [type: (sep)] value = ("},
        {"$a.b = 1", "Unexpected token (op) [v = '='], expected of type (end)"},
        {"$a.", "Unexpected token "},
        {"$a.5", "Unexpected token 5"},
        {"$", "Unexpected EOF"},
        {"{a", "Unexpected token , expected }"},
        {"a }", "Unexpected token (sep) [v = '}'], expected of type (end)"},
        {"x = \xC3\xA9", "Unrecognized symbol '\xC3\xA9' at index 4 (line 1, column 4)."},
        {"a = 'open", "Unrecognized symbol ''' at index 4 (line 1, column 4)."},
        // Positions count characters, not bytes.
        {"'\xC3\xA9t\xC3\xA9' !", "Unrecognized symbol '!' at index 6 (line 1, column 6)."},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseError(c.text), c.message) << c.text;
}

TEST(ParserTest, OneInstanceParsesManyTextsAndRecoversAfterAFailure) {
    // The first call fails in the middle of an argument list. Tokens or nesting depth left over
    // from it would spoil the two parses that follow on the same object.
    QuorvaneExpressions parser;
    EXPECT_THROW(parser.Parse("f(a,)"), ExprError);
    EXPECT_EQ(ExprDebugString(*parser.Parse("a; b")), "{'a'; 'b'}");
    EXPECT_EQ(ExprDebugString(*parser.Parse("$c")), "$c");
}

TEST(ParserTest, HostileScriptsFailCleanly) {
    // A long quoted text is legitimate and must neither recurse nor fail.
    const std::string longText(100000, 'q');
    EXPECT_EQ(Shape("text = '" + longText + "'"), "(text = '" + longText + "')");

    const std::string nested = std::string(10000, '{') + "a" + std::string(10000, '}');
    EXPECT_EQ(ParseError(nested), "Script nested too deeply (more than 256 levels)");

    // No brackets are needed to nest: since operators group to the right, each added " + a" puts
    // the tree one level deeper.
    std::string chain = "a";
    for (int i = 0; i < 10000; ++i) chain += " + a";
    EXPECT_EQ(ParseError(chain), "Script nested too deeply (more than 256 levels)");

    // The calls are never closed, yet the nesting message is expected, so the limit has to strike
    // before the parser reaches the end of the text and misses a bracket.
    std::string calls;
    for (int i = 0; i < 10000; ++i) calls += "f(";
    EXPECT_EQ(ParseError(calls), "Script nested too deeply (more than 256 levels)");

    std::string big;
    while (big.size() < 1024 * 1024) big += "isActive = 1;";
    // Compares just the start of the message, leaving what follows the bracket free to vary.
    EXPECT_EQ(ParseError(big).rfind("Script too long (", 0), 0u);

    // Nesting within the limit still parses.
    EXPECT_EQ(Shape(std::string(100, '{') + "a" + std::string(100, '}')), "'a'");
}

}  // namespace
