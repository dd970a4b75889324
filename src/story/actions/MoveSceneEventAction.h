#pragma once
// Sets a scene of an event's incident in motion over the city: fleeing from
// the police (free to escape through the city's border), flying straight,
// sailing on the water graph or driving on the roads, towards a point, the
// first scene of another incident or, with neither, the border road farthest
// from the scene, once the incident and a scene of it are on the map (a
// call's scene comes when its caller has been talked through). The queue
// that waits for it waits until then and the movement is set up, not until
// it arrives: arrival is told through the finish action, run each time the
// movement's runner reports a finished task.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "incidents/spawner/ISceneMoves.h"
#include "story/actions/EventAction.h"
#include "story/services/ScenarioServices.h"

class Scene;

class MoveSceneEventAction : public IEventAction {
public:
    // How the scene moves; the first flag set among isRunningAway, canFly and
    // isOnWater chooses the way, none of them the roads.
    struct Move {
        // The target is this incident's first scene when it holds one.
        std::shared_ptr<IncidentHolder> moveToIncident;
        std::function<void()> onFinish;
        ActionDelay delayBeforeExecution;
        bool canFly = false;
        bool isRunningAway = false;
        bool drawPath = false;
        // World units per second; flights only.
        float speed = 5;
        // The zero point for none.
        engine::Vector3 moveTo;
        // The incident of the call being talked through moves (into the holder).
        bool useCallScene = false;
        bool waitForFinish = false;
        // Empty for the incident's first scene.
        std::string sceneId;
        // A flight lasts this long in game seconds instead of going at its speed.
        std::optional<float> timeFly;
        bool isOnWater = false;
    };

    // mainIncident: the holder present now is kept (one is made when empty).
    MoveSceneEventAction(std::shared_ptr<IncidentHolder>& mainIncident, Move move);
    void Execute() override;
    void MoveFinish();

    // The scene of the incident that moves; none.
    static Scene* FindScene(const Incident& incident, const std::string& sceneId);

private:
    static engine::Routine Run(std::shared_ptr<MoveSceneEventAction> self, std::shared_ptr<ScenarioEvent> hold);
    // Gives the scene its movement and queues the way there; false (logged) when it cannot.
    bool StartMoving(Scene& scene);
    engine::Vector3 Target(const Scene& scene) const;
    std::shared_ptr<IncidentHolder> mainIncident_;
    Move move_;
};

// The spawner's scenes that head for a point: each sets off at once and times
// out where it arrives.
class SpawnedSceneMoves : public ISceneMoves {
public:
    void MoveToPoint(Incident& parent, Scene& marker, engine::Vector3 target, bool runningAway, bool onWater) override;
};
