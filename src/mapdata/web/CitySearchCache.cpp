/*
 * Turns search answers into checked records and keeps them as JSON files, with state held on disk
 * and none in the class. A text passes a byte limit, then the JSON reader, then limits on its
 * contents; the first test that fails ends the work with null and a message. ReadDistricts sends a
 * cached districts file through the same ParseDistricts as a fresh answer, so a file damaged on
 * disk is refused by the same rules. Saving and reading build their paths with FilePath, and
 * ListSuggestions recognises its files by the ending that FilePath gives them.
 */
#include "mapdata/web/CitySearchCache.h"

#include <algorithm>
#include <filesystem>

#include "app/config/ConfigFileWriter.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "foundation/serialization/Serializer.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/web/CitySuggestion.h"

namespace fs = std::filesystem;

namespace {
// The fast reader throws on text that is no JSON; here that is a refusal.
template <class T>
std::shared_ptr<T> ParseOrNull(const std::string& text) {
    try {
        return Serializer::ParseJsonFast<T>(text);
    } catch (const std::exception&) {
        return nullptr;
    }
}
}  // namespace

// With userDir "/u", the suggestions folder and id 42 this gives
// "/u/CitySuggestions/42_v1.0.json". The folder constants bring their own leading slash. Because
// the version is part of the name, files of another MAPS_VERSION are neither found nor listed; a
// change to this pattern must be made in ListSuggestions too.
std::string CitySearchCache::FilePath(const std::string& userDir, const char* folder, int64_t osmId) {
    if (userDir.empty()) return {};
    return userDir + folder + "/" + std::to_string(osmId) + "_v" + MAPS_VERSION + ".json";
}

void CitySearchCache::CreateFolders(const std::string& userDir) {
    if (userDir.empty()) return;
    // Folders that exist already are no error. Filesystem failures go into ec and are not reported
    // here; a folder that could not be made shows up as a failed write in the save methods.
    std::error_code ec;
    fs::create_directories(userDir + SUGGESTIONS_DIRECTORY, ec);
    fs::create_directories(userDir + DISTRICTS_DIRECTORY, ec);
}

// The caller must pass a non-null error. It is written on refusal and left as it was on success,
// so an old message stays in it.
std::shared_ptr<SuggestionList> CitySearchCache::ParseSuggestions(const std::string& text, std::string* error) {
    // Tested before parsing, so that an oversized text costs no parse. A text of exactly 1048576
    // bytes still passes.
    if (text.size() > kMaxSuggestionsBytes) {
        *error = "the suggestion answer has " + std::to_string(text.size()) + " bytes, more than the " +
                 std::to_string(kMaxSuggestionsBytes) + " a search answer can have";
        return nullptr;
    }
    std::shared_ptr<SuggestionList> list = ParseOrNull<SuggestionList>(text);
    if (!list) {
        *error = "the suggestion answer is not a suggestion list";
        return nullptr;
    }
    if (list->cities.size() > kMaxCities) {
        *error = "the suggestion answer lists " + std::to_string(list->cities.size()) + " cities, more than " +
                 std::to_string(kMaxCities);
        return nullptr;
    }
    // A city without a record, or at an impossible place, makes the answer unusable.
    for (const auto& city : list->cities)
        if (!city || !(city->lat >= -90 && city->lat <= 90 && city->lon >= -180 && city->lon <= 180)) {
            *error = "the suggestion answer holds a city without a valid position";
            // A null entry is caught before its position is read. The range test is negated as a
            // whole because NaN fails every comparison: written as "lat < -90 || lat > 90" it
            // would let NaN through.
            return nullptr;
        }
    return list;
}

std::shared_ptr<DistrictsData> CitySearchCache::ParseDistricts(const std::string& text, std::string* error) {
    if (text.size() > kMaxDistrictsBytes) {
        *error = "the districts answer has " + std::to_string(text.size()) + " bytes, more than the " +
                 std::to_string(kMaxDistrictsBytes) + " a city's districts can have";
        return nullptr;
    }
    std::shared_ptr<DistrictsData> data = ParseOrNull<DistrictsData>(text);
    if (!data) {
        *error = "the districts answer is not a districts record";
        return nullptr;
    }
    if (data->areas.size() > kMaxAreas) {
        *error = "the districts answer has " + std::to_string(data->areas.size()) + " districts, more than " +
                 std::to_string(kMaxAreas);
        return nullptr;
    }
    // Null areas are passed over here, not refused; zero roads is accepted.
    for (const auto& area : data->areas)
        if (area && area->roads < 0) {
            *error = "the districts answer has a district with a negative road count";
            return nullptr;
        }
    // Runs only on a record that has passed the limits above, and before any caller sees it.
    data->ValidateLoaded();
    return data;
}

