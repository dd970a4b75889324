/*
 * Serves incidents and scenes through the same two templates, and even a plain read shortens the
 * static list it is given.
 */
#include "incidents/spawner/IncidentsOnMap.h"

#include <algorithm>

#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"

namespace {

template <class T>
std::vector<T*> Live(std::vector<engine::Handle<T>>& list) {
    std::erase_if(list, [](const engine::Handle<T>& h) { return !h.Get(); });
    // The plain pointers hold only while their objects live, so fetch the list anew after a yield
    // instead of keeping it.
    std::vector<T*> out;
    for (const auto& h : list) out.push_back(h.Get());
    return out;
}

template <class T>
void Drop(std::vector<engine::Handle<T>>& list, const T* item) {
    std::erase_if(list, [item](const engine::Handle<T>& h) { return !h.Get() || h.Get() == item; });
}

}  // namespace

std::vector<Incident*> IncidentsOnMap::LiveIncidents() { return Live(incidents); }
std::vector<Scene*> IncidentsOnMap::LiveScenes() { return Live(scenes); }
void IncidentsOnMap::Remove(const Incident* incident) { Drop(incidents, incident); }
void IncidentsOnMap::Remove(const Scene* scene) { Drop(scenes, scene); }

void IncidentsOnMap::Clear() {
    incidents.clear();
    scenes.clear();
    // The finished counts go with the lists here, while MapDutyIncidents::ClearIncidents leaves
    // them alone.
    resolved = failed = timedOut = 0;
}
