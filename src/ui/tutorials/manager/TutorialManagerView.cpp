// What the tutorial shows: the panel and buttons it builds, the dot and
// highlights (where the dot blends to over a widget or a map object), and the
// camera moves that bring an object into view first.
#include "ui/tutorials/manager/TutorialManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/CameraManager.h"
#include "app/state/LEManager.h"
#include "city/view/MapCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "foundation/assets/ShaderUtils.h"
#include "ui/tutorials/manager/TutorialOverlay.h"

using Slot = TutorialPanelScreenPositions;
using engine::Vector2;

namespace {

engine::Rect Bounds(const engine::Widget& rect) { return rect.screenRect(); }

engine::Camera* GameCameraOf() {
    CameraManager* cameras = CameraManager::instance();
    return cameras && cameras->gameCamera ? cameras->gameCamera->Cam() : nullptr;
}

// Both anchors sit on one point, so the offset is measured from there and the size delta is the
// whole size. The name has to be the one the panel's GetRect searches for.
std::shared_ptr<TutorialScreenContainer> SlotContainer(engine::Widget& parent, Slot slot, Vector2 anchor, Vector2 offset) {
    auto c = parent.AddChild<TutorialScreenContainer>(TutorialPanel::ContainerName(slot));
    c->screenPosition = slot;
    c->SetAnchors(anchor, anchor);
    c->SetAnchoredPosition(offset);
    c->SetSizeDelta({460, 170});
    return c;
}

std::shared_ptr<engine::Button> PanelButton(engine::Widget& parent, const char* name, const std::string& caption,
                                            Vector2 anchor, Vector2 pos, Vector2 size) {
    auto b = parent.AddChild<engine::Button>(name);
    b->SetAnchors(anchor, anchor);
    b->SetPivot(anchor);
    b->SetAnchoredPosition(pos);
    b->SetSizeDelta(size);
    b->color = {0.20f, 0.26f, 0.36f, 1};
    auto t = b->AddChild<engine::Text>("Caption");
    t->Stretch();
    t->SetText(caption);
    t->SetFontSize(15);
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->color = {0.92f, 0.94f, 0.97f, 1};
    t->raycastTarget = false;
    return b;
}

}  // namespace

