/*
 * Replaces what a button does when clicked. Assign clears the old listeners, then adds the click
 * sound, the action and, while a game state exists, the unselecting of the drone, in that order.
 * The hooks are static and shared by all buttons; an unset hook is skipped.
 */
#include "foundation/ButtonAssignment.h"

#include <utility>

ButtonAssignmentHooks ButtonAssignment::hooks;

namespace {

// Null both when the hook is unset and when it returns no player, so callers test the result.
IClickSounds* MenuAudio() { return ButtonAssignment::hooks.menuAudio ? ButtonAssignment::hooks.menuAudio() : nullptr; }

}  // namespace

void ButtonAssignment::Assign(IButtonClickEvent& button, std::function<void()> action, ClickType sound,
                              std::function<bool()> playSoundCondition) {
    button.RemoveAllListeners();
    switch (sound) {
        case ClickType::NORMAL:
            // The condition is not evaluated here; it travels with the listener and is handed to
            // the player on each click.
            button.AddListener([condition = std::move(playSoundCondition)] {
                if (IClickSounds* audio = MenuAudio()) audio->ButtonClicked(condition);
            });
            break;
        case ClickType::BUY:
            button.AddListener([condition = std::move(playSoundCondition)] {
                if (IClickSounds* audio = MenuAudio()) audio->BuyClick(condition);
            });
            break;
        // The panel sounds belong to the menu audio present at assignment; the
        // player is looked up again at click time rather than kept, so a
        // destroyed one is never called.
        case ClickType::SHOW:
            if (MenuAudio())
                button.AddListener([] {
                    if (IClickSounds* audio = MenuAudio()) audio->PanelShowed();
                });
            break;
        case ClickType::HIDE:
            if (MenuAudio())
                button.AddListener([] {
                    if (IClickSounds* audio = MenuAudio()) audio->PanelHide();
                });
            break;
        case ClickType::NONE:
            break;
    }
    if (action) button.AddListener(std::move(action));
    // Decided at assignment: a button assigned before the game state exists does not gain this
    // listener later. The unselectDrone hook, by contrast, is looked up at each click.
    if (hooks.gameStateExists && hooks.gameStateExists()) AddFacilityAction(button);
}

void ButtonAssignment::AddFacilityAction(IButtonClickEvent& button) {
    button.AddListener([] {
        if (hooks.unselectDrone) hooks.unselectDrone();
    });
}

// Keeps the listeners already there, so call it after Assign, which would otherwise remove the
// added action.
void ButtonAssignment::AddAction(IButtonClickEvent& button, std::function<void()> action) {
    button.AddListener(std::move(action));
}
