#pragma once
// The class registry: run-time facts about the game's own classes, filled by
// one explicit declaration per class, read by the serialisers, the
// expression language and the developer console.
//
// Registering a class. The header declares a static descriptor (it needs only
// engine/reflect/ReflectFwd.h); the .cpp beside the class fills it, one line
// per member, in declaration order:
//
//   // Squad.h
//   class Squad : public Unit {
//   public:
//       static void Describe(engine::ClassBuilder<Squad>& c);
//       std::string name;
//       int members = 4;
//       std::shared_ptr<Vehicle> vehicle;        // may hold a derived vehicle
//       std::vector<std::shared_ptr<Person>> crew;
//       Team team = Team::POLICE;
//       float Speed() const;
//       void SetSpeed(float v);
//       float Boost(float factor);
//   private:
//       int secretCounter = 0;
//   };
//
//   // Squad.cpp
//   #include "engine/reflect/Reflect.h"
//   CR_REGISTER(Squad);                          // known by name from start-up
//   void Squad::Describe(engine::ClassBuilder<Squad>& c) {
//       c.base<Unit>();
//       c.field("name", &Squad::name);
//       c.field("members", &Squad::members);
//       c.field("vehicle", &Squad::vehicle);
//       c.field("crew", &Squad::crew);
//       c.field("team", &Squad::team);
//       c.field("secretCounter", &Squad::secretCounter).notStored();  // not public: not in documents
//       c.property("speed", &Squad::Speed, &Squad::SetSpeed);
//       c.method("Boost", &Squad::Boost).scriptCallable().params({"factor"});
//   }
//
// Registering an enumeration: declare `void Describe(engine::EnumBuilder<Team>& e);`
// beside the enum (same namespace), and in a .cpp:
//
//   CR_REGISTER(Team);
//   void Describe(engine::EnumBuilder<Team>& e) {
//       e.value("POLICE", Team::POLICE);
//       e.value("MEDIC", Team::MEDIC);
//   }
//
// The type name is the class name without namespaces (`c.name("...")` sets
// another). CR_REGISTER is needed for classes that a file may name (`$type`,
// derived classes in XML) and for derived classes whose objects are reached
// through a base pointer; other types register themselves on first use.
//
// Using it:
//
//   const engine::TypeInfo* t = engine::typeOf<Squad>();   // or engine::FindType("Squad")
//   engine::ObjectRef obj = engine::ObjectRef::Of(squadSharedPtr);  // dynamic type
//   engine::Value v = obj.type()->FindField("members")->Get(obj);   // Value(int32_t 4)
//   obj.type()->FindField("members")->Set(obj, engine::Value(5));  // exact type, else InvalidCastError
//   const engine::MethodInfo* m = obj.type()->FindMethod("Boost");
//   bool ok = m->scriptCallable;
//   engine::Value r = m->Call(obj, {engine::Value(2.0f)});
//   int n = v.To<int>();
//
// Values: none, bool, int32, int64, float, double, text, an enum member
// (EnumValue), or a reference to an object (ObjectRef). Lists (std::vector)
// and text-keyed maps are objects too, read through TypeInfo::list and
// TypeInfo::dictionary; a list also answers the methods "Add" and "Clear".
// A field holding an object inline gives a reference into its owner.
#include <algorithm>
#include <any>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/reflect/Value.h"

namespace engine {

enum class TypeKind { Bool, Int32, Int64, Float, Double, String, Enum, Class, List, Dictionary };

// How a place (field, list element, parameter) holds an object-typed value.
enum class Holding {
    Inline,   // the object itself (or a plain value such as a number)
    Shared,   // std::shared_ptr: may be absent, derived or shared
    Weak,     // std::weak_ptr: a back-reference to an object owned elsewhere
    Pointer,  // a raw pointer to an object that lives elsewhere; never stored
};

// Marks on members, by C++ type (ScriptCallable, the console's marks, ...).
class Marks {
public:
    template <class M>
    void Add(M mark) {
        items_.emplace_back(std::move(mark));
    }
    template <class M>
    const M* Find() const {
        for (const auto& a : items_)
            if (auto p = std::any_cast<M>(&a)) return p;
        return nullptr;
    }
    template <class M>
    bool Has() const {
        return Find<M>() != nullptr;
    }

private:
    std::vector<std::any> items_;
};

struct FieldInfo {
    std::string name;
    const TypeInfo* owner = nullptr;
    const TypeInfo* type = nullptr;  // declared type; for std::shared_ptr<T>, T
    Holding holding = Holding::Inline;
    bool stored = true;  // written to and read from documents
    Marks marks;
    // The member pointer, kept as its bytes, and the accessors of its class
    // and type that read it back: plain functions, cheaper to make per field
    // than a std::function each.
    unsigned char member[sizeof(void*) * 2] = {};
    Value (*get)(const FieldInfo& f, const ObjectRef& self, void* p) = nullptr;
    void (*set)(const FieldInfo& f, void* p, const Value& v) = nullptr;