// Works from the outside in: canvas, root, overlay, blocking layer, slots, then the panel inside
// the middle slot. The whole tree is left switched off at the end.
void TutorialManager::BuildInterface() {
    canvas = engine::UiSystem::Main().CreateCanvas("TutorialCanvas", kSortingOrder);
    tutorialObj = canvas->AddChild<engine::Widget>("Tutorial");
    tutorialObj->Stretch();
    // The tutorial frames a part of the screen and talks over the rest.
    tutorialObj->overlay = engine::OverlayKind::TutorialHighlight;
    auto overlay = tutorialObj->AddChild<TutorialOverlay>("Overlay");
    overlay->Stretch();
    overlay->color = {0, 0, 0, 0.55f};
    overlay->raycastTarget = false;
    overlay->onClick = [this](const engine::PointerEventData& d) { OnPointerClick(d); };
    Overlay = overlay;
    overlayImage = overlay.get();
    blockingLayer = tutorialObj->AddChild<engine::Panel>("BlockingLayer");
    blockingLayer->Stretch();
    blockingLayer->color = {0, 0, 0, 0};
    blockingLayer->raycastTarget = true;
    blockingLayer->SetActive(false);
    // Under the overlay: it stops the game below, never the tutorial's own
    // frame, panel or what a script lifts into the overlay.
    blockingLayer->SetAsFirstSibling();

    auto container = tutorialObj->AddChild<engine::Widget>("PanelContainer");
    container->Stretch();
    container->blocksRaycasts = true;
    SlotContainer(*container, Slot::LEFT, {0, 0.5f}, {250, 0});
    SlotContainer(*container, Slot::TOP_LEFT, {0, 1}, {250, -200});
    SlotContainer(*container, Slot::RIGHT, {1, 0.5f}, {-250, 0});
    SlotContainer(*container, Slot::DOWN, {0.5f, 0}, {0, 130});
    SlotContainer(*container, Slot::UP, {0.5f, 1}, {0, -130});
    SlotContainer(*container, Slot::MIDDLE, {0.5f, 0.5f}, {0, 0});
    // Beside the call's conversation, which sits on the left.
    SlotContainer(*container, Slot::CALL, {1, 1}, {-250, -200});
    SlotContainer(*container, Slot::TOP1_Android, {0.5f, 1}, {0, -200});
    SlotContainer(*container, Slot::TOP2_Android, {0.5f, 1}, {0, -260});
    SlotContainer(*container, Slot::TOP3_Android, {0.5f, 1}, {0, -320});

    Panel = std::make_shared<TutorialPanel>("TutorialPanel");
    container->Find("middle")->Attach(Panel);
    Panel->Stretch();
    Panel->color = {0, 0, 0, 0};
    Panel->PanelContainer = container.get();
    Panel->tutorialWindow = Panel->AddChild<engine::Panel>("Window");
    Panel->tutorialWindow->Stretch();
    Panel->tutorialWindow->color = {0.09f, 0.12f, 0.17f, 0.96f};
    tutorialTitleText = Panel->AddChild<engine::Text>("Title");
    tutorialTitleText->SetAnchors({0, 1}, {1, 1});
    tutorialTitleText->SetPivot({0.5f, 1});
    tutorialTitleText->SetAnchoredPosition({0, -8});
    tutorialTitleText->SetSizeDelta({-24, 26});
    tutorialTitleText->SetFontSize(18);
    tutorialTitleText->SetBold(true);
    tutorialTitleText->color = {0.98f, 0.71f, 0.20f, 1};
    tutorialTitleText->raycastTarget = false;
    Panel->Title = tutorialTitleText;
    Panel->Text = Panel->AddChild<engine::Text>("Text");
    Panel->Text->Stretch(12, 44, 12, 38);
    Panel->Text->SetFontSize(15);
    Panel->Text->color = {0.92f, 0.94f, 0.97f, 1};
    Panel->Text->raycastTarget = false;
    confirmButton = PanelButton(*Panel, "ConfirmButton", LEManager::Get("text.descriptions.tutorial_ok"), {1, 0}, {-10, 8}, {90, 30});
    confirmButton2 = PanelButton(*Panel, "ConfirmButton2", LEManager::Get("text.descriptions.tutorial_ok"), {0.5f, 0}, {0, 8}, {90, 30});
    confirmButton2->SetActive(false);
    SkipTutorialButton = PanelButton(*Panel, "SkipTutorialButton", LEManager::Get("text.descriptions.tutorial_skip"),
                                     {0, 0}, {10, 8}, {150, 30});
    // Must come after the slots exist and PanelContainer is set: Create fills the slot map from
    // them and closes the panel.
    Panel->Create();
    tutorialObj->SetActive(false);
}

// Works out the dot afresh between BaseDotState and TargetDotState, so changing the target during
// a blend bends its path without restarting it. Unscaled time keeps the blend going while the game
// clock is stopped.
void TutorialManager::Update() {
    WatchForIdleDuty();
    if (!stopShaderRecalculation && frameCounter < 1) {
        animTimeSec += engine::Time::unscaledDeltaTime();
        // Held at 1 once the blend time is over, so without a DotBlendAnimation curve the dot then
        // sits on the target and follows it when UpdateRect moves it. Before that it runs evenly:
        // 0.1 s of 0.4 s gives a factor of 0.25.
        const float t = std::clamp(animTimeSec / totalAnimTimeSec, 0.0f, 1.0f);
        const float factor = DotBlendAnimation ? DotBlendAnimation(t) : t;
        CurrentDotState.LerpValues(BaseDotState, TargetDotState, factor);
        const bool pulse = AlwaysShowPulse || ShowPulse;
        ShaderUtils::SetTutorialDot(CurrentDotState.Position, CurrentDotState.Radius, CurrentDotState.Shape,
                                    CurrentDotState.InteriorX, CurrentDotState.InteriorY, pulse);
        if (auto* overlay = dynamic_cast<TutorialOverlay*>(Overlay.get())) {
            overlay->shown = CurrentDotState;
            overlay->pulse = pulse;
        }
    } else {
        // Also counts down while the dot is stopped, which is why SetupBackground sets the count
        // again on resuming.
        --frameCounter;
    }
}

// Half the longer side for a circle, a twentieth for a rectangle, where the interior values add
// the rest: a 200 by 80 box gives 100 or 10. An unknown type logs an error and gets 1.
float TutorialManager::GetRadiusForFocus(const engine::Rect& box, FocusOnRect::FocusType type) {
    switch (type) {
        case FocusOnRect::FocusType::RECT: return std::max(box.height, box.width) * 0.05f;
        case FocusOnRect::FocusType::CIRCLE: return std::max(box.height, box.width) * 0.5f;
    }
    engine::Log::Error(fmt::format("Unsupported focus type: {0}", static_cast<int>(type)));
    return 1;
}

