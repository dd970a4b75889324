/*
 * Shows, times and draws the speech bubble of one unit or district. ShowRadioTooltip picks the
 * reveal state, the text and the layout; Update then advances the fade, and LateUpdate draws with
 * the alpha that results. A staying bubble is held by a routine that polls its condition, and that
 * routine's handle doubles as the mark that a staying bubble is up, so it has to be cleared when
 * the wait ends. Layout must run after each change of text, since the drawn size comes from it.
 */
#include "calls/radio/RadioTooltip.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "calls/radio/RadioServices.h"
#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/UiFonts.h"
#include "model/duty/GameManager.h"

// The default counts 0.1 world unit for each byte, so a ten-letter ASCII text is 1.0 wide.
SeamFn<float(const std::string&)> RadioTooltip::textWidth{"RadioTooltip::textWidth", [](const std::string& text) {
    return 0.1f * static_cast<float>(text.size());
}};

// Restarts the hold and full alpha even when the same state is already playing. canHide_ is left
// alone, so callers set it themselves.
void RadioTooltip::States::Play(State state) {
    state_ = state;
    shownFor_ = 0;
    alpha_ = 1;
}

void RadioTooltip::States::Step(float seconds) {
    if (state_ == State::Hidden) {
        // A fade step of 0.1 s takes 0.2 off alpha, so a full bubble is gone after about five such
        // steps; the clamp keeps alpha from going below 0.
        alpha_ = std::max(0.0f, alpha_ - seconds / fadeSeconds);
        return;
    }
    shownFor_ += seconds;
    // shownFor_ keeps counting while hiding is barred, so a bubble held for 10 s hides on the
    // first step after its release, without a fresh three seconds. Alpha is still 1 here; the fade
    // starts with the next step.
    if (shownFor_ >= showSeconds && canHide_) state_ = State::Hidden;
}

RadioTooltip* RadioTooltip::Create(engine::GameObject& owner) {
    // The holder is the parent whose offset the layout adds to the bubble's.
    engine::Handle<engine::GameObject> holder = engine::GameObject::Create("RadioTooltipHolder", owner.transform());
    holder->transform()->SetLocalPosition({0, 0, 0.3f});
    engine::Handle<engine::GameObject> object = engine::GameObject::Create("RadioTooltip", holder->transform());
    return object->AddComponent<RadioTooltip>();
}

// Climbs the two levels that Create builds, bubble to holder to owner; null when either parent is
// missing.
engine::GameObject* RadioTooltip::Owner() const {
    engine::Transform* holder = transform()->parent();
    engine::Transform* owner = holder ? holder->parent() : nullptr;
    return owner ? owner->gameObject() : nullptr;
}

engine::Vector3 RadioTooltip::Anchor() const {
    engine::Vector3 at = transform()->position();
    engine::GameObject* owner = Owner();
    if (const District* district = owner ? owner->GetComponent<District>() : nullptr)
        at = at + district->CenterPoint + kDistrictOffset;
    return at;
}

void RadioTooltip::Awake() {
    // Idle until shown: the parts are off.
    partsOn = false;
}

// Starting and stopping the wait both go through here: the duty's GameManager carries the routine
// when there is one, else the bubble itself.
engine::Component& RadioTooltip::RoutineOwner() {
    if (GameManager* duty = GameManager::instance()) return *duty;
    return *this;
}

std::string RadioTooltip::FormatText(const std::string& format, const std::string& parameter) {
    try {
        // fmt checks every field against the one argument: "{1}" or a stray
        // brace is an error, never a read past it.
        return fmt::format(fmt::runtime(format), parameter);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("RadioTooltip stringFromatProblem ") + e.what());
        return format;
    }
}

void RadioTooltip::ShowRadioTooltip(const std::string& messageName, std::function<bool()> waitUntil,
                                    const std::string& messageParameter) {
    using State = States::State;
    State play;
    if (waitUntil) {
        if (WaitUntilAndSetAnimatorCanHideRoutine.IsRunning()) {
            engine::Log::Info("RadioTooltip: a staying message runs, replaced by messageName=" + messageName);
            // The old wait has to end first: once its own condition turned false it would let the
            // new bubble hide and clear the new handle.
            RoutineOwner().StopRoutine(WaitUntilAndSetAnimatorCanHideRoutine);
        }
        WaitUntilAndSetAnimatorCanHideRoutine =
            RoutineOwner().StartRoutine(WaitUntilAndSetAnimatorCanHide(std::move(waitUntil), engine::Handle<RadioTooltip>(this)));
        tooltipAnimator.SetCanHide(false);
        play = State::Reveal2;
    } else {
        if (WaitUntilAndSetAnimatorCanHideRoutine.IsRunning()) {
            engine::Log::Info("not showing message where other meesage is on messageName=" + messageName);
            // Leaves before anything is changed, so the staying bubble keeps its text and its
            // timing.
            return;
        }
        tooltipAnimator.SetCanHide(true);
        play = State::Reveal;
    }
    tooltipAnimator.Play(play);
    // A messageName of "arrived" looks up "text.radio.arrived_short".
    const std::string format = LEManager::Get("text.radio." + messageName + "_short");
    // Without a parameter the text skips formatting, so braces in it are shown as written.
    std::string text = messageParameter.empty() ? format : FormatText(format, messageParameter);
    if (DevSection<OptimizationConfig>().carsRadioTooltipTurnOffItems) {
        partsOn = true;
        // A district's bubble speaks with its dispatcher's face beside it.
        dispatcherShown = true;
        // Starts the idle count that Update compares with timeToTurnoffText.
        timeReval = engine::Time::realtimeSinceStartupAsDouble();
    }
    // With no text to show, the bubble shows the message's name.
    if (text.empty()) text = messageName;
    lastTextMessage = text;
    message = text;
    Layout(textWidth(message));
    engine::GameObject* owner = Owner();
    engine::Log::Info("Radio bubble " + (owner ? owner->name : gameObject()->name) + ": " + text);
}

