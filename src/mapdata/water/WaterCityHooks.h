#pragma once
// What the water districts need of the libraries above the map data: the
// city builder's meshing and the playable city's compass words and road
// cells. src/main.cpp fills the hooks; each default does the least (no mesh,
// the centre). The city passes an IWaterCityArea
// when it sets up a water district.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "foundation/maths/Polygon.h"
#include "engine/core/Seam.h"

namespace engine {
class Mesh;
}  // namespace engine
struct OsmPOI;

struct WaterMeshResponse {
    // None until built; stays none when meshing failed.
    std::shared_ptr<engine::Mesh> mesh;
};

struct WaterCityHooks {
    // A resumable routine that triangulates the polygon into a horizontal
    // (XZ) mesh of the name and puts it into the response.
    using Mesher = std::function<engine::Routine(std::shared_ptr<const Polygon>, std::shared_ptr<WaterMeshResponse>,
                                                 std::string name)>;
    Mesher meshXZ;
    // "center", "north", "south", "east" or "west" of a world point in the city.
    SeamFn<std::string(engine::Vector3)> directionWord{"WaterCityHooks::directionWord"};

    static WaterCityHooks& Get();
};

// The city area as a water district's beaches see it.
class IWaterCityArea {
public:
    virtual ~IWaterCityArea() = default;
    // The district id of the first road in the road cell of the key (the
    // city's plane index, Math2d::GetPlaneIndex); none without roads there.
    virtual std::optional<int64_t> DistrictOfRoadCell(int32_t key) = 0;
    // Adds the point to the district as a beach; false when there is no such district.
    virtual bool AddBeach(int64_t districtId, std::shared_ptr<OsmPOI> beach) = 0;
};
