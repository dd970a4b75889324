/*
 * Shared building blocks for the start strategies, written as free functions that keep no state of
 * their own between calls. The readers turn packaged files into cities and module lists and report
 * failure by a log line with a null or empty result, so a caller can go on. The remaining steps
 * choose or price districts, work out the first duty's month and fill a game's progress. District
 * objects are passed around by shared pointer, so a change made through one city shows in others
 * that hold the same district.
 */
#include "start/StartSteps.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <optional>

#include "app/config/DevSection.h"
#include "app/config/CareerConfig.h"
#include "app/config/ConfigFileWriter.h"
#include "engine/assets/SafePath.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "foundation/text/StringComparison.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/game/LevelData.h"
#include "model/story/StoryModule.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/DutyDateUtil.h"

using engine::Log;

// ---- steps -----------------------------------------------------------------

namespace {
// A folder that cannot be opened yields an empty iteration through the error code, hence no match.
// If several names differ only in case, the first one the directory iteration gives wins, and that
// order is unspecified.
std::optional<std::string> FindIgnoringCase(const std::string& folder, const std::string& fileName) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && EqualsOrdinalIgnoreCase(entry.path().filename().string(), fileName))
            return entry.path().string();
    return std::nullopt;
}
}  // namespace

namespace StartSteps {

std::shared_ptr<DistrictsData> ReadPackagedDistricts(const std::string& cityFileName) {
    const std::string folder = engine::Paths::DataDir() + "/BuiltinMaps/DistrictsData";
    std::optional<std::string> path = engine::ConfinedPath(folder, cityFileName + ".json", false, "city districts file");
    // The name is confined to the folder before the disk is touched; a refused name ends here.
    if (!path) return nullptr;
    std::string text;
    // The exact name is tried first, and the folder is scanned only when that read fails.
    bool read = ReadWholeFile(*path, &text);
    if (!read) {
        // Callers name the same city "monaco" and "Monaco"; the packaged file
        // is found whatever the letter case.
        if (std::optional<std::string> other = FindIgnoringCase(folder, cityFileName + ".json")) {
            path = other;
            read = ReadWholeFile(*path, &text);
        }
    }
    if (!read) {
        // The path logged is the case variant if one was found and could not be read, otherwise
        // the exact name.
        Log::Error("City districts file missing: " + *path);
        return nullptr;
    }
    std::shared_ptr<DistrictsData> city = DistrictsData::FromJson(text);
    if (!city) Log::Error("City districts file broken: " + *path);
    return city;
}

std::shared_ptr<DistrictsData> SelectDistricts(const DistrictsData& city,
                                               const std::function<bool(const DistrictBounds&)>& keep) {
    // The new city shares the accepted districts with the source instead of copying them, so
    // pricing a district in the selection also changes it in the source city. Null entries are
    // dropped before the predicate sees them.
    auto selected = std::make_shared<DistrictsData>();
    for (const std::shared_ptr<DistrictBounds>& area : city.areas)
        if (area && keep(*area)) selected->areas.push_back(area);
    // These fields are copied by hand; other fields of the new city keep their defaults, so one
    // that should follow the selection must be added here.
    selected->climate = city.climate;
    selected->lat = city.lat;
    selected->lon = city.lon;
    selected->countryIncidents = city.countryIncidents;
    return selected;
}

std::shared_ptr<DistrictsData> SelectDistrictsNamed(const DistrictsData& city, const std::vector<std::string>& names) {
    // Capturing the names by reference is enough because SelectDistricts runs the predicate before
    // it returns and does not store it.
    return SelectDistricts(city, [&names](const DistrictBounds& area) {
        return std::find(names.begin(), names.end(), area.Name()) != names.end();
    });
}

const std::vector<std::shared_ptr<DistrictBounds>>& AreasOf(const std::shared_ptr<DistrictsData>& districts) {
    // The static empty vector gives the returned reference something to refer to when there is no
    // city. Otherwise the reference points into the city and lasts no longer than it does.
    static const std::vector<std::shared_ptr<DistrictBounds>> none;
    return districts ? districts->areas : none;
}

void PriceScenarioDistricts(const std::shared_ptr<DistrictsData>& districts) {
    bool first = true;
    for (const std::shared_ptr<DistrictBounds>& area : AreasOf(districts)) {
        // Null entries do not use up the first place: for null, A, B the prices are A 1 and B 0.
        if (!area) continue;
        area->SetCareerPoints(first ? 1 : 0);
        first = false;
    }
}

std::vector<std::shared_ptr<StoryModule>> ModulesOf(const std::shared_ptr<StoryModuleListData>& list) {
    if (!list || !list->storyModules) return {};
    return *list->storyModules;
}

std::vector<std::shared_ptr<StoryModule>> ReadPackagedStoryModules(const std::string& path) {
    try {
        // A list can fail by answering null or by throwing; both are logged, and both give an
        // empty result.
        std::shared_ptr<StoryModuleListData> list = StoryModuleListData::FromStreamingAssets(path);
        if (!list) Log::Error("Story module list could not be read: " + path);
        return ModulesOf(list);
    } catch (const std::exception& e) {
        Log::Error("Story module list could not be read: " + path + ": " + e.what());
        return {};
    }
}

// Appends after the modules the game already has, in the list's order and without removing
// duplicates.
void AppendStoryModules(LevelData& game, const std::string& path) {
    for (std::shared_ptr<StoryModule>& module : ReadPackagedStoryModules(path))
        game.storyModulesList.push_back(std::move(module));
}

namespace {
int MonthOf(LocalDateTime time) {
    // The time is floored to whole days before the calendar split, so 31 March 23:59 still gives
    // 3.
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(time)};
    return static_cast<int>(static_cast<unsigned>(date.month()));
}
}  // namespace

