#pragma once
// Console commands: typed parameters, the values typed lines convert to, and
// the binding of member functions of an object to a command.
//
// A class offers its commands through a static descriptor table:
//
//   static const std::vector<engine::ConsoleMethod<Cheats>>& ConsoleCommands() {
//       static const std::vector<engine::ConsoleMethod<Cheats>> table = {
//           engine::ConsoleMethodOf<Cheats>("AddMoney", &Cheats::AddMoney, {{"amount", 1000}}),
//           engine::ConsoleMethodOf<Cheats>("Spawn", &Cheats::Spawn,
//                                           {engine::ConsoleArg("id").Suggest(&Cheats::Ids)}),
//       };
//       return table;
//   }
//
// An entry may carry marks of the owner's own types
// (`ConsoleMethodOf<Cheats>(...).Marked(PublicCommand{true})`); code that
// registers a subset walks the table, reads MarksOf<PublicCommand>() and
// registers the chosen entries with Console::RegisterMethod.
//
// Parameter types: std::string (or std::string_view), std::int32_t, float,
// bool, engine::Vector3 and enumerations. An enumeration's value names are
// those of its class-registry declaration (Describe(engine::EnumBuilder<E>&)),
// the same declaration the serialisers read.
#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/Reflect.h"

namespace engine {

enum class ConsoleParamKind { Text, Int, Float, Bool, Enum, Vector3 };

const char* ConsoleParamKindName(ConsoleParamKind kind);

// A converted argument. Enumeration values travel as their integer value.
using ConsoleValue = std::variant<std::string, std::int32_t, float, bool, Vector3>;

using ConsoleSuggestionProvider = std::function<std::vector<std::string>()>;

struct ConsoleEnumValue {
    std::string name;
    std::int32_t value = 0;
};

struct ConsoleParam {
    std::string name;
    ConsoleParamKind kind = ConsoleParamKind::Text;
    std::vector<ConsoleEnumValue> enumValues;  // Enum parameters only
    std::optional<ConsoleValue> defaultValue;  // present: the argument may be left out
    ConsoleSuggestionProvider suggestions;     // may be empty
};

// A registered command: its parameters and the call bound to its owner.
struct ConsoleCommand {
    std::string name;
    std::string description;
    std::vector<ConsoleParam> params;
    const void* owner = nullptr;  // the object the command is bound to; null for free commands
    std::function<void(const std::vector<ConsoleValue>&)> invoke;
    // A developer command answers only while the console's developer commands are on.
    bool developer = false;
};

// How a table entry names and defaults one parameter.
struct ConsoleArg {
    std::string name;
    std::optional<ConsoleValue> defaultValue;
    ConsoleSuggestionProvider suggestions;

    ConsoleArg(const char* n) : name(n) {}
    ConsoleArg(std::string n) : name(std::move(n)) {}
    template <class V>
    ConsoleArg(std::string n, V def) : name(std::move(n)), defaultValue(ToValue(def)) {}

    ConsoleArg& Suggest(ConsoleSuggestionProvider provider) {
        suggestions = std::move(provider);
        return *this;
    }

private:
    template <class V>
    static ConsoleValue ToValue(V v) {
        if constexpr (std::is_enum_v<V>) return static_cast<std::int32_t>(v);
        else if constexpr (std::is_same_v<V, bool>) return v;
        else if constexpr (std::is_integral_v<V>) return static_cast<std::int32_t>(v);
        else if constexpr (std::is_floating_point_v<V>) return static_cast<float>(v);
        else if constexpr (std::is_same_v<V, Vector3>) return v;
        else return std::string(v);
    }
};

// One entry of a class's descriptor table.
template <class T>
struct ConsoleMethod {
    std::string name;
    std::string description;
    std::vector<ConsoleParam> params;
    std::function<void(T&, const std::vector<ConsoleValue>&)> call;
    // Marks the owning code puts on the entry (values of its own types), read
    // back to decide which entries to register.
    std::vector<std::any> marks;

