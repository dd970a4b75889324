/*
 * Defines the syntax tree of a script as one class per kind of node. Children are held through
 * shared pointers, so a subtree lives as long as anything refers to it. A node's kind is its C++
 * type, while operators also carry their sign as text. Constructors only store what they are
 * given, without checking for null children or matching sizes. Fields are public and not const, so
 * immutability is a rule that users of the tree must keep.
 */
#pragma once
// The nodes of a parsed script. Trees are immutable after parsing, hold no
// evaluation state and may be evaluated any number of times.
#include <memory>
#include <string>
#include <vector>

#include "foundation/ExprValue.h"

// Describe appends to a string instead of returning one, so a parent can write its brackets and
// let its children add to the same text.
class IExpr {
public:
    virtual ~IExpr() = default;
    // Appends the node's debug form (see ExprDebugString).
    virtual void Describe(std::string& out) const = 0;
};

using ExprPtr = std::shared_ptr<IExpr>;

// A compact text form of a tree, for tests and diagnostics:
// numbers as shortest floats, texts quoted, reads as $a.b, operators in
// parentheses, lists in braces, "<empty>" for an empty statement.
std::string ExprDebugString(const IExpr& expr);

// A leaf. Its value may also be std::monostate, meaning neither number nor text, so readers must
// allow for that third case.
class Const : public IExpr {
public:
    explicit Const(ExprValue value) : value(std::move(value)) {}
    void Describe(std::string& out) const override;
    ExprValue value;
};

// Lets an empty statement be a real node, so its place in the tree need not be a null pointer.
class Empty : public IExpr {
public:
    void Describe(std::string& out) const override;
};

// Holds a dotted name as its separate parts in order, such as a and b for $a.b. Nothing is looked
// up here.
class Ident : public IExpr {
public:
    explicit Ident(std::vector<std::string> props) : props(std::move(props)) {}
    void Describe(std::string& out) const override;
    std::vector<std::string> props;
};

// Keeps its children in the order given; the vector may be empty.
class ExprList : public IExpr {
public:
    explicit ExprList(std::vector<ExprPtr> expr) : expr(std::move(expr)) {}
    void Describe(std::string& out) const override;
    std::vector<ExprPtr> expr;
};

// The left part is typed as Ident, so only a name can stand there, while the right part may be any
// node.
class Operator : public IExpr {
public:
    Operator(std::shared_ptr<Ident> where, ExprPtr what, std::string type)
        : where(std::move(where)), what(std::move(what)), type(std::move(type)) {}
    void Describe(std::string& out) const override;
    std::shared_ptr<Ident> where;
    ExprPtr what;
    std::string type;
};

// The sign is kept as unchecked text, so code that reads it must also deal with one it does not
// know.
class ArithmeticalOperator : public IExpr {
public:
    ArithmeticalOperator(ExprPtr operand1, ExprPtr operand2, std::string type)
        : operand1(std::move(operand1)), operand2(std::move(operand2)), type(std::move(type)) {}
    void Describe(std::string& out) const override;
    ExprPtr operand1, operand2;
    std::string type;
};

// Has the same fields as ArithmeticalOperator but no common base beyond IExpr, so code handling
// both must test for each type.
class LogOperator : public IExpr {
public:
    LogOperator(ExprPtr operand1, ExprPtr operand2, std::string type)
        : operand1(std::move(operand1)), operand2(std::move(operand2)), type(std::move(type)) {}
    void Describe(std::string& out) const override;
    ExprPtr operand1, operand2;
    std::string type;
};

// The bounds are nodes, not numbers, so they are known only after evaluation. They are not put in
// order: a range from 5 to 2 is stored as such.
class Range : public IExpr {
public:
    Range(ExprPtr from, ExprPtr to) : from(std::move(from)), to(std::move(to)) {}
    void Describe(std::string& out) const override;
    ExprPtr from, to;
};

// Two separate lists, whose lengths the constructor does not compare; code that pairs entries by
// index has to check both sizes.
class Variant : public IExpr {
public:
    Variant(std::vector<ExprPtr> prob, std::vector<ExprPtr> val) : prob(std::move(prob)), val(std::move(val)) {}
    void Describe(std::string& out) const override;
    std::vector<ExprPtr> prob, val;
};

// The arguments are stored as unevaluated nodes in call order, and the function is known only by
// its name.
class FuncCall : public IExpr {
public:
    FuncCall(std::shared_ptr<Ident> name, std::vector<ExprPtr> argList)
        : name(std::move(name)), argList(std::move(argList)) {}
    void Describe(std::string& out) const override;
    std::shared_ptr<Ident> name;
    std::vector<ExprPtr> argList;
};

// Differs from ListExpr and IfExpr in type alone, since all three hold just a vector of child
// nodes.
class DelayExpr : public IExpr {
public:
    explicit DelayExpr(std::vector<ExprPtr> wrapperExpr) : wrapperExpr(std::move(wrapperExpr)) {}
    void Describe(std::string& out) const override;
    std::vector<ExprPtr> wrapperExpr;
};

class ListExpr : public IExpr {
public:
    explicit ListExpr(std::vector<ExprPtr> wrapperExpr) : wrapperExpr(std::move(wrapperExpr)) {}
    void Describe(std::string& out) const override;
    std::vector<ExprPtr> wrapperExpr;
};

// The parts have no named fields, so their roles follow from position, and the size must be
// checked before indexing.
class IfExpr : public IExpr {
public:
    explicit IfExpr(std::vector<ExprPtr> wrapperExpr) : wrapperExpr(std::move(wrapperExpr)) {}
    void Describe(std::string& out) const override;
    std::vector<ExprPtr> wrapperExpr;
};
