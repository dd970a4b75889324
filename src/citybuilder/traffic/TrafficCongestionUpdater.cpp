/*
 * Turns the car counts in a road's congestion cells into a fill ratio, and that ratio into a speed
 * limit. ClampSpeedWithTraffic is the last step and rests on the other functions.
 */
#include "citybuilder/traffic/TrafficCongestionUpdater.h"

#include <algorithm>
#include <numeric>

#include "app/config/DevSection.h"
#include "app/config/world/TrafficConfig.h"
#include "engine/log/Log.h"
#include "foundation/maths/MetricUnits.h"
#include "mapdata/roads/NavConnection.h"

float TrafficCongestionUpdater::MAX_TRAFFIC_SPEED() {
    static const float speed = MetricUnits::KmH(DevSection<TrafficConfig>().unitTrafficSpeed);
    return speed;
}

float TrafficCongestionUpdater::MAX_TRAFFIC_SPEED_ON_SIREN() {
    static const float speed =
        MetricUnits::KmH(DevSection<TrafficConfig>().unitTrafficSpeedWithSiren);
    return speed;
}

float TrafficCongestionUpdater::RoadCapacityLimit(const NavConnection& road) {
    // Slot 0 is 15 km/h: 2 x 4.17 m + 5 m = 13.33 m per car, so 400 m with 2 lanes holds 60 cars.
    return road.lengthM * static_cast<float>(road.lanes()) / CAR_TO_CAR_DIST[0];
}

float TrafficCongestionUpdater::SegmentCapacityLimit(const NavConnection& road) {
    // A road without cells counts as one cell, which avoids dividing by zero.
    const std::size_t cells = std::max<std::size_t>(1, road.congestion.size());
    return RoadCapacityLimit(road) / static_cast<float>(cells);
}

float TrafficCongestionUpdater::CongestionSum(const NavConnection& road) {
    return std::accumulate(road.congestion.begin(), road.congestion.end(), 0.0f);
}

float TrafficCongestionUpdater::GetConnectionCongestion(const NavConnection& road) {
    if (road.roadCapacity == 0) {
        engine::Log::Error("this is errorshoud return 0 or nan");
        return 0;
    }
    return 2.0f * CongestionSum(road) / road.roadCapacity;
}

float TrafficCongestionUpdater::ClampSpeedWithTraffic(const NavConnection& road, float speed, bool isSirenOn) {
    // With capacity 60, slowing starts at 22.5 cars (2 x 22.5 / 60 = 0.75). Vehicles already below
    // the limit keep their speed.
    if (GetConnectionCongestion(road) < SLOW_DOWN_RATIO) return speed;
    return std::min(speed, isSirenOn ? MAX_TRAFFIC_SPEED_ON_SIREN() : MAX_TRAFFIC_SPEED());
}
