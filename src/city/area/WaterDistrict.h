#pragma once
// A district over one body of water near the land districts: its polygons
// (water, deep water, ports), its share of the water incidents and its border.
#include <memory>
#include <string>

#include "city/area/District.h"
#include "mapdata/WaterDistrictPolygons.h"

class WaterDistrict : public District {
public:
    std::shared_ptr<WaterDistrictPolygons> polygons;
    // The share (in %) of the water incidents that happen in this district.
    float InicidentWeight = 0;
    bool bordersShown = false;

    bool IsWaterDistrict() const override { return true; }
    std::string DistrictName() const override { return polygons ? polygons->Name : District::DistrictName(); }
    int DefaultRenderQueue() const override { return 2002; }
    int SelectedRenderQueue() const override { return 2003; }
    void ToggleWaterBorders(bool isEnabled) {
        bordersShown = isEnabled;
        for (auto& line : borderRenderers)
            if (auto* l = line.Get()) l->SetEnabled(isEnabled);
    }
};
