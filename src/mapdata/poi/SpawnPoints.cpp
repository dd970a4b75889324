/*
 * Has the POI base process stations and border roads from the city data, then places a base model
 * for the points found. Init has to come before SpawnPois, which reads the lists by kind.
 */
#include "mapdata/poi/SpawnPoints.h"

#include <algorithm>

#include "app/config/DevSection.h"
#include "app/config/world/CityGeometryConfig.h"
#include "engine/core/GameObject.h"
#include "mapdata/tiles/CityData.h"

void SpawnPoints::Init(std::int64_t) {
    if (!data) return;
    ProcessPoi(*data, PoiType::FIRE_STATION, "fire_station");
    ProcessPoi(*data, PoiType::HOSPITAL, "hospital");
    ProcessPoi(*data, PoiType::POLICE_STATION, "police");
    ProcessPoi(*data, PoiType::BORDER_ROAD, "border_road");
}

void SpawnPoints::SpawnPois(engine::GameObject* parent) {
    auto holder = engine::GameObject::Create("spawnpoints");
    if (parent) holder->transform()->SetParent(parent->transform(), false);
    parentObject = holder;
    parentTransform = holder->transform();
    // A kind without a list is skipped, so a city lacking hospitals, say, needs no special case.
    const auto place = [&](PoiType type, const char* icon) {
        if (const PoiObjects* list = GetPoisOfType(type))
            for (const auto& o : *list) SpawnPoi(holder.Get(), "Models/POIBase", o, icon, false);
    };
    place(PoiType::FIRE_STATION, "i_firestation");
    place(PoiType::POLICE_STATION, "i_station");
    place(PoiType::HOSPITAL, "i_hospital");
    // Border roads are processed in Init regardless; this setting decides only whether they get a
    // visible object.
    if (DevSection<CityGeometryConfig>().debugSpawn) place(PoiType::BORDER_ROAD, "i_poi");
}

bool SpawnPoints::ContainsPoi(const std::shared_ptr<OsmPOI>& poi) const {
    // Searches the lists of all kinds, border roads included.
    for (const auto& [type, list] : typeToArrayMap)
        if (std::find(list.begin(), list.end(), poi) != list.end()) return true;
    return false;
}
