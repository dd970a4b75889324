#include "engine/render/RenderScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/ReplacementShaders.h"
#include "engine/render/Texture.h"
#include "engine/render/TransparencySort.h"

namespace engine {
namespace {

struct SortSetting {
    std::weak_ptr<Camera> camera;
    TransparencySort sort;
};
std::unordered_map<const Camera*, SortSetting>& SortSettings() {
    static std::unordered_map<const Camera*, SortSetting> settings;
    return settings;
}

float Dot3(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The larger, the earlier the draw.
float SortKey(const DrawItem& item, const Camera& camera, const TransparencySort& sort) {
    const Matrix4x4& m = item.localToWorld;
    const Vector3 p{m(0, 3), m(1, 3), m(2, 3)};
    switch (sort.mode) {
        case TransparencySortMode::Perspective: return Dot3(p - camera.position, p - camera.position);
        case TransparencySortMode::Orthographic: return Dot3(p - camera.position, camera.rotation * Vector3{0, 0, 1});
        case TransparencySortMode::CustomAxis: return Dot3(p, sort.axis);
        case TransparencySortMode::Default: break;
    }
    return 0;
}

// Each run of transparent draws of one render order and sorting order is
// put in the camera's order; other draws keep theirs.
void SortTransparent(std::vector<DrawItem>& items, const Camera& camera) {
    const std::optional<TransparencySort> sort = TransparencySortOf(camera);
    if (!sort || sort->mode == TransparencySortMode::Default) return;
    for (std::size_t first = 0; first < items.size();) {
        std::size_t end = first + 1;
        while (end < items.size() && items[end].renderOrder == items[first].renderOrder &&
               items[end].sortingOrder == items[first].sortingOrder)
            ++end;
        if (items[first].renderOrder >= Material::kTransparentQueue && end - first > 1)
            std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(first),
                             items.begin() + static_cast<std::ptrdiff_t>(end),
                             [&](const DrawItem& a, const DrawItem& b) {
                                 return SortKey(a, camera, *sort) > SortKey(b, camera, *sort);
                             });
        first = end;
    }
}

}  // namespace

void SetTransparencySort(const std::shared_ptr<Camera>& camera, TransparencySort sort) {
    if (!camera) return;
    auto& settings = SortSettings();
    std::erase_if(settings, [](const auto& entry) { return entry.second.camera.expired(); });
    settings[camera.get()] = {camera, sort};
}

std::optional<TransparencySort> TransparencySortOf(const Camera& camera) {
    auto& settings = SortSettings();
    const auto it = settings.find(&camera);
    // A new camera at a gone one's address has no setting.
    if (it == settings.end() || it->second.camera.lock().get() != &camera) return std::nullopt;
    return it->second.sort;
}

namespace {

const Texture* TextureOf(const DrawItem& item) { return item.drawnTexture; }

// A map view collects and draws some 1 700 renderers a frame, each with its
// mesh, buffers and picture in a different place on the heap, and most of a
// draw's time was the wait for its first read of each. Asking for them a few
// renderers ahead overlaps those waits. A prefetch is a hint: it never
// faults, even on a renderer since freed, and nothing drawn depends on it;
// what is read to aim it (a draw's mesh and picture) is alive all frame.
constexpr std::size_t kReadAhead = 8;

void ReadAhead(const void* at, std::size_t lines = 1) {
#if defined(__GNUC__)
    // The lines after the first may lie past the object's end, and an empty
    // buffer's data is null: the addresses are reckoned as numbers, since
    // pointer arithmetic there would be undefined.
    if (!at) return;
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(at);
    for (std::size_t l = 0; l < lines; ++l) __builtin_prefetch(reinterpret_cast<const void*>(first + 64 * l));
#else
    // A compiler without the hint draws the same, only waits longer.
    static_cast<void>(at);
    static_cast<void>(lines);
#endif
}

// Draw `i` of the list: its mesh and picture two steps ahead, then, one step
// ahead (those two read by then), what they point at.
void ReadDrawsAhead(const std::vector<DrawItem>& items, std::size_t i) {
    if (i + 2 * kReadAhead < items.size()) {
        const DrawItem& far = items[i + 2 * kReadAhead];
        if (!far.isQuad) ReadAhead(far.mesh, 2);
        ReadAhead(far.drawnTexture, 2);
    }
    // A quad is drawn from the draw itself: only its picture is read.
    if (i + kReadAhead < items.size() && items[i + kReadAhead].isQuad) {
        if (const Texture* t = items[i + kReadAhead].drawnTexture) ReadAhead(t->deviceCopy.get());
    } else if (i + kReadAhead < items.size() && items[i + kReadAhead].mesh) {
        const DrawItem& near = items[i + kReadAhead];
        const Mesh& mesh = *near.mesh;
        ReadAhead(mesh.vertices.data());
        ReadAhead(mesh.uv.data());
        ReadAhead(mesh.colors.data());
        ReadAhead(mesh.GetTriangles(near.subMesh).data());
        if (near.drawnTexture) ReadAhead(near.drawnTexture->deviceCopy.get());
    }
}

// Word by word: a frame hashes every draw, and a multiply per byte of its
// matrix cost more than the rest of its bookkeeping.
std::uint64_t MixWord(std::uint64_t h, std::uint64_t word) {
    h = (h ^ word) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

template <class T>
std::uint64_t MixBytes(std::uint64_t h, const T& value) {
    static_assert(sizeof(T) % 4 == 0);
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    std::size_t i = 0;
    for (; i + 8 <= sizeof(T); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = MixWord(h, w);
    }
    if (i < sizeof(T)) {
        std::uint32_t w;
        std::memcpy(&w, p + i, 4);
        h = MixWord(h, w);
    }
    return h;
}

std::uint64_t DrawnHash(const DrawItem& item) {
    std::uint64_t h = 1469598103934665603ull;
    h = MixWord(h, reinterpret_cast<std::uintptr_t>(item.mesh));
    h = MixWord(h, reinterpret_cast<std::uintptr_t>(TextureOf(item)));
    h = MixWord(h, item.mesh->revision());
    h = MixWord(h, static_cast<std::uint64_t>(static_cast<std::uint32_t>(item.subMesh)));
    h = MixBytes(h, item.localToWorld.m);
    h = MixBytes(h, item.tint);
    return h;
}

bool Batchable(const DrawItem& item, std::size_t index, const StaticBatches& batches,
               const std::vector<ShaderEffects>& effects) {
    if (item.glow || item.cullBackFaces) return false;
    // A draw with effects keeps its own (its plane is its mesh's).
    if (index < effects.size() && effects[index].any()) return false;
    if (index >= batches.still.size() || !batches.still[index]) return false;
    const Mesh& mesh = *item.mesh;
    // A mesh rebuilt every frame (a line, a sprite) draws on its own.
    const auto drawn = batches.drawnRevision.find(&mesh);
    if (drawn == batches.drawnRevision.end() || drawn->second != mesh.revision()) return false;
    const std::size_t n = mesh.vertices.size();
    if ((!mesh.colors.empty() && mesh.colors.size() != n) || (!mesh.uv.empty() && mesh.uv.size() != n)) return false;
    // Moved to world space on the CPU: only affine placements.
    const Matrix4x4& m = item.localToWorld;
    if (m(3, 0) != 0 || m(3, 1) != 0 || m(3, 2) != 0 || m(3, 3) != 1) return false;
    // Shaded materials keep their own draw.
    return !item.channelShaded;
}

// Whether an item's own colours leave it opaque (its texture aside): a
// batch of opaque draws goes without blending, which a software rasteriser
// fills far faster, so see-through draws start a batch of their own.
bool OpaqueColours(const DrawItem& item, StaticBatches& batches) {
    if (item.tint.a < 1.0f) return false;
    const Mesh& mesh = *item.mesh;
    auto [it, fresh] = batches.opaqueColours.try_emplace(&mesh, ~std::uint64_t{0}, false);
    if (fresh || it->second.first != mesh.revision()) {
        it->second = {mesh.revision(), std::all_of(mesh.colors.begin(), mesh.colors.end(),
                                                    [](Color32 c) { return c.a == 255; })};
    }
    return it->second.second;
}

std::size_t BatchRunEnd(const std::vector<DrawItem>& items, std::size_t first, StaticBatches& batches,
                        const GlRenderDevice& device, const std::vector<ShaderEffects>& effects) {
    const DrawItem& a = items[first];
    if (!Batchable(a, first, batches, effects)) return first + 1;
    // Pictures that are neighbours in an atlas page draw together.
    const void* texture = device.BatchTextureKey(TextureOf(a));
    const bool opaque = OpaqueColours(a, batches);
    std::size_t end = first + 1;
    // Consecutive draws in one call keep their order, whatever their render
    // and sorting orders: what the device draws with must be the same, the
    // texture (tints go into the colours).
    for (; end < items.size(); ++end) {
        const DrawItem& b = items[end];
        if (device.BatchTextureKey(TextureOf(b)) != texture) break;
        if (!Batchable(b, end, batches, effects) || OpaqueColours(b, batches) != opaque) break;
    }
    return end;
}

bool DrawStaticBatch(GlRenderDevice& device, StaticBatch& batch, const std::vector<DrawItem>& items,
                     std::size_t first, std::size_t end, const Matrix4x4& viewProj, RenderScene::Stats& stats) {
    const std::size_t count = end - first;
    auto placed = [&device](const DrawItem& item) {
        const std::optional<AtlasRegion> r = device.AtlasRegionOf(TextureOf(item));
        return r ? std::pair{r->x, r->y} : std::pair{-1, -1};
    };
    // Some owners recolour a mesh in place without telling it: the contents
    // are compared too.
    bool same = batch.members.size() == count;
    for (std::size_t k = 0; same && k < count; ++k) {
        const DrawItem& item = items[first + k];
        const StaticBatch::Member& member = batch.members[k];
        const Color tint = item.tint;
        same = member.mesh == item.mesh && member.subMesh == item.subMesh &&
               std::pair{member.atlasX, member.atlasY} == placed(item) && member.tint.r == tint.r &&
               member.tint.g == tint.g && member.tint.b == tint.b && member.tint.a == tint.a &&
               member.revision == item.mesh->revision() && member.vertexData == item.mesh->vertices.data() &&
               std::equal(std::begin(member.localToWorld.m), std::end(member.localToWorld.m), item.localToWorld.m) &&
               member.checksum == MeshContentChecksum(*item.mesh);
    }
    if (!same) {
        // Every member stood still since the last frame (Batchable): the mesh
        // is built at once. A run that changed (one of its draws moved and
        // split it, or came to rest and joined it again) drawn member by
        // member instead would cost a call for each for the frame.
        batch.members.clear();
        for (std::size_t k = 0; k < count; ++k) {
            const DrawItem& item = items[first + k];
            const auto [x, y] = placed(item);
            batch.members.push_back({item.mesh, item.subMesh, item.mesh->revision(), item.mesh->vertices.data(),
                                     MeshContentChecksum(*item.mesh), item.localToWorld, x, y, item.tint});
        }
        batch.built = false;
    }
    if (!batch.built) {
        batch.built = true;
        batch.valid = true;
        Mesh& combined = batch.combined;
        combined.vertices.clear();
        combined.colors.clear();
        combined.uv.clear();
        // Members of different pictures in one page sample it at their own
        // places; a picture alone keeps its coordinates (they may leave 0..1).
        const Texture* firstTexture = TextureOf(items[first]);
        batch.inAtlasPage = false;
        for (std::size_t k = first + 1; k < end; ++k) batch.inAtlasPage |= TextureOf(items[k]) != firstTexture;
        std::vector<int> indices;
        for (std::size_t k = 0; k < count; ++k) {
            const DrawItem& item = items[first + k];
            const Mesh& mesh = *item.mesh;
            const int base = static_cast<int>(combined.vertices.size());
            const int n = static_cast<int>(mesh.vertices.size());
            for (int index : mesh.GetTriangles(item.subMesh)) {
                if (index < 0 || index >= n) batch.valid = false;
                indices.push_back(base + index);
            }
            for (const Vector3& p : mesh.vertices) combined.vertices.push_back(item.localToWorld.MultiplyPoint3x4(p));
            // Rounded as the stream's vertices are.
            const Color t = item.tint;
            const float tr = Mathf::Clamp01(t.r), tg = Mathf::Clamp01(t.g), tb = Mathf::Clamp01(t.b),
                        ta = Mathf::Clamp01(t.a);
            for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
                const Color32 c = mesh.colors.empty() ? Color32{255, 255, 255, 255} : mesh.colors[v];
                combined.colors.push_back({static_cast<std::uint8_t>(c.r * tr + 0.5f),
                                           static_cast<std::uint8_t>(c.g * tg + 0.5f),
                                           static_cast<std::uint8_t>(c.b * tb + 0.5f),
                                           static_cast<std::uint8_t>(c.a * ta + 0.5f)});
            }
            // Without texture coordinates a mesh samples the texture's top left.
            const std::size_t uvFrom = combined.uv.size();
            if (mesh.uv.empty())
                combined.uv.insert(combined.uv.end(), mesh.vertices.size(), Vector2{0, 1});
            else
                combined.uv.insert(combined.uv.end(), mesh.uv.begin(), mesh.uv.end());
            if (batch.inAtlasPage) {
                const std::optional<AtlasRegion> region = device.AtlasRegionOf(TextureOf(item));
                for (std::size_t u = uvFrom; u < combined.uv.size(); ++u) {
                    Vector2& at = combined.uv[u];
                    // Beyond its edges a picture would sample its neighbours.
                    if (!region || at.x < 0 || at.x > 1 || at.y < 0 || at.y > 1) batch.valid = false;
                    if (region) at = region->Remap(at);
                }
            }
        }
        combined.SetTriangles(std::move(indices));
        combined.MarkChanged();
    }
    if (!batch.valid) return false;  // each member draws (and is reported) on its own
    const DrawItem& a = items[first];
    if (!device.DrawBatch(batch.combined, viewProj, Color::White(), a.drawnTexture,
                          batch.inAtlasPage)) {
        // Not kept yet: the members draw one by one until it is.
        return false;
    }
    ++stats.drawCalls;
    stats.triangles += batch.combined.GetTriangles(0).size() / 3;
    return true;
}

// A device that keeps meshes on the card transforms them there. Only for
// orthographic views: nothing lies behind such a camera, so the card draws
// exactly the triangles the stream would. False: the item is to be streamed.
bool DrawKeptItem(RenderDevice& device, const DrawItem& item, const Matrix4x4& viewProj, const Camera& camera,
                  RenderScene::Stats& stats) {
    if (!camera.orthographic || item.glow || item.cullBackFaces) return false;
    if (!device.DrawMesh(*item.mesh, item.subMesh, viewProj * item.localToWorld, item.tint,
                         item.drawnTexture))
        return false;
    ++stats.drawCalls;
    stats.triangles += item.mesh->GetTriangles(item.subMesh).size() / 3;
    return true;
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t word) { return MixWord(h, word); }
std::uint64_t MixFloat(std::uint64_t h, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return Mix(h, bits);
}
std::uint64_t MixColor(std::uint64_t h, Color c) {
    for (float f : {c.r, c.g, c.b, c.a}) h = MixFloat(h, f);
    return h;
}

// How much of the view (0..1) the outline of the mesh's vertices covers.
float ViewShare(const Matrix4x4& mvp, const Mesh& mesh) {
    float x0 = 1, y0 = 1, x1 = -1, y1 = -1;
    for (const Vector3& v : mesh.vertices) {
        const Vector3 p = mvp.MultiplyPoint(v);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    x0 = std::max(x0, -1.0f), y0 = std::max(y0, -1.0f), x1 = std::min(x1, 1.0f), y1 = std::min(y1, 1.0f);
    return x1 > x0 && y1 > y0 ? (x1 - x0) * (y1 - y0) / 4 : 0.0f;
}

// Draws the camera's still layer (see StillLayer) and returns how many of
// the frame's first draws it holds (none: they are to be drawn as usual).
// Its draws are the first ones that are the same as in the frame before
// (DrawnHash), whose meshes' contents, pictures' pixels and channel shading
// are too, and that sample no render target (its pixels change unseen). It
// is drawn into its picture once it stood still for a frame, the picture
// cleared as the camera clears; the copy then gives the window the same
// pixels as drawing them there.
template <class DrawRange>
std::size_t DrawStillLayer(GlRenderDevice& gl, const Camera& camera, const std::vector<DrawItem>& items,
                           const std::vector<ShaderEffects>& effects, Rect vp,
                           Color clear, const Matrix4x4& viewProj, Vector2Int size, std::size_t& batchesUsed,
                           DrawRange&& drawRange) {
    StaticBatches& b = gl.batches();
    std::uint64_t key = 1469598103934665603ull;
    std::size_t n = 0;
    float pictured = 0;  // the share of the view the pictures' bounds cover, overlaps counted again
    // A draw with shader effects ends it too: the globals they read change unseen by the key.
    for (; n < items.size() && b.still[n] && !effects[n].any(); ++n) {
        const DrawItem& item = items[n];
        const Texture* texture = TextureOf(item);
        const auto* picture = dynamic_cast<const Texture2D*>(texture);
        if (texture && !picture) break;
        if (picture) pictured += ViewShare(viewProj * item.localToWorld, *item.mesh);
        key = Mix(key, b.drawnHashes[n]);
        key = Mix(key, MeshContentChecksum(*item.mesh));
        if (picture) {
            key = Mix(key, picture->revision());
            key = Mix(key, static_cast<std::uint64_t>(picture->filterMode));
            key = Mix(key, static_cast<std::uint64_t>(picture->width()) << 32 | static_cast<std::uint32_t>(picture->height()));
        }
        // The channels' colours shade only with a base colour.
        if (!item.channelShaded) {
            key = Mix(key, 0);
            continue;
        }
        for (const char* p : {ShaderProperty::ChannelBase, ShaderProperty::ChannelRed, ShaderProperty::ChannelGreen,
                                 ShaderProperty::ChannelBlue}) {
            const std::optional<Color> c = item.properties.ColorValue(p);
            key = c ? MixColor(Mix(key, 1), *c) : Mix(key, 0);
        }
    }
    StillLayer& layer = b.stillLayers[&camera];
    // The copy costs about as much as one picture over the whole view.
    if (pictured < 0.5f) {
        layer.built = false;
        layer.key = 0;
        return 0;
    }
    key = Mix(key, n);
    for (float f : viewProj.m) key = MixFloat(key, f);
    for (float f : {vp.x, vp.y, vp.width, vp.height}) key = MixFloat(key, f);
    key = MixColor(key, clear);
    key = Mix(key, static_cast<std::uint64_t>(size.x) << 32 | static_cast<std::uint32_t>(size.y));
    if (layer.built && layer.key == key && layer.draws == n && gl.CopyFromTarget(*layer.picture, vp)) {
        batchesUsed = layer.batches;
        return n;
    }
    if (layer.key != key) {
        // Changed since the frame before: drawn as usual until it stands still.
        layer.key = key;
        layer.built = false;
        return 0;
    }
    if (gl.TargetWidth() != size.x || gl.TargetHeight() != size.y) return 0;
    if (!layer.picture || layer.picture->width() != size.x || layer.picture->height() != size.y)
        layer.picture = std::make_shared<RenderTexture>(size.x, size.y, 0);
    const std::size_t batchesBefore = batchesUsed;
    gl.BeginTarget(layer.picture.get(), vp, clear);
    drawRange(0, n);
    gl.BeginTarget(nullptr, vp, std::nullopt);
    if (!gl.CopyFromTarget(*layer.picture, vp)) {
        layer.built = false;
        layer.key = 0;
        batchesUsed = batchesBefore;
        return 0;
    }
    layer.built = true;
    layer.draws = n;
    layer.batches = batchesUsed;
    return n;
}

}  // namespace

void RenderScene::Add(const std::shared_ptr<Renderer>& r) {
    if (!r) return;
    auto [it, fresh] = listed_.try_emplace(r.get(), 0);
    if (!fresh) deadSerials_.push_back(it->second);  // its earlier entry
    it->second = ++nextSerial_;
    renderers_.push_back({r, r.get(), it->second});
    // Headless runs never draw: drop the dead entries once they are many.
    if (deadSerials_.size() > 64 && deadSerials_.size() > renderers_.size() / 2) Prune(true);
}
void RenderScene::AddCamera(const std::shared_ptr<Camera>& c) {
    if (c) cameras_.push_back(c);
}
void RenderScene::Remove(const Renderer* r) {
    if (const auto it = listed_.find(r); it != listed_.end()) {
        deadSerials_.push_back(it->second);
        listed_.erase(it);
    }
}
void RenderScene::RemoveCamera(const Camera* c) {
    std::erase_if(cameras_, [c](const auto& w) {
        auto s = w.lock();
        return !s || s.get() == c;
    });
}

void RenderScene::DropExpired(const Entry& e) {
    // Its key may already list a new renderer at the same address.
    if (auto it = listed_.find(e.key); it != listed_.end() && it->second == e.serial) listed_.erase(it);
}

void RenderScene::Prune(bool expired) {
    std::sort(deadSerials_.begin(), deadSerials_.end());
    std::size_t dead = 0, kept = 0;
    for (std::size_t j = 0; j < renderers_.size(); ++j) {
        Entry& e = renderers_[j];
        while (dead < deadSerials_.size() && deadSerials_[dead] < e.serial) ++dead;
        if (dead < deadSerials_.size() && deadSerials_[dead] == e.serial) continue;
        if (expired && e.renderer.expired()) {
            DropExpired(e);
            continue;
        }
        if (kept != j) renderers_[kept] = std::move(e);
        ++kept;
    }
    renderers_.resize(kept);
    deadSerials_.clear();
    std::erase_if(cameras_, [](const auto& w) { return w.expired(); });
}

std::size_t RenderScene::rendererCount() {
    Prune(true);
    return renderers_.size();
}

void RenderScene::Render(RenderDevice& device) {
    std::vector<std::shared_ptr<Camera>> cams;
    for (auto& w : cameras_)
        if (auto c = w.lock(); c && c->enabled) cams.push_back(c);
    // Each camera's pass prunes first: a walk over every renderer's
    // handle, not to be made twice a frame.
    if (cams.empty()) Prune(true);
    std::stable_sort(cams.begin(), cams.end(), [](const auto& a, const auto& b) { return a->depth < b->depth; });
    stats_ = {};
    if (auto* gl = dynamic_cast<GlRenderDevice*>(&device)) {
        // This scene's batches of cameras gone or switched off go.
        if (auto it = gl->batches().byScene.find(this); it != gl->batches().byScene.end())
            std::erase_if(it->second, [&cams](const auto& entry) {
                return std::none_of(cams.begin(), cams.end(), [&](const auto& c) { return c.get() == entry.first; });
            });
        // Every scene's cameras share the record of what they drew: only
        // those still listed by a scene stay.
        auto gone = [gl](const auto& entry) {
            for (const auto& [scene, cameras] : gl->batches().byScene)
                if (cameras.contains(entry.first)) return false;
            return true;
        };
        std::erase_if(gl->batches().drawnByCamera, gone);
        std::erase_if(gl->batches().stillLayers, gone);
    }
    for (auto& c : cams) RenderCamera(device, *c);
}

void RenderScene::Render(SDL_Renderer* renderer) {
    if (!renderer) return;
    SdlRenderDevice device(renderer);
    Render(device);
}

void RenderScene::RenderCamera(RenderDevice& device, const Camera& camera) {
    items_.clear();
    const bool cullByView = camera.orthographic && camera.viewCullMargin > 0;
    const Matrix4x4 view = camera.worldToCameraMatrix();
    const float halfHeight = camera.orthographicSize + camera.viewCullMargin;
    const float halfWidth = camera.orthographicSize * camera.aspect() + camera.viewCullMargin;
    Prune(false);
    // Entries whose renderer is gone are dropped on the way.
    std::size_t kept = 0;
    for (std::size_t j = 0; j < renderers_.size(); ++j) {
        // The renderer, and once it is read, what its collection reads next
        // (only a live one is read).
        if (j + 2 * kReadAhead < renderers_.size()) ReadAhead(renderers_[j + 2 * kReadAhead].key, 5);
        if (j + kReadAhead < renderers_.size() && !renderers_[j + kReadAhead].renderer.expired()) {
            const void* const* next = renderers_[j + kReadAhead].key->readAhead();
            ReadAhead(next[0], 2);
            ReadAhead(next[1]);
        }
        // Not locked: nothing runs between here and the frame's draws that
        // could drop a renderer (their meshes are drawn from as they are),
        // and a lock and its release are two atomic writes per renderer.
        if (renderers_[j].renderer.expired()) {
            DropExpired(renderers_[j]);
            continue;
        }
        if (kept != j) renderers_[kept] = std::move(renderers_[j]);
        Renderer* const r = renderers_[kept++].key;
        if (!r->enabled || !(camera.cullingMask & (1 << (r->layer & 31)))) continue;
        if (cullByView) {
            const Matrix4x4& m = r->localToWorldMatrix;
            const Vector3 p = view.MultiplyPoint3x4({m(0, 3), m(1, 3), m(2, 3)});
            if (std::fabs(p.x) > halfWidth || std::fabs(p.y) > halfHeight) continue;
        }
        const std::size_t first = items_.size();
        r->Collect(items_);
        if (camera.glowMask & (1 << (r->layer & 31)))
            for (std::size_t i = first; i < items_.size(); ++i) items_[i].glow = true;
    }
    renderers_.resize(kept);
    // Blocks and materials come and go: the record is started again before
    // it grows far beyond what a frame draws.
    if (resolved_.size() > 4 * items_.size() + 1024) {
        resolved_.clear();
        for (RecentResolved& recent : recentResolved_) recent = {};
    }
    SortByOrders();
    SortTransparent(items_, camera);
    auto* gl = dynamic_cast<GlRenderDevice*>(&device);
    // Each draw's look, and its effects on a device that draws them, read
    // once: the sorts move draws, not what they resolve to.
    effects_.resize(gl ? items_.size() : 0);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        DrawItem& item = items_[i];
        const Resolved& resolved = ResolvedFor(item.properties);
        item.tint = resolved.tint;
        item.drawnTexture = item.texture ? item.texture : resolved.texture;
        item.channelShaded = resolved.channelShaded;
        if (gl) effects_[i] = resolved.effects;
    }

