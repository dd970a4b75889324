#pragma once
// The project's own map web service: the answers the game's web-service
// client asks for (city suggestions, districts, city-data and water tiles,
// map pictures), made from OpenStreetMap extracts. A city is baked by the
// city baker on the first request that needs it and kept in the cache folder;
// later requests, and later runs, read the cache.
//
// Nothing of a request names a file: endpoints are fixed words, the numbers
// of a query are parsed as numbers, and every file served is one the service
// names itself from a city's description and those numbers.
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tools/citybake/Baker.h"
#include "tools/citybake/CityDescription.h"
#include "tools/citybake/Extract.h"

namespace mapservice {

struct Settings {
    // City descriptions (the baker's JSON form, naming their extracts).
    std::vector<std::string> cities;
    // Where baked cities are kept, one folder per city.
    std::string cacheDir;
    // The place that answers questions by network location (the service never
    // asks anyone where an address lies); empty: the first city's initial district.
    std::string ipCity;
    // A request waits this long for its city's bake, holding its worker; the
    // bake goes on and is kept for the next request. 0, the default: a
    // request for a city being baked is answered at once, 202 "being
    // prepared", which the game's client asks again after a pause.
    double bakeSeconds = 0;
    // A failed bake is tried again by the first request this long after it,
    // the pause doubling with each failure in a row up to an hour.
    double retrySeconds = 30;
    // Extracts larger than this are refused at start: their bake could take
    // hours and gigabytes.
    int64_t maxExtractBytes = 256ll << 20;
    // A bake whose files come to more than this is refused and not kept.
    int64_t maxBakeBytes = 512ll << 20;
    size_t maxSuggestions = 10;
    uint32_t randomSeed = 1;
};

struct Answer {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
};

// A named settlement of an extract, offered as a city suggestion.
struct Place {
    int64_t osmId = 0;
    std::string name;
    std::string kind;  // the place tag: city, town, village
    std::map<std::string, std::string> names;  // language code to name
    std::vector<std::string> folded;  // the name, then the others, as the search compares them
    std::string suggestion;  // its entry of a suggestion list, as JSON
    double lat = 0, lon = 0;
    std::optional<int32_t> population;
    size_t city = 0;  // index of the city description whose extract holds it
};

class MapService {
public:
    using Query = std::map<std::string, std::string>;

    // Reads every description and the places of its extract; throws
    // std::runtime_error naming the first city that cannot be served.
    explicit MapService(Settings settings);
    ~MapService();

    // The answer to one request: its endpoint (the last part of the URL's
    // path) and its decoded query.
    Answer Handle(const std::string& endpoint, const Query& query);

    const std::vector<Place>& Places() const { return places_; }
    // Where a line of the service's log goes (standard error by default).
    std::function<void(const std::string&)> log;
    // "mapservice: LINE" to standard error in one write: the bake thread and
    // the HTTP threads log at once, and a line written in pieces interleaves.
    static void WriteLogLine(const std::string& line);

    // The searches, as the endpoints answer them.
    Answer SearchByName(const std::string& name, bool small);
    Answer SearchByPosition(double lat, double lon, bool small);
    Answer SearchByIp(bool small);
    Answer RandomSuggestion(bool small);
    Answer RandomPlaceId();
    Answer Districts(int64_t osmId);
    Answer Tile(const std::string& kind, int64_t tx, int64_t ty, int zoom);

private:
    struct City {
        citybake::CityDescription description;
        std::string descriptionPath, extractPath, folder;
        citybake::LonLatBox bounds;
        // Set once the city is in the cache folder.
        bool baked = false;
        citybake::TileId topLeft, bottomRight;
        // Failed bakes in a row; none is tried again before retryAt.
        int failures = 0;
        std::chrono::steady_clock::time_point retryAt;
        bool bakingNow = false;
        std::shared_future<void> baking;
    };
    enum class Readiness { Ready, Preparing, Failed };

    void ReadCity(const std::string& descriptionPath);
    bool ReadCachedCity(City& city);
    // Whether the city is in the cache; a city not baked yet, or whose failed
    // bake's pause is over, starts its bake.
    Readiness Prepare(size_t index);
    void BakeInto(size_t index);
    const Place* FindPlace(int64_t osmId) const;
    const Place* IpPlace() const;
    static std::string SuggestionJson(const Place& place, const citybake::CityDescription& description);
    std::string SuggestionsJson(const std::vector<const Place*>& places) const;
    static std::string NotFoundJson(const std::string& error);
    void Log(const std::string& line) const;

    Settings settings_;
    std::vector<std::unique_ptr<City>> cities_;
    std::vector<Place> places_;
    mutable std::mutex lock_;
    std::mt19937 random_;
    // The place a random request drew while its city was still being baked:
    // the client asks again shortly and must get that city, not a new draw.
    std::optional<int64_t> pendingRandom_;
};

// The query's text of `key` as a whole number; none when absent or not a
// number from end to end.
std::optional<int64_t> QueryInt(const MapService::Query& query, const std::string& key);
std::optional<double> QueryDouble(const MapService::Query& query, const std::string& key);

}  // namespace mapservice