// The dot is measured from the middle of the screen: on 1920 by 1080 a box centred at (1200, 500)
// gives (240, -40). The halves are whole-number divisions, so a height of 1081 gives 540.
Vector2 TutorialManager::CentreFromScreenMiddle(const engine::Rect& box) const {
    const Vector2 centre = box.center();
    return {centre.x - static_cast<float>(engine::Screen::width() / 2), centre.y - static_cast<float>(engine::Screen::height() / 2)};
}

// Takes the dot as it stands as the new start, so a highlight asked for halfway through a blend
// carries on from there instead of jumping.
void TutorialManager::StartBlend() {
    BaseDotState = CurrentDotState;
    animTimeSec = 0;
}

void TutorialManager::HighlightRectRound(const engine::Widget& rect, float) {
    StartBlend();
    const engine::Rect box = Bounds(rect);
    TargetDotState.SetValues(CentreFromScreenMiddle(box), GetRadiusForFocus(box, FocusOnRect::FocusType::CIRCLE), 2, 0, 0);
}

// Shape 4 passes the overlay's test for more than 3, so the hole reaches interior plus radius to
// each side. The interior keeps the widget's proportions; the radius adds the same amount on both
// axes.
void TutorialManager::HighlightRectRect(const engine::Widget& rect, float) {
    StartBlend();
    const engine::Rect box = Bounds(rect);
    TargetDotState.SetValues(CentreFromScreenMiddle(box), GetRadiusForFocus(box, FocusOnRect::FocusType::RECT), 4,
                             box.width / InteriorFactor, box.height / InteriorFactor);
}

// Widens the hole past the screen edges, so nothing stays darkened: on 1920 by 1080 the radius is
// 1152, more than the 960 from the middle to the side.
void TutorialManager::ZoomOff() {
    StartBlend();
    const float radius = static_cast<float>(std::max(engine::Screen::width(), engine::Screen::height())) * 0.6f;
    TargetDotState.SetValues({0, 0}, radius, 2, 0, 0);
}

// Refreshes the target without StartBlend, so repeated calls can track a moving widget while the
// blend time runs on. For a followed object the widget gives the radius and the off-screen test,
// and the object's world position gives the centre.
void TutorialManager::UpdateRect(const engine::Widget& rect, FocusOnRect::FocusType type, engine::GameObject* followed) {
    const engine::Rect box = Bounds(rect);
    const Vector2 c = box.center();
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    if (c.x < 0 || c.y < 0 || c.x > w || c.y > h) {
        // Sends the dot beyond the corner with radius 0, at which the overlay draws neither hole
        // nor frame. A centre exactly on the edge still counts as on screen.
        TargetDotState.SetValues({2 * w, 2 * h}, 0);
        return;
    }
    engine::Camera* camera = followed ? GameCameraOf() : nullptr;
    if (followed && camera) {
        if (!canvasRectCached && Overlay) {
            canvasRect = Overlay->screenRect();
            canvasRectCached = true;
        }
        const engine::Vector3 v = camera->WorldToViewportPoint(followed->transform()->position());
        TargetDotState.SetValues({v.x * canvasRect.width - canvasRect.width * 0.5f, v.y * canvasRect.height - canvasRect.height * 0.5f},
                                 GetRadiusForFocus(box, type));
        return;
    }
    TargetDotState.SetValues(CentreFromScreenMiddle(box), GetRadiusForFocus(box, type));
}

// Turning it on stops Update from writing its dot and puts in one of shape 0, for which the
// overlay fills its whole area and draws no frame, even with the pulse set. CurrentDotState is
// left alone, so the earlier dot comes back on resuming.
void TutorialManager::SetupBackground(bool on) {
    if (on) {
        stopShaderRecalculation = true;
        ShaderUtils::SetTutorialDot({0, 0}, 0, 0, 0, 0, true);
        if (auto* overlay = dynamic_cast<TutorialOverlay*>(Overlay.get())) {
            overlay->shown.SetValues({0, 0}, 0, 0, 0, 0);
            overlay->pulse = true;
        }
    } else {
        // The next two calls of Update only count down from 2 to 0; the third moves the dot again.
        frameCounter = 2;
        stopShaderRecalculation = false;
    }
}

