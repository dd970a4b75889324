#pragma once
// Where a live incident finds places for its scenes: a point of interest of a
// kind, or the road next to a position. The incident build uses a city
// provider over the city and the incident's district unless its caller hands
// it another; calls use a call provider, which keeps farther away from units.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "mapdata/poi/Location.h"
#include "mapdata/poi/PoiType.h"

class CityArea;
class District;
class IMapIncident;
class IMapUnit;
class NavConnection;

class ILocationProvider {
public:
    virtual ~ILocationProvider() = default;
    virtual std::optional<Location> GetPOI(PoiType type) = 0;
    virtual std::shared_ptr<NavConnection> GetRoadAtPosition(engine::Vector3 position) = 0;
};

// The units and incidents on the map that new places keep away from.
struct PlacesToAvoid {
    std::vector<IMapUnit*> units;
    std::vector<IMapIncident*> incidents;
    // The live units of the duty and the live incidents of the markers.
    static PlacesToAvoid Live();
};

class CityLocationProvider : public ILocationProvider {
public:
    static float MIN_DISTANCE();

    CityLocationProvider(std::weak_ptr<CityArea> cityArea, District* district);

    // The district's point away from units and incidents when the district
    // lists the kind, else the city's point away from units; none without a city.
    std::optional<Location> GetPOI(PoiType type) override;
    // The district's road at the position, else the city's closest road.
    std::shared_ptr<NavConnection> GetRoadAtPosition(engine::Vector3 position) override;

    std::weak_ptr<::CityArea> cityArea;
    // Optional; the district may be destroyed under it (checked by handle).
    ::District* GetDistrict() const;
    void SetDistrict(::District* district);

private:
    engine::Handle<::District> district_;
};

class CallLocationProvider : public ILocationProvider {
public:
    static float MIN_DISTANCE();

    explicit CallLocationProvider(std::weak_ptr<::CityArea> cityArea) : cityArea(std::move(cityArea)) {}

    std::optional<Location> GetPOI(PoiType type) override;
    std::shared_ptr<NavConnection> GetRoadAtPosition(engine::Vector3 position) override;

    std::weak_ptr<::CityArea> cityArea;
};

// Turns cells of the fire grid into places on the map.
namespace GridLocationProvider {
inline constexpr int FIRE_CELLS_PER_TILE = 16;

// The given cells (global numbering) that lie on the map, as map-relative
// cells; the others are logged and left out. topLeft: the map's top-left
// tile; spanTiles: the map's width and height in tiles.
std::vector<engine::Vector2Int> FireCellsInMapRange(const std::vector<engine::Vector2Int>& cells,
                                                   engine::Vector2Int topLeft, engine::Vector2Int spanTiles);
// A place at the centre of a map-relative cell: its district (the city's
// first when no district holds it), road and address.
std::optional<Location> GetLocationBaseOnPosition(::CityArea& city, engine::Vector2Int cell, float cellSize);
}  // namespace GridLocationProvider

// The road of a district nearest a position (none when it has none).
std::shared_ptr<NavConnection> DistrictRoadAtPosition(::District& district, engine::Vector3 position);
