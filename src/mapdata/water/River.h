#pragma once
// Rivers of a water body: trees of river lines that continue each other, and
// the flood points along them, alternately left and right of the line.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "mapdata/tiles/OsmNamedPolygon.h"

class IRandomSource;

class RiverPart {
public:
    std::shared_ptr<OsmNamedPolygon> OsmRiver;
    // Not owned: the river holds every part, so lines that merge (or loop)
    // share one part without an ownership cycle.
    std::vector<RiverPart*> NextRivers;

    using PartTable = std::map<const OsmNamedPolygon*, std::shared_ptr<RiverPart>>;
    // Fills NextRivers, and those of every part newly made on the way, depth
    // first with an explicit stack: a long chain of lines cannot overflow the
    // call stack. New parts go into the table; length grows by their point counts.
    void AddNextRivers(const std::vector<std::shared_ptr<OsmNamedPolygon>>& allRivers, PartTable& parts,
                       int& length);
};

class River {
public:
    RiverPart* StartingPart = nullptr;
    // The total number of points of all its parts.
    int Length = 0;
    // Every part of the river, the starting part first.
    std::vector<std::shared_ptr<RiverPart>> parts;

    // One river per line whose first point lies outside the map rectangle
    // (0 <= x <= mapWidth, -mapHeight <= z <= 0).
    static std::vector<std::shared_ptr<River>> CreateRivers(
        const std::vector<std::shared_ptr<OsmNamedPolygon>>& rivers, float mapWidth, float mapHeight);
    static std::shared_ptr<River> CreateRiver(const std::vector<std::shared_ptr<OsmNamedPolygon>>& allRivers,
                                              const std::shared_ptr<OsmNamedPolygon>& startingRiver);

    // A point every `distance` along the lines, the parts taken breadth-wise.
    std::vector<engine::Vector3> GetFloodPoints(float distance) const;
};

// A walker along one river part.
class RiverPartFloodPoints {
public:
    // The first side comes from the random source (the game's shared one when none).
    RiverPartFloodPoints(const RiverPart* river, int startingIndex, IRandomSource* random = nullptr);

    // The next point `distance` further along, moved to one side; none at the end of the part.
    std::optional<engine::Vector3> NextPoint(float distance);
    // The point moved sideways by the river offset, turned by rotation from
    // (current - previous); the side changes for the next point.
    engine::Vector3 GetPointWithOffset(engine::Vector3 current, engine::Vector3 previous);

    const RiverPart* river;
    int currentIndex;
    int rotation;
    engine::Vector3 currentPoint;
};
