// Evaluation, result types and verification of the script nodes.
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <typeinfo>

#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/expressions/ExprErrors.h"
#include "foundation/expressions/ExprHooks.h"
#include "foundation/expressions/QuorvaneExpressions.h"
#include "foundation/random/RandomSource.h"

using engine::ObjectRef;
using engine::TypeInfo;
using engine::TypeKind;

namespace {

// ERROR is an ordinary value found by comparison, used to say that a path or operation did not
// work out in one scope. It is kept apart from none, which is a legitimate result of reading a
// place that holds nothing.
bool IsError(const ExprValue& value) { return value == QuorvaneExpressions::ERROR(); }

std::string TypeName(ExprType type) { return type ? type->name : std::string("null"); }

ExprType KindType(TypeKind kind) {
    switch (kind) {
        case TypeKind::Bool: return engine::typeOf<bool>();
        case TypeKind::Int32: return engine::typeOf<std::int32_t>();
        case TypeKind::Int64: return engine::typeOf<std::int64_t>();
        case TypeKind::Float: return engine::typeOf<float>();
        case TypeKind::Double: return engine::typeOf<double>();
        default: return engine::typeOf<std::string>();
    }
}

bool IsKind(ExprType type, TypeKind kind) { return type != nullptr && type->kind == kind; }

// The dynamic type must be exactly Empty; the reference makes typeid look at the object itself and
// not at IExpr.
bool IsEmptyNode(const IExpr& expr) { return typeid(expr) == typeid(Empty); }

[[noreturn]] void ThrowOverflow(TypeKind kind) {
    throw ExprError(fmt::format("Value was either too large or too small for an {}.", TypeName(KindType(kind))));
}

// Trims ASCII white space.
std::string_view Trim(std::string_view text) {
    // The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage
    // return.
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

double ReadNumber(const std::string& text) {
    // The copy gives strtod the terminated buffer it needs, which a string_view does not promise.
    const std::string trimmed(Trim(text));
    char* end = nullptr;
    const double value = trimmed.empty() ? 0.0 : std::strtod(trimmed.c_str(), &end);
    // The whole trimmed text must have been consumed: " 12 " gives 12 and "1e3" gives 1000, while
    // "12abc" stops early and throws, as does an empty text.
    if (trimmed.empty() || end != trimmed.c_str() + trimmed.size()) {
        throw ExprInvalidCast("Input string was not in a correct format.");
    }
    return value;
}

// A value as a number of the given kind, the way a general numeric
// conversion does it: integers round to nearest with ties to even, a bool
// counts 1 or 0, none counts 0, a text is read as a number.
ExprValue ConvertNumber(const ExprValue& value, TypeKind kind) {
    double number = 0.0;
    if (value.IsNone()) {
        number = 0.0;
    } else if (value.Is<bool>()) {
        number = value.Get<bool>() ? 1.0 : 0.0;
    } else if (value.Is<std::int64_t>() && (kind == TypeKind::Int64)) {
        // A 64-bit integer asked for as such skips the trip through double, which holds whole
        // numbers exactly only up to 2^53; 9007199254740993 would otherwise come back as
        // 9007199254740992.
        return value;
    } else if (value.IsNumber()) {
        number = value.AsDouble();
    } else if (value.Is<std::string>()) {
        number = ReadNumber(value.Get<std::string>());
    } else {
        throw ExprInvalidCast();
    }
    switch (kind) {
        case TypeKind::Float: return ExprValue(static_cast<float>(number));
        case TypeKind::Double: return ExprValue(number);
        case TypeKind::Int32: {
            // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. Rounding comes
            // before the range check, so 2147483647.4 still fits.
            const double rounded = std::nearbyint(number);
            // The negated test also rejects NaN, for which both comparisons are false. Casting an
            // out-of-range double to an integer is undefined, so the check has to come before the
            // cast.
            if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) ThrowOverflow(kind);
            return ExprValue(static_cast<std::int32_t>(rounded));
        }
        case TypeKind::Int64: {
            const double rounded = std::nearbyint(number);
            // The upper bound is strict because 2^63 is one more than the largest 64-bit integer,
            // and that largest integer has no exact double of its own.
            if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) ThrowOverflow(kind);
            return ExprValue(static_cast<std::int64_t>(rounded));
        }
        default: throw ExprInvalidCast();
    }
}

template <class I>
I WrapAdd(I a, I b, bool subtract) {
    using U = std::make_unsigned_t<I>;
    // The sum is done on the unsigned type, where overflow wraps by definition; on the signed type
    // it would be undefined. For 32 bits, 2147483647 + 1 gives -2147483648.
    return static_cast<I>(subtract ? static_cast<U>(a) - static_cast<U>(b) : static_cast<U>(a) + static_cast<U>(b));
}

