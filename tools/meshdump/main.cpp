// meshdump: writes the mesh of a polygon file as a Wavefront OBJ file.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "citybuilder/geometry/MeshAddOns.h"
#include "foundation/serialization/Json.h"

namespace {

constexpr const char* kUsage =
    "usage: meshdump [--xz] [--split] POLYGONS.json OUT.obj\n"
    "  POLYGONS.json: a JSON array of polygons; a polygon is an array of rings, the\n"
    "  first its outline and each further ring a sub-polygon (hole or island,\n"
    "  even-odd); a ring is an array of [x, y] points, e.g.\n"
    "  [[[0,0],[10,0],[10,10],[0,10]], [[3,3],[7,3],[7,7],[3,7]]]\n"
    "  --xz lays the mesh in the x-z plane, --split splits long edges and refines\n"
    "  the triangles as the water navigation mesh does.\n";

// None, with a message, for anything but an array of [x, y] number pairs.
Polygon::Ptr Ring(const nlohmann::json& ring, std::string& error) {
    if (!ring.is_array()) {
        error = "a ring is not an array";
        return nullptr;
    }
    std::vector<engine::Vector2> points;
    for (const auto& p : ring) {
        // The order matters: p[0] and p[1] may be read only once p is known to be an array of two.
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
            error = "a point is not an [x, y] pair of numbers";
            return nullptr;
        }
        const double x = p[0].get<double>(), y = p[1].get<double>();
        // Out of float range the conversion is undefined: refuse.
        if (!(std::fabs(x) <= 3.4e38) || !(std::fabs(y) <= 3.4e38)) {
            // The limit lies just under the largest float, about 3.4028e38, so 1e39 ends here.
            error = "a coordinate is outside the float range";
            return nullptr;
        }
        points.emplace_back(static_cast<float>(x), static_cast<float>(y));
    }
    auto polygon = Polygon::PolygonWithPoints(points);
    // main decides by the error text, so a null polygon must come with one; without it, main would
    // leave its ring loop and go on to mesh an incomplete polygon.
    if (!polygon) error = "a ring has no points";
    return polygon;
}

}  // namespace

int main(int argc, char** argv) {
    PolygonMeshOptions options;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--xz")
            options.xz = true;
        else if (arg == "--split")
            options.split = true;
        else if (!arg.empty() && arg[0] == '-') {
            // A file whose name begins with a dash is taken for an unknown option; it has to be
            // given as ./-name.
            std::cerr << kUsage;
            return 2;
        } else
            files.push_back(arg);
    }
    if (files.size() != 2) {
        std::cerr << kUsage;
        return 2;
    }

    std::ifstream in(files[0]);
    // With exceptions turned off, malformed text and a file that cannot be opened both give a
    // discarded value, which the next check reports.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        std::cerr << "meshdump: " << files[0] << " is not a JSON array of polygons\n" << kUsage;
        return 1;
    }

    std::ostringstream obj;
    obj << "# meshdump of " << files[0] << "\n";
    std::size_t base = 1, triangles = 0;
    // An empty array is accepted: the loop never runs and the OBJ holds only its header line.
    for (std::size_t n = 0; n < doc.size(); ++n) {
        const auto& rings = doc[n];
        std::string error;
        Polygon::Ptr polygon;
        if (!rings.is_array() || rings.empty()) error = "a polygon is not a non-empty array of rings";
        for (std::size_t r = 0; error.empty() && r < rings.size(); ++r) {
            Polygon::Ptr ring = Ring(rings[r], error);
            if (!ring) break;
            if (!polygon)
                polygon = ring;
            else
                polygon->AddPolygon(ring);
        }
        if (!error.empty()) {
            std::cerr << "meshdump: polygon " << n << ": " << error << "\n";
            return 1;
        }
        auto mesh = PolygonMesher::Build(polygon, options);
        if (!mesh) {
            std::cerr << "meshdump: polygon " << n << " could not be triangulated\n";
            return 1;
        }
        obj << "o polygon" << n << "\n";
        for (const auto& v : mesh->m_verts) obj << "v " << v.x << " " << v.y << " " << v.z << "\n";
        // Written as t + 2 < size because size - 2 would wrap round for an empty, unsigned-sized
        // index list.
        for (std::size_t t = 0; t + 2 < mesh->m_indices.size(); t += 3)
            obj << "f " << base + mesh->m_indices[t] << " " << base + mesh->m_indices[t + 1] << " "
                << base + mesh->m_indices[t + 2] << "\n";
        // OBJ numbers vertices from 1 through the whole file, while mesh indices start at 0 for
        // each polygon. After a first polygon of 4 vertices base is 5, so the second one's index 0
        // is written as 5.
        base += mesh->m_verts.size();
        triangles += mesh->m_indices.size() / 3;
    }

    // Written beside the target and renamed, so a failed run leaves no half file.
    const std::string temp = files[1] + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << obj.str();
        if (!out) {
            std::cerr << "meshdump: cannot write " << temp << "\n";
            return 1;
        }
    }
    // The scope above has ended, so the stream is flushed and closed before the file takes its
    // final name.
    if (std::rename(temp.c_str(), files[1].c_str()) != 0) {
        std::cerr << "meshdump: cannot write " << files[1] << "\n";
        std::remove(temp.c_str());
        return 1;
    }
    std::cout << "meshdump: " << doc.size() << " polygons, " << triangles << " triangles\n";
    return 0;
}
