#pragma once
// The developer's congestion watch on one road segment of the traffic
// display: put on the segment's object, it keeps the latest per-lane values
// of the way in each direction, their sum and a ring of the last sums. It
// draws nothing; the traffic display feeds it whenever it refreshes the segment.
#include <array>
#include <cstdint>
#include <vector>

#include "citybuilder/loading/WayTrafficMaterial.h"
#include "engine/core/Component.h"

class WayTrafficDebug : public engine::Component, public IWayTrafficDebug {
public:
    static constexpr int32_t HISTORY_LIMIT = 30;

    // Hooks itself into the segment's traffic colouring on the same object.
    void Awake() override;
    void OnDestroy() override;

    void UpdateData(const NavConnection& connection) override;
    static float SumCongestion(const NavConnection& connection);

    // The lane values last seen, the connection's own list (not a copy).
    const std::vector<float>* CongestionForward() const { return forward_; }
    const std::vector<float>* CongestionReverse() const { return reverse_; }
    float CongestionSumForward() const { return sumForward_; }
    float CongestionSumReverse() const { return sumReverse_; }

    std::array<float, HISTORY_LIMIT> history{};
    std::array<float, HISTORY_LIMIT> revhistory{};
    int32_t hIndex = 0;
    int32_t revhIndex = 0;

private:
    const std::vector<float>* forward_ = nullptr;
    const std::vector<float>* reverse_ = nullptr;
    float sumForward_ = 0;
    float sumReverse_ = 0;
};
