#pragma once
// The duty's incidents and scene markers on the map, in spawn order: what the
// duty controller's end test, bulk endings and orders see through the duty's
// incident seam. Entries whose object is gone are skipped and dropped.
// Main thread only.
#include <vector>

#include "engine/core/Object.h"

class Incident;
class Scene;

struct IncidentsOnMap {
    static inline std::vector<engine::Handle<Incident>> incidents;
    static inline std::vector<engine::Handle<Scene>> scenes;
    // Counts of finished incidents of the duty, for the scenes report.
    static inline int resolved = 0, failed = 0, timedOut = 0;

    static std::vector<Incident*> LiveIncidents();
    static std::vector<Scene*> LiveScenes();
    static void Remove(const Incident* incident);
    static void Remove(const Scene* scene);
    static void Clear();
};
