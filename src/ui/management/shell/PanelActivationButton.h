#pragma once
// Lights the info-panel button of the panel shown: highlight look, and its
// title uncovered by widening a mask (300 units a second) or covered again
// three times as fast. Stepped by the screen shell on the frame clock.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/management/controller/ManagementTypes.h"

class PanelActivationButton {
public:
    static constexpr float kShowSpeed = 300.0f;
    static constexpr float kHideSpeed = 900.0f;

    PanelActivationButton(std::shared_ptr<engine::Button> button, InfoType type,
                          std::shared_ptr<engine::Widget> textMask, std::shared_ptr<engine::Text> title);
    ~PanelActivationButton();

    std::shared_ptr<engine::Button> button;
    std::shared_ptr<engine::Image> icon;
    engine::Color RegularMaterial{0.75f, 0.8f, 0.88f, 1}, HighlightMaterial{1.0f, 0.82f, 0.3f, 1};
    engine::Color RegularGradient{0.85f, 0.88f, 0.93f, 1}, HighlightGradient{1.0f, 0.86f, 0.4f, 1};
    InfoType infoType;
    std::shared_ptr<engine::Widget> textMaskLayoutElement;
    std::shared_ptr<engine::Text> text;
    bool showing = false, hiding = false;
    static inline PanelActivationButton* _lastOpenPanelActivationButton = nullptr;

    void UpdateView(InfoType shown);
    void Mark();
    void Unmark();
    void ShowTitle();
    void HideTitle();
    static void HideAllTitle();
    // One frame of the running title animation.
    void Step(float deltaTime);
    // A disabled button covers its title.
    void OnDisable();
    float TitleWidth() const;

private:
    engine::Subscription infoToggled_;
};