    // `self` may be of a derived class. Set takes the exact declared type
    // (a derived object or none for a shared place) and raises
    // InvalidCastError otherwise.
    Value Get(const ObjectRef& self) const;
    void Set(const ObjectRef& self, const Value& v) const;
};

struct PropertyInfo {
    std::string name;
    const TypeInfo* owner = nullptr;
    const TypeInfo* type = nullptr;
    Holding holding = Holding::Inline;
    Marks marks;
    std::function<Value(const ObjectRef& self, void* p)> get;
    std::function<void(void* p, const Value& v)> set;  // empty when read-only

    bool CanWrite() const { return static_cast<bool>(set); }
    Value Get(const ObjectRef& self) const;
    void Set(const ObjectRef& self, const Value& v) const;
};

struct ParamInfo {
    std::string name;
    const TypeInfo* type = nullptr;
    Holding holding = Holding::Inline;
    std::optional<Value> defaultValue;  // trailing optional parameters
    Marks marks;
};

struct MethodInfo {
    std::string name;
    const TypeInfo* owner = nullptr;
    bool isStatic = false;
    bool scriptCallable = false;
    std::vector<ParamInfo> params;
    const TypeInfo* resultType = nullptr;  // nullptr: no result
    Holding resultHolding = Holding::Inline;
    Marks marks;
    // The method's pointer, kept as its bytes, and the call of its class and
    // signature that reads it back.
    unsigned char function[sizeof(void*) * 2] = {};
    Value (*invoke)(const MethodInfo& m, void* self, const Value* args) = nullptr;

    bool HasResult() const { return resultType != nullptr; }
    // Calls the method on `self` (ignored for static methods). Missing
    // trailing arguments take their defaults; a wrong count raises
    // ReflectError; numbers convert between number types, anything else must
    // have the parameter's type (InvalidCastError). Exceptions of the method
    // pass through.
    Value Call(const ObjectRef& self, const std::vector<Value>& args) const;
};

struct ListInfo {
    const TypeInfo* elementType = nullptr;
    Holding elementHolding = Holding::Inline;
    std::size_t (*size)(const void*) = nullptr;
    Value (*get)(const ObjectRef& list, std::size_t i) = nullptr;
    void (*clear)(void*) = nullptr;
    void (*add)(void*, const Value&) = nullptr;  // exact element type, as FieldInfo::Set
    void (*reserve)(void*, std::size_t) = nullptr;
};

struct DictionaryInfo {
    const TypeInfo* valueType = nullptr;
    Holding valueHolding = Holding::Inline;
    std::size_t (*size)(const void*) = nullptr;
    std::optional<Value> (*find)(const ObjectRef& dict, const std::string& key) = nullptr;
    void (*set)(void*, const std::string& key, const Value&) = nullptr;  // adds or replaces
    std::vector<std::string> (*keys)(const void*) = nullptr;             // enumeration order
    void (*clear)(void*) = nullptr;
};

class TypeInfo {
public:
    std::string name;
    TypeKind kind = TypeKind::Class;
    std::type_index cppType = typeid(void);

    // Classes.
    const TypeInfo* base = nullptr;
    void* (*toBase)(void*) = nullptr;             // this class's pointer to its base's
    std::shared_ptr<void> (*create)() = nullptr;  // none: abstract or no default constructor
    void (*copy)(void* dst, const void* src) = nullptr;
    bool polymorphic = false;

    // Enumerations: members in declaration order.
    std::vector<std::pair<std::string, std::int64_t>> enumMembers;

    std::unique_ptr<ListInfo> list;
    std::unique_ptr<DictionaryInfo> dictionary;

    // Own members in declaration order (bases not included).
    std::vector<std::unique_ptr<FieldInfo>> fields;
    std::vector<std::unique_ptr<PropertyInfo>> properties;
    std::vector<std::unique_ptr<MethodInfo>> methods;

    bool IsClass() const { return kind == TypeKind::Class; }
    bool IsEnum() const { return kind == TypeKind::Enum; }
    bool IsList() const { return kind == TypeKind::List; }
    bool IsDictionary() const { return kind == TypeKind::Dictionary; }
    bool IsNumber() const { return kind >= TypeKind::Int32 && kind <= TypeKind::Double; }
    bool IsObject() const { return kind >= TypeKind::Class; }  // held by ObjectRef

    // This type or one of its bases is `other`.
    bool IsA(const TypeInfo* other) const;

