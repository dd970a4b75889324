#pragma once
// The small scene components that timelines animate: post-processing
// values, a camera matching another's zoom, a camera walking along a path in
// steps, and a trigger that fires when a timeline switches it on.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "city/view/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderEffects.h"
#include "services/timeline/Tracks.h"

namespace engine {
class Image;
}

// The depth-of-field and vignette settings of a camera's post-processing.
// Depth of field is drawn only where a profile turns it on.
struct DepthOfFieldSettings {
    bool enabled = false;
    float focusDistance = 10, aperture = 5.6f, focalLength = 50;
    bool useCameraFov = false;
    int kernelSize = 1;
};
// The blur such a lens gives a subject `subjectDistance` away on a screen
// `screenHeight` pixels tall: half the circle of confusion of a thin lens
// (focal length in millimetres on a 24 mm tall frame, focus and subject in
// world units), at most the kernel's reach; none when turned off or in focus.
std::optional<engine::CameraBlurPass> DepthOfFieldBlur(const DepthOfFieldSettings& lens, float subjectDistance,
                                                       int screenHeight);
struct VignetteSettings {
    int mode = 0;
    engine::Color color{0, 0, 0, 1};
    engine::Vector2 center{0.5f, 0.5f};
    float intensity = 0, smoothness = 0.2f, roundness = 1, opacity = 1;
    bool rounded = false;
};
struct PostProcessProfile {
    DepthOfFieldSettings depthOfField;
    VignetteSettings vignette;
};
// A camera's post-processing: the profile it draws with, shared until a
// component gives it its own copy.
class PostProcessLayer : public engine::Component {
public:
    std::shared_ptr<PostProcessProfile> profile = std::make_shared<PostProcessProfile>();
};

// The vignette shows as a full-screen quad (an interface image) tinted with
// the vignette's colour at its intensity; the cut-scenes draw the depth of
// field (DepthOfFieldBlur) from the profile. The animated focus and aperture
// start from the profile's.
class AnimatablePostProcess : public engine::Component, public IAnimatedFloats {
public:
    float FocusDistance = 10, Aperture = 5.6f, VingetteIntensity = 0;
    PostProcessLayer* postProcess = nullptr;  // found on the object when not set
    DepthOfFieldSettings depthOfField;
    VignetteSettings vignette;
    std::shared_ptr<engine::Image> overlay;  // may be absent

    void Start() override;
    void Update() override;
    // A timeline left off mid-way leaves no tint behind.
    void OnDisable() override;
    bool SetAnimatedFloat(const std::string& property, float value) override;
};

// Zoom is the field of view for perspective cameras and the orthographic
// size for orthographic ones (the map's).
class MatchZoom : public engine::Component {
public:
    engine::Camera* CameraToMatchZoom = nullptr;
    engine::Camera* ThisCamera = nullptr;
    // The component's own camera, found at start.
    std::function<engine::Camera*()> ownCamera;
    void Start() override;
    void Update() override;
};

// A path a virtual camera runs on: straight stretches between points.
struct DollyPath {
    std::vector<engine::Vector3> points;
    float PathLength() const;
    engine::Vector3 EvaluatePosition(float distance) const;
};

// Walks its object along its path: the walked distance grows with the
// animated share, each step's profile moving it on and bobbing the aim.
class WalkDollyController : public engine::Component, public IAnimatedFloats {
public:
    float WalkAmplitude = 0;
    float WalkDistancePercent = 0;
    int32_t StepsCount = 1;
    AnimationCurve StepProfile = AnimationCurve::Linear(1);
    float StepDistance = 0, WalkDistanceMax = 0;

    DollyPath path;
    float pathPosition = 0;
    engine::Vector3 trackedObjectOffset;

    void Awake() override;
    void Update() override;
    bool SetAnimatedFloat(const std::string& property, float value) override;
};

class TimelineActivator : public engine::Component {
public:
    std::function<void()> OnActivate;
    void OnEnable() override;
};
