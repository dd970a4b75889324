/*
 * Keeps one process-wide table of run-time type descriptions and uses it to find types, reach
 * members, call methods and print values. EnsureType enters a type on first sight and then lets
 * its init function fill the entry in, so descriptions may refer to each other in a circle. Access
 * through an ObjectRef first converts its pointer to the class that owns the member, then runs the
 * accessor stored in the description. Member lookups go from the derived class towards its bases
 * and see only what IndexMembers has indexed; they take no lock, unlike registration and table
 * searches.
 */
#include "engine/reflect/Reflect.h"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "engine/log/Log.h"

namespace engine {

namespace {

struct Registry {
    // Recursive because init runs under this lock and may ask for further types on the same
    // thread; a plain mutex would deadlock there.
    std::recursive_mutex mutex;
    // Owns the descriptions. Nothing here erases an entry, so the raw pointers in the other
    // containers, and those handed to callers, stay valid.
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    // Holds classes and enums only; of two types with one name, the first registered keeps it.
    std::unordered_map<std::string, const TypeInfo*> byName;
    // In the order their descriptions finish: a class described from within another's init comes
    // before it.
    std::vector<const TypeInfo*> classes;
    // Types whose init is still running.
    std::unordered_set<const TypeInfo*> describing;
};

Registry& Reg() {
    static Registry* r = new Registry();  // outlives every static that registers
    return *r;
}

// "game::Squad" -> "Squad"; template arguments are kept whole.
std::string DefaultName(const std::type_info& t) {
    // The demangled text is a malloc'd buffer, hence the free, which also accepts null. If
    // demangling fails the raw name is used.
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string full = (status == 0 && d) ? d : t.name();
    std::free(d);
    // Cuts after the last "::" outside angle brackets. For "game::Box<game::Item>" the first "::"
    // sets cut to 6, the second is skipped at depth 1, and "Box<game::Item>" remains.
    std::size_t cut = 0;
    int depth = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') cut = i + 2;
    }
    return full.substr(cut);
}

// Null for kinds without a fixed name, which makes EnsureType fall back to DefaultName.
const char* PrimitiveName(TypeKind k) {
    switch (k) {
        case TypeKind::Bool: return "Boolean";
        case TypeKind::Int32: return "Int32";
        case TypeKind::Int64: return "Int64";
        case TypeKind::Float: return "Single";
        case TypeKind::Double: return "Double";
        case TypeKind::String: return "String";
        default: return nullptr;
    }
}

}  // namespace

namespace detail {

// Returns the one description of t, creating it on the first call; kind and init are ignored once
// an entry exists. Sets *complete to false only while that entry's init is still running further
// up the same thread's stack, since other threads wait at the lock.
const TypeInfo* EnsureType(const std::type_info& t, TypeKind kind, void (*init)(TypeInfo&), bool* complete) {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    auto it = r.byType.find(std::type_index(t));
    if (it != r.byType.end()) {
        // Found while its own description is still running (a class that
        // refers to itself): hand out the entry, but do not let it be cached.
        *complete = !r.describing.count(it->second.get());
        return it->second.get();
    }
    auto info = std::make_unique<TypeInfo>();
    TypeInfo* p = info.get();
    p->cppType = std::type_index(t);
    p->kind = kind;
    const char* pn = PrimitiveName(kind);
    p->name = pn ? pn : DefaultName(t);
    // Must come before init: a nested request for the same type then finds this entry instead of
    // describing it again without end.
    r.byType.emplace(std::type_index(t), std::move(info));
    r.describing.insert(p);
    init(*p);
    r.describing.erase(p);
    // Done after init, so a name that init changes is indexed in its final form. Types of other
    // kinds can be found by type_index but not by name.
    if (kind == TypeKind::Class || kind == TypeKind::Enum) {
        auto [at, added] = r.byName.emplace(p->name, p);
        // emplace left the earlier type in place; this one stays reachable through its type_index.
        if (!added && at->second != p) Log::Error("Two registered types are named " + p->name);
        if (kind == TypeKind::Class) r.classes.push_back(p);
    }
    *complete = true;
    return p;
}

void ThrowCast(const Value& v, const TypeInfo* expected) {
    throw InvalidCastError("Cannot convert " + v.TypeName() + " to " + (expected ? expected->name : "none"));
}

void ThrowNull(const TypeInfo* expected) {
    throw NullReferenceError("A " + (expected ? expected->name : std::string("value")) + " is required, got null");
}

// Climbs one base at a time and lets each class's toBase adjust the pointer, because a base part
// may lie at another address than the whole object. From C over B to A it applies C's toBase, then
// B's. Null comes back for a null pointer or when target is not in the chain.
void* ToBase(const TypeInfo* from, void* p, const TypeInfo* target) {
    while (from && p) {
        if (from == target) return p;
        if (!from->base) return nullptr;
        p = from->toBase(p);
        from = from->base;
    }
    return nullptr;
}

void AddParam(MethodInfo& m, std::string name, const TypeInfo* type, Holding holding) {
    m.params.push_back(ParamInfo{std::move(name), type, holding, {}, {}});
}

void AddEnumMember(TypeInfo& t, std::string name, std::int64_t value) {
    t.enumMembers.emplace_back(std::move(name), value);
}

}  // namespace detail