    // By name, this class first, then its bases.
    const FieldInfo* FindField(std::string_view n) const;
    const PropertyInfo* FindProperty(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
    // Every field, the bases' first, each class's in declaration order.
    std::vector<const FieldInfo*> AllFields() const;
    // Fields stored in documents, in that order (cached).
    const std::vector<const FieldInfo*>& StoredFields() const;
    // A public method "Add" of one parameter (lists have one).
    bool HasAddMethod() const;

    std::optional<std::int64_t> EnumValueOf(std::string_view member) const;
    // The member's name; empty when the number names no member.
    std::string EnumNameOf(std::int64_t v) const;

    // A new object of this class (owned); empty ref when it cannot be created.
    ObjectRef Create() const;

    // Used by the builders.
    void IndexMembers();

private:
    std::map<std::string, std::size_t, std::less<>> fieldIndex_, propertyIndex_, methodIndex_;
    std::size_t indexed_[3] = {0, 0, 0};
    mutable std::atomic<bool> storedReady_{false};
    mutable std::vector<const FieldInfo*> stored_;
};

// Registered classes and enumerations by name (lists and maps are not named).
const TypeInfo* FindType(std::string_view name);
const TypeInfo* FindType(std::type_index t);
// Every class registered so far that is `base` or derives from it.
std::vector<const TypeInfo*> DerivedTypes(const TypeInfo* base);

template <class T>
const TypeInfo* typeOf();
// The plain value types and the engine's math types, described once in
// Reflect.cpp: the value conversions below name them in every file that
// includes this header.
extern template const TypeInfo* typeOf<bool>();
extern template const TypeInfo* typeOf<std::int32_t>();
extern template const TypeInfo* typeOf<std::int64_t>();
extern template const TypeInfo* typeOf<float>();
extern template const TypeInfo* typeOf<double>();
extern template const TypeInfo* typeOf<std::string>();
extern template const TypeInfo* typeOf<Vector2>();
extern template const TypeInfo* typeOf<Vector3>();
extern template const TypeInfo* typeOf<Vector2Int>();
extern template const TypeInfo* typeOf<Vector3Int>();
extern template const TypeInfo* typeOf<Color>();
// Lists of the plain values, which many files' fields use.
extern template const TypeInfo* typeOf<std::vector<bool>>();
extern template const TypeInfo* typeOf<std::vector<std::int32_t>>();
extern template const TypeInfo* typeOf<std::vector<std::int64_t>>();
extern template const TypeInfo* typeOf<std::vector<float>>();
extern template const TypeInfo* typeOf<std::vector<std::string>>();

namespace detail {

const TypeInfo* EnsureType(const std::type_info& t, TypeKind kind, void (*init)(TypeInfo&), bool* complete);
[[noreturn]] void ThrowCast(const Value& v, const TypeInfo* expected);
[[noreturn]] void ThrowNull(const TypeInfo* expected);
void* ToBase(const TypeInfo* from, void* p, const TypeInfo* target);
// Appends a parameter; out of line, as the templates below would otherwise
// instantiate the parameter list's growth in every file including this header.
void AddParam(MethodInfo& m, std::string name, const TypeInfo* type, Holding holding);
void AddEnumMember(TypeInfo& t, std::string name, std::int64_t value);

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using element = T;
};
template <class T>
struct IsWeakPtr : std::false_type {};
template <class T>
struct IsWeakPtr<std::weak_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using element = E;
};

template <class T>
concept HasDescribe = requires(ClassBuilder<T>& b) { T::Describe(b); };
template <class T>
concept HasEnumDescribe = std::is_enum_v<T> && requires(EnumBuilder<T>& b) { Describe(b); };
template <class T>
concept StdTextMap = requires(T m, const std::string& k) {
    typename T::key_type;
    typename T::mapped_type;
    requires std::is_same_v<typename T::key_type, std::string>;
    m.find(k);
    m.insert_or_assign(k, std::declval<typename T::mapped_type>());
};
// The game's own Dictionary family (Find, Item, Count, Clear).
template <class T>
concept GameTextMap = requires(T m, const std::string& k) {
    typename T::value_type;
    requires std::is_same_v<std::remove_const_t<typename T::value_type::first_type>, std::string>;
    m.Find(k);
    m.Count();
    m.Clear();
};
template <class T>
concept TextKeyedMap = StdTextMap<T> || GameTextMap<T>;

}  // namespace detail

// Classes that cannot carry a Describe member (the engine's math types):
// specialise with a static Describe(ClassBuilder<T>&).
template <class T>
struct ExternalClass;
template <class T>
concept HasExternalDescribe = requires(ClassBuilder<T>& b) { ExternalClass<T>::Describe(b); };

template <class T>
concept RegisteredClass = std::is_class_v<T> && (detail::HasDescribe<T> || HasExternalDescribe<T>);

// How a C++ type becomes a Value and back.
template <class T>
struct ValueTraits;

#define CR_REFLECT_PRIMITIVE(T, KIND)                                                  \
    template <>                                                                         \
    struct ValueTraits<T> {                                                             \
        static constexpr Holding holding = Holding::Inline;                             \
        static const TypeInfo* type() { return typeOf<T>(); }                           \
        static Value to(const T& v, const std::shared_ptr<void>&) { return Value(v); }  \
        static void store(T& dst, const Value& v) { dst = from(v); }                    \
        static T from(const Value& v) {                                                 \
            if (!v.Is<T>()) detail::ThrowCast(v, type());                               \
            return v.Get<T>();                                                          \
        }                                                                               \
    };
