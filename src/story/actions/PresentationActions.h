/*
 * Declares the actions a scenario event launches through Execute. The sound, video, cut-scene and
 * popularity actions also declare static routines that receive the action and its event as shared
 * pointers, so both stay alive while such a routine is suspended. The popularity change keeps one
 * record per changed district with its own reverted flag, so that an early EndEventAction can tell
 * what is still to be put back.
 */
#pragma once
// The actions with which an event presents itself and bends the duty's
// model: an event sound, a video, a cut-scene, a screen shake and a timed
// change of incident popularities in districts.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/config/events/EventConfig.h"
#include "story/actions/EventAction.h"

class District;
class IncidentPopularities;

class PlaySoundEventAction : public IEventAction {
public:
    static constexpr const char* EVENT_SOUND_FOLDER = "Scenarios";
    PlaySoundEventAction(std::string soundId, std::shared_ptr<engine::Routine> whenToStopPlayingSound,
                         bool playAsOneShoot, ActionDelay delayBeforeExecution);
    void Execute() override;
    // Fades the event-background sound out when it was started with a stop routine.
    void OnStopScenario();

private:
    // Static with shared pointers by value, because a coroutine copies its parameters into its
    // frame: self and hold live as long as the routine does. A member coroutine would keep a bare
    // this and could outlive its action.
    static engine::Routine OneShot(std::shared_ptr<PlaySoundEventAction> self, std::shared_ptr<ScenarioEvent> hold);
    static engine::Routine Background(std::shared_ptr<PlaySoundEventAction> self, std::shared_ptr<ScenarioEvent> hold);
    std::string soundId;
    // Shared ownership keeps the stop routine valid here even after the caller has let go of it.
    std::shared_ptr<engine::Routine> WhenToStopPlayingSound;
    bool playAsOneShoot;
    bool startedWithStopRoutine_ = false;
};

class PlayVideoEventAction : public IEventAction {
public:
    PlayVideoEventAction(std::string videoName, ActionDelay delayBeforeExecution, bool waitForFinish);
    void Execute() override;

private:
    static engine::Routine Run(std::shared_ptr<PlayVideoEventAction> self, std::shared_ptr<ScenarioEvent> hold);
    std::string VideoName;
};

class PlayCutsceneEventAction : public IEventAction {
public:
    PlayCutsceneEventAction(std::string cutsceneName, std::function<void()> afterCutsceneEnd,
                            ActionDelay delayBeforeExecution, bool waitForEnd);
    void Execute() override;

private:
    static engine::Routine Run(std::shared_ptr<PlayCutsceneEventAction> self, std::shared_ptr<ScenarioEvent> hold);
    std::string cutsceneName;
    // Kept until the cut-scene is over, so whatever the function captures by reference or pointer
    // has to remain valid that long.
    std::function<void()> afterCutsceneEnd;
};

class ScreenShakeEventAction : public IEventAction {
public:
    ScreenShakeEventAction(float strength, float duration, ScreenShakeMode mode, ActionDelay delayBeforeExecution,
                           bool waitForFinish);
    void Execute() override;

private:
    float strength, duration;
    ScreenShakeMode mode;
};

class ChangePopularitiesEventAction : public IEventAction {
public:
    ChangePopularitiesEventAction(std::vector<std::string> tags, ModifierFunction modifier, float modifierAmount,
                                  std::vector<District*> districts, float durationTime,
                                  bool setNormalPopularityAfterEnd, ActionDelay delayBeforeExecution);
    ChangePopularitiesEventAction(std::vector<std::string> tags, ModifierFunction modifier, float modifierAmount,
                                  District* district, float durationTime, bool setNormalPopularityAfterEnd,
                                  ActionDelay delayBeforeExecution);
    void Execute() override;
    // Reverts the change at once where it has not been reverted yet.
    void EndEventAction();
    bool popularitySetBack = false;

private:
    // One district's part of the change. The shared pointers keep the touched popularities alive
    // until they can be put back; the district itself is a bare pointer and is not owned.
    struct Changed {
        District* district = nullptr;
        std::vector<std::shared_ptr<IncidentPopularities>> affected;
        bool reverted = false;
    };
    static engine::Routine TimedRevert(std::shared_ptr<ChangePopularitiesEventAction> self,
                                       std::shared_ptr<ScenarioEvent> hold);
    void Apply(Changed& changed, float amount);
    void Revert();

    std::vector<std::string> tags;
    ModifierFunction modifier;
    float modifierAmount;
    // Not owned: the districts must outlast the action's use of them, which can stretch over
    // durationTime.
    std::vector<District*> districts;
    float durationTime;
    bool setNormalPopularityAfterEnd;
    std::vector<Changed> changed_;
};

// Declared in the family without behaviour: no event builds it.
class ChangeWeatherEventAction : public IEventAction {
public:
    void Execute() override;
};
