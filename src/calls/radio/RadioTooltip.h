#pragma once
// The speech bubble of a unit or a district in the map scene. A shown bubble
// either goes by itself ("Reveal") or stays while its condition holds
// ("Reveal2"); a bubble request without condition while a staying one is up
// is dropped. The text is laid out to fit: the bubble's width follows the
// text's, and the bubble moves sideways to stay beside its owner.
#include <functional>
#include <memory>
#include <string>

#include "calls/maptexts/MapScreenText.h"
#include "city/area/DistrictParticipants.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Seam.h"

class Dispatcher;

class RadioTooltip : public engine::Component, public IDistrictBubble {
public:
    static constexpr const char* kSortingLayer = "MapUnits";
    static constexpr int kSortingOrder = 11;

    // The bubble's animation: the two reveal states and "canHide". A shown
    // state holds for showSeconds, then fades once canHide is true.
    class States {
    public:
        enum class State { Hidden, Reveal, Reveal2 };
        static constexpr float showSeconds = 3.0f;
        static constexpr float fadeSeconds = 0.5f;
        void Play(State state);
        void SetCanHide(bool canHide) { canHide_ = canHide; }
        bool CanHide() const { return canHide_; }
        State Current() const { return state_; }
        // Alpha of the text and the glow: 1 while shown, down to 0 as it hides.
        float Alpha() const { return alpha_; }
        void Step(float seconds);

    private:
        State state_ = State::Hidden;
        bool canHide_ = true;
        float shownFor_ = 0;
        float alpha_ = 0;
    };

    States tooltipAnimator;
    // The bubble's parts; false while idle.
    bool partsOn = false;
    std::string message;  // the text shown
    engine::Vector2 bubbleSize{0.3f, 0.6f};
    engine::Vector2 glowSize{0.3f, 0.6f};
    engine::Vector3 maskScale{1, 1, 1};
    engine::Vector3 dispatcherLocalPosition{};
    bool dispatcherShown = false;
    bool wasEnableLastFrame = false;
    bool moveWhenUpdateText = true;
    engine::RoutineHandle WaitUntilAndSetAnimatorCanHideRoutine;
    std::string lastTextMessage;
    double timeReval = 0;

    // The text's width in world units (the renderer's bounds).
    static SeamFn<float(const std::string&)> textWidth;

    // Makes the bubble object (in its holder) under the owner.
    static RadioTooltip* Create(engine::GameObject& owner);
    // The object the bubble speaks for, or null.
    engine::GameObject* Owner() const;
    // A district's bubble stands this far from the district's centre (its
    // object stays at the map's origin); a unit's goes with the unit.
    static constexpr engine::Vector3 kDistrictOffset{2, 0, 0.5f};
    // The map point the bubble is drawn at (its panel's lower left).
    engine::Vector3 Anchor() const;

    void ShowRadioTooltip(const std::string& messageName, std::function<bool()> waitUntil = nullptr,
                          const std::string& messageParameter = {});
    void CleanOnEndDuty();
    void SetFaceDispatcher(Dispatcher& dispatcher);
    void ShowDispatcherFace() override { dispatcherShown = true; }
    void HideDispatcherFace() override { dispatcherShown = false; }
    void RemoveDispatcherFace() override;

    // "{0}" of the format replaced by the parameter; a format that asks for
    // anything else logs "RadioTooltip stringFromatProblem" and stays as it is.
    static std::string FormatText(const std::string& format, const std::string& parameter);
    // The layout for a text width: bubble, face, own x, glow and mask.
    void Layout(float textWidthValue);

    void Awake() override;
    void OnEnable() override { wasEnableLastFrame = true; }
    void OnDisable() override { wasEnableLastFrame = false; }
    void Update() override;
    // Draws the shown bubble where the game camera sees its owner.
    void LateUpdate() override;
    void OnDestroy() override;

    // The drawn body and text, while the game camera shows the bubble.
    MapScreenText drawn{"RadioBubble"};

private:
    engine::Routine WaitUntilAndSetAnimatorCanHide(std::function<bool()> condition, engine::Handle<RadioTooltip> self);
    engine::Component& RoutineOwner();
};
