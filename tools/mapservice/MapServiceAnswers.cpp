// The service's answers to its endpoints.
#include "foundation/serialization/Json.h"
#include "tools/mapservice/MapService.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>

#include "tools/citybake/Output.h"
#include "tools/mapservice/cache/CacheFolder.h"
#include "tools/mapservice/search/PlaceSearch.h"

namespace mapservice {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Part of each tile's file name, so it must agree with the names of the baked files that Tile
// looks for.
constexpr const char* kVersion = "_v1.0";
// What a client is told of a city not in the cache; the bake's own error,
// which may name the machine's folders, goes to the log only.
constexpr const char* kPreparing = "the city is being prepared; ask again shortly";
constexpr const char* kCannotPrepare = "the city cannot be prepared now; it is tried again later";

// Tile 5, 7 at zoom 14 with the prefix "water_tile" gives "water_tile_tx5_ty7_z14_v1.0". Tile adds
// ".png" for pictures.
std::string TileFileName(const std::string& prefix, int64_t tx, int64_t ty, int zoom) {
    return prefix + "_tx" + std::to_string(tx) + "_ty" + std::to_string(ty) + "_z" + std::to_string(zoom) + kVersion;
}

// The centre of a tile of the web map's numbering (columns eastward, rows southward).
void TileCentre(int64_t tx, int64_t ty, int zoom, double& lat, double& lon) {
    // The inverse of the Web Mercator projection, taken half a tile in from the corner. For tile
    // 0, 0 at zoom 1, n is 2, so lon is 0.25 * 360 - 180 = -90, y is half of pi, and lat comes to
    // about 66.5.
    const double n = std::ldexp(1.0, zoom);
    lon = (static_cast<double>(tx) + 0.5) / n * 360.0 - 180.0;
    const double y = 3.14159265358979323846 * (1.0 - 2.0 * (static_cast<double>(ty) + 0.5) / n);
    lat = std::atan(std::sinh(y)) * 180.0 / 3.14159265358979323846;
}

// Villages count as small, and so does an initial district of another kind, such as a quarter.
bool IsSmallPlace(const std::string& kind) { return kind != "city" && kind != "town"; }

// Takes the text only if it is a number from end to end: from_chars skips no spaces and accepts no
// leading plus sign, and it reports values out of range. For doubles it also reads "inf" and
// "nan", which the finite test turns away.
template <class T>
std::optional<T> QueryNumber(const MapService::Query& query, const std::string& key) {
    auto it = query.find(key);
    if (it == query.end() || it->second.empty()) return std::nullopt;
    T value = 0;
    const char* begin = it->second.data();
    const char* end = begin + it->second.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(static_cast<double>(value))) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int64_t> QueryInt(const MapService::Query& query, const std::string& key) {
    return QueryNumber<int64_t>(query, key);
}

std::optional<double> QueryDouble(const MapService::Query& query, const std::string& key) {
    return QueryNumber<double>(query, key);
}
// The first match wins, so a node present in two extracts belongs to the city listed first. The
// pointer stays valid because places_ no longer changes after construction.
const Place* MapService::FindPlace(int64_t osmId) const {
    for (const Place& place : places_)
        if (place.osmId == osmId) return &place;
    return nullptr;
}

const Place* MapService::IpPlace() const {
    // The constructor refuses an empty city list, so there is a front city.
    const std::string wanted = settings_.ipCity.empty() ? cities_.front()->description.initialDistrict : settings_.ipCity;
    // Compares the place's own name only, not its names in other languages. With no match, the
    // first place read answers instead.
    for (const Place& place : places_)
        if (place.folded.front() == SearchFold(wanted)) return &place;
    return places_.empty() ? nullptr : &places_.front();
}

// Has the keys of a suggestion list, with status 1 and no cities, so a client can read both alike.
// The searches send it with HTTP status 200.
std::string MapService::NotFoundJson(const std::string& error) {
    return json{{"status", 1}, {"error", error}, {"cities", json::array()}, {"resolvedIp", ""}}.dump();
}

// Called by ReadCity once the place is otherwise complete. The English and international names
// fall back to the plain name, and an unknown population is left out rather than sent as 0.
std::string MapService::SuggestionJson(const Place& place, const citybake::CityDescription& d) {
    json tags = json::array();
    for (const auto& [lang, name] : place.names) tags.push_back({{"lang", lang}, {"name", name}});
    json city = {{"id", place.osmId},
                 {"osmId", place.osmId},
                 {"name", place.name},
                 {"country", d.country},
                 {"iso", d.isoCode},
                 {"region", d.region},
                 {"lat", place.lat},
                 {"lon", place.lon},
                 {"englishName", place.names.count("en") ? place.names.at("en") : place.name},
                 {"intName", place.names.count("int") ? place.names.at("int") : place.name},
                 {"langScore", 0},
                 {"nameTags", tags}};
    if (place.population) city["population"] = *place.population;
    return city.dump();
}

std::string MapService::SuggestionsJson(const std::vector<const Place*>& places) const {
    // Each place's entry is made once, when the extract is read.
    std::string list = R"({"cities":[)";
    // The entries are already JSON text and are joined as they are, with a comma before each but
    // the first.
    for (size_t i = 0; i < places.size(); ++i) list += (i ? "," : "") + places[i]->suggestion;
    return list + R"(],"error":"","resolvedIp":"","status":0})";
}

// Places with a name equal to the wanted one come before those with a name that merely begins with
// it; within each group they keep the order of reading.
Answer MapService::SearchByName(const std::string& name, bool small) {
    const std::string wanted = SearchFold(name);
    std::vector<const Place*> exact, starting;
    // Empty text is a prefix of each name and would match them all, so it finds nothing instead.
    if (!wanted.empty()) {
        for (const Place& place : places_) {
            if (!small && IsSmallPlace(place.kind)) continue;
            bool isExact = false, isStart = false;
            // One place may match through several languages; the flags let it enter the list once,
            // an equal name outranking a prefix.
            for (const std::string& folded : place.folded) {
                if (folded == wanted) isExact = true;
                else if (folded.rfind(wanted, 0) == 0) isStart = true;
            }
            if (isExact) exact.push_back(&place);
            else if (isStart) starting.push_back(&place);
        }
    }
    exact.insert(exact.end(), starting.begin(), starting.end());
    // Cut after the groups are joined, so prefix matches are dropped before equal names.
    if (exact.size() > settings_.maxSuggestions) exact.resize(settings_.maxSuggestions);
    if (exact.empty()) return {200, "application/json", NotFoundJson("no city of that name in the service's extracts")};
    return {200, "application/json", SuggestionsJson(exact)};
}

Answer MapService::SearchByPosition(double lat, double lon, bool small) {
    std::vector<const Place*> near;
    for (const Place& place : places_) {
        if (!small && IsSmallPlace(place.kind)) continue;
        // The test is on the position asked about, not on the place: inside an extract's bounds,
        // all of its places that pass the size filter are candidates.
        if (Inside(cities_[place.city]->bounds, lat, lon)) near.push_back(&place);
    }
    // Squared degrees serve only to order the places, so no root is taken. The stable sort keeps
    // places at equal distance in the order of reading.
    auto distance = [&](const Place* p) { return (p->lat - lat) * (p->lat - lat) + (p->lon - lon) * (p->lon - lon); };
    std::stable_sort(near.begin(), near.end(), [&](const Place* a, const Place* b) { return distance(a) < distance(b); });
    if (near.size() > settings_.maxSuggestions) near.resize(settings_.maxSuggestions);
    if (near.empty()) return {200, "application/json", NotFoundJson("the position lies outside the service's extracts")};
    return {200, "application/json", SuggestionsJson(near)};
}

// The flag changes nothing here: the place that stands for the network location is returned even
// if it is small.
Answer MapService::SearchByIp(bool) {
    const Place* place = IpPlace();
    if (!place) return {200, "application/json", NotFoundJson("no place answers for the network location")};
    return {200, "application/json", SuggestionsJson({place})};
}

Answer MapService::RandomSuggestion(bool small) {
    std::vector<const Place*> pool;
    for (const Place& place : places_)
        if (small || !IsSmallPlace(place.kind)) pool.push_back(&place);
    if (pool.empty()) return {200, "application/json", NotFoundJson("no place to draw")};
    // places_ is fixed by now and needs no lock, but each draw changes the state of random_, which
    // the request threads share.
    std::lock_guard guard(lock_);
    // The distribution includes both ends, hence size - 1; an empty pool would wrap that to a huge
    // number, which the return above rules out.
    const Place* place = pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(random_)];
    return {200, "application/json", SuggestionsJson({place})};
}

