/*
 * Turns the safe area from pixels into anchor fractions, so that an element fills the safe part of
 * the screen or one strip outside it. Awake, OnEnable and the size watch all lead to the
 * ApplySafeArea without arguments, which reads the area and the orientation and passes them to the
 * virtual form. The subclasses override that form to move a single anchor.
 */
#include "ui/toolkit/layout/NotchCorrecter.h"

#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "engine/ui/Screen.h"
#include "ui/toolkit/layout/DeviceOrientationManager.h"

namespace {
engine::Vector2 ScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}
}  // namespace

engine::Rect Notch::SafeArea() {
    const DevConfig& dev = DevSection<DevConfig>();
    if (dev.notchTesting) return dev.GetNotchSafeArea();
    const engine::Vector2 s = ScreenSize();
    return {0, 0, s.x, s.y};
}

float Notch::GetOffsetY(int screenHeight, float safeHeight) {
    // Integer percentage: a height of 720 gives 150, so 40 unsafe pixels become 60 units; 1920
    // gives 56, the fraction dropped. A height of 0 gives an offset of 0.
    const int s = screenHeight != 0 ? 108000 / screenHeight : 0;
    return (static_cast<float>(screenHeight) - safeHeight) * static_cast<float>(s) / 100.0f;
}

float Notch::GetOffsetY() { return GetOffsetY(engine::Screen::height(), SafeArea().height); }

NotchCorrecter::NotchCorrecter(std::shared_ptr<engine::Widget> element) : rectTransform(std::move(element)) {}

void NotchCorrecter::Awake() {
    if (!DeviceOrientationManager::deviceOrientationManagerWasInit) DeviceOrientationManager::PublicInit();
    ApplySafeArea();
    sizeWatch_ = AfterLayoutHook([this] {
        if (!rectTransform) return;
        const engine::Rect r = rectTransform->canvasRect();
        const engine::Vector2 size{r.width, r.height};
        // The first pass finds lastSize_ at -1 and just records the size, since Awake has already
        // fitted the element.
        if (lastSize_.x >= 0 && (size.x != lastSize_.x || size.y != lastSize_.y)) OnRectTransformDimensionsChange();
        lastSize_ = size;
    });
}

void NotchCorrecter::OnEnable() {
    if (!safeAreaWasApplied) ApplySafeArea();
}

void NotchCorrecter::OnRectTransformDimensionsChange() {
    if (!blockOnRectTransformDimensionsChange) ApplySafeArea();
}

void NotchCorrecter::ApplySafeArea() {
    // In portrait the lower left corner stays at the screen's corner unless applySafeAreaToBottom
    // is set.
    const bool moveLowerLeft = !DeviceOrientationManager::IsCurrentOrientationPortrait() || applySafeAreaToBottom;
    ApplySafeArea(Notch::SafeArea(), moveLowerLeft);
}

void NotchCorrecter::ApplySafeArea(engine::Rect area, bool moveLowerLeft) {
    if (!rectTransform) return;
    safeAreaWasApplied = true;
    const engine::Vector2 s = ScreenSize();
    // On a screen 1920 wide, an area from x 96 with width 1728 gives anchors 0.05 and 0.95.
    rectTransform->SetAnchorMin(moveLowerLeft ? engine::Vector2{area.x / s.x, area.y / s.y} : engine::Vector2{0, 0});
    rectTransform->SetAnchorMax({area.xMax() / s.x, area.yMax() / s.y});
}

void NotchCorrecterReverse::ApplySafeArea(engine::Rect area, bool) {
    if (!rectTransform) return;
    // Moves the lower edge up to the top of the safe area; the upper anchor keeps its value.
    rectTransform->SetAnchorMin({0, area.yMax() / ScreenSize().y});
}

void NotchCorrecterReverseBottom::ApplySafeArea(engine::Rect area, bool moveLowerLeft) {
    if (!rectTransform) return;
    rectTransform->SetAnchorMax(forceUsage || moveLowerLeft ? engine::Vector2{1, area.y / ScreenSize().y}
                                                           : engine::Vector2{0, 1});
}

void NotchCorrecterReverseLeft::ApplySafeArea(engine::Rect area, bool) {
    if (!rectTransform) return;
    rectTransform->SetAnchorMax({area.x / ScreenSize().x, 1});
}

void NotchCorrecterReverseRight::ApplySafeArea(engine::Rect area, bool) {
    if (!rectTransform) return;
    rectTransform->SetAnchorMin({area.xMax() / ScreenSize().x, 0});
}

void RemoveDispatcherButtonNotch::Awake(engine::Widget& element) {
    // The offset is added to the present position, so a second call on the same element would
    // raise it again.
    element.SetAnchoredPosition({element.anchoredPosition.x, element.anchoredPosition.y + Notch::GetOffsetY()});
}
