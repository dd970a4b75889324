// The plain and fast JSON forms and the object-graph form.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "foundation/collections/NullableValue.h"
#include "foundation/serialization/ObjectGraphDocument.h"
#include "foundation/serialization/Serializer.h"
#include "foundation/serialization/SerializerInternal.h"

using engine::FieldInfo;
using engine::Holding;
using engine::ObjectRef;
using engine::TypeInfo;
using engine::TypeKind;
using engine::Value;

namespace serializer_detail {

namespace {

// Builds the document as nlohmann-json's own reader does, but checks the
// nesting as it goes (no second pass over the text) and appends members
// without the ordered map's linear search for an earlier one of the same
// name: of a name given twice, the first is the one found. An open object's
// members (and an open array's items) wait in a list kept per depth and
// enter their container when it closes, in one exact allocation: the ordered
// map's own pairs have a const name, so each time its list grew it copied
// every member made so far, whole sub-documents included; and the growing
// lists' freed blocks made every large allocation sweep the allocator's free
// lists.
class DocumentBuilder {
public:
    explicit DocumentBuilder(Json& root) : root_(root) {}

    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool v) { return Add(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return Add(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Add(Json(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Add(Json(v)); }
    // Texts and names are copied, not moved out of the reader's buffer: a
    // moved-out buffer grows again from nothing for the next text, freeing
    // each smaller block on the way, and those small frees make the next
    // large allocation sweep the allocator's free lists.
    bool string(Json::string_t& v) { return Add(Json(v)); }
    bool binary(Json::binary_t& v) { return Add(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(Json::value_t::object); }
    bool key(Json::string_t& k) {
        key_ = k;
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::value_t::array); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        throw SerializationError(std::string("Malformed JSON: ") + e.what());
    }

private:
    using Members = std::vector<std::pair<std::string, Json>>;

    // The new value's place: the root, or the waiting entries of the open
    // array or object. A list of one depth is not added to while a container
    // in it is open, so the pointers on the stack stay valid.
    Json* Put(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        const std::size_t depth = open_.size() - 1;
        if (open_.back()->is_array()) {
            std::vector<Json>& items = waitingItems_[depth];
            items.push_back(std::move(value));
            return &items.back();
        }
        Members& members = waiting_[depth];
        members.emplace_back(key_, std::move(value));
        return &members.back().second;
    }
    bool Add(Json value) {
        Put(std::move(value));
        return true;
    }
    bool Open(Json::value_t kind) {
        if (open_.size() >= static_cast<std::size_t>(SerializerLimits::kMaxDepth))
            throw SerializationError("Document nested too deeply");
        open_.push_back(Put(Json(kind)));
        // One list per depth, kept for the next container at that depth.
        if (waiting_.size() < open_.size()) {
            waiting_.resize(open_.size());
            waitingItems_.resize(open_.size());
        }
        return true;
    }
    bool Close() {
        Json& closed = *open_.back();
        const std::size_t depth = open_.size() - 1;
        if (closed.is_object()) {
            Members& members = waiting_[depth];
            auto& target =
                static_cast<std::vector<std::pair<const std::string, Json>>&>(closed.get_ref<Json::object_t&>());
            target.reserve(members.size());
            for (auto& [name, value] : members) target.emplace_back(std::move(name), std::move(value));
            members.clear();
        } else {
            std::vector<Json>& items = waitingItems_[depth];
            closed.get_ref<Json::array_t&>().assign(std::make_move_iterator(items.begin()),
                                                    std::make_move_iterator(items.end()));
            items.clear();
        }
        open_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Json*> open_;
    std::vector<Members> waiting_;
    std::vector<std::vector<Json>> waitingItems_;
    std::string key_;
};

}  // namespace

Json ParseJson(std::string_view text) {
    if (text.size() > SerializerLimits::kMaxDocumentBytes)
        throw SerializationError("Document too large: " + std::to_string(text.size()) + " bytes");
    Json root;
    DocumentBuilder builder(root);
    try {
        Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const Json::exception& e) {
        throw SerializationError(std::string("Malformed JSON: ") + e.what());
    }
    return root;
}

namespace {
// nlohmann-json frees a container by first moving all its entries onto a heap
// stack, level after level, so that deep documents cannot overflow the call
// stack. The reader has bounded the nesting already: free depth first in
// place, without those moves.
void FreeDepthFirst(Json& j) {
    if (j.is_array()) {
        auto& items = j.get_ref<Json::array_t&>();
        for (Json& e : items) FreeDepthFirst(e);
        items.clear();
    } else if (j.is_object()) {
        auto& members = j.get_ref<Json::object_t&>();
        for (auto& member : members) FreeDepthFirst(member.second);
        members.clear();
    }
}
}  // namespace

ParsedJson::~ParsedJson() { FreeDepthFirst(document); }

Json FloatToJson(float v) {
    if (!std::isfinite(v)) return Json(static_cast<double>(v));
    // Whole numbers below 2^24 are exact doubles whose shortest text is the
    // float's own; the rest go through the float's shortest text (outlines hold
    // many thousands of these, so no allocation and no strtod).
    if (std::fabs(v) < 16777216.0f && v == std::trunc(v)) return Json(static_cast<double>(v));
    // The city's outlines are most of a save's floats and the same in every
    // save, so each float's double is remembered (per thread, so no lock).
    constexpr std::size_t kRemembered = 1 << 16;
    thread_local std::unordered_map<std::uint32_t, double> known;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    if (const auto it = known.find(bits); it != known.end()) return Json(it->second);
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, v).ptr;
    double d = 0;
    std::from_chars(text, end, d);
    if (known.size() >= kRemembered) known.clear();
    known.emplace(bits, d);
    return Json(d);
}

bool IsPrimitive(const TypeInfo* t) { return t->kind <= TypeKind::Enum; }

namespace {
[[noreturn]] void Mismatch(const TypeInfo* type, std::string_view where, const Json& j) {
    throw SerializationError("Cannot read " + std::string(where) + ": " + std::string(j.type_name()) +
                             " is no " + type->name);
}

[[noreturn]] void OutOfRange(const TypeInfo* type, std::string_view where, double value) {
    throw SerializationError("Cannot read " + std::string(where) + ": " + std::to_string(value) +
                             " is beyond the range of " + type->name);
}

template <class I>
I IntegerFromJson(const Json& j, const TypeInfo* type, std::string_view where) {
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) Mismatch(type, where, j);
        return static_cast<I>(u);
    }
    if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max()) Mismatch(type, where, j);
        return static_cast<I>(v);
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // Whole numbers written as 3.0 are accepted; the range check keeps the
        // cast defined.
        if (d == std::floor(d) && d >= -9.2e18 && d <= 9.2e18) {
            auto v = static_cast<std::int64_t>(d);
            if (v >= std::numeric_limits<I>::min() && v <= std::numeric_limits<I>::max()) return static_cast<I>(v);
        }
    }
    Mismatch(type, where, j);
}
}  // namespace