CR_REFLECT_PRIMITIVE(bool, Bool)
CR_REFLECT_PRIMITIVE(std::int32_t, Int32)
CR_REFLECT_PRIMITIVE(std::int64_t, Int64)
CR_REFLECT_PRIMITIVE(float, Float)
CR_REFLECT_PRIMITIVE(double, Double)
CR_REFLECT_PRIMITIVE(std::string, String)
#undef CR_REFLECT_PRIMITIVE

template <class E>
    requires std::is_enum_v<E>
struct ValueTraits<E> {
    static constexpr Holding holding = Holding::Inline;
    static const TypeInfo* type() { return typeOf<E>(); }
    static Value to(const E& v, const std::shared_ptr<void>&) {
        return Value(EnumValue{type(), static_cast<std::int64_t>(v)});
    }
    static E from(const Value& v) {
        if (!v.Is<EnumValue>() || v.Get<EnumValue>().type != type()) detail::ThrowCast(v, type());
        return static_cast<E>(v.Get<EnumValue>().value);
    }
    static void store(E& dst, const Value& v) { dst = from(v); }
};

// Objects held inline (classes, lists, maps): a value refers to the object
// in place; storing copies the referenced object.
template <class T>
    requires(std::is_class_v<T> && !std::is_same_v<T, std::string> && !detail::IsSharedPtr<T>::value &&
             !detail::IsWeakPtr<T>::value)
struct ValueTraits<T> {
    static constexpr Holding holding = Holding::Inline;
    static const TypeInfo* type() { return typeOf<T>(); }
    static Value to(const T& v, const std::shared_ptr<void>& owner) {
        return Value(ObjectRef::Of(const_cast<T*>(&v), owner));
    }
    static T* pointer(const Value& v) {
        if (v.IsNone()) detail::ThrowNull(type());
        if (!v.Is<ObjectRef>()) detail::ThrowCast(v, type());
        T* p = v.Get<ObjectRef>().As<T>();
        if (!p) detail::ThrowCast(v, type());
        return p;
    }
    static void store(T& dst, const Value& v) {
        T* p = pointer(v);
        if (p != &dst) {
            if constexpr (std::is_copy_assignable_v<T>)
                dst = *p;
            else
                detail::ThrowCast(v, type());
        }
    }
    static T from(const Value& v) { return *pointer(v); }
};

template <class T>
struct ValueTraits<std::shared_ptr<T>> {
    static constexpr Holding holding = Holding::Shared;
    static const TypeInfo* type() { return typeOf<std::remove_const_t<T>>(); }
    static Value to(const std::shared_ptr<T>& v, const std::shared_ptr<void>&) { return Value(ObjectRef::Of(v)); }
    static std::shared_ptr<T> from(const Value& v) {
        if (v.IsNone()) return {};
        if (!v.Is<ObjectRef>()) detail::ThrowCast(v, type());
        const ObjectRef& r = v.Get<ObjectRef>();
        T* p = r.As<std::remove_const_t<T>>();
        if (!p) detail::ThrowCast(v, type());
        return std::shared_ptr<T>(r.shared(), p);
    }
    static void store(std::shared_ptr<T>& dst, const Value& v) { dst = from(v); }
};

template <class T>
struct ValueTraits<std::weak_ptr<T>> {
    static constexpr Holding holding = Holding::Weak;
    static const TypeInfo* type() { return typeOf<std::remove_const_t<T>>(); }
    static Value to(const std::weak_ptr<T>& v, const std::shared_ptr<void>&) { return Value(ObjectRef::Of(v.lock())); }
    static std::weak_ptr<T> from(const Value& v) { return ValueTraits<std::shared_ptr<T>>::from(v); }
    static void store(std::weak_ptr<T>& dst, const Value& v) { dst = from(v); }
};

template <class T>
struct ValueTraits<T*> {
    static constexpr Holding holding = Holding::Pointer;
    static const TypeInfo* type() { return typeOf<std::remove_const_t<T>>(); }
    static Value to(T* const& v, const std::shared_ptr<void>&) {
        return Value(ObjectRef::Of(const_cast<std::remove_const_t<T>*>(v)));
    }
    static T* from(const Value& v) {
        if (v.IsNone()) return nullptr;
        if (!v.Is<ObjectRef>()) detail::ThrowCast(v, type());
        T* p = v.Get<ObjectRef>().As<std::remove_const_t<T>>();
        if (!p) detail::ThrowCast(v, type());
        return p;
    }
    static void store(T*& dst, const Value& v) { dst = from(v); }
};

// ---------------------------------------------------------------------------
// Builders

