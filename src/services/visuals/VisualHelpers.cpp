#include "services/visuals/VisualHelpers.h"

#include <cmath>

#include "app/LEManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "model/duty/GameManager.h"
#include "ui/management/controller/ManagementController.h"

// ---- blur band -------------------------------------------------------------------------

void CameraBlur::SetToggles(bool infoOpen, bool shopOpen) {
    leftToggled = infoOpen;
    rightToggled = shopOpen;
    skip = !leftToggled && !rightToggled;
    start = leftToggled ? 0.0f : (rightToggled ? 0.5f : 0.0f);
    end = rightToggled ? 1.0f : (leftToggled ? 0.5f : 0.0f);
    engine::Shader::SetGlobalFloat("_ScreenBlurStart", start);
    engine::Shader::SetGlobalFloat("_ScreenBlurEnd", end);
    engine::Shader::SetGlobalFloat("_ScreenBlurBorder", BlurBorder);
}

void CameraBlur::Awake() {
    info_ = ManagementController::InfoToggled.Subscribe(
        [this](InfoType info) { SetToggles(info != InfoType::NONE, rightToggled); });
    shop_ = ManagementController::ShopToggled.Subscribe(
        [this](ShopType shop) { SetToggles(leftToggled, shop != ShopType::NONE); });
}

void CameraBlur::OnDestroy() {
    info_.Disconnect();
    shop_.Disconnect();
}

// ---- labels ----------------------------------------------------------------------------

std::string AutoInternationalize::KeyOf(const engine::Widget& widget) {
    std::vector<std::string> names;
    for (const engine::Widget* w = &widget; w; w = w->parent()) {
        std::string name;
        for (char c : w->name)
            if (c != ' ' && c != '(' && c != ')') name += c;
        names.insert(names.begin(), name);
    }
    std::string key;
    for (const std::string& name : names) key += (key.empty() ? "" : ".") + name;
    return key;
}

void AutoInternationalize::Apply(engine::Widget& widget) {
    if (auto* text = dynamic_cast<engine::Text*>(&widget)) text->SetText(LEManager::Get(KeyOf(widget)));
}

// ---- camera aids ------------------------------------------------------------------------

void CameraSortingSettings::Start() {
    if (cameraSortMode) *cameraSortMode = InstanceTransparencySortMode;
    if (cameraSortAxis) *cameraSortAxis = InstanceTransparencySortAxis;
}

void CameraToMonitor::Awake() {
    for (engine::GameObject* monitor : monitors)
        originalSize.push_back(monitor ? monitor->transform()->localScale() : engine::Vector3{1, 1, 1});
}

void CameraToMonitor::OnEnable() {
    if (!operatorScreen) {
        engine::Log::Error("operatorScreen is null");
        return;
    }
    const engine::Vector3 screen = operatorScreen->transform()->localScale();
    const float a = screen.x * (static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width()));
    for (std::size_t i = 0; i < monitors.size() && i < originalSize.size(); ++i)
        if (monitors[i])
            monitors[i]->transform()->SetLocalScale(
                {originalSize[i].x, originalSize[i].y, a * originalSize[i].z / screen.y});
    if (startShot)
        startShot->SetLocalPosition({0, 0, -a / (2 * std::tan(startShotFieldOfView * 3.14159265f / 360.0f))});
}

// ---- looking around ------------------------------------------------------------------------------

float MouseLookCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void MouseLookCamera::Start() {
    originalRotation = transform()->localRotation();
    if (!mouseAxes)
        mouseAxes = [this] {
            const engine::Vector2 now = engine::Input::MousePosition();
            const engine::Vector2 delta = lastMouse_ ? now - *lastMouse_ : engine::Vector2{};
            lastMouse_ = now;
            // Window pixels point down; the axis points up. A tenth of a pixel a step.
            return engine::Vector2{delta.x * 0.1f, -delta.y * 0.1f};
        };
}

void MouseLookCamera::Update() {
    const engine::Vector2 axis = mouseAxes();
    if (axes != RotationAxes::MouseY) rotationX = ClampAngle(rotationX + axis.x * sensitivityX, minimumX, maximumX);
    if (axes != RotationAxes::MouseX) rotationY = ClampAngle(rotationY + axis.y * sensitivityY, minimumY, maximumY);
    transform()->SetLocalRotation(originalRotation * engine::Quaternion::AngleAxis(rotationX, engine::Vector3::Up()) *
                                  engine::Quaternion::AngleAxis(rotationY, {-1, 0, 0}));
}

// ---- replacement shader -------------------------------------------------------------------------

void RenderWithShader::OnEnable() {
    engine::Log::Info("Replacement shader ON");
    replaced = true;
}

void RenderWithShader::OnDisable() {
    engine::Log::Info("Replacement shader OFF");
    replaced = false;
}

// ---- scaling ----------------------------------------------------------------------------------------

void ScaleAll::Start() {
    for (engine::Transform* root : Roots)
        if (root)
            for (engine::Transform* child : root->children())
                if (child->gameObject()->activeSelf()) children_.push_back(child);
}

void ScaleAll::Update() {
    if (applied_ && *applied_ == Scale) return;
    applied_ = Scale;
    for (engine::Transform* child : children_) child->SetLocalScale({Scale, Scale, Scale});
}

// ---- highlighted text --------------------------------------------------------------------------------

void TextGradientSwitcher::Awake() {
    if (text) presetColor = text->color;
    if (button) button->onClick.AddListener([this] { GradientOnOff(); });
    if (startsOn)
        if (GameManager* duty = GameManager::instance())
            dutyStarted_ = duty->DutyStarted.Subscribe([this] { GradientOn(); });
}

void TextGradientSwitcher::GradientOn() {
    gradientOn = true;
    if (text) text->color = engine::Color::White();
}

void TextGradientSwitcher::GradientOff() {
    gradientOn = false;
    if (text) text->color = presetColor;
}

void TextGradientSwitcher::GradientOnOff() {
    if (!gradientOn) {
        GradientOn();
    } else if (isToggle) {
        GradientOff();
        if (connectedGradient) connectedGradient->GradientOn();
    }
}
