#include "tools/citybake/BakeParts.h"

#include <cmath>

namespace citybake::bake {

namespace {

// Tags that only describe the data's history or other languages stay out of
// the shapes' metadata.
bool KeepTag(const std::string& key) {
    static const char* dropped[] = {"name:", "source", "note", "fixme", "FIXME", "created_by", "wikipedia", "wikidata",
                                    "alt_name:", "old_name:"};
    for (const char* prefix : dropped)
        if (key.rfind(prefix, 0) == 0) return false;
    return true;
}

}  // namespace

std::vector<std::string> Meta(const Tags& tags) {
    std::vector<std::string> meta;
    for (const auto& [k, v] : tags)
        if (KeepTag(k)) meta.push_back(k + "=" + v);
    return meta;
}

// Leading number of a tag value ("12", "12.5 m", "4;5"); none when it has none.
std::optional<double> Number(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t start = i;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) ++i;
    if (i == start) return std::nullopt;
    try {
        double v = std::stod(text.substr(start, i - start));
        if (!std::isfinite(v)) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

Json FloatArray(const std::vector<Vec2>& points, bool xs) {
    Json a = Json::array();
    for (float f : Floats(points, xs)) a.push_back(static_cast<double>(f));
    return a;
}

Json ShapeJson(int64_t id, const std::vector<Vec2>& points, const std::vector<int>& tri, bool closed) {
    Json j = Json::object();
    j["id"] = id;
    j["x"] = FloatArray(points, true);
    j["y"] = FloatArray(points, false);
    j["tri"] = tri.empty() ? Json(nullptr) : Json(tri);
    j["lengthM"] = static_cast<double>(GroundLength(points, closed));
    return j;
}

Json HolesJson(const Polygon& polygon) {
    if (polygon.holes.empty()) return nullptr;
    Json holes = Json::array();
    for (const Ring& hole : polygon.holes) holes.push_back(ShapeJson(0, hole, {}, true));
    return holes;
}

// A point of the map: a border point, a point of interest, a water marker.
Json MarkerJson(int64_t id, const std::string& name, const std::string& type, Vec2 at, const Json& meta) {
    Json j = Json::object();
    j["name"] = name.empty() ? Json(nullptr) : Json(name);
    j["type"] = type;
    j["isBuilding"] = false;
    j["meta"] = meta;
    j["holes"] = nullptr;
    j.update(ShapeJson(id, {at}, {}, false));
    return j;
}

}  // namespace citybake::bake
