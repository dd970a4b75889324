#pragma once
// Small components that each do one visual job: the blur band behind the
// management panels, labels translated by their place in the tree, monitors
// fitted to the screen, highlighted text buttons, and a few camera and
// scaling aids. The markers' constant size and lights live with the map
// (city/view/ConstantScreenSize.h, city/area/EmergencyBlinker.h).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace engine {
class Button;
class GameObject;
class Material;
class Text;
class Transform;
class Widget;
}  // namespace engine

class CameraBlur : public engine::Component {
public:
    std::shared_ptr<engine::Material> EffectMaterial;
    int32_t Iterations = 1;
    float BlurBorder = 0.01f;
    bool leftToggled = false, rightToggled = false, skip = true;
    float start = 0, end = 0;

    // The band (start, end) as shares of the screen for the open panels.
    void SetToggles(bool infoOpen, bool shopOpen);
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Subscription info_, shop_;
};

// The key of a label from its place in the tree: the names from the root
// down, without spaces and brackets, joined by "."; its text becomes that
// key's language text.
class AutoInternationalize {
public:
    static std::string KeyOf(const engine::Widget& widget);
    static void Apply(engine::Widget& widget);
};

// Settings of the interface blur; it has no behaviour.
class Blur : public engine::Component {
public:
    std::shared_ptr<engine::Material> lowQualityBlurMaterial, highQualityBlurMaterial, localMaterial;
    std::string AnimatableProperty;
    float AnimatableAmount = 0;
    int AnimatablePropertyHash = 0;
};

enum class TransparencySortMode { Default, Perspective, Orthographic, CustomAxis };
class CameraSortingSettings : public engine::Component {
public:
    TransparencySortMode InstanceTransparencySortMode = TransparencySortMode::Default;
    engine::Vector3 InstanceTransparencySortAxis{0, 1, 0};
    // The camera the settings go to; the sort itself is the renderer's.
    TransparencySortMode* cameraSortMode = nullptr;
    engine::Vector3* cameraSortAxis = nullptr;
    void Start() override;
};

class CameraToMonitor : public engine::Component {
public:
    engine::GameObject* operatorScreen = nullptr;
    std::vector<engine::GameObject*> monitors;
    engine::Transform* startShot = nullptr;
    float startShotFieldOfView = 60;
    std::vector<engine::Vector3> originalSize;
    void Awake() override;
    void OnEnable() override;
};

class MouseLookCamera : public engine::Component {
public:
    enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };
    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15, sensitivityY = 15, minimumX = -360, maximumX = 360, minimumY = -60, maximumY = 60;
    float rotationX = 0, rotationY = 0;
    engine::Quaternion originalRotation;
    // The frame's "Mouse X" and "Mouse Y" axes: the pointer's movement.
    std::function<engine::Vector2()> mouseAxes;
    static float ClampAngle(float angle, float min, float max);
    void Start() override;
    void Update() override;

private:
    std::optional<engine::Vector2> lastMouse_;
};

class RenderWithShader : public engine::Component {
public:
    std::string ReplaceShader;
    engine::Camera* camera = nullptr;
    bool replaced = false;
    void OnEnable() override;
    void OnDisable() override;
};

class ScaleAll : public engine::Component {
public:
    std::vector<engine::Transform*> Roots;
    float Scale = 1;
    void Start() override;
    void Update() override;

private:
    std::vector<engine::Transform*> children_;
    std::optional<float> applied_;
};

// Has no behaviour.
class TextSecUv : public engine::Component {};

class TextGradientSwitcher : public engine::Component {
public:
    bool startsOn = false, isToggle = false;
    TextGradientSwitcher* connectedGradient = nullptr;
    std::shared_ptr<engine::Text> text;
    std::shared_ptr<engine::Button> button;
    engine::Color presetColor;
    bool gradientOn = false;
    void GradientOn();
    void GradientOff();
    void GradientOnOff();
    void Awake() override;

private:
    engine::Subscription dutyStarted_;
};
