#include "tools/mapservice/MapService.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "app/config/world/CityGeometryConfig.h"
#include "tools/citybake/Output.h"
#include "tools/citybake/Report.h"
#include "tools/citybake/TileEncoding.h"

namespace mapservice {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kVersion = "_v1.0";
// What a client is told of a city not in the cache; the bake's own error,
// which may name the machine's folders, goes to the log only.
constexpr const char* kPreparing = "the city is being prepared; ask again shortly";
constexpr const char* kCannotPrepare = "the city cannot be prepared now; it is tried again later";

std::string AsciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A name as the search compares it: case folded and accents (combining
// marks) dropped, in every script ("ÈZE", "Èze" and "eze" are one).
std::string SearchFold(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) return AsciiLower(text);
    icu::UnicodeString folded = icu::UnicodeString::fromUTF8(text);
    folded.foldCase();
    const icu::UnicodeString decomposed = nfd->normalize(folded, status);
    if (U_FAILURE(status)) return AsciiLower(text);
    icu::UnicodeString bare;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        if (u_charType(c) != U_NON_SPACING_MARK) bare.append(c);
        i += U16_LENGTH(c);
    }
    std::string out;
    bare.toUTF8String(out);
    return out;
}

bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return static_cast<bool>(in) || in.eof();
}

std::string TileFileName(const std::string& prefix, int64_t tx, int64_t ty, int zoom) {
    return prefix + "_tx" + std::to_string(tx) + "_ty" + std::to_string(ty) + "_z" + std::to_string(zoom) + kVersion;
}

// The centre of a tile of the web map's numbering (columns eastward, rows southward).
void TileCentre(int64_t tx, int64_t ty, int zoom, double& lat, double& lon) {
    const double n = std::ldexp(1.0, zoom);
    lon = (static_cast<double>(tx) + 0.5) / n * 360.0 - 180.0;
    const double y = 3.14159265358979323846 * (1.0 - 2.0 * (static_cast<double>(ty) + 0.5) / n);
    lat = std::atan(std::sinh(y)) * 180.0 / 3.14159265358979323846;
}

bool Inside(const citybake::LonLatBox& box, double lat, double lon) {
    return box.valid && lat >= box.latMin && lat <= box.latMax && lon >= box.lonMin && lon <= box.lonMax;
}

// The description's and the extract's names, sizes and write times: a
// cached bake of another extract is stale. The folders are left out, so that
// a path spelled otherwise ("data" or its absolute form) bakes nothing again.
std::string SourceStamp(const std::string& descriptionPath, const std::string& extractPath) {
    std::error_code ec;
    std::ostringstream stamp;
    for (const std::string& path : {descriptionPath, extractPath}) {
        const auto size = fs::file_size(path, ec);
        const auto time = fs::last_write_time(path, ec);
        stamp << fs::path(path).filename().string() << ' ' << size << ' ' << time.time_since_epoch().count() << '\n';
    }
    return stamp.str();
}

// A bake's own folder in the cache: its process and city in the name, and a
// count for the bakes of one process.
fs::path StagingFolder(const std::string& cacheDir, const std::string& file) {
    static std::atomic<unsigned> count{0};
    return fs::path(cacheDir) /
           (".bake-" + file + "-" + std::to_string(::getpid()) + "-" + std::to_string(count.fetch_add(1)));
}

// What a service killed mid-bake left behind: the bake folders whose process
// is gone (a running service's are kept).
void RemoveAbandonedBakes(const fs::path& cacheDir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(cacheDir, ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(".bake-", 0) != 0) continue;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".old") == 0) name.resize(name.size() - 4);
        const size_t last = name.rfind('-');
        const size_t before = last == std::string::npos || last == 0 ? std::string::npos : name.rfind('-', last - 1);
        if (before == std::string::npos) continue;
        int pid = 0;
        const char* begin = name.data() + before + 1;
        const auto [ptr, err] = std::from_chars(begin, name.data() + last, pid);
        if (err != std::errc() || ptr != name.data() + last || pid <= 0) continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code gone;
        fs::remove_all(entry.path(), gone);
    }
}

fs::path LockFile(const std::string& cacheDir, const std::string& file) {
    return fs::path(cacheDir) / ("." + file + ".lock");
}

