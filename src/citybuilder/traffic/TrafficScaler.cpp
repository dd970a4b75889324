#include "citybuilder/traffic/TrafficScaler.h"

#include "citybuilder/builder/Ways.h"
#include "engine/log/Log.h"
#include "engine/render/Mesh.h"

void TrafficScaler::InitLazy(engine::Transform* p, std::shared_ptr<OsmRoute> r, bool reverse) {
    parent = p;
    route = std::move(r);
    isReverse = reverse;
}

void TrafficScaler::SetupRoadMeshIfNeeded() {
    if (RoadMesh) return;
    std::optional<PreparedMesh> mesh;
    if (route) mesh = Ways::GenerateMesh(*route, "", 0.02f, 0, 1, -1, 1);
    if (!mesh) {
        engine::Log::Warning("TraficScaler mesh is null");
        return;
    }
    RoadMesh = mesh->ToSceneMesh();
    RoadMesh->RecalculateBounds();
    WayMeshLength = mesh->Length();
    position = mesh->Translate;
    name = mesh->Name();
}
