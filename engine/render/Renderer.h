#pragma once
// Things that draw: meshes, sprites and thick lines. Each renderer has a
// world matrix set by its owner, a layer for camera culling, a sorting order,
// materials and an optional property block that overrides them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Mesh.h"

namespace engine {

class Texture;
class Sprite;

// One mesh draw handed to the render scene.
struct DrawItem {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    Matrix4x4 localToWorld;
    ResolvedProperties properties;
    // Overrides the material's main texture when set; held by the renderer
    // all frame (a count taken and dropped per draw showed in the frame's
    // profile).
    Texture* texture = nullptr;
    int renderOrder = Material::kGeometryQueue;
    int sortingOrder = 0;
    bool cullBackFaces = false;
    bool glow = false;  // on one of the camera's glow layers
    // Its mesh is written again at every collection (a sprite's quad): it is
    // never the same as in the frame before, so a device never keeps it nor
    // batches it, and the scene streams it without asking.
    bool remadeEachFrame = false;
    // Looked up once a frame by the scene, before its draws ask for them
    // several times each: the tint (_Color × _Tint), the texture drawn with,
    // and whether the material shades it by channels.
    Color tint = Color::White();
    Texture* drawnTexture = nullptr;
    bool channelShaded = false;
    // A sprite's quad in its object's plane (z 0), the same as its mesh:
    // corners (x0, y0) to (x1, y1) with texture coordinates uv0 to uv1 and
    // one colour. The scene streams a quad from here, without reading the
    // mesh's arrays, which lie elsewhere on the heap for each sprite.
    struct Quad {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        Vector2 uv0, uv1;
        Color32 color;
        bool operator==(const Quad&) const = default;
    };
    bool isQuad = false;
    Quad quad;
};

// The triangles of a sprite's quad: corners lower left, lower right, upper
// left, upper right.
inline constexpr int kQuadIndices[6] = {0, 3, 1, 3, 0, 2};

class Renderer {
public:
    virtual ~Renderer() = default;

    bool enabled = true;
    int layer = 0;  // 0..31, tested against a camera's culling mask
    int sortingOrder = 0;
    // Triangles seen from behind are not drawn. The device has no depth
    // buffer, so a closed convex mesh (a globe, a box) needs this to show
    // only its near side.
    bool cullBackFaces = false;
    Matrix4x4 localToWorldMatrix;
    std::vector<std::shared_ptr<Material>> materials;
    MaterialPropertyBlock propertyBlock;

    std::shared_ptr<Material> material() const { return materials.empty() ? nullptr : materials.front(); }
    void SetMaterial(std::shared_ptr<Material> m) { materials = {std::move(m)}; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock = block; }

    // Appends this renderer's draws; nothing when it has nothing to draw.
    virtual void Collect(std::vector<DrawItem>& out) = 0;
    // What its next collection reads first beyond the renderer itself (a
    // sprite's record and its picture), for the scene to ask for ahead of
    // it; hints only, never read through.
    const void* const* readAhead() const { return readAhead_; }

protected:
    const Material* MaterialFor(int subMesh) const;
    const void* readAhead_[2] = {};
    // The render order properties give (the block's, else the material's
    // value, else the material's queue); blockSetsIt says whether the block
    // gave it. What the block and material hold is read again only when
    // their stamps moved: each is a search by name, for every draw a frame.
    int RenderOrderOf(const ResolvedProperties& properties, bool* blockSetsIt = nullptr) const;

private:
    struct OrderRead {
        std::uint64_t blockStamp = 0, materialStamp = 0;  // 0: none
        std::optional<float> block, material;
    };
    mutable OrderRead orderRead_;
};

class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;
    void Collect(std::vector<DrawItem>& out) override;
};

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    void Collect(std::vector<DrawItem>& out) override;

private:
    // The mesh is written again only when the quad changed (rect, pivot,
    // flips, colour): most sprites look the same every frame. Beside the
    // fields a frame reads, before the mesh.
    bool quadWritten_ = false;
    DrawItem::Quad written_;
    Mesh quad_;
};

// A thick polyline; with loop the last point joins the first. Neighbouring
// segments share their corner vertices (mitred joins, capped at four times
// the half width so sharp turns do not spike).
class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f, widthMultiplier = 1.0f;
    Color startColor = Color::White(), endColor = Color::White();
    // The line lies in the plane with this normal (the ground by default).
    Vector3 normal = Vector3::Up();
    // The positions are world points, not points of the object's space: a
    // route stays where it lies while the unit that owns its object moves.
    bool useWorldSpace = false;
    // Stretch: the texture spans the whole line once. Tile: it repeats once
    // per line width along the line, times the x tiling of the material's
    // "_MainTex_ST" vector.
    enum class TextureMode { Stretch, Tile };
    TextureMode textureMode = TextureMode::Stretch;

    void SetPositions(std::vector<Vector3> p) { positions = std::move(p); }
    int positionCount() const { return static_cast<int>(positions.size()); }
    // Builds the line's triangles (in the positions' space); an empty mesh for
    // fewer than two distinct points.
    void BakeMesh(Mesh& mesh) const;
    void Collect(std::vector<DrawItem>& out) override;

private:
    // Everything the bake reads, as it stood at the last bake: a line whose
    // inputs did not change since is not baked again (a duty's routes and
    // rings are baked and compared every frame otherwise).
    struct BakeInputs {
        std::vector<Vector3> positions;
        bool loop = false;
        float startWidth = 0, endWidth = 0, widthScale = 0, tiling = 0;
        Color startColor, endColor;
        Vector3 normal;
        TextureMode textureMode = TextureMode::Stretch;
    };
    // The width scale (the multiplier times the material's width) and the
    // texture's tiling the bake uses.
    std::pair<float, float> WidthScaleAndTiling() const;
    bool SameInputs(const BakeInputs& other, float widthScale, float tiling) const;
    Mesh baked_;
    BakeInputs bakedFrom_;
    bool bakedOnce_ = false;
};

}  // namespace engine
