// Station loss and full hospitals: a lost station leaves its district for the
// rest of the game, and losing the last of a kind ends the duty; hospitals
// marked full leave their districts' hospital lists until unmarked.
#include <algorithm>
#include <unordered_set>

#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "citybuilder/loading/POIObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "mapdata/poi/AreaPOI.h"
#include "mapdata/tiles/OsmPOI.h"
#include "mapdata/poi/SpawnPoints.h"
#include "mapdata/poi/SpawnedPois.h"

namespace {
constexpr PoiType kStations[] = {PoiType::HOSPITAL, PoiType::POLICE_STATION, PoiType::FIRE_STATION};

POIObject* MarkerOf(const engine::Handle<engine::GameObject>& object) {
    auto* go = object.Get();
    return go ? go->GetComponent<POIObject>() : nullptr;
}

// The markers of the stations outside the districts.
std::vector<POIObject*> SpawnPointMarkers(const SpawnPoints* points) {
    std::vector<POIObject*> out;
    auto* parent = points ? points->parentObject.Get() : nullptr;
    if (!parent) return out;
    for (engine::Transform* child : parent->transform()->children())
        if (auto* m = child->gameObject()->GetComponent<POIObject>()) out.push_back(m);
    return out;
}

bool Usable(const IObjectOnMap* object) { return object && !const_cast<IObjectOnMap*>(object)->GetMarkFull(); }
}  // namespace

std::string CityArea::GetRavagedPoisKey(PoiType type) {
    switch (type) {
        case PoiType::FIRE_STATION: return "dutyFailed_station_fire";
        case PoiType::HOSPITAL: return "dutyFailed_station_medic";
        default: return "dutyFailed_station_police";
    }
}

void CityArea::DisablePoi(POIObject& poiObject, bool isLoading) {
    const auto point = poiObject.poi;
    if (!point || point->GetMarkFull()) return;
    const PoiType type = poiObject.poiType;
    if (isLoading && GetPoisOfType(type).size() < 2) return;
    DeletePoi(type, point->GetPoint());
    point->MarkFull();
    poiObject.MarkFull(false);
    if (isLoading) return;
    for (District* d : LandDistricts())
        for (PoiType station : kStations) d->RemoveExistingPois(station);
    if (GetPoisOfType(type).empty()) {
        Duty().ForceFinishDuty(ForceFinishType::IGNORE_ALL, true, GetRavagedPoisKey(type));
        return;
    }
    if (auto spawned = Duty().Spawned()) spawned->disabledPois.push_back(point->id);
}

void CityArea::DisableDisabledPois() {
    const auto spawned = Duty().Spawned();
    if (!spawned) return;
    const std::unordered_set<std::int64_t> disabled(spawned->disabledPois.begin(), spawned->disabledPois.end());
    for (PoiType type : kStations)
        for (const auto& object : GetPoisOfType(type)) {
            auto point = std::dynamic_pointer_cast<OsmPOI>(object);
            if (!point || !disabled.count(point->id)) continue;
            if (POIObject* marker = MarkerOf(point->poiObject)) DisablePoi(*marker, true);
        }
}

void CityArea::MarkDeletePoi(const std::vector<std::shared_ptr<IObjectOnMap>>& hospitalsToMark) {
    SetHospitalsFull(hospitalsToMark, true);
}

void CityArea::UnMarkDeletePoi(const std::vector<std::shared_ptr<IObjectOnMap>>& hospitalsToMark) {
    SetHospitalsFull(hospitalsToMark, false);
}

// Marks (or unmarks) the hospitals and their district markers, and the spawn
// points' hospital markers that no district holds.
void CityArea::SetHospitalsFull(const std::vector<std::shared_ptr<IObjectOnMap>>& hospitals, bool full) {
    auto setMarker = [full](POIObject* m) {
        if (full)
            m->MarkFull(true);
        else
            m->UnMarkFull();
    };
    std::vector<POIObject*> districtMarkers;
    for (District* d : LandDistricts()) {
        auto* area = dynamic_cast<AreaPOI*>(d->poi.get());
        if (!area) continue;
        for (const auto& object : hospitals) {
            if (!object) continue;
            if (full)
                object->MarkFull();
            else
                object->UnMarkFull();
            auto it = area->DictionaryHospital().find(object.get());
            if (it != area->DictionaryHospital().end())
                if (POIObject* m = MarkerOf(it->second)) setMarker(m);
        }
        for (const auto& [object, marker] : area->DictionaryHospital())
            if (POIObject* m = MarkerOf(marker)) districtMarkers.push_back(m);
    }
    for (POIObject* m : SpawnPointMarkers(spawnPoints.get()))
        if (std::find(districtMarkers.begin(), districtMarkers.end(), m) == districtMarkers.end()) setMarker(m);
    RefreshHospitals();
}

void CityArea::RefreshHospitals() {
    for (District* d : LandDistricts()) {
        auto* area = dynamic_cast<AreaPOI*>(d->poi.get());
        if (!area) continue;
        // Every hospital the district ever had, in its list order, so that a
        // hospital marked full can come back to its place.
        auto& all = allHospitals_[d];
        if (const PoiObjects* now = area->GetPoisOfType(PoiType::HOSPITAL))
            for (const auto& h : *now)
                if (std::find(all.begin(), all.end(), h) == all.end()) all.push_back(h);
        const bool anyUsable = std::any_of(area->DictionaryHospital().begin(), area->DictionaryHospital().end(),
                                           [](const auto& entry) { return Usable(entry.first); });
        if (d->ListsPoiType(PoiType::HOSPITAL) && !anyUsable) std::erase(d->existingPois, PoiType::HOSPITAL);
        if (!d->ListsPoiType(PoiType::HOSPITAL) && anyUsable) d->existingPois.push_back(PoiType::HOSPITAL);
        // A district whose hospitals are all full keeps none in its list
        // either, or the station hand-out would still send units to one.
        if (all.empty()) continue;
        PoiObjects usable;
        for (const auto& h : all)
            if (Usable(h.get())) usable.push_back(h);
        area->SetPoisOfType(PoiType::HOSPITAL, std::move(usable));
    }
}
