#pragma once
// Closed prism meshes of map polygons: walls from a foot height up to the
// polygon's roof height and a roof of a chosen kind. Used by the
// construction-site and flat-area generators; the city load runs neither.
#include <memory>
#include <string_view>
#include <vector>

#include "citybuilder/builder/PreparedMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "foundation/geo/IPosMapper.h"
#include "mapdata/tiles/OsmPolygon.h"

enum class RoofType { NONE = 0, FLAT = 1, PYRAMID = 2, GAMBLED = 3, DOME = 4 };

namespace Polygons {

struct Config {
    float altZero = 0;
    bool twoSidedWalls = false;
    RoofType roofType = RoofType::FLAT;

    Config& setAltZero(float value) {
        altZero = value;
        return *this;
    }
    Config& setTwoSidedWalls(bool value) {
        twoSidedWalls = value;
        return *this;
    }
    Config& setRoofType(RoofType value) {
        roofType = value;
        return *this;
    }
};

// The mesh of one polygon whose world coordinates were made at its roof
// height, anchored at the shape's centre. Scratch lists are per call, so
// meshes may be generated on several threads.
PreparedMesh GenerateMesh(const OsmPolygon& build, const IPosMapper& posMapper, const Config& config);

// Appends the wall of one ring (outline or hole): the top ring at the roof
// height, the bottom ring at the foot, two triangles per edge (four when
// two-sided).
void makeWall(const OsmShape& ring, const IPosMapper& posMapper, float absRoofAlt, float altZero,
              std::vector<engine::Vector3>& points, std::vector<int>& indices, engine::Vector3 center,
              bool twoSided);

}  // namespace Polygons

namespace Roofs {

using Points = std::vector<engine::Vector3>;

// Each appends to vertices and indices and answers whether it made a roof.
bool Flat(const OsmPolygon& build, const Points& outer, const std::vector<Points>& holes, std::vector<int>& indices,
          Points& vertices);
bool FlatByDtSweep(const OsmPolygon& build, const Points& outer, const std::vector<Points>& holes,
                   std::vector<int>& indices, Points& vertices);
bool FlatByEarclipper(const OsmPolygon& build, const Points& outer, const std::vector<Points>& holes,
                      std::vector<int>& indices, Points& vertices);
bool Pyramidal(const OsmPolygon& build, const Points& outer, const std::vector<Points>& holes,
               std::vector<int>& indices, Points& vertices);
bool Gabled(const OsmPolygon& build, const Points& outer, const std::vector<Points>& holes, std::vector<int>& indices,
            Points& vertices);

// The outline, then each hole in order.
void join(const Points& outer, const std::vector<Points>& holes, Points& vertices);

// A dome model on a building object, sized to the outline's nearest edge.
void Dome(const OsmPolygon& build, engine::GameObject& obj);
bool IsDome(std::string_view roofShape);
// The packaged template "Models/RoofDome", looked up once.
engine::GameObject* getDomeRoof();

}  // namespace Roofs