int CampaignMonthOfFirstDuty() { return MonthOf(DevSection<TimeCampaneConfig>().GetDayFromDuty(0)); }

int DutyStartMonth(const LevelData& game) {
    if (game.campaignData && game.campaignData->isCampaignPlay) return CampaignMonthOfFirstDuty();
    // The stored month counts only within 1 to 12; 0 or 13, for instance, falls through to the
    // clock below. A campaign ignores this field altogether.
    if (game.monthFreeGameCustomize >= 1 && game.monthFreeGameCustomize <= 12) return game.monthFreeGameCustomize;
    // The duties' own clock, which a seeded run may fix: the machine's date
    // would give the welcome mail another month than the duties have.
    return MonthOf(DutyDateUtil::Now()());
}

void UnlockCatalogueVehicles(LevelData& game, const std::vector<std::string>& ids) {
    // Collects ids by walking the catalogue, not the request: unknown ids drop out, an id listed
    // twice adds nothing, and the result follows the catalogue's order.
    std::vector<std::string> known;
    for (const std::shared_ptr<VehicleType>& type : GameContent::instance().allTypeVehicle)
        if (type && std::find(ids.begin(), ids.end(), type->Id) != ids.end()) known.push_back(type->Id);
    // The progress object is created even when no id matched, so the game has one after this call
    // either way.
    if (!game.progressData) game.progressData = std::make_shared<ProgressData>();
    if (!known.empty()) game.progressData->UnlockVehicles(known);
}

void UnlockAllCatalogueGears(LevelData& game) {
    if (!game.progressData) game.progressData = std::make_shared<ProgressData>();
    const std::vector<std::shared_ptr<GearType>>& gears = GameContent::instance().allTypeGear;
    if (!gears.empty()) game.progressData->UnlockGears(gears);
}

// The suffix goes between base name and extension: "levelData" with NORMAL becomes
// "levelData_medium.json". A value outside the listed ones is treated as easy, whereas
// StartScenario::DifficultyToStoryModule gives such a value no module.
std::string DifficultySuffix(LevelDataDificulty difficulty) {
    switch (difficulty) {
        case LevelDataDificulty::NORMAL: return "_medium";
        case LevelDataDificulty::HARD: return "_hard";
        default: return "_easy";
    }
}

}  // namespace StartSteps
