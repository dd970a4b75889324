#pragma once
// Scene components that put renderers and cameras into the main render
// scene and keep their world pose in step with the object's transform.
#include <memory>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

class RenderScene;

// The render scene that the window's world pass draws.
RenderScene& MainRenderScene();

// The renderer components' way into the main scene, out of line so that the
// many files holding a component need not see the scene and its device.
void AddToMainRenderScene(const std::shared_ptr<Renderer>& renderer);
void RemoveFromMainRenderScene(const Renderer* renderer);

// Draws one camera into its target texture at once, outside the frame's draw
// pass, for pictures made once (a preview of a place on the map). The main
// render scene through the main display's renderer; false when nothing can
// draw (headless, no target texture).
bool RenderCameraNow(const Camera& camera);

// World matrix of a transform (position, rotation, lossy scale).
Matrix4x4 WorldMatrix(const Transform& t);

// The mesh of an object, for the mesh renderer beside it (and anyone who
// builds or reads the object's mesh).
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
    std::shared_ptr<Mesh> mesh() const { return sharedMesh; }
    void SetMesh(std::shared_ptr<Mesh> m) { sharedMesh = std::move(m); }
};

template <class R>
class RendererComponent : public Component {
public:
    std::shared_ptr<R> renderer = std::make_shared<R>();
    R& operator*() { return *renderer; }
    R* operator->() { return renderer.get(); }

    void OnEnable() override {
        Sync();
        renderer->enabled = true;
        AddToMainRenderScene(renderer);
    }
    void LateUpdate() override { Sync(); }
    void OnDisable() override {
        renderer->enabled = false;
        RemoveFromMainRenderScene(renderer.get());
    }
    void Sync() {
        // Most renderers (the city's buildings and roads) never move: their
        // matrix is rebuilt only when their transform's pose changed.
        if (transform() && transform()->worldVersion() != syncedVersion_) {
            renderer->localToWorldMatrix = WorldMatrix(*transform());
            syncedVersion_ = transform()->worldVersion();
        }
        if constexpr (std::is_same_v<R, MeshRenderer>) {
            // A mesh filter on the object, when there is one, says what is drawn.
            // The object's first live filter stays its first until it is
            // destroyed (components are only appended), so it is looked up
            // again only then, or, while there is none, once a component was
            // added: a search each frame for every building of the city cost
            // more than its drawing, and one for each renderer without a
            // filter (the map's markers) still showed in the frame's profile.
            MeshFilter* filter = filter_.Get();
            const std::uint32_t added = gameObject()->componentsAdded();
            if (!filter && (hadFilter_ || searchedAtAdded_ != added)) {
                filter = GetComponent<MeshFilter>();
                filter_ = Handle<MeshFilter>(filter);
                hadFilter_ = filter != nullptr;
                searchedAtAdded_ = added;
            }
            if (filter) renderer->mesh = filter->sharedMesh;
        }
    }

private:
    std::uint32_t syncedVersion_ = 0;
    Handle<MeshFilter> filter_;
    // The filter last found (now gone: search again), or the count of the
    // object's added components when a search found none.
    bool hadFilter_ = false;
    std::uint32_t searchedAtAdded_ = 0;
};

using MeshRendererComponent = RendererComponent<MeshRenderer>;
using SpriteRendererComponent = RendererComponent<SpriteRenderer>;
using LineRendererComponent = RendererComponent<LineRenderer>;

class CameraComponent : public Component {
public:
    std::shared_ptr<Camera> camera = std::make_shared<Camera>();
    void OnEnable() override;
    void LateUpdate() override { Sync(); }
    void OnDisable() override;
    void Sync();
};

}  // namespace engine
