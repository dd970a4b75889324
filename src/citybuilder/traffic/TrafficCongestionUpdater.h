#pragma once
// What the congestion numbers on a road mean: how many cars fit, how full a
// road must be before vehicles on it slow down, and how fast they may go then.
#include <array>

class NavConnection;

namespace traffic_detail {
constexpr float kCarSizeM = 5;
constexpr std::array<float, 5> kCarSpeedKmh = {15, 40, 70, 120, 300};
// Two seconds of gap at the speed class plus the car itself, in metres.
constexpr float CarToCarDist(int speedClass) { return 2.0f * kCarSpeedKmh[speedClass] * 1000.0f / 3600.0f + kCarSizeM; }
}  // namespace traffic_detail

class TrafficCongestionUpdater {
public:
    static constexpr float CAR_SIZE_M = traffic_detail::kCarSizeM;
    static constexpr std::array<float, 5> CAR_SPEED_KMH = traffic_detail::kCarSpeedKmh;
    static constexpr std::array<float, 5> CAR_TO_CAR_DIST = {
        traffic_detail::CarToCarDist(0), traffic_detail::CarToCarDist(1), traffic_detail::CarToCarDist(2),
        traffic_detail::CarToCarDist(3), traffic_detail::CarToCarDist(4)};
    // A road slows its traffic from this congestion ratio on.
    static constexpr float SLOW_DOWN_RATIO = 0.75f;

    // The speed limits on a congested road in world units per second, read
    // from the traffic settings at first use; later setting changes do not
    // reach them.
    static float MAX_TRAFFIC_SPEED();
    static float MAX_TRAFFIC_SPEED_ON_SIREN();

    // Cars that fit on the road at the spacing of the slowest speed class.
    static float RoadCapacityLimit(const NavConnection& road);
    static float SegmentCapacityLimit(const NavConnection& road);
    // 2 x cars / capacity: a full road gives 2. A road without capacity logs
    // an error and gives 0, so it never slows anyone.
    static float GetConnectionCongestion(const NavConnection& road);
    static float ClampSpeedWithTraffic(const NavConnection& road, float speed, bool isSirenOn);
    static float CongestionSum(const NavConnection& road);
};
