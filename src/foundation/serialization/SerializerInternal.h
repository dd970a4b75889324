#pragma once
// Helpers shared by the serializer's .cpp files (not for other users: it
// pulls in nlohmann-json).

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/reflect/Reflect.h"
#include "foundation/serialization/Json.h"
#include "foundation/serialization/Serializer.h"

namespace serializer_detail {

using Json = nlohmann::ordered_json;

// Parses a JSON document within the size and nesting limits; raises
// SerializationError.
Json ParseJson(std::string_view text);

// A document from ParseJson, freed depth first (its nesting is bounded).
struct ParsedJson {
    Json document;
    ~ParsedJson();
};

// A float as the JSON number whose shortest text is the float's shortest text.
Json FloatToJson(float v);

// Numbers and texts of a JSON document as values of the exact declared type;
// raises SerializationError when the JSON value does not fit.
engine::Value PrimitiveFromJson(const Json& j, const engine::TypeInfo* type, std::string_view where);

// Text forms of the XML reader and writer.
std::string PrimitiveToText(const engine::Value& v);
engine::Value PrimitiveFromText(std::string_view text, const engine::TypeInfo* type, std::string_view where);

bool IsPrimitive(const engine::TypeInfo* t);

}  // namespace serializer_detail
