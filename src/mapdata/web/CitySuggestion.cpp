/*
 * Registers the four search records with the reflection layer and gives each member a string name,
 * which does not follow along when the C++ member is renamed. No value is checked here;
 * CitySearchCache does that after parsing.
 */
#include "mapdata/web/CitySuggestion.h"

#include "engine/reflect/Reflect.h"

CR_REGISTER(NameTag);
CR_REGISTER(CitySuggestion);
CR_REGISTER(SuggestionList);
CR_REGISTER(CitySnippet);

void NameTag::Describe(engine::ClassBuilder<NameTag>& c) {
    c.field("lang", &NameTag::lang);
    c.field("name", &NameTag::name);
}

void CitySuggestion::Describe(engine::ClassBuilder<CitySuggestion>& c) {
    c.field("id", &CitySuggestion::id);
    c.field("osmId", &CitySuggestion::osmId);
    c.field("name", &CitySuggestion::name);
    c.field("country", &CitySuggestion::country);
    c.field("iso", &CitySuggestion::iso);
    c.field("region", &CitySuggestion::region);
    // Any number is accepted at this point; ParseSuggestions later refuses a suggestion list with
    // a city outside -90 to 90 or -180 to 180.
    c.field("lat", &CitySuggestion::lat);
    c.field("lon", &CitySuggestion::lon);
    // Held by pointer, so it can be null, unlike the plain numbers, which start at 0.
    c.field("population", &CitySuggestion::population);
    // Obsolete: kept in the record, never read.
    c.field("sysName", &CitySuggestion::sysName).notStored();
    c.field("langName", &CitySuggestion::langName).notStored();
    c.field("englishName", &CitySuggestion::englishName);
    c.field("intName", &CitySuggestion::intName);
    c.field("langScore", &CitySuggestion::langScore);
    c.field("nameTags", &CitySuggestion::nameTags);
}

void SuggestionList::Describe(engine::ClassBuilder<SuggestionList>& c) {
    c.field("resolvedIp", &SuggestionList::resolvedIp);
    // The elements are pointers and may be null, which ParseSuggestions tests for.
    c.field("cities", &SuggestionList::cities);
    c.field("status", &SuggestionList::status);
    c.field("error", &SuggestionList::error);
}

void CitySnippet::Describe(engine::ClassBuilder<CitySnippet>& c) {
    c.field("result", &CitySnippet::result);
    c.field("count", &CitySnippet::count);
    c.field("error", &CitySnippet::error);
}
