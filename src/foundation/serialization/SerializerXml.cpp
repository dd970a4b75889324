// The XML form: an object is an element named after its class, its stored
// fields child elements (or attributes) named after the fields, lists an
// element per item named after the item type; a derived object in a place of
// its base carries xsi:type.
#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "foundation/serialization/NiceDictionary.h"
#include "foundation/serialization/Serializer.h"
#include "foundation/serialization/SerializerInternal.h"
#include "foundation/serialization/StringNiceDictionaryXml.h"

using engine::FieldInfo;
using engine::Holding;
using engine::ObjectRef;
using engine::TypeInfo;
using engine::TypeKind;
using engine::Value;

namespace {
// Added for an item marked xsi:nil in a list of Shared elements, so the items after it keep their
// positions.
const Value kNone;
constexpr const char* kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// Returns a view into s, valid only as long as the text behind it. Blank or empty input gives an
// empty view.
std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n";
    std::size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Lists are named recursively: a list of Int32 is ArrayOfInt, and a list of those is
// ArrayOfArrayOfInt. The writer and the reader both take item names from here. If a name changes,
// ReadList skips the items of documents written under the old one.
std::string XmlName(const TypeInfo* t) {
    switch (t->kind) {
        case TypeKind::Bool: return "boolean";
        case TypeKind::Int32: return "int";
        case TypeKind::Int64: return "long";
        case TypeKind::Float: return "float";
        case TypeKind::Double: return "double";
        case TypeKind::String: return "string";
        case TypeKind::List: {
            std::string item = XmlName(t->list->elementType);
            // The cast is needed because toupper is undefined for negative char values other than
            // EOF.
            if (!item.empty()) item[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(item[0])));
            return "ArrayOf" + item;
        }
        default: return t->name;
    }
}

bool IsStringNiceDictionary(const TypeInfo* t) { return t->cppType == std::type_index(typeid(StringNiceDictionary)); }

// Dictionaries other than StringNiceDictionary and back-references have no
// XML form: neither written nor read.
bool XmlExpressible(const FieldInfo* f) {
    // Weak holding rules out a plain field here and a list of such elements on the next line. The
    // writer and the child element loop of ReadObject both ask this, so the two directions agree.
    if (f->holding == Holding::Weak) return false;
    if (f->type->IsList()) return f->type->list->elementHolding != Holding::Weak;
    return !f->type->IsDictionary() || IsStringNiceDictionary(f->type);
}

// The name a field has in documents: its mark's, else its own.
const std::string& XmlFieldName(const FieldInfo* f) {
    // The XmlElement name wins over the XmlAttribute name when a field has both. A mark with an
    // empty name falls through to the next choice.
    if (const auto* e = f->marks.Find<XmlElement>(); e && !e->name.empty()) return e->name;
    if (const auto* a = f->marks.Find<XmlAttribute>(); a && !a->name.empty()) return a->name;
    return f->name;
}

const FieldInfo* FindXmlField(const TypeInfo* t, std::string_view name) {
    // The direct lookup counts only if the field also goes by that name in documents. A field a
    // marked with the name b is not found as a; the loop below finds it as b.
    if (const FieldInfo* f = t->FindField(name); f && f->stored && XmlFieldName(f) == name) return f;
    for (const FieldInfo* f : t->StoredFields())
        if (XmlFieldName(f) == name) return f;
    return nullptr;
}

// A writable property read from the attribute `name`.
const engine::PropertyInfo* FindXmlProperty(const TypeInfo* t, std::string_view name) {
    // The walk goes from the class towards its bases, so a property of a derived class hides a
    // base property with the same attribute name.
    for (const TypeInfo* c = t; c; c = c->base)
        for (const auto& p : c->properties)
            if (const auto* a = p->marks.Find<XmlAttribute>(); a && p->CanWrite() && (a->name.empty() ? p->name : a->name) == name)
                return p.get();
    return nullptr;
}

// Inline primitives are the items that JoinItems and SplitItems can pack into one attribute value.
bool IsPrimitiveList(const TypeInfo* t) {
    return t->IsList() && t->list->elementHolding == Holding::Inline && serializer_detail::IsPrimitive(t->list->elementType);
}

// Such a list has no wrapper: each item is a child of the object's own element, named after the
// field.
bool IsFlatList(const FieldInfo* f) { return f->type->IsList() && f->marks.Has<XmlElement>(); }

