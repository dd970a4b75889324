#pragma once
// Synthetic water tiles: shapes given in world points (x, z) on a map whose
// top-left tile corner is the mapper's origin.
#include <cmath>
#include <memory>
#include <vector>

#include "app/state/LEManager.h"
#include "engine/core/Math.h"
#include "engine/core/testing/EngineFixture.h"
#include "foundation/geo/WebMercatorMapper.h"
#include "mapdata/tiles/WaterData.h"

namespace watertest {

using engine::Vector2;
using engine::Vector3;

inline std::shared_ptr<const WebMercatorMapper> Mapper() {
    return std::make_shared<WebMercatorMapper>(5421000.0f, 826000.0f, 14, 4.0f);
}

template <class Shape>
std::shared_ptr<Shape> Make(const WebMercatorMapper& mapper, const std::vector<Vector2>& world) {
    auto shape = std::make_shared<Shape>();
    static std::int64_t nextId = 1;
    shape->id = nextId++;
    for (Vector2 p : world) {
        const Vector2 m = mapper.ToWorldSpace(p);
        shape->x.push_back(m.x);
        shape->y.push_back(m.y);
    }
    return shape;
}

// An axis-aligned rectangle from (x0, z0) to (x1, z1), counter-clockwise on the plane.
inline std::vector<Vector2> Rect(float x0, float z0, float x1, float z1) {
    return {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
}

inline std::vector<Vector2> Square(Vector2 centre, float area) {
    const float h = std::sqrt(area) / 2;
    return Rect(centre.x - h, centre.y - h, centre.x + h, centre.y + h);
}

// Loads the packaged language tables, English current.
class WaterFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LEManager::UseAssets(std::make_shared<FolderLanguageAssets>(std::string(CONTROLROOM_DATA_DIR) + "/Languages"));
        int changed = 0;
        auto sub = LEManager::OnLanguageChanged.Subscribe([&] { ++changed; });
        LEManager::SetCurrentLocSet("en-US");
        ASSERT_TRUE(RunUntil([&] { return changed > 0; }, 10));
    }

    std::shared_ptr<const WebMercatorMapper> mapper = Mapper();
};

}  // namespace watertest
