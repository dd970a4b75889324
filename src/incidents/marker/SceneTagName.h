#pragma once
// The name label of a scene's tag: on the scene's first selection it slides
// out (a mask revealing it while its text fades in), holds for a few seconds
// and slides back; it plays once per marker, and a later selection hides it
// at once. Steps in real time, so a paused game still shows it.
#include <string>

#include "engine/core/Component.h"

class SceneTagName : public engine::Component {
public:
    float animtionSpeed = 1;
    float waitTime = 3;
    std::string message;
    bool animationPlayed = false;
    // What the label shows: the mask's reveal (0 hidden, 1 open), the text's
    // alpha and whether the text is shown at all.
    float cutOff = 0, textAlpha = 0;
    bool textShown = false;

    void ShowName(const std::string& text);
    bool Animating() const { return phase_ != Phase::Hidden; }
    // One step of the label's animation by dt seconds of real time.
    void Step(float dt);
    void Update() override;

private:
    enum class Phase { Hidden, Reveal, Hold, Hide };
    void ResetHidden();
    Phase phase_ = Phase::Hidden;
    float holdLeft_ = 0;
};
