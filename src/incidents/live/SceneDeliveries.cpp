/*
 * Counts delivered people on the scene while its weak pointer still locks, then in one further
 * place: on the incident if its handle still resolves, otherwise in the snapshot.
 */
#include "incidents/live/SceneDeliveries.h"

#include "incidents/live/Incident.h"
#include "incidents/live/IncidentScene.h"

// The snapshot has to be taken now, as a later delivery may find no incident to copy from.
SceneDeliveries::SceneDeliveries(Incident* incident, const std::shared_ptr<IncidentScene>& scene)
    : incident_(incident), scene_(scene), finished_(incident ? Incident::Snapshot(*incident) : nullptr) {}

void SceneDeliveries::TransportedToHospital(int count) {
    if (std::shared_ptr<IncidentScene> scene = scene_.lock()) scene->DeliveredToHospital(count);
    if (Incident* incident = incident_.Get())
        incident->TransportedToHospital(count);
    else if (finished_)
        Incident::CountDelivered(*finished_, count, 0);
}

void SceneDeliveries::TransportedToPoliceStation(int count) {
    if (std::shared_ptr<IncidentScene> scene = scene_.lock()) scene->DeliveredToJail(count);
    if (Incident* incident = incident_.Get())
        incident->TransportedToJail(count);
    else if (finished_)
        Incident::CountDelivered(*finished_, 0, count);
}