// Finds only types already described; asking does not register one.
const TypeInfo* FindType(std::string_view name) {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* FindType(std::type_index t) {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    auto it = r.byType.find(t);
    return it == r.byType.end() ? nullptr : it->second.get();
}

// Includes base itself if it is a registered class, since IsA counts a type as its own kind.
std::vector<const TypeInfo*> DerivedTypes(const TypeInfo* base) {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    std::vector<const TypeInfo*> out;
    for (const TypeInfo* t : r.classes)
        if (t->IsA(base)) out.push_back(t);
    return out;
}

// --- ObjectRef ---------------------------------------------------------------

void* ObjectRef::PointerAs(const TypeInfo* target) const {
    return detail::ToBase(type_, ptr_.get(), target);
}

// --- members -----------------------------------------------------------------

namespace {
// Gives the accessors the pointer they expect, to the owner's part of the object, and tells a null
// object from one of an unrelated class by the exception thrown.
void* SelfAs(const ObjectRef& self, const TypeInfo* owner, const std::string& member) {
    if (!self) throw NullReferenceError("Member " + member + " read on null");
    void* p = self.PointerAs(owner);
    if (!p) throw InvalidCastError(self.type()->name + " has no member " + member + " of " + owner->name);
    return p;
}
}  // namespace

Value FieldInfo::Get(const ObjectRef& self) const { return get(*this, self, SelfAs(self, owner, name)); }
void FieldInfo::Set(const ObjectRef& self, const Value& v) const { set(*this, SelfAs(self, owner, name), v); }
Value PropertyInfo::Get(const ObjectRef& self) const { return get(self, SelfAs(self, owner, name)); }
void PropertyInfo::Set(const ObjectRef& self, const Value& v) const {
    // Checked before self is resolved, so writing a read-only property through a null reference
    // reports the property.
    if (!set) throw ReflectError("Property " + name + " is read-only");
    set(SelfAs(self, owner, name), v);
}

Value MethodInfo::Call(const ObjectRef& self, const std::vector<Value>& args) const {
    // Only an unbroken run of defaults at the end may be omitted. With three parameters and
    // defaults on the last two, required drops from 3 to 1, so one to three arguments are
    // accepted.
    std::size_t required = params.size();
    while (required > 0 && params[required - 1].defaultValue) --required;
    if (args.size() < required || args.size() > params.size())
        throw ReflectError("Method " + name + " has " + std::to_string(params.size()) + " params, but there are given " +
                           std::to_string(args.size()));
    // A static method ignores self, which may then be null.
    void* p = isStatic ? nullptr : SelfAs(self, owner, name);
    if (args.size() == params.size()) return invoke(*this, p, args.data());
    // Copied only when arguments are missing, because invoke takes an array with one value for
    // each parameter.
    std::vector<Value> all(args);
    for (std::size_t i = args.size(); i < params.size(); ++i) all.push_back(*params[i].defaultValue);
    return invoke(*this, p, all.data());
}

MethodBuilder& MethodBuilder::scriptCallable() {
    m_.scriptCallable = true;
    m_.marks.Add(ScriptCallable{});
    return *this;
}

// Surplus names are counted but not stored; with too few, the remaining parameters keep the names
// they had. Either mismatch is logged.
MethodBuilder& MethodBuilder::params(std::initializer_list<const char*> names) {
    std::size_t i = 0;
    for (const char* n : names) {
        if (i < m_.params.size()) m_.params[i].name = n;
        ++i;
    }
    if (i != m_.params.size()) Log::Error("Method " + m_.name + ": parameter names do not match its parameters");
    return *this;
}

MethodBuilder& MethodBuilder::defaults(std::initializer_list<Value> values) {
    // Without this check the unsigned subtraction below would wrap round to a huge index.
    if (values.size() > m_.params.size()) {
        Log::Error("Method " + m_.name + ": more defaults than parameters");
        return *this;
    }
    // Values align with the last parameters: two values for three parameters fill indices 1 and 2,
    // the trailing run that MethodInfo::Call looks for.
    std::size_t i = m_.params.size() - values.size();
    for (const Value& v : values) m_.params[i++].defaultValue = v;
    return *this;
}

// --- TypeInfo ----------------------------------------------------------------

bool TypeInfo::IsA(const TypeInfo* other) const {
    // A null other never matches, as the loop ends before comparing null.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == other) return true;
    return false;
}

// Can be called again after members are added: each counter in indexed_ remembers how far its list
// was indexed, so with 3 done and 2 added it resumes at index 3. For a name used twice the map
// keeps the first member, though the second stays in the list.
void TypeInfo::IndexMembers() {
    auto index = [this](auto& list, auto& map, std::size_t& done) {
        for (; done < list.size(); ++done) {
            if (!map.emplace(list[done]->name, done).second)
                Log::Error("Type " + name + " registers the member " + list[done]->name + " twice");
        }
    };
    index(fields, fieldIndex_, indexed_[0]);
    index(properties, propertyIndex_, indexed_[1]);
    index(methods, methodIndex_, indexed_[2]);
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->fieldIndex_.find(n);
        if (it != t->fieldIndex_.end()) return t->fields[it->second].get();
    }
    return nullptr;
}

