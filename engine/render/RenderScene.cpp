#include "engine/render/RenderScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/Texture.h"

namespace engine {

void RenderScene::Add(const std::shared_ptr<Renderer>& r) {
    if (!r) return;
    auto [it, fresh] = listed_.try_emplace(r.get(), 0);
    if (!fresh) ++dead_;  // its earlier entry
    it->second = ++nextSerial_;
    renderers_.push_back({r, r.get(), it->second});
    // Headless runs never draw: drop the dead entries once they are many.
    if (dead_ > 64 && dead_ > renderers_.size() / 2) Prune();
}
void RenderScene::AddCamera(const std::shared_ptr<Camera>& c) {
    if (c) cameras_.push_back(c);
}
void RenderScene::Remove(const Renderer* r) {
    if (listed_.erase(r)) ++dead_;
}
void RenderScene::RemoveCamera(const Camera* c) {
    std::erase_if(cameras_, [c](const auto& w) {
        auto s = w.lock();
        return !s || s.get() == c;
    });
}

void RenderScene::Prune() {
    std::erase_if(renderers_, [this](const Entry& e) {
        if (dead_ > 0) {
            auto it = listed_.find(e.key);
            if (it == listed_.end() || it->second != e.serial) return true;
        }
        if (!e.renderer.expired()) return false;
        // Its key may already list a new renderer at the same address.
        if (auto it = listed_.find(e.key); it != listed_.end() && it->second == e.serial) listed_.erase(it);
        return true;
    });
    dead_ = 0;
    std::erase_if(cameras_, [](const auto& w) { return w.expired(); });
}

std::size_t RenderScene::rendererCount() {
    Prune();
    return renderers_.size();
}

void RenderScene::Render(RenderDevice& device) {
    Prune();
    std::vector<std::shared_ptr<Camera>> cams;
    for (auto& w : cameras_)
        if (auto c = w.lock(); c && c->enabled) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](const auto& a, const auto& b) { return a->depth < b->depth; });
    stats_ = {};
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
    Prune();
    for (const Entry& e : renderers_) {
        auto r = e.renderer.lock();
        if (!r || !r->enabled || !(camera.cullingMask & (1 << (r->layer & 31)))) continue;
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
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.renderOrder != b.renderOrder) return a.renderOrder < b.renderOrder;
        return a.sortingOrder < b.sortingOrder;
    });

    // Viewport in target pixels with the origin at the upper left.
    const Rect pr = camera.pixelRect();
    const Vector2Int size = camera.TargetSize();
    const Rect vp{pr.x, size.y - pr.yMax(), pr.width, pr.height};
    std::optional<Color> clear;
    if (camera.clearFlags == CameraClearFlags::SolidColor) clear = camera.backgroundColor;
    device.BeginTarget(camera.targetTexture.get(), vp, clear);
    const Matrix4x4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    for (const DrawItem& item : items_) DrawItemTo(device, item, viewProj, vp, camera);
    device.EndTarget();
}

void RenderScene::DrawItemTo(RenderDevice& device, const DrawItem& item, const Matrix4x4& viewProj, Rect vp,
                             const Camera& camera) {
    const Mesh& mesh = *item.mesh;
    // A device that keeps meshes on the card transforms them there. Only for
    // orthographic views: nothing lies behind such a camera, so the card
    // draws exactly the triangles the path below would.
    if (camera.orthographic && !item.glow && !item.cullBackFaces) {
        std::shared_ptr<Texture> kept =
            item.texture ? item.texture : item.properties.TextureValue(ShaderProperty::MainTex);
        if (device.DrawMesh(mesh, item.subMesh, viewProj * item.localToWorld, item.properties.EffectiveColor(),
                            kept.get())) {
            ++stats_.drawCalls;
            stats_.triangles += mesh.GetTriangles(item.subMesh).size() / 3;
            return;
        }
    }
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

    const Color tint = item.properties.EffectiveColor();
    std::shared_ptr<Texture> texture = item.texture ? item.texture : item.properties.TextureValue(ShaderProperty::MainTex);
    const Matrix4x4 mvp = viewProj * item.localToWorld;
    scratch_.resize(n);
    // Vertices behind the camera are flagged with a negative w and their
    // triangles dropped; the map's views never need clipping against near.
    bool anyBehind = false;
    const float hw = vp.width * 0.5f, hh = vp.height * 0.5f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 p = mesh.vertices[i];
        Vector4 c = mvp * Vector4{p.x, p.y, p.z, 1};
        DeviceVertex& d = scratch_[i];
        if (c.w <= 1e-6f) {
            anyBehind = true;
            d.x = d.y = 0;
            d.u = -1e30f;  // marker
        } else {
            const float iw = 1.0f / c.w;
            d.x = (c.x * iw + 1) * hw;
            d.y = (1 - c.y * iw) * hh;
            if (hasUv) {
                d.u = mesh.uv[i].x;
                d.v = 1 - mesh.uv[i].y;
            } else {
                d.u = d.v = 0;
            }
        }
        Color32 vc = hasColors ? mesh.colors[i] : Color32{255, 255, 255, 255};
        d.color = {static_cast<std::uint8_t>(vc.r * Mathf::Clamp01(tint.r) + 0.5f),
                   static_cast<std::uint8_t>(vc.g * Mathf::Clamp01(tint.g) + 0.5f),
                   static_cast<std::uint8_t>(vc.b * Mathf::Clamp01(tint.b) + 0.5f),
                   static_cast<std::uint8_t>(vc.a * Mathf::Clamp01(tint.a) + 0.5f)};
    }
    const int* drawIndices = indices.data();
    std::size_t count = indices.size();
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
            device.DrawTriangles(texture.get(), halo_, drawIndices, count);
            ++stats_.drawCalls;
        }
    }
    device.DrawTriangles(texture.get(), scratch_, drawIndices, count);
    ++stats_.drawCalls;
    stats_.triangles += count / 3;
}

}  // namespace engine
