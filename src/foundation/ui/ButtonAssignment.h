#pragma once
// The one way the game wires a UI button: its click sound by ClickType, its
// action and, during a game, the deselection of the selected drone.
#include <functional>
#include "engine/core/Seam.h"

namespace engine {
class Button;
}

enum class ClickType { NONE = 0, NORMAL = 1, SHOW = 2, HIDE = 3, BUY = 4 };

// A button's click event as ButtonAssignment uses it. Listeners authored with
// the scene are not code-added ones: RemoveAllListeners leaves them alone.
class IButtonClickEvent {
public:
    virtual ~IButtonClickEvent() = default;
    virtual void AddListener(std::function<void()> listener) = 0;
    // Removes every listener added by code.
    virtual void RemoveAllListeners() = 0;
};

// The menu's sound player as the click sounds need it. A given condition that
// answers false vetoes the click and buy sounds.
class IClickSounds {
public:
    virtual ~IClickSounds() = default;
    virtual void ButtonClicked(const std::function<bool()>& playSoundCondition) = 0;
    virtual void BuyClick(const std::function<bool()>& playSoundCondition) = 0;
    virtual void PanelShowed() = 0;
    virtual void PanelHide() = 0;
};

// Filled by the composition root (the menu audio, the game model and the
// drones live in later subsystems); tests fill them with fakes.
struct ButtonAssignmentHooks {
    // The registered menu-audio singleton, or null.
    SeamFn<IClickSounds*()> menuAudio{"ButtonAssignmentHooks::menuAudio"};
    // Whether a game state exists.
    SeamFn<bool()> gameStateExists{"ButtonAssignmentHooks::gameStateExists"};
    // Deselects the selected drone.
    SeamFn<void()> unselectDrone{"ButtonAssignmentHooks::unselectDrone"};
};

class ButtonAssignment {
public:
    static ButtonAssignmentHooks hooks;

    // Replaces the code-added listeners by: the sound of `sound`, `action`,
    // then (when a game exists) the drone deselection.
    static void Assign(IButtonClickEvent& button, std::function<void()> action,
                       ClickType sound = ClickType::NORMAL,
                       std::function<bool()> playSoundCondition = nullptr);
    static void AddFacilityAction(IButtonClickEvent& button);
    // Adds one more listener, keeping the others.
    static void AddAction(IButtonClickEvent& button, std::function<void()> action);

    // The same for the engine's buttons. Listeners added through these count
    // as code-added; listeners put on the button's onClick directly, as the
    // screen is built, count as authored and stay.
    static void Assign(engine::Button& button, std::function<void()> action, ClickType sound = ClickType::NORMAL,
                       std::function<bool()> playSoundCondition = nullptr);
    static void AddFacilityAction(engine::Button& button);
    static void AddAction(engine::Button& button, std::function<void()> action);
};
