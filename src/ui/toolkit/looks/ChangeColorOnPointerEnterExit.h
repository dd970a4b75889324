#pragma once
// Colour feedback of pointer and state: texts and images recoloured on
// enter and exit, a selectable's colour set carried over to more graphics,
// and the one animator state a row's highlight flags come down to.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/layout/AfterLayoutHook.h"
#include "ui/toolkit/input/OnPointerHandler.h"

class ChangeColorOnPointerEnterExit {
public:
    bool changeColorOnEnableDisable = false;
    std::vector<std::shared_ptr<engine::Text>> tabText;
    engine::Color colorTabTextEnter, colorTabTextExit;
    std::vector<std::shared_ptr<engine::Image>> tabImage;
    engine::Color colortabImageEnter, colortabImageExit;
    std::shared_ptr<engine::Image> image;
    engine::Color colorImageEnter, colorImageExit;

    // Binds PointEnter and PointExit to the element's pointer enter and exit.
    void Attach(const std::shared_ptr<engine::Widget>& element);
    void PointEnter();
    void PointExit();
    void OnEnable();
    void OnDisable();

private:
    void Paint(engine::Color text, engine::Color images, engine::Color single);
    WidgetListeners listeners_;
};

class SelectableExtension {
public:
    std::vector<std::shared_ptr<engine::Widget>> transitionGraphics;
    std::shared_ptr<engine::Selectable> selectable;
    bool lastIsInteractable = true;

    // Takes the control, remembers its state and watches it after each
    // layout pass and on pointer enter and exit.
    void Awake(const std::shared_ptr<engine::Selectable>& control);
    void LateUpdate();
    void OnPointerEnter();
    void OnPointerExit();
    void SetGraphicColor(engine::Color color);

private:
    WidgetListeners listeners_;
    AfterLayoutHook hook_;
};

enum class SelectableBackgroundHighlightState : int32_t {
    NONE = 0, SELECTED = 1, MOUSEOVER = 2, WARNING = 4, DRAGGED = 8
};

struct SelectableBackground {
    static constexpr const char* kHighlightState = "highlightState";
    // DRAGGED over WARNING over SELECTED over MOUSEOVER.
    static SelectableBackgroundHighlightState GetDisplayState(int32_t flags);
    static void SetStateForAnimator(engine::Animator& animator, int32_t flags);
};