template <class F>
Value ParseFloating(std::string_view s, const TypeInfo* type, std::string_view where) {
    // These are the spellings FloatingText writes for the values that are not finite.
    if (s == "INF") return Value(std::numeric_limits<F>::infinity());
    if (s == "-INF") return Value(-std::numeric_limits<F>::infinity());
    if (s == "NaN") return Value(std::numeric_limits<F>::quiet_NaN());
    F v{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The second test refuses trailing characters: for 1.5x parsing stops at the x, short of the
    // end. Empty and out of range text already sets ec.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        throw SerializationError("Cannot read " + std::string(where) + ": '" + std::string(s) + "' is no " + type->name);
    return Value(v);
}

template <class I>
I ParseInteger(std::string_view s, const TypeInfo* type, std::string_view where) {
    // from_chars accepts a minus sign but no plus sign, so +5 is read as 5 only after this step.
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    I v{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // For an Int32, 2147483648 fails through ec as out of range, while 12a fails because ptr stops
    // at the a.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        throw SerializationError("Cannot read " + std::string(where) + ": '" + std::string(s) + "' is no " + type->name);
    return v;
}

std::string FloatingText(double v, bool isFloat) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    // A float arrives widened to double. Narrowing it back is exact, and FormatFloat then formats
    // the float itself and not its longer double expansion.
    return isFloat ? engine::FormatFloat(static_cast<float>(v)) : engine::FormatDouble(v);
}
}  // namespace

namespace serializer_detail {

std::string PrimitiveToText(const Value& v) {
    // Floating values are handled before ToString so that infinities and NaN get the spellings
    // ParseFloating expects.
    if (v.Is<float>()) return FloatingText(v.Get<float>(), true);
    if (v.Is<double>()) return FloatingText(v.Get<double>(), false);
    return v.ToString();  // booleans as true/false, enum members by name
}

Value PrimitiveFromText(std::string_view text, const TypeInfo* type, std::string_view where) {
    // Strings return before the trimming, because their surrounding whitespace is content. All
    // other kinds ignore it.
    if (type->kind == TypeKind::String) return Value(std::string(text));
    std::string_view s = Trim(text);
    // Text that matches no case breaks out to the throw at the end. Matching is exact, so TRUE is
    // refused for a Bool.
    switch (type->kind) {
        case TypeKind::Bool:
            if (s == "true" || s == "1") return Value(true);
            if (s == "false" || s == "0") return Value(false);
            break;
        case TypeKind::Int32: return Value(ParseInteger<std::int32_t>(s, type, where));
        case TypeKind::Int64: return Value(ParseInteger<std::int64_t>(s, type, where));
        case TypeKind::Float: return ParseFloating<float>(s, type, where);
        case TypeKind::Double: return ParseFloating<double>(s, type, where);
        case TypeKind::Enum:
            if (auto v = type->EnumValueOf(s)) return Value(engine::EnumValue{type, *v});
            break;
        default: break;
    }
    throw SerializationError("Cannot read " + std::string(where) + ": '" + std::string(s) + "' is no " + type->name);
}

}  // namespace serializer_detail

using namespace serializer_detail;

namespace {

// WriteObject writes the members of an object and hands each nested value to WriteValue, which
// calls WriteObject again for classes. The caller creates and names each element before passing it
// in.
class XmlWriter {
public:
    XmlWriter(const std::vector<const TypeInfo*>& extra) : extra_(extra) {}

