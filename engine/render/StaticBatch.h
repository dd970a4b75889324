#pragma once
// Static batching for a device that keeps meshes on the card: a run of
// consecutive draws that sample one texture (or pictures that are neighbours
// in one atlas page) whose meshes stood still since the last frame is drawn as
// one mesh in world space, in the same order, with each member's tint taken
// into its colours; built again only when a member changes.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/Matrix4x4.h"
#include "engine/render/Mesh.h"

namespace engine {

class RenderTexture;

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
        // Where its picture sat in the atlas page when built (x, y; none: -1).
        int atlasX, atlasY;
        Color tint;  // taken into the combined mesh's colours
    };
    std::vector<Member> members;
    Mesh combined;
    // Built from the members once they stood still for a frame.
    bool built = false, valid = true;
    // The members' pictures are atlas neighbours: the combined mesh's
    // texture coordinates are the page's.
    bool inAtlasPage = false;
};

// A camera's still layer: the run of draws its frame starts with that are
// the same as in the frame before (the map under the moving marks), drawn
// once into a picture of the window's size and copied in while it stays so.
// A software rasteriser pays for every textured layer over the window; a
// copy costs about one flat one.
struct StillLayer {
    std::shared_ptr<RenderTexture> picture;
    // What the layer was drawn from (its draws, their contents, pictures and
    // the camera's view), and whether picture holds it.
    std::uint64_t key = 0;
    bool built = false;
    std::size_t draws = 0;    // how many of the frame's first draws it holds
    std::size_t batches = 0;  // the camera's batches its draws use
};

struct StaticBatches {
    // By scene and camera, in the order the camera's runs come.
    std::unordered_map<const void*, std::unordered_map<const void*, std::vector<StaticBatch>>> byScene;
    // Each mesh's revision when last drawn: one that moves every frame (a
    // line, a sprite) is not worth batching.
    std::unordered_map<const Mesh*, std::uint64_t> drawnRevision;
    // By camera, what its last frame drew (mesh, place, tint and texture,
    // hashed): a draw not among them moved or changed, and a batch holding
    // it would be built again every frame. Sorted vectors rather than sets:
    // thousands of draws a frame, and a set allocated a node for each. The
    // same hashes in the frame's order too: most draws come where they came
    // in the frame before, and one found there needs no search.
    struct Drawn {
        std::vector<std::uint64_t> sorted, inOrder;
    };
    std::unordered_map<const void*, Drawn> drawnByCamera;
    std::vector<std::uint64_t> drawnNow;
    std::vector<char> still;  // per draw of the camera's frame
    std::vector<std::uint64_t> drawnHashes;  // per draw of the camera's frame
    std::unordered_map<const void*, StillLayer> stillLayers;  // by camera
    // Each mesh's revision when its colours were last looked at, and whether
    // every one of them was opaque.
    std::unordered_map<const Mesh*, std::pair<std::uint64_t, bool>> opaqueColours;
};

}  // namespace engine
