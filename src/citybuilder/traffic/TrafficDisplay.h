#pragma once
// The congestion display of a loaded map: every road connection paired with
// the traffic scaler of its direction. Connections without a scaler have no
// display and are kept out of jams.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"

class NavConnection;
class TrafficScaler;
struct JamTree;

class TrafficDisplay {
public:
    using ScalerMap = std::unordered_map<std::int64_t, std::shared_ptr<TrafficScaler>>;

    // Resumable; gives up the frame after the loading budget.
    engine::Routine Init(std::vector<std::shared_ptr<NavConnection>> allConnections, ScalerMap trafficScalersMap1,
                         ScalerMap trafficScalersMap2);
    void UpdateDisplay();
    void UpdateDisplay(const std::vector<NavConnection*>& connections);
    void UpdateDisplay(const JamTree& jam, bool isFlood);

    // The scaler of a connection's direction; none when it has no display.
    TrafficScaler* ScalerOf(const NavConnection& connection) const;

    ScalerMap trafficScalers1;
    ScalerMap trafficScalers2;
};
