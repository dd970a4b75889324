#pragma once
// Free places for incident scenes near a point: on the path graphs, in no
// burning fire cell, and where no scene of a live incident already stands.
// Main thread only.
#include <functional>
#include <optional>

#include "engine/core/Math.h"

class IncidentLocation {
public:
    // The smallest distance from the point at which a random place is tried.
    static constexpr float MIN_INCIDENT_DISTANCE = 0.05f;
    static constexpr int MAX_TRIES = 51;

    // What the places are checked against: the area-fire grid's burning
    // cells and the path graphs' nearest point (the running game's by
    // default; tests replace them).
    struct Sources {
        std::function<bool(engine::Vector3)> burning;
        std::function<engine::Vector3(engine::Vector3)> nearestPath;
    };
    static Sources& sources();

    static bool CanSpawnAt(engine::Vector3 position);
    static engine::Vector3 GetNearestPath(engine::Vector3 position);
    static std::optional<engine::Vector3> RandomPositionNear(engine::Vector3 position, float maxDistance);
};