// Truncation toward zero of a float into an integer kind.
ExprValue TruncateFloat(float value, TypeKind kind) {
    // Widening a float to double is exact, so the bounds below are compared without loss. 2.9
    // becomes 2 and -2.9 becomes -2.
    const double truncated = std::trunc(static_cast<double>(value));
    if (kind == TypeKind::Int32) {
        if (!(truncated >= -2147483648.0 && truncated <= 2147483647.0)) ThrowOverflow(kind);
        return ExprValue(static_cast<std::int32_t>(truncated));
    }
    // Kinds other than Int32 are handled as Int64, so callers must pass one of these two;
    // tryConvert does.
    if (!(truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0)) ThrowOverflow(kind);
    return ExprValue(static_cast<std::int64_t>(truncated));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only the letters A to Z are folded, so the result does not depend on the locale and
        // other bytes must match exactly.
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The next step of a path: a field, a property, then a dictionary key.
bool Step(const ExprValue& current, const std::string& part, ExprValue& next) {
    // Only objects have members to step into; a number or text in the middle of a path ends it as
    // not found.
    if (!current.Is<ObjectRef>()) return false;
    const ObjectRef& ref = current.Get<ObjectRef>();
    const TypeInfo* type = ref.type();
    // The order decides which one wins when names clash: a field hides a property, and either
    // hides a dictionary key of the same name.
    if (const engine::FieldInfo* field = type->FindField(part)) {
        next = field->Get(ref);
        return true;
    }
    if (const engine::PropertyInfo* property = type->FindProperty(part)) {
        next = property->Get(ref);
        return true;
    }
    if (type->dictionary) {
        // An absent key comes back as an empty optional and counts as not found, so the caller can
        // try another scope.
        if (std::optional<ExprValue> entry = type->dictionary->find(ref, part)) {
            next = std::move(*entry);
            return true;
        }
    }
    return false;
}

}  // namespace

// ---- Const, Empty ----

ExprContext::ExprContext(std::initializer_list<engine::Value> list) : scopes(list) {}
ExprContext::ExprContext(std::vector<engine::Value> list) : scopes(std::move(list)) {}

// A constant's type is that of its stored value, so it needs no context.
ExprType Const::getReturnType(const ExprContext&) const { return value.Type(); }
ExprValue Const::eval(const ExprContext&) const { return value; }
void Const::verify(const ExprContext&) const {
    if (value.IsNone()) throw ExprError("Internal error: const value is null");
}

ExprType Empty::getReturnType(const ExprContext&) const { return nullptr; }
ExprValue Empty::eval(const ExprContext&) const { return ExprValue(); }
void Empty::verify(const ExprContext&) const {}

// ---- Ident ----

ExprValue Ident::getPropertyByPath(const ExprValue& object, std::span<const std::string> parts) {
    if (parts.empty()) return object;
    // The first step reads from the scope in place; later steps from the value found.
    ExprValue current;
    // A missing step gives ERROR and does not throw, which lets getProp go on to the next scope.
    if (object.IsNone() || !Step(object, parts.front(), current)) return QuorvaneExpressions::ERROR();
    for (const std::string& part : parts.subspan(1)) {
        // A none met before the last part also fails the path, while a none found at the last part
        // is returned as the result. For a.b, a none in a gives ERROR and a none in b gives none.
        if (current.IsNone()) return QuorvaneExpressions::ERROR();
        ExprValue next;
        if (!Step(current, part, next)) return QuorvaneExpressions::ERROR();
        current = std::move(next);
    }
    return current;
}

ExprValue Ident::getProp(const ExprContext& context, std::span<const std::string> parts) {
    // Scopes are tried in order and the first one that resolves the whole path wins, so an earlier
    // scope hides the same path in a later one.
    for (const ExprValue& scope : context.scopes) {
        ExprValue result = getPropertyByPath(scope, parts);
        if (!IsError(result)) return result;
    }
    return QuorvaneExpressions::ERROR();
}

// The type is that of the value stored there at the moment, not the declared type of the place.
// Asking for it reads the path, including any property on the way.
ExprType Ident::getReturnType(const ExprContext& context) const { return getProp(context, props).Type(); }
ExprValue Ident::eval(const ExprContext& context) const { return getProp(context, props); }

void Ident::verify(const ExprContext& context) const {
    if (!IsError(getProp(context, props))) return;
    std::string at;
    // All parts but the last form the location: a missing a.b.c is reported as element c at a.b,
    // and a single name as being at <root>.
    for (std::size_t i = 0; i + 1 < props.size(); ++i) {
        if (i > 0) at += '.';
        at += props[i];
    }
    throw ExprError(fmt::format("No element {} at {}", props.empty() ? std::string() : props.back(),
                                at.empty() ? std::string("<root>") : at));
}

