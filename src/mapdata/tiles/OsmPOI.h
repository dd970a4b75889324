#pragma once
// A point of interest of the map: a named place of a kind ("police",
// "hospital", "school", ...), a single point or a building outline.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/reflect/ReflectFwd.h"
#include "mapdata/tiles/OsmPolygon.h"

namespace engine {
class GameObject;
}

struct OsmPOI : OsmPolygon {
    static void Describe(engine::ClassBuilder<OsmPOI>& c);

    std::string name;
    std::string type;
    bool isBuilding = false;
    // Not stored: the marker object of the point on the map, once made.
    engine::Handle<engine::GameObject> poiObject;

    std::string GetAddress() const override { return name; }
    std::string GetName() const override { return type + "_" + std::to_string(id); }

    // Another point of interest with the same id, kind and building flag; two
    // points without a kind are of the same kind.
    bool Equals(const OsmShape& other) const override {
        const auto* poi = dynamic_cast<const OsmPOI*>(&other);
        return poi && poi->id == id && poi->isBuilding == isBuilding && poi->type == type;
    }
    std::int32_t GetHashCode() const override {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(OsmShape::GetHashCode()) + (isBuilding ? 1u : 0u));
    }
};
