/*
 * Maps the pointer from screen points to stage units and passes it to the camera each frame, which
 * does the picking. Setup must run before PointToStage, as it fills the sizes used there.
 */
#include "onsite/sideview/OnsiteView.h"

#include "app/CameraManager.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "onsite/sideview/OnsiteCamera.h"

Seam<IOnsitePanel> OnsiteView::panel{"OnsiteView::panel"};

void OnsiteView::Start() {
    if (!camera)
        if (CameraManager* cameras = CameraManager::instance()) camera = dynamic_cast<OnsiteCamera*>(cameras->onsiteCamera);
    if (camera) Setup(camera->cam.orthographicSize, camera->Drawn().aspect());
}

void OnsiteView::Setup(float s, float aspect) {
    // The orthographic size is half the view's height: 8 with an aspect of 1.5 gives 16 high and
    // 24 wide.
    onsiteHeight = 2 * s;
    onsiteWidth = 2 * s * aspect;
    onsiteViewRect = {-panelSize.x / 2, -panelSize.y / 2, panelSize.x, panelSize.y};
    screenRect = {panelPosition.x, panelPosition.y, panelSize.x * panelScale.x, panelSize.y * panelScale.y};
}

std::optional<engine::Vector3> OnsiteView::PointToStage(engine::Vector2 pointer) const {
    if (screenRect.width <= 0 || screenRect.height <= 0) return std::nullopt;
    // The panel's position is its centre, so on a panel 600 wide showing 24 units, a pointer 150
    // to the right gives x 6.
    return engine::Vector3{(pointer.x - screenRect.x) * onsiteWidth / screenRect.width,
                           (pointer.y - screenRect.y) * onsiteHeight / screenRect.height, 0};
}

void OnsiteView::Update() {
    if (!camera) return;
    if (pointerOver) {
        // The panel slides in and out: its x is read again each frame.
        screenRect.x = panelPosition.x;
        if (auto p = PointToStage(engine::Camera::ScreenPointFromWindow(engine::Input::MousePosition())))
            camera->SelectOnsitePoint(*p);
        return;
    }
    // Once the pointer leaves the panel no further point is selected, so the tooltip has to be
    // taken down here.
    camera->HideTooltipOnScrollOut();
}
