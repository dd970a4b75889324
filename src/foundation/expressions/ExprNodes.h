#pragma once
// The nodes of a parsed script. Trees are immutable after parsing, hold no
// evaluation state and may be evaluated any number of times, against any
// context.
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/reflect/Value.h"

namespace engine {
struct MethodInfo;
}

using ExprValue = engine::Value;
// The run-time type of a value; nullptr for none.
using ExprType = const engine::TypeInfo*;

// The scopes a script runs against, in lookup order (a function library, the
// invoking object, its owner, ...). A single object is a context of one scope.
// Its constructors are in ExprEval.cpp: copying the values instantiates the
// value type's variant copy in every file that includes this header.
struct ExprContext {
    ExprContext() = default;
    ExprContext(std::initializer_list<engine::Value> list);
    explicit ExprContext(std::vector<engine::Value> list);

    std::vector<engine::Value> scopes;
};

class IExpr {
public:
    virtual ~IExpr() = default;
    virtual ExprType getReturnType(const ExprContext& context) const = 0;
    virtual ExprValue eval(const ExprContext& context) const = 0;
    // Raises ExprError with a message when the node is not acceptable.
    virtual void verify(const ExprContext& context) const = 0;
    // Appends the node's debug form (see ExprDebugString).
    virtual void Describe(std::string& out) const = 0;
};

using ExprPtr = std::shared_ptr<IExpr>;

// A compact text form of a tree, for tests and diagnostics: numbers as
// shortest floats, texts quoted, reads as $a.b, operators in parentheses,
// statement lists in braces, "<empty>" for an empty statement.
std::string ExprDebugString(const IExpr& expr);

class Const : public IExpr {
public:
    explicit Const(ExprValue value) : value(std::move(value)) {}
    ExprType getReturnType(const ExprContext& context) const override;
    ExprValue eval(const ExprContext& context) const override;
    void verify(const ExprContext& context) const override;
    void Describe(std::string& out) const override;
    ExprValue value;
};

class Empty : public IExpr {
public:
    ExprType getReturnType(const ExprContext& context) const override;
    ExprValue eval(const ExprContext& context) const override;
    void verify(const ExprContext& context) const override;
    void Describe(std::string& out) const override;
};

class Ident : public IExpr {
public:
    explicit Ident(std::vector<std::string> props) : props(std::move(props)) {}
    ExprType getReturnType(const ExprContext& context) const override;
    ExprValue eval(const ExprContext& context) const override;
    void verify(const ExprContext& context) const override;
    void Describe(std::string& out) const override;

    // One path in one scope; ERROR when a part is not found.
    static ExprValue getPropertyByPath(const ExprValue& object, std::span<const std::string> parts);
    // One path over the scopes: the first result that is not ERROR.
    static ExprValue getProp(const ExprContext& context, std::span<const std::string> parts);

    std::vector<std::string> props;
};

class ExprList : public IExpr {
public:
    explicit ExprList(std::vector<ExprPtr> expr) : expr(std::move(expr)) {}
    ExprType getReturnType(const ExprContext& context) const override;
    ExprValue eval(const ExprContext& context) const override;
    void verify(const ExprContext& context) const override;
    void Describe(std::string& out) const override;
    std::vector<ExprPtr> expr;
};

class Operator : public IExpr {
public:
    Operator(std::shared_ptr<Ident> where, ExprPtr what, std::string type)
        : where(std::move(where)), what(std::move(what)), type(std::move(type)) {}
    ExprType getReturnType(const ExprContext& context) const override;
    ExprValue eval(const ExprContext& context) const override;
    void verify(const ExprContext& context) const override;
    void Describe(std::string& out) const override;

    ExprValue tryEvalAtScope(const ExprValue& scope, const ExprValue& value) const;
    ExprValue setValueAtScope(const ExprValue& scope, const ExprValue& value) const;
    // The value converted to a declared type; false when it does not convert
    // (the place is then not written). Raises for texts that name nothing.
    static bool tryConvert(const ExprValue& value, ExprType type, ExprValue& converted);

    std::shared_ptr<Ident> where;
    ExprPtr what;
    std::string type;
};