// ---- ExprList ----

ExprType ExprList::getReturnType(const ExprContext& context) const {
    // Searching from the end gives the type of the last statement that is not Empty, which matches
    // eval, where the last such statement supplies the result.
    for (auto it = expr.rbegin(); it != expr.rend(); ++it) {
        if (!IsEmptyNode(**it)) return (*it)->getReturnType(context);
    }
    return nullptr;
}

ExprValue ExprList::eval(const ExprContext& context) const {
    ExprValue result;
    for (const ExprPtr& statement : expr) {
        if (IsEmptyNode(*statement)) continue;
        result = statement->eval(context);
        // An ERROR stops the list and becomes its result. Statements already run keep their
        // effects; nothing is rolled back.
        if (IsError(result)) break;
    }
    return result;
}

void ExprList::verify(const ExprContext& context) const {
    for (const ExprPtr& statement : expr) statement->verify(context);
}

// ---- Operator ----

ExprType Operator::getReturnType(const ExprContext& context) const { return what->getReturnType(context); }

ExprValue Operator::eval(const ExprContext& context) const {
    // The right side is evaluated once, before the scopes are tried, so a random draw or a method
    // call in it does not repeat for each scope.
    const ExprValue value = what->eval(context);
    for (const ExprValue& scope : context.scopes) {
        // ERROR means this scope cannot take the assignment and the next one is tried. An
        // exception from the attempt ends the search at once.
        ExprValue result = tryEvalAtScope(scope, value);
        if (!IsError(result)) return result;
    }
    return QuorvaneExpressions::ERROR();
}

void Operator::verify(const ExprContext& context) const {
    // The right side is checked first. The target is then checked by reading it, so a plain "="
    // too passes only when its path already resolves in some scope.
    what->verify(context);
    where->verify(context);
}

ExprValue Operator::tryEvalAtScope(const ExprValue& scope, const ExprValue& value) const {
    // A plain assignment does not read the old value, so it goes straight to the write. The
    // compound forms below need the current value first.
    if (type == "=") return setValueAtScope(scope, value);
    const bool add = type == "+=";
    if (!add && type != "-=") return QuorvaneExpressions::ERROR();

    const ExprValue current = Ident::getPropertyByPath(scope, where->props);
    if (IsError(current)) return QuorvaneExpressions::ERROR();
    // The path exists but holds none, so there is nothing to add to or subtract from. Throwing
    // here keeps a later scope from being changed instead.
    if (current.IsNone()) throw ExprNullReference();
    // For "+=" on an object whose type has an Add method, the value is handed to that method and
    // returned in place of the collection. Other objects, and "-=" on objects, fall to the number
    // test below and give ERROR.
    if (add && current.Is<ObjectRef>()) {
        const ObjectRef& target = current.Get<ObjectRef>();
        if (target.type()->HasAddMethod()) {
            target.type()->FindMethod("Add")->Call(target, {value});
            return value;
        }
    }
    const ExprType currentType = current.Type();
    if (currentType == nullptr || !currentType->IsNumber()) return QuorvaneExpressions::ERROR();
    // The operand takes the type of the place, by rounding where needed: an int place holding 10
    // with += 2.5 adds 2 and becomes 12. Since both sides then have one type, the Get calls in the
    // switch match.
    const ExprValue operand = ConvertNumber(value, currentType->kind);
    ExprValue result;
    switch (currentType->kind) {
        // The stored type picks the arithmetic. Integer places wrap on overflow through WrapAdd,
        // and floating ones follow ordinary float or double rules.
        case TypeKind::Int32:
            result = ExprValue(WrapAdd(current.Get<std::int32_t>(), operand.Get<std::int32_t>(), !add));
            break;
        case TypeKind::Int64:
            result = ExprValue(WrapAdd(current.Get<std::int64_t>(), operand.Get<std::int64_t>(), !add));
            break;
        case TypeKind::Float:
            result = ExprValue(add ? operand.Get<float>() + current.Get<float>()
                                   : current.Get<float>() - operand.Get<float>());
            break;
        default:
            result = ExprValue(add ? operand.Get<double>() + current.Get<double>()
                                   : current.Get<double>() - operand.Get<double>());
            break;
    }
    // Writing goes through the same route as "=", so a property that can be read but not written
    // is handled there.
    return setValueAtScope(scope, result);
}

