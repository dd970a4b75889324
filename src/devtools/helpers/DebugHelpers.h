#pragma once
// Small scene components developers drive from the console or place in a
// scene: a keyboard mover, a sphere marker and the road graph's path-search
// stress run.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/path/Path.h"
#include "foundation/updates/SceneSingleton.h"

namespace engine {
class Seeker;
}

// Moves its object over the map plane by the keys W, A, S and D (through the
// game's input layer, so nothing moves while key input is blocked).
class DebugClicker : public engine::Component {
public:
    // World units per second.
    float cameraSpeed = 2;

    void Update() override;
};

// A radius around its object for the scene editor's view; the running game
// draws nothing for it.
class GizmoSphere : public engine::Component {
public:
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }

    float radius = 1.0f;
};

// Path searches between road nodes, one after another: an endless random run
// that stops at the first out-of-memory answer, or one search between two
// given nodes.
class SeekerDrone : public SceneSingleton<SeekerDrone> {
public:
    // The scene's drone, made on a new object when there is none.
    static SeekerDrone& InScene();

    void StartSearching();
    // Nothing when either id is no node of the road graph.
    void StartSearchSpecificNodes(int64_t fromId, int64_t toId);

    int64_t searchesDone = 0;
    bool searching = false;

private:
    void Search(int64_t fromId, int64_t toId, bool followUp);
    engine::Seeker& Requester();
    // Bumped by each new start, so that an answer of an aborted run starts nothing.
    int64_t run_ = 0;
};

