/*
 * Turns numbers animated by a timeline into lens and vignette settings and a stepped camera walk,
 * copies one camera's zoom to another, and runs a trigger that switches itself off after firing.
 * SetAnimatedFloat only stores a value in a field; the next Update applies it, so of several
 * writes in between the last one wins. Start and Awake have to run before Update, as they fetch
 * the layer, the camera and the path length it works with.
 */
#include "services/timeline/TimelineComponents.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"

// ---- post-processing ----------------------------------------------------------------

void AnimatablePostProcess::Start() {
    if (!postProcess) postProcess = GetComponent<PostProcessLayer>();
    if (!postProcess) return;
    // Its own copy, so the shared profile stays as authored.
    postProcess->profile = std::make_shared<PostProcessProfile>(*postProcess->profile);
    depthOfField = postProcess->profile->depthOfField;
    vignette = postProcess->profile->vignette;
    // Only focus and aperture are taken from the profile. The intensity is not, so the next Update
    // replaces the profile's intensity with VingetteIntensity.
    FocusDistance = depthOfField.focusDistance;
    Aperture = depthOfField.aperture;
}

void AnimatablePostProcess::Update() {
    depthOfField.focusDistance = FocusDistance;
    depthOfField.aperture = Aperture;
    vignette.intensity = VingetteIntensity;
    if (overlay) {
        const bool shown = VingetteIntensity > 0;
        if (overlay->activeSelf() != shown) overlay->SetActive(shown);
        // The clamp limits the overlay's alpha alone: intensity 1.5 at opacity 0.5 gives alpha
        // 0.5, while the profile still receives 1.5.
        overlay->color = {vignette.color.r, vignette.color.g, vignette.color.b,
                          std::clamp(VingetteIntensity, 0.0f, 1.0f) * vignette.opacity};
    }
    if (!postProcess) return;
    postProcess->profile->depthOfField = depthOfField;
    postProcess->profile->vignette = vignette;
}

void AnimatablePostProcess::OnDisable() {
    // Clearing the field as well keeps the overlay hidden when updates resume, until a new
    // intensity is written.
    VingetteIntensity = 0;
    if (overlay) overlay->SetActive(false);
}

bool AnimatablePostProcess::SetAnimatedFloat(const std::string& property, float value) {
    if (property == "FocusDistance") FocusDistance = value;
    else if (property == "Aperture") Aperture = value;
    else if (property == "VingetteIntensity") VingetteIntensity = value;
    else return false;
    return true;
}

std::optional<engine::CameraBlurPass> DepthOfFieldBlur(const DepthOfFieldSettings& lens, float subjectDistance,
                                                       int screenHeight) {
    if (!lens.enabled || screenHeight <= 0 || lens.aperture <= 0 || lens.focalLength <= 0) return std::nullopt;
    constexpr float kFrameHeight = 24;  // millimetres
    const float f = lens.focalLength / 1000.0f;
    // A focus nearer than the focal length has no image: the nearest sharp one.
    const float focus = std::max(lens.focusDistance, f * 1.001f);
    const float subject = std::max(subjectDistance, 1e-3f);
    // The blur circle in millimetres on the frame. For 50 mm at aperture 5.6, focus 10 and subject
    // 5 it is about 0.045, which on a 1080 pixel screen gives a radius of about 1 pixel.
    const float coc = f * f / (lens.aperture * (focus - f)) * std::abs(subject - focus) / subject * 1000.0f;
    // The limit is 6, 10, 14 or 18 pixels for kernel sizes 0 to 3 at 1080 lines, and grows with
    // the screen height.
    const float reach = (std::clamp(lens.kernelSize, 0, 3) * 4.0f + 6.0f) * static_cast<float>(screenHeight) / 1080.0f;
    const float radius = std::min(coc / kFrameHeight * static_cast<float>(screenHeight) / 2.0f, reach);
    if (radius < 0.5f) return std::nullopt;
    engine::CameraBlurPass pass;
    pass.iterations = 1;
    pass.radius = radius;
    pass.band = engine::Vector2{0, 1};
    return pass;
}

// ---- zoom -----------------------------------------------------------------------------

void MatchZoom::Start() {
    if (ownCamera) ThisCamera = ownCamera();
}

void MatchZoom::Update() {
    if (!CameraToMatchZoom || !ThisCamera) return;
    // Both values are copied, so the projection in use need not be checked.
    ThisCamera->fieldOfView = CameraToMatchZoom->fieldOfView;
    ThisCamera->orthographicSize = CameraToMatchZoom->orthographicSize;
}

// ---- the walking camera -------------------------------------------------------------------

float DollyPath::PathLength() const {
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) length += engine::Vector3::Distance(points[i - 1], points[i]);
    return length;
}

// Uses up the distance stretch by stretch. With points at 0, 3 and 7 on a line, distance 5 leaves
// 2 after the first stretch, half of the second. Repeated points are passed over, which avoids
// dividing by zero, and a distance beyond the end gives the last point.
engine::Vector3 DollyPath::EvaluatePosition(float distance) const {
    if (points.empty()) return {};
    float left = std::max(0.0f, distance);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float stretch = engine::Vector3::Distance(points[i - 1], points[i]);
        if (left <= stretch && stretch > 0) return engine::Vector3::Lerp(points[i - 1], points[i], left / stretch);
        left -= stretch;
    }
    return points.back();
}

void WalkDollyController::Awake() {
    // Measured once, so points changed afterwards do not alter the step length.
    WalkDistanceMax = path.PathLength();
    StepDistance = WalkDistanceMax / static_cast<float>(std::max<int32_t>(StepsCount, 1));
}

void WalkDollyController::Update() {
    const float walked = WalkDistancePercent * WalkDistanceMax;
    // The share runs from 0 to 1. On a path of 10 with 5 steps, a share of 0.25 has walked 2.5, a
    // phase of 0.25 into the second step; a profile value of 0.5 there puts the camera at 3.5.
    const float phase = StepDistance > 0 ? std::fmod(walked, StepDistance) / StepDistance : 0.0f;
    const float profile = StepProfile.Evaluate(phase);
    pathPosition = walked + profile * StepDistance;
    trackedObjectOffset = {0, 0, WalkAmplitude * profile};
    transform()->SetLocalPosition(path.EvaluatePosition(pathPosition) + trackedObjectOffset);
}

bool WalkDollyController::SetAnimatedFloat(const std::string& property, float value) {
    if (property != "WalkDistancePercent") return false;
    WalkDistancePercent = value;
    return true;
}

// ---- the trigger ----------------------------------------------------------------------------

void TimelineActivator::OnEnable() {
    engine::GameObject* object = gameObject();
    engine::Log::Info(fmt::format("{0} trigger called", object->name));
    // The callback runs before anything is switched off. The object's own flag is cleared besides
    // the parent's, so it stays off even if the parent is switched on again.
    if (OnActivate) OnActivate();
    if (engine::Transform* parent = object->transform()->parent()) parent->gameObject()->SetActive(false);
    object->SetActive(false);
}