    // Viewport in target pixels with the origin at the upper left.
    const Rect pr = camera.pixelRect();
    const Vector2Int size = camera.TargetSize();
    const Rect vp{pr.x, size.y - pr.yMax(), pr.width, pr.height};
    std::optional<Color> clear;
    if (camera.clearFlags == CameraClearFlags::SolidColor) clear = camera.backgroundColor;
    device.BeginTarget(camera.targetTexture.get(), vp, clear);
    const Matrix4x4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    std::vector<StaticBatch>* cameraBatches = gl && camera.orthographic ? &gl->batches().byScene[this][&camera] : nullptr;
    std::size_t batchesUsed = 0;
    if (cameraBatches) {
        StaticBatches& b = gl->batches();
        StaticBatches::Drawn& before = b.drawnByCamera[&camera];
        b.still.assign(items_.size(), 0);
        b.drawnHashes.resize(items_.size());
        // A frame that drew the same draws in the same order has the same
        // sorted record: it is kept rather than sorted again.
        bool sameAsBefore = before.inOrder.size() == items_.size();
        b.drawnNow.clear();
        for (std::size_t i = 0; i < items_.size(); ++i) {
            // A mesh remade at each collection is never still: it is neither
            // hashed nor listed (0 keeps its place in the order).
            const std::uint64_t h = items_[i].remadeEachFrame ? 0 : DrawnHash(items_[i]);
            b.drawnHashes[i] = h;
            const bool inPlace = i < before.inOrder.size() && before.inOrder[i] == h;
            sameAsBefore = sameAsBefore && inPlace;
            if (items_[i].remadeEachFrame) continue;
            b.drawnNow.push_back(h);
            b.still[i] = inPlace || std::binary_search(before.sorted.begin(), before.sorted.end(), h) ? 1 : 0;
        }
        if (!sameAsBefore) {
            std::sort(b.drawnNow.begin(), b.drawnNow.end());
            std::swap(before.sorted, b.drawnNow);
            before.inOrder.assign(b.drawnHashes.begin(), b.drawnHashes.end());
        }
    }
    // Draws [from, to) in order; batches never reach past to.
    auto drawRange = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            ReadDrawsAhead(items_, i);
            const DrawItem& item = items_[i];
            if (cameraBatches) {
                const std::size_t end = std::min(BatchRunEnd(items_, i, gl->batches(), *gl, effects_), to);
                if (end - i >= 2) {
                    if (batchesUsed == cameraBatches->size()) cameraBatches->emplace_back();
                    if (DrawStaticBatch(*gl, (*cameraBatches)[batchesUsed++], items_, i, end, viewProj, stats_)) {
                        i = end - 1;
                        continue;
                    }
                }
            }
            // A material that colours its texture by channels; a device that
            // cannot draws the texture as it is.
            std::optional<Color> base;
            if (gl && item.channelShaded) base = item.properties.ColorValue(ShaderProperty::ChannelBase);
            if (base) {
                const ChannelShading shading{*base, item.properties.ColorValue(ShaderProperty::ChannelRed).value_or(Color::Clear()),
                                             item.properties.ColorValue(ShaderProperty::ChannelGreen).value_or(Color::Clear()),
                                             item.properties.ColorValue(ShaderProperty::ChannelBlue).value_or(Color::Clear())};
                gl->SetChannelShading(&shading);
            }
            // The reveal, the tiles and the roads' stretches (OpenGL only).
            const bool effects = gl && effects_[i].any();
            if (effects) {
                const ShaderEffects& e = effects_[i];
                const EffectPlane plane =
                    e.reveal || e.tile ? PlaneOf(*item.mesh, item.localToWorld, viewProj) : EffectPlane{};
                gl->SetEffects(&e, &plane);
            }
            // A small mesh drawn before that moved since the last frame (a unit
            // on its way) is cheaper on the stream, where it joins its
            // neighbours' call.
            bool moving = cameraBatches && !item.remadeEachFrame && !gl->batches().still[i] &&
                          item.mesh->vertices.size() <= 64;
            if (moving) {
                const auto drawn = gl->batches().drawnRevision.find(item.mesh);
                moving = drawn != gl->batches().drawnRevision.end() && drawn->second == item.mesh->revision();
            }
            if (moving || item.remadeEachFrame || !DrawKeptItem(device, item, viewProj, camera, stats_))
                DrawItemTo(device, item, viewProj, vp, camera);
            if (base) gl->SetChannelShading(nullptr);
            if (effects) gl->SetEffects(nullptr, nullptr);
        }
    };
    // A replacement shader draws everything, so the still layer's kept
    // picture (drawn without it) is not used meanwhile.
    const std::optional<std::string> replacement = gl ? CameraReplacementShaderOf(camera) : std::nullopt;
    const bool replacing = replacement && gl->UseReplacementShader(&*replacement);
    std::size_t first = 0;
    if (cameraBatches && !camera.targetTexture && clear && !replacing)
        first = DrawStillLayer(*gl, camera, items_, effects_, vp, *clear, viewProj, size, batchesUsed, drawRange);
    drawRange(first, items_.size());
    if (replacing) gl->UseReplacementShader(nullptr);
    if (gl)
        if (const std::optional<CameraBlurPass> blur = CameraBlurOf(camera)) {
            if (blur->band) {
                if (blur->band->y > blur->band->x) gl->BlurViewport(blur->band->x, blur->band->y, blur->border, *blur);
            } else {
                // The band is the globals' (the camera's blur sets them).
                const MaterialPropertyBlock& g = Shader::Globals();
                const float start = g.FindFloat(ShaderProperty::ScreenBlurStart).value_or(0);
                const float end = g.FindFloat(ShaderProperty::ScreenBlurEnd).value_or(0);
                if (end > start)
                    gl->BlurViewport(start, end, g.FindFloat(ShaderProperty::ScreenBlurBorder).value_or(0), *blur);
            }
        }
    device.EndTarget();
    if (cameraBatches) {
        cameraBatches->resize(batchesUsed);
        auto& drawn = gl->batches().drawnRevision;
        // Meshes come and go: the record is started again before it grows
        // far beyond what a frame draws.
        if (drawn.size() > 4 * items_.size() + 1024) {
            drawn.clear();
            gl->batches().opaqueColours.clear();
        }
        for (const DrawItem& item : items_)
            if (!item.remadeEachFrame) drawn[item.mesh] = item.mesh->revision();
    }
}

