/*
 * Judges incidents by the live registry as well as by their pointer: FirstLiveScene picks a scene
 * from one, and WhileLive waits on a holder.
 */
#include "story/events/EventIncidents.h"

#include "incidents/live/Incident.h"

namespace EventIncidents {

Scene* FirstLiveScene(const std::shared_ptr<Incident>& incident) {
    if (!incident || !ScenarioServices::Incidents().IsLive(*incident)) return nullptr;
    std::vector<Scene*> scenes = incident->GetScenes();
    return scenes.empty() ? nullptr : scenes.front();
}

engine::Routine WhileLive(std::shared_ptr<IncidentHolder> holder) {
    auto placed = [holder] { return holder->HasValue(); };
    // Without this first wait, a holder not yet filled would count as gone and end the routine at
    // once.
    co_yield engine::WaitUntil(placed);
    auto gone = [holder] {
        return !holder->responseObject || !ScenarioServices::Incidents().IsLive(*holder->responseObject);
    };
    co_yield engine::WaitUntil(gone);
}

}  // namespace EventIncidents
