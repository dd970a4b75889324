/*
 * Creates small flat-coloured marker objects: the two mesh functions hand out shared shapes, and
 * Put makes a named object that shows a given mesh at a place, scale and colour.
 */
#include "devtools/overlays/DebugMarkers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/FlatShapes.h"
#include "engine/render/Mesh.h"

namespace DebugMarkers {

const std::shared_ptr<engine::Mesh>& SphereMesh() {
    // A function static is built on the first call and shared from then on, so a change to this
    // mesh would show on each marker that uses it.
    static const std::shared_ptr<engine::Mesh> mesh = engine::DiscMesh("WaterDebugSphere", 0.5f, 12);
    return mesh;
}

const std::shared_ptr<engine::Mesh>& CubeMesh() {
    static const std::shared_ptr<engine::Mesh> mesh = engine::PlateMesh("WaterDebugCube", 0.5f, 0.5f);
    return mesh;
}

engine::Handle<engine::GameObject> Put(const std::string& name, engine::Transform* parent,
                                       const std::shared_ptr<engine::Mesh>& mesh, engine::Vector3 at, float scale,
                                       engine::Color colour) {
    engine::Handle<engine::GameObject> object = engine::GameObject::Create(name, parent);
    object->transform()->SetPosition(at);
    object->transform()->SetLocalScale({scale, scale, scale});
    engine::DrawFlat(*object, mesh, colour);
    return object;
}

}  // namespace DebugMarkers
