#pragma once
// A district over one body of water near the land districts: its polygons
// (water, deep water, ports), its share of the water incidents and its border.
#include <memory>
#include <optional>
#include <string>

#include "city/area/District.h"
#include "city/area/IWaterDebug.h"
#include "city/area/RoadIndex.h"
#include "engine/core/Math.h"
#include "engine/core/Seam.h"

class CityArea;
class ExistingWater;
class WaterDistrictPolygons;

class WaterDistrict : public District {
public:
    std::shared_ptr<WaterDistrictPolygons> polygons;
    // The game state's record of the body: its number and saved ports.
    std::shared_ptr<::ExistingWater> ExistingWater;
    // The share (in %) of the water incidents that happen in this district.
    float InicidentWeight = 0;
    // A body new to the game state: its initial water squads are still to be made.
    bool SpawnInitialSquads = false;
    bool bordersShown = false;
    // Made with the district; none when no developer tools are installed.
    std::shared_ptr<IWaterDebug> WaterDebug;

    static SeamFn<std::shared_ptr<IWaterDebug>(std::shared_ptr<WaterDistrictPolygons>)> makeWaterDebug;

    static constexpr const char* WATER_ICON = "\u224B";

    bool IsWaterDistrict() const override { return true; }
    // The body's points: coast, deep water, sea and ports.
    std::shared_ptr<IDistrictPOI> POI() const override;
    // The water sign, then the name the district's record took from the body.
    std::string DistrictName() const override { return WATER_ICON + District::DistrictName(); }
    float DistrictIncidentArea() const override { return InicidentWeight; }
    // Drawn under the land districts' borders, and over them when selected.
    int DefaultRenderQueue() const override { return 1999; }
    int SelectedRenderQueue() const override { return 2002; }
    // The land district's highlight; the borders show while it is highlighted
    // and otherwise only when the player shows water borders.
    void SetHighlightArea(bool active, bool playSound) override;
    void ToggleWaterBorders(bool isEnabled);
    // Places the body's ports (keeping the saved ones and, with the previous
    // map's corners, adding new ones only outside it), spawns their markers
    // under "ports", lists the kinds the body offers as the district's kinds
    // and hands the beaches on road cells to the land districts.
    void SetPois(std::shared_ptr<::ExistingWater> existingWater, std::optional<engine::Vector2> botLeft,
                 std::optional<engine::Vector2> topRight, const RoadIndex& mapIndexes, CityArea& cityArea);
};