void RenderScene::SortByOrders() {
    // The orders are sorted with each draw's place, and the draws moved into
    // theirs once: a draw is large, and sorting the draws themselves moved
    // each one about log n times a frame. The place breaks ties, so draws of
    // the same orders keep the order they came in.
    orderKeys_.resize(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i)
        orderKeys_[i] = {items_[i].renderOrder, items_[i].sortingOrder, static_cast<std::uint32_t>(i)};
    const auto before = [](const OrderKey& a, const OrderKey& b) {
        if (a.renderOrder != b.renderOrder) return a.renderOrder < b.renderOrder;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.index < b.index;
    };
    // Draws added in their orders need no moving.
    if (std::is_sorted(orderKeys_.begin(), orderKeys_.end(), before)) return;
    // Draws of the same orders as in the last frame that sorted, in the
    // same sequence, go where those went: the sort is a function of the
    // keys alone.
    if (orderKeys_ != keysBefore_) {
        keysBefore_ = orderKeys_;
        std::sort(orderKeys_.begin(), orderKeys_.end(), before);
        orderBefore_.resize(orderKeys_.size());
        for (std::size_t i = 0; i < orderKeys_.size(); ++i) orderBefore_[i] = orderKeys_[i].index;
    }
    sorted_.clear();
    sorted_.reserve(items_.size());
    for (const std::uint32_t index : orderBefore_) sorted_.push_back(std::move(items_[index]));
    std::swap(items_, sorted_);
    sorted_.clear();
}

