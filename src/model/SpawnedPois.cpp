/*
 * Keeps the points of interest placed on the map in two lists, one for facilities and one for the
 * rest, and describes them for reflection. AddPoi appends to the list its flag selects. RemovePoi
 * finds a facility point by its position, which it reads through the function held by
 * FirstCoordinate, so that function has to be set before a removal can succeed.
 */
#include "model/SpawnedPois.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"

CR_REGISTER(PoiToSpawn);
CR_REGISTER(ExistingWater);
CR_REGISTER(SpawnedPois);
CR_REGISTER(NullableInt);
CR_REGISTER(NullableLong);
CR_REGISTER(NullableVector2);

void NullableInt::Describe(engine::ClassBuilder<NullableInt>& c) { c.field("value", &NullableInt::value); }
void NullableLong::Describe(engine::ClassBuilder<NullableLong>& c) { c.field("value", &NullableLong::value); }
void NullableVector2::Describe(engine::ClassBuilder<NullableVector2>& c) {
    c.field("value", &NullableVector2::value);
}

void PoiToSpawn::Describe(engine::ClassBuilder<PoiToSpawn>& c) {
    c.field("districtId", &PoiToSpawn::districtId);
    // poi is stored once the map-data point class is registered.
    c.field("poiType", &PoiToSpawn::poiType);
}

void ExistingWater::Describe(engine::ClassBuilder<ExistingWater>& c) {
    c.field("id", &ExistingWater::id);
    c.field("identifier", &ExistingWater::identifier);
    c.field("ports", &ExistingWater::ports);
}

void SpawnedPois::Describe(engine::ClassBuilder<SpawnedPois>& c) {
    c.field("pois", &SpawnedPois::pois);
    c.field("facilitiesPois", &SpawnedPois::facilitiesPois);
    c.field("dontSpawnAt", &SpawnedPois::dontSpawnAt);
    c.field("botLeftCorner", &SpawnedPois::botLeftCorner);
    c.field("topRightCorner", &SpawnedPois::topRightCorner);
    c.field("waters", &SpawnedPois::waters);
    c.field("disabledPois", &SpawnedPois::disabledPois);
}

// Returns a reference to the one shared reader, so assigning to the result installs it. It starts
// empty.
std::function<engine::Vector2(const OsmPOI&)>& SpawnedPois::FirstCoordinate() {
    static std::function<engine::Vector2(const OsmPOI&)> read;
    return read;
}

void SpawnedPois::AddPoi(int64_t districtId, std::shared_ptr<OsmPOI> poi, int32_t poiType, bool facilitiesPoi) {
    auto entry = std::make_shared<PoiToSpawn>(districtId, std::move(poi), poiType);
    (facilitiesPoi ? facilitiesPois : pois).push_back(std::move(entry));
}

// Removes at most one entry. A null poi, or facilitiesPoi being false, returns at once without a
// log line; a search that finds nothing, or has no reader, ends in the error below.
void SpawnedPois::RemovePoi(const std::shared_ptr<OsmPOI>& poi, bool facilitiesPoi, int32_t poiType) {
    if (!poi || !facilitiesPoi) return;
    const auto& read = FirstCoordinate();
    if (read) {
        const engine::Vector2 at = read(*poi);
        for (auto it = facilitiesPois.begin(); it != facilitiesPois.end(); ++it) {
            const auto& entry = *it;
            // An entry can lack its point, since poi is not among the described fields.
            if (!entry || !entry->poi || entry->poiType != poiType) continue;
            const engine::Vector2 p = read(*entry->poi);
            // Points match by place and not by pointer: with equal y, x of 10.0 and 10.25 match,
            // while 10.0 and 10.5 do not.
            if (std::fabs(p.x - at.x) < 0.5f && std::fabs(p.y - at.y) < 0.5f) {
                facilitiesPois.erase(it);
                return;
            }
        }
    }
    engine::Log::Error("Function RemovePoi didn't found suitable poi to remove");
}
