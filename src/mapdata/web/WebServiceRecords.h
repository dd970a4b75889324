#pragma once
// The answer check of the map web service's JSON records: the body parses as
// the record and its status is OK.
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/log/Log.h"
#include "foundation/serialization/Serializer.h"
#include "foundation/text/TypeName.h"
#include "mapdata/web/ResponseStatus.h"

namespace WebServiceRecords {

// The record, or none (with a warning that says why) when the text is not one.
template <class T>
std::shared_ptr<T> Parse(std::string_view text) {
    try {
        return Serializer::ParseJsonFast<T>(text);
    } catch (const std::exception& e) {
        engine::Log::Warning("Web service answer is not a " + TypeName(typeid(T)) + ": " + e.what());
        return nullptr;
    }
}

template <class T>
bool isParsable(std::string_view text) {
    std::shared_ptr<T> record = Parse<T>(text);
    return record && record->status == ResponseStatus::OK;
}

}  // namespace WebServiceRecords
