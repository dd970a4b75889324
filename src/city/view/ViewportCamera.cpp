/*
 * Turns mouse and touch input over a panel into zoom, pan and clicks on a map that an orthographic
 * camera draws into a texture. Init sets up the texture and the map limits; after that Tick zooms
 * or pans, works out the map point under the pointer, reports presses and quick releases through
 * virtual methods and ends by clamping the view. The two derived cameras note at the press what
 * lies under the pointer and report it at the release, one through its panel's callbacks, the
 * other through shared hooks. The map lies in the x-z plane, x from 0 to mapWidth and z from
 * -mapHeight to 0.
 */
#include "city/view/ViewportCamera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/InputManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

// While this is unset, TagUnderPointer carries on as if no pop-up were shown.
SeamFn<bool()> DistrictsViewportCamera::popUpWindowActive{"DistrictsViewportCamera::popUpWindowActive"};

using engine::Input;
using engine::MouseButton;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kClickSeconds = 0.15f;
constexpr float kFitMargin = 1.05f;

// The first object up the parents (itself included) that the test accepts.
engine::GameObject* UpTheParents(engine::GameObject* o, const SeamFn<bool(engine::GameObject*)>& accept) {
    // The walk gives up after 64 objects, so a very deep or circular parent chain cannot hang a
    // click. An unset test accepts nothing and the result is null.
    for (int guard = 0; o && guard < 64; ++guard) {
        if (accept && accept(o)) return o;
        engine::Transform* parent = o->transform()->parent();
        o = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
}
}  // namespace

// ---- Viewport -------------------------------------------------------------------

bool Viewport::HandlesEvent(engine::PointerEventType type) const {
    // Enter and Exit are accepted whatever the base image answers, because OnPointerEvent derives
    // IsMouseOver from them.
    return type == engine::PointerEventType::Enter || type == engine::PointerEventType::Exit ||
           engine::Image::HandlesEvent(type);
}

// IsMouseOver gates wheel zoom, presses and the search for a district tag, so a missed Exit would
// leave the map reacting to a pointer that is elsewhere. The base image still receives each event.
void Viewport::OnPointerEvent(engine::PointerEventType type, const engine::PointerEventData& data) {
    if (type == engine::PointerEventType::Enter) IsMouseOver = true;
    if (type == engine::PointerEventType::Exit) IsMouseOver = false;
    engine::Image::OnPointerEvent(type, data);
}

// ---- ViewportCamera --------------------------------------------------------------------

void ViewportCamera::Init(Viewport* target, int gridW, int gridH, float quadSize) {
    // The order matters: GetMaxSize reads the map size and the offset, and ResetPosition reads the
    // maximum size it returned.
    InitScroll();
    mapWidth = gridW * quadSize;
    mapHeight = gridH * quadSize;
    viewportOffset = 0;

    // Without a viewport a 1 by 1 rectangle stands in, and each side is raised to at least one
    // pixel, so a panel that has no size yet still gets a valid texture.
    const engine::Rect r = target ? target->screenRect() : engine::Rect{0, 0, 1, 1};
    rtLast.reset();  // the previous texture of this camera goes first
    rtLast = std::make_shared<engine::RenderTexture>(std::max(1, static_cast<int>(r.width)),
                                                     std::max(1, static_cast<int>(r.height)), 24);
    rtLast->name = "RenderTextureVieportCamera";
    cam.targetTexture = rtLast;
    if (auto* manager = CameraManager::instance()) transform()->SetParent(manager->transform());
    cam.orthographic = true;
    // This is a plain pointer that later frames read, so the viewport has to outlive the camera's
    // use of it or be replaced through another Init.
    viewport = target;
    if (viewport) {
        viewport->SetSprite(engine::Sprite::Create(rtLast, {0, 0, static_cast<float>(rtLast->width()),
                                                            static_cast<float>(rtLast->height())}));
        viewport->color = engine::Color::White();
    }
    const int only = engine::Physics::NameToLayer("ViewportOnly");
    viewportMask = ~only;  // the complement of the layer's index, read as layer bits
    screen = {static_cast<float>(engine::Camera::ScreenSize().x), static_cast<float>(engine::Camera::ScreenSize().y)};
    maxViewportSize = GetMaxSize();
    ResetPosition();
}