class ArithmeticalOperator : public IExpr {
public:
    ArithmeticalOperator(ExprPtr operand1, ExprPtr operand2, std::string type)
        : operand1(std::move(operand1)), operand2(std::move(operand2)), type(std::move(type)) {}
    ExprType getReturnType(const ExprContext& context) const override;
    ExprValue eval(const ExprContext& context) const override;
    void verify(const ExprContext& context) const override;
    void Describe(std::string& out) const override;
    ExprPtr operand1, operand2;
    std::string type;
};

class LogOperator : public IExpr {
public:
    LogOperator(ExprPtr operand1, ExprPtr operand2, std::string type)
        : operand1(std::move(operand1)), operand2(std::move(operand2)), type(std::move(type)) {}
    ExprType getReturnType(const ExprContext& context) const override;
    ExprValue eval(const ExprContext& context) const override;
    void verify(const ExprContext& context) const override;
    void Describe(std::string& out) const override;

    static bool isInt(ExprType type);
    static bool isFloat(ExprType type);

    ExprPtr operand1, operand2;
    std::string type;
};

class Range : public IExpr {
public:
    Range(ExprPtr from, ExprPtr to) : from(std::move(from)), to(std::move(to)) {}
    ExprType getReturnType(const ExprContext& context) const override;
    ExprValue eval(const ExprContext& context) const override;
    void verify(const ExprContext& context) const override;
    void Describe(std::string& out) const override;
    ExprPtr from, to;
};

class Variant : public IExpr {
public:
    Variant(std::vector<ExprPtr> prob, std::vector<ExprPtr> val) : prob(std::move(prob)), val(std::move(val)) {}
    ExprType getReturnType(const ExprContext& context) const override;
    ExprValue eval(const ExprContext& context) const override;
    void verify(const ExprContext& context) const override;
    void Describe(std::string& out) const override;
    std::vector<ExprPtr> prob, val;
};

enum class FuncCallVerificationLevel { NONE = 0, WARN = 1, ERROR = 2, THROW = 3 };

class FuncCall : public IExpr {
public:
    FuncCall(std::shared_ptr<Ident> name, std::vector<ExprPtr> argList)
        : name(std::move(name)), argList(std::move(argList)) {}
    ExprType getReturnType(const ExprContext& context) const override;
    ExprValue eval(const ExprContext& context) const override;
    void verify(const ExprContext& context) const override;
    void Describe(std::string& out) const override;

    // The first scope whose class has a method of the call's name: that
    // scope and the method; false when none has one.
    bool findMethodWithName(const ExprContext& context, ExprValue& scope, const engine::MethodInfo*& method) const;

    // Process-wide; set once at start-up from the developer configuration.
    static FuncCallVerificationLevel VerificationLevel;

    std::shared_ptr<Ident> name;
    std::vector<ExprPtr> argList;
};

// The built-in functions keep their argument nodes as they were parsed.
class WrapperExpr : public IExpr {
public:
    explicit WrapperExpr(std::vector<ExprPtr> wrapperExpr) : wrapperExpr(std::move(wrapperExpr)) {}
    std::vector<ExprPtr> wrapperExpr;
};

class DelayExpr : public WrapperExpr {
public:
    using WrapperExpr::WrapperExpr;
    ExprType getReturnType(const ExprContext& context) const override;
    ExprValue eval(const ExprContext& context) const override;
    void verify(const ExprContext& context) const override;
    void Describe(std::string& out) const override;
};

class ListExpr : public WrapperExpr {
public:
    using WrapperExpr::WrapperExpr;
    ExprType getReturnType(const ExprContext& context) const override;
    ExprValue eval(const ExprContext& context) const override;
    void verify(const ExprContext& context) const override;
    void Describe(std::string& out) const override;
};

class IfExpr : public WrapperExpr {
public:
    using WrapperExpr::WrapperExpr;
    ExprType getReturnType(const ExprContext& context) const override;
    ExprValue eval(const ExprContext& context) const override;
    void verify(const ExprContext& context) const override;
    void Describe(std::string& out) const override;
};
