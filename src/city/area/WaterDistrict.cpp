/*
 * Turns a district into one over a water body by replacing its source of points and its border
 * behaviour. The inherited queries go through POI(), so overriding that one method redirects them
 * to the body's points. SetPois completes the setup and needs polygons to be set already; it adds
 * the ports first, then lists the kinds, then hands out the beaches.
 */
#include "city/area/WaterDistrict.h"

#include "app/config/Config.h"
#include "city/area/CityArea.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderComponents.h"
#include "mapdata/poi/POI.h"
#include "mapdata/poi/SpawnedPois.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/water/WaterCityHooks.h"
#include "mapdata/water/WaterPOI.h"
#include "mapdata/water/WaterDistrictPolygons.h"

SeamFn<std::shared_ptr<IWaterDebug>(std::shared_ptr<WaterDistrictPolygons>)> WaterDistrict::makeWaterDebug{
    "WaterDistrict::makeWaterDebug"};

std::shared_ptr<IDistrictPOI> WaterDistrict::POI() const {
    // Until the polygons have their points, the inherited provider answers.
    return polygons && polygons->WaterPOI ? polygons->WaterPOI : District::POI();
}

void WaterDistrict::ToggleWaterBorders(bool isEnabled) {
    bordersShown = isEnabled;
    for (auto& line : borderRenderers)
        if (auto* l = line.Get()) l->SetEnabled(isEnabled);
}

void WaterDistrict::SetHighlightArea(bool active, bool playSound) {
    District::SetHighlightArea(active, playSound);
    // Ending a highlight doesn't simply hide the borders: they stay if the player's display
    // setting asks for them.
    ToggleWaterBorders(active || Config::instance().playerConfig.display.waterBorders);
}

namespace {

// The city's road cells and land districts as the beaches see them.
class BeachTargets : public IWaterCityArea {
public:
    // Keeps references only, so it must not outlive the index and the city; SetPois uses it as a
    // local for one call.
    BeachTargets(const RoadIndex& mapIndexes, CityArea& city) : mapIndexes_(mapIndexes), city_(city) {}

    std::optional<int64_t> DistrictOfRoadCell(int32_t key) override {
        // Only the first road of a cell decides. An unknown or empty cell, or a first road without
        // a district, gives no district.
        auto it = mapIndexes_.find(key);
        if (it == mapIndexes_.end() || it->second.empty() || !it->second.front() || !it->second.front()->districtId)
            return std::nullopt;
        return it->second.front()->districtId;
    }
    bool AddBeach(int64_t districtId, std::shared_ptr<OsmPOI> beach) override {
        District* district = city_.GetDistrictForId(districtId);
        // False tells the caller that the beach was not placed.
        if (!district) return false;
        district->AddPoi(std::move(beach), PoiType::BEACH, false);
        return true;
    }

private:
    const RoadIndex& mapIndexes_;
    CityArea& city_;
};

}  // namespace

void WaterDistrict::SetPois(std::shared_ptr<::ExistingWater> existingWater, std::optional<engine::Vector2> botLeft,
                            std::optional<engine::Vector2> topRight, const RoadIndex& mapIndexes, CityArea& cityArea) {
    // Stored before the check below, so the record is kept even when there are no points to fill.
    ExistingWater = std::move(existingWater);
    if (!polygons || !polygons->WaterPOI) return;
    auto ports = engine::GameObject::Create("ports", transform());
    WaterPOI& water = *polygons->WaterPOI;
    if (ExistingWater && polygons->posMapper && polygons->Water)
        water.AddPorts(*ExistingWater, botLeft, topRight, *polygons->posMapper);
    water.SpawnPorts(ports->transform());
    // Read after the ports are added, so they can count among the kinds. This replaces whatever
    // list SetPoiProvider built.
    existingPois = water.GetExistingPois();
    BeachTargets targets(mapIndexes, cityArea);
    polygons->AssignBeachesToLandDistricts(targets);
}
