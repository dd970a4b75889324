/*
 * Keeps one process-wide list of live road containers, filled in Awake and thinned in OnDestroy,
 * and passes a map layer change to each of them.
 */
#include "mapdata/roads/HighwaysParent.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace {
std::vector<HighwaysParent*>& Live() {
    static std::vector<HighwaysParent*> live;
    return live;
}
}  // namespace

void HighwaysParent::Awake() { Live().push_back(this); }

void HighwaysParent::OnDestroy() { std::erase(Live(), this); }

void HighwaysParent::HandleLayerChange(std::int32_t layer, bool isEnabled) {
    // Other layers are ignored, and a container without a game object does nothing.
    if (layer == TRAFFIC_LAYER && gameObject()) gameObject()->SetActive(isEnabled);
}

void HighwaysParent::BroadcastLayerChange(std::int32_t layer, bool isEnabled) {
    // A copy: showing or hiding may create or destroy containers.
    const std::vector<HighwaysParent*> live = Live();
    for (HighwaysParent* parent : live) parent->HandleLayerChange(layer, isEnabled);
}