class FieldBuilder {
public:
    explicit FieldBuilder(FieldInfo& f) : f_(f) {}
    // Kept out of documents (fields that are not public, caches, back-links).
    FieldBuilder& notStored() {
        f_.stored = false;
        return *this;
    }
    template <class M>
    FieldBuilder& mark(M m) {
        f_.marks.Add(std::move(m));
        return *this;
    }

private:
    FieldInfo& f_;
};

class PropertyBuilder {
public:
    explicit PropertyBuilder(PropertyInfo& p) : p_(p) {}
    template <class M>
    PropertyBuilder& mark(M m) {
        p_.marks.Add(std::move(m));
        return *this;
    }

private:
    PropertyInfo& p_;
};

class MethodBuilder {
public:
    explicit MethodBuilder(MethodInfo& m) : m_(m) {}
    MethodBuilder& scriptCallable();
    // Parameter names, in order.
    MethodBuilder& params(std::initializer_list<const char*> names);
    // Defaults of the last parameters, in order (the last n parameters).
    MethodBuilder& defaults(std::initializer_list<Value> values);
    template <class M>
    MethodBuilder& mark(M m) {
        m_.marks.Add(std::move(m));
        return *this;
    }
    template <class M>
    MethodBuilder& paramMark(std::size_t index, M m) {
        m_.params.at(index).marks.Add(std::move(m));
        return *this;
    }

private:
    MethodInfo& m_;
};

namespace detail {

template <class A>
using Bare = std::remove_cv_t<std::remove_reference_t<A>>;

// One argument of a call: references to objects point at the argument's
// object, everything else is converted.
// Types held inline whose values are object references.
template <class B>
concept InlineObject = requires(const Value& v) { ValueTraits<B>::pointer(v); };

template <class A>
decltype(auto) Arg(const Value& v) {
    using B = Bare<A>;
    if constexpr (InlineObject<B>) {
        return static_cast<A>(*ValueTraits<B>::pointer(v));
    } else if constexpr (std::is_arithmetic_v<B> && !std::is_same_v<B, bool>) {
        if (v.IsNumber() && !v.Is<B>()) return static_cast<B>(v.AsDouble());
        return ValueTraits<B>::from(v);
    } else {
        return ValueTraits<B>::from(v);
    }
}

template <class R>
Value Result(R&& r) {
    using B = Bare<R>;
    if constexpr (std::is_lvalue_reference_v<R> && InlineObject<B>) {
        return Value(ObjectRef::Of(const_cast<B*>(&r)));
    } else if constexpr (InlineObject<B>) {
        return Value(ObjectRef::Of(std::make_shared<B>(std::forward<R>(r))));
    } else {
        return ValueTraits<B>::to(r, {});
    }
}

template <class F>
struct Callable;
template <class R, class C, class... A>
struct Callable<R (C::*)(A...)> {
    using Result = R;
    using Class = C;
    static constexpr bool isStatic = false;
    using Args = std::tuple<A...>;
};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const> : Callable<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) noexcept> : Callable<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const noexcept> : Callable<R (C::*)(A...)> {};
template <class R, class... A>
struct Callable<R (*)(A...)> {
    using Result = R;
    using Class = void;
    static constexpr bool isStatic = true;
    using Args = std::tuple<A...>;
};
template <class R, class... A>
struct Callable<R (*)(A...) noexcept> : Callable<R (*)(A...)> {};

template <class T, class F, class Tuple>
struct Invoker;
template <class T, class F, class... A>
struct Invoker<T, F, std::tuple<A...>> {
    static Value Invoke(const MethodInfo& m, void* self, const Value* args) {
        F fn;
        std::memcpy(&fn, m.function, sizeof(fn));
        return Run(fn, self, args, std::index_sequence_for<A...>{});
    }
    static void Describe(MethodInfo& m) {
        (AddParam(m, "", ValueTraits<Bare<A>>::type(), ValueTraits<Bare<A>>::holding), ...);
    }

private:
    template <std::size_t... I>
    static Value Run(F fn, [[maybe_unused]] void* self, [[maybe_unused]] const Value* args,
                     std::index_sequence<I...>) {
        using R = typename Callable<F>::Result;
        auto call = [&]() -> decltype(auto) {
            if constexpr (Callable<F>::isStatic)
                return fn(Arg<A>(args[I])...);
            else
                return (static_cast<T*>(self)->*fn)(Arg<A>(args[I])...);
        };
        if constexpr (std::is_void_v<R>) {
            call();
            return Value();
        } else {
            return Result<R>(call());
        }
    }
};

template <class T, class M, class C>
struct FieldAccess {
    static M C::*Member(const FieldInfo& f) {
        M C::*ptr;
        std::memcpy(&ptr, f.member, sizeof(ptr));
        return ptr;
    }
    static Value Get(const FieldInfo& f, const ObjectRef& self, void* p) {
        return ValueTraits<M>::to(static_cast<T*>(p)->*Member(f), self.shared());
    }
    static void Set(const FieldInfo& f, void* p, const Value& v) {
        ValueTraits<M>::store(static_cast<T*>(p)->*Member(f), v);
    }
};

