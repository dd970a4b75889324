#pragma once
// A map shape: its map id, its vertices in web-Mercator metres (x and y),
// its triangulation (indices in threes), its length and, once the city is
// built, its points in world space.
//
// Header-only apart from the registration, so that the geometry helpers below
// the map data library can take shapes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/ReflectFwd.h"
#include "mapdata/poi/IObjectOnMap.h"

struct OsmShape : IObjectOnMap {
    static void Describe(engine::ClassBuilder<OsmShape>& c);

    OsmShape() = default;
    OsmShape(const OsmShape&) = default;
    OsmShape(OsmShape&&) = default;
    OsmShape& operator=(const OsmShape&) = default;
    OsmShape& operator=(OsmShape&&) = default;
    ~OsmShape() override = default;

    std::int64_t id = 0;
    std::vector<float> x;
    std::vector<float> y;
    std::vector<int> tri;
    // Not stored: filled by the city builder.
    std::vector<engine::Vector3> worldCoordinates;
    float lengthM = 0;

    // The centre of the world coordinates (mean x, lowest y, mean z), worked
    // out on first use and kept; the origin for a shape without coordinates.
    engine::Vector3 GetPoint() override {
        if (!center) center = Centre(worldCoordinates);
        return *center;
    }
    void ResetCenter() { center.reset(); }
    void MarkFull() override { markFull = true; }
    bool GetMarkFull() override { return markFull; }
    void UnMarkFull() override { markFull = false; }
    // Frees the geometry once the city is built.
    virtual void CleanStaticLocal() {
        x = {};
        y = {};
        tri = {};
        worldCoordinates = {};
    }
    std::string GetAddress() const override { return {}; }
    std::string GetName() const override { return "osmShape_" + std::to_string(id); }

    // Shapes of any kind are equal by id (points of interest say more).
    virtual bool Equals(const OsmShape& other) const { return id == other.id; }
    virtual std::int32_t GetHashCode() const {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(id) ^
                                         static_cast<std::uint32_t>(static_cast<std::uint64_t>(id) >> 32));
    }
    bool operator==(const OsmShape& other) const { return Equals(other) && other.Equals(*this); }

    static engine::Vector3 Centre(const std::vector<engine::Vector3>& points) {
        if (points.empty()) return {};
        double sx = 0, sz = 0;
        float lowest = points.front().y;
        for (const auto& p : points) {
            sx += p.x;
            sz += p.z;
            if (p.y < lowest) lowest = p.y;
        }
        const double n = static_cast<double>(points.size());
        return {static_cast<float>(sx / n), lowest, static_cast<float>(sz / n)};
    }

private:
    std::optional<engine::Vector3> center;
    bool markFull = false;
};
