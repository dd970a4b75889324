#pragma once
// Lets registered classes hold scripts as ExprParsedOrRaw fields. Documents
// and scripts see the script's text; storing a text parses it once, so a
// script read from a data file is parsed when the data is read. Include it in
// the .cpp that registers such a field.
#include "engine/reflect/Reflect.h"
#include "foundation/expressions/ExprParsedOrRaw.h"

template <>
struct engine::ValueTraits<ExprParsedOrRaw> {
    static constexpr Holding holding = Holding::Inline;
    static const TypeInfo* type() { return typeOf<std::string>(); }
    static Value to(const ExprParsedOrRaw& v, const std::shared_ptr<void>&) { return Value(v.raw); }
    static ExprParsedOrRaw from(const Value& v) {
        if (v.IsNone()) return ExprParsedOrRaw();
        return ExprParsedOrRaw(ValueTraits<std::string>::from(v));
    }
    static void store(ExprParsedOrRaw& dst, const Value& v) {
        // The place keeps its origin; only the text changes.
        std::string id = dst.id.empty() ? std::string("(implicit)") : dst.id;
        dst = ExprParsedOrRaw::Make(std::move(id), v.IsNone() ? std::string() : ValueTraits<std::string>::from(v));
    }
};
