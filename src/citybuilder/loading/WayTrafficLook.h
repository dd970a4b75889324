#pragma once
// How the map draws a congestion cell: the segment's own object carries the
// jam materials (WayTrafficMaterial), made the first time the cell is shown.
#include "citybuilder/traffic/TrafficSegment.h"

class WayTrafficMaterial;

class WayTrafficLook : public ITrafficSegmentLook {
public:
    void UpdateDisplayFast(TrafficSegment& segment, bool isFlood) override;
    void ShowTrafficTexture(TrafficSegment& segment, bool shown) override;

    static WayTrafficMaterial& MaterialOf(TrafficSegment& segment);
};