template <class T>
void InitClass(TypeInfo& t);
template <class E>
void InitEnum(TypeInfo& t);
template <class L>
void InitList(TypeInfo& t);
template <class M>
void InitDictionary(TypeInfo& t);

}  // namespace detail

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(TypeInfo& t) : t_(t) {}

    ClassBuilder& name(std::string n) {
        t_.name = std::move(n);
        return *this;
    }

    template <class B>
    ClassBuilder& base() {
        static_assert(std::is_base_of_v<B, T>, "base<B>() needs a base class of T");
        t_.base = typeOf<B>();
        t_.toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        return *this;
    }

    template <class M, class C>
    FieldBuilder field(std::string n, M C::*ptr) {
        static_assert(std::is_base_of_v<C, T>, "field of another class");
        auto f = std::make_unique<FieldInfo>();
        f->name = std::move(n);
        f->owner = &t_;
        f->type = ValueTraits<M>::type();
        f->holding = ValueTraits<M>::holding;
        if constexpr (std::is_pointer_v<M>) f->stored = false;
        static_assert(sizeof(ptr) <= sizeof(f->member));
        std::memcpy(f->member, &ptr, sizeof(ptr));
        f->get = &detail::FieldAccess<T, M, C>::Get;
        f->set = &detail::FieldAccess<T, M, C>::Set;
        return FieldBuilder(Add(t_.fields, std::move(f)));
    }

    // A read-only property from a getter (member function or a lambda
    // taking const T&).
    template <class G>
    PropertyBuilder property(std::string n, G getter) {
        auto p = MakeProperty<G>(std::move(n), getter);
        return PropertyBuilder(Add(t_.properties, std::move(p)));
    }
    template <class G, class S>
    PropertyBuilder property(std::string n, G getter, S setter) {
        auto p = MakeProperty<G>(std::move(n), getter);
        using V = detail::Bare<decltype(Get(getter, std::declval<T&>()))>;
        p->set = [setter](void* self, const Value& v) {
            V value{};
            ValueTraits<V>::store(value, v);
            if constexpr (std::is_member_function_pointer_v<S>)
                (static_cast<T*>(self)->*setter)(std::move(value));
            else
                setter(*static_cast<T*>(self), std::move(value));
        };
        return PropertyBuilder(Add(t_.properties, std::move(p)));
    }

    // A public method (member or static); one per name.
    template <class F>
    MethodBuilder method(std::string n, F fn) {
        using Info = detail::Callable<F>;
        auto m = std::make_unique<MethodInfo>();
        m->name = std::move(n);
        m->owner = &t_;
        m->isStatic = Info::isStatic;
        using R = typename Info::Result;
        if constexpr (!std::is_void_v<R>) {
            using B = detail::Bare<R>;
            m->resultType = ValueTraits<B>::type();
            m->resultHolding = ValueTraits<B>::holding;
        }
        using Inv = detail::Invoker<T, F, typename Info::Args>;
        Inv::Describe(*m);
        for (std::size_t i = 0; i < m->params.size(); ++i) m->params[i].name = "arg" + std::to_string(i);
        static_assert(sizeof(fn) <= sizeof(m->function));
        std::memcpy(m->function, &fn, sizeof(fn));
        m->invoke = &Inv::Invoke;
        return MethodBuilder(Add(t_.methods, std::move(m)));
    }

private:
    template <class G>
    static decltype(auto) Get(G g, T& obj) {
        if constexpr (std::is_member_function_pointer_v<G>)
            return (obj.*g)();
        else
            return g(obj);
    }
    template <class G>
    std::unique_ptr<PropertyInfo> MakeProperty(std::string n, G getter) {
        using R = decltype(Get(getter, std::declval<T&>()));
        using V = detail::Bare<R>;
        auto p = std::make_unique<PropertyInfo>();
        p->name = std::move(n);
        p->owner = &t_;
        p->type = ValueTraits<V>::type();
        p->holding = ValueTraits<V>::holding;
        p->get = [getter](const ObjectRef& self, void* obj) -> Value {
            if constexpr (std::is_lvalue_reference_v<R>)
                return ValueTraits<V>::to(Get(getter, *static_cast<T*>(obj)), self.shared());
            else
                return detail::Result<R>(Get(getter, *static_cast<T*>(obj)));
        };
        return p;
    }
    template <class I>
    I& Add(std::vector<std::unique_ptr<I>>& list, std::unique_ptr<I> item) {
        I& ref = *item;
        list.push_back(std::move(item));
        t_.IndexMembers();
        return ref;
    }
    TypeInfo& t_;
};

