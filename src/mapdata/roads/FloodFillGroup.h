#pragma once
// The city's roads grouped into connected road networks (flood fills), each
// with the districts whose first road joins it; the first belongs to the root
// district. The union of the networks is the city's road graph.
#include <cstdint>
#include <memory>
#include <vector>

#include "mapdata/roads/Navigation.h"

class DistrictBounds;
class POI;

// What the grouping and the added stations need of a district builder.
class IFloodFillDistrict {
public:
    virtual ~IFloodFillDistrict() = default;
    virtual DistrictBounds& Bounds() = 0;
    virtual const RouteList& Highways() const = 0;
    // The district's point-of-interest provider; none before it is made.
    virtual POI* Poi() = 0;
};

class FloodFillGroup {
public:
    class FloodFill {
    public:
        FloodFill(UnionFindNode* rootNode, IFloodFillDistrict* rootDistrict, UnionSet& unionNodes,
                  const RouteList& routes);
        UnionFindNode* rootNode = nullptr;
        RouteList MaxConnectedGraph;
        std::vector<IFloodFillDistrict*> Districts;
        // Joins the district (appended to Districts) when its first road's node
        // is in the root's set.
        bool IsConnectedWith(IFloodFillDistrict* district, UnionFindNode* districtNode);
    };

    FloodFillGroup(RouteList routes, IFloodFillDistrict* rootDistrict);
    void Init(const std::vector<IFloodFillDistrict*>& districts);
    RouteList GetAllRoads() const;

    RouteList routes;
    UnionSet unionNodes;
    std::vector<FloodFill> FloodFills;

private:
    UnionFindNode* NodeOfFirstRoad(IFloodFillDistrict& district);
    std::unordered_map<const OsmRoute*, std::size_t> indexOf_;
};