const PropertyInfo* TypeInfo::FindProperty(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->propertyIndex_.find(n);
        if (it != t->propertyIndex_.end()) return t->properties[it->second].get();
    }
    return nullptr;
}

// Matches by name alone, without regard to parameters, so a derived method hides every base method
// of that name.
const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->methodIndex_.find(n);
        if (it != t->methodIndex_.end()) return t->methods[it->second].get();
    }
    return nullptr;
}

// Bases come first: the chain is gathered from derived to base, then read backwards. Hidden fields
// are included here.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& f : (*it)->fields) out.push_back(f.get());
    return out;
}

// Built on first use, then returned without locking. The second check under the lock stops a
// thread that waited from rebuilding a list others may already be reading.
const std::vector<const FieldInfo*>& TypeInfo::StoredFields() const {
    if (!storedReady_.load(std::memory_order_acquire)) {
        std::lock_guard lock(Reg().mutex);
        if (!storedReady_.load()) {
            stored_.clear();
            // A field hidden by a derived field of the same name is left out.
            for (const FieldInfo* f : AllFields())
                if (f->stored && FindField(f->name) == f) stored_.push_back(f);
            // Set last: the release pairs with the acquire above, so whoever sees the flag also
            // sees the filled list.
            storedReady_.store(true, std::memory_order_release);
        }
    }
    return stored_;
}

// The nearest "Add" decides: a derived one with two parameters hides a base one with a single
// parameter, and the answer is false.
bool TypeInfo::HasAddMethod() const {
    const MethodInfo* m = FindMethod("Add");
    return m && m->params.size() == 1;
}

std::optional<std::int64_t> TypeInfo::EnumValueOf(std::string_view member) const {
    for (const auto& [n, v] : enumMembers)
        if (n == member) return v;
    return std::nullopt;
}

// If several members share a value the first added wins. An empty result means no member has it,
// and Value::ToString then prints the number.
std::string TypeInfo::EnumNameOf(std::int64_t v) const {
    for (const auto& [n, value] : enumMembers)
        if (value == v) return n;
    return {};
}

ObjectRef TypeInfo::Create() const {
    if (!create) return {};
    return ObjectRef(create(), this);
}

// --- Value -------------------------------------------------------------------

Value::Value(bool v) : data_(v) {}
Value::Value(std::int32_t v) : data_(v) {}
Value::Value(std::int64_t v) : data_(v) {}
Value::Value(float v) : data_(v) {}
Value::Value(double v) : data_(v) {}
Value::Value(std::string v) : data_(std::move(v)) {}
// Without this overload a string literal would convert to bool, which C++ prefers to building a
// std::string.
Value::Value(const char* v) : data_(std::string(v)) {}
Value::Value(EnumValue v) : data_(v) {}
Value::Value(ObjectRef v) {
    // A null reference leaves the value in its empty state, so it has no type and equals any other
    // null value.
    if (v) data_.emplace<8>(std::move(v));
}

// The held kinds must match too: an Int32 1 and an Int64 1 are not equal.
bool Value::operator==(const Value& o) const { return data_ == o.data_; }

