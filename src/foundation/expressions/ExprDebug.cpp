// Debug forms of the nodes.
#include <charconv>

#include "foundation/expressions/ExprNodes.h"

namespace {

void AppendFloat(std::string& out, float value) {
    char buffer[32];
    // Without a precision argument std::to_chars writes the shortest text that reads back as the
    // same float, so 0.1f shows as 0.1 and 5.0f as 5.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendPath(std::string& out, const std::vector<std::string>& parts) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += '.';
        out += parts[i];
    }
}

void AppendCall(std::string& out, std::string_view name, const std::vector<ExprPtr>& args) {
    out += name;
    out += '(';
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) out += ", ";
        args[i]->Describe(out);
    }
    out += ')';
}

void AppendBinary(std::string& out, const IExpr& left, std::string_view op, const IExpr& right) {
    out += '(';
    left.Describe(out);
    out += ' ';
    out += op;
    out += ' ';
    right.Describe(out);
    out += ')';
}

void AppendLiteral(std::string& out, const ExprValue& value) {
    if (value.Is<float>()) {
        AppendFloat(out, value.Get<float>());
    } else if (value.Is<std::string>()) {
        // The quotes tell the text '5' from the number 5.
        out += '\'';
        out += value.Get<std::string>();
        out += '\'';
    } else {
        out += value.ToString();
    }
}

}  // namespace

std::string ExprDebugString(const IExpr& expr) {
    std::string out;
    expr.Describe(out);
    return out;
}

void Const::Describe(std::string& out) const { AppendLiteral(out, value); }

void Empty::Describe(std::string& out) const { out += "<empty>"; }

void Ident::Describe(std::string& out) const {
    out += '$';
    AppendPath(out, props);
}

void ExprList::Describe(std::string& out) const {
    out += '{';
    // The separator goes before each statement but the first, so an empty list shows as {}.
    for (std::size_t i = 0; i < expr.size(); ++i) {
        if (i > 0) out += "; ";
        expr[i]->Describe(out);
    }
    out += '}';
}

void Operator::Describe(std::string& out) const {
    out += '(';
    // The target path is written straight from its parts, without the '$' that Ident adds when
    // read as a value: (a.b += 5).
    AppendPath(out, where->props);
    out += ' ';
    out += type;
    out += ' ';
    what->Describe(out);
    out += ')';
}

void ArithmeticalOperator::Describe(std::string& out) const { AppendBinary(out, *operand1, type, *operand2); }

void LogOperator::Describe(std::string& out) const { AppendBinary(out, *operand1, type, *operand2); }

void Range::Describe(std::string& out) const {
    out += '[';
    from->Describe(out);
    out += ", ";
    to->Describe(out);
    out += ']';
}

void Variant::Describe(std::string& out) const {
    out += '[';
    // Each weight comes before its value, so weights 1 and 3 for two texts show as [1 : 'a' | 3 :
    // 'b'].
    for (std::size_t i = 0; i < prob.size(); ++i) {
        if (i > 0) out += " | ";
        prob[i]->Describe(out);
        out += " : ";
        // The loop follows the weights, so this bound keeps a weight without a value from reading
        // past the end of val; nothing is then shown after the colon.
        if (i < val.size()) val[i]->Describe(out);
    }
    out += ']';
}

void FuncCall::Describe(std::string& out) const {
    std::string path;
    AppendPath(path, name->props);
    AppendCall(out, path, argList);
}

// The three wrapper nodes show a fixed name, with wrapperExpr as the argument list, in the same
// form as an ordinary call.
void DelayExpr::Describe(std::string& out) const { AppendCall(out, "Delay", wrapperExpr); }
void ListExpr::Describe(std::string& out) const { AppendCall(out, "L", wrapperExpr); }
void IfExpr::Describe(std::string& out) const { AppendCall(out, "If", wrapperExpr); }
