/*
 * Builds small records in memory whose values follow from the ids and sizes passed in, so a test
 * can work out what to expect. City() and Water() assemble the smaller builders' results into
 * whole tiles, with null entries in some lists. Each call allocates new records, so changing one
 * sample leaves the next untouched.
 */
#pragma once
// Records with every kind of field filled, for the codec and merge tests.
#include <memory>

#include "mapdata/tiles/CityData.h"
#include "mapdata/tiles/WaterData.h"

namespace tilesamples {

inline std::shared_ptr<OsmBuilding> Building(std::int64_t id) {
    auto b = std::make_shared<OsmBuilding>();
    b->id = id;
    // Points 0 to 3 are the outer rectangle and points 4 to 6 repeat the hole's triangle, which
    // the last triple of tri indexes.
    b->x = {0.5f, 10.25f, 10.25f, 0.5f, 3, 4, 4};
    b->y = {0.5f, 0.5f, 8, 8, 3, 3, 4};
    b->tri = {0, 1, 2, 0, 2, 3, 4, 5, 6};
    b->lengthM = 37.5f;
    b->meta = {"building=yes", "levels=4"};
    b->holes = std::make_shared<std::vector<OsmShape>>(1);
    (*b->holes)[0].id = id + 1;
    (*b->holes)[0].x = {3, 4, 4};
    (*b->holes)[0].y = {3, 3, 4};
    b->height = 12.5f;
    b->address = "Avenue de la Costa " + std::to_string(id);
    b->amenity = id % 2 ? "school" : "";
    return b;
}

inline std::shared_ptr<OsmRoute> Road(std::int64_t id) {
    auto r = std::make_shared<OsmRoute>();
    r->id = id;
    r->x = {1, 2, 3.5f};
    r->y = {-1, -2, -3.5f};
    r->lengthM = 120;
    // Too large for 32 bits, so a narrowed field shows; target covers the negative side.
    r->source = 1000000000000 + id;
    r->target = -5;
    r->isBridge = id % 3 == 0;
    // Parity picks the variant: road 41 gets 30000 and a name, road 42 gets -1 and an empty name.
    r->roadClass = static_cast<std::int16_t>(id % 2 ? 30000 : -1);
    r->name = id % 2 ? "Boulevard du Larvotto" : "";
    r->meta = {"highway=secondary"};
    return r;
}

inline std::shared_ptr<OsmPOI> Poi(std::int64_t id, bool building) {
    auto p = std::make_shared<OsmPOI>();
    p->id = id;
    p->x = {5};
    p->y = {6};
    p->name = "Centre Hospitalier";
    p->type = "hospital";
    p->isBuilding = building;
    return p;
}

inline std::shared_ptr<MinigridData> Grid(int resolution, int rows, int cols, double base) {
    auto g = std::make_shared<MinigridData>();
    g->resolution = resolution;
    g->fireFuel.assign(rows, std::vector<double>(cols));
    g->fireInitEnergy.assign(rows, std::vector<double>(cols));
    g->hasWater.assign(rows, std::vector<std::int32_t>(cols));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Cells differ from each other while cols is at most 10: with base 1.5, row 1, column
            // 2 holds 13.5, its energy is -4.5 and its water flag 1.
            g->fireFuel[r][c] = base + r * 10 + c;
            g->fireInitEnergy[r][c] = -(base + r * 10 + c) / 3;
            g->hasWater[r][c] = (r + c) % 2;
        }
    return g;
}

// Unregistered: a sample, not a decoded tile.
inline std::shared_ptr<CityData> City() {
    auto c = std::make_shared<CityData>();
    c->buildings = {Building(7), nullptr, Building(8)};
    c->highways = {Road(41), Road(42)};
    auto site = std::make_shared<OsmPolygon>();
    site->id = 90;
    site->x = {0, 1, 1};
    site->y = {0, 0, 1};
    site->tri = {0, 1, 2};
    c->constructionAreas = {site};
    c->poi = {Poi(300, true), Poi(301, false)};
    c->minigridData = Grid(4, 2, 3, 1.5);
    // The middle value is 2^32, which 32 bits would cut to 0.
    c->intersectingAreas = {17, 4294967296LL, -3};
    return c;
}

inline std::shared_ptr<WaterData> Water() {
    auto w = std::make_shared<WaterData>();
    auto lake = std::make_shared<OsmPolygon>();
    lake->id = 11;
    lake->x = {0, 1, 1};
    lake->y = {0, 0, 1};
    w->water = {lake};
    w->beaches = {Poi(12, false)};
    // The same lake object is also in water, so a change made through one list shows in the other.
    w->sea = {lake, nullptr};
    auto river = std::make_shared<OsmNamedPolygon>();
    river->id = 13;
    river->name = "Le Vallon";
    river->x = {2, 3};
    river->y = {2, 3};
    w->rivers = {river};
    return w;
}

}  // namespace tilesamples
