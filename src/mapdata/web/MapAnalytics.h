#pragma once
// The analytics client as the map loading sees it: the timings of the
// loading's steps. The platform services above answer it; without an
// analytics address nothing is sent.
#include <cstdint>
#include <string>

#include "engine/core/Seam.h"

class IMapAnalytics {
public:
    virtual ~IMapAnalytics() = default;
    // One timing: its category, name, label and interval (the measured
    // milliseconds x 1000).
    virtual void Timing(const std::string& /*category*/, int64_t /*interval*/, const std::string& /*name*/,
                        const std::string& /*label*/) {
        SeamBase::DefaultReached("IMapAnalytics::Timing");
    }
};

struct MapAnalytics {
    static Seam<IMapAnalytics> analytics;
    static IMapAnalytics& Get() { return analytics.Get(); }
};
