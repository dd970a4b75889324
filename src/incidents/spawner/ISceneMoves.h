#pragma once
// How the spawner sets off a scene that heads for a point of a kind: the
// story's scene moves drive it there on the roads, over the water or fleeing
// from the police, and time it out where it arrives. Until they are installed
// the scene stands (and says so). Main thread only.
#include "engine/core/Math.h"
#include "engine/core/Seam.h"

class Incident;
class Scene;

class ISceneMoves {
public:
    virtual ~ISceneMoves() = default;
    // The marker's scene of its incident parent sets off for target.
    virtual void MoveToPoint(Incident& parent, Scene& marker, engine::Vector3 target, bool runningAway, bool onWater);
};

struct SceneMoves {
    static Seam<ISceneMoves> moves;
};