Answer MapService::RandomPlaceId() {
    std::vector<const Place*> pool;
    for (const Place& place : places_)
        if (!IsSmallPlace(place.kind)) pool.push_back(&place);
    // A status other than 200 is how Handle learns that there was nothing to draw, since the body
    // is otherwise a bare id.
    if (pool.empty()) return {404, "text/plain", "no place to draw"};
    std::lock_guard guard(lock_);
    const Place* place = pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(random_)];
    return {200, "text/plain", std::to_string(place->osmId)};
}

// An unknown place or a failed bake is reported in the JSON status under HTTP 200. A bake under
// way gives 202, and Handle relies on that code to hold on to a random draw.
Answer MapService::Districts(int64_t osmId) {
    const Place* place = FindPlace(osmId);
    if (!place) return {200, "application/json", json{{"status", 1}, {"error", "no such city in the service's extracts"}}.dump()};
    switch (Prepare(place->city)) {
        case Readiness::Ready: break;
        case Readiness::Preparing:
            return {202, "application/json", json{{"status", 2}, {"error", kPreparing}}.dump()};
        case Readiness::Failed:
            return {200, "application/json", json{{"status", 2}, {"error", kCannotPrepare}}.dump()};
    }
    // No lock is needed: folder and description stay as ReadCity set them.
    const City& city = *cities_[place->city];
    std::string text;
    const fs::path file = fs::path(city.folder) / "BuiltinMaps" / "DistrictsData" / (city.description.file + ".json");
    if (!ReadFile(file, text)) return {500, "text/plain", "the baked districts cannot be read"};
    // With exceptions turned off, broken JSON yields a discarded value, which is not an object and
    // so ends in the 500 below.
    json districts = json::parse(text, nullptr, false);
    if (!districts.is_object()) return {500, "text/plain", "the baked districts cannot be read"};
    // The districts are the place's city: the whole extract's, named after the place.
    districts["name"] = place->name;
    // All places of an extract share one districts file, so the position is also set to that of
    // the place asked for.
    districts["lat"] = place->lat;
    districts["lon"] = place->lon;
    return {200, "application/json", districts.dump()};
}

