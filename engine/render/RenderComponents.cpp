/*
 * Ties scene components to one shared render scene, made at its first use. Enabling a camera
 * copies its pose, marks it enabled and adds it; disabling clears the mark and removes it.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/Transform.h"
#include "engine/render/Display.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Texture.h"

namespace engine {

bool RenderCameraNow(const Camera& camera) {
    Display* display = Display::Main();
    if (!display || display->IsHeadless() || !camera.targetTexture) return false;
    MainRenderScene().RenderCamera(display->Device(), camera);
    return true;
}

RenderScene& MainRenderScene() {
    static RenderScene scene;
    return scene;
}

void AddToMainRenderScene(const std::shared_ptr<Renderer>& renderer) { MainRenderScene().Add(renderer); }

void RemoveFromMainRenderScene(const Renderer* renderer) { MainRenderScene().Remove(renderer); }

Matrix4x4 WorldMatrix(const Transform& t) { return Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale()); }

void CameraComponent::OnEnable() {
    // Comes before the camera joins the scene, so that it does not wait for the next LateUpdate to
    // get its current pose.
    Sync();
    camera->enabled = true;
    MainRenderScene().AddCamera(camera);
}

void CameraComponent::OnDisable() {
    camera->enabled = false;
    MainRenderScene().RemoveCamera(camera.get());
}

void CameraComponent::Sync() {
    // Without a transform the camera keeps the pose it has.
    if (!transform()) return;
    camera->position = transform()->position();
    camera->rotation = transform()->rotation();
}

}  // namespace engine
