/*
 * Keeps the list of points added to the city and describes it, with its entries and stored waters,
 * to reflection. AddPoi files an entry under one of two lists, and RemovePoi takes entries back
 * from the facility list alone. Kinds are held as plain integers, so ValidateLoaded has to check
 * them against PoiType after a save is read.
 */
#include "mapdata/poi/SpawnedPois.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "mapdata/poi/PoiType.h"

CR_REGISTER(PoiToSpawn);
CR_REGISTER(ExistingWater);
CR_REGISTER(SpawnedPois);

void PoiToSpawn::Describe(engine::ClassBuilder<PoiToSpawn>& c) {
    // The field names are separate strings: renaming a member does not rename its described field.
    c.field("districtId", &PoiToSpawn::districtId);
    c.field("poi", &PoiToSpawn::poi);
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

void SpawnedPois::AddPoi(int64_t districtId, std::shared_ptr<OsmPOI> poi, int32_t poiType, bool facilitiesPoi) {
    // Duplicates are not looked for: a point added twice gives two entries, and each RemovePoi
    // call takes away one of them.
    auto entry = std::make_shared<PoiToSpawn>(districtId, std::move(poi), poiType);
    (facilitiesPoi ? facilitiesPois : pois).push_back(std::move(entry));
}

namespace {
bool FirstVertex(const OsmPOI& poi, engine::Vector2& at) {
    // Coordinates sit in two parallel lists, so both must have an entry before a vertex can be
    // read.
    if (poi.x.empty() || poi.y.empty()) return false;
    at = {poi.x.front(), poi.y.front()};
    return true;
}
}  // namespace

void SpawnedPois::RemovePoi(const std::shared_ptr<OsmPOI>& poi, bool facilitiesPoi, int32_t poiType) {
    // A null point or a request outside the facility list ends silently, without the error below.
    if (!poi || !facilitiesPoi) return;
    engine::Vector2 at;
    if (FirstVertex(*poi, at)) {
        for (auto it = facilitiesPois.begin(); it != facilitiesPois.end(); ++it) {
            const auto& entry = *it;
            engine::Vector2 p;
            if (!entry || !entry->poi || entry->poiType != poiType || !FirstVertex(*entry->poi, p)) continue;
            // Compares position, not identity, so another object for the same place still matches.
            // The limit is exclusive: from (10, 5), a vertex at (10.25, 5.25) matches and one at
            // (10.5, 5) does not.
            if (std::fabs(p.x - at.x) < 0.5f && std::fabs(p.y - at.y) < 0.5f) {
                // Erasing invalidates the iterator and the entry reference, so the loop must end
                // here.
                facilitiesPois.erase(it);
                return;
            }
        }
    }
    engine::Log::Error("Function RemovePoi didn't found suitable poi to remove");
}

void SpawnedPois::ValidateLoaded() {
    const engine::TypeInfo* kinds = engine::typeOf<PoiType>();
    for (auto* list : {&pois, &facilitiesPois}) {
        const std::size_t before = list->size();
        std::erase_if(*list, [&](const std::shared_ptr<PoiToSpawn>& entry) {
            // The null tests come first because the kind is read through the entry. A stored kind
            // of 23 is dropped, as the registered PoiType values end at 22.
            return !entry || !entry->poi || kinds->EnumNameOf(entry->poiType).empty();
        });
        if (list->size() != before)
            engine::Log::Warning("Saved added points of interest without a map point or of an unknown kind were "
                                 "skipped: " + std::to_string(before - list->size()));
    }
}
