#pragma once
// Orthographic and perspective cameras. Screen points are in pixels of the
// camera's target with the origin at the lower left (y up); a camera draws
// into its viewport, a normalised rectangle of that target.
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Matrix4x4.h"

namespace engine {

class RenderTexture;

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera {
public:
    Vector3 position;
    Quaternion rotation;  // the camera looks along its local +z, local +y is up

    bool orthographic = true;
    float orthographicSize = 5.0f;  // half the view height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0, 0, 1, 1};  // viewport, normalised
    float depth = 0;        // cameras draw in increasing depth
    int cullingMask = ~0;   // layers drawn
    // Layers whose renderers glow: each is first drawn as a faint halo,
    // shifted by glowRadius pixels in the four diagonals, then as itself.
    int glowMask = 0;
    float glowRadius = 3;
    float glowStrength = 0.18f;  // the halo copies' share of the colour's opacity
    // Orthographic only: a renderer whose origin lies farther than this
    // beyond the view's edges is not drawn (0: every renderer is). For views
    // of one place among many kept far apart, so the others cost nothing.
    float viewCullMargin = 0;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool enabled = true;
    std::shared_ptr<RenderTexture> targetTexture;

    // Size of the window that cameras without a target texture draw into;
    // the display keeps it current.
    static void SetScreenSize(int width, int height);
    static Vector2Int ScreenSize();
    // The screen point of a window pixel as Input gives it (origin at the top
    // left, y down).
    static Vector2 ScreenPointFromWindow(Vector2 window);

    // A camera looking straight down at (x, z) from height h, north up.
    static Camera TopDown(Vector3 lookAt, float height, bool orthographic);

    Vector2Int TargetSize() const;
    Rect pixelRect() const;
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;  // view space looks along −z
    Matrix4x4 projectionMatrix() const;

    // x, y in screen pixels; z the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector2 screen) const;
    // Where the ray through a screen point meets the horizontal plane y =
    // groundY; nothing when the ray runs parallel to it or away from it.
    std::optional<Vector3> ScreenToGround(Vector2 screen, float groundY = 0) const;
    // World rectangle (x, z) the camera sees on the plane y = groundY, for a
    // camera that looks straight down.
    Rect GroundViewRect(float groundY = 0) const;
};

}  // namespace engine