// Returns the largest half height at which the view still fits inside the map in both directions.
// For a 200 by 100 map with no offset, an aspect of 1 gives 50, limited by the height; an aspect
// of 2.5 would need a half width of 125 but has 100, so the result is 100 / 2.5 = 40.
float ViewportCamera::GetMaxSize() {
    const float w = (mapWidth + viewportOffset) / 2, h = (mapHeight + viewportOffset) / 2;
    const float aspect = cam.aspect();
    if (w >= h * aspect) return h;
    engine::Log::Info("(width / Cam.aspect)=" + std::to_string(w / aspect));
    return w / aspect;
}

// Shows as much of the map as fits, centred. targetZoom is copied after the clamp so that a later
// ZoomLerp does not jump back to a size the clamp refused.
void ViewportCamera::ResetPosition() {
    SetPosition({mapWidth / 2, 50, -mapHeight / 2});
    SetSize(maxViewportSize);
    ClampCamera();
    targetZoom = Size();
}

// The size is settled first because the position limits depend on it. With a 200 by 100 map, no
// offset, size 20 and aspect 2, x stays within 40 to 160 and z within -80 to -20. The inner max
// keeps the bounds in order for a map smaller than the minimum view, since std::clamp is undefined
// when the lower bound exceeds the upper.
void ViewportCamera::ClampCamera() {
    SetSize(std::clamp(Size(), MIN_VIEWPORT_SIZE, std::max(MIN_VIEWPORT_SIZE, maxViewportSize)));
    const float size = Size();
    const float a = size * cam.aspect();
    const Vector3 p = Position();
    const float loX = a - viewportOffset, hiX = viewportOffset + mapWidth - a;
    const float loZ = size - mapHeight - viewportOffset, hiZ = viewportOffset - size;
    // A view wider than the map keeps it centred rather than flipping sides.
    const float x = loX <= hiX ? std::clamp(p.x, loX, hiX) : mapWidth / 2;
    const float z = loZ <= hiZ ? std::clamp(p.z, loZ, hiZ) : -mapHeight / 2;
    SetPosition({x, p.y, z});
}

// Maps a window pixel to the ground at y 0, taking the orthographic size as half the view's
// height. In a viewport 400 pixels high at size 50 there are 4 pixels per world unit, so 40 pixels
// right of the centre is 10 units right of the camera. Without a viewport or a positive size it
// returns the origin, which is also a real map corner, so callers cannot tell failure from the
// result.
Vector3 ViewportCamera::ScreenToWorldPos(Vector2 window) {
    if (!viewport) return {};
    const Vector2 point = engine::Camera::ScreenPointFromWindow(window);
    const engine::Rect r = viewport->screenRect();
    const float size = Size();
    if (r.height <= 0 || size <= 0) return {};
    const float k = r.height / (2 * size);  // pixels per world unit
    const Vector2 c = r.center();
    const Vector3 p = Position();
    return {(point.x - c.x) / k + p.x, 0, (point.y - c.y) / k + p.z};
}

// The inverse of ScreenToWorldPos, with the same pixels per unit; a change to one needs the same
// change in the other. The right and upper edges count as outside, and the last step flips y back
// to the window's downward direction.
std::optional<Vector2> ViewportCamera::WindowPointOf(Vector3 world) const {
    if (!viewport) return std::nullopt;
    const engine::Rect r = viewport->screenRect();
    const float size = Size();
    if (r.height <= 0 || size <= 0) return std::nullopt;
    const float k = r.height / (2 * size);
    const Vector2 c = r.center();
    const Vector3 p = Position();
    const Vector2 point{c.x + (world.x - p.x) * k, c.y + (world.z - p.z) * k};
    if (point.x < r.x || point.y < r.y || point.x >= r.x + r.width || point.y >= r.y + r.height) return std::nullopt;
    return Vector2{point.x, static_cast<float>(engine::Camera::ScreenSize().y) - point.y};
}