// The file name depends on the map id alone, so saving a city again replaces its file, and the new
// write time moves it to the front of ListSuggestions.
bool CitySearchCache::SaveCitySuggestion(const std::string& userDir, const CitySuggestion& city, std::string* error) {
    const std::string path = FilePath(userDir, SUGGESTIONS_DIRECTORY, city.osmId);
    if (path.empty()) {
        *error = "no per-user folder";
        return false;
    }
    CreateFolders(userDir);
    return WriteFileReplacing(path, Serializer::ObjectToJsonFast(city, false), 0644, error);
}

bool CitySearchCache::SaveDistricts(const std::string& userDir, int64_t osmId, const DistrictsData& districts,
                                    std::string* error) {
    const std::string path = FilePath(userDir, DISTRICTS_DIRECTORY, osmId);
    if (path.empty()) {
        *error = "no per-user folder";
        return false;
    }
    CreateFolders(userDir);
    return WriteFileReplacing(path, Serializer::ObjectToJsonFast(districts, false), 0644, error);
}

std::shared_ptr<DistrictsData> CitySearchCache::ReadDistricts(const std::string& userDir, int64_t osmId,
                                                              std::string* error) {
    // Cleared first because callers tell a miss from a refusal by whether error is empty.
    error->clear();
    const std::string path = FilePath(userDir, DISTRICTS_DIRECTORY, osmId);
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec)) return nullptr;
    // The size is taken from the file system so that an oversized file is never loaded into
    // memory. If the size cannot be read, file_size returns the largest value, which is refused
    // here as well.
    if (fs::file_size(path, ec) > kMaxDistrictsBytes) {
        *error = "the file is larger than " + std::to_string(kMaxDistrictsBytes) + " bytes";
        return nullptr;
    }
    std::string text;
    if (!ReadWholeFile(path, &text)) {
        *error = "the file cannot be read";
        return nullptr;
    }
    std::shared_ptr<DistrictsData> data = ParseDistricts(text, error);
    // Two cases meet here: a refused text, for which ParseDistricts has set error, and a
    // well-formed record with a failure status, for which error stays empty and the result counts
    // as a miss.
    if (!data || !data->Succeeded()) return nullptr;
    return data;
}

// A hit is logged as information and a refused file as a warning; a plain miss logs nothing, since
// a city without cached districts is an ordinary case.
std::shared_ptr<DistrictsData> CitySearchCache::LoadDistrictsDataFromCacheStatic(int64_t osmId) {
    std::string error;
    std::shared_ptr<DistrictsData> districts = ReadDistricts(engine::Paths::UserDir(), osmId, &error);
    if (districts) engine::Log::Info("LoadDistrictsDataFromCacheStatic");
    else if (!error.empty())
        engine::Log::Warning("LoadDistrictsDataFromCacheStatic Error during loading districts data file: " +
                             std::to_string(osmId) + " - " + error);
    return districts;
}

std::vector<CitySearchCache::Listed> CitySearchCache::ListSuggestions(const std::string& userDir,
                                                                      std::vector<std::string>* failures) {
    std::vector<std::pair<fs::file_time_type, std::string>> files;
    if (userDir.empty()) return {};
    const std::string ending = std::string("_v") + MAPS_VERSION + ".json";
    std::error_code ec;
    // With the error code given, a missing folder yields an empty range instead of an exception,
    // so the list is simply empty.
    for (const auto& entry : fs::directory_iterator(userDir + SUGGESTIONS_DIRECTORY, ec)) {
        const std::string name = entry.path().filename().string();
        // The ending "_v1.0.json" has 10 characters. "42_v1.0.json" has 12 and is compared from
        // position 2, so it matches; a name that is no longer than the ending has no id in front
        // and is skipped before the subtraction could wrap.
        if (name.size() <= ending.size() || name.compare(name.size() - ending.size(), ending.size(), ending) != 0)
            continue;
        std::error_code timeError;
        const auto time = entry.last_write_time(timeError);
        if (!timeError) files.emplace_back(time, entry.path().string());
    }
    // Equal write times are ordered by path, so the result does not depend on the order in which
    // the directory is read.
    std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<Listed> listed;
    for (const auto& [time, path] : files) {
        std::string text;
        std::shared_ptr<CitySuggestion> city;
        if (fs::file_size(path, ec) > kMaxSuggestionsBytes) {
            if (failures) failures->push_back(path + " - the file is too large");
            continue;
        }
        // The read must come first, as the parse uses the text it fills. Either failure gives the
        // same message, and the remaining files are still listed.
        if (!ReadWholeFile(path, &text) || !(city = ParseOrNull<CitySuggestion>(text))) {
            if (failures) failures->push_back(path + " - the file is not a city suggestion");
            continue;
        }
        listed.push_back({path, std::move(city)});
    }
    return listed;
}
