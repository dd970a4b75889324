#pragma once
// Sets a scene of an event's incident fleeing over the city's roads towards
// a point (the farthest border road when none is given), avoiding the police
// and free to escape through the city's border. The queue that waits for it
// waits until the incident is there and its flight is set up, not until it
// arrives.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "story/actions/EventAction.h"
#include "story/services/ScenarioServices.h"

class Scene;

class MoveSceneEventAction : public IEventAction {
public:
    // mainIncident: the holder present now is kept. sceneId: which scene of
    // the incident flees; empty for the first. moveTo: the zero point for none.
    MoveSceneEventAction(std::shared_ptr<IncidentHolder>& mainIncident, std::string sceneId, engine::Vector3 moveTo,
                         ActionDelay delayBeforeExecution, bool waitForFinish);
    void Execute() override;

    // The scene of the incident that moves; none.
    static Scene* FindScene(const Incident& incident, const std::string& sceneId);
    // Starts the scene's flight; false (logged) when it cannot.
    static bool Flee(Scene& scene, engine::Vector3 moveTo);

private:
    static engine::Routine Run(std::shared_ptr<MoveSceneEventAction> self, std::shared_ptr<ScenarioEvent> hold);
    std::shared_ptr<IncidentHolder> mainIncident_;
    std::string sceneId_;
    engine::Vector3 moveTo_;
};