// Puts `staging` in the place of `folder` while holding the city's lock, so
// that two services never replace one city at once; the old folder goes.
// Where the system can, the two are swapped in one step, so that a reader
// never finds the city missing.
void ReplaceFolder(const fs::path& staging, const fs::path& folder, const fs::path& lockPath) {
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0) throw std::runtime_error("cannot open the lock " + lockPath.string() + ": " + std::strerror(errno));
    while (::flock(lock, LOCK_EX) != 0 && errno == EINTR) {}
    std::error_code ec;
    fs::path old;
    if (!fs::exists(folder, ec)) {
        fs::rename(staging, folder, ec);
    } else if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, folder.c_str(), RENAME_EXCHANGE) == 0) {
        old = staging;
    } else {
        old = staging.string() + ".old";
        fs::rename(folder, old, ec);
        if (!ec) {
            fs::rename(staging, folder, ec);
            if (ec) {
                std::error_code back;
                fs::rename(old, folder, back);
                old.clear();
            }
        }
    }
    ::flock(lock, LOCK_UN);
    ::close(lock);
    if (ec) throw std::runtime_error("cannot put the bake in " + folder.string() + ": " + ec.message());
    if (!old.empty()) fs::remove_all(old, ec);
}

bool IsSmallPlace(const std::string& kind) { return kind != "city" && kind != "town"; }

// The cache's "static" folder names every tile and picture of the baked
// cities by the file name its request gives (a link into the city's folder),
// so that a web server in front can answer them as files. A link follows the
// city's folder when a rebake replaces it; a new one replaces the old in one step.
void LinkStatic(const fs::path& cacheDir, const std::string& file) {
    static std::atomic<unsigned> count{0};
    const fs::path links = cacheDir / "static";
    std::error_code ec;
    fs::create_directories(links, ec);
    const fs::path base = cacheDir / file / "BuiltinMaps";
    auto link = [&](const fs::path& folder, const fs::path& relative) {
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            const bool tile = name.rfind("tile_", 0) == 0 || name.rfind("water_tile_", 0) == 0 ||
                              name.rfind("shader_", 0) == 0;
            if (!entry.is_regular_file() || !tile) continue;
            const fs::path temp = links / (".link-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
            fs::create_symlink(relative / name, temp, ec);
            if (!ec) fs::rename(temp, links / name, ec);
            if (ec) fs::remove(temp, ec);
        }
    };
    // A picture of the bundle comes before a packaged one of the same name.
    link(base, fs::path("..") / file / "BuiltinMaps");
    link(base / "Bundles" / citybake::BundleName(file),
         fs::path("..") / file / "BuiltinMaps" / "Bundles" / citybake::BundleName(file));
}

}  // namespace

