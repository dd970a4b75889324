/*
 * Sorts a district's city data into the type table inherited from POI and serves its roads and
 * stations from there. Init fills the table with buildings, bridges, construction areas and the
 * named map points; the ROAD kind comes later, through AddNavConnections. SpawnPois then makes the
 * markers and sets the station cursors, which GetNextStation uses to hand out stations. Until
 * AddNavConnections has run, reading the roads logs an error and gives nothing.
 */
#include "mapdata/poi/AreaPOI.h"

#include <algorithm>
#include <stdexcept>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/world/CityGeometryConfig.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/collections/ArrayExtensions.h"
#include "foundation/random/RandomSource.h"
#include "mapdata/roads/Navigation.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/tiles/CityData.h"

void AreaPOI::Init(std::int64_t districtId) {
    if (!data || data->highways.empty()) throw std::runtime_error("District without roads");
    const float tall = TALL_BUILDING_HEIGHT_M();
    if (!data->buildings.empty()) {
        PoiObjects tallBuildings, buildings;
        for (const auto& b : data->buildings) {
            if (!b) continue;
            // Height is tested first, so a tall building counts as tall whatever its amenity. A
            // lower one with an amenity goes into neither list: with a limit of 50, a 10 m
            // building with an amenity is left out here.
            if (b->height >= tall) tallBuildings.push_back(b);
            else if (b->amenity.empty()) buildings.push_back(b);
        }
        typeToArrayMap.Add(PoiType::TALL_BUILDING, std::move(tallBuildings));
        typeToArrayMap.Add(PoiType::BUILDING, std::move(buildings));
    }
    const auto& pandemic = DevSection<GameConfig>().pandemicConfig;
    const auto& listed = pandemic.listIdDistrictToCreateFakeBuilding;
    if (pandemic.createFakeBuilding && std::find(listed.begin(), listed.end(), districtId) != listed.end()) {
        engine::Log::Info("adding fake building");
        const int n = pandemic.howMuchRoadChangeToBuilding;
        PoiObjects list;
        // Starts from the buildings already sorted, so the roads are added to them and do not
        // replace them.
        if (const PoiObjects* existing = typeToArrayMap.Find(PoiType::BUILDING)) list = *existing;
        int position = 0;
        for (const auto& road : data->highways) {
            ++position;
            if (!road || road->isBridge) continue;
            // With -1 every road that is not a bridge is taken; with 3 the 3rd, 6th, 9th and so
            // on. The position also counts bridges and null entries, so a bridge in 3rd place uses
            // up that turn. For 0 nothing is taken, and the n > 0 test keeps the remainder from
            // dividing by zero.
            if (n == -1 || (n > 0 && position % n == 0)) list.push_back(road);
        }
        typeToArrayMap.Item(PoiType::BUILDING, std::move(list));
    }
    PoiObjects bridges;
    for (const auto& road : data->highways)
        if (road && road->isBridge) bridges.push_back(road);
    // Stored even when empty, so a later Entry lookup for bridges finds a list and logs no error.
    // Construction areas get an entry only when there are some.
    typeToArrayMap.Add(PoiType::BRIDGE, std::move(bridges));
    if (!data->constructionAreas.empty())
        typeToArrayMap.Add(PoiType::CONSTRUCTION, PoiObjects(data->constructionAreas.begin(), data->constructionAreas.end()));
    ProcessPois(*data);
}

// Each kind gathers the map points whose type text equals one of its names, so bars, pubs and
// cafes share the RESTAURANT list. ProcessPoi stores a list even when nothing matched.
void AreaPOI::ProcessPois(const CityData& city) {
    struct Kind {
        PoiType type;
        std::vector<std::string> names;
    };
    static const std::vector<Kind> kinds = {
        {PoiType::BANK, {"bank"}},
        {PoiType::COASTLINE, {"coastline"}},
        {PoiType::RAIL_CROSSING, {"rail_crossing"}},
        {PoiType::PARK, {"park"}},
        {PoiType::RESTAURANT, {"restaurant", "bar", "pub", "cafe"}},
        {PoiType::SCHOOL, {SCHOOL}},
        {PoiType::AIRPORT, {"airport"}},
        {PoiType::FIRE_STATION, {FIRE}},
        {PoiType::HOSPITAL, {MEDIC}},
        {PoiType::POLICE_STATION, {POLICE}},
    };
    for (const auto& kind : kinds) {
        if (typeToArrayMap.ContainsKey(kind.type)) continue;  // a kind present already keeps its first array
        ProcessPoi(city, kind.type, kind.names);
    }
}

