/*
 * Builds the walls and roof of a map polygon into one vertex list and one index list, and
 * separately places a dome model on an object. GenerateMesh moves the outline and holes to
 * coordinates around an anchor point, lets one of the Roofs functions append the top, then has
 * makeWall append a wall for each ring. These functions share the two growing lists, so new
 * indices must count from the vertices already there. Dome stands apart from this path: it works
 * in world coordinates on a spawned template.
 */
#include "citybuilder/builder/Polygons.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>

#include "citybuilder/builder/EarClipper.h"
#include "citybuilder/builder/Utils.h"
#include "citybuilder/geometry/Triangulator.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/assets/TemplateDatabase.h"

namespace Polygons {

namespace {
// Projects alt at the shape's first coordinate only, and that height stands for the whole shape; 0
// when there are no coordinates.
float ProjectedHeight(const OsmShape& shape, const IPosMapper& mapper, float alt) {
    if (shape.x.empty() || shape.y.empty()) return 0;
    return mapper.toSceneSpace(shape.y[0], shape.x[0], alt).y;
}
}  // namespace

PreparedMesh GenerateMesh(const OsmPolygon& build, const IPosMapper& posMapper, const Config& config) {
    const std::vector<engine::Vector3>& world = build.worldCoordinates;
    const float ground = ProjectedHeight(build, posMapper, 0);
    const engine::Vector3 shapeCentre = Utils::GetCenter(world);
    // The anchor: centre in x and z, ground height in y. All vertices are stored relative to it
    // and the mesh receives it below, so both must use the same c.
    const engine::Vector3 c{shapeCentre.x, ground, shapeCentre.z};
    // Both heights are relative to c. With ground at 2, the first world point at 12 and altZero
    // projected to 5, roof is 10 and foot is 3, so the walls are 7 high.
    const float roof = world.empty() ? 0 : world.front().y - ground;
    const float foot = ProjectedHeight(build, posMapper, config.altZero) - ground;

    std::vector<engine::Vector3> outer;
    outer.reserve(world.size());
    for (const auto& p : world) outer.push_back({p.x - c.x, roof, p.z - c.z});
    std::vector<Roofs::Points> holes;
    if (build.holes)
        for (const auto& hole : *build.holes) {
            Roofs::Points ring;
            ring.reserve(hole.worldCoordinates.size());
            for (const auto& p : hole.worldCoordinates) ring.push_back(p - c);
            holes.push_back(std::move(ring));
        }

    std::vector<engine::Vector3> points;
    std::vector<int> indices;
    switch (config.roofType) {
        case RoofType::FLAT:
            // Flat fails only when the polygon brings no triangles of its own, and has then
            // appended nothing, so the fallback starts from empty lists. The ear clipper ignores
            // holes, hence the sweep when there are any.
            if (!Roofs::Flat(build, outer, holes, indices, points)) {
                if (!holes.empty())
                    Roofs::FlatByDtSweep(build, outer, holes, indices, points);
                else
                    Roofs::FlatByEarclipper(build, outer, holes, indices, points);
            }
            break;
        case RoofType::PYRAMID: Roofs::Pyramidal(build, outer, holes, indices, points); break;
        case RoofType::GAMBLED: Roofs::Gabled(build, outer, holes, indices, points); break;
        // These two add no roof triangles here; the mesh gets walls only.
        case RoofType::NONE:
        case RoofType::DOME: break;
    }
    // With the roof at or below the foot, walls would be flat or upside down, so none are made.
    if (roof - foot > 0) {
        makeWall(build, posMapper, roof, config.altZero, points, indices, c, config.twoSidedWalls);
        if (build.holes)
            for (const auto& hole : *build.holes)
                makeWall(hole, posMapper, roof, config.altZero, points, indices, c, config.twoSidedWalls);
    }
    return PreparedMesh::CreateFromArrays(std::move(points), {}, {}, std::move(indices), "defaultNameBuilding", "test",
                                          DoubleVector3{0, 0, 1}, c);
}

// The wall gets its own points and shares none with the roof. Despite its name, absRoofAlt is
// already relative to center and is used as it stands, while each foot point is projected first
// and then has center subtracted.
void makeWall(const OsmShape& ring, const IPosMapper& posMapper, float absRoofAlt, float altZero,
              std::vector<engine::Vector3>& points, std::vector<int>& indices, engine::Vector3 center,
              bool twoSided) {
    const std::vector<engine::Vector3>& world = ring.worldCoordinates;
    // The three lists are indexed together, so the shortest sets the count.
    const int n = static_cast<int>(std::min({world.size(), ring.x.size(), ring.y.size()}));
    if (n == 0) return;
    const int s = static_cast<int>(points.size());
    points.reserve(points.size() + 2 * static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) points.push_back({world[j].x - center.x, absRoofAlt, world[j].z - center.z});
    for (int j = 0; j < n; ++j) points.push_back(posMapper.toSceneSpace(ring.y[j], ring.x[j], altZero) - center);
    std::vector<int> wall;
    wall.reserve(static_cast<std::size_t>(n) * (twoSided ? 12 : 6));
    for (int j = 0; j < n; ++j) {
        const int next = (j + 1) % n;
        // Top points start at s, bottom points at s + n, and next wraps round to close the ring.
        // With s = 10 and n = 4 the last edge has t = 13, tn = 10, b = 17, bn = 14, which gives
        // the triangles 13, 10, 17 and 14, 17, 10.
        const int t = s + j, b = s + n + j, tn = s + next, bn = s + n + next;
        wall.insert(wall.end(), {t, tn, b, bn, b, tn});
        // The same two triangles on the same vertices, wound the other way.
        if (twoSided) wall.insert(wall.end(), {t, b, tn, bn, tn, b});
    }
    indices.insert(indices.end(), wall.begin(), wall.end());
}

}  // namespace Polygons

