#pragma once
// One congestion cell of a drawn road direction: a static scene object that
// shares its road's ribbon mesh and shows the cell's share of the ribbon.
// How a segment looks (colours, the flood look, the display modes) is the map
// materials' business; they fill TrafficSegment::Look, and until then a
// segment keeps its numbers and draws nothing of its own.
#include <cstdint>
#include <memory>

#include "app/config/world/TrafficConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Seam.h"

class NavConnection;

class TrafficSegment;

class ITrafficSegmentLook {
public:
    virtual ~ITrafficSegmentLook() = default;
    // Decides whether and how the segment shows its congestion.
    virtual void UpdateDisplayFast(TrafficSegment& /*segment*/, bool /*isFlood*/) {
        SeamBase::DefaultReached("ITrafficSegmentLook::UpdateDisplayFast");
    }
    virtual void ShowTrafficTexture(TrafficSegment& /*segment*/, bool /*shown*/) {
        SeamBase::DefaultReached("ITrafficSegmentLook::ShowTrafficTexture");
    }
};

class TrafficSegment : public engine::Component {
public:
    static ITrafficSegmentLook& Look() { return look.Get(); }
    static Seam<ITrafficSegmentLook> look;
    // The display mode shared by every segment; NONE in the settings is shown
    // as DEBUG.
    static inline WayCongestionDisplayMode mode = WayCongestionDisplayMode::LIT_JAMS;

    void SetSegment(int i, int n) {
        index = i;
        count = n;
    }

    NavConnection* highway = nullptr;
    float uvLength = 0;
    float roadCapacityLimit = 0;
    float CongestionForward = 0;
    int index = 0;
    int count = 0;
    bool shown = false;
};