const RenderScene::Resolved& RenderScene::ResolvedFor(const ResolvedProperties& properties) {
    const MaterialPropertyBlock* block = properties.block;
    const Material* material = properties.material;
    const std::uint64_t blockStamp = block ? block->stamp() : 0, materialStamp = material ? material->properties.stamp() : 0,
                        globalsStamp = Shader::Globals().stamp();
    // Neighbouring draws mostly share their pair: the last one is asked first.
    const std::pair<const void*, const void*> key{block, material};
    std::size_t at = 0;
    while (at < kRecentResolved && !(recentResolved_[at].resolved && recentResolved_[at].key == key)) ++at;
    RecentResolved found = at < kRecentResolved ? recentResolved_[at] : RecentResolved{key, &resolved_[key]};
    std::move_backward(recentResolved_, recentResolved_ + std::min(at, kRecentResolved - 1),
                       recentResolved_ + std::min(at, kRecentResolved - 1) + 1);
    recentResolved_[0] = found;
    Resolved& r = *found.resolved;
    if (r.globalsStamp == globalsStamp && r.blockStamp == blockStamp && r.materialStamp == materialStamp) return r;
    // Names made once: a look-up by a literal makes a string each time.
    static const std::string mainTex = ShaderProperty::MainTex, channelBase = ShaderProperty::ChannelBase;
    r.blockStamp = blockStamp;
    r.materialStamp = materialStamp;
    r.globalsStamp = globalsStamp;
    r.tint = properties.EffectiveColor();
    r.texture = properties.TextureValue(mainTex).get();
    r.channelShaded = properties.ColorValue(channelBase).has_value();
    r.effects = ResolveShaderEffects(properties);
    return r;
}

