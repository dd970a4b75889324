/*
 * Turns meshes, sprites and polylines into the draw items a scene sorts and draws. Each Collect
 * pairs geometry with a matrix, a property block and a material, and only then works out the
 * render order, which is read from that block and material. Sprites and lines build meshes of
 * their own, keep them between calls and rewrite them when their inputs differ. The items hold raw
 * pointers to the renderer's mesh, block and material, so the renderer must stay alive and keep
 * these in place until the items are drawn.
 */
#include "engine/render/Renderer.h"

#include <iterator>
#include <utility>

#include "engine/render/Texture.h"

namespace engine {

namespace {
Color32 ToColor32(Color c) {
    // Adding 0.5 before the cast rounds to nearest instead of down: 0.5 gives 128. The clamp comes
    // first because a float outside the byte's range has no defined conversion.
    auto b = [](float f) { return static_cast<std::uint8_t>(Mathf::Clamp01(f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
}  // namespace

const Material* Renderer::MaterialFor(int subMesh) const {
    if (materials.empty()) return nullptr;
    // An index out of range is clamped, not refused: with two materials, sub-mesh 5 takes the
    // second and a negative one the first. The empty list has to return earlier, or size() - 1
    // would wrap around.
    const std::size_t i = std::min(static_cast<std::size_t>(std::max(subMesh, 0)), materials.size() - 1);
    return materials[i].get();
}

int Renderer::RenderOrderOf(const ResolvedProperties& properties, bool* blockSetsIt) const {
    const MaterialPropertyBlock* block = properties.block;
    const Material* material = properties.material;
    const std::uint64_t blockStamp = block ? block->stamp() : 0;
    // The material's stamp covers its properties only; renderQueue is read afresh at the end, so a
    // change to it shows without a new stamp.
    const std::uint64_t materialStamp = material ? material->properties.stamp() : 0;
    // A stamp names one content of one block: equal stamps, equal values
    // (stamps start at 1, so the first read's none, none needs no lookup).
    if (orderRead_.blockStamp != blockStamp || orderRead_.materialStamp != materialStamp) {
        // There is one remembered pair per renderer, so sub-meshes whose materials have different
        // stamps replace each other's entry and are looked up again.
        orderRead_.blockStamp = blockStamp;
        orderRead_.materialStamp = materialStamp;
        orderRead_.block = block ? block->FindFloat(ShaderProperty::RenderOrder) : std::nullopt;
        orderRead_.material = material ? material->properties.FindFloat(ShaderProperty::RenderOrder) : std::nullopt;
    }
    if (blockSetsIt) *blockSetsIt = orderRead_.block.has_value();
    if (orderRead_.block) return static_cast<int>(*orderRead_.block);
    if (orderRead_.material) return static_cast<int>(*orderRead_.material);
    return material ? material->renderQueue : Material::kGeometryQueue;
}

void MeshRenderer::Collect(std::vector<DrawItem>& out) {
    if (!mesh || mesh->vertices.empty()) return;
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        // Skipping an empty sub-mesh does not shift the materials, since they are chosen by s and
        // not by the number of items added.
        if (mesh->GetTriangles(s).empty()) continue;
        DrawItem item;
        item.mesh = mesh.get();
        item.subMesh = s;
        item.localToWorld = localToWorldMatrix;
        item.properties = {propertyBlock.empty() ? nullptr : &propertyBlock, MaterialFor(s)};
        item.renderOrder = RenderOrderOf(item.properties);
        item.sortingOrder = sortingOrder;
        item.cullBackFaces = cullBackFaces;
        out.push_back(std::move(item));
    }
}

void SpriteRenderer::Collect(std::vector<DrawItem>& out) {
    if (!sprite || !sprite->texture) return;
    // Pixels become units here: a rect 64 wide at 32 pixels per unit is 2 units wide, and a pivot
    // of 0.5 puts it from -1 to 1.
    const float w = sprite->rect.width / sprite->pixelsPerUnit, h = sprite->rect.height / sprite->pixelsPerUnit;
    const float x0 = -sprite->pivot.x * w, y0 = -sprite->pivot.y * h;
    Vector2 a = sprite->uvMin(), b = sprite->uvMax();
    // A flip swaps texture coordinates and leaves the corners alone, so the triangles keep their
    // winding and back-face culling still sees the same front.
    if (flipX) std::swap(a.x, b.x);
    if (flipY) std::swap(a.y, b.y);
    const DrawItem::Quad quad{x0, y0, x0 + w, y0 + h, a, b, ToColor32(color)};
    if (!quadWritten_ || !(quad == written_)) {
        quad_.vertices = {{quad.x0, quad.y0, 0}, {quad.x1, quad.y0, 0}, {quad.x0, quad.y1, 0}, {quad.x1, quad.y1, 0}};
        quad_.uv = {{a.x, a.y}, {b.x, a.y}, {a.x, b.y}, {b.x, b.y}};
        quad_.colors.assign(4, quad.color);
        // The indices are the same for every quad, so they are set once; the vertices above must
        // keep the corner order that kQuadIndices counts on.
        if (quad_.GetTriangles(0).empty()) quad_.SetTriangles({std::begin(kQuadIndices), std::end(kQuadIndices)});
        quad_.MarkChanged();  // rewritten in place
        written_ = quad;
        quadWritten_ = true;
    }
    // This reference points into out, so nothing may be appended to out before the last field is
    // set.
    DrawItem& item = out.emplace_back();
    item.mesh = &quad_;
    item.localToWorld = localToWorldMatrix;
    item.properties = {propertyBlock.empty() ? nullptr : &propertyBlock, MaterialFor(0)};
    item.texture = sprite->texture.get();
    readAhead_[0] = sprite.get();
    readAhead_[1] = sprite->texture.get();
    item.remadeEachFrame = true;
    item.isQuad = true;
    item.quad = quad;
    // A picture with edges that blend: without a material of its own it
    // draws with the transparent shapes, ordered among them by its sorting
    // order, not under every one of them.
    bool blockSetsOrder = false;
    const int order = RenderOrderOf(item.properties, &blockSetsOrder);
    item.renderOrder = item.properties.material || blockSetsOrder ? order : Material::kTransparentQueue;
    item.sortingOrder = sortingOrder;
    item.cullBackFaces = cullBackFaces;
}

void LineRenderer::BakeMesh(Mesh& mesh) const {
    mesh.Clear();
    std::vector<Vector3> p;
    p.reserve(positions.size());
    // Each point is measured against the last one kept, so a run of tiny steps still adds a point
    // once it has moved far enough. Repeated points would give segments without a direction.
    for (const Vector3& q : positions)
        if (p.empty() || (q - p.back()).SqrMagnitude() > kEpsilon * kEpsilon) p.push_back(q);
    // A loop whose list already ends on its first point would otherwise get a closing segment of
    // no length.
    if (loop && p.size() > 2 && (p.front() - p.back()).SqrMagnitude() <= kEpsilon * kEpsilon) p.pop_back();
    const std::size_t n = p.size();
    if (n < 2) return;
    // Two points cannot enclose anything, so a loop reduced to two is baked as an open line.
    const bool closed = loop && n > 2;

    // Distance along the line, for the width and colour gradients.
    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector3::Distance(p[i - 1], p[i]);
    const float total = along.back() + (closed ? Vector3::Distance(p.back(), p.front()) : 0.0f);

    const auto [widthScale, tiling] = WidthScaleAndTiling();
    auto side = [this](Vector3 d) { return Vector3::Cross(d, normal).Normalized(); };

    mesh.vertices.resize(2 * n);
    mesh.colors.resize(2 * n);
    mesh.uv.resize(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        // Adding n before subtracting keeps the unsigned index from wrapping below zero. At an
        // open line's ends the wrapped neighbour is fetched but not used.
        const Vector3 prev = p[(i + n - 1) % n], next = p[(i + 1) % n];
        Vector3 sIn = hasPrev ? side(p[i] - prev) : Vector3{};
        Vector3 sOut = hasNext ? side(next - p[i]) : Vector3{};
        Vector3 miter = (hasPrev ? sIn : sOut);
        float scale = 1.0f;
        if (hasPrev && hasNext) {
            Vector3 sum = sIn + sOut;
            // When the line doubles back on itself the two sides cancel and their sum has no
            // direction; the incoming side is then kept at scale 1.
            if (sum.SqrMagnitude() > 1e-8f) {
                miter = sum.Normalized();
                // The dot product is the cosine of half the turn, so dividing by it keeps both
                // segments at full width: a right angle gives 1 / 0.707, about 1.41. The floor of
                // 0.25 is what caps the join at 4.
                scale = 1.0f / std::max(Vector3::Dot(miter, sIn), 0.25f);
            }
        }
        // The total includes a loop's closing segment, so the last corner of a unit square has t =
        // 0.75, not 1.
        const float t = total > 0 ? along[i] / total : 0.0f;
        const float half = 0.5f * widthScale * Mathf::Lerp(startWidth, endWidth, t);
        const Vector3 off = miter * (half * scale);
        mesh.vertices[2 * i] = p[i] - off;
        mesh.vertices[2 * i + 1] = p[i] + off;
        const Color32 c = ToColor32(Color::Lerp(startColor, endColor, t));
        mesh.colors[2 * i] = mesh.colors[2 * i + 1] = c;
        float u = t;
        if (textureMode == TextureMode::Tile) u = along[i] / std::max(2.0f * half, kEpsilon) * tiling;
        mesh.uv[2 * i] = {u, 0};
        mesh.uv[2 * i + 1] = {u, 1};
    }
    std::vector<int> idx;
    const std::size_t segments = closed ? n : n - 1;
    idx.reserve(segments * 6);
    for (std::size_t s = 0; s < segments; ++s) {
        // The modulo joins a loop's last pair of vertices to the first: with three points, segment
        // 2 runs from vertex 4 to vertex 0.
        const int a = static_cast<int>(2 * s), b = static_cast<int>(2 * ((s + 1) % n));
        idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
    mesh.SetTriangles(std::move(idx));
    mesh.RecalculateBounds();
}

std::pair<float, float> LineRenderer::WidthScaleAndTiling() const {
    ResolvedProperties props{propertyBlock.empty() ? nullptr : &propertyBlock, MaterialFor(0)};
    float tiling = 1.0f;
    // Tiling comes from the first material alone; the property block is not asked for it, though
    // it takes part in the width lookup below.
    if (const auto m = material())
        if (const auto st = m->properties.FindVector("_MainTex_ST")) tiling = st->x;
    return {widthMultiplier * props.Float(ShaderProperty::Width).value_or(1.0f), tiling};
}

// Values are compared exactly. Anything new that BakeMesh reads must be added to BakeInputs, to
// this test and to the list in Collect that fills bakedFrom_ by position, or a change to it would
// leave the old mesh in use.
bool LineRenderer::SameInputs(const BakeInputs& other, float widthScale, float tiling) const {
    return other.positions == positions && other.loop == loop && other.startWidth == startWidth &&
           other.endWidth == endWidth && other.widthScale == widthScale && other.tiling == tiling &&
           other.startColor == startColor && other.endColor == endColor && other.normal == normal &&
           other.textureMode == textureMode;
}

void LineRenderer::Collect(std::vector<DrawItem>& out) {
    const auto [widthScale, tiling] = WidthScaleAndTiling();
    if (!bakedOnce_ || !SameInputs(bakedFrom_, widthScale, tiling)) {
        // Baked aside first: a line that came out the same keeps its mesh's
        // revision, so the device keeps it (and the map under it) as drawn.
        static Mesh scratch;  // main thread only
        BakeMesh(scratch);
        if (scratch.vertices != baked_.vertices || scratch.colors != baked_.colors || scratch.uv != baked_.uv ||
            baked_.subMeshCount() != 1 || scratch.GetTriangles(0) != baked_.GetTriangles(0)) {
            // Taken from the scratch bake, not baked a second time: a
            // moving unit's route changes every frame.
            baked_.Clear();
            // The swap leaves the old arrays in the shared scratch mesh, which is harmless because
            // BakeMesh clears it before the next line is baked.
            baked_.vertices.swap(scratch.vertices);
            baked_.colors.swap(scratch.colors);
            baked_.uv.swap(scratch.uv);
            baked_.SetTriangles(scratch.GetTriangles(0));
            baked_.RecalculateBounds();
        }
        // Recorded even when the mesh came out equal, so that the same inputs are not baked again
        // next time.
        bakedFrom_ = {positions, loop, startWidth, endWidth, widthScale, tiling, startColor, endColor, normal, textureMode};
        bakedOnce_ = true;
    }
    if (baked_.vertices.empty()) return;
    DrawItem item;
    item.mesh = &baked_;
    // World points must not be moved a second time by the object's matrix.
    item.localToWorld = useWorldSpace ? Matrix4x4::Identity() : localToWorldMatrix;
    item.properties = {propertyBlock.empty() ? nullptr : &propertyBlock, MaterialFor(0)};
    item.renderOrder = RenderOrderOf(item.properties);
    item.sortingOrder = sortingOrder;
    out.push_back(std::move(item));
}

}  // namespace engine
