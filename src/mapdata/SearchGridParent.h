#pragma once
// Holds whether the search-areas map layer is shown, for the search grids.
// The playable city's view state reports layer changes through
// HandleLayerChange (its layer-visibility event is subscribed by the city).
#include "engine/core/Component.h"

class SearchGridParent : public engine::Component {
public:
    static constexpr int SEARCH_AREAS = 4;
    static inline bool AllColliderNeedToBeEnable = false;
    static void HandleLayerChange(int layer, bool enabled) {
        if (layer == SEARCH_AREAS) AllColliderNeedToBeEnable = enabled;
    }
};
