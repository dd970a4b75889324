/*
 * Turns short rows into a city of districts and flattens districts and story modules back into
 * lists of strings, so a test can state a city in one line and compare the outcome as a plain
 * vector.
 */
#pragma once
// Small cities and games for the start tests.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/game/LevelData.h"

#include "mapdata/districts/DistrictsData.h"
#include "model/story/StoryModule.h"

struct DistrictRow {
    int64_t id;
    std::string name;
    std::string country = "Poland";
};

inline std::shared_ptr<DistrictsData> MakeDistricts(const std::vector<DistrictRow>& rows,
                                                    const std::string& cityName = "Warszawa") {
    auto districts = std::make_shared<DistrictsData>();
    districts->name = cityName;
    for (const DistrictRow& row : rows) {
        auto area = std::make_shared<DistrictBounds>();
        area->id = row.id;
        area->name = row.name;
        area->country = row.country;
        districts->areas.push_back(area);
    }
    return districts;
}

inline std::vector<std::string> DistrictNames(const std::shared_ptr<DistrictsData>& districts) {
    std::vector<std::string> names;
    // A null city gives an empty list, so a comparison fails with a readable difference instead of
    // a crash.
    if (districts)
        for (const auto& area : districts->areas) names.push_back(area->Name());
    return names;
}

inline std::vector<std::string> ModuleIds(const LevelData& game) {
    std::vector<std::string> ids;
    for (const auto& module : game.storyModulesList)
        if (module) ids.push_back(module->id);
    return ids;
}

// Duplicates count separately, which lets a test tell a module added once from one added twice.
inline int CountOf(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}
