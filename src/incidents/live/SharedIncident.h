#pragma once
// An incident handed out by shared pointer: the component stays owned by its
// game object; the pointer carries a handle, so a destroyed incident reads as gone.
#include <memory>

#include "engine/core/Object.h"
#include "incidents/live/Incident.h"

struct IncidentKeeper {
    engine::Handle<Incident> handle;
    void operator()(Incident*) const {}
};

inline std::shared_ptr<Incident> ShareIncident(Incident* incident) {
    return std::shared_ptr<Incident>(incident, IncidentKeeper{engine::Handle<Incident>(incident)});
}

// The handle a shared incident carries; none for a pointer made otherwise.
inline engine::Handle<Incident> HandleOf(const std::shared_ptr<Incident>& incident) {
    const IncidentKeeper* keeper = incident ? std::get_deleter<IncidentKeeper>(incident) : nullptr;
    return keeper ? keeper->handle : engine::Handle<Incident>();
}

// The incident a shared pointer names while it exists: a destroyed one reads
// as gone, a bare pointer (no keeper) as it is.
inline Incident* LiveIncident(const std::shared_ptr<Incident>& incident) {
    if (!incident) return nullptr;
    if (std::get_deleter<IncidentKeeper>(incident)) return HandleOf(incident).Get();
    return incident.get();
}
