/*
 * Keeps the process-wide list of city records and frees their geometry. The list and its mutex are
 * reached through functions, so each is built on first use, and the code touches the list only
 * with the mutex held.
 */
#include "mapdata/tiles/CityData.h"

#include <mutex>

#include "engine/log/Log.h"

namespace {

std::mutex& ListMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::shared_ptr<CityData>>& List() {
    static std::vector<std::shared_ptr<CityData>> list;
    return list;
}

}  // namespace

std::shared_ptr<CityData> CityData::Create() {
    auto data = std::make_shared<CityData>();
    Register(data);
    return data;
}

void CityData::Register(std::shared_ptr<CityData> data) {
    std::lock_guard lock(ListMutex());
    List().push_back(std::move(data));
}

std::vector<std::shared_ptr<CityData>> CityData::AllCityData() {
    std::lock_guard lock(ListMutex());
    return List();
}

void CityData::CleanStaticLocal() {
    for (auto& building : buildings)
        if (building) building->CleanStaticLocal();
    for (auto& area : constructionAreas)
        if (area) area->CleanStaticLocal();
    // The qualified call runs the base shape's cleaning even where OsmRoute overrides it.
    for (auto& road : highways)
        if (road) road->OsmShape::CleanStaticLocal();
    for (auto& point : poi)
        if (point) point->CleanStaticLocal();
    highways = {};
    poi = {};
}

void CityData::CleanStatic() {
    // Taken out under the lock and cleaned outside it, so tiles that finish
    // meanwhile go into the new list.
    std::vector<std::shared_ptr<CityData>> taken;
    {
        std::lock_guard lock(ListMutex());
        taken.swap(List());
    }
    for (auto& data : taken) {
        if (!data) {
            engine::Log::Error("cityData is null why");
            continue;
        }
        // A merged map shares its shapes with its tiles, so one shape can be cleaned once per
        // record holding it.
        data->CleanStaticLocal();
    }
}