template <class E>
class EnumBuilder {
public:
    explicit EnumBuilder(TypeInfo& t) : t_(t) {}
    EnumBuilder& name(std::string n) {
        t_.name = std::move(n);
        return *this;
    }
    EnumBuilder& value(std::string n, E v) {
        detail::AddEnumMember(t_, std::move(n), static_cast<std::int64_t>(v));
        return *this;
    }

private:
    TypeInfo& t_;
};

namespace detail {

template <class T>
void InitClass(TypeInfo& t) {
    t.kind = TypeKind::Class;
    t.polymorphic = std::is_polymorphic_v<T>;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        t.create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    if constexpr (std::is_copy_assignable_v<T> && !std::is_abstract_v<T>)
        t.copy = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
    ClassBuilder<T> b(t);
    if constexpr (HasDescribe<T>)
        T::Describe(b);
    else
        ExternalClass<T>::Describe(b);
}

template <class E>
void InitEnum(TypeInfo& t) {
    t.kind = TypeKind::Enum;
    EnumBuilder<E> b(t);
    Describe(b);
}

template <class L>
void InitList(TypeInfo& t) {
    using E = typename L::value_type;
    t.kind = TypeKind::List;
    t.create = [] { return std::static_pointer_cast<void>(std::make_shared<L>()); };
    t.copy = [](void* d, const void* s) { *static_cast<L*>(d) = *static_cast<const L*>(s); };
    auto li = std::make_unique<ListInfo>();
    li->elementType = ValueTraits<E>::type();
    li->elementHolding = ValueTraits<E>::holding;
    t.name = "List<" + li->elementType->name + ">";
    li->size = [](const void* p) { return static_cast<const L*>(p)->size(); };
    li->get = [](const ObjectRef& self, std::size_t i) -> Value {
        auto& l = *static_cast<L*>(self.get());
        if constexpr (std::is_same_v<E, bool>)
            return Value(static_cast<bool>(l.at(i)));
        else
            return ValueTraits<E>::to(l.at(i), self.shared());
    };
    li->clear = [](void* p) { static_cast<L*>(p)->clear(); };
    li->add = [](void* p, const Value& v) {
        E e{};
        ValueTraits<E>::store(e, v);
        static_cast<L*>(p)->push_back(std::move(e));
    };
    li->reserve = [](void* p, std::size_t n) { static_cast<L*>(p)->reserve(n); };
    t.list = std::move(li);
    // Lists answer the scripts' "Add" (used by +=) and "Clear".
    auto add = std::make_unique<MethodInfo>();
    add->name = "Add";
    add->owner = &t;
    AddParam(*add, "item", ValueTraits<E>::type(), ValueTraits<E>::holding);
    add->invoke = [](const MethodInfo&, void* self, const Value* args) {
        E e{};
        ValueTraits<E>::store(e, args[0]);
        static_cast<L*>(self)->push_back(std::move(e));
        return Value();
    };
    t.methods.push_back(std::move(add));
    auto clear = std::make_unique<MethodInfo>();
    clear->name = "Clear";
    clear->owner = &t;
    clear->invoke = [](const MethodInfo&, void* self, const Value*) {
        static_cast<L*>(self)->clear();
        return Value();
    };
    t.methods.push_back(std::move(clear));
    t.IndexMembers();
}

template <class M>
void InitDictionary(TypeInfo& t) {
    using V = typename M::value_type::second_type;
    t.kind = TypeKind::Dictionary;
    if constexpr (std::is_default_constructible_v<M>)
        t.create = [] { return std::static_pointer_cast<void>(std::make_shared<M>()); };
    if constexpr (std::is_copy_assignable_v<M>)
        t.copy = [](void* d, const void* s) { *static_cast<M*>(d) = *static_cast<const M*>(s); };
    auto di = std::make_unique<DictionaryInfo>();
    di->valueType = ValueTraits<V>::type();
    di->valueHolding = ValueTraits<V>::holding;
    if (t.name.find('<') != std::string::npos) t.name = "Dictionary<String," + di->valueType->name + ">";
    di->size = [](const void* p) -> std::size_t {
        if constexpr (StdTextMap<M>)
            return static_cast<const M*>(p)->size();
        else
            return static_cast<std::size_t>(static_cast<const M*>(p)->Count());
    };
    di->find = [](const ObjectRef& self, const std::string& k) -> std::optional<Value> {
        auto& m = *static_cast<M*>(self.get());
        if constexpr (StdTextMap<M>) {
            auto it = m.find(k);
            if (it == m.end()) return std::nullopt;
            return ValueTraits<V>::to(it->second, self.shared());
        } else {
            auto* v = m.Find(k);
            if (!v) return std::nullopt;
            return ValueTraits<V>::to(*v, self.shared());
        }
    };
    di->set = [](void* p, const std::string& k, const Value& v) {
        V value{};
        ValueTraits<V>::store(value, v);
        if constexpr (StdTextMap<M>)
            static_cast<M*>(p)->insert_or_assign(k, std::move(value));
        else
            static_cast<M*>(p)->Item(k, std::move(value));
    };
    di->keys = [](const void* p) {
        std::vector<std::string> ks;
        for (const auto& kv : *static_cast<const M*>(p)) ks.push_back(kv.first);
        return ks;
    };
    di->clear = [](void* p) {
        if constexpr (StdTextMap<M>)
            static_cast<M*>(p)->clear();
        else
            static_cast<M*>(p)->Clear();
    };
    t.dictionary = std::move(di);
}

template <class T>
constexpr TypeKind KindOf() {
    if constexpr (std::is_same_v<T, bool>)
        return TypeKind::Bool;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return TypeKind::Int32;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return TypeKind::Int64;
    else if constexpr (std::is_same_v<T, float>)
        return TypeKind::Float;
    else if constexpr (std::is_same_v<T, double>)
        return TypeKind::Double;
    else if constexpr (std::is_same_v<T, std::string>)
        return TypeKind::String;
    else if constexpr (std::is_enum_v<T>)
        return TypeKind::Enum;
    else if constexpr (RegisteredClass<T>)
        return TypeKind::Class;
    else if constexpr (IsVector<T>::value)
        return TypeKind::List;
    else if constexpr (TextKeyedMap<T>)
        return TypeKind::Dictionary;
    else
        static_assert(sizeof(T) == 0,
                      "type unknown to the registry: give the class a static Describe(engine::ClassBuilder<T>&)");
}

template <class T>
void InitAny(TypeInfo& t) {
    constexpr TypeKind k = KindOf<T>();
    if constexpr (k == TypeKind::Enum) {
        static_assert(HasEnumDescribe<T>, "enumeration without Describe(engine::EnumBuilder<E>&)");
        InitEnum<T>(t);
    } else if constexpr (k == TypeKind::Class) {
        InitClass<T>(t);
    } else if constexpr (k == TypeKind::List) {
        InitList<T>(t);
    } else if constexpr (k == TypeKind::Dictionary) {
        InitDictionary<T>(t);
    }
}

}  // namespace detail

