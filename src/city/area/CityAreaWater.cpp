// The water districts of the city: one per body of water near the land
// districts, with its share of the water incidents and the player's ports.
#include <algorithm>

#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/area/DistrictFactory.h"
#include "city/area/WaterDistrict.h"
#include "city/view/ViewData.h"
#include "citybuilder/geometry/Geometry.h"
#include "engine/core/FrameBudget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/RenderComponents.h"
#include "foundation/geo/IPosMapper.h"
#include "foundation/collections/NullableValue.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/tiles/OsmPOI.h"
#include "mapdata/water/PortPOI.h"
#include "mapdata/poi/SpawnedPois.h"
#include "mapdata/water/WaterArea.h"
#include "mapdata/water/WaterPOI.h"

// Runs over several frames: keeps only the water near a land district, builds one district for
// each body kept, then does what needs the finished list, which is sorting, weights, previews and
// the player's ports. The caller's water area is itself trimmed, since the sets that are too far
// away are erased from it.
engine::Routine CityArea::AddWaterDistricts(std::shared_ptr<::WaterArea> waterArea, std::shared_ptr<IPosMapper> posMapper,
                                            int gridSpanW, int gridSpanH,
                                            std::shared_ptr<TerrabindMaterials> materials) {
    engine::FrameBudget budget;
    const auto spawned = Duty().Spawned();
    watersToCheck_ = spawned ? spawned->waters : std::vector<std::shared_ptr<ExistingWater>>{};
    waterMaterials_ = std::move(materials);
    // The ports compare shore points with the previous map's corners in
    // Mercator metres, so the saved corners are handed on as they are.
    std::optional<engine::Vector2> botLeft, topRight;
    // Both corners are read here because the end of the routine overwrites these same fields with
    // the current map's corners. If either one is missing, both stay empty.
    if (spawned && spawned->botLeftCorner && spawned->topRightCorner) {
        botLeft = spawned->botLeftCorner->value;
        topRight = spawned->topRightCorner->value;
    }
    WaterArea = std::move(waterArea);
    engine::Log::Info("AddWaterDistricts1");
    if (WaterArea) {
        auto& sets = WaterArea->waterDistrictPolygons;
        // The index moves on only when a set is kept. With sets A, B, C and B too far away,
        // erasing B at index 1 slides C into index 1, so C is the next one checked.
        for (std::size_t i = 0; i < sets.size();) {
            if (sets[i] && IsWaterNearAnyDistrict(*sets[i])) {
                co_yield AddWaterDistrict(sets[i], botLeft, topRight);
                ++i;
            } else {
                sets.erase(sets.begin() + static_cast<std::ptrdiff_t>(i));
            }
            if (budget.Spent()) {
                co_yield nullptr;
                budget.Restart();
            }
        }
    }
    engine::Log::Info("AddWaterDistricts2");
    // Descending by Id. This has to come before SpawnCustomPorts, which falls back to the first
    // district in the list.
    std::stable_sort(WaterDistricts.begin(), WaterDistricts.end(), [](const auto& a, const auto& b) {
        return a.Get()->Id() > b.Get()->Id();
    });
    if (spawned && posMapper) {
        // The grid runs from the origin towards positive x and negative z. With a quadSize of 4
        // and a span of 10 by 6, the corners passed to the mapper are (0, 0, -24) and (40, 0, 0).
        spawned->botLeftCorner = std::make_shared<NullableVector2>(
            NullableVector2{posMapper->ToWorldSpace({0, 0, -static_cast<float>(gridSpanH) * quadSize})});
        spawned->topRightCorner = std::make_shared<NullableVector2>(
            NullableVector2{posMapper->ToWorldSpace({static_cast<float>(gridSpanW) * quadSize, 0, 0})});
    }
    subscriptions_.push_back(ViewData::LayerVisibilityChanged.Subscribe(
        [this](MapLayer layer, bool enabled) { HandleLayerChange(static_cast<std::int32_t>(layer), enabled); }));
    // Every SetPois call above was given this index, so it can only be emptied once the last water
    // district has been built.
    mapIndexes.clear();
    for (District* d : LandDistricts()) d->AddExistingPois(PoiType::BEACH);
    SetWaterDistrictsWeight();
    InitWaterPreviews();
    if (spawned) SpawnCustomPorts(*spawned);
}

// One temporary camera serves all the districts. The framing reference points into that camera's
// component, so the camera is destroyed only after the last preview.
void CityArea::InitWaterPreviews() {
    engine::GameObject* camera = District::CreatePreviewCamera();
    const engine::Camera& framing = *camera->GetComponent<engine::CameraComponent>()->camera;
    for (const auto& water : WaterDistricts)
        if (WaterDistrict* district = water.Get()) district->RenderPreviewTexture(framing);
    District::DestroyPreviewCamera(camera);
}