    void WriteObject(pugi::xml_node el, const ObjectRef& r, int depth) {
        // A cycle of references would recurse without end. The limit turns it into an exception,
        // and it also refuses honest nesting beyond kMaxDepth.
        if (depth > SerializerLimits::kMaxDepth) throw SerializationError("Object nesting too deep (or cyclic)");
        for (const TypeInfo* c = r.type(); c; c = c->base)
            for (const auto& p : c->properties) {
                const auto* a = p->marks.Find<XmlAttribute>();
                // Only primitive properties marked XmlAttribute are written. CanWrite is not asked
                // here, so a read-only property appears in the document, although FindXmlProperty
                // will not match it when reading.
                if (!a || !IsPrimitive(p->type)) continue;
                std::string text = PrimitiveToText(p->Get(r));
                // An empty text leaves the property's attribute out, whereas a marked primitive
                // field below is written even when its text is empty.
                if (!text.empty()) el.append_attribute((a->name.empty() ? p->name : a->name).c_str()).set_value(text.c_str());
            }
        for (const FieldInfo* f : r.type()->StoredFields()) {
            if (!XmlExpressible(f)) continue;
            Value v = f->Get(r);
            // A none field leaves no trace in the document. When reading, the field then keeps
            // whatever the newly created object holds.
            if (v.IsNone()) continue;
            const std::string& name = XmlFieldName(f);
            // The order of these cases matters: an XmlAttribute mark takes effect only for
            // primitives and lists of inline primitives. With any other type the field falls
            // through to the element forms.
            if (f->marks.Has<XmlAttribute>() && IsPrimitive(f->type)) {
                el.append_attribute(name.c_str()).set_value(PrimitiveToText(v).c_str());
            } else if (f->marks.Has<XmlAttribute>() && IsPrimitiveList(f->type)) {
                el.append_attribute(name.c_str()).set_value(JoinItems(v.Get<ObjectRef>()).c_str());
            } else if (IsFlatList(f)) {
                const ObjectRef& list = v.Get<ObjectRef>();
                const auto& li = *f->type->list;
                for (std::size_t i = 0, n = li.size(list.get()); i < n; ++i) {
                    Value e = li.get(list, i);
                    // Without a wrapper a none item gets no element, so a, none, b is written as
                    // two elements. Wrapped lists write an xsi:nil item instead.
                    if (!e.IsNone()) WriteValue(el.append_child(name.c_str()), e, li.elementType, depth + 1);
                }
            } else {
                WriteValue(el.append_child(name.c_str()), v, f->type, depth + 1);
            }
        }
    }

    // Items 1, 2 and 3 become "1 2 3", which SplitItems takes apart again at the whitespace.
    static std::string JoinItems(const ObjectRef& list) {
        const auto& li = *list.type()->list;
        std::string out;
        for (std::size_t i = 0, n = li.size(list.get()); i < n; ++i) {
            if (i > 0) out += ' ';
            out += PrimitiveToText(li.get(list, i));
        }
        return out;
    }

    // The form is chosen by the declared type, and the value's own type matters only for classes.
    // The value must not be none unless the declared type is primitive, since its ObjectRef is
    // used directly; callers filter none out first.
    void WriteValue(pugi::xml_node el, const Value& v, const TypeInfo* declared, int depth) {
        if (IsPrimitive(declared)) {
            el.text().set(PrimitiveToText(v).c_str());
            return;
        }
        const ObjectRef& r = v.Get<ObjectRef>();
        if (IsStringNiceDictionary(declared)) {
            StringNiceDictionaryXml::WriteXml(*r.As<StringNiceDictionary>(), el);
            return;
        }
        if (declared->IsList()) {
            const auto& li = *declared->list;
            // Items are named after the declared element type, even when an item is of a derived
            // class. The derived class then shows in xsi:type.
            std::string itemName = XmlName(li.elementType);
            std::size_t n = li.size(r.get());
            for (std::size_t i = 0; i < n; ++i) {
                // The element is appended before the value is examined, so a none item still
                // occupies its place in the list.
                pugi::xml_node item = el.append_child(itemName.c_str());
                Value e = li.get(r, i);
                if (e.IsNone()) {
                    item.append_attribute("xmlns:xsi").set_value(kXsiNamespace);
                    item.append_attribute("xsi:nil").set_value("true");
                } else {
                    WriteValue(item, e, li.elementType, depth + 1);
                }
            }
            return;
        }
        if (declared->IsClass()) {
            if (r.type() != declared) {
                // A derived class is written only if it was listed as an extra type, because
                // Resolve on the reading side accepts the declared type and those extras alone.
                if (std::find(extra_.begin(), extra_.end(), r.type()) == extra_.end())
                    throw SerializationError("The type " + r.type()->name + " was not expected where " +
                                             declared->name + " is declared");
                // The prefix is declared on the very element that uses it, so no declaration on
                // the root is needed.
                el.append_attribute("xmlns:xsi").set_value(kXsiNamespace);
                el.append_attribute("xsi:type").set_value(r.type()->name.c_str());
            }
            // The depth is passed on unchanged, since the caller already raised it for this
            // element.
            WriteObject(el, r, depth);
        }
    }

private:
    // Held by reference: the vector must outlive the writer. Serialize keeps it in a local
    // variable for that reason.
    const std::vector<const TypeInfo*>& extra_;
};

// ReadNew creates objects, ReadInto picks the reading method by the object's type, and ReadObject
// and ReadList fill what they are given. Nested values lead back to ReadNew or ReadInto, with
// depth counting the levels.
class XmlReader {
public:
    XmlReader(const std::vector<const TypeInfo*>& extra) : extra_(extra) {}