// Puts the panel on the half of the screen away from the point, so as not to cover it. A point
// right on the middle, or no camera, gives LEFT.
Slot TutorialManager::GetPositionForTutorialWindow(Slot, engine::Vector3 worldPoint) const {
    engine::Camera* camera = GameCameraOf();
    if (!camera) return Slot::LEFT;
    const engine::Vector3 p = camera->WorldToScreenPoint(worldPoint);
    return p.x < static_cast<float>(engine::Screen::width() / 2) ? Slot::RIGHT : Slot::LEFT;
}

engine::Widget* TutorialManager::GetFirstClickableElement(const engine::Widget& parent) {
    if (parent.childCount() == 0) {
        engine::Log::Error("TutorialManager GetFirstClickableElement");
        return nullptr;
    }
    return parent.GetChild(0);
}

// The invisible image lets code made for widgets point at a map object. It goes last among the
// overlay's children to catch the press. Null without an overlay; otherwise the caller must
// Destroy it.
std::shared_ptr<engine::Widget> TutorialManager::CreateEmptyObjToHighlight(engine::GameObject& object) {
    if (!Overlay) return nullptr;
    auto highlight = Overlay->AddChild<engine::Image>("Object_To_Highlight");
    highlight->color = {0, 0, 0, 0};
    highlight->raycastTarget = true;
    highlight->SetAsLastSibling();
    SetHighlightPosition(*highlight, object);
    // Measured after SetHighlightPosition, which may clamp the camera: the size has to fit the
    // view that results.
    highlight->SetSizeDelta(GetHighlightSize(object));
    return highlight;
}

// Projects the drawn quad to the screen and returns a square of the shorter side: 120 by 80 pixels
// gives 80 by 80. Without a camera or transform it is 1 by 1.
Vector2 TutorialManager::GetHighlightSize(engine::GameObject& object) {
    engine::Camera* camera = GameCameraOf();
    if (!camera || !object.transform()) return {1, 1};
    // The quad the object draws, in its own space; a unit square without one.
    Vector2 lo{-0.5f, -0.5f}, hi{0.5f, 0.5f};
    // The object's own picture, else the first one drawn under it (a tag's face).
    engine::GameObject* drawn = &object;
    auto* sprite = object.GetComponent<engine::SpriteRendererComponent>();
    if (!sprite)
        if ((sprite = object.GetComponentInChildren<engine::SpriteRendererComponent>(false))) drawn = sprite->gameObject();
    if (sprite)
        if (const auto& s = (*sprite)->sprite; s && s->pixelsPerUnit > 0) {
            const float w = s->rect.width / s->pixelsPerUnit, h = s->rect.height / s->pixelsPerUnit;
            // The pivot is a share of the size: a sprite 64 pixels wide at 32 pixels per unit is 2
            // units wide, and a pivot of 0.5 puts it from -1 to 1.
            lo = {-s->pivot.x * w, -s->pivot.y * h};
            hi = {lo.x + w, lo.y + h};
        }
    const engine::Matrix4x4 world = engine::WorldMatrix(*drawn->transform());
    // Bottom left, top left, top right: the corners the sides are read from.
    const engine::Vector3 local[3] = {{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}};
    engine::Vector3 screen[3];
    for (int i = 0; i < 3; ++i) screen[i] = camera->WorldToScreenPoint(world.MultiplyPoint3x4(local[i]));
    const float width = std::abs(screen[2].x - screen[1].x), height = std::abs(screen[1].y - screen[0].y);
    const float side = std::min(width, height);
    return {side, side};
}

void TutorialManager::SetHighlightPosition(engine::Widget& highlight, engine::GameObject& object) {
    if (!Overlay) return;
    const engine::Rect r = Overlay->canvasRect();
    // Clamping comes before projecting, otherwise a later correction of the camera would leave the
    // highlight beside its object.
    if (auto* cameras = CameraManager::instance())
        if (auto* map = dynamic_cast<MapCamera*>(cameras->gameCamera)) map->ClampCamera();
    engine::Camera* camera = GameCameraOf();
    if (!camera) return;
    const engine::Vector3 v = camera->WorldToViewportPoint(object.transform()->position());
    highlight.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    highlight.SetAnchoredPosition({v.x * r.width - r.width * 0.5f, v.y * r.height - r.height * 0.5f});
}

