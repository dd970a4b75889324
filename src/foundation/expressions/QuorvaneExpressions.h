#pragma once
// The scripting language of the data files: a tokenizer and a recursive-descent
// parser that turns a script into a tree of `IExpr` nodes, and the entry
// points that verify and evaluate such trees against a context of scopes.
//
//   QuorvaneExpressions expressions;
//   engine::reflect::Value result = expressions.Run(ExprContext{library, incident}, "isActive=1;", true);
//
// Parsing and evaluation are bounded: scripts longer than MaxScriptLength and
// nesting deeper than MaxNestingDepth fail with a message instead of
// exhausting the stack.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/ReflectFwd.h"
#include "foundation/expressions/ExprNodes.h"
#include "foundation/expressions/Lexer.h"

// The error marker's enumeration: a result that is ERROR means that nothing
// was found or that a node failed.
enum class ExpressionStatus { ERROR };
void Describe(engine::EnumBuilder<ExpressionStatus>& e);

// A function library without functions, for callers that have none.
class EmptyFuncLibrary {
public:
    static void Describe(engine::ClassBuilder<EmptyFuncLibrary>& c);
};

class QuorvaneExpressions {
public:
    using ExtensionFactory = std::function<ExprPtr(std::vector<ExprPtr>)>;

    static constexpr std::size_t MaxScriptLength = 256 * 1024;
    static constexpr int MaxNestingDepth = 256;

    QuorvaneExpressions();

    // Raises ExprError with the exact parse message on failure.
    ExprPtr Parse(std::string_view text);

    // A none text gives none without parsing; parse failures are raised.
    ExprValue Run(const ExprContext& context, const std::optional<std::string>& text, bool verify);
    ExprValue Run(const ExprContext& context, const std::string& text, bool verify);
    ExprValue Run(const ExprContext& context, const char* text, bool verify);
    // A none tree gives none.
    static ExprValue RunParsed(const ExprContext& context, const ExprPtr& tree, bool verify);

    // The shared error marker and the empty function library.
    static const ExprValue& ERROR();
    static const ExprValue& EMPTY_FUNC_LIB();

    // The nine token patterns, in the order they are tried.
    static const TokenPattern r1, r2, r3, r4, r5, r6, r7, r8, r9;

private:
    void Next();
    ExprPtr ExprList();
    ExprPtr LogicExpr();
    ExprPtr AritExpr();
    ExprPtr Expr();
    ExprPtr Digit();
    std::vector<std::string> Ident();
    static std::string Text(std::string_view part);
    void Expect(std::string_view text);
    void ExpectType(std::string_view type);
    [[noreturn]] void UnexpectedPrimary() const;

    Lexer lexer;
    std::optional<TokenEnumerator> tokens;
    bool hasMoreTokens = false;
    Token currentToken;
    int depth_ = 0;
    std::map<std::string, ExtensionFactory, std::less<>> extensions;
};