Vector3 ViewportCamera::GetMousePosition() { return ScreenToWorldPos(Input::MousePosition()); }

// A touch that does not exist gives the origin instead of reading past the touch list.
Vector3 ViewportCamera::GetTouchPosition(int touchIndex) {
    if (touchIndex < 0 || Input::TouchCount() <= touchIndex) return {};
    return ScreenToWorldPos(Input::GetTouch(touchIndex).position);
}

// Casts from the camera through the given point and returns what the ray meets; a miss gives the
// origin.
Vector3 ViewportCamera::GetPositionOnCursor(Vector3 point) {
    const Vector3 from = Position();
    const Vector3 dir = (point - from).Normalized();
    const auto hit = engine::Physics::Raycast({from, dir}, viewportMask);
    return hit ? hit->point : Vector3{};
}

Vector3 ViewportCamera::ConvertTouchToCameraUIPoint(Vector3 position) {
    SyncCamera();
    const Vector3 v = cam.WorldToViewportPoint(position);
    return {(v.x - 0.5f) * screen.x * 0.025f, (v.y - 0.5f) * screen.y * 0.025f, 0};
}

// Needs two touches, which Tick checks before calling. Both finger distances are measured in world
// units at the current size, before anything is changed.
void ViewportCamera::Pinch() {
    const engine::Touch t0 = Input::GetTouch(0), t1 = Input::GetTouch(1);
    const Vector3 A = ScreenToWorldPos(t0.position), B = ScreenToWorldPos(t1.position);
    const Vector3 A0 = ScreenToWorldPos({t0.position.x - t0.deltaPosition.x, t0.position.y - t0.deltaPosition.y});
    const Vector3 B0 = ScreenToWorldPos({t1.position.x - t1.deltaPosition.x, t1.position.y - t1.deltaPosition.y});
    const float c = (A - B).Magnitude(), prev = (A0 - B0).Magnitude();
    // Fingers on the same point would make the ratio below divide by zero.
    if (c <= 0) return;
    const Vector3 pivot = (A + B0) * 0.5f;
    const Vector3 p = Position();
    const Vector3 moved = pivot + (p - pivot) * (prev / c);
    SetPosition({moved.x, p.y, moved.z});
    // Spreading the fingers shrinks the view: a distance growing from 10 to 20 units changes the
    // size by (10 - 20) * 1.2 = -12.
    SetSize(std::clamp(Size() + (prev - c) * 1.2f, MIN_VIEWPORT_SIZE, std::max(MIN_VIEWPORT_SIZE, maxViewportSize)));
}

void ViewportCamera::Tick() {
    const int touches = Input::TouchCount();
    if (touches == 0) {
        const float axis = std::clamp(InputManager::GetAxis("Mouse ScrollWheel"), -0.1f, 0.1f);
        if (axis != 0 && viewport && viewport->IsMouseOver) {
            // A positive axis zooms in, in proportion to the current size: at size 50, scroll
            // speed 10 and axis 0.1 the step is -5, giving 45. The limits are applied by
            // ClampCamera at the end of the frame.
            SetSize(Size() + axis * Size() * controlsSettings.scrollSpeed / -10.0f);
            targetZoom = Size();
        }
        mousePosition = GetMousePosition();
    } else {
        // The map point has to be ready before the press handling below, because LmbClicked and
        // its overrides read mousePosition.
        mousePosition = GetTouchPosition(0);
    }
    if (touches == 2) {
        Pinch();
    } else if (touches == 1) {
        const Vector2 d = Input::GetTouch(0).deltaPosition;
        const Vector3 p = Position();
        // The map follows the finger, faster when zoomed out: at size 50 a drag of 20 pixels moves
        // the camera one unit the other way.
        SetPosition({p.x - d.x * Size() * 0.001f, p.y, p.z - d.y * Size() * 0.001f});
    }
    if (Input::GetMouseButtonDown(MouseButton::Left) && viewport && viewport->IsMouseOver && !moving) LmbClicked();
    if (Input::GetMouseButtonUp(MouseButton::Left)) {
        // A release in the frame after the press is as quick as a click can
        // be, however long a slow frame took.
        if (engine::Time::time() - clickStart < kClickSeconds || engine::Time::frameCount() - clickFrame <= 1)
            LmbReleased();
        // Cleared for slow releases too; otherwise the next press would be ignored by the check on
        // moving above.
        moving = false;
    }
    if (Input::GetMouseButton(MouseButton::Right)) RmbClicked();
    if (mousePlatform && touches == 0) Move();
    // Runs after all input so that no zoom or pan of this frame leaves the view beyond the map.
    ClampCamera();
    touchCountLastFrame = touches;
}