template <class T>
const TypeInfo* typeOf() {
    using U = std::remove_cv_t<T>;
    static std::atomic<const TypeInfo*> cache{nullptr};
    const TypeInfo* t = cache.load(std::memory_order_acquire);
    if (!t) {
        bool complete = false;
        t = detail::EnsureType(typeid(U), detail::KindOf<U>(), &detail::InitAny<U>, &complete);
        if (complete) cache.store(t, std::memory_order_release);
    }
    return t;
}

template <class T>
ObjectRef ObjectRef::Of(T* p, const std::shared_ptr<void>& owner) {
    using U = std::remove_cv_t<T>;
    if (!p) return {};
    U* q = const_cast<U*>(p);
    const TypeInfo* st = typeOf<U>();
    if constexpr (std::is_polymorphic_v<U>) {
        if (std::type_index(typeid(*q)) != std::type_index(typeid(U))) {
            if (const TypeInfo* dyn = FindType(std::type_index(typeid(*q))))
                return ObjectRef(std::shared_ptr<void>(owner, dynamic_cast<void*>(q)), dyn);
        }
    }
    return ObjectRef(std::shared_ptr<void>(owner, static_cast<void*>(q)), st);
}

template <class T>
ObjectRef ObjectRef::Of(const std::shared_ptr<T>& p) {
    return Of(p.get(), std::static_pointer_cast<void>(std::const_pointer_cast<std::remove_cv_t<T>>(p)));
}

template <class T>
T* ObjectRef::As() const {
    return static_cast<T*>(PointerAs(typeOf<T>()));
}

template <class T>
Value Value::From(const T& v) {
    return ValueTraits<T>::to(v, {});
}

template <class T>
T Value::To() const {
    return ValueTraits<T>::from(*this);
}

// The engine's math types.
template <>
struct ExternalClass<Vector2> {
    static void Describe(ClassBuilder<Vector2>& c);
};
template <>
struct ExternalClass<Vector3> {
    static void Describe(ClassBuilder<Vector3>& c);
};
template <>
struct ExternalClass<Vector2Int> {
    static void Describe(ClassBuilder<Vector2Int>& c);
};
template <>
struct ExternalClass<Vector3Int> {
    static void Describe(ClassBuilder<Vector3Int>& c);
};
template <>
struct ExternalClass<Color> {
    static void Describe(ClassBuilder<Color>& c);
};

}  // namespace engine

#define CR_REFLECT_CONCAT2(a, b) a##b
#define CR_REFLECT_CONCAT(a, b) CR_REFLECT_CONCAT2(a, b)
// Registers a type at start-up, so that it is known by name before first use.
#define CR_REGISTER(T)                                                                                       \
    [[maybe_unused]] static const ::engine::TypeInfo* const CR_REFLECT_CONCAT(cr_registered_type_, __LINE__) = \
        ::engine::typeOf<T>()
