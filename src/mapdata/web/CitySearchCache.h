#pragma once
// The city search's two caches in the per-user folder: the suggestions of the
// chosen cities ("/CitySuggestions", the recent-cities list, newest write
// first) and their districts ("/DistrictsData"), one file per city map id and
// map data version. Answers are checked before they are kept or used: one
// that does not parse, has a bad shape or is far larger than any city's is
// refused with a message, and nothing of it is written.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CitySuggestion;
class DistrictsData;
class SuggestionList;

class CitySearchCache {
public:
    static constexpr const char* SUGGESTIONS_DIRECTORY = "/CitySuggestions";
    static constexpr const char* DISTRICTS_DIRECTORY = "/DistrictsData";
    static constexpr const char* MAPS_VERSION = "1.0";
    // The largest answers taken: a big city's districts come to a few
    // megabytes, a suggestion list to a few kilobytes.
    static constexpr std::size_t kMaxDistrictsBytes = 32u << 20;
    static constexpr std::size_t kMaxSuggestionsBytes = 1u << 20;
    static constexpr std::size_t kMaxAreas = 2000;
    static constexpr std::size_t kMaxCities = 500;

    // "{userDir}{folder}/{osmId}_v1.0.json"; empty without a per-user folder.
    static std::string FilePath(const std::string& userDir, const char* folder, int64_t osmId);
    // Makes both folders when they are missing.
    static void CreateFolders(const std::string& userDir);

    // The checked records of an answer or file; null with `error` set when refused.
    static std::shared_ptr<SuggestionList> ParseSuggestions(const std::string& text, std::string* error);
    static std::shared_ptr<DistrictsData> ParseDistricts(const std::string& text, std::string* error);

    // Writes replace older files; false with `error` when the write failed.
    static bool SaveCitySuggestion(const std::string& userDir, const CitySuggestion& city, std::string* error);
    static bool SaveDistricts(const std::string& userDir, int64_t osmId, const DistrictsData& districts,
                              std::string* error);
    // The cached districts of a city: null for a missing file or a status other
    // than OK (a miss, `error` empty) and for a file that cannot be read or is
    // refused (`error` set).
    static std::shared_ptr<DistrictsData> ReadDistricts(const std::string& userDir, int64_t osmId, std::string* error);

    // The same read for the game-state loader, in the running game's per-user
    // folder, logging what it finds.
    static std::shared_ptr<DistrictsData> LoadDistrictsDataFromCacheStatic(int64_t osmId);

    struct Listed {
        std::string path;
        std::shared_ptr<CitySuggestion> city;
    };
    // The suggestion files of this map data version, newest write first; a
    // file that cannot be read is left out and its path and reason given in
    // `failures` ("path - reason").
    static std::vector<Listed> ListSuggestions(const std::string& userDir, std::vector<std::string>* failures);
};
