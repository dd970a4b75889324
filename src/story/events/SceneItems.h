#pragma once
// The ids of a scene's active on-site items, for the log lines of the events
// that shape their call's scene.
#include <memory>
#include <string>
#include <vector>

#include "incidents/live/IncidentElements.h"

inline std::string ActiveItems(const std::vector<std::shared_ptr<IncidentOnsiteItem>>& items) {
    std::string out;
    for (const auto& item : items)
        if (item && item->isActive) out += (out.empty() ? "" : " ") + item->id;
    return out.empty() ? "-" : out;
}