ExprValue Operator::setValueAtScope(const ExprValue& scope, const ExprValue& value) const {
    const std::span<const std::string> path(where->props);
    ExprValue found;
    // The path is split into parent and last name: for a.b.c the object at a.b is read and c is
    // set on it. With a single name the scope itself is the parent.
    if (path.size() > 1) found = Ident::getPropertyByPath(scope, path.first(path.size() - 1));
    const ExprValue& parent = path.size() > 1 ? found : scope;
    if (IsError(parent)) return QuorvaneExpressions::ERROR();
    // A parent that is none throws, whether it is the scope itself or a place found on the way,
    // and so ends the search through the scopes.
    if (parent.IsNone()) throw ExprNullReference();
    if (!parent.Is<ObjectRef>()) return QuorvaneExpressions::ERROR();

    const ObjectRef& ref = parent.Get<ObjectRef>();
    const TypeInfo* parentType = ref.type();
    const std::string& name = path.back();
    ExprValue converted;
    if (const engine::FieldInfo* field = parentType->FindField(name)) {
        // A value that does not fit the field is not yet a failure; the property, dictionary and
        // list cases below still get their turn. On success the stored form is returned, so 2.7
        // assigned to an int field yields 2.
        if (tryConvert(value, field->type, converted)) {
            field->Set(ref, converted);
            return converted;
        }
    }
    if (const engine::PropertyInfo* property = parentType->FindProperty(name)) {
        if (property->CanWrite() && tryConvert(value, property->type, converted)) {
            property->Set(ref, converted);
            return converted;
        }
    }
    if (parentType->dictionary) {
        // The dictionary receives the value as it is, without tryConvert. Once the parent is a
        // dictionary this branch takes any name not handled above, so neither the list case nor
        // ERROR is reached.
        parentType->dictionary->set(ref.get(), name, value);
        return value;
    }
    // A list place given one element holds just that element.
    ExprValue current;
    if (Step(parent, name, current) && current.Is<ObjectRef>()) {
        const ObjectRef& list = current.Get<ObjectRef>();
        // The element type must match exactly, without conversion. The list object stays the same
        // and only its contents are replaced, so other holders of that list see the new single
        // element.
        if (list.type()->list && !value.IsNone() && list.type()->list->elementType == value.Type()) {
            list.type()->list->clear(list.get());
            list.type()->list->add(list.get(), value);
            return value;
        }
    }
    return QuorvaneExpressions::ERROR();
}

bool Operator::tryConvert(const ExprValue& value, ExprType type, ExprValue& converted) {
    // A none does not convert to any type, so assigning it to a field or property is refused; a
    // dictionary can still be given it by setValueAtScope.
    if (value.IsNone() || type == nullptr) return false;
    if (value.Type() == type) {
        converted = value;
        return true;
    }
    // Beyond an exact type match only floats and texts convert. An int offered to a float place is
    // refused, and so is a float offered to a double place.
    if (value.Is<float>()) {
        const float number = value.Get<float>();
        if (type->kind == TypeKind::Bool) {
            // A chance; 1 or more is always true (a draw of exactly 1 must not
            // turn "isActive=1" off).
            if (number >= 1.0f) {
                converted = ExprValue(true);
            } else if (number < 0.0f) {
                converted = ExprValue(false);
            } else {
                // Below 1 the number is compared with a fresh draw, so 0.25 gives true about one
                // time in four and repeated assignments can differ.
                converted = ExprValue(GameRandom::Shared().Value() < number);
            }
            return true;
        }
        if (type->kind == TypeKind::Int32 || type->kind == TypeKind::Int64) {
            // Assignment truncates while the compound operators round: on an int place = 2.7
            // stores 2, but += 2.7 adds 3.
            converted = TruncateFloat(number, type->kind);
            return true;
        }
        return false;
    }
    if (value.Is<std::string>()) {
        const std::string& text = value.Get<std::string>();
        if (type->kind == TypeKind::Bool) {
            // White space around the word and letter case do not matter. Any other text throws,
            // which ends the assignment without trying further scopes.
            const std::string_view trimmed = Trim(text);
            if (EqualsIgnoreCase(trimmed, "true")) converted = ExprValue(true);
            else if (EqualsIgnoreCase(trimmed, "false")) converted = ExprValue(false);
            else throw ExprInvalidCast(fmt::format("String '{}' was not recognized as a valid Boolean.", text));
            return true;
        }
        if (type->IsEnum()) {
            // The text is looked up as given, without the trimming that the Boolean case does, and
            // an unknown member throws.
            const std::optional<std::int64_t> member = type->EnumValueOf(text);
            if (!member) {
                throw ExprInvalidCast(fmt::format("Requested value '{}' was not found in {}.", text, type->name));
            }
            converted = ExprValue(engine::EnumValue{type, *member});
            return true;
        }
    }
    return false;
}

