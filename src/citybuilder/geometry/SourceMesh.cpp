/*
 * Runs the mesh build as nested routines: Start launches StartRoutineBody, which waits for
 * CreateMesh2, which waits for MeshAddOns::Mesh. Awake has to come first, because both routines
 * use the components it looks up. The collider step comes after the build, since it takes the mesh
 * from the filter.
 */
#include "citybuilder/geometry/SourceMesh.h"

#include "citybuilder/geometry/MeshAddOns.h"
#include "engine/core/FrameBudget.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"

namespace Source {

void Mesh::Awake() {
    polygonSource = GetComponent<Polygon>();
    meshOutput = GetComponent<engine::MeshFilter>();
}

void Mesh::Start() { StartRoutine(StartRoutineBody()); }

engine::Routine Mesh::StartRoutineBody() {
    i = 2;
    engine::FrameBudget budget;
    if (!meshOutput) {
        engine::Log::Warning("Game object " + name() +
                             " has no mesh output component for the polygon mesh; the object is disabled");
        gameObject()->SetActive(false);
        co_return;
    }
    if (polygonSource) polygon = polygonSource->polygon();
    if (update == UpdateMode::AtCreation) {
        i = 3;
        co_yield CreateMesh2();
        i = 4;
    }
    if (budget.Spent()) {
        co_yield nullptr;
        budget.Restart();
    }
    if (endStartAddMeshColider && meshOutput && meshOutput->sharedMesh) {
        auto* collider = gameObject()->AddComponent<engine::MeshCollider>();
        collider->sharedMesh = meshOutput->sharedMesh;
    }
    // Set whenever the routine gets this far, in every update mode and even if no mesh resulted;
    // only a missing mesh filter prevents it.
    meshCreated = true;
}

engine::Routine Mesh::CreateMesh2() {
    i = 4;
    if (polygonSource) polygon = polygonSource->polygon();
    auto respons = std::make_shared<MeshAddOns::MeshRespons>();
    co_yield MeshAddOns::Mesh(polygon, respons, color, triangulator, "");
    i = 5;
    // With no polygon or a failed triangulation the response is still empty, and that empty mesh
    // replaces whatever the filter held.
    if (meshOutput) meshOutput->sharedMesh = respons->mesh;
}

}  // namespace Source
