#pragma once
// Places for incident and event scripts: a point on a road near a location,
// a point of interest of a kind nearby, a given world point. The library is
// handed to the expression language as a scope; a run without a city gets
// the fake one, whose Near answers the location itself.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/reflect/ReflectFwd.h"
#include "mapdata/poi/Location.h"

class CityArea;
class RoadGraph;

class CityDataFuncLibrary {
public:
    static void Describe(engine::ClassBuilder<CityDataFuncLibrary>& c);

    CityDataFuncLibrary() = default;
    explicit CityDataFuncLibrary(const std::shared_ptr<CityArea>& area) : cityArea(area) {}

    // The spawner's placement of a scene: a road point near the location.
    static std::shared_ptr<Location> NearStatic(const Location& location);
    // A road point of the first path-finding graph near the location, in
    // the location's district, without address, on the location's road;
    // the location's own position when none is found.
    static std::shared_ptr<Location> NearByRoadVersion2(const Location& location);
    // The first graph of the path-finding facility when it is the road graph.
    static RoadGraph* Roads();

    // Script-callable.
    std::shared_ptr<Location> Near(std::shared_ptr<Location> location);
    std::shared_ptr<Location> NearAtPoi(std::shared_ptr<Location> location, std::string kindName, float range);
    std::shared_ptr<Location> AtPos(float x, float y, float z);

    std::shared_ptr<Location> NearPosAtPoi(engine::Vector3 position, PoiType kind, float range);
    std::shared_ptr<Location> NearInPerimeter(std::shared_ptr<Location> location);
    std::shared_ptr<Location> NearByRoad(std::shared_ptr<Location> location);
    std::string Log(std::string text);

    // The city the library places things in; none once it is gone.
    std::shared_ptr<CityArea> City() const { return cityArea.lock(); }

private:
    std::weak_ptr<CityArea> cityArea;
};

class FakeCityDataFuncLibrary {
public:
    static void Describe(engine::ClassBuilder<FakeCityDataFuncLibrary>& c);
    std::shared_ptr<Location> Near(std::shared_ptr<Location> location) { return location; }
};