// For a text 1.0 wide: the bubble is 1.3 wide, the face stands at x -0.805, the mask is scaled to
// 0.78, and under a parent at x 0 the bubble moves to x 0.22.
void RadioTooltip::Layout(float width) {
    bubbleSize.x = width + 0.3f;
    dispatcherLocalPosition = {-0.5f * bubbleSize.x - 0.155f, -0.321f, 0};
    if (moveWhenUpdateText) {
        engine::Vector3 local = transform()->localPosition();
        // The parent's x counts by its size alone, so the shift is to the positive side whichever
        // side the parent stands on.
        const float parentX = transform()->parent() ? std::fabs(transform()->parent()->localPosition().x) : 0.0f;
        local.x = 0.15f * bubbleSize.x + 0.025f + parentX;
        transform()->SetLocalPosition(local);
    }
    glowSize = bubbleSize;
    maskScale = {0.6f * bubbleSize.x, 1, 1};
}

engine::Routine RadioTooltip::WaitUntilAndSetAnimatorCanHide(std::function<bool()> condition,
                                                             engine::Handle<RadioTooltip> self) {
    // Yielding first puts off the test of the condition, so one that is already false cannot
    // release the bubble before ShowRadioTooltip has stored the handle and barred hiding.
    co_yield nullptr;
    while (condition()) co_yield nullptr;
    // The bubble may be destroyed during the wait, so it is looked up through its handle only now.
    if (RadioTooltip* bubble = self.Get()) {
        bubble->tooltipAnimator.SetCanHide(true);
        bubble->WaitUntilAndSetAnimatorCanHideRoutine = {};
    }
}

// Does not hide the bubble at once: it lifts the bar on hiding, and Step then lets the bubble
// finish its hold and fade.
void RadioTooltip::CleanOnEndDuty() {
    // With 0 here, Update's idle time becomes the whole running time instead of the time since the
    // last message.
    timeReval = 0;
    tooltipAnimator.SetCanHide(true);
    if (WaitUntilAndSetAnimatorCanHideRoutine.IsRunning()) RoutineOwner().StopRoutine(WaitUntilAndSetAnimatorCanHideRoutine);
    WaitUntilAndSetAnimatorCanHideRoutine = {};
}

void RadioTooltip::SetFaceDispatcher(Dispatcher& dispatcher) {
    if (!RadioServices::Portraits().SetFace(*gameObject(), dispatcher)) engine::Log::Error("this.dispatcher == null");
}

void RadioTooltip::RemoveDispatcherFace() { RadioServices::Portraits().RemoveFace(*gameObject()); }

void RadioTooltip::Update() {
    // Unscaled time keeps the hold and the fade at the same real length whatever the game speed.
    tooltipAnimator.Step(engine::Time::unscaledDeltaTime());
    const bool staying = WaitUntilAndSetAnimatorCanHideRoutine.IsRunning();
    // A staying bubble whose object was switched off and on comes back.
    if (staying && wasEnableLastFrame) {
        if (tooltipAnimator.Current() == States::State::Reveal2) {
            // The replay below leaves the flag set; the next Update finds Reveal2 playing and
            // clears it here.
            wasEnableLastFrame = false;
        } else {
            tooltipAnimator.SetCanHide(false);
            tooltipAnimator.Play(States::State::Reveal2);
            message = lastTextMessage;
            Layout(textWidth(message));
        }
    }
    const auto& optimization = DevSection<OptimizationConfig>();
    if (!optimization.carsRadioTooltipTurnOffItems || !partsOn) return;
    const double idle = engine::Time::realtimeSinceStartupAsDouble() - timeReval;
    // The parts go off only when the bubble has been idle long enough, has fully faded and no wait
    // is running.
    if (idle > optimization.timeToTurnoffText && tooltipAnimator.Alpha() <= 0 && !staying) {
        partsOn = false;
        dispatcherShown = false;
    }
}

void RadioTooltip::LateUpdate() {
    if (!partsOn || tooltipAnimator.Alpha() <= 0) {
        drawn.Hide();
        return;
    }
    const float alpha = tooltipAnimator.Alpha();
    MapScreenText::Look look;
    look.text = message;
    // The drawn width follows the laid-out bubble, 60 pixels a world unit,
    // and is never narrower than the text as the interface font sets it:
    // letters past the panel's edge stand on the bare map.
    const float fits = engine::UiFonts::TextWidth(message, 13, false) + 16.0f;
    // A bubble 1.3 wide gives 90 pixels; if the text needs 116, the panel takes 116.
    look.size = {std::max(60.0f * bubbleSize.x + 12.0f, fits), 24.0f};
    // Light letters on the map texts' dark plate: a modal's dimming backdrop
    // (the duty summary's) darkens the plate with the map, and dark letters
    // on a light plate would stand at under 4.5:1 behind it.
    look.panelColor = {0.08f, 0.09f, 0.12f, 0.92f * alpha};
    look.textColor = {1, 1, 1, alpha};
    drawn.Show(Anchor(), look);
}

void RadioTooltip::OnDestroy() { drawn.Release(); }