const TypeInfo* Value::Type() const {
    // The case numbers are positions in the variant data_. AsDouble, ToString and the emplace<8>
    // above rely on the same order, so changing the alternatives means changing them all.
    switch (data_.index()) {
        case 1: return typeOf<bool>();
        case 2: return typeOf<std::int32_t>();
        case 3: return typeOf<std::int64_t>();
        case 4: return typeOf<float>();
        case 5: return typeOf<double>();
        case 6: return typeOf<std::string>();
        case 7: return std::get<EnumValue>(data_).type;
        case 8: return std::get<ObjectRef>(data_).type();
        default: return nullptr;
    }
}

// Accepts the four numeric kinds; null, bool, enum, string and object values throw. An Int64
// beyond 2^53 may be rounded.
double Value::AsDouble() const {
    switch (data_.index()) {
        case 2: return std::get<std::int32_t>(data_);
        case 3: return static_cast<double>(std::get<std::int64_t>(data_));
        case 4: return std::get<float>(data_);
        case 5: return std::get<double>(data_);
        default: throw InvalidCastError("Cannot convert " + TypeName() + " to a number");
    }
}

std::string Value::TypeName() const {
    const TypeInfo* t = Type();
    return t ? t->name : "null";
}

std::string Value::CastMessage() const { return "Unexpected value of type " + TypeName(); }

std::string Value::ToString() const {
    switch (data_.index()) {
        case 1: return std::get<bool>(data_) ? "true" : "false";
        case 2: return std::to_string(std::get<std::int32_t>(data_));
        case 3: return std::to_string(std::get<std::int64_t>(data_));
        case 4: return FormatFloat(std::get<float>(data_));
        case 5: return FormatDouble(std::get<double>(data_));
        case 6: return std::get<std::string>(data_);
        case 7: {
            const EnumValue& e = std::get<EnumValue>(data_);
            // An enum without a type, or with a value that has no name, prints as its number.
            std::string n = e.type ? e.type->EnumNameOf(e.value) : std::string();
            return n.empty() ? std::to_string(e.value) : n;
        }
        case 8: return TypeName();
        default: return "null";
    }
}

// to_chars gives the shortest text that reads back as the same float, whatever the locale.
// Widening to double first would turn 0.1f into 0.10000000149011612 instead of 0.1.
std::string FormatFloat(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buf, r.ptr);
}

std::string FormatDouble(double v) {
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// --- math types ----------------------------------------------------------------

void ExternalClass<Vector2>::Describe(ClassBuilder<Vector2>& c) {
    // The order of these calls is the order in which AllFields lists the fields.
    c.field("x", &Vector2::x);
    c.field("y", &Vector2::y);
}
void ExternalClass<Vector3>::Describe(ClassBuilder<Vector3>& c) {
    c.field("x", &Vector3::x);
    c.field("y", &Vector3::y);
    c.field("z", &Vector3::z);
}
void ExternalClass<Vector2Int>::Describe(ClassBuilder<Vector2Int>& c) {
    c.field("x", &Vector2Int::x);
    c.field("y", &Vector2Int::y);
}
void ExternalClass<Vector3Int>::Describe(ClassBuilder<Vector3Int>& c) {
    c.field("x", &Vector3Int::x);
    c.field("y", &Vector3Int::y);
    c.field("z", &Vector3Int::z);
}
void ExternalClass<Color>::Describe(ClassBuilder<Color>& c) {
    c.field("r", &Color::r);
    c.field("g", &Color::g);
    c.field("b", &Color::b);
    c.field("a", &Color::a);
}

// These emit typeOf's code for common types in this unit. They do not call it, so they register
// nothing by themselves.
template const TypeInfo* typeOf<bool>();
template const TypeInfo* typeOf<std::int32_t>();
template const TypeInfo* typeOf<std::int64_t>();
template const TypeInfo* typeOf<float>();
template const TypeInfo* typeOf<double>();
template const TypeInfo* typeOf<std::string>();
template const TypeInfo* typeOf<Vector2>();
template const TypeInfo* typeOf<Vector3>();
template const TypeInfo* typeOf<Vector2Int>();
template const TypeInfo* typeOf<Vector3Int>();
template const TypeInfo* typeOf<Color>();
template const TypeInfo* typeOf<std::vector<bool>>();
template const TypeInfo* typeOf<std::vector<std::int32_t>>();
template const TypeInfo* typeOf<std::vector<std::int64_t>>();
template const TypeInfo* typeOf<std::vector<float>>();
template const TypeInfo* typeOf<std::vector<std::string>>();

}  // namespace engine
