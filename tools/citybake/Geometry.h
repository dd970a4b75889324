#pragma once
// Plane geometry of the baker, in spherical web-Mercator metres (y grows
// northward): projection, rings and polygons, areas, point tests, clipping
// (Clipper) and triangulation (CGAL).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace citybake {

struct Vec2 {
    double x = 0, y = 0;
    bool operator==(const Vec2&) const = default;
};

// An open ring: the last point is not a repeat of the first.
using Ring = std::vector<Vec2>;

struct Polygon {
    Ring outer;
    std::vector<Ring> holes;
};
using MultiPolygon = std::vector<Polygon>;

struct Box {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool Contains(Vec2 p) const { return p.x >= xMin && p.x < xMax && p.y >= yMin && p.y < yMax; }
    bool Intersects(const Box& o) const { return xMin <= o.xMax && o.xMin <= xMax && yMin <= o.yMax && o.yMin <= yMax; }
    double Area() const { return (xMax - xMin) * (yMax - yMin); }
};

constexpr double kEarthRadius = 6378137.0;

Vec2 Project(double lon, double lat);
double LonOf(double x);
double LatOf(double y);
// Ground metres per Mercator metre at the latitude.
double GroundScale(double lat);

// Signed area (positive counter-clockwise).
double SignedArea(const Ring& ring);
double Area(const Polygon& polygon);
double Area(const MultiPolygon& polygons);
// Centroid of the area; the mean vertex for a degenerate shape.
Vec2 Centroid(const MultiPolygon& polygons);
Vec2 MeanVertex(const std::vector<Vec2>& points);
Box BoxOf(const std::vector<Vec2>& points);
Box BoxOf(const MultiPolygon& polygons);
double Length(const std::vector<Vec2>& line);
// The line's length in ground metres; a closed one counts its closing edge.
float GroundLength(const std::vector<Vec2>& line, bool closed);
// The points' x (or y) coordinates as the packaged files store them.
std::vector<float> Floats(const std::vector<Vec2>& points, bool xs);

bool RingContains(const Ring& ring, Vec2 p);
// Inside the outer ring and in no hole.
bool PolygonContains(const Polygon& polygon, Vec2 p);
bool Contains(const MultiPolygon& polygons, Vec2 p);

// Clipper-based: the part of the polygons inside the box, and the area that
// two multipolygons share. Results keep holes and come out in a fixed order.
MultiPolygon ClipToBox(const MultiPolygon& polygons, const Box& box);
MultiPolygon Intersection(const MultiPolygon& a, const MultiPolygon& b);
MultiPolygon Union(const std::vector<MultiPolygon>& parts);
MultiPolygon Difference(const MultiPolygon& a, const MultiPolygon& b);
// The area inside an odd number of the rings.
MultiPolygon FillEvenOdd(const std::vector<Ring>& rings);

// The part of the segment a-b inside the closed box, as the parameters t0 <=
// t1 along it (0 at a, 1 at b); false when the segment misses the box.
bool ClipSegment(Vec2 a, Vec2 b, const Box& box, double& t0, double& t1);
bool LineMeetsBox(const std::vector<Vec2>& line, const Box& box);
// The shortest distance from the point to any ring of the polygons.
double DistanceToEdge(const MultiPolygon& polygons, Vec2 p);

// Where the segment a-b crosses the box's edge, in order from a; the crossing
// points lie on the edge.
std::vector<Vec2> EdgeCrossings(Vec2 a, Vec2 b, const Box& box);

// Constrained Delaunay triangulation of the polygon: index triples over the
// outer ring's vertices and then over each hole's, in order. Empty, with the
// reason in `error`, when the rings cross each other or are degenerate.
std::vector<int> Triangulate(const Polygon& polygon, std::string* error);

}  // namespace citybake
