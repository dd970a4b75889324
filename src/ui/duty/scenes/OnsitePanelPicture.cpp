/*
 * Shows the on-site stage of the incident panel's scene as a live picture and routes stage
 * tooltips to the duty tooltip window. LateUpdate works out anew which stage should be seen, takes
 * the on-site camera when there is one, points it at a texture of the view's size and passes the
 * panel's geometry to the side view. When the panel, scene, stage or camera is missing it calls
 * Stop, which gives back what was taken. The drawing_ flag records that the camera is held by this
 * picture and guards both directions.
 */
#include "ui/duty/scenes/OnsitePanelPicture.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/CameraManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "incidents/live/Scene.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/sideview/OnsiteCamera.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/mapoverlays/DutyTooltip.h"

namespace {

IncidentInfo* Panel() {
    InGameUI* ui = InGameUI::Current();
    return ui ? ui->incidentInfo.get() : nullptr;
}

// Null without a camera manager, and also when its on-site camera is of another type.
OnsiteCamera* Camera() {
    CameraManager* cameras = CameraManager::instance();
    return cameras ? dynamic_cast<OnsiteCamera*>(cameras->onsiteCamera) : nullptr;
}

// Converts the window position to screen coordinates, the space in which the view's rectangle is
// tested.
engine::Vector2 Pointer() { return engine::Camera::ScreenPointFromWindow(engine::Input::MousePosition()); }

}  // namespace

// The view's own activity is tested as well, since the panel can have it selected while the widget
// is hidden.
bool DutyOnsitePanel::ScrolledIn() const {
    IncidentInfo* info = Panel();
    return info && info->IsShown() && info->shownView == IncidentInfo::View::onsite && info->onsiteView &&
           info->onsiteView->activeInHierarchy();
}

// Missing text settings fall back to white and size 12. The skill bars come first, then team
// members, then transported people; Refresh rebuilds the lines through here and so keeps that
// order.
UnitTooltip DutyOnsiteTooltipWindow::Content(const OnsiteTooltip& tooltip) {
    UnitTooltip content;
    content.icon = tooltip.icon;
    content.secondIcon = tooltip.icon2;
    content.gearIcon = tooltip.secondaryIcon;
    content.rankIcon = tooltip.rankIcon;
    content.color = tooltip.color;
    content.title = tooltip.name;
    content.body = TooltipText(tooltip.text, tooltip.textColor.empty() ? "#FFFFFF" : tooltip.textColor,
                               tooltip.textSize > 0 ? static_cast<float>(tooltip.textSize) : 12.0f,
                               tooltip.textAlignment);
    content.showStatus = !StatusText(tooltip).empty();
    for (const OnsiteTooltipSkill& line : tooltip.skills)
        content.skills.emplace_back(line.name, line.value, line.maxValue, false, line.format);
    for (const std::string& member : tooltip.teamMembers) content.skills.emplace_back(member, false);
    for (const std::string& person : tooltip.transported) content.skills.emplace_back(person, false);
    return content;
}

// A status "Searching" blocked by "Fire" reads "Searching (Fire)"; without a blocker it stays
// "Searching".
std::string DutyOnsiteTooltipWindow::StatusText(const OnsiteTooltip& tooltip) {
    if (tooltip.status.empty() || tooltip.status == OnsiteTooltip::NO_STATUS) return {};
    return tooltip.blockedBy.empty() ? tooltip.status : tooltip.status + " (" + tooltip.blockedBy + ")";
}

// The tooltip's address goes along as the window's owner, so Hide and Refresh must be given the
// same object, not a copy.
void DutyOnsiteTooltipWindow::Show(const OnsiteTooltip& tooltip) {
    if (DutyTooltip* window = DutyTooltip::instance())
        window->Show(Content(tooltip), Pointer(), &tooltip, StatusText(tooltip));
}

void DutyOnsiteTooltipWindow::Hide(const OnsiteTooltip& tooltip) {
    if (DutyTooltip* window = DutyTooltip::instance()) window->Hide(&tooltip);
}

void DutyOnsiteTooltipWindow::Refresh(const OnsiteTooltip& tooltip) {
    // Only the status and the bars: the window keeps its place, its other
    // lines and a pending close.
    DutyTooltip* window = DutyTooltip::instance();
    // Another object's tooltip may have taken the window since; a refresh from the earlier one
    // must not overwrite it.
    if (!window || window->Owner() != &tooltip) return;
    window->SetStatus(StatusText(tooltip));
    window->UpdateSkillList(Content(tooltip).skills);
}

OnsitePanelPicture* OnsitePanelPicture::Create() {
    auto* made = engine::GameObject::Create("OnsitePanelPicture")->AddComponent<OnsitePanelPicture>();
    current_ = engine::Handle<OnsitePanelPicture>(made);
    return made;
}

