/*
 * Loads the cities to serve, bakes one in the background when a request needs it, and keeps the
 * result in the cache folder. The constructor reads each description and extract into cities_ and
 * places_, whose length and order then stay fixed. Prepare decides under lock_ whether a city is
 * ready, starting up or failing, and launches BakeInto on its own thread. BakeInto works without
 * the lock and takes it at the end to publish its outcome. A bake's progress passes between
 * threads through the fields of City that lock_ guards.
 */
#include "tools/mapservice/MapService.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "app/config/world/CityGeometryConfig.h"
#include "tools/citybake/Output.h"
#include "tools/citybake/Report.h"
#include "tools/citybake/TileEncoding.h"
#include "tools/mapservice/cache/CacheFolder.h"
#include "tools/mapservice/search/PlaceSearch.h"

namespace mapservice {

namespace fs = std::filesystem;

// settings_ is declared before random_, so the seed is read from the member already filled, not
// from the moved-from argument.
MapService::MapService(Settings settings) : settings_(std::move(settings)), random_(settings_.randomSeed) {
    if (settings_.cities.empty()) throw std::runtime_error("no city description to serve");
    if (settings_.cacheDir.empty()) throw std::runtime_error("no cache folder");
    std::error_code ec;
    fs::create_directories(settings_.cacheDir, ec);
    if (ec) throw std::runtime_error("cannot make the cache folder " + settings_.cacheDir + ": " + ec.message());
    // Done before any city is read, so before this service can have a bake of its own under way.
    RemoveAbandonedBakes(settings_.cacheDir);
    for (const std::string& path : settings_.cities) ReadCity(path);
}

// The wait belongs in the body: members are destroyed in reverse order, so lock_ would go before
// cities_, and BakeInto still locks it at its end. A city that never started a bake has no valid
// future, and wait may not be called on one.
MapService::~MapService() {
    // A bake still running holds references into the cities.
    for (auto& city : cities_)
        if (city->baking.valid()) city->baking.wait();
}

void MapService::Log(const std::string& line) const {
    // The callback is still empty while the constructor runs, so the lines logged by ReadCity go
    // to standard error.
    if (log) log(line);
    else WriteLogLine(line);
}

void MapService::WriteLogLine(const std::string& line) {
    static std::mutex writing;
    // The line is put together before the lock is taken, which keeps the lock for the write alone.
    const std::string whole = "mapservice: " + line + "\n";
    const std::lock_guard hold(writing);
    std::fwrite(whole.data(), 1, whole.size(), stderr);
    std::fflush(stderr);
}

// Runs from the constructor, before there are requests, and so takes no lock. The extract is held
// only for this call; BakeInto reads it again when the city is baked.
void MapService::ReadCity(const std::string& descriptionPath) {
    auto city = std::make_unique<City>();
    city->description = citybake::ReadCityDescription(descriptionPath);
    city->descriptionPath = descriptionPath;
    // A relative extract name is taken from the description's folder; an absolute one replaces
    // that folder.
    city->extractPath = (fs::path(descriptionPath).parent_path() / city->description.extract).string();
    std::error_code ec;
    const auto size = fs::file_size(city->extractPath, ec);
    if (ec) throw std::runtime_error("cannot read the extract " + city->extractPath + ": " + ec.message());
    // Checked from the file size, before the extract is read into memory. The default limit is
    // 268435456 bytes, and a file of exactly that size passes.
    if (static_cast<int64_t>(size) > settings_.maxExtractBytes)
        throw std::runtime_error("the extract " + city->extractPath + " has " + std::to_string(size) +
                                 " bytes, more than the " + std::to_string(settings_.maxExtractBytes) +
                                 " the service bakes from (--max-extract-mb)");
    const citybake::Extract extract = citybake::ReadExtract(city->extractPath);
    city->bounds = extract.bounds;
    city->folder = (fs::path(settings_.cacheDir) / city->description.file).string();

    // The city is appended at the end of this method, so the present size is the index it will
    // get. Nothing in between may add to cities_.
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
        // A place needs a name and a position within the bounds, since the position searches
        // depend on both.
        if (name.empty() || !node || !Inside(extract.bounds, node->lat, node->lon)) continue;
        Place place;
        place.osmId = id;
        place.name = name;
        place.kind = kind;
        place.lat = node->lat;
        place.lon = node->lon;
        place.city = index;
        // The key "name:en" gives the language "en"; the bare key "name:" has five characters and
        // would give an empty language.
        for (const auto& [key, value] : tags)
            if (key.rfind("name:", 0) == 0 && key.size() > 5 && !value.empty()) place.names[key.substr(5)] = value;
        // The place's own name must come first: IpPlace compares with folded.front().
        place.folded.push_back(SearchFold(place.name));
        for (const auto& [lang, text] : place.names) place.folded.push_back(SearchFold(text));
        const std::string& population = citybake::Tag(tags, "population");
        int32_t people = 0;
        auto [ptr, err] = std::from_chars(population.data(), population.data() + population.size(), people);
        // The whole text must be a number: "12000" is kept, while "12,000" stops at the comma and
        // leaves the population unset, as does a value too large for 32 bits.
        if (err == std::errc() && ptr == population.data() + population.size() && !population.empty())
            place.population = people;
        // Built last because it copies the names and the population into finished JSON; later
        // changes to the place would not show in it.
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
// Compares the stamp in source.txt with one made from the present description and extract; a
// missing or different stamp counts as not baked. It writes the city's corner tiles, so once
// requests run it must be called under lock_.
bool MapService::ReadCachedCity(City& city) {
    std::string stamp;
    if (!ReadFile(fs::path(city.folder) / "source.txt", stamp) || stamp != SourceStamp(city.descriptionPath, city.extractPath))
        return false;
    return ReadBakedRange(city.folder, city.description.file, city.topLeft, city.bottomRight);
}

// Reads only fields of the city that stay fixed after construction until it takes lock_. Errors
// derived from std::exception end up in failure, so the future tells that the bake ended, not how.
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
        // The total is known before anything is written, so a refused bake leaves no files.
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
            // Closed before the test because buffered text may fail to reach the disk only now,
            // and close records that in the stream.
            out.close();
            if (!out) throw std::runtime_error("cannot write " + stampFile.string());
            ReplaceFolder(staging, city.folder, LockFile(settings_.cacheDir, city.description.file));
            LinkStatic(settings_.cacheDir, city.description.file);
        } catch (...) {
            // The error_code form does not throw for a failed removal, so the first error is the
            // one rethrown and logged.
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
    // bakingNow and the result change under one lock, so Prepare cannot see a finished bake
    // without its outcome.
    std::lock_guard guard(lock_);
    city.bakingNow = false;
    if (!failure.empty()) {
        ++city.failures;
        // With 30 seconds the pauses run 30, 60, 120 and so on; the eighth would be 3840 and is
        // cut to 3600. The exponent stops at 20 to keep the factor bounded.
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

// Checking and starting happen under one hold of lock_, so two requests at once cannot start two
// bakes of a city. After a failure, requests get Failed until retryAt has passed.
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
            // BakeInto needs lock_ to finish, so it cannot clear this flag before the new future
            // is stored below.
            city.bakingNow = true;
            // The earlier bake has ended: replacing its future does not wait.
            city.baking = std::async(std::launch::async, [this, index] { BakeInto(index); }).share();
        }
        // The copy lets the wait go on without lock_, which the bake needs in order to end.
        baking = city.baking;
    }
    if (settings_.bakeSeconds <= 0 ||
        baking.wait_for(std::chrono::duration<double>(settings_.bakeSeconds)) != std::future_status::ready)
        return Readiness::Preparing;
    // A ready future also follows a failed bake, so baked is what decides.
    std::lock_guard guard(lock_);
    return cities_[index]->baked ? Readiness::Ready : Readiness::Failed;
}
}  // namespace mapservice
