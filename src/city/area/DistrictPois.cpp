// The district's points of interest: every query goes to its provider and
// comes back as a Location of this district. The provider is POI(): a water
// district's points are its water body's, not the empty table its factory
// left in `poi`.
#include <algorithm>

#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/poi/POI.h"
#include "mapdata/roads/NavConnection.h"

namespace {
Location Wrap(District* district, PoiInfo answer, PoiType type) { return Location(district, answer, type); }
Location Unknown(District* district, PoiType type) { return Wrap(district, PoiInfo::UNKNOWN, type); }
}  // namespace

// Takes over the provider and rebuilds the list of kinds the district offers. The list is a
// snapshot, so a provider that gains or loses points later doesn't change it by itself.
void District::SetPoiProvider(std::shared_ptr<IDistrictPOI> provider) {
    poi = std::move(provider);
    existingPois.clear();
    // Tests the member, since the parameter has just been moved from and is empty here.
    if (poi)
        for (int i = 0; i < kPoiTypeCount; ++i)
            if (poi->HasPoiOfType(static_cast<PoiType>(i))) existingPois.push_back(static_cast<PoiType>(i));
    // Roads are listed whatever the provider holds, even when it is null, so ListsPoiType(ROAD) is
    // true after this call.
    existingPois.push_back(PoiType::ROAD);
}

bool District::ListsPoiType(PoiType type) const {
    return std::find(existingPois.begin(), existingPois.end(), type) != existingPois.end();
}

// The pattern of the queries below: the shared pointer is copied once, so the provider outlives
// the call, and a district without one answers PoiInfo::UNKNOWN wrapped with the requested kind
// instead of a null.
Location District::GetPoiOfType(PoiType type) {
    const std::shared_ptr<IDistrictPOI> p = POI();
    return p ? Wrap(this, p->GetPoiOfType(type), type) : Unknown(this, type);
}

Location District::GetPoiOfTypeWithDistanceFromPosition(PoiType type, engine::Vector3 from, float distance) {
    const std::shared_ptr<IDistrictPOI> p = POI();
    return p ? Wrap(this, p->GetPoiOfTypeWithDistanceFromPosition(type, from, distance), type) : Unknown(this, type);
}

Location District::GetPoiOfTypeAwayFromUnitsAndIncydents(PoiType type, float minDistance,
                                                         const std::vector<IMapUnit*>& units,
                                                         const std::vector<IMapIncident*>& incidents) {
    const std::shared_ptr<IDistrictPOI> p = POI();
    return p ? Wrap(this, p->GetPoiAwayFromUnitsAndIncydents(type, units, incidents, minDistance), type)
             : Unknown(this, type);
}

Location District::GetNextStation(PoiType type) {
    const std::shared_ptr<IDistrictPOI> p = POI();
    return p ? Wrap(this, p->GetNextStation(type), type) : Unknown(this, type);
}

Location District::GetClosestPoiOfTypeByDistance(PoiType type, engine::Vector3 startPoint) {
    const std::shared_ptr<IDistrictPOI> p = POI();
    return p ? Wrap(this, p->GetClosestPoiOfTypeByDistance(type, startPoint), type) : Unknown(this, type);
}

engine::Routine District::GetClosestPoiOfType(PoiType type, engine::Vector3 startPoint,
                                              std::shared_ptr<ClosestPoiResponse> result, SearchType searchType,
                                              std::vector<IMapIncident*> incidents) {
    // The pointer declared in the condition lives in the coroutine frame, which keeps the provider
    // alive while the nested routine runs. Without a provider the routine ends at once and result
    // stays as the caller made it, so callers must set its defaults beforehand.
    if (const std::shared_ptr<IDistrictPOI> p = POI()) co_yield p->GetClosestPoiOfType(type, startPoint, result, searchType, std::move(incidents), false);
}

// Gives back what the provider removed, or null without a provider. existingPois is not rebuilt
// here.
std::shared_ptr<IObjectOnMap> District::DeletePoi(PoiType type, engine::Vector3 position) {
    const std::shared_ptr<IDistrictPOI> p = POI();
    return p ? p->DeletePoi(position, type, this) : nullptr;
}

void District::ToggleMergedScenes(bool hide) {
    // Repeated calls with the same state do nothing, so tags aren't attached or detached twice.
    if (hide == hideScenes) return;
    auto* marker = transform();
    if (hide) {
        // Stacked on the marker, the first drawn over the rest, rather than
        // all sliding onto one point.
        int order = static_cast<int>(units_.size());
        // Units step upwards by 0.2 while their order falls. With three units the offsets are
        // -0.27, -0.07 and 0.13 and the orders 3, 2 and 1.
        float offset = -0.27f;
        for (IDistrictUnit* u : units_) {
            u->AttachTagToMergedScene(marker, {0, offset, 0}, order--);
            offset += 0.2f;
        }
        // Scenes share one point and count down again from the number of units. With two units and
        // three scenes the scenes get 2, 1 and 0.
        order = static_cast<int>(units_.size());
        for (IDistrictScene* s : scenes_) s->AttachTagToMergedScene(marker, {0, 0, 0}, order--);
    } else {
        for (IDistrictUnit* u : units_) u->DetachTagFromMergedScene();
        for (IDistrictScene* s : scenes_) s->DetachTagFromMergedScene();
    }
    hideScenes = hide;
}

void District::ToggleMergedSecenesOff() { ToggleMergedScenes(false); }
