/*
 * Fills a water body's port list from the saved game and from a walk along its shore, has markers
 * made for the ports and hands them out in turn. AddPorts comes first, since SpawnPorts goes
 * through the list it leaves and draws the starting index from its size. SpawnPorts also keeps the
 * parent that AddPortObject uses later. Saved ports are in the mapper's metres and live ones in
 * scene units, so positions are converted in both directions.
 */
#include "mapdata/WaterPOI.h"

#include "app/Config.h"
#include "app/LEManager.h"
#include "engine/log/Log.h"
#include "foundation/RandomSource.h"
#include "mapdata/WaterCityHooks.h"
#include "mapdata/WaterDistrictPolygons.h"

using engine::Vector2;
using engine::Vector3;

WaterPOI::WaterPOI(WaterDistrictPolygons* waterPolygons_) : indexes(waterPolygons_), waterPolygons(waterPolygons_) {}

void WaterPOI::AddPorts(ExistingWater& existingWater, std::optional<Vector2> botLeftCorner,
                        std::optional<Vector2> topRightCorner, const WebMercatorMapper& mapper) {
    ports.clear();
    for (Vector3 saved : existingWater.ports) {
        // placePort saves the metres as x then y, while this call takes y before x; keep the two
        // in step.
        Vector3 world = mapper.toSceneSpace(saved.y, saved.x, 0);
        world.y = 0;
        ports.push_back(std::make_shared<PortPOI>(world));
    }
    // Read before any port is placed, because placePort adds to the same saved list and would turn
    // the answer true midway.
    const bool hadSavedPorts = !existingWater.ports.empty();
    const auto insidePreviousMap = [&](Vector2 p) {
        if (!botLeftCorner || !topRightCorner) return false;
        return p.x > botLeftCorner->x && p.x < topRightCorner->x && p.y > botLeftCorner->y && p.y < topRightCorner->y;
    };
    const Config& config = Config::instance();
    const float minArea = config.devConfig.game.waterConfig.waterGeometry.minWaterArea;
    const float spacing = config.devConfig.game.waterConfig.distanceBetweenPorts;
    const float width = waterPolygons->width, height = waterPolygons->height;
    const auto placePort = [&](Vector2 p) {
        ports.push_back(std::make_shared<PortPOI>(Vector3{p.x, 0, p.y}));
        const Vector2 metres = mapper.ToWorldSpace(Vector3{p.x, 0, p.y});
        existingWater.ports.push_back({metres.x, metres.y, 0});
    };
    bool placed = false;
    float running = 0;
    for (const Polygon* ring : waterPolygons->Water->GetAllPolygons()) {
        if (ring->absArea() < minArea) continue;
        const auto& pts = ring->points();
        for (std::size_t i = 1; i < pts.size(); ++i) {
            const Vector2 p = pts[i];
            if (hadSavedPorts && insidePreviousMap(mapper.ToWorldSpace(p))) continue;
            // Shore left before the next port. With a spacing of 100 and steps of 40 it goes 60,
            // 20, -20, so the port falls on the third point, 120 along. The count carries over
            // from ring to ring.
            running -= Vector2::Distance(pts[i - 1], p);
            if (running > 0) continue;
            // Scene x runs from 0 to width and y from 0 down to -height; points within half a unit
            // of that border get no port. The count stays at or below zero, so the next suitable
            // point takes it.
            if (p.x < 0.5f || p.y > -0.5f || p.x > width - 0.5f || p.y < 0.5f - height) continue;
            placePort(p);
            placed = true;
            running = spacing;
        }
    }
    if (ports.empty() && !waterPolygons->Water->points().empty()) {
        engine::Log::Error("0 ports spawned for water");
        placePort(waterPolygons->Water->points().front());
    }
    (void)placed;
}

void WaterPOI::SpawnPorts(engine::Transform* parent) {
    portsParent = parent;
    for (const auto& port : ports) SpawnPort(parent, *port, "i_port", false);
    portIndex = ports.empty() ? 0 : GameRandom::Shared().Range(0, static_cast<int>(ports.size()));
}

void WaterPOI::SpawnPort(engine::Transform* parent, IObjectOnMap& object, const std::string& icon, bool sellable) {
    if (const auto& spawn = WaterCityHooks::Get().spawnPortMarker) spawn(parent, object, icon, sellable);
}

std::shared_ptr<PortPOI> WaterPOI::AddPortObject(Vector3 worldPosition) {
    auto port = std::make_shared<PortPOI>(worldPosition);
    SpawnPort(portsParent, *port, "i_harbor", true);
    return port;
}

std::string WaterPOI::GetNearestAddress1(Vector3 point) const {
    const auto& direction = WaterCityHooks::Get().directionWord;
    const std::string word = direction ? direction(point) : std::string("center");
    return LEManager::GetFormat("text.descriptions.city_" + word, indexes.GetNearestAddress(point));
}

std::optional<Vector3> WaterPOI::NextPort() {
    if (ports.empty()) return std::nullopt;
    // Steps before reading, so the port at the starting index comes last in the first round. With
    // 3 ports, index 2 goes to 0.
    portIndex = portIndex + 1 >= static_cast<int>(ports.size()) ? 0 : portIndex + 1;
    return ports[static_cast<std::size_t>(portIndex)]->point;
}
