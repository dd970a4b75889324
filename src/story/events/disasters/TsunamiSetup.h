#pragma once
// Where a tsunami's waves start, strike and travel, found from one sea
// district's polygons on the map plane: the main wave comes from the middle
// of the sea's longest stretch along the map border towards the building
// nearest the map centre; parallel waves fan out beside it on the same course.
#include <optional>
#include <string>
#include <vector>

#include "app/config/events/EventConfig.h"
#include "engine/core/Math.h"
#include "foundation/maths/Polygon.h"

class WaterDistrict;

// A chain of connected sea-polygon edges lying on the map border.
class TsunamiEdge {
public:
    explicit TsunamiEdge(const Edge& first);

    const std::vector<Edge>& Edges() const { return edges; }
    // The sum of the edges' squared lengths: it only ranks chains.
    float Length = 0;

    // The edge is the one before or after the chain's last edge.
    bool IsConnected(const Edge& edge) const;
    void AddEdge(const Edge& edge);
    // Halfway along the chain by squared length; a one-edge chain's midpoint.
    engine::Vector2 GetMiddlePoint() const;
    // The vertex edge i is entered by when walking the chain (chains of two or more edges).
    Vertex GetStartingVertex(int index) const;
    static Vertex GetOtherVertex(const Edge& edge, const Vertex& vertex);

private:
    std::vector<Edge> edges;
};

// One wave.
class TsunamiSetup {
public:
    engine::Vector3 startingPoint;
    engine::Vector3 impactPoint;
    std::string incidentId;
    engine::Vector2 target;
    std::vector<TsunamiEdge> borderEdges;
    WaterDistrict* water = nullptr;

    // Pairs of side waves, nearest first; the fan ends at the first distance
    // where either side cannot be placed.
    std::vector<TsunamiSetup> GetParallelTsunamiSetups(const TsunamiEventConfig& config, int pairs) const;
    bool AddPair(std::vector<TsunamiSetup>& list, const TsunamiEventConfig& config, int index) const;
    std::optional<TsunamiSetup> GetParallelTsunami(const TsunamiEventConfig& config, int sign, int index) const;
    static engine::Vector2 GetTargetWithOffset(engine::Vector3 baseTarget, engine::Vector3 baseStart, float rotation,
                                               float distance);
    std::optional<TsunamiSetup> FindStartingPoint(engine::Vector2 sideTarget, engine::Vector3 direction,
                                                  const TsunamiEventConfig& config) const;
    bool FindBorderEdgePoint(engine::Vector2 start, engine::Vector2 target, engine::Vector2& point) const;
};

class TsunamiSetupFactory {
public:
    // Throws std::runtime_error naming the district when it gives no main wave.
    static TsunamiSetup GetSetupForDistrict(WaterDistrict& district, const TsunamiEventConfig& config);
    static TsunamiSetup GetStartingPoint(WaterDistrict& district, engine::Vector2 target,
                                         const TsunamiEventConfig& config);
    // Chains of sea edges whose both ends lie in the band along the map border, longest first.
    static std::vector<TsunamiEdge> GetBorderEdges(const Polygon& sea, float width, float height);
    // A line from the sea is a wave's course when it reaches the coast and,
    // after a short first stretch of land, crosses no more than a little water.
    static bool IsStartPointValid(engine::Vector2 start, engine::Vector2 target, const Polygon& polygon,
                                  float minLandSqr, float maxWaterSqr, engine::Vector3& impact);
    static bool IsVertexOutsideBorder(engine::Vector2 vertex, float offset, float width, float height);
    static engine::Vector3 FindSeaPointClosestToCenter(const Polygon& sea, engine::Vector3 center);
    static engine::Vector3 RandomizeStartingPoint(const Edge& edge);
};
