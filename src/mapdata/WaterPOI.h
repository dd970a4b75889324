#pragma once
// The points of interest of one water body: its coast points, random points
// of the deep-water and sea meshes, and its ports, placed along the shore and
// kept in the game state so that they come back on the next load.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/WebMercatorMapper.h"
#include "mapdata/SpawnedPois.h"
#include "mapdata/PortPOI.h"
#include "mapdata/WaterMarkersIndexes.h"

namespace engine {
class Transform;
}
class WaterDistrictPolygons;

class WaterPOI {
public:
    explicit WaterPOI(WaterDistrictPolygons* waterPolygons);

    // Restores the saved ports, then places a port at the first suitable shore
    // point and one every distanceBetweenPorts of shore after it, on shore
    // outside the previous map when the body had saved ports. Every new port
    // is saved in existingWater. Without any port, one at the first shore
    // point and the error "0 ports spawned for water".
    void AddPorts(ExistingWater& existingWater, std::optional<engine::Vector2> botLeftCorner,
                  std::optional<engine::Vector2> topRightCorner, const WebMercatorMapper& mapper);
    // Port markers under the parent; the port hand-out starts at a random port.
    void SpawnPorts(engine::Transform* parent);
    // A new port with its marker (icon "i_harbor", sellable), not yet listed.
    std::shared_ptr<PortPOI> AddPortObject(engine::Vector3 worldPosition);
    void AddPoiIndex(const std::shared_ptr<OsmPOI>& marker) { indexes.AddPoiIndex(marker); }
    // The place name of a point in a compass-word text: "text.descriptions.city_" + word.
    std::string GetNearestAddress1(engine::Vector3 point) const;
    // The next port after the one handed out last, wrapping round.
    std::optional<engine::Vector3> NextPort();

    std::vector<std::shared_ptr<PortPOI>> ports;
    int portIndex = 0;
    WaterMarkersIndexes indexes;
    WaterDistrictPolygons* waterPolygons;
    engine::Transform* portsParent = nullptr;

private:
    void SpawnPort(engine::Transform* parent, IObjectOnMap& object, const std::string& icon, bool sellable);
};
