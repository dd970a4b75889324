/*
 * Draws a road direction as a row of segment objects, one per congestion cell. InitLazy only
 * remembers the route, and the mesh is generated when the first segment is spawned; InitEager
 * receives a finished mesh. UpdateDisplay drives the rest: it respawns the segments when the cell
 * count changes, copies each cell's value into its segment and lets the shared look draw it.
 * TrafficConnection has to be set before that, and its road must stay alive, since the pointer is
 * not owned.
 */
#include "citybuilder/traffic/TrafficScaler.h"

#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "citybuilder/builder/PreparedMesh.h"
#include "citybuilder/builder/Ways.h"
#include "citybuilder/traffic/TrafficSegment.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"
#include "mapdata/roads/NavConnection.h"

TrafficScaler::~TrafficScaler() { DestroySegments(); }

void TrafficScaler::InitLazy(engine::Transform* p, std::shared_ptr<OsmRoute> r, bool reverse) {
    parent = p;
    route = std::move(r);
    isReverse = reverse;
}

void TrafficScaler::InitEager(engine::Transform* p, std::string n, std::shared_ptr<engine::Mesh> roadMesh,
                              const PreparedMesh& prepared, bool reverse) {
    parent = p;
    name = std::move(n);
    RoadMesh = std::move(roadMesh);
    WayMeshLength = prepared.Length();
    position = prepared.Translate;
    isReverse = reverse;
}

// Sets mesh, length, position and name together. When no mesh results, RoadMesh stays empty, so
// the next spawned segment tries again.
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

// The handles are cleared after the objects are destroyed, which leaves the size at 0 and makes
// the next UpdateDisplay spawn afresh if the road has cells.
void TrafficScaler::DestroySegments() {
    for (auto& segment : segments)
        if (segment) engine::Object::Destroy(segment);
    segments.clear();
}

TrafficSegment* TrafficScaler::Segment(std::size_t i) const {
    return i < segments.size() && segments[i] ? segments[i]->GetComponent<TrafficSegment>() : nullptr;
}

void TrafficScaler::UpdateDisplay(bool isFlood) {
    if (!TrafficConnection) return;
    const std::vector<float>& cells = TrafficConnection->congestion;
    const int count = static_cast<int>(cells.size());
    // Segments are rebuilt as a whole, not added one by one, because each stores the total count:
    // going from 3 cells to 4 destroys three and spawns four.
    if (segments.size() != cells.size()) {
        DestroySegments();
        for (int i = 0; i < count; ++i) {
            TrafficSegment* segment = SpawnSegment(i, count);
            // An empty handle keeps its slot, so segment i still matches cell i.
            segments.emplace_back(segment ? engine::Handle<engine::GameObject>(segment->gameObject())
                                          : engine::Handle<engine::GameObject>());
        }
        if (count == 0) return;
    }
    for (int i = 0; i < count; ++i) {
        TrafficSegment* segment = Segment(static_cast<std::size_t>(i));
        if (!segment) continue;
        segment->CongestionForward = cells[static_cast<std::size_t>(i)];
        TrafficSegment::Look().UpdateDisplayFast(*segment, isFlood);
    }
}

TrafficSegment* TrafficScaler::SpawnSegment(int index, int count) {
    // Must come before the name and position are read below, since a lazy scaler gets both from
    // the generated mesh.
    SetupRoadMeshIfNeeded();
    const DevConfig& config = DevSection<DevConfig>();
    const std::string objectName =
        config.optimizationConfig.giveNameForObjectInCity ? name + "-" + std::to_string(index) : std::string();
    engine::Handle<engine::GameObject> object = engine::GameObject::Create(objectName, parent);
    object->transform()->SetPosition(position);
    object->layer = layer;
    auto* renderer = object->AddComponent<engine::MeshRendererComponent>();
    (*renderer)->mesh = RoadMesh;
    auto* segment = object->AddComponent<TrafficSegment>();
    const WayCongestionDisplayMode configured = config.trafficConfig.DisplayMode;
    // The mode is static, so each spawn sets it for all segments, not just this one.
    TrafficSegment::mode =
        configured == WayCongestionDisplayMode::NONE ? WayCongestionDisplayMode::DEBUG : configured;
    segment->highway = TrafficConnection;
    segment->uvLength = WayMeshLength;
    const float cells = TrafficConnection && !TrafficConnection->congestion.empty()
                            ? static_cast<float>(TrafficConnection->congestion.size())
                            : 1.0f;
    // The road's capacity is split evenly over its cells: 60 cars over 4 cells gives 15 for each
    // segment.
    segment->roadCapacityLimit = TrafficConnection ? TrafficConnection->roadCapacity / cells : 0.0f;
    segment->SetSegment(index, count);
    return segment;
}

// Reaches only segments that already exist; it spawns none.
void TrafficScaler::SetShown(bool shown) {
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (TrafficSegment* segment = Segment(i)) {
            segment->shown = shown;
            TrafficSegment::Look().ShowTrafficTexture(*segment, shown);
        }
    }
}

// One enabled renderer on an active object is enough; without segments the answer is false.
bool TrafficScaler::IsVisible() const {
    for (const auto& object : segments) {
        if (!object) continue;
        auto* renderer = object->GetComponent<engine::MeshRendererComponent>();
        if (renderer && (*renderer)->enabled && object->activeInHierarchy()) return true;
    }
    return false;
}