Answer MapService::Tile(const std::string& kind, int64_t tx, int64_t ty, int zoom) {
    // The clamp keeps the shift within range for any zoom; the next line then refuses the bad
    // ones. At zoom 14 the side is 16384, so columns and rows run from 0 to 16383.
    const int64_t side = int64_t{1} << std::clamp(zoom, 0, 30);
    if (zoom < 1 || zoom > 20 || tx < 0 || ty < 0 || tx >= side || ty >= side) return {404, "text/plain", "no such tile"};
    std::string prefix, contentType = "application/octet-stream";
    bool picture = false;
    if (kind == "CityDataTileSlim") prefix = "tile";
    else if (kind == "WaterTile") prefix = "water_tile";
    else if (kind == "ShaderTile") prefix = "shader", picture = true;
    else if (kind == "MapTile") prefix = "tile", picture = true;
    else return {404, "text/plain", "no such tile"};
    // Data and water tiles are served at the baker's one zoom, pictures at any zoom from 1 to 20.
    if (!picture && zoom != citybake::kZoom) return {404, "text/plain", "no such tile"};
    if (picture) contentType = "image/png";
    // City data and map pictures share the prefix "tile"; the ending keeps their names apart.
    const std::string name = TileFileName(prefix, tx, ty, zoom) + (picture ? ".png" : "");

    // A picture is looked for in the city's bundle folder first, then beside the data tiles; other
    // tiles only in the latter.
    auto lookUp = [&](const City& city, std::string& bytes) {
        const fs::path base = fs::path(city.folder) / "BuiltinMaps";
        if (picture && ReadFile(base / "Bundles" / citybake::BundleName(city.description.file) / name, bytes)) return true;
        return ReadFile(base / name, bytes);
    };
    double lat = 0, lon = 0;
    TileCentre(tx, ty, zoom, lat, lon);
    for (size_t i = 0; i < cities_.size(); ++i) {
        bool baked = false;
        {
            // The flag is copied in a scope of its own because Prepare locks the same mutex, which
            // cannot be taken twice by one thread.
            std::lock_guard guard(lock_);
            baked = cities_[i]->baked;
        }
        // An unbaked city is baked for a tile of its extract only.
        if (!baked) {
            // The tile's centre decides, so a tile that only overlaps the edge of an extract does
            // not start its bake.
            if (!Inside(cities_[i]->bounds, lat, lon)) continue;
            const Readiness readiness = Prepare(i);
            // The first unbaked city that covers the tile settles the answer here; later cities
            // are not tried.
            if (readiness == Readiness::Preparing) return {202, "text/plain", kPreparing};
            if (readiness == Readiness::Failed) return {503, "text/plain", kCannotPrepare};
        }
        std::string bytes;
        // A baked city without this tile is no error: the search goes on, and 404 follows when no
        // city has it.
        if (lookUp(*cities_[i], bytes)) return {200, contentType, std::move(bytes)};
    }
    return {404, "text/plain", "the tile lies outside the service's extracts"};
}