    // The class an element holds where `declared` is expected.
    const TypeInfo* Resolve(const pugi::xml_node& el, const TypeInfo* declared) const {
        // pugixml does not resolve namespaces, so the attribute is matched by its literal prefix
        // xsi.
        pugi::xml_attribute type = el.attribute("xsi:type");
        if (!type) return declared;
        std::string_view name = type.value();
        if (name == declared->name) return declared;
        // Being listed is not enough: IsA keeps an unrelated extra type from being created where
        // declared is expected.
        for (const TypeInfo* t : extra_)
            if (t->name == name && t->IsA(declared)) return t;
        throw SerializationError("The type " + std::string(name) + " was not expected where " + declared->name +
                                 " is declared");
    }

    // Fills an existing object in place, so fields the document does not mention keep their
    // values. Attributes are read before child elements; if both name the same primitive field,
    // the element's value is the one that stays.
    void ReadObject(const pugi::xml_node& el, const ObjectRef& r, int depth) {
        if (depth > SerializerLimits::kMaxDepth) throw SerializationError("XML nested too deeply");
        const TypeInfo* t = r.type();
        for (pugi::xml_attribute a : el.attributes()) {
            const FieldInfo* f = FindXmlField(t, a.name());
            // A primitive field is accepted from an attribute even without an XmlAttribute mark. A
            // list needs the mark.
            if (f && IsPrimitive(f->type)) {
                f->Set(r, PrimitiveFromText(a.value(), f->type, f->name));
            } else if (f && f->marks.Has<XmlAttribute>() && IsPrimitiveList(f->type)) {
                f->Set(r, Value(SplitItems(a.value(), f)));
            } else if (!f) {
                // Properties are tried only when no field has the name. Attributes matching
                // neither, such as xsi:type, are passed over.
                if (const auto* p = FindXmlProperty(t, a.name()); p && IsPrimitive(p->type))
                    p->Set(r, PrimitiveFromText(a.value(), p->type, p->name));
            }
        }
        // Records which flat lists have had their first item in this element. Items of one list
        // may therefore be interleaved with other elements and still gather in one list.
        std::vector<const FieldInfo*> listsBegun;
        for (pugi::xml_node child : el.children()) {
            if (child.type() != pugi::node_element) continue;
            const FieldInfo* f = FindXmlField(t, child.name());
            if (!f || !XmlExpressible(f)) continue;  // unmatched elements are skipped
            if (IsFlatList(f))
                ReadFlatItem(child, f, r, listsBegun, depth + 1);
            else
                ReadField(child, f, r, depth + 1);
        }
    }

private:
    // A list of space-separated items, as a new list object.
    static ObjectRef SplitItems(std::string_view text, const FieldInfo* f) {
        ObjectRef list = f->type->Create();
        const auto& li = *f->type->list;
        std::size_t i = 0;
        // Runs of whitespace count as one separator, and blanks at the ends yield no items. In " 1
        // 2 " the first item spans 1 to 2 and the second 4 to 5; the next search finds nothing and
        // ends the loop.
        while (i < text.size()) {
            std::size_t b = text.find_first_not_of(" \t\r\n", i);
            if (b == std::string_view::npos) break;
            std::size_t e = text.find_first_of(" \t\r\n", b);
            if (e == std::string_view::npos) e = text.size();
            li.add(list.get(), PrimitiveFromText(text.substr(b, e - b), li.elementType, f->name));
            i = e;
        }
        return list;
    }

