#pragma once
// Static batching for a device that keeps meshes on the card: a run of draws
// that look alike (same order, texture and tint) whose meshes stood still
// since the last frame is drawn as one mesh in world space, built again only
// when a member changes.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/Matrix4x4.h"
#include "engine/render/Mesh.h"

namespace engine {

// A position-sensitive sum of a mesh's vertex, colour and uv bytes: some
// owners recolour a mesh in place without telling it.
std::uint64_t MeshContentChecksum(const Mesh& mesh);

struct StaticBatch {
    struct Member {
        const Mesh* mesh;
        int subMesh;
        std::uint64_t revision;
        const void* vertexData;
        std::uint64_t checksum;
        Matrix4x4 localToWorld;
    };
    std::vector<Member> members;
    Mesh combined;
    // Built from the members once they stood still for a frame.
    bool built = false, valid = true;
};

struct StaticBatches {
    // By scene and camera, in the order the camera's runs come.
    std::unordered_map<const void*, std::unordered_map<const void*, std::vector<StaticBatch>>> byScene;
    // Each mesh's revision when last drawn: one that moves every frame (a
    // line, a sprite) is not worth batching.
    std::unordered_map<const Mesh*, std::uint64_t> drawnRevision;
};

}  // namespace engine