Value PrimitiveFromJson(const Json& j, const TypeInfo* type, std::string_view where) {
    switch (type->kind) {
        case TypeKind::Bool:
            if (!j.is_boolean()) Mismatch(type, where, j);
            return Value(j.get<bool>());
        case TypeKind::Int32: return Value(IntegerFromJson<std::int32_t>(j, type, where));
        case TypeKind::Int64: return Value(IntegerFromJson<std::int64_t>(j, type, where));
        case TypeKind::Float: {
            if (!j.is_number()) Mismatch(type, where, j);
            // Beyond the float range the number would read as infinity, which
            // no save can write back. Up to halfway to the next power of two
            // it still rounds to the largest float (the shortest text of that
            // float reads back as a double a little above it).
            static const double kFloatLimit = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
            const double d = j.get<double>();
            if (!std::isfinite(d) || std::fabs(d) >= kFloatLimit) OutOfRange(type, where, d);
            return Value(static_cast<float>(d));
        }
        case TypeKind::Double: {
            if (!j.is_number()) Mismatch(type, where, j);
            const double d = j.get<double>();
            if (!std::isfinite(d)) OutOfRange(type, where, d);
            return Value(d);
        }
        case TypeKind::String:
            if (!j.is_string()) Mismatch(type, where, j);
            return Value(j.get<std::string>());
        case TypeKind::Enum: return Value(engine::EnumValue{type, IntegerFromJson<std::int64_t>(j, type, where)});
        default: Mismatch(type, where, j);
    }
}

}  // namespace serializer_detail

using namespace serializer_detail;

