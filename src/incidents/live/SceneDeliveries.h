#pragma once
// Where a squad delivers the people it carried away from one scene. It mostly
// arrives after the scene ended: the marker and its stage are gone, and the
// incident too once that was its last scene. The carried people keep this,
// which holds the incident by handle and the scene weakly, with a snapshot of
// the incident for the duty's counter: each delivery counts once, on the
// scene while it lives and in the duty's statistics.
#include <memory>

#include "engine/core/Object.h"
#include "model/squads/Squad.h"

class Incident;
class IncidentScene;
class IStatisticsIncident;

class SceneDeliveries : public ITransportScene {
public:
    // Without an incident, only the scene counts its people.
    SceneDeliveries(Incident* incident, const std::shared_ptr<IncidentScene>& scene);

    void TransportedToHospital(int count) override;
    void TransportedToPoliceStation(int count) override;

private:
    engine::Handle<Incident> incident_;
    std::weak_ptr<IncidentScene> scene_;
    // Made with an incident: the incident as the statistics know it, for
    // after its end.
    std::shared_ptr<IStatisticsIncident> finished_;
};