// Checks the query's form and passes it on to the method for the endpoint. It holds lock_ only for
// short looks at pendingRandom_, as the methods it calls take the lock themselves.
Answer MapService::Handle(const std::string& endpoint, const Query& query) {
    auto flag = [&](const char* key) {
        auto it = query.find(key);
        // A missing flag is false, and "True" counts as "true".
        return it != query.end() && AsciiLower(it->second) == "true";
    };
    const bool small = flag("small");
    if (endpoint == "Translate") {
        auto q = query.find("q");
        return SearchByName(q == query.end() ? std::string() : q->second, small);
    }
    if (endpoint == "TranslateLoc") {
        // Two good numbers search by position and neither key asks by network location; one key
        // alone, or text that is no number, gives 400.
        const auto lat = QueryDouble(query, "lat"), lon = QueryDouble(query, "lon");
        if (lat && lon) return SearchByPosition(*lat, *lon, small);
        if (query.count("lat") || query.count("lon")) return {400, "text/plain", "lat and lon must be numbers"};
        return SearchByIp(small);
    }
    if (endpoint == "RandomPlace") return RandomSuggestion(small);
    if (endpoint == "RandomPlaceId") return RandomPlaceId();
    if (endpoint == "LocToDistricts") {
        const auto id = QueryInt(query, "osmId");
        if (!id) return {400, "text/plain", "osmId must be a whole number"};
        return Districts(*id);
    }
    if (endpoint == "IpToDistricts") {
        const Place* place = IpPlace();
        if (!place) return {200, "application/json", json{{"status", 1}, {"error", "no place"}}.dump()};
        return Districts(place->osmId);
    }
    if (endpoint == "Random") {
        std::optional<int64_t> osmId;
        {
            std::lock_guard guard(lock_);
            // Copied out under the lock, which is released before RandomPlaceId and Districts take
            // it.
            osmId = pendingRandom_;
        }
        if (!osmId) {
            const Answer id = RandomPlaceId();
            if (id.status != 200) return {200, "application/json", json{{"status", 1}, {"error", "no place"}}.dump()};
            osmId = std::stoll(id.body);
        }
        Answer answer = Districts(*osmId);
        std::lock_guard guard(lock_);
        // A 202 keeps the draw for the next request; any other answer clears it, so the next one
        // draws anew. There is one slot for the whole service, not one per client.
        pendingRandom_ = answer.status == 202 ? osmId : std::nullopt;
        return answer;
    }
    if (endpoint == "CityDataTileSlim" || endpoint == "WaterTile" || endpoint == "ShaderTile" || endpoint == "MapTile") {
        const auto tx = QueryInt(query, "tx"), ty = QueryInt(query, "ty"), zoom = QueryInt(query, "zoom");
        if (!tx || !ty || !zoom) return {400, "text/plain", "tx, ty and zoom must be whole numbers"};
        // Clamped before narrowing: 4294967310 would otherwise become 14 in a 32-bit int. Both
        // limits lie outside the zooms Tile accepts, so such a request still ends in 404.
        return Tile(endpoint, *tx, *ty, static_cast<int>(std::clamp<int64_t>(*zoom, -1, 64)));
    }
    return {404, "text/plain", "unknown request"};
}

}  // namespace mapservice
