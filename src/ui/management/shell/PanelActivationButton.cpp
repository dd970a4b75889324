/*
 * Hearing which info panel is shown, a button marks or unmarks itself, which recolours its icon
 * and title at once but only sets the direction in which the title mask is to move. Step then
 * changes the mask's width frame by frame until the title is uncovered or covered. A static
 * pointer keeps the last button that began to open its title, so that HideAllTitle can close it
 * without knowing the panel.
 */
#include "ui/management/shell/PanelActivationButton.h"

#include "ui/management/controller/ManagementController.h"

PanelActivationButton::PanelActivationButton(std::shared_ptr<engine::Button> b, InfoType type,
                                             std::shared_ptr<engine::Widget> textMask, std::shared_ptr<engine::Text> title)
    : button(std::move(b)), infoType(type), textMaskLayoutElement(std::move(textMask)), text(std::move(title)) {
    infoToggled_ = ManagementController::InfoToggled.Subscribe([this](InfoType shown) { UpdateView(shown); });
}

PanelActivationButton::~PanelActivationButton() {
    // The static pointer owns nothing, so it must be cleared here or HideAllTitle would call into
    // a destroyed button.
    if (_lastOpenPanelActivationButton == this) _lastOpenPanelActivationButton = nullptr;
}

void PanelActivationButton::UpdateView(InfoType shown) {
    if (shown == infoType) Mark();
    else Unmark();
}

void PanelActivationButton::Mark() {
    if (icon) icon->color = HighlightMaterial;
    if (text) text->color = HighlightGradient;
    ShowTitle();
}

void PanelActivationButton::Unmark() {
    if (icon) icon->color = RegularMaterial;
    if (text) text->color = RegularGradient;
    HideTitle();
}

void PanelActivationButton::ShowTitle() {
    if (!button || !button->activeInHierarchy()) return;
    _lastOpenPanelActivationButton = this;
    hiding = false;
    showing = true;
}

void PanelActivationButton::HideTitle() {
    if (!button || !button->activeInHierarchy()) return;
    showing = false;
    hiding = true;
}

void PanelActivationButton::HideAllTitle() {
    if (_lastOpenPanelActivationButton) _lastOpenPanelActivationButton->Unmark();
}

float PanelActivationButton::TitleWidth() const { return text ? text->preferredWidth() : 0.0f; }

void PanelActivationButton::Step(float deltaTime) {
    if (!textMaskLayoutElement) return;
    float width = textMaskLayoutElement->layoutElement.preferredWidth;
    // A negative preferred width counts as a covered title, so opening starts from zero.
    if (width < 0) width = 0;
    if (showing) {
        const float full = TitleWidth();
        width += deltaTime * kShowSpeed;
        // With a title 90 wide and steps of 0.1 s the width goes 30, 60, 90 and the animation
        // ends; a longer step is cut to the title's width.
        if (width >= full) {
            width = full;
            showing = false;
        }
    } else if (hiding) {
        width -= deltaTime * kHideSpeed;
        if (width <= 0) {
            width = 0;
            hiding = false;
        }
    }
    textMaskLayoutElement->SetPreferredWidth(width);
}

// Both flags are cleared too, so that a later Step does not resume the animation and move the mask
// again.
void PanelActivationButton::OnDisable() {
    showing = hiding = false;
    if (textMaskLayoutElement) textMaskLayoutElement->SetPreferredWidth(0);
}
