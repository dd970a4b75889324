/*
 * Turns reflected objects into JSON text and fills them from it, guided by their type information.
 * Write goes down through ObjectToJsonTree and ToJson, which call each other for nested objects;
 * Fill goes down through FillObject and FromJson in the same way. Reading changes an object that
 * already exists, so what the text leaves out keeps its value. A value of the wrong kind throws,
 * and members filled before it stay changed.
 */
#include "app/ConfigJson.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/ConfigFileWriter.h"

namespace ConfigJson {
namespace {

using json = nlohmann::ordered_json;

json ToJson(const engine::Value& v, const engine::TypeInfo* type);

json ObjectToJsonTree(const engine::ObjectRef& object) {
    const engine::TypeInfo* type = object.type();
    if (type->IsList()) {
        json array = json::array();
        const auto& list = *type->list;
        const std::size_t n = list.size(object.get());
        for (std::size_t i = 0; i < n; ++i) array.push_back(ToJson(list.get(object, i), list.elementType));
        return array;
    }
    // The ordered JSON type keeps insertion order, so members appear in the order StoredFields
    // gives them.
    json members = json::object();
    if (type->IsDictionary()) return members;  // not expressible in this form
    for (const engine::FieldInfo* field : type->StoredFields())
        members[field->name] = ToJson(field->Get(object), field->type);
    return members;
}

// Chooses the form by what the value holds; the declared type matters only for an empty value,
// which becomes "" for a string and null otherwise.
json ToJson(const engine::Value& v, const engine::TypeInfo* type) {
    if (v.IsNone()) return type && type->kind == engine::TypeKind::String ? json("") : json(nullptr);
    if (v.Is<bool>()) return v.Get<bool>();
    if (v.Is<std::int32_t>()) return v.Get<std::int32_t>();
    if (v.Is<std::int64_t>()) return v.Get<std::int64_t>();
    // A float is written in its shortest form (0.1, not 0.100000001).
    if (v.Is<float>()) return std::stod(engine::FormatFloat(v.Get<float>()));
    if (v.Is<double>()) return v.Get<double>();
    if (v.Is<std::string>()) return v.Get<std::string>();
    // Enums are written as their number, the form FromJson expects back.
    if (v.Is<engine::EnumValue>()) return v.Get<engine::EnumValue>().value;
    return ObjectToJsonTree(v.Get<engine::ObjectRef>());
}

// Never returns, which is why FromJson can end with a call to it and no return value.
[[noreturn]] void WrongType(const std::string& where, const json& value, const engine::TypeInfo* type) {
    throw std::runtime_error("member " + where + " holds a " + value.type_name() + " where " + type->name +
                             " is expected");
}

void FillObject(const engine::ObjectRef& object, const json& members, const std::string& where);

// Makes a new value of the declared type; where is the member's path and serves only the error
// messages. Whole numbers are accepted for float and double, but 5.0 is refused for an integer or
// enum, because the parser stores it as a floating-point number.
engine::Value FromJson(const json& value, const engine::TypeInfo* type, const std::string& where) {
    using engine::TypeKind;
    switch (type->kind) {
        case TypeKind::Bool:
            if (!value.is_boolean()) WrongType(where, value, type);
            return engine::Value(value.get<bool>());
        case TypeKind::Int32:
            if (!value.is_number_integer()) WrongType(where, value, type);
            return engine::Value(value.get<std::int32_t>());
        case TypeKind::Int64:
            if (!value.is_number_integer()) WrongType(where, value, type);
            return engine::Value(value.get<std::int64_t>());
        case TypeKind::Float:
            if (!value.is_number()) WrongType(where, value, type);
            return engine::Value(value.get<float>());
        case TypeKind::Double:
            if (!value.is_number()) WrongType(where, value, type);
            return engine::Value(value.get<double>());
        case TypeKind::String:
            if (value.is_null()) return engine::Value(std::string());
            if (!value.is_string()) WrongType(where, value, type);
            return engine::Value(value.get<std::string>());
        case TypeKind::Enum:
            if (!value.is_number_integer()) WrongType(where, value, type);
            return engine::Value(engine::EnumValue{type, value.get<std::int64_t>()});
        case TypeKind::Class:
        case TypeKind::List:
        case TypeKind::Dictionary: {
            engine::ObjectRef made = type->Create();
            if (!made) throw std::runtime_error("cannot make a " + type->name + " for " + where);
            FillObject(made, value, where);
            return engine::Value(made);
        }
    }
    WrongType(where, value, type);
}

// Null empties a list, just as [] does, but is refused for a class.
void FillObject(const engine::ObjectRef& object, const json& value, const std::string& where) {
    const engine::TypeInfo* type = object.type();
    if (type->IsList()) {
        if (value.is_null()) {
            type->list->clear(object.get());
            return;
        }
        if (!value.is_array()) WrongType(where, value, type);
        // A present array replaces the default rows whole.
        type->list->clear(object.get());
        // Items are added one at a time to the cleared list, so a bad one leaves those before it:
        // [1, 2, "x"] for a list of integers throws at index 2 with 1 and 2 already added.
        std::size_t i = 0;
        for (const auto& item : value)
            type->list->add(object.get(),
                            FromJson(item, type->list->elementType, where + "[" + std::to_string(i++) + "]"));
        return;
    }
    // Dictionaries are written as {}, so nothing is read for them, whatever the text holds.
    if (type->IsDictionary()) return;
    if (!value.is_object()) WrongType(where, value, type);
    // Goes by the type's fields, not the text's members, so a member the type doesn't know is
    // ignored without an error.
    for (const engine::FieldInfo* field : type->StoredFields()) {
        const auto it = value.find(field->name);
        if (it == value.end()) continue;
        // Builds the path for messages: at the top level field a is "a", and its field b is "a.b".
        const std::string path = where.empty() ? field->name : where + "." + field->name;
        if (field->type->IsObject() && field->holding == engine::Holding::Inline) {
            // Sections are filled in place, so their unlisted members keep defaults.
            const engine::Value current = field->Get(object);
            FillObject(current.Get<engine::ObjectRef>(), *it, path);
        } else {
            // Other objects are made anew by FromJson, so members their text leaves out get the
            // values of a fresh object, not those held here before.
            field->Set(object, FromJson(*it, field->type, path));
        }
    }
}

}  // namespace

// Returns false, with the object untouched, when the text is the JSON value null. Malformed or
// empty text makes the parser throw before anything is changed.
bool Fill(const engine::ObjectRef& object, const std::string& text) {
    const json doc = json::parse(text);
    if (doc.is_null()) return false;
    FillObject(object, doc, "");
    return true;
}

std::string Write(const engine::ObjectRef& object, bool pretty) {
    // An indent of 4 puts members on their own lines; -1 gives a single line. Text that isn't
    // valid UTF-8 makes dump throw.
    return ObjectToJsonTree(object).dump(pretty ? 4 : -1);
}

bool ReadText(const std::string& path, std::string* text) { return ReadWholeFile(path, text); }

}  // namespace ConfigJson