// Creates the scene object first and fills it in across several yields. The district joins
// WaterDistricts only at the end, so code walking that list never meets one that is half built.
engine::Routine CityArea::AddWaterDistrict(std::shared_ptr<WaterDistrictPolygons> set,
                                           std::optional<engine::Vector2> botLeft,
                                           std::optional<engine::Vector2> topRight) {
    const engine::FrameBudget budget;
    std::vector<std::shared_ptr<ExistingWater>> known;
    const auto spawned = Duty().Spawned();
    // Without a saved state the matching works on an empty local list, and whatever it puts there
    // is gone when the routine ends.
    auto& waters = spawned ? spawned->waters : known;
    const auto matched = WaterDistrictSetup::SetExistingWater(*set, waters, watersToCheck_);
    const std::int64_t id = WaterDistrictSetup::DistrictId(*matched.existingWater);
    auto object = engine::GameObject::Create(WaterDistrictSetup::SceneObjectName(id), transform());
    auto* district = object->AddComponent<WaterDistrict>();
    district->polygons = set;
    if (WaterDistrict::makeWaterDebug) district->WaterDebug = WaterDistrict::makeWaterDebug(set);
    auto bounds = std::make_shared<DistrictBounds>();
    bounds->id = id;
    bounds->name = set->Name;
    district->DistrictBounds = bounds;
    if (matched.spawnInitialSquads) {
        district->SpawnInitialSquads = true;
        Duty().RequestNewSquads();
    }
    // The raw district pointer may dangle after a yield, because the scene object can be destroyed
    // in the meantime. The handle is therefore tested after the mesh step and again after the
    // border lines, and the routine stops if the district is gone.
    engine::Handle<WaterDistrict> handle(district);
    // The water, deep-water and sea meshes the water points are drawn from.
    co_yield WaterDistrictPolygons::GenerateMeshes(set);
    if (!handle) co_return;

    auto factory = std::make_shared<DistrictFactory<WaterDistrict>>(district, set->Water);
    co_yield factory->DistrictFactoryDrawBoundsLines(district, set->Water, waterMaterials_);
    if (!handle) co_return;
    factory->InitDistrict();
    // Sets the starting state from the player's config; later changes arrive through
    // HandleLayerChange.
    district->ToggleWaterBorders(Config::instance().playerConfig.display.waterBorders);
    district->SetPois(matched.existingWater, botLeft, topRight, mapIndexes, *this);
    WaterDistricts.push_back(handle);
    if (budget.Spent()) co_yield nullptr;
}

// Grows the water outline by the configured distance and looks for contact with a district's
// selection area. With a distance of 50, water 30 away from a district counts as near. A set
// without a water polygon, or one whose outline can't be grown, counts as far, and
// AddWaterDistricts then erases it.
bool CityArea::IsWaterNearAnyDistrict(const WaterDistrictPolygons& set) const {
    if (!set.Water) return false;
    const float distance = DevSection<GameConfig>().waterConfig.waterGeometry.minWaterDistanceToDistricts;
    const Polygon::Ptr grown = set.Water->OffsetPolygon(distance);
    if (!grown) return false;
    for (District* d : LandDistricts())
        if (d->SelectionArea && (Geometry::ArePolygonsIntersecting(*d->SelectionArea, *grown) ||
                                 Geometry::IsPolygonContainsAnyPoint(*d->SelectionArea, *grown)))
            return true;
    return false;
}

void CityArea::SetWaterDistrictsWeight() {
    const auto& geometry = DevSection<GameConfig>().waterConfig.waterGeometry;
    std::vector<WaterDistrict*> small, large;
    for (const auto& h : WaterDistricts)
        if (auto* d = h.Get()) {
            // A district without a water polygon counts as large, as does one whose area exactly
            // equals the limit.
            const bool isSmall = d->polygons && d->polygons->Water && d->polygons->Water->absArea() < geometry.smallWaterArea;
            (isSmall ? small : large).push_back(d);
        }
    // Each group shares its percentage evenly. At 30 percent, two small districts get 15 each and
    // five large ones get 70 / 5 = 14 each. The share of an empty group is not passed on to the
    // other.
    SetWaterDistrictsWeight(small, geometry.smallWaterIncidentsPercent);
    SetWaterDistrictsWeight(large, 100 - geometry.smallWaterIncidentsPercent);
}

void CityArea::SetWaterDistrictsWeight(const std::vector<WaterDistrict*>& districts, float basePercentage) {
    // Also keeps the division below from having a zero count.
    if (districts.empty()) return;
    for (WaterDistrict* d : districts) d->InicidentWeight = basePercentage / static_cast<float>(districts.size());
}

void CityArea::SpawnCustomPorts(const SpawnedPois& spawnedPois) {
    if (WaterDistricts.empty()) return;
    for (const auto& entry : spawnedPois.facilitiesPois) {
        if (!entry || !entry->poi || entry->poiType != static_cast<std::int32_t>(PoiType::PORT)) continue;
        const engine::Vector3 centre = entry->poi->GetPoint();
        WaterDistrict* district = GetWaterDistrictForPoint({centre.x, centre.z});
        // A port that lies in no water district goes to the first one, which after the sort is the
        // one with the highest Id.
        if (!district) district = WaterDistricts.front().Get();
        if (!district || !district->polygons || !district->polygons->WaterPOI) continue;
        auto& water = *district->polygons->WaterPOI;
        // A port is listed only if AddPortObject returned one, so the list gains no null entries
        // here.
        if (auto port = water.AddPortObject(centre)) water.ports.push_back(port);
    }
}

void CityArea::ToggleWaterBorders(bool isEnabled) {
    for (const auto& h : WaterDistricts)
        if (auto* d = h.Get()) d->ToggleWaterBorders(isEnabled);
}

void CityArea::HandleLayerChange(std::int32_t layer, bool isEnabled) {
    if (layer == static_cast<std::int32_t>(MapLayer::WATER_BORDER)) ToggleWaterBorders(isEnabled);
}
