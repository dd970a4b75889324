#pragma once
// The ground of a stage: its pictures, the doorways whose x positions split
// the stage into areas that people leave only through the doors, and the
// named areas where items without a set place appear.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

struct OnsiteItemRecord;

// A box area of the background; its second axis is the stage's z.
struct OnsiteSpawnArea {
    std::string name;
    engine::Vector2 center;
    engine::Vector2 size;
};

class OnsiteBackground : public engine::Component {
public:
    static constexpr float DOOR_MARGIN = 2.0f;

    engine::GameObject* imagesContainer = nullptr;
    // Door markers (children of the background), at stage coordinates.
    std::vector<engine::Vector3> doorWays;
    std::vector<OnsiteSpawnArea> spawnAreas;

    void Start() override;
    // A random point of the item's spawn area (the first area when it names
    // none or one the background lacks); the centre without any area.
    engine::Vector3 GetSpawnCoordinates(const OnsiteItemRecord& element) const;
    // The door points between start and end in walking order.
    std::vector<engine::Vector3> GetDoorsForPath(engine::Vector3 start, engine::Vector3 end) const;
    // No door lies strictly between the two x values.
    bool SameArea(engine::Vector3 a, engine::Vector3 b) const;
};