// ---- ArithmeticalOperator ----

ExprType ArithmeticalOperator::getReturnType(const ExprContext& context) const {
    // The left operand's type stands for the whole, because verify requires both sides to have the
    // same type and eval keeps it.
    return operand1->getReturnType(context);
}

ExprValue ArithmeticalOperator::eval(const ExprContext& context) const {
    // Both operands are evaluated before either is checked, so effects of the right one happen
    // even when the left is none.
    const ExprValue left = operand1->eval(context);
    const ExprValue right = operand2->eval(context);
    if (left.IsNone() || right.IsNone()) throw ExprNullReference();
    const bool subtract = type == "-";
    const auto same = [&](auto sample) {
        // The right operand must have exactly the left one's type; nothing is widened, so a 32-bit
        // plus a 64-bit integer throws.
        if (!right.Is<decltype(sample)>()) throw ExprInvalidCast();
        return right.Get<decltype(sample)>();
    };
    if (left.Is<std::int32_t>()) return ExprValue(WrapAdd(left.Get<std::int32_t>(), same(std::int32_t{}), subtract));
    if (left.Is<std::int64_t>()) return ExprValue(WrapAdd(left.Get<std::int64_t>(), same(std::int64_t{}), subtract));
    if (left.Is<float>()) {
        const float a = left.Get<float>(), b = same(0.0f);
        return ExprValue(subtract ? a - b : a + b);
    }
    if (left.Is<double>()) {
        const double a = left.Get<double>(), b = same(0.0);
        return ExprValue(subtract ? a - b : a + b);
    }
    return QuorvaneExpressions::ERROR();
}

void ArithmeticalOperator::verify(const ExprContext& context) const {
    const ExprType left = operand1->getReturnType(context);
    const ExprType right = operand2->getReturnType(context);
    const auto numeric = [](ExprType t) { return t != nullptr && t->IsNumber(); };
    if (!numeric(left)) throw ExprError(fmt::format("Unsupported operand 1 type -- {}", TypeName(left)));
    if (!numeric(right)) throw ExprError(fmt::format("Unsupported operand 2 type -- {}", TypeName(right)));
    // Types are compared as such, so two numeric kinds that differ are reported here before eval
    // would fail on its exact-type test.
    if (left != right) {
        throw ExprError(fmt::format("Type mismatch for arithmetical operator -- {} and {}", TypeName(left),
                                    TypeName(right)));
    }
}

// ---- LogOperator ----

bool LogOperator::isInt(ExprType type) { return IsKind(type, TypeKind::Int32) || IsKind(type, TypeKind::Int64); }
bool LogOperator::isFloat(ExprType type) { return IsKind(type, TypeKind::Float) || IsKind(type, TypeKind::Double); }

ExprType LogOperator::getReturnType(const ExprContext&) const { return engine::typeOf<bool>(); }

namespace {

template <class T>
std::optional<bool> Compare(const T& a, const T& b, std::string_view op) {
    if (op == "<") return a < b;
    if (op == ">") return a > b;
    if (op == "<=") return a <= b;
    if (op == ">=") return a >= b;
    if (op == "==") return a == b;
    // An operator outside the five gives no answer, which LogOperator::eval turns into ERROR.
    return std::nullopt;
}

std::int64_t AsInt64(const ExprValue& v) {
    // Widening lets a 32-bit and a 64-bit integer be compared by value. The argument must already
    // be one of the two, as eval checks with isInt.
    return v.Is<std::int32_t>() ? v.Get<std::int32_t>() : v.Get<std::int64_t>();
}

float AsFloat(const ExprValue& v) {
    // Doubles are narrowed, so a double 0.1 equals a float 0.1; differences finer than a float can
    // hold do not count.
    return v.Is<float>() ? v.Get<float>() : static_cast<float>(v.Get<double>());
}

}  // namespace

ExprValue LogOperator::eval(const ExprContext& context) const {
    const ExprValue left = operand1->eval(context);
    const ExprValue right = operand2->eval(context);
    if (left.IsNone() || right.IsNone()) throw ExprNullReference();
    std::optional<bool> result;
    const ExprType leftType = left.Type(), rightType = right.Type();
    // Integers may be mixed among themselves, and so may floats and doubles, but an integer
    // against a float falls to the last branch and throws.
    if (isInt(leftType) && isInt(rightType)) {
        result = Compare(AsInt64(left), AsInt64(right), type);
    } else if (left.Is<std::string>() && right.Is<std::string>()) {
        // Texts support equality only; ordering operators on them give ERROR here and are refused
        // by verify.
        if (type != "==") return QuorvaneExpressions::ERROR();
        result = left.Get<std::string>() == right.Get<std::string>();
    } else if (isFloat(leftType) && isFloat(rightType)) {
        result = Compare(AsFloat(left), AsFloat(right), type);
    } else {
        throw ExprInvalidCast();
    }
    return result ? ExprValue(*result) : QuorvaneExpressions::ERROR();
}