namespace {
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

MapService::MapService(Settings settings) : settings_(std::move(settings)), random_(settings_.randomSeed) {
    if (settings_.cities.empty()) throw std::runtime_error("no city description to serve");
    if (settings_.cacheDir.empty()) throw std::runtime_error("no cache folder");
    std::error_code ec;
    fs::create_directories(settings_.cacheDir, ec);
    if (ec) throw std::runtime_error("cannot make the cache folder " + settings_.cacheDir + ": " + ec.message());
    RemoveAbandonedBakes(settings_.cacheDir);
    for (const std::string& path : settings_.cities) ReadCity(path);
}

MapService::~MapService() {
    // A bake still running holds references into the cities.
    for (auto& city : cities_)
        if (city->baking.valid()) city->baking.wait();
}

void MapService::Log(const std::string& line) const {
    if (log) log(line);
    else std::cerr << "mapservice: " << line << std::endl;
}

void MapService::ReadCity(const std::string& descriptionPath) {
    auto city = std::make_unique<City>();
    city->description = citybake::ReadCityDescription(descriptionPath);
    city->descriptionPath = descriptionPath;
    city->extractPath = (fs::path(descriptionPath).parent_path() / city->description.extract).string();
    std::error_code ec;
    const auto size = fs::file_size(city->extractPath, ec);
    if (ec) throw std::runtime_error("cannot read the extract " + city->extractPath + ": " + ec.message());
    if (static_cast<int64_t>(size) > settings_.maxExtractBytes)
        throw std::runtime_error("the extract " + city->extractPath + " has " + std::to_string(size) +
                                 " bytes, more than the " + std::to_string(settings_.maxExtractBytes) +
                                 " the service bakes from (--max-extract-mb)");
    const citybake::Extract extract = citybake::ReadExtract(city->extractPath);
    city->bounds = extract.bounds;
    city->folder = (fs::path(settings_.cacheDir) / city->description.file).string();

    const size_t index = cities_.size();
    const std::string initialDistrict = SearchFold(city->description.initialDistrict);
    for (const auto& [id, tags] : extract.nodeTags) {
        const std::string& kind = citybake::Tag(tags, "place");
        const std::string& name = citybake::Tag(tags, "name");
        // The towns, and the city's initial district whatever its kind (Monaco's
        // is a quarter), which answers for the network location.
        const bool initial = !kind.empty() && !name.empty() && SearchFold(name) == initialDistrict;
        if (kind != "city" && kind != "town" && kind != "village" && !initial) continue;
        const citybake::Node* node = extract.FindNode(id);
        if (name.empty() || !node || !Inside(extract.bounds, node->lat, node->lon)) continue;
        Place place;
        place.osmId = id;
        place.name = name;
        place.kind = kind;
        place.lat = node->lat;
        place.lon = node->lon;
        place.city = index;
        for (const auto& [key, value] : tags)
            if (key.rfind("name:", 0) == 0 && key.size() > 5 && !value.empty()) place.names[key.substr(5)] = value;
        place.folded.push_back(SearchFold(place.name));
        for (const auto& [lang, text] : place.names) place.folded.push_back(SearchFold(text));
        const std::string& population = citybake::Tag(tags, "population");
        int32_t people = 0;
        auto [ptr, err] = std::from_chars(population.data(), population.data() + population.size(), people);
        if (err == std::errc() && ptr == population.data() + population.size() && !population.empty())
            place.population = people;
        place.suggestion = SuggestionJson(place, city->description);
        places_.push_back(std::move(place));
    }
    city->baked = ReadCachedCity(*city);
    if (city->baked) LinkStatic(settings_.cacheDir, city->description.file);
    Log(city->description.name + ": " + std::to_string(std::count_if(places_.begin(), places_.end(), [&](const Place& p) {
            return p.city == index;
        })) + " places" + (city->baked ? ", baked in the cache" : ", not baked yet"));
    cities_.push_back(std::move(city));
}

bool MapService::ReadCachedCity(City& city) {
    const fs::path folder = city.folder;
    std::string stamp, bundle;
    if (!ReadFile(folder / "source.txt", stamp) || stamp != SourceStamp(city.descriptionPath, city.extractPath))
        return false;
    const fs::path bundleFile =
        folder / "BuiltinMaps" / "Bundles" / citybake::BundleName(city.description.file) / "bundle.json";
    std::error_code ec;
    if (!fs::exists(folder / "BuiltinMaps" / "DistrictsData" / (city.description.file + ".json"), ec) ||
        !ReadFile(bundleFile, bundle))
        return false;
    const json range = json::parse(bundle, nullptr, false);
    if (!range.is_object() || !range.contains("startX") || !range.contains("endY")) return false;
    try {
        city.topLeft = {range.at("startX").get<int64_t>(), range.at("startY").get<int64_t>()};
        city.bottomRight = {range.at("endX").get<int64_t>(), range.at("endY").get<int64_t>()};
    } catch (const json::exception&) {
        return false;
    }
    return true;
}

void MapService::BakeInto(size_t index) {
    City& city = *cities_[index];
    const auto started = std::chrono::steady_clock::now();
    std::string failure;
    citybake::TileId topLeft, bottomRight;
    try {
        const citybake::Extract extract = citybake::ReadExtract(city.extractPath);
        std::ostringstream warnings;
        citybake::Report report(&warnings);
        citybake::BakeSettings bakeSettings;
        bakeSettings.minRoadsCount = CityGeometryConfig{}.minRoadsCount;
        const citybake::BakedCity baked = citybake::Bake(city.description, extract, bakeSettings, report);
        const std::vector<citybake::PackagedFile> files = citybake::PackagedFiles(
            baked, city.description.file, citybake::EncodeTile, citybake::EncodeWaterTile);
        int64_t bytes = 0;
        for (const citybake::PackagedFile& f : files) bytes += static_cast<int64_t>(f.bytes.size());
        if (bytes > settings_.maxBakeBytes)
            throw std::runtime_error("the bake gives " + std::to_string(bytes) + " bytes, more than the " +
                                     std::to_string(settings_.maxBakeBytes) + " the service keeps (--max-bake-mb)");
        // The bake is made whole in a folder of its own, then put in the
        // city's place: nothing of an earlier bake stays, and another service
        // on the same cache never touches it.
        const fs::path staging = StagingFolder(settings_.cacheDir, city.description.file);
        std::error_code ec;
        fs::remove_all(staging, ec);
        try {
            fs::create_directories(staging);
            citybake::WritePackaged(files, staging.string(), city.description.file);
            const fs::path stampFile = staging / "source.txt";
            std::ofstream out(stampFile, std::ios::trunc);
            out << SourceStamp(city.descriptionPath, city.extractPath);
            out.close();
            if (!out) throw std::runtime_error("cannot write " + stampFile.string());
            ReplaceFolder(staging, city.folder, LockFile(settings_.cacheDir, city.description.file));
            LinkStatic(settings_.cacheDir, city.description.file);
        } catch (...) {
            fs::remove_all(staging, ec);
            throw;
        }
        topLeft = baked.topLeft;
        bottomRight = baked.bottomRight;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        Log("baked " + city.description.name + ": " + std::to_string(baked.summary.districts) + " districts, " +
            std::to_string(baked.summary.tiles) + " tiles, " + std::to_string(bytes) + " bytes in " +
            std::to_string(seconds) + " s");
    } catch (const std::exception& e) {
        failure = e.what();
        Log("cannot bake " + city.description.name + ": " + failure);
    }
    std::lock_guard guard(lock_);
    city.bakingNow = false;
    if (!failure.empty()) {
        ++city.failures;
        const double pause = std::min(settings_.retrySeconds * std::ldexp(1.0, std::min(city.failures - 1, 20)), 3600.0);
        city.retryAt = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(pause));
        return;
    }
    city.failures = 0;
    city.baked = true;
    city.topLeft = topLeft;
    city.bottomRight = bottomRight;
}

