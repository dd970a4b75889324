/*
 * Gives unplaced items a random point in a named area and lists the door points a walk must pass.
 * GetDoorsForPath and SameArea compare only x against doorWays, so callers must pass points in the
 * same frame as the door markers.
 */
#include "onsite/sideview/OnsiteBackground.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "onsite/items/OnsiteRecords.h"

void OnsiteBackground::Start() {
    if (imagesContainer) return;
    engine::Log::Warning(fmt::format("Image container not set on scene '{0}' - using default", gameObject()->name));
    // The loop runs on after a match, so with several children named "Image" the last one is
    // taken, and with none the container stays null.
    for (engine::Transform* child : transform()->children())
        if (child->gameObject()->name == "Image") imagesContainer = child->gameObject();
}

engine::Vector3 OnsiteBackground::GetSpawnCoordinates(const OnsiteItemRecord& element) const {
    if (spawnAreas.empty()) {
        engine::Log::Warning(fmt::format("Onsite item '{0}' has no spawn area in '{1}': placed at the centre", element.id,
                                         gameObject()->name));
        return {};
    }
    const OnsiteSpawnArea* area = &spawnAreas.front();
    if (!element.spawnArea.empty()) {
        auto it = std::find_if(spawnAreas.begin(), spawnAreas.end(),
                               [&](const OnsiteSpawnArea& a) { return a.name == element.spawnArea; });
        if (it != spawnAreas.end())
            area = &*it;
        else
            engine::Log::Warning(fmt::format("Onsite item '{0}' requested non-existing spawnArea '{1}' in '{2}'", element.id,
                                             element.spawnArea, gameObject()->name));
    }
    IRandomSource& random = GameRandom::Shared();
    // The centre is the middle of the box, so a centre x of 4 and a size of 6 draws x between 1
    // and 7; the area's y becomes the stage's z.
    const float x = random.Range(area->center.x - area->size.x / 2, area->center.x + area->size.x / 2);
    const float z = random.Range(area->center.y - area->size.y / 2, area->center.y + area->size.y / 2);
    return {x, 0, z};
}

std::vector<engine::Vector3> OnsiteBackground::GetDoorsForPath(engine::Vector3 start, engine::Vector3 end) const {
    std::vector<engine::Vector3> doors;
    for (const engine::Vector3& d : doorWays) {
        // Both comparisons are strict, so a door exactly at the start or end is left out, and
        // equal x values pass no door.
        const bool between = start.x < end.x ? (start.x < d.x && d.x < end.x) : (end.x < d.x && d.x < start.x);
        if (between) doors.push_back(d);
    }
    std::sort(doors.begin(), doors.end(), [](const engine::Vector3& a, const engine::Vector3& b) { return a.x < b.x; });
    std::vector<engine::Vector3> points;
    for (const engine::Vector3& d : doors) {
        // One point on each side makes the walker cross at the door's own z. A door at x 5 gives 3
        // then 7 for a walk from 0 to 10; on the way back the reversal below turns both the doors
        // and their two sides round.
        points.push_back({d.x - DOOR_MARGIN, 0, d.z});
        points.push_back({d.x + DOOR_MARGIN, 0, d.z});
    }
    if (start.x > end.x) std::reverse(points.begin(), points.end());
    return points;
}

bool OnsiteBackground::SameArea(engine::Vector3 a, engine::Vector3 b) const {
    const float lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
    // The same strict test as in GetDoorsForPath, so this is true exactly when that path would
    // have no door points.
    return std::none_of(doorWays.begin(), doorWays.end(), [&](const engine::Vector3& d) { return lo < d.x && d.x < hi; });
}
