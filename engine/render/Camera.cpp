/*
 * Converts points between world, viewport and screen space for one camera. World points go through
 * the view and projection matrices; the way back undoes the projection by hand, then inverts the
 * view matrix. Rays and ground hits build on that way back. Sizes start from the target texture
 * or, without one, from a window size shared by every camera, so results change when either is
 * resized.
 */
#include "engine/render/Camera.h"

#include "engine/render/Texture.h"

namespace engine {

namespace {
Vector2Int gScreen{1280, 720};
}

// Both sides are kept at 1 or more, so a window reported as 0 x 0 still gives a usable aspect.
void Camera::SetScreenSize(int w, int h) { gScreen = {std::max(w, 1), std::max(h, 1)}; }
Vector2Int Camera::ScreenSize() { return gScreen; }
Vector2 Camera::ScreenPointFromWindow(Vector2 window) { return {window.x, static_cast<float>(gScreen.y) - window.y}; }

// The 90 degree pitch turns local +z to world down. The height doubles as the orthographic half
// size: a height of 50 shows 100 world units from bottom to top.
Camera Camera::TopDown(Vector3 lookAt, float height, bool ortho) {
    Camera c;
    c.orthographic = ortho;
    c.position = {lookAt.x, lookAt.y + height, lookAt.z};
    c.rotation = Quaternion::Euler(90, 0, 0);
    c.orthographicSize = height;
    return c;
}

Vector2Int Camera::TargetSize() const {
    if (targetTexture) return {targetTexture->width(), targetTexture->height()};
    return gScreen;
}

Rect Camera::pixelRect() const {
    Vector2Int s = TargetSize();
    return {rect.x * s.x, rect.y * s.y, rect.width * s.x, rect.height * s.y};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Inverse of the camera's pose, then z flipped so that it looks along −z.
    Matrix4x4 pose = Matrix4x4::TRS(position, rotation, {1, 1, 1});
    return Matrix4x4::Scale({1, 1, -1}) * pose.Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector3 ndc = projectionMatrix().MultiplyPoint(view);
    // View space looks along −z, so the sign is turned to give a positive distance in front.
    return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    const float ndcX = vp.x * 2 - 1, ndcY = vp.y * 2 - 1;
    Vector3 view;
    if (orthographic) {
        view = {ndcX * orthographicSize * aspect(), ndcY * orthographicSize, -vp.z};
    } else {
        // Half the view's height at distance 1; it grows with vp.z. At 60 degrees t is about
        // 0.577, so at distance 10 the top edge lies 5.77 above the axis.
        const float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
        view = {ndcX * t * aspect() * vp.z, ndcY * t * vp.z, -vp.z};
    }
    return worldToCameraMatrix().Inverse().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect r = pixelRect();
    const float w = r.width > 0 ? r.width : 1, h = r.height > 0 ? r.height : 1;
    return ViewportToWorldPoint({(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z});
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    Vector3 nearP = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    Vector3 farP = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1});
    if (orthographic) return {nearP, (rotation * Vector3::Forward()).Normalized()};
    return {nearP, (farP - nearP).Normalized()};
}

std::optional<Vector3> Camera::ScreenToGround(Vector2 screen, float groundY) const {
    Ray ray = ScreenPointToRay(screen);
    if (std::fabs(ray.direction.y) < kEpsilon) return std::nullopt;
    const float t = (groundY - ray.origin.y) / ray.direction.y;
    // The ray starts on the near plane, not at the camera, so a plane behind that start counts as
    // missed.
    if (t < 0) return std::nullopt;
    return ray.GetPoint(t);
}

Rect Camera::GroundViewRect(float groundY) const {
    Rect r = pixelRect();
    auto a = ScreenToGround({r.x, r.y}, groundY);
    auto b = ScreenToGround({r.xMax(), r.yMax()}, groundY);
    if (!a || !b) return {};
    // Opposite corners can swap with the camera's rotation, hence the sorting; the result's y and
    // height hold world z.
    const float x0 = std::min(a->x, b->x), x1 = std::max(a->x, b->x);
    const float z0 = std::min(a->z, b->z), z1 = std::max(a->z, b->z);
    return {x0, z0, x1 - x0, z1 - z0};
}

}  // namespace engine