namespace Roofs {

void join(const Points& outer, const std::vector<Points>& holes, Points& vertices) {
    vertices.insert(vertices.end(), outer.begin(), outer.end());
    for (const auto& hole : holes) vertices.insert(vertices.end(), hole.begin(), hole.end());
}

bool Flat(const OsmPolygon& build, const Points& outer, const std::vector<Points>& holes, std::vector<int>& indices,
          Points& vertices) {
    if (build.tri.empty()) return false;
    const int base = static_cast<int>(vertices.size());
    // The indices in build.tri are used unchanged apart from base, so they must count through the
    // outline first and then the holes, in join's order.
    join(outer, holes, vertices);
    for (int i : build.tri) indices.push_back(base + i);
    return true;
}

namespace {
// Even-odd test: each edge crossed by a ray towards larger x flips the answer. An empty ring gives
// false because the loop does not run.
bool InsideRing(const Points& ring, float x, float z) {
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const auto& a = ring[i];
        const auto& b = ring[j];
        // Using > for both ends counts a shared corner once and skips level edges, so b.z - a.z is
        // never 0 in the division. In a square from 0 to 4, the point (1,1) crosses only the side
        // at x = 4 and is inside.
        if ((a.z > z) != (b.z > z) && x < (b.x - a.x) * (z - a.z) / (b.z - a.z) + a.x) inside = !inside;
    }
    return inside;
}
}  // namespace

bool FlatByDtSweep(const OsmPolygon&, const Points& outer, const std::vector<Points>& holes,
                   std::vector<int>& indices, Points& vertices) {
    if (outer.size() < 3) return false;
    join(outer, holes, vertices);
    TriangulationInput input;
    auto contour = [](const Points& ring, bool hole) {
        TriangulationContour c;
        c.hole = hole;
        for (const auto& p : ring) c.points.push_back({p.x, p.z});
        return c;
    };
    input.contours.push_back(contour(outer, false));
    // A hole of fewer than three points encloses nothing; it is left out here and in the filter
    // below.
    for (const auto& hole : holes)
        if (hole.size() >= 3) input.contours.push_back(contour(hole, true));
    std::optional<TriangulationResult> result = Triangulate(input, {}, TriangulatorType::SweepLine);
    if (!result) return false;
    const float height = outer.front().y;
    // Maps a triangulation vertex to its mesh index, so that a corner shared by several triangles
    // is appended once.
    std::map<int, int> numbered;
    for (const auto& t : result->triangles) {
        // The triangulation covers the hull: keep the triangles of the area.
        const engine::Vector2 centroid = (result->vertices[t[0]] + result->vertices[t[1]] + result->vertices[t[2]]) / 3.f;
        // One point decides for the whole triangle. With an outline from 0 to 10 and a hole from 4
        // to 6, a centroid at (5,5) passes this test but is dropped by the next.
        if (!InsideRing(outer, centroid.x, centroid.y)) continue;
        if (std::any_of(holes.begin(), holes.end(),
                        [&](const Points& h) { return h.size() >= 3 && InsideRing(h, centroid.x, centroid.y); }))
            continue;
        int corner[3];
        for (int k = 0; k < 3; ++k) {
            auto [it, fresh] = numbered.emplace(t[k], static_cast<int>(vertices.size()));
            if (fresh) vertices.push_back({result->vertices[t[k]].x, height, result->vertices[t[k]].y});
            corner[k] = it->second;
        }
        // Swapping the last two corners reverses the triangle's winding.
        indices.insert(indices.end(), {corner[0], corner[2], corner[1]});
    }
    return true;
}

bool FlatByEarclipper(const OsmPolygon&, const Points& outer, const std::vector<Points>&, std::vector<int>& indices,
                      Points& vertices) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), outer.begin(), outer.end());
    // The indices below refer to this reversed copy, so they do not match positions in outer.
    std::reverse(vertices.begin() + base, vertices.end());
    std::vector<int> tris =
        EarClipper::Triangulate(std::span<const engine::Vector3>(vertices.data() + base, outer.size()));
    // Triangulate hands its list back to front. Reading from the end restores the cutting order
    // and each triple's clockwise winding in x-z, whichever way the outline ran.
    for (auto it = tris.rbegin(); it != tris.rend(); ++it) indices.push_back(base + *it);
    return !tris.empty();
}

