#pragma once
// The JSON forms the configuration store reads and writes: a registered
// object's stored fields as members in declaration order, enumerations as
// integers, members that are missing keep the constructor's values, members
// that name no field are ignored.
#include <memory>
#include <optional>
#include <string>

#include "engine/reflect/Reflect.h"

namespace ConfigJson {

// Fills the object from the JSON text. False when the text is the word null
// (no object); throws on malformed JSON or a member of the wrong type.
bool Fill(const engine::ObjectRef& object, const std::string& text);
std::string Write(const engine::ObjectRef& object, bool pretty);

template <class T>
std::optional<T> ParseJsonFast(const std::string& text) {
    auto object = std::make_shared<T>();
    if (!Fill(engine::ObjectRef::Of(object), text)) return std::nullopt;
    return std::move(*object);
}

template <class T>
std::string ObjectToJson(const T& object, bool pretty) {
    return Write(engine::ObjectRef::Of(const_cast<T*>(&object)), pretty);
}

// The object-graph form of a plain tree of objects, read from a file.
template <class T>
std::optional<T> LoadObjectGraph(const std::string& path);

bool ReadText(const std::string& path, std::string* text);

template <class T>
std::optional<T> LoadObjectGraph(const std::string& path) {
    std::string text;
    if (!ReadText(path, &text)) throw std::runtime_error("cannot read " + path);
    return ParseJsonFast<T>(text);
}

}  // namespace ConfigJson