void LogOperator::verify(const ExprContext& context) const {
    // Operands are verified before their types are compared, so a missing name is reported as such
    // and not as a type mismatch.
    operand1->verify(context);
    operand2->verify(context);
    const ExprType left = operand1->getReturnType(context);
    const ExprType right = operand2->getReturnType(context);
    if (IsKind(left, TypeKind::String) && IsKind(right, TypeKind::String)) {
        if (type != "==") throw ExprError(fmt::format("Wrong comparison '{}' for two strings", type));
        return;
    }
    if ((isInt(left) && isInt(right)) || (isFloat(left) && isFloat(right))) return;
    throw ExprError(
        fmt::format("Type mismatch for logical operator {} [{} -- {}]", type, TypeName(left), TypeName(right)));
}

// ---- Range ----

ExprType Range::getReturnType(const ExprContext&) const { return engine::typeOf<float>(); }

ExprValue Range::eval(const ExprContext& context) const {
    const ExprValue low = from->eval(context);
    const ExprValue high = to->eval(context);
    if (!low.Is<float>() || !high.Is<float>()) return ExprValue(std::int32_t{0});
    const float a = low.Get<float>(), b = high.Get<float>();
    // The draw is scaled onto the span: from 2 to 6 a draw of 0.25 gives 3. Reversed bounds work
    // too, as the span is then negative: from 6 to 2 the same draw gives 5.
    return ExprValue(a + GameRandom::Shared().Value() * (b - a));
}

void Range::verify(const ExprContext& context) const {
    const ExprType low = from->getReturnType(context);
    // Only Float is accepted, so integer and double bounds are refused, in line with the exact
    // test in eval.
    if (!IsKind(low, TypeKind::Float)) throw ExprError(fmt::format("Invalid type [{}] at range start", TypeName(low)));
    const ExprType high = to->getReturnType(context);
    if (!IsKind(high, TypeKind::Float)) throw ExprError(fmt::format("Invalid type [{}] at range end", TypeName(high)));
}

// ---- Variant ----

ExprType Variant::getReturnType(const ExprContext& context) const {
    // The first value speaks for all, because verify requires the values to share one type.
    return val.empty() ? nullptr : val.front()->getReturnType(context);
}

ExprValue Variant::eval(const ExprContext& context) const {
    std::vector<float> weights;
    weights.reserve(prob.size());
    float sum = 0.0f;
    for (const ExprPtr& weight : prob) {
        // Each weight is evaluated before the draw, since the sum is needed to scale them. A
        // weight that is not a float makes the whole result none.
        const ExprValue w = weight->eval(context);
        if (!w.Is<float>()) return ExprValue();
        weights.push_back(w.Get<float>());
        sum += weights.back();
    }
    float r = GameRandom::Shared().Value();
    for (std::size_t i = 0; i < weights.size() && i < val.size(); ++i) {
        // Each weight's share is taken off the draw until nothing is left. With weights 1 and 3 a
        // draw of 0.6 becomes 0.35 after the first share of 0.25, then -0.4 after 0.75, so the
        // second value is chosen. Weights need not add up to 1.
        r -= weights[i] / sum;
        // Only the chosen value is evaluated, so calls in the others have no effect.
        if (r <= 0.0f) return val[i]->eval(context);
    }
    return ExprValue();
}

void Variant::verify(const ExprContext& context) const {
    if (prob.empty() || val.empty()) throw ExprError("Empty range");
    // Keeps the types in order of first appearance without repeats. The count tells whether they
    // are uniform, and the joined names go into the message.
    const auto joinDistinct = [](const std::vector<ExprType>& types) {
        std::vector<ExprType> distinct;
        for (ExprType t : types) {
            if (std::find(distinct.begin(), distinct.end(), t) == distinct.end()) distinct.push_back(t);
        }
        std::string joined;
        for (std::size_t i = 0; i < distinct.size(); ++i) {
            if (i > 0) joined += ", ";
            joined += TypeName(distinct[i]);
        }
        return std::make_pair(distinct.size(), joined);
    };
    std::vector<ExprType> valueTypes;
    for (const ExprPtr& v : val) valueTypes.push_back(v->getReturnType(context));
    if (const auto [count, joined] = joinDistinct(valueTypes); count > 1) {
        throw ExprError(fmt::format("Range has non-homogenous types [{}]", joined));
    }
    // Unsuitable weights are gathered first, so that one message names each of their distinct
    // types.
    std::vector<ExprType> badWeights;
    for (const ExprPtr& w : prob) {
        const ExprType t = w->getReturnType(context);
        if (!IsKind(t, TypeKind::Float)) badWeights.push_back(t);
    }
    if (!badWeights.empty()) {
        throw ExprError(fmt::format("Range has not float types as probabilities [{}]", joinDistinct(badWeights).second));
    }
}

