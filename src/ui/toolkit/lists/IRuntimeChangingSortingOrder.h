#pragma once
// Data items whose sort key changes while their row is shown raise this event
// when it changed, so the list re-sorts.
#include "engine/core/Event.h"

class IRuntimeChangingSortingOrder {
public:
    virtual ~IRuntimeChangingSortingOrder() = default;
    virtual engine::Event<>& SetSortingOrderChange() = 0;
};