    ConsoleMethod&& Marked(std::any mark) && {
        marks.push_back(std::move(mark));
        return std::move(*this);
    }
    // Every mark of type M on the entry.
    template <class M>
    std::vector<const M*> MarksOf() const {
        std::vector<const M*> found;
        for (const std::any& m : marks)
            if (const M* p = std::any_cast<M>(&m)) found.push_back(p);
        return found;
    }
};

namespace console_detail {

template <class>
inline constexpr bool kUnsupported = false;

template <class P>
using Bare = std::remove_cvref_t<P>;

template <class P>
constexpr ConsoleParamKind KindOf() {
    using B = Bare<P>;
    if constexpr (std::is_same_v<B, std::string> || std::is_same_v<B, std::string_view>)
        return ConsoleParamKind::Text;
    else if constexpr (std::is_same_v<B, bool>)
        return ConsoleParamKind::Bool;
    else if constexpr (std::is_same_v<B, std::int32_t>)
        return ConsoleParamKind::Int;
    else if constexpr (std::is_same_v<B, float>)
        return ConsoleParamKind::Float;
    else if constexpr (std::is_same_v<B, Vector3>)
        return ConsoleParamKind::Vector3;
    else if constexpr (std::is_enum_v<B>)
        return ConsoleParamKind::Enum;
    else
        static_assert(kUnsupported<B>, "unsupported console parameter type");
}

template <class P>
decltype(auto) FromValue(const ConsoleValue& v) {
    using B = Bare<P>;
    if constexpr (std::is_same_v<B, std::string>)
        return std::get<std::string>(v);
    else if constexpr (std::is_same_v<B, std::string_view>)
        return std::string_view(std::get<std::string>(v));
    else if constexpr (std::is_enum_v<B>)
        return static_cast<B>(std::get<std::int32_t>(v));
    else
        return std::get<B>(v);
}

template <class P>
std::vector<ConsoleEnumValue> EnumValuesOf() {
    using B = Bare<P>;
    std::vector<ConsoleEnumValue> values;
    if constexpr (std::is_enum_v<B>) {
        for (const auto& [name, value] : typeOf<B>()->enumMembers)
            values.push_back({name, static_cast<std::int32_t>(value)});
    }
    return values;
}

// Checks the table entry against the method's signature and fills the
// parameter descriptions. Throws std::logic_error: a wrong table is a
// programming error found the first time the table is built.
std::vector<ConsoleParam> BuildParams(std::string_view command, std::vector<ConsoleArg> args,
                                      std::vector<ConsoleParam> deduced);

template <class... A>
std::vector<ConsoleParam> DeducedParams() {
    std::vector<ConsoleParam> params;
    (params.push_back(ConsoleParam{{}, KindOf<A>(), EnumValuesOf<A>(), {}, {}}), ...);
    return params;
}

}  // namespace console_detail

namespace console_detail {

template <class T, class M, class... A>
ConsoleMethod<T> MakeMethod(std::string name, M method, std::vector<ConsoleArg> args, std::string description) {
    auto params = BuildParams(name, std::move(args), DeducedParams<A...>());
    auto call = [method](T& object, const std::vector<ConsoleValue>& values) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (object.*method)(FromValue<A>(values[I])...);
        }(std::index_sequence_for<A...>{});
    };
    return {std::move(name), std::move(description), std::move(params), std::move(call), {}};
}

}  // namespace console_detail

// Binds a member function (of T or of a base of T) as a console command.
// `args` names the parameters in order and gives trailing defaults; it may be
// left empty, and then the parameters are called "arg1", "arg2", ...
template <class T, class B, class R, class... A>
    requires std::is_base_of_v<B, T>
ConsoleMethod<T> ConsoleMethodOf(std::string name, R (B::*method)(A...), std::vector<ConsoleArg> args = {},
                                 std::string description = {}) {
    return console_detail::MakeMethod<T, decltype(method), A...>(std::move(name), method, std::move(args),
                                                                 std::move(description));
}

template <class T, class B, class R, class... A>
    requires std::is_base_of_v<B, T>
ConsoleMethod<T> ConsoleMethodOf(std::string name, R (B::*method)(A...) const, std::vector<ConsoleArg> args = {},
                                 std::string description = {}) {
    return console_detail::MakeMethod<T, decltype(method), A...>(std::move(name), method, std::move(args),
                                                                 std::move(description));
}

// A command that is not bound to an object (the console's own commands).
template <class... A>
ConsoleCommand ConsoleFunction(std::string name, std::type_identity_t<std::function<void(A...)>> fn,
                               std::vector<ConsoleArg> args = {}, std::string description = {}) {
    auto params = console_detail::BuildParams(name, std::move(args),
                                              console_detail::DeducedParams<A...>());
    auto invoke = [fn = std::move(fn)](const std::vector<ConsoleValue>& values) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            fn(console_detail::FromValue<A>(values[I])...);
        }(std::index_sequence_for<A...>{});
    };
    return {std::move(name), std::move(description), std::move(params), nullptr, std::move(invoke)};
}

}  // namespace engine