void TutorialManager::OnPointerDownDelegate(int pressedButton, int pointerButton, std::function<void()> action, bool endTask) {
    if (pressedButton == pointerButton) SkipCurrentTutorialState(std::move(action), endTask);
}

// Returns the seconds the caller has to wait for the move; 0 when the game camera is no
// CityMapCamera, as no move starts then.
float TutorialManager::StartCameraMove(engine::Vector3 point, float height) {
    CameraManager* cameras = CameraManager::instance();
    auto* map = cameras ? dynamic_cast<CityMapCamera*>(cameras->gameCamera) : nullptr;
    if (!map) return 0;
    // A height of 0 or less, such as the -1 the focus routines pass, keeps the camera's present
    // height.
    point.y = height > 0 ? height : map->gameObject()->transform()->position().y;
    map->StartMoveTo(point, false);
    return map->transitionTime;
}

// Waits on real time, so a stopped game clock doesn't hold the tutorial up. When no move starts,
// the end time is already reached and the loop yields no frame.
TaskRoutine TutorialManager::CameraMoveTo(engine::Vector3 point, float height) {
    const float until = engine::Time::realtimeSinceStartup() + StartCameraMove(point, height);
    while (engine::Time::realtimeSinceStartup() < until) co_yield NextFrame();
}

TaskRoutine TutorialManager::FocusOnMapElement(engine::Handle<engine::GameObject> object, FocusOnRect::FocusType type) {
    if (!object) co_return;
    co_yield CameraMoveTo(object->transform()->position(), -1);
    // The object may have been destroyed during the camera move, so the handle is tested again
    // before it is used.
    if (!object) co_return;
    std::shared_ptr<engine::Widget> highlight = CreateEmptyObjToHighlight(*object);
    co_yield NextFrame();
    if (highlight) co_yield TaskValue(std::make_shared<FocusOnRect>(highlight, type, true, nullptr, object));
    if (highlight) highlight->Destroy();
}

// Follows the other overload but also waits for a press: the left button comes through the
// highlight's listener, the others through a routine that polls the mouse, and both end in
// OnPointerDownDelegate.
TaskRoutine TutorialManager::FocusOnMapElement(engine::Handle<engine::GameObject> object, int pointerButton,
                                               std::function<void()> action, bool cameraFollow,
                                               std::optional<engine::Vector2> size) {
    if (!object) co_return;
    if (cameraFollow) co_yield CameraMoveTo(object->transform()->position(), -1);
    if (!object) co_return;
    std::shared_ptr<engine::Widget> highlight = CreateEmptyObjToHighlight(*object);
    if (highlight && size) highlight->SetSizeDelta(*size);
    if (highlight)
        highlight->On(engine::PointerEventType::Down).AddListener([this, pointerButton, action](const engine::PointerEventData& d) {
            // The interface reports the mouse's left button only (pointer -1).
            OnPointerDownDelegate(d.pointerId < 0 ? 0 : d.pointerId, pointerButton, action, true);
        });
    // The other mouse buttons never reach the interface: their presses over
    // the highlight are read from the mouse itself.
    engine::RoutineHandle otherButtons;
    // Button 0 is left to the listener above; polling it too would report one press twice.
    if (highlight && pointerButton > 0) {
        // The values are passed as parameters, not captured: a coroutine keeps its parameters,
        // while captures die with the lambda object when this block ends. The weak pointer lets
        // the watch end with the highlight rather than keep it alive.
        auto watch = [](TutorialManager* self, std::weak_ptr<engine::Widget> target, int button,
                        std::function<void()> act) -> engine::Routine {
            for (;;) {
                std::shared_ptr<engine::Widget> w = target.lock();
                if (!w || w->destroyed()) co_return;
                if (engine::Input::GetMouseButtonDown(static_cast<engine::MouseButton>(button)) &&
                    w->screenRect().Contains(engine::Input::MousePosition())) {
                    self->OnPointerDownDelegate(button, button, act, true);
                    co_return;
                }
                co_yield nullptr;
            }
        };
        otherButtons = StartRoutine(watch(this, highlight, pointerButton, action));
    }
    co_yield NextFrame();
    if (highlight)
        co_yield TaskValue(std::make_shared<FocusOnRect>(highlight, FocusOnRect::FocusType::CIRCLE, false, nullptr, object));
    // The focus can end before the button is pressed, so the watch may still be polling here.
    if (otherButtons.IsRunning()) StopRoutine(otherButtons);
    if (highlight) highlight->Destroy();
}