// ---- FuncCall ----

FuncCallVerificationLevel FuncCall::VerificationLevel = FuncCallVerificationLevel::ERROR;

bool FuncCall::findMethodWithName(const ExprContext& context, ExprValue& scope,
                                  const engine::MethodInfo*& method) const {
    const std::string& functionName = name->props.front();
    for (const ExprValue& candidate : context.scopes) {
        // A none scope throws as soon as it is reached, even if a later scope has the method;
        // scopes holding other non-objects are just passed over.
        if (candidate.IsNone()) throw ExprNullReference();
        if (!candidate.Is<ObjectRef>()) continue;
        // The first scope whose type has a method of that name wins. Argument count and types play
        // no part in the choice, so a mismatch does not lead on to a later scope.
        if (const engine::MethodInfo* found = candidate.Get<ObjectRef>().type()->FindMethod(functionName)) {
            scope = candidate;
            method = found;
            return true;
        }
    }
    return false;
}

ExprType FuncCall::getReturnType(const ExprContext& context) const {
    ExprValue scope;
    const engine::MethodInfo* method = nullptr;
    return findMethodWithName(context, scope, method) ? method->resultType : nullptr;
}

ExprValue FuncCall::eval(const ExprContext& context) const {
    std::vector<ExprValue> args;
    args.reserve(argList.size());
    // Arguments are evaluated left to right before the method is looked up, so their effects
    // happen even when no method is found.
    for (const ExprPtr& arg : argList) args.push_back(arg->eval(context));
    ExprValue scope;
    const engine::MethodInfo* method = nullptr;
    if (!findMethodWithName(context, scope, method)) return QuorvaneExpressions::ERROR();
    // Only the THROW level blocks a method without the mark at run time. At the other levels it is
    // called, and verify may have logged it.
    if (VerificationLevel == FuncCallVerificationLevel::THROW && !method->scriptCallable) {
        engine::Log::Error(fmt::format("Method {} han no 'ScriptCallable' attribute", method->name));
        return QuorvaneExpressions::ERROR();
    }
    // findMethodWithName succeeds only for a scope that holds an object, which this Get relies on.
    return method->Call(scope.Get<ObjectRef>(), args);
}

void FuncCall::verify(const ExprContext& context) const {
    const std::string& functionName = name->props.front();
    ExprValue scope;
    const engine::MethodInfo* method = nullptr;
    if (!findMethodWithName(context, scope, method)) {
        throw ExprError(fmt::format("No method with name [{}] in library", functionName));
    }
    if (VerificationLevel != FuncCallVerificationLevel::NONE && !method->scriptCallable) {
        const std::string message = fmt::format("Method {} has no 'ScriptCallable' attribute", functionName);
        // WARN and ERROR only log, and the checks of result and arguments below still run. NONE
        // was excluded above, so the default case is for values outside the enumeration.
        switch (VerificationLevel) {
            case FuncCallVerificationLevel::WARN: engine::Log::Warning(message); break;
            case FuncCallVerificationLevel::ERROR: engine::Log::Error(message); break;
            case FuncCallVerificationLevel::THROW: throw ExprError(message);
            default:
                throw ExprError(fmt::format("Unknown verification level {}", static_cast<int>(VerificationLevel)));
        }
    }
    if (!method->HasResult()) throw ExprError(fmt::format("No method [{}] does not return any value", functionName));
    if (method->params.size() != argList.size()) {
        throw ExprError(fmt::format("Method {} has {} params, but there are given {}", functionName,
                                    method->params.size(), argList.size()));
    }
    for (std::size_t i = 0; i < argList.size(); ++i) {
        const ExprType argType = argList[i]->getReturnType(context);
        // The match is exact, with no conversion: an int argument for a float parameter is
        // refused.
        if (argType != method->params[i].type) {
            throw ExprError(fmt::format("Parameter at {} type mismatch for {} [{} -- {}]", i, functionName,
                                        TypeName(method->params[i].type), TypeName(argType)));
        }
    }
}

// ---- Delay ----

