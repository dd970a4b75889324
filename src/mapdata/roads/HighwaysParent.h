#pragma once
// The container of the city's road meshes follows the map's traffic layer:
// switching the layer off hides every road ribbon at once, on shows them
// again. The map view that owns the layers lies above this library, so the
// city forwards each layer change to BroadcastLayerChange.
#include <cstdint>

#include "engine/core/Component.h"

class HighwaysParent : public engine::Component {
public:
    // The map view's TRAFFIC layer.
    static constexpr std::int32_t TRAFFIC_LAYER = 0;

    void Awake() override;
    void OnDestroy() override;
    void HandleLayerChange(std::int32_t layer, bool isEnabled);

    // Hands one layer change to every live road container.
    static void BroadcastLayerChange(std::int32_t layer, bool isEnabled);
};