// Records when and where the press began. Tick compares the time and frame with those of the
// release to tell a click from a longer hold.
void ViewportCamera::LmbClicked() {
    clickStart = engine::Time::time();
    clickFrame = engine::Time::frameCount();
    moving = true;
    lastMousePosition = mousePosition;
}

// ---- DistrictsViewportCamera --------------------------------------------------------

DistrictsViewportCamera* DistrictsViewportCamera::InitCamera(Viewport* viewport, int gridW, int gridH,
                                                             float quadSize, Panel panel, Bbox districtsBbox) {
    // A districts camera already held by the manager is set up again; otherwise a new one is
    // created and takes the manager's slot. Without a manager each call creates another camera.
    auto* manager = CameraManager::instance();
    auto* camera = manager ? dynamic_cast<DistrictsViewportCamera*>(manager->viewportCamera) : nullptr;
    if (!camera) {
        auto object = engine::GameObject::Create("DistrictsViewportCamera");
        camera = object.Get()->AddComponent<DistrictsViewportCamera>();
        if (manager) manager->viewportCamera = camera;
    }
    camera->Init(viewport, gridW, gridH, quadSize, std::move(panel), districtsBbox);
    camera->gameObject()->SetActive(true);
    // Centring comes last because it uses the box, the panel offset and the size limit that Init
    // stores.
    camera->CenterOnDistricts();
    return camera;
}

void DistrictsViewportCamera::Init(Viewport* v, int gridW, int gridH, float quadSize, Panel p, Bbox districtsBbox) {
    ViewportCamera::Init(v, gridW, gridH, quadSize);
    bbox = districtsBbox;
    isUpdateActive = true;
    panel = std::move(p);
}

// Picks a size that shows the whole box, whose y is the world's z. A box 200 wide and 60 high at
// aspect 0.5 starts at 100, becomes 140 in portrait, and is raised to 1.05 * 200 = 210 so its
// width fits. ClampCamera may still reduce this to the map's maximum.
void DistrictsViewportCamera::CenterOnDistricts() {
    float size = std::max((bbox.yMax - bbox.yMin) / 2, (bbox.xMax - bbox.xMin) / 2);
    if (cam.aspect() <= 1) size *= 1.4f;
    // The whole box stays in the view with a small margin whatever its shape:
    // a tall city in a wide view (or a wide one in portrait) was cut off.
    const float aspect = std::max(cam.aspect(), 0.01f);
    size = std::max(size, kFitMargin * std::max((bbox.yMax - bbox.yMin) / 2, (bbox.xMax - bbox.xMin) / 2 / aspect));
    SetSize(size);
    const Vector2 offset = panel.getCameraOffset ? panel.getCameraOffset() : Vector2{};
    // The panel's offset counts in half view widths, on both axes.
    const float unit = size * cam.aspect();
    const Vector3 p = Position();
    SetPosition({(bbox.xMin + bbox.xMax) / 2 + offset.x * unit, p.y, (bbox.yMin + bbox.yMax) / 2 + offset.y * unit});
    ClampCamera();
    targetZoom = Size();
}

// Fits the points with a tenth to spare; their y is the world's z. Points spanning 40 by 20 at
// aspect 2 give 1.1 * 10 = 11. A single point gives size 0, which ClampCamera raises to the
// minimum, and an empty list leaves the view alone.
void DistrictsViewportCamera::CenterOnGeometry(const std::vector<Vector2>& points) {
    if (points.empty()) return;
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Vector2& q : points) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    const float size = 1.1f * std::max((maxY - minY) / 2, (maxX - minX) / 2 / cam.aspect());
    engine::Log::Info("72Size=" + std::to_string(size));
    SetSize(size);
    const Vector3 p = Position();
    SetPosition({(minX + maxX) / 2, p.y, (minY + maxY) / 2});
    ClampCamera();
    targetZoom = Size();
}