    // One item of a list written without wrapper; the first item replaces
    // whatever list the field held.
    void ReadFlatItem(const pugi::xml_node& el, const FieldInfo* f, const ObjectRef& r,
                      std::vector<const FieldInfo*>& begun, int depth) {
        const bool first = std::find(begun.begin(), begun.end(), f) == begun.end();
        if (first) begun.push_back(f);
        ObjectRef list;
        // An inline list is emptied and refilled in place. In the other branch the first item
        // brings a new list object, so anyone else holding the old list sees no change.
        if (f->holding == Holding::Inline) {
            list = f->Get(r).Get<ObjectRef>();
            if (first) f->type->list->clear(list.get());
        } else {
            Value held = f->Get(r);
            if (first || held.IsNone()) {
                list = f->type->Create();
                if (!list) throw SerializationError("Type " + f->type->name + " cannot be created");
                f->Set(r, Value(list));
            } else {
                list = held.Get<ObjectRef>();
            }
        }
        const auto& li = *f->type->list;
        // This comes after the list has been set up, so even a leading nil item discards the old
        // contents. The nil itself is added only where elements are Shared.
        if (IsNil(el)) {
            if (li.elementHolding == Holding::Shared) li.add(list.get(), kNone);
            return;
        }
        li.add(list.get(), ReadNew(el, li.elementType, depth));
    }

    // A missing attribute has an empty value in pugixml, so it needs no test of its own.
    static bool IsNil(const pugi::xml_node& el) { return std::string_view(el.attribute("xsi:nil").value()) == "true"; }

    void ReadField(const pugi::xml_node& el, const FieldInfo* f, const ObjectRef& r, int depth) {
        if (IsNil(el)) {
            // Only a Shared field can be set to none. For other holdings a nil element leaves the
            // field as it was.
            if (f->holding == Holding::Shared) f->Set(r, Value());
            return;
        }
        if (IsPrimitive(f->type)) {
            f->Set(r, PrimitiveFromText(el.text().get(), f->type, f->name));
        } else if (f->holding == Holding::Inline) {
            // The inline object is filled where it stands, while the branch below creates a new
            // object and stores it in the field.
            ReadInto(el, f->Get(r).Get<ObjectRef>(), depth);
        } else {
            f->Set(r, ReadNew(el, f->type, depth));
        }
    }

    Value ReadNew(const pugi::xml_node& el, const TypeInfo* declared, int depth) {
        // Errors name the element here, because no field is known at this point.
        if (IsPrimitive(declared)) return PrimitiveFromText(el.text().get(), declared, el.name());
        // Only classes can be replaced through xsi:type. Lists and dictionaries are created
        // exactly as declared.
        const TypeInfo* t = declared->IsClass() ? Resolve(el, declared) : declared;
        ObjectRef obj = t->Create();
        if (!obj) throw SerializationError("Type " + t->name + " cannot be created");
        ReadInto(el, obj, depth);
        return Value(obj);
    }

    void ReadInto(const pugi::xml_node& el, const ObjectRef& r, int depth) {
        // Lists nested directly in lists never pass through ReadObject, so the limit has to be
        // checked here as well.
        if (depth > SerializerLimits::kMaxDepth) throw SerializationError("XML nested too deeply");
        const TypeInfo* t = r.type();
        if (IsStringNiceDictionary(t)) {
            auto* map = r.As<StringNiceDictionary>();
            // ReadXml only adds entries, so without this an inline map would keep its earlier
            // ones.
            map->Clear();
            StringNiceDictionaryXml::ReadXml(*map, el);
        } else if (t->IsList()) {
            ReadList(el, r, depth);
        } else if (t->IsClass()) {
            ReadObject(el, r, depth);
        }
    }

    void ReadList(const pugi::xml_node& el, const ObjectRef& list, int depth) {
        const auto& li = *list.type()->list;
        const TypeInfo* et = li.elementType;
        std::string itemName = XmlName(et);
        // Clearing comes before any item is read, so an element without items yields an empty
        // list.
        li.clear(list.get());
        for (pugi::xml_node child : el.children()) {
            if (child.type() != pugi::node_element) continue;
            std::string_view name = child.name();
            const TypeInfo* t = nullptr;
            if (name == itemName) {
                t = et;
            } else if (et->IsClass()) {
                // An item may also be named after a derived class itself, if that class is among
                // the extra types. This is accepted in addition to the xsi:type form the writer
                // produces.
                for (const TypeInfo* x : extra_)
                    if (x->name == name && x->IsA(et)) t = x;
            }
            if (!t) continue;  // not an item of this list
            if (IsNil(child)) {
                if (li.elementHolding == Holding::Shared) li.add(list.get(), kNone);
                continue;
            }
            // The element name has already settled the class, so the object is created directly
            // and ReadNew, with its look at xsi:type, is bypassed.
            if (t != et) {
                ObjectRef obj = t->Create();
                if (!obj) throw SerializationError("Type " + t->name + " cannot be created");
                ReadObject(child, obj, depth + 1);
                li.add(list.get(), Value(obj));
            } else {
                li.add(list.get(), ReadNew(child, et, depth + 1));
            }
        }
    }

