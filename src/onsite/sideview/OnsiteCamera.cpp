/*
 * Draws a stage through a copy of the camera and runs the tooltip of whatever lies under the
 * pointer. Settings are made in cam, and SyncCamera adds the object's pose and copies all of it to
 * drawn_, which the render scene holds from OnEnable to OnDisable. SelectOnsitePoint works from
 * that copy, then hides, shows or updates a tooltip and remembers it for the next call.
 */
#include "onsite/sideview/OnsiteCamera.h"

#include "engine/core/ComponentSearch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderScene.h"
#include "onsite/sideview/OnsiteView.h"
#include "onsite/figures/IOnsiteViewObject.h"
#include "onsite/figures/OnsiteTooltip.h"

int OnsiteCamera::StageLayer() { return engine::Physics::NameToLayer("Onsite"); }

void OnsiteCamera::Awake() {
    cam.orthographic = true;
    cam.orthographicSize = kOrthographicSize;
    cam.cullingMask = engine::Physics::Mask(StageLayer());
    cam.depth = 50;
    cam.backgroundColor = {0.12f, 0.13f, 0.15f, 1};
    cam.nearClipPlane = 0.1f;
    cam.farClipPlane = 100;
    // Stages lie 100 apart: only the one under the camera is drawn, whatever
    // the others hold (a background reaches at most ~20 from its origin).
    cam.viewCullMargin = 30;
    // Drawn only while a panel (or the window) shows the stage.
    cam.enabled = false;
    // A quarter turn about x points the view down, with the picture's up along the stage's z.
    transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
}

void OnsiteCamera::SyncCamera() {
    // The whole of cam is copied after the pose, so a setting changed on drawn_ alone is lost at
    // the next sync.
    cam.position = transform()->position();
    cam.rotation = transform()->rotation();
    *drawn_ = cam;
}

void OnsiteCamera::OnEnable() {
    // Synced before it is added, so the scene never gets a camera with an old pose.
    SyncCamera();
    engine::MainRenderScene().AddCamera(drawn_);
}

void OnsiteCamera::OnDisable() {
    HideTooltipOnScrollOut();
    engine::MainRenderScene().RemoveCamera(drawn_.get());
}

void OnsiteCamera::Enable() {
    CameraBase::Enable();
    // Comes after the base call, so what that changes in cam is drawn without waiting for
    // LateUpdate.
    SyncCamera();
}

void OnsiteCamera::Disable() {
    CameraBase::Disable();
    SyncCamera();
}

namespace {
void Step(const char* name) {
    if (OnsiteView::showLogs) engine::Log::Error(name);
}
}  // namespace

void OnsiteCamera::SelectOnsitePoint(engine::Vector3 p) {
    if (!OnsiteView::Panel().ScrolledIn()) return;
    SyncCamera();
    const engine::Camera& camera = *drawn_;
    // The point lies on the stage's plane straight ahead of the camera.
    const engine::Vector3 local{p.x, p.y, p.z + transform()->position().y};
    // From height 10, p {3, 2, 0} becomes local {3, 2, 10}, which the rotation places 3 along x, 2
    // along z and 10 down, at y 0.
    const engine::Vector3 world = camera.position + camera.rotation * local;
    const engine::Vector3 viewport = camera.WorldToViewportPoint(world);
    const engine::Vector2 screen{camera.pixelRect().x + viewport.x * camera.pixelRect().width,
                                 camera.pixelRect().y + viewport.y * camera.pixelRect().height};
    const engine::Ray ray = camera.ScreenPointToRay(screen);
    OnsiteTooltip* next = nullptr;
    engine::Component* nextOwner = nullptr;
    // The ray tests every layer but the ignored one, and the collider may sit on a child of the
    // object that answers, hence the search through the parents.
    if (auto hit = engine::Physics::Raycast(ray, ~engine::Physics::Mask(kIgnoredLayer), kRayLength))
        if (IOnsiteViewObject* view = engine::GetComponentInParents<IOnsiteViewObject>(hit->collider->gameObject())) {
            Step("SelectOnsitePoint DisplayInfo");
            next = view->DisplayInfo();
            nextOwner = next;
        }
    OnsiteTooltip* last = dynamic_cast<OnsiteTooltip*>(last_.Get());
    // The raw pointer is dropped once the handle no longer yields a tooltip, before anything below
    // dereferences it.
    if (!last) lastTooltipTrigger = nullptr;
    // The old tooltip goes before the new one comes up; a null next, with nothing under the point,
    // also lands here.
    if (next != lastTooltipTrigger && lastTooltipTrigger && lastTooltipTrigger->displayed) {
        Step("SelectOnsitePoint HideToolTip");
        lastTooltipTrigger->HideToolTip();
    }
    if (next && next != lastTooltipTrigger) {
        Step("SelectOnsitePoint ShowTooltip");
        next->ShowTooltip();
        if (OnsiteView::showLogs) engine::Log::Info(next->Describe());
    } else if (next) {
        Step("SelectOnsitePoint UpdateTooltip");
        next->UpdateTooltip();
    }
    lastTooltipTrigger = next;
    last_ = engine::Handle<engine::Component>(nextOwner);
}

void OnsiteCamera::HideTooltipOnScrollOut() {
    OnsiteTooltip* last = dynamic_cast<OnsiteTooltip*>(last_.Get());
    // Goes through the handle, not the raw pointer, because the object may have gone since the
    // last pointing.
    if (last && last->displayed) last->HideToolTip();
    lastTooltipTrigger = nullptr;
    last_ = {};
}