bool Pyramidal(const OsmPolygon&, const Points& outer, const std::vector<Points>&, std::vector<int>& indices,
               Points& vertices) {
    const int n = static_cast<int>(outer.size());
    if (n < 3) return false;
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), outer.begin(), outer.end());
    // The apex is computed from the span before push_back can move the storage it points to.
    vertices.push_back(Utils::GetCenter(std::span<const engine::Vector3>(vertices.data() + base, outer.size())) +
                       engine::Vector3{0, 0.01f, 0});
    // One triangle per edge, with the apex at base + n: for n = 4 and base = 0 they are 1, 0, 4,
    // then 2, 1, 4, then 3, 2, 4 and 0, 3, 4. The outline is not reoriented, so the winding
    // follows its direction.
    for (int i = 0; i < n; ++i) indices.insert(indices.end(), {base + (i + 1) % n, base + i, base + n});
    return true;
}

bool Gabled(const OsmPolygon&, const Points& outer, const std::vector<Points>&, std::vector<int>& indices,
            Points& vertices) {
    const int n = static_cast<int>(outer.size());
    if (n < 4) return false;
    int k = 0;
    float longest = -1;
    for (int i = 0; i < n; ++i) {
        const float length = engine::Vector3::Distance(outer[i], outer[(i + 1) % n]);
        if (length > longest) {
            longest = length;
            k = i;
        }
    }
    const int base = static_cast<int>(vertices.size());
    // Renumbers the outline so that the longest edge, the first among equals, runs from P(0) to
    // P(1).
    auto P = [&](int m) { return base + (k + m) % n; };
    vertices.insert(vertices.end(), outer.begin(), outer.end());
    const engine::Vector3 lift{0, 0.05f, 0};
    const int r1 = base + n, r2 = base + n + 1;
    // The ridge ends are the raised midpoints of P(1)P(2) and P(0)P(3), pushed in the order r1 and
    // r2 expect. For corners (0,0), (10,0), (10,4), (0,4) in x-z, k is 0, r1 lies at (10,2) and r2
    // at (0,2), so the ridge runs along the long side.
    vertices.push_back((outer[(k + 1) % n] + outer[(k + 2) % n]) * 0.5f + lift);
    vertices.push_back((outer[k] + outer[(k + 3) % n]) * 0.5f + lift);
    // Two triangles for the slope on P(2)P(3), two for the slope on the longest edge, and one for
    // the end at r1. The end at r2 is left to the fan, which for n = 4 is the single triangle
    // P(0), P(3), r2.
    indices.insert(indices.end(), {P(3), P(2), r2, r1, r2, P(2), P(1), P(0), r2, r2, r1, P(1), P(2), P(1), r1});
    // The fan over the outline after P3, closing at P0: each outline triangle
    // once (the ridge points are not part of the ring).
    for (int m = 3; m < n; ++m) indices.insert(indices.end(), {P(m + 1), P(m), r2});
    return true;
}

bool IsDome(std::string_view roofShape) {
    // Checked first so that the loop can index four characters: "DOME" passes, "domes" does not.
    if (roofShape.size() != 4) return false;
    const char* dome = "dome";
    for (std::size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(roofShape[i])) != dome[i]) return false;
    return true;
}

// Null when there is no template database, which Dome treats as nothing to place.
engine::GameObject* getDomeRoof() {
    TemplateDatabase* db = TemplateDatabase::instance();
    return db ? db->GetTemplate("Models/RoofDome") : nullptr;
}

void Dome(const OsmPolygon& build, engine::GameObject& obj) {
    const std::vector<engine::Vector3>& world = build.worldCoordinates;
    TemplateDatabase* db = TemplateDatabase::instance();
    if (world.size() < 2 || !db || !getDomeRoof()) return;
    const float h = world.front().y;
    engine::Vector3 p = Utils::GetCenter(world);
    p.y = h;
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < world.size(); ++i) {
        engine::Vector3 a = world[i], b = world[(i + 1) % world.size()];
        // Both ends are levelled to the centre's height, so the distance is purely horizontal.
        a.y = b.y = h;
        const engine::Vector3 ab = b - a;
        const float len2 = ab.SqrMagnitude();
        // The closest point is clamped to the edge itself; an edge of zero length, as between
        // repeated points, counts as its start point.
        const float t = len2 > 0 ? std::clamp(engine::Vector3::Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
        nearest = std::min(nearest, engine::Vector3::Distance(p, a + ab * t));
    }
    // The scale grows in proportion to the nearest edge, by about 96.67 per unit. A 10 by 4
    // rectangle centred at (5,2) has its nearest edge 2 away, so d is about 193.3.
    const float d = nearest * 24.4f / 0.2524086f;
    engine::Handle<engine::GameObject> dome = db->Spawn("Models/RoofDome");
    if (!dome) return;
    // Position and scale are set in world terms before the dome gets its parent.
    dome->transform()->SetPosition(p);
    dome->transform()->SetLocalScale({d, d, d});
    dome->transform()->SetParent(obj.transform(), true);
}

}  // namespace Roofs
