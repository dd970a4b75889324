/*
 * Picks a spot for an incident scene by drawing random points around a centre, snapping each to
 * the path graphs and keeping the first that passes the free-place check. The fire and path
 * lookups go through one shared, replaceable pair of functions, while live incidents are read
 * directly. Nothing is reserved, so a returned place counts as taken only once a live incident has
 * a scene there.
 */
#include "incidents/generation/IncidentLocation.h"

#include <cmath>

#include "city/grids/BigFireGrid.h"
#include "city/grids/GridsParent.h"
#include "engine/path/Pathfinder.h"
#include "foundation/maths/MathUtils.h"
#include "foundation/random/RandomSource.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentsOnMap.h"

namespace {

// Without a grids parent or a fire grid, no cell counts as burning.
bool CellBurns(engine::Vector3 position) {
    GridsParent* grids = GridsParent::instance();
    const BigFireGrid* fire = grids ? grids->FireGrid.get() : nullptr;
    return fire && fire->GetFire(fire->FireGridCell(position)) > 0;
}

engine::Vector3 NearestOnGraphs(engine::Vector3 position) {
    engine::Pathfinder* pathfinder = engine::Pathfinder::Active();
    if (!pathfinder) return position;
    const engine::NNResult nearest = pathfinder->GetNearest(position);
    return nearest ? nearest.position : position;
}

}  // namespace

IncidentLocation::Sources& IncidentLocation::sources() {
    static Sources s{CellBurns, NearestOnGraphs};
    return s;
}

// An empty burning function skips the fire check. The 0.001 tolerance rejects practically the same
// point only, so scenes may stand close together.
bool IncidentLocation::CanSpawnAt(engine::Vector3 position) {
    if (sources().burning && sources().burning(position)) return false;
    for (Incident* incident : IncidentsOnMap::LiveIncidents()) {
        if (!incident->incidentInstance) continue;
        for (const auto& scene : incident->incidentInstance->Scenes) {
            if (!scene || !scene->location) continue;
            const engine::Vector3 at = scene->location->position;
            // The height is not compared.
            if (MathUtils::CompareFloat(at.x, position.x, 0.001f) && MathUtils::CompareFloat(at.z, position.z, 0.001f)) return false;
        }
    }
    return true;
}

engine::Vector3 IncidentLocation::GetNearestPath(engine::Vector3 position) {
    return sources().nearestPath ? sources().nearestPath(position) : position;
}

std::optional<engine::Vector3> IncidentLocation::RandomPositionNear(engine::Vector3 position, float maxDistance) {
    IRandomSource& random = GameRandom::Shared();
    for (int i = 0; i < MAX_TRIES; ++i) {
        // The two radii are drawn separately, so the offset is not on a circle: at 90 degrees with
        // r1 = 4 and r2 = 9, x moves by 4 and z by about 0.
        const float angle = static_cast<float>(random.Range(0, 361)) * 3.14159265f / 180.0f;
        const float r1 = random.Range(MIN_INCIDENT_DISTANCE, maxDistance);
        const float r2 = random.Range(MIN_INCIDENT_DISTANCE, maxDistance);
        const engine::Vector3 candidate =
            GetNearestPath({position.x + std::sin(angle) * r1, 0, position.z + std::cos(angle) * r2});
        // The check runs on the snapped point, since different draws can land on the same graph
        // position.
        if (CanSpawnAt(candidate)) return candidate;
    }
    return std::nullopt;
}
