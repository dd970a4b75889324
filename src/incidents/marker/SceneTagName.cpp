/*
 * Plays a name label's one animation as a small state machine that Update advances once per call.
 * ShowName starts it, Step moves it from Reveal through Hold to Hide, and ResetHidden ends it.
 */
#include "incidents/marker/SceneTagName.h"

#include "engine/core/Time.h"

void SceneTagName::ResetHidden() {
    phase_ = Phase::Hidden;
    cutOff = 0;
    textAlpha = 0;
    textShown = false;
}

void SceneTagName::ShowName(const std::string& text) {
    // ResetHidden leaves animationPlayed set, so later calls hide the label whatever their text.
    if (animationPlayed) {
        ResetHidden();
        return;
    }
    message = text;
    animationPlayed = true;
    textAlpha = 0;
    textShown = true;
    phase_ = Phase::Reveal;
}

void SceneTagName::Step(float dt) {
    const float d = dt * animtionSpeed;
    switch (phase_) {
        case Phase::Hidden: return;
        case Phase::Reveal:
            cutOff += d;
            if (cutOff < 1) {
                textAlpha += d;
                return;
            }
            cutOff = textAlpha = 1;
            phase_ = Phase::Hold;
            // The step that completes the reveal already counts towards the hold: with a wait of 3
            // and steps of 0.5, 2.5 s remain.
            holdLeft_ = waitTime - dt;
            return;
        case Phase::Hold:
            holdLeft_ -= dt;
            if (holdLeft_ <= 0) phase_ = Phase::Hide;
            return;
        case Phase::Hide:
            cutOff -= d;
            if (cutOff > 0) {
                textAlpha -= d;
                return;
            }
            ResetHidden();
            return;
    }
}

void SceneTagName::Update() { Step(engine::Time::unscaledDeltaTime()); }
