#pragma once
// The developer overlay of one water district's geometry: its water, deep
// water and sea polygons, coast points, beaches, addresses, point markers and
// rivers, each built as markers under the district's map the first time it is
// toggled and shown or hidden on every later toggle.
#include <memory>
#include <string>
#include <vector>

#include "city/area/IWaterDebug.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/maths/Polygon.h"

namespace engine {
class GameObject;
class Mesh;
class Transform;
class WorldText;
}  // namespace engine
class RiverPart;
class WaterDistrictPolygons;

// A 3D text of the overlay: what it reads and how big it is meant to be,
// drawn flat on the map at its object's place as the game's camera sees it.
// A line is characterSize tenths of the font size high in world units (a
// font size of 0 reads as 10).
class DebugText3D : public engine::Component {
public:
    DebugText3D();
    ~DebugText3D() override;

    std::string text;
    float characterSize = 1;
    int fontSize = 0;

    float LineHeight() const;
    void LateUpdate() override;
    void OnDisable() override;
    const engine::WorldText& shown() const { return *shown_; }

private:
    std::unique_ptr<engine::WorldText> shown_;
};

class WaterDebug : public IWaterDebug {
public:
    explicit WaterDebug(std::shared_ptr<WaterDistrictPolygons> polygons);
    ~WaterDebug() override;

    void ToggleAllWater() override;
    void ToggleDeepWater() override;
    void ToggleSeaPolygon() override;
    void ToggleCoastPoints() override;
    void ToggleBeaches() override;
    void ToggleWaterAddresses() override;
    void TogglePOIMarkers() override;
    void ToggleRivers() override;

    engine::GameObject* AllWaterObject() const { return allWaterObject.Get(); }

    // An "area" object drawing the polygon's mesh in the colour at the height,
    // with its area as a label at the centre of its largest triangle.
    static engine::Handle<engine::GameObject> SpawnPolygon(const Polygon& polygon,
                                                          const std::shared_ptr<engine::Mesh>& mesh,
                                                          engine::Color colour, float height, bool withLabel);
    // The part's points as cubes growing along the river, then each following
    // part not built yet under it.
    static void SpawnRiverPart(const RiverPart& part, engine::Transform* parent, engine::Color colour,
                               std::vector<const RiverPart*>& built);

    std::shared_ptr<WaterDistrictPolygons> waterDistrictPolygons;
    engine::Handle<engine::GameObject> allWaterObject, offsetPolygonObject, seasObject, coastPointsParent,
        beachesParent, addressesParent, poiPartner, riversParent;

private:
    // Builds the root on the first call (shown), else flips its active state.
    template <class Build>
    void Toggle(engine::Handle<engine::GameObject>& root, Build build);
};
