#pragma once
// The answer check of the map web service's JSON records: the body parses as
// the record and its status is OK.
#include <exception>
#include <memory>
#include <string_view>

#include "foundation/Serializer.h"
#include "mapdata/web/ResponseStatus.h"

namespace WebServiceRecords {

// The record, or none when the text is not one.
template <class T>
std::shared_ptr<T> Parse(std::string_view text) {
    try {
        return Serializer::ParseJsonFast<T>(text);
    } catch (const std::exception&) {
        return nullptr;
    }
}

template <class T>
bool isParsable(std::string_view text) {
    std::shared_ptr<T> record = Parse<T>(text);
    return record && record->status == ResponseStatus::OK;
}

}  // namespace WebServiceRecords
