#pragma once
// Turns the polygon of the polygon source beside it into a filled mesh on
// the same object's mesh filter, once, in a start routine spread over
// frames; optionally adds a collider made from the finished mesh.
#include <cstdint>
#include <memory>

#include "citybuilder/geometry/SourcePolygon.h"
#include "citybuilder/geometry/Triangulator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class MeshFilter;
}

namespace Source {

class Mesh : public engine::Component {
public:
    enum class UpdateMode { AtCreation = 0, EachFrame = 1, EachFrameLate = 2 };

    TriangulatorType triangulator = TriangulatorType::Dwyer;
    engine::Color color = engine::Color::White();
    // The mesh is built only in AtCreation.
    UpdateMode update = UpdateMode::AtCreation;
    Polygon* polygonSource = nullptr;
    ::Polygon::Ptr polygon;
    engine::MeshFilter* meshOutput = nullptr;
    bool endStartAddMeshColider = false;
    // Progress: 2 starting, 3 building, 4 in the build step, 5 mesh handed over.
    std::int32_t i = 0;
    bool meshCreated = false;

    // Finds the polygon source and the mesh filter of its own object.
    void Awake() override;
    void Start() override;
    engine::Routine CreateMesh2();

private:
    engine::Routine StartRoutineBody();
};

}  // namespace Source
