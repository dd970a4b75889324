#pragma once
// A list row with a button: its click runs ButtonAction, and its blocker lets
// row subclasses block the button for reasons.
#include <memory>

#include "foundation/ui/ButtonAssignment.h"
#include "ui/toolkit/input/BlockingForReason.h"
#include "ui/toolkit/lists/ListElement.h"

template <class T>
class ClickableListElement : public ListElement<T> {
public:
    using ListElement<T>::ListElement;
    std::shared_ptr<engine::Button> button;
    std::unique_ptr<ButtonInteractableChange> buttonInteractableChange;

    // The row's start: binds its button.
    void SetButton(std::shared_ptr<engine::Button> b) {
        button = std::move(b);
        if (!button) return;
        buttonInteractableChange = std::make_unique<ButtonInteractableChange>(button);
        ButtonAssignment::Assign(*button, [this] { ButtonAction(); }, ClickType::NORMAL);
    }
    virtual void ButtonAction() {}
};