namespace {

std::vector<std::pair<const std::string, Json>>& MemberList(Json& object) {
    return static_cast<std::vector<std::pair<const std::string, Json>>&>(object.get_ref<Json::object_t&>());
}

// Appends a member without the ordered map's linear duplicate search; member
// names of one class are unique.
void Put(Json& object, const std::string& key, Json value) { MemberList(object).emplace_back(key, std::move(value)); }

// Room for `more` members, made before they are written: a member list that
// grows copies every member made so far, whole sub-documents included (its
// pairs' names are const, so a pair is not moved).
void ReserveMembers(Json& object, std::size_t more) {
    auto& members = MemberList(object);
    members.reserve(members.size() + more);
}

Json PrimitiveToJson(const Value& v) {
    if (v.Is<bool>()) return Json(v.Get<bool>());
    if (v.Is<std::int32_t>()) return Json(v.Get<std::int32_t>());
    if (v.Is<std::int64_t>()) return Json(v.Get<std::int64_t>());
    if (v.Is<float>()) return FloatToJson(v.Get<float>());
    if (v.Is<double>()) return Json(v.Get<double>());
    if (v.Is<std::string>()) return Json(v.Get<std::string>());
    if (v.Is<engine::EnumValue>()) return Json(v.Get<engine::EnumValue>().value);
    throw SerializationError("Unexpected value of type " + v.TypeName());
}

ObjectRef CreateOrThrow(const TypeInfo* t) {
    ObjectRef r = t->Create();
    if (!r) throw SerializationError("Type " + t->name + " cannot be created");
    return r;
}

void CheckDepth(int depth) {
    if (depth > SerializerLimits::kMaxDepth) throw SerializationError("Object nesting too deep (or cyclic)");
}

std::string Dump(const Json& j, bool pretty) {
    return j.dump(pretty ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

// --- plain JSON: public fields of the declared types, no types or references.

// Dictionaries and back-references have no form here: neither written nor read.
// Nullable numbers travel bare in this form ("population": 1200), as the web
// answers write them; the object form is read too.
const FieldInfo* BareNullableValue(const TypeInfo* t) {
    if (t != engine::typeOf<NullableInt>() && t != engine::typeOf<NullableLong>()) return nullptr;
    return t->FindField("value");
}

bool PlainExpressible(const FieldInfo* f) {
    if (f->type->IsDictionary() || f->holding == Holding::Weak) return false;
    return !(f->type->IsList() && f->type->list->elementHolding == Holding::Weak);
}

Json PlainWrite(const Value& v, const TypeInfo* declared, int depth) {
    if (v.IsNone()) return nullptr;
    if (IsPrimitive(declared)) return PrimitiveToJson(v);
    CheckDepth(depth);
    const ObjectRef& r = v.Get<ObjectRef>();
    if (const FieldInfo* bare = BareNullableValue(declared)) return PrimitiveToJson(bare->Get(r));
    if (declared->IsList()) {
        Json a = Json::array();
        const auto& li = *declared->list;
        std::size_t n = li.size(r.get());
        a.get_ref<Json::array_t&>().reserve(n);
        for (std::size_t i = 0; i < n; ++i) a.push_back(PlainWrite(li.get(r, i), li.elementType, depth + 1));
        return a;
    }
    Json o = Json::object();
    if (declared->IsClass()) {
        ReserveMembers(o, declared->StoredFields().size());
        for (const FieldInfo* f : declared->StoredFields()) {
            if (!PlainExpressible(f)) continue;
            Put(o, f->name, PlainWrite(f->Get(r), f->type, depth + 1));
        }
    }
    return o;
}

void PlainReadInto(const Json& j, const ObjectRef& obj, const TypeInfo* t, int depth);
void PlainReadList(const Json& j, const ObjectRef& list, int depth);

Value PlainReadNew(const Json& j, const TypeInfo* t, Holding h, int depth, std::string_view where) {
    if (IsPrimitive(t)) return PrimitiveFromJson(j, t, where);
    if (j.is_null() && h == Holding::Shared) return Value();
    ObjectRef r = CreateOrThrow(t);
    if (j.is_null()) return Value(r);
    if (const FieldInfo* bare = BareNullableValue(t); bare && !j.is_object()) {
        bare->Set(r, PrimitiveFromJson(j, bare->type, where));
        return Value(r);
    }
    if (t->IsList())
        PlainReadList(j, r, depth);
    else if (t->IsClass())
        PlainReadInto(j, r, t, depth);
    return Value(r);
}

void PlainReadList(const Json& j, const ObjectRef& list, int depth) {
    CheckDepth(depth);
    if (!j.is_array()) throw SerializationError("Expected an array for " + list.type()->name);
    const auto& li = *list.type()->list;
    li.clear(list.get());
    li.reserve(list.get(), j.size());
    for (const Json& e : j) li.add(list.get(), PlainReadNew(e, li.elementType, li.elementHolding, depth + 1, "item"));
}

void PlainReadInto(const Json& j, const ObjectRef& obj, const TypeInfo* t, int depth) {
    CheckDepth(depth);
    if (!j.is_object()) throw SerializationError("Expected an object for " + t->name);
    for (const auto& [key, value] : j.items()) {
        const FieldInfo* f = t->FindField(key);
        if (!f || !f->stored || !PlainExpressible(f)) continue;
        if (value.is_null() && f->holding != Holding::Shared) continue;
        if (f->type->IsClass() && f->holding == Holding::Inline) {
            PlainReadInto(value, f->Get(obj).Get<ObjectRef>(), f->type, depth + 1);
        } else if (f->type->IsList() && f->holding == Holding::Inline) {
            PlainReadList(value, f->Get(obj).Get<ObjectRef>(), depth + 1);
        } else {
            f->Set(obj, PlainReadNew(value, f->type, f->holding, depth + 1, f->name));
        }
    }
}

ObjectRef PlainRead(std::string_view text, const TypeInfo* type) {
    ParsedJson parsed{ParseJson(text)};
    const Json& j = parsed.document;
    if (j.is_null()) return {};
    Value v = PlainReadNew(j, type, Holding::Shared, 0, type->name);
    return v.IsNone() ? ObjectRef() : v.Get<ObjectRef>();
}

class Utf8JsonWrapper : public ISerializer {
public:
    ObjectRef Deserialize(const TypeInfo* type, std::span<const std::uint8_t> utf8) override {
        return Deserialize(type, std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
    }
    ObjectRef Deserialize(const TypeInfo* type, std::string_view text) override { return PlainRead(text, type); }
    // Always compact: this form ignores the pretty flag.
    std::string Serialize(const ObjectRef& obj, const TypeInfo* declared, bool) override {
        return Dump(PlainWrite(Value(obj), declared, 0), false);
    }
};

// --- object graph

class GraphWriter {
public:
    explicit GraphWriter(SerializeResult& result) : result_(result) {}

    void Count(const Value& v, const TypeInfo* declared, Holding h, int depth) {
        if (v.IsNone() || IsPrimitive(declared)) return;
        CheckDepth(depth);
        const ObjectRef& r = v.Get<ObjectRef>();
        if (h == Holding::Weak) {
            marks_[r.get()].weakTarget = true;  // its owner writes it, with an $id
            return;
        }
        if (h == Holding::Shared && marks_[r.get()].shared++ > 0) return;
        const TypeInfo* t = r.type();
        if (t->IsList()) {
            const auto& li = *t->list;
            std::size_t n = li.size(r.get());
            for (std::size_t i = 0; i < n; ++i) Count(li.get(r, i), li.elementType, li.elementHolding, depth + 1);
        } else if (t->IsDictionary()) {
            const auto& di = *t->dictionary;
            for (const std::string& k : di.keys(r.get()))
                Count(*di.find(r, k), di.valueType, di.valueHolding, depth + 1);
        } else {
            for (const FieldInfo* f : t->StoredFields()) Count(f->Get(r), f->type, f->holding, depth + 1);
        }
    }

    Json Write(const Value& v, const TypeInfo* declared, Holding h, int depth, std::string_view where) {
        if (v.IsNone()) return nullptr;
        if (IsPrimitive(declared)) {
            if ((v.Is<float>() && !std::isfinite(v.Get<float>())) ||
                (v.Is<double>() && !std::isfinite(v.Get<double>())))
                throw SerializationError("Cannot express the non-finite number in " + std::string(where));
            return PrimitiveToJson(v);
        }
        CheckDepth(depth);
        const ObjectRef& r = v.Get<ObjectRef>();
        const TypeInfo* t = r.type();
        Json o = Json::object();
        if (h == Holding::Weak) {
            const Mark* mark = WrittenMark(r.get());
            if (!mark) {
                // Readers accept only references back to objects read before.
                result_.Warn("The back-reference " + std::string(where) + " to a " + t->name +
                             " that is not written before it is left empty");
                return nullptr;
            }
            Put(o, "$ref", std::to_string(mark->id));
            return o;
        }
        if (h == Holding::Shared) {
            if (Mark* named = NamedMark(r.get())) {
                Mark& mark = *named;
                if (mark.id >= 0) {
                    Put(o, "$ref", std::to_string(mark.id));
                    return o;
                }
                mark.id = nextId_++;
                Put(o, "$id", std::to_string(mark.id));
            }
            if (t != declared) {
                if (engine::FindType(t->name) != t || !t->create)
                    throw SerializationError("Type " + t->name + " in " + std::string(where) +
                                             " cannot be read back (not registered by name or not creatable)");
                Put(o, "$type", t->name);
            }
        }
        if (t->IsList()) {
            Json a = Json::array();
            const auto& li = *t->list;
            std::size_t n = li.size(r.get());
            a.get_ref<Json::array_t&>().reserve(n);
            for (std::size_t i = 0; i < n; ++i)
                a.push_back(Write(li.get(r, i), li.elementType, li.elementHolding, depth + 1, where));
            if (o.empty()) return a;
            // A shared or derived list keeps its bookkeeping beside the items.
            Put(o, "$values", std::move(a));
            return o;
        }
        if (t->IsDictionary()) {
            const auto& di = *t->dictionary;
            Json entries = Json::object();
            const std::vector<std::string> keys = di.keys(r.get());
            ReserveMembers(entries, keys.size());
            for (const std::string& k : keys)
                Put(entries, k, Write(*di.find(r, k), di.valueType, di.valueHolding, depth + 1, k));
            if (o.empty()) return entries;
            Put(o, "$values", std::move(entries));
            return o;
        }
        ReserveMembers(o, t->StoredFields().size());
        for (const FieldInfo* f : t->StoredFields()) Put(o, f->name, Write(f->Get(r), f->type, f->holding, depth + 1, f->name));
        return o;
    }

    // The same document as Write's, dumped as nlohmann-json dumps it with a
    // four-space indent, but written straight into `out`: no tree is built.
    // Leaves go through the library's own serializer, so numbers and strings
    // are spelled byte for byte as the tree's dump spells them.
    void WriteText(std::string& out, const Value& v, const TypeInfo* declared, Holding h, int depth,
                   std::string_view where, unsigned indent) {
        if (v.IsNone()) {
            out += "null";
            return;
        }
        if (IsPrimitive(declared)) {
            if ((v.Is<float>() && !std::isfinite(v.Get<float>())) ||
                (v.Is<double>() && !std::isfinite(v.Get<double>())))
                throw SerializationError("Cannot express the non-finite number in " + std::string(where));
            Leaf(PrimitiveToJson(v));
            return;
        }
        CheckDepth(depth);
        const ObjectRef& r = v.Get<ObjectRef>();
        const TypeInfo* t = r.type();
        TextObject o(*this, out, indent);
        if (h == Holding::Weak) {
            const Mark* mark = WrittenMark(r.get());
            if (!mark) {
                result_.Warn("The back-reference " + std::string(where) + " to a " + t->name +
                             " that is not written before it is left empty");
                out += "null";
                return;
            }
            o.Key("$ref");
            Leaf(Json(std::to_string(mark->id)));
            o.Close();
            return;
        }
        if (h == Holding::Shared) {
            if (Mark* named = NamedMark(r.get())) {
                Mark& mark = *named;
                if (mark.id >= 0) {
                    o.Key("$ref");
                    Leaf(Json(std::to_string(mark.id)));
                    o.Close();
                    return;
                }
                mark.id = nextId_++;
                o.Key("$id");
                Leaf(Json(std::to_string(mark.id)));
            }
            if (t != declared) {
                if (engine::FindType(t->name) != t || !t->create)
                    throw SerializationError("Type " + t->name + " in " + std::string(where) +
                                             " cannot be read back (not registered by name or not creatable)");
                o.Key("$type");
                Leaf(Json(t->name));
            }
        }
        if (t->IsList()) {
            // A shared or derived list keeps its bookkeeping beside the items.
            const bool wrapped = !o.Empty();
            if (wrapped) o.Key("$values");
            const unsigned at = wrapped ? indent + kIndent : indent;
            const auto& li = *t->list;
            const std::size_t n = li.size(r.get());
            if (n == 0) {
                out += "[]";
            } else {
                out += "[\n";
                for (std::size_t i = 0; i < n; ++i) {
                    if (i > 0) out += ",\n";
                    out.append(at + kIndent, ' ');
                    WriteText(out, li.get(r, i), li.elementType, li.elementHolding, depth + 1, where, at + kIndent);
                }
                out += '\n';
                out.append(at, ' ');
                out += ']';
            }
            if (wrapped) o.Close();
            return;
        }
        if (t->IsDictionary()) {
            const bool wrapped = !o.Empty();
            if (wrapped) o.Key("$values");
            const auto& di = *t->dictionary;
            TextObject entries(*this, out, wrapped ? indent + kIndent : indent);
            for (const std::string& k : di.keys(r.get())) {
                entries.EscapedKey(k);
                WriteText(out, *di.find(r, k), di.valueType, di.valueHolding, depth + 1, k, entries.Inner());
            }
            entries.Close();
            if (wrapped) o.Close();
            return;
        }
        for (const FieldInfo* f : t->StoredFields()) {
            o.Key(f->name);
            WriteText(out, f->Get(r), f->type, f->holding, depth + 1, f->name, o.Inner());
        }
        o.Close();
    }

    void StartText(std::string& out) { leaf_.emplace(nlohmann::detail::output_adapter<char, std::string>(out), ' ',
                                                     Json::error_handler_t::replace); }

private:
    static constexpr unsigned kIndent = 4;

    // An object being written: "{" comes with its first member, so an object
    // without members is "{}" as the dump writes it.
    class TextObject {
    public:
        TextObject(GraphWriter& w, std::string& out, unsigned indent) : w_(w), out_(out), indent_(indent) {}
        bool Empty() const { return first_; }
        unsigned Inner() const { return indent_ + kIndent; }
        // Names of fields and bookkeeping members need no escaping.
        void Key(std::string_view name) {
            Open();
            out_ += '"';
            out_ += name;
            out_ += "\": ";
        }
        void EscapedKey(const std::string& name) {
            Open();
            w_.Leaf(Json(name));
            out_ += ": ";
        }
        void Close() {
            if (first_) {
                out_ += "{}";
                return;
            }
            out_ += '\n';
            out_.append(indent_, ' ');
            out_ += '}';
        }

    private:
        void Open() {
            out_ += first_ ? "{\n" : ",\n";
            first_ = false;
            out_.append(indent_ + kIndent, ' ');
        }
        GraphWriter& w_;
        std::string& out_;
        unsigned indent_;
        bool first_ = true;
    };

    // Written through the serializer's adapter, which appends to the text.
    void Leaf(const Json& value) { leaf_->dump(value, false, false, 0); }

    std::optional<nlohmann::detail::serializer<Json>> leaf_;
    SerializeResult& result_;
    // What the counting pass learnt of each object, and the id it is written
    // with: one table, so a written object costs one look-up.
    struct Mark {
        int shared = 0;           // how many shared holders
        bool weakTarget = false;  // a back-reference points at it
        int id = -1;              // its "$id", once written
    };
    // An object written with an "$id": held more than once, or pointed back at.
    Mark* NamedMark(const void* object) {
        auto it = marks_.find(object);
        return it != marks_.end() && (it->second.shared > 1 || it->second.weakTarget) ? &it->second : nullptr;
    }
    const Mark* WrittenMark(const void* object) const {
        auto it = marks_.find(object);
        return it != marks_.end() && it->second.id >= 0 ? &it->second : nullptr;
    }
    std::unordered_map<const void*, Mark> marks_;
    int nextId_ = 0;
};

// An object of a class this build does not know (a newer save, a removed
// class): a list or dictionary entry holding it is left out, with a warning,
// and the load goes on.
struct UnknownTypeSkipped {
    std::string message;
};

// A strong reference to an object whose reading has not finished (itself or an
// ancestor) would make a cycle of owners that is never freed; the member that
// holds it is left empty instead, with a warning, and the load goes on.
struct CycleRefused {
    std::string message;
};

class GraphReader {
public:
    Value ReadRoot(const Json& j, const TypeInfo* declared) {
        try {
            return ReadNew(j, declared, Holding::Shared, 0, declared->name, true);
        } catch (const UnknownTypeSkipped& skipped) {
            throw SerializationError(skipped.message);
        }
    }

    Value ReadNew(const Json& j, const TypeInfo* declared, Holding h, int depth, std::string_view where,
                  bool root = false) {
        if (IsPrimitive(declared)) return PrimitiveFromJson(j, declared, where);
        if (j.is_null()) return h != Holding::Inline ? Value() : Value(CreateOrThrow(declared));
        CheckDepth(depth);
        const TypeInfo* t = declared;
        const Json* body = &j;
        std::string id;
        const Markers m = j.is_object() && h != Holding::Inline ? FindMarkers(j) : Markers{};
        if (h == Holding::Weak && !m.ref)
            throw SerializationError("The back-reference " + std::string(where) + " is not a $ref");
        if (m.ref) {
            if (!m.ref->is_string()) throw SerializationError("$ref is not a text in " + std::string(where));
            const std::string& name = m.ref->get_ref<const std::string&>();
            auto it = ids_.find(name);
            if (it == ids_.end() && skippedIds_.count(name))
                throw UnknownTypeSkipped{"$ref " + name + " in " + std::string(where) +
                                         " names an object of unknown type"};
            if (it == ids_.end()) throw SerializationError("$ref " + name + " names no object read before");
            if (!it->second.type()->IsA(declared))
                throw SerializationError("$ref " + name + " is a " + it->second.type()->name + ", not a " +
                                         declared->name);
            if (h == Holding::Shared &&
                std::find(reading_.begin(), reading_.end(), it->second.get()) != reading_.end())
                throw CycleRefused{"$ref " + name + " in " + std::string(where) + " names an object that holds it"};
            return Value(it->second);
        }
        if (m.type) {
            if (!m.type->is_string()) throw SerializationError("$type is not a text in " + std::string(where));
            const std::string& name = m.type->get_ref<const std::string&>();
            const TypeInfo* named = engine::FindType(name);
            if (!named || !named->IsClass()) {
                SkipIds(j, depth);
                throw UnknownTypeSkipped{"$type " + name + " in " + std::string(where) + " is not a registered type"};
            }
            if (!named->IsA(declared)) {
                std::string msg = "$type " + named->name + " is not a " + declared->name;
                if (root) throw engine::InvalidCastError(msg);
                throw SerializationError(msg);
            }
            t = named;
        }
        if (m.id) {
            if (!m.id->is_string()) throw SerializationError("$id is not a text in " + std::string(where));
            id = m.id->get_ref<const std::string&>();
            if (ids_.count(id)) throw SerializationError("$id " + id + " appears twice");
        }
        if (m.values && !t->IsClass()) body = m.values;
        ObjectRef r = CreateOrThrow(t);
        if (!id.empty()) ids_.emplace(id, r);  // before the members: they may refer back to it
        reading_.push_back(r.get());
        struct Done {
            std::vector<const void*>& path;
            ~Done() { path.pop_back(); }
        } done{reading_};
        ReadInto(*body, r, depth);
        return Value(r);
    }

    void ReadInto(const Json& j, const ObjectRef& r, int depth) {
        CheckDepth(depth);
        const TypeInfo* t = r.type();
        if (t->IsList()) {
            if (!j.is_array()) throw SerializationError("Expected an array for " + t->name);
            const auto& li = *t->list;
            li.clear(r.get());
            li.reserve(r.get(), j.size());
            for (const Json& e : j) {
                try {
                    li.add(r.get(), ReadNew(e, li.elementType, li.elementHolding, depth + 1, "item"));
                } catch (const UnknownTypeSkipped& skipped) {
                    Skipped(skipped);
                } catch (const CycleRefused& refused) {
                    Refused(refused);
                }
            }
            return;
        }
        if (!j.is_object()) throw SerializationError("Expected an object for " + t->name);
        if (t->IsDictionary()) {
            const auto& di = *t->dictionary;
            di.clear(r.get());
            for (const auto& [k, v] : j.items()) {
                try {
                    di.set(r.get(), k, ReadNew(v, di.valueType, di.valueHolding, depth + 1, k));
                } catch (const UnknownTypeSkipped& skipped) {
                    Skipped(skipped);
                } catch (const CycleRefused& refused) {
                    Refused(refused);
                }
            }
            return;
        }
        for (const auto& [key, value] : j.items()) {
            if (!key.empty() && key[0] == '$') continue;
            const FieldInfo* f = t->FindField(key);
            if (!f || !f->stored) continue;
            if (value.is_null() && f->holding != Holding::Shared) continue;
            try {
                if (f->holding == Holding::Inline && !IsPrimitive(f->type))
                    ReadInto(value, f->Get(r).Get<ObjectRef>(), depth + 1);
                else
                    f->Set(r, ReadNew(value, f->type, f->holding, depth + 1, f->name));
            } catch (const UnknownTypeSkipped& skipped) {
                // A field has no place to leave out: the document is refused.
                throw SerializationError(skipped.message);
            } catch (const CycleRefused& refused) {
                Refused(refused);  // the member keeps its empty value
            }
        }
    }

private:
    // The graph's own members of an object ($ref, $type, $id, $values), found
    // in one pass over its members; of a name given twice, the first.
    struct Markers {
        const Json* ref = nullptr;
        const Json* type = nullptr;
        const Json* id = nullptr;
        const Json* values = nullptr;
    };
    static Markers FindMarkers(const Json& j) {
        Markers m;
        for (const auto& [key, value] : j.get_ref<const Json::object_t&>()) {
            if (key.size() < 3 || key[0] != '$') continue;
            const Json** slot = key == "$ref" ? &m.ref
                                : key == "$type" ? &m.type
                                : key == "$id" ? &m.id
                                : key == "$values" ? &m.values
                                : nullptr;
            if (slot && !*slot) *slot = &value;
        }
        return m;
    }

    // The ids of an object left unread and of every object written inside it:
    // none of them exists, so references to them are skipped too.
    void SkipIds(const Json& j, int depth) {
        if (depth > SerializerLimits::kMaxDepth) return;
        if (j.is_object()) {
            if (auto idIt = j.find("$id"); idIt != j.end() && idIt->is_string())
                skippedIds_.insert(idIt->get<std::string>());
            for (const auto& [key, value] : j.items()) SkipIds(value, depth + 1);
        } else if (j.is_array()) {
            for (const Json& e : j) SkipIds(e, depth + 1);
        }
    }

    static void Skipped(const UnknownTypeSkipped& skipped) {
        engine::Log::Warning(skipped.message + "; left out of the loaded object");
    }

    static void Refused(const CycleRefused& refused) {
        engine::Log::Warning(refused.message + "; the reference is left empty");
    }

    std::unordered_map<std::string, ObjectRef> ids_;
    std::unordered_set<std::string> skippedIds_;
    // Objects whose members are being read: the current path from the root
    // (a stack: objects are read depth first; at most the nesting limit long).
    std::vector<const void*> reading_;
};

}  // namespace

ISerializer& Serializer::FastSerializer() {
    static Utf8JsonWrapper fast;
    return fast;
}

std::string Serializer::ObjectToJsonRef(const ObjectRef& obj, const TypeInfo* declared, bool pretty) {
    return Dump(PlainWrite(Value(obj), declared, 0), pretty);
}


struct ObjectGraphDocument::Document {
    Json json;
};

ObjectGraphDocument::ObjectGraphDocument() = default;
ObjectGraphDocument::~ObjectGraphDocument() = default;
ObjectGraphDocument::ObjectGraphDocument(ObjectGraphDocument&&) noexcept = default;
ObjectGraphDocument& ObjectGraphDocument::operator=(ObjectGraphDocument&&) noexcept = default;

ObjectGraphDocument ObjectGraphDocument::Of(const ObjectRef& obj, const TypeInfo* declared, SerializeResult& result) {
    ObjectGraphDocument document;
    try {
        GraphWriter w(result);
        w.Count(Value(obj), declared, Holding::Shared, 0);
        document.document_ = std::make_unique<Document>();
        document.document_->json = w.Write(Value(obj), declared, Holding::Shared, 0, declared->name);
    } catch (const std::exception& e) {
        result.Fail(e.what());
        result.Exception = std::current_exception();
        document.document_.reset();
    }
    return document;
}

std::string ObjectGraphDocument::Text() const { return document_ ? Dump(document_->json, true) : std::string(); }

std::string ObjectGraphSerializer::Serialize(const ObjectRef& obj, const TypeInfo* declared, SerializeResult& result) {
    std::string text;
    try {
        GraphWriter w(result);
        w.Count(Value(obj), declared, Holding::Shared, 0);
        w.StartText(text);
        w.WriteText(text, Value(obj), declared, Holding::Shared, 0, declared->name, 0);
    } catch (const std::exception& e) {
        result.Fail(e.what());
        result.Exception = std::current_exception();
        return {};
    }
    return text;
}

ObjectRef ObjectGraphSerializer::Deserialize(std::string_view text, const TypeInfo* declared) {
    ParsedJson parsed{ParseJson(text)};
    const Json& j = parsed.document;
    GraphReader reader;
    Value v = reader.ReadRoot(j, declared);
    return v.IsNone() ? ObjectRef() : v.Get<ObjectRef>();
}