namespace {

// Shared by verify and eval, so that eval does not index a missing argument when verify was not
// run first.
void CheckDelayArguments(std::size_t count) {
    if (count < 1 || count > 2) {
        throw ExprError(fmt::format("'Delay' extension has wrong number of params (given:{}, needed:1-2)", count));
    }
}

}  // namespace

ExprType DelayExpr::getReturnType(const ExprContext&) const { return engine::typeOf<bool>(); }

ExprValue DelayExpr::eval(const ExprContext& context) const {
    CheckDelayArguments(wrapperExpr.size());
    std::int32_t duties = 1;
    // The optional second argument goes through the rounding conversion, so 2.5 counts as 2 and
    // the text '3' as 3. Without it the delay is 1.
    if (wrapperExpr.size() == 2) duties = ConvertNumber(wrapperExpr[1]->eval(context), TypeKind::Int32).Get<std::int32_t>();
    // Zero queues nothing and returns false. A fraction such as 0.4 ends here as well, having been
    // rounded to 0.
    if (duties == 0) {
        engine::Log::Warning("Delay invoked with zero delay value");
        return ExprValue(false);
    }
    IScriptEventQueue& queue = ExprHooks::EventQueue();
    // The first argument is handed over unevaluated together with the context. The target number
    // is the current one plus the delay: at 7 with a delay of 2 the event is added for 9.
    queue.AddScriptedEvent(wrapperExpr[0], context, WrapAdd(duties, queue.CurrentDutyNumber(), false));
    return ExprValue(true);
}

void DelayExpr::verify(const ExprContext& context) const {
    CheckDelayArguments(wrapperExpr.size());
    for (const ExprPtr& arg : wrapperExpr) arg->verify(context);
    // An empty written form of the context counts as not serializable, so such a Delay is refused
    // at verification.
    if (ExprHooks::WriteContext(context).empty()) throw ExprError("Expr context not serializable");
}

// ---- If ----

ExprType IfExpr::getReturnType(const ExprContext& context) const {
    if (wrapperExpr.size() != 3) return nullptr;
    const ExprType whenTrue = wrapperExpr[1]->getReturnType(context);
    // Branches of different types give no type at all, so an enclosing node's type check sees the
    // disagreement as null.
    return whenTrue == wrapperExpr[2]->getReturnType(context) ? whenTrue : nullptr;
}

ExprValue IfExpr::eval(const ExprContext& context) const {
    if (wrapperExpr.size() != 3) throw ExprError("Conditional has wrong number of params");
    const ExprValue condition = wrapperExpr[0]->eval(context);
    if (condition.IsNone()) throw ExprNullReference();
    if (!condition.Is<bool>()) throw ExprInvalidCast();
    // Only the branch picked by the condition is evaluated; assignments and calls in the other one
    // do not happen.
    return wrapperExpr[condition.Get<bool>() ? 1 : 2]->eval(context);
}

void IfExpr::verify(const ExprContext& context) const {
    if (wrapperExpr.size() != 3) throw ExprError("Conditional has wrong number of params");
    if (!IsKind(wrapperExpr[0]->getReturnType(context), TypeKind::Bool)) {
        throw ExprError("Conditional does not evaluate to bool");
    }
    // Equal branch types keep the type of the whole independent of the condition's outcome.
    if (wrapperExpr[1]->getReturnType(context) != wrapperExpr[2]->getReturnType(context)) {
        throw ExprError("Types of sub expressions does not match");
    }
}

// ---- L ----

ExprType ListExpr::getReturnType(const ExprContext&) const { return engine::typeOf<std::vector<std::string>>(); }

ExprValue ListExpr::eval(const ExprContext& context) const {
    // Each evaluation builds a new list, whose shared ownership passes to the returned reference,
    // so changing one result does not affect the next.
    auto list = std::make_shared<std::vector<std::string>>();
    list->reserve(wrapperExpr.size());
    for (const ExprPtr& arg : wrapperExpr) {
        const ExprValue value = arg->eval(context);
        if (value.IsNone()) {
            list->emplace_back();  // a list of texts has no none entries; it holds an empty text
        } else if (value.Is<std::string>()) {
            list->push_back(value.Get<std::string>());
        } else {
            // Values are not turned into text: a number among the entries throws, and verify asks
            // for the String kind beforehand.
            throw ExprInvalidCast();
        }
    }
    return ExprValue(ObjectRef::Of(list));
}

void ListExpr::verify(const ExprContext& context) const {
    for (const ExprPtr& arg : wrapperExpr) {
        if (!IsKind(arg->getReturnType(context), TypeKind::String)) throw ExprError("Only string lists are supported");
    }
}