namespace {

// A vertex as the stream takes it: in target pixels, its colour times the
// tint. False when it lies behind the camera.
bool ToDevice(const Matrix4x4& mvp, Vector3 p, float hw, float hh, DeviceVertex& d) {
    const Vector4 c = mvp * Vector4{p.x, p.y, p.z, 1};
    if (c.w <= 1e-6f) return false;
    const float iw = 1.0f / c.w;
    d.x = (c.x * iw + 1) * hw;
    d.y = (1 - c.y * iw) * hh;
    return true;
}

Color32 Tinted(Color32 vc, Color tint) {
    return {static_cast<std::uint8_t>(vc.r * Mathf::Clamp01(tint.r) + 0.5f),
            static_cast<std::uint8_t>(vc.g * Mathf::Clamp01(tint.g) + 0.5f),
            static_cast<std::uint8_t>(vc.b * Mathf::Clamp01(tint.b) + 0.5f),
            static_cast<std::uint8_t>(vc.a * Mathf::Clamp01(tint.a) + 0.5f)};
}

}  // namespace

bool RenderScene::QuadToDevice(const DrawItem& item, const Matrix4x4& mvp, float hw, float hh) {
    const DrawItem::Quad& q = item.quad;
    const Vector3 corners[4] = {{q.x0, q.y0, 0}, {q.x1, q.y0, 0}, {q.x0, q.y1, 0}, {q.x1, q.y1, 0}};
    const Vector2 uv[4] = {{q.uv0.x, q.uv0.y}, {q.uv1.x, q.uv0.y}, {q.uv0.x, q.uv1.y}, {q.uv1.x, q.uv1.y}};
    const Color32 color = Tinted(q.color, item.tint);
    scratch_.resize(4);
    for (std::size_t i = 0; i < 4; ++i) {
        DeviceVertex& d = scratch_[i];
        if (!ToDevice(mvp, corners[i], hw, hh, d)) return false;
        d.u = uv[i].x;
        d.v = 1 - uv[i].y;
        d.color = color;
    }
    return true;
}