    const std::vector<const TypeInfo*>& extra_;
};

// Names that are unknown or belong to no class are dropped without an error. An object of such a
// type is refused later as not expected.
std::vector<const TypeInfo*> ResolveExtra(const std::vector<std::string>& names) {
    std::vector<const TypeInfo*> out;
    for (const std::string& n : names)
        if (const TypeInfo* t = engine::FindType(n); t && t->IsClass()) out.push_back(t);
    return out;
}

}  // namespace

// The extra types are kept as names and looked up afresh by each Serialize and Deserialize call.
XmlSerializer::XmlSerializer(const TypeInfo* type, std::vector<std::string> extraTypes)
    : type_(type), extraTypes_(std::move(extraTypes)) {}

// The root's name selects the class, xsi:type may narrow it further, and the new object is then
// filled from the root. A root marked nil gives an empty reference, whatever its name.
ObjectRef XmlSerializer::Deserialize(std::span<const std::uint8_t> bytes) const {
    // Checked before parsing, so an oversized document costs no parse.
    if (bytes.size() > SerializerLimits::kMaxDocumentBytes)
        throw SerializationError("Document too large: " + std::to_string(bytes.size()) + " bytes");
    // Owns the tree that all node handles below point into. Comments are kept in it, which matters
    // to StringNiceDictionaryXml::ReadXml, where any node other than an element ends the pairs.
    pugi::xml_document doc;
    // Standard entities and character references only: pugixml never loads
    // external entities or DTDs.
    pugi::xml_parse_result res =
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_comments, pugi::encoding_auto);
    if (!res) throw SerializationError(std::string("Malformed XML: ") + res.description() + " at offset " +
                                       std::to_string(res.offset));
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.attribute("xsi:nil").value()) == "true") return {};
    std::vector<const TypeInfo*> extra = ResolveExtra(extraTypes_);
    std::string_view name = root.name();
    const TypeInfo* t = nullptr;
    // A set rootName_ replaces the class name instead of adding to it. The extra types are still
    // matched by their own names.
    if (name == (rootName_.empty() ? XmlName(type_) : rootName_)) {
        t = type_;
    } else {
        for (const TypeInfo* x : extra)
            if (x->name == name && x->IsA(type_)) t = x;
    }
    if (!t) {
        // A known class that does not fit is reported as a failed cast, and a name that belongs to
        // no class as an unexpected element.
        const TypeInfo* other = engine::FindType(name);
        if (other && other->IsClass() && other != type_)
            throw engine::InvalidCastError("Unable to cast object of type " + other->name + " to type " + type_->name);
        throw SerializationError("<" + std::string(name) + "> was not expected");
    }
    if (!t->IsClass()) throw SerializationError("The XML form reads objects of classes, not " + t->name);
    XmlReader reader(extra);
    // A root named after the base class with a derived class in xsi:type ends up creating the
    // derived class.
    t = reader.Resolve(root, t);
    ObjectRef obj = t->Create();
    if (!obj) throw SerializationError("Type " + t->name + " cannot be created");
    reader.ReadObject(root, obj, 0);
    return obj;
}

// The object must not be empty, since its type names the root element.
std::string XmlSerializer::Serialize(const ObjectRef& obj) const {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version").set_value("1.0");
    decl.append_attribute("encoding").set_value("utf-8");
    std::vector<const TypeInfo*> extra = ResolveExtra(extraTypes_);
    XmlWriter writer(extra);
    // The custom root name applies only to objects of exactly type_. A derived object keeps its
    // class name, by which Deserialize finds it among the extra types.
    const bool renamed = !rootName_.empty() && obj.type() == type_;
    // The temporary string from XmlName lives until the end of this statement, and pugixml copies
    // the name into the document.
    pugi::xml_node root = doc.append_child(renamed ? rootName_.c_str() : XmlName(obj.type()).c_str());
    writer.WriteObject(root, obj, 0);
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}