void AreaPOI::SpawnPois(engine::GameObject* parent) {
    auto holder = engine::GameObject::Create("pois");
    if (parent) holder->transform()->SetParent(parent->transform(), false);
    // Kept for later: stations added during play hang their markers under the same holder.
    parentObject = holder;
    // The icon name is more than a picture: SpawnPoi works out the marker's point kind from it,
    // and files hospital markers by it.
    const auto place = [&](PoiType type, const char* icon) {
        if (const PoiObjects* list = Entry(type))
            for (const auto& o : *list) SpawnPoi(holder.Get(), "Models/POIBase", o, icon, false);
    };
    place(PoiType::FIRE_STATION, "i_firestation");
    place(PoiType::POLICE_STATION, "i_station");
    place(PoiType::HOSPITAL, "i_hospital");
    const auto& geometry = DevSection<CityGeometryConfig>();
    if (geometry.debugSpawn) {
        place(PoiType::BANK, "i_bank");
        place(PoiType::COASTLINE, "i_coast");
        place(PoiType::RAIL_CROSSING, "i_rail");
        place(PoiType::PARK, "i_park");
        place(PoiType::RESTAURANT, "i_restaurant");
        place(PoiType::SCHOOL, "i_school");
        place(PoiType::BRIDGE, "i_bridge");
        place(PoiType::AIRPORT, "i_airport");
        if (geometry.debugSpawnBuilding) place(PoiType::BUILDING, "i_building");
    }
    StartCursors();
}

void AreaPOI::StartCursors() {
    // From the game's shared random: a seeded run puts its squads on the same stations.
    const auto draw = [&](PoiType type) {
        const PoiObjects* list = typeToArrayMap.Find(type);
        // A kind without stations starts at 0 and uses up no random number.
        if (!list || list->empty()) return 0;
        return GameRandom::Shared().Range(0, static_cast<int>(list->size()));
    };
    // The order of the three draws matters in a seeded run: swapping them would give each kind
    // another number.
    policeIndex = draw(PoiType::POLICE_STATION);
    fireIndex = draw(PoiType::FIRE_STATION);
    medicIndex = draw(PoiType::HOSPITAL);
}

// Replaces the whole ROAD list. One-way and off-road connections are left out, as are those
// missing an end node; the ends are tested before their offroad flag is read.
void AreaPOI::AddNavConnections(const std::vector<std::shared_ptr<NavConnection>>& connections) {
    PoiObjects roads;
    for (const auto& c : connections) {
        if (!c || Navigation::IsOneWay(*c)) continue;
        if (!c->from || !c->to || c->from->offroad || c->to->offroad) continue;
        roads.push_back(c);
    }
    // Stored even when no connection passed, after which RoadCount gives 0 without logging.
    typeToArrayMap.Item(PoiType::ROAD, std::move(roads));
}

// The table holds general map objects, so each is cast back; one that is not a NavConnection is
// skipped, and the result can then be shorter than RoadCount.
std::vector<std::shared_ptr<NavConnection>> AreaPOI::GetNavConnections() const {
    std::vector<std::shared_ptr<NavConnection>> out;
    if (const PoiObjects* roads = Entry(PoiType::ROAD))
        for (const auto& o : *roads)
            if (auto c = std::dynamic_pointer_cast<NavConnection>(o)) out.push_back(std::move(c));
    return out;
}

int AreaPOI::RoadCount() const {
    const PoiObjects* roads = Entry(PoiType::ROAD);
    return roads ? static_cast<int>(roads->size()) : 0;
}

// Police stations come first, then hospitals, then fire stations. Find is used because a missing
// kind is no error here.
PoiObjects AreaPOI::GetUnitsStations() const {
    PoiObjects out;
    for (PoiType type : {PoiType::POLICE_STATION, PoiType::HOSPITAL, PoiType::FIRE_STATION})
        if (const PoiObjects* list = typeToArrayMap.Find(type)) out.insert(out.end(), list->begin(), list->end());
    return out;
}

void AreaPOI::OrderStationsByDistance() {
    for (PoiType type : {PoiType::POLICE_STATION, PoiType::HOSPITAL, PoiType::FIRE_STATION})
        if (PoiObjects* list = typeToArrayMap.Find(type)) {
            // Caught inside the loop, so trouble with one kind does not stop the kinds after it
            // from being ordered.
            try {
                ArrayExtensions::ShuffleByDistance(*list);
            } catch (const std::exception& e) {
                // A station listed twice leaves the rest of the order as it was.
                engine::Log::Warning(std::string("OrderStationsByDistance: ") + e.what());
            }
        }
}

// Each station kind has its own cursor, so asking for a hospital does not move the police turn. A
// missing or empty list gives UNKNOWN quietly; the error is logged only for a kind that has points
// but is not a station. The answer carries just the position, without road or address.
PoiInfo AreaPOI::GetNextStation(PoiType type) {
    int* cursor = nullptr;
    switch (type) {
        case PoiType::FIRE_STATION: cursor = &fireIndex; break;
        case PoiType::HOSPITAL: cursor = &medicIndex; break;
        case PoiType::POLICE_STATION: cursor = &policeIndex; break;
        default: break;
    }
    const PoiObjects* list = typeToArrayMap.Find(type);
    if (!list || list->empty()) return PoiInfo::UNKNOWN;
    if (!cursor) {
        engine::Log::Error("Requested incorrect unit stations: " + std::string(ToString(type)));
        return PoiInfo::UNKNOWN;
    }
    const auto& station = ArrayExtensions::NextElement(*list, *cursor);
    PoiInfo info;
    if (station) info.position = station->GetPoint();
    return info;
}