void RenderScene::DrawItemTo(RenderDevice& device, const DrawItem& item, const Matrix4x4& viewProj, Rect vp,
                             const Camera& camera) {
    Texture* const texture = item.drawnTexture;
    const Matrix4x4 mvp = viewProj * item.localToWorld;
    const float hw = vp.width * 0.5f, hh = vp.height * 0.5f;
    const int* drawIndices = kQuadIndices;
    std::size_t count = std::size(kQuadIndices);
    // A quad wholly before the camera, seen from either side, is the mesh's
    // triangles as they are; any other goes the mesh's way.
    if (!item.isQuad || item.cullBackFaces || !QuadToDevice(item, mvp, hw, hh)) {
        const Mesh& mesh = *item.mesh;
        const std::vector<int>& indices = mesh.GetTriangles(item.subMesh);
        const std::size_t n = mesh.vertices.size();
        const bool hasColors = mesh.colors.size() == n, hasUv = mesh.uv.size() == n;
        int maxIndex = -1, minIndex = 0;
        for (int i : indices) {
            maxIndex = std::max(maxIndex, i);
            minIndex = std::min(minIndex, i);
        }
        if (indices.size() % 3 != 0 || minIndex < 0 || static_cast<std::size_t>(maxIndex) >= n ||
            (!mesh.colors.empty() && !hasColors) || (!mesh.uv.empty() && !hasUv)) {
            ++stats_.skipped;
            if (std::find(reported_.begin(), reported_.end(), &mesh) == reported_.end()) {
                reported_.push_back(&mesh);
                Log::Error(fmt::format("Mesh '{}' not drawn: {}", mesh.name, mesh.Validate()));
            }
            return;
        }
        const Color tint = item.tint;
        scratch_.resize(n);
        // Vertices behind the camera are flagged with a negative w and their
        // triangles dropped; the map's views never need clipping against near.
        bool anyBehind = false;
        for (std::size_t i = 0; i < n; ++i) {
            DeviceVertex& d = scratch_[i];
            if (!ToDevice(mvp, mesh.vertices[i], hw, hh, d)) {
                anyBehind = true;
                d.x = d.y = 0;
                d.u = -1e30f;  // marker
            } else if (hasUv) {
                d.u = mesh.uv[i].x;
                d.v = 1 - mesh.uv[i].y;
            } else {
                d.u = d.v = 0;
            }
            d.color = Tinted(hasColors ? mesh.colors[i] : Color32{255, 255, 255, 255}, tint);
        }
        drawIndices = indices.data();
        count = indices.size();
        if (anyBehind || item.cullBackFaces) {
            visibleIndices_.clear();
            for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
                const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
                if (scratch_[a].u == -1e30f || scratch_[b].u == -1e30f || scratch_[c].u == -1e30f) continue;
                // A front face turns clockwise on screen (y up), as the quad does
                // seen from -z: with device y down its edge cross product is positive.
                if (item.cullBackFaces) {
                    const DeviceVertex &p = scratch_[a], &q = scratch_[b], &r = scratch_[c];
                    if ((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x) <= 0) continue;
                }
                visibleIndices_.insert(visibleIndices_.end(), {a, b, c});
            }
            for (auto& d : scratch_)
                if (d.u == -1e30f) d.u = 0;
            drawIndices = visibleIndices_.data();
            count = visibleIndices_.size();
        }
    }
    if (count == 0) return;
    if (item.glow && camera.glowRadius > 0 && camera.glowStrength > 0) {
        // The halo: faint copies around the shape, under it.
        halo_.resize(scratch_.size());
        // Four diagonal copies: a windowed frame pays for each one in fill.
        const float d = camera.glowRadius * 0.7071f;
        const float offsets[4][2] = {{d, d}, {-d, d}, {d, -d}, {-d, -d}};
        for (const auto& o : offsets) {
            for (std::size_t i = 0; i < scratch_.size(); ++i) {
                halo_[i] = scratch_[i];
                halo_[i].x += o[0];
                halo_[i].y += o[1];
                halo_[i].color.a = static_cast<std::uint8_t>(scratch_[i].color.a * Mathf::Clamp01(camera.glowStrength) + 0.5f);
            }
            device.DrawTriangles(texture, halo_, drawIndices, count);
            ++stats_.drawCalls;
        }
    }
    device.DrawTriangles(texture, scratch_, drawIndices, count);
    ++stats_.drawCalls;
    stats_.triangles += count / 3;
}

}  // namespace engine