MapService::Readiness MapService::Prepare(size_t index) {
    std::shared_future<void> baking;
    {
        std::lock_guard guard(lock_);
        City& city = *cities_[index];
        if (city.baked) return Readiness::Ready;
        if (!city.bakingNow) {
            if (city.failures > 0 && std::chrono::steady_clock::now() < city.retryAt) return Readiness::Failed;
            // Another service on the same cache may have baked it meanwhile.
            if (ReadCachedCity(city)) {
                city.baked = true;
                return Readiness::Ready;
            }
            Log("baking " + city.description.name + (city.failures ? " again after a failed bake" : " on its first request"));
            city.bakingNow = true;
            // The earlier bake has ended: replacing its future does not wait.
            city.baking = std::async(std::launch::async, [this, index] { BakeInto(index); }).share();
        }
        baking = city.baking;
    }
    if (settings_.bakeSeconds <= 0 ||
        baking.wait_for(std::chrono::duration<double>(settings_.bakeSeconds)) != std::future_status::ready)
        return Readiness::Preparing;
    std::lock_guard guard(lock_);
    return cities_[index]->baked ? Readiness::Ready : Readiness::Failed;
}

const Place* MapService::FindPlace(int64_t osmId) const {
    for (const Place& place : places_)
        if (place.osmId == osmId) return &place;
    return nullptr;
}

const Place* MapService::IpPlace() const {
    const std::string wanted = settings_.ipCity.empty() ? cities_.front()->description.initialDistrict : settings_.ipCity;
    for (const Place& place : places_)
        if (place.folded.front() == SearchFold(wanted)) return &place;
    return places_.empty() ? nullptr : &places_.front();
}

std::string MapService::NotFoundJson(const std::string& error) {
    return json{{"status", 1}, {"error", error}, {"cities", json::array()}, {"resolvedIp", ""}}.dump();
}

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
    for (size_t i = 0; i < places.size(); ++i) list += (i ? "," : "") + places[i]->suggestion;
    return list + R"(],"error":"","resolvedIp":"","status":0})";
}

Answer MapService::SearchByName(const std::string& name, bool small) {
    const std::string wanted = SearchFold(name);
    std::vector<const Place*> exact, starting;
    if (!wanted.empty()) {
        for (const Place& place : places_) {
            if (!small && IsSmallPlace(place.kind)) continue;
            bool isExact = false, isStart = false;
            for (const std::string& folded : place.folded) {
                if (folded == wanted) isExact = true;
                else if (folded.rfind(wanted, 0) == 0) isStart = true;
            }
            if (isExact) exact.push_back(&place);
            else if (isStart) starting.push_back(&place);
        }
    }
    exact.insert(exact.end(), starting.begin(), starting.end());
    if (exact.size() > settings_.maxSuggestions) exact.resize(settings_.maxSuggestions);
    if (exact.empty()) return {200, "application/json", NotFoundJson("no city of that name in the service's extracts")};
    return {200, "application/json", SuggestionsJson(exact)};
}