void DistrictsViewportCamera::SetShowBackGround(bool show) {
    showBackGround = show;
    if (auto* b = background.Get()) b->SetActive(show);
}

// Relies on mousePosition being current, so it is called after the base Tick has updated it. Null
// covers both an empty spot and the cases where the map must not react, such as two fingers down
// or a pop-up being shown.
engine::GameObject* DistrictsViewportCamera::TagUnderPointer() {
    if (Input::TouchCount() > 1) return nullptr;
    if (panel.notShowToolTip && panel.notShowToolTip()) return nullptr;
    if (!viewport || !viewport->IsMouseOver) return nullptr;
    if (popUpWindowActive && popUpWindowActive()) return nullptr;
    const Vector3 from = Position();
    // The districts are meshes with mesh colliders: straight down from above the pointer.
    const Vector3 above{mousePosition.x, from.y, mousePosition.z};
    const auto hit = engine::Physics::RaycastMeshes({above, Vector3{0, -1, 0}}, viewportMask);
    return hit ? hit->collider->gameObject() : nullptr;
}

void DistrictsViewportCamera::Tick() {
    // Switching this off stops the whole frame: zoom, pan, clicks and clamping as well as
    // tooltips.
    if (!isUpdateActive) return;
    ViewportCamera::Tick();
    if (engine::GameObject* tag = TagUnderPointer(); tag && panel.showTooltip) panel.showTooltip(tag);
}

void DistrictsViewportCamera::LmbClicked() {
    ViewportCamera::LmbClicked();
    currentTag = TagUnderPointer();
}

// Reports the tag found at the press, not the one under the pointer now. It is null after a press
// on empty map, so the callback must accept null.
void DistrictsViewportCamera::LmbReleased() {
    if (panel.districtClicked) panel.districtClicked(currentTag);
}

// ---- ManagementViewportCamera ---------------------------------------------------------

ManagementViewportCamera::Hooks& ManagementViewportCamera::hooks() {
    // One set of hooks serves every management camera, so filling it again changes them all.
    static Hooks h;
    return h;
}

// Creates a new object on each call and, unlike InitCamera, does not look for an existing camera.
ManagementViewportCamera* ManagementViewportCamera::CreateCamera(Viewport* viewport, int gridW, int gridH,
                                                                 float quadSize) {
    auto object = engine::GameObject::Create("ManagementMapCamera");
    auto* camera = object.Get()->AddComponent<ManagementViewportCamera>();
    camera->Init(viewport, gridW, gridH, quadSize);
    return camera;
}

void ManagementViewportCamera::LmbClicked() {
    ViewportCamera::LmbClicked();
    const Vector3 from = Position();
    const Vector3 dir = (mousePosition - from).Normalized();
    currentUnit = nullptr;
    currentDistrict = nullptr;
    // Unit labels are tried first, without the layer mask, so a unit standing on a district wins.
    // A collider may sit on a child object, hence the climb through the parents to the object the
    // hook recognises.
    if (auto hit = engine::Physics::Raycast({from, dir}))
        currentUnit = UpTheParents(hit->collider->gameObject(), hooks().isUnitLabel);
    if (!currentUnit)
        if (auto hit = engine::Physics::Raycast({from, dir}, viewportMask))
            currentDistrict = UpTheParents(hit->collider->gameObject(), hooks().isDistrict);
}

void ManagementViewportCamera::LmbReleased() {
    if (currentUnit) {
        if (hooks().selectSquad) hooks().selectSquad(currentUnit);
    } else if (hooks().selectDistrict) {
        hooks().selectDistrict(currentDistrict);
    }
}

void ManagementViewportCamera::RmbClicked() {
    if (hooks().selectedUnitsMove) hooks().selectedUnitsMove(mousePosition);
}
