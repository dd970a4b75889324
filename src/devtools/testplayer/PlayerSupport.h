#pragma once
// What every part of the census runs' player goes through: the screen it is
// on, the buttons and clicks a person has, the moments a person takes.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "incidents/marker/SceneHints.h"
#include "model/duty/GameManager.h"

namespace testplayer {

using Mode = GameManager::GameMode;

// The scene type's flags of the three services.
inline constexpr int kServiceFlags =
    static_cast<int>(SceneType::POLICE) | static_cast<int>(SceneType::MEDICAL) | static_cast<int>(SceneType::FIRE);
// Frames any one wait may take before the run gives up: a screen that never
// comes is a fault of the game, not a reason to wait for ever.
inline constexpr int kMaxWaitFrames = 60000;

// The game manager while the game is in that mode; none.
GameManager* Duty(Mode mode);
// A shown button found by its widget path, pressed as a click would.
bool PressShown(const std::string& path);
// Pop-up questions a person answers with the first option (the pop-up's own
// default: "yes" to the last story module of a loaded free game, the controls'
// first choice).
bool AnswerPopUp();
// Whether a tutorial is on: its script runs on the manager's runner.
bool TutorialRunning();
// A person's moment between two steps (a panel opening, a pop-up coming),
// counted in the game loop's frames, 60 to the second as a headless run
// steps: never on a clock, so a run plays the same on any machine and load.
engine::Routine Pause(float seconds);
// A click at a point of the interface (its screen rectangles' space, y up),
// handed to the interface as the window hands it a press: the mouse's
// pointer (-1), or pointer 1 for the right button, which the interface
// reports by its number.
engine::Routine Click(engine::Vector2 at, bool right);

}  // namespace testplayer
