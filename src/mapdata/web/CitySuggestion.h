#pragma once
// The answers of the city searches of the map web service.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"
#include "foundation/collections/NullableValue.h"
#include "mapdata/web/ResponseStatus.h"

// A city name in one language.
class NameTag {
public:
    static void Describe(engine::ClassBuilder<NameTag>& c);

    std::string lang;
    std::string name;
};

// One city found.
class CitySuggestion {
public:
    static void Describe(engine::ClassBuilder<CitySuggestion>& c);

    int64_t id = 0;
    int64_t osmId = 0;
    std::string name;
    std::string country;
    std::string iso;
    std::string region;
    float lat = 0;
    float lon = 0;
    std::shared_ptr<NullableInt> population;
    std::string sysName;   // obsolete
    std::string langName;  // obsolete
    std::string englishName;
    std::string intName;
    int32_t langScore = 0;
    std::vector<NameTag> nameTags;
};

class SuggestionList {
public:
    static void Describe(engine::ClassBuilder<SuggestionList>& c);

    std::string resolvedIp;
    std::vector<std::shared_ptr<CitySuggestion>> cities;
    ResponseStatus status = ResponseStatus::OK;
    std::string error;
};

// A short search answer the game does not read.
class CitySnippet {
public:
    static void Describe(engine::ClassBuilder<CitySnippet>& c);

    std::vector<std::string> result;
    int32_t count = 0;
    std::string error;
};