Answer MapService::SearchByPosition(double lat, double lon, bool small) {
    std::vector<const Place*> near;
    for (const Place& place : places_) {
        if (!small && IsSmallPlace(place.kind)) continue;
        if (Inside(cities_[place.city]->bounds, lat, lon)) near.push_back(&place);
    }
    auto distance = [&](const Place* p) { return (p->lat - lat) * (p->lat - lat) + (p->lon - lon) * (p->lon - lon); };
    std::stable_sort(near.begin(), near.end(), [&](const Place* a, const Place* b) { return distance(a) < distance(b); });
    if (near.size() > settings_.maxSuggestions) near.resize(settings_.maxSuggestions);
    if (near.empty()) return {200, "application/json", NotFoundJson("the position lies outside the service's extracts")};
    return {200, "application/json", SuggestionsJson(near)};
}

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
    std::lock_guard guard(lock_);
    const Place* place = pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(random_)];
    return {200, "application/json", SuggestionsJson({place})};
}

Answer MapService::RandomPlaceId() {
    std::vector<const Place*> pool;
    for (const Place& place : places_)
        if (!IsSmallPlace(place.kind)) pool.push_back(&place);
    if (pool.empty()) return {404, "text/plain", "no place to draw"};
    std::lock_guard guard(lock_);
    const Place* place = pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(random_)];
    return {200, "text/plain", std::to_string(place->osmId)};
}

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
    const City& city = *cities_[place->city];
    std::string text;
    const fs::path file = fs::path(city.folder) / "BuiltinMaps" / "DistrictsData" / (city.description.file + ".json");
    if (!ReadFile(file, text)) return {500, "text/plain", "the baked districts cannot be read"};
    json districts = json::parse(text, nullptr, false);
    if (!districts.is_object()) return {500, "text/plain", "the baked districts cannot be read"};
    // The districts are the place's city: the whole extract's, named after the place.
    districts["name"] = place->name;
    districts["lat"] = place->lat;
    districts["lon"] = place->lon;
    return {200, "application/json", districts.dump()};
}

Answer MapService::Tile(const std::string& kind, int64_t tx, int64_t ty, int zoom) {
    const int64_t side = int64_t{1} << std::clamp(zoom, 0, 30);
    if (zoom < 1 || zoom > 20 || tx < 0 || ty < 0 || tx >= side || ty >= side) return {404, "text/plain", "no such tile"};
    std::string prefix, contentType = "application/octet-stream";
    bool picture = false;
    if (kind == "CityDataTileSlim") prefix = "tile";
    else if (kind == "WaterTile") prefix = "water_tile";
    else if (kind == "ShaderTile") prefix = "shader", picture = true;
    else if (kind == "MapTile") prefix = "tile", picture = true;
    else return {404, "text/plain", "no such tile"};
    if (!picture && zoom != citybake::kZoom) return {404, "text/plain", "no such tile"};
    if (picture) contentType = "image/png";
    const std::string name = TileFileName(prefix, tx, ty, zoom) + (picture ? ".png" : "");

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
            std::lock_guard guard(lock_);
            baked = cities_[i]->baked;
        }
        // An unbaked city is baked for a tile of its extract only.
        if (!baked) {
            if (!Inside(cities_[i]->bounds, lat, lon)) continue;
            const Readiness readiness = Prepare(i);
            if (readiness == Readiness::Preparing) return {202, "text/plain", kPreparing};
            if (readiness == Readiness::Failed) return {503, "text/plain", kCannotPrepare};
        }
        std::string bytes;
        if (lookUp(*cities_[i], bytes)) return {200, contentType, std::move(bytes)};
    }
    return {404, "text/plain", "the tile lies outside the service's extracts"};
}

Answer MapService::Handle(const std::string& endpoint, const Query& query) {
    auto flag = [&](const char* key) {
        auto it = query.find(key);
        return it != query.end() && AsciiLower(it->second) == "true";
    };
    const bool small = flag("small");
    if (endpoint == "Translate") {
        auto q = query.find("q");
        return SearchByName(q == query.end() ? std::string() : q->second, small);
    }
    if (endpoint == "TranslateLoc") {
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
        const Answer id = RandomPlaceId();
        if (id.status != 200) return {200, "application/json", json{{"status", 1}, {"error", "no place"}}.dump()};
        return Districts(std::stoll(id.body));
    }
    if (endpoint == "CityDataTileSlim" || endpoint == "WaterTile" || endpoint == "ShaderTile" || endpoint == "MapTile") {
        const auto tx = QueryInt(query, "tx"), ty = QueryInt(query, "ty"), zoom = QueryInt(query, "zoom");
        if (!tx || !ty || !zoom) return {400, "text/plain", "tx, ty and zoom must be whole numbers"};
        return Tile(endpoint, *tx, *ty, static_cast<int>(std::clamp<int64_t>(*zoom, -1, 64)));
    }
    return {404, "text/plain", "unknown request"};
}

}  // namespace mapservice