bool OnsitePanelPicture::PointerOver() const {
    // Stop disables the view but leaves its last pointerOver value, so drawing_ is checked first.
    const auto* view = drawing_ ? gameObject()->GetComponent<OnsiteView>() : nullptr;
    return view && view->pointerOver;
}

OnsiteScene* OnsitePanelPicture::Drawn() const {
    return drawing_ ? dynamic_cast<OnsiteScene*>(stage_.Get()) : nullptr;
}

// Scales the rectangle to fractions of the screen: 960 by 540 at (480, 270) on 1920 by 1080 gives
// 0.25, 0.25, 0.5, 0.5. An empty screen gives the full viewport and avoids a division by zero.
engine::Rect OnsitePanelPicture::Viewport(const engine::Rect& r, engine::Vector2Int screen) {
    if (screen.x <= 0 || screen.y <= 0) return {0, 0, 1, 1};
    return {r.x / screen.x, r.y / screen.y, r.width / screen.x, r.height / screen.y};
}

void OnsitePanelPicture::LateUpdate() {
    IncidentInfo* info = Panel();
    OnsiteScene* stage = nullptr;
    if (info && DutyOnsitePanel().ScrolledIn())
        if (Scene* shown = info->scene.Get())
            if (IOnsiteScene* site = shown->Onsite.Get()) stage = dynamic_cast<OnsiteScene*>(site->StageComponent());
    OnsiteCamera* camera = Camera();
    // Stop returns at once when nothing is held, so reaching it on every frame without a stage
    // costs little.
    if (!stage || !camera) {
        Stop();
        return;
    }
    // Centred once when the stage changes, not on each frame. Stop clears stage_, so opening the
    // same stage again centres it anew.
    if (stage_.Get() != stage) {
        stage->CenterOnsiteOverview();
        stage_ = engine::Handle<engine::Component>(stage);
    }
    // The camera draws into a texture the view shows: the panel's own
    // background would cover a picture drawn straight on the screen.
    const engine::Rect r = info->onsiteView->screenRect();
    // Rounded to whole pixels and kept at 1 or more, as a collapsed view would otherwise ask for
    // an empty texture.
    const int w = std::max(1, static_cast<int>(std::lround(r.width)));
    const int h = std::max(1, static_cast<int>(std::lround(r.height)));
    auto& target = camera->cam.targetTexture;
    // The texture is made again after a size change or after Stop released it. The sprite has to
    // be replaced with it, because the old one still refers to the former texture; the "Picture"
    // widget itself is found by name and reused.
    if (!target || target->width() != w || target->height() != h) {
        target = std::make_shared<engine::RenderTexture>(w, h);
        engine::Image* picture = nullptr;
        if (auto* found = info->onsiteView->Find("Picture")) picture = dynamic_cast<engine::Image*>(found);
        if (!picture) {
            auto made = info->onsiteView->AddChild<engine::Image>("Picture");
            made->Stretch();
            made->raycastTarget = false;
            // As first sibling it lies behind the view's other children, and without raycasts it
            // leaves pointer input to them.
            made->SetAsFirstSibling();
            picture = made.get();
        }
        picture->SetSprite(engine::Sprite::Create(target, {0, 0, static_cast<float>(w), static_cast<float>(h)}));
        picture->color = engine::Color::White();
    }
    // The texture already has the panel's size, so the camera fills it whole instead of using a
    // part of the screen.
    camera->cam.rect = {0, 0, 1, 1};
    if (!drawing_) {
        camera->gameObject()->SetActive(true);
        camera->Enable();
        drawing_ = true;
    }
    // Synced before Setup below reads the camera's size and aspect.
    camera->SyncCamera();
    auto* view = gameObject()->GetComponent<OnsiteView>();
    if (!view) view = gameObject()->AddComponent<OnsiteView>();
    view->SetEnabled(true);
    view->camera = camera;
    view->panelSize = {r.width, r.height};
    // The position is the rectangle's centre: x 100 with width 400 gives 300.
    view->panelPosition = {r.x + r.width / 2, r.y + r.height / 2};
    view->Setup(camera->cam.orthographicSize, camera->Drawn().aspect());
    // The stage's list, while shown, covers the picture.
    auto list = info->simpleOnSiteToggle.object1.lock();
    view->pointerOver = info->onsiteView->ContainsScreenPoint(Pointer()) && !(list && list->activeInHierarchy());
}

void OnsitePanelPicture::Stop() {
    // Without this check a camera that something else switched on would be switched off here.
    if (!drawing_) return;
    drawing_ = false;
    stage_ = {};
    if (auto* view = gameObject()->GetComponent<OnsiteView>()) view->SetEnabled(false);
    // The camera may already be gone when the picture is destroyed. Its tooltip is hidden before
    // it is disabled, and dropping the texture makes the next LateUpdate build a new one.
    if (OnsiteCamera* camera = Camera()) {
        camera->HideTooltipOnScrollOut();
        camera->Disable();
        camera->cam.targetTexture.reset();
    }
}

void OnsitePanelPicture::OnDestroy() { Stop(); }
