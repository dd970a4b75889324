#pragma once
// The pictures of the work kinds: the widget's icon and the tooltip's picture
// of each WorkType (an item's own icon id, where it names one of ours, wins
// for the tooltip; a local mod's work icon of that name comes first).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Seam.h"
#include "onsite/items/WorkType.h"

namespace engine {
class Sprite;
}  // namespace engine

class OnsiteWorkIconDatabase {
public:
    std::map<WorkType, std::shared_ptr<engine::Sprite>> iconsDictionary;
    std::map<std::string, std::shared_ptr<engine::Sprite>> tooltipIcons;

    // The packaged table: one picture of our flat art per work kind.
    static const OnsiteWorkIconDatabase& Packaged();

    std::shared_ptr<engine::Sprite> GetWorkSprite(WorkType type) const;
    std::shared_ptr<engine::Sprite> GetWorkTooltipSprite(WorkType type, const std::optional<std::string>& iconId) const;

    // The local mods' work icon named by an icon id, or null.
    static SeamFn<std::shared_ptr<engine::Sprite>(const std::string& iconId)> modWorkIcon;
};
