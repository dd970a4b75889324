#pragma once
// What the call window needs of the subsystems above or beside it, each a
// small interface owned here with a default that does nothing (or the least
// that keeps a call going) until its owner installs the real one: the
// incidents (spawning the call's incident and the caller's scene, ignoring,
// the scene's facts) and the duty screen (the side panel, the new-call bar,
// the call icon).
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Seam.h"

class CallWindow;
class Conversation;
class ConversationElement;
class Incident;
class Scene;

// The caller's scene on the map as the window and its location panel see it.
class ICallerScene {
public:
    virtual ~ICallerScene() = default;
    virtual std::string Address() const { return {}; }
    virtual engine::Vector3 WorldPosition() const { return {}; }
    virtual void AddAarLine(const std::string& /*key*/) {}
    // Map camera on the scene, the scene selected.
    virtual void CenterCameraAndSelect() {}
    // The scene's click interaction (the location panel's zoom button).
    virtual void TriggerInteraction() {}
    // The scene's marker on the map, while it is there.
    virtual Scene* Marker() const { return nullptr; }
};

using IncidentResult = engine::RoutineResponse<std::shared_ptr<Incident>>;
using CallerSceneResult = engine::RoutineResponse<std::shared_ptr<ICallerScene>>;

class ICallWindowIncidents {
public:
    virtual ~ICallWindowIncidents() = default;
    // Whether the scene has a spawner to put a call's incident on the map (a
    // scene without a city has none).
    virtual bool SpawnerPresent() const {
        SeamBase::DefaultReached("ICallWindowIncidents::SpawnerPresent");
        return false;
    }
    // Puts the call's incident on the map; the result stays empty when none came.
    virtual engine::Routine SpawnIncident(std::shared_ptr<Conversation> /*call*/,
                                          std::shared_ptr<IncidentResult> /*result*/) {
        SeamBase::DefaultReached("ICallWindowIncidents::SpawnIncident");
        co_return;
    }
    // Spawns the call's caller scene into the incident; the routine ends with
    // the result empty when the spawner gave up.
    virtual engine::Routine SpawnCallerScene(std::shared_ptr<Conversation> /*call*/,
                                             std::shared_ptr<Incident> /*incident*/,
                                             std::shared_ptr<CallerSceneResult> /*result*/) {
        SeamBase::DefaultReached("ICallWindowIncidents::SpawnCallerScene");
        co_return;
    }
    // Latitude and longitude of the caller scene's location, when it has one.
    virtual std::optional<engine::Vector2> CallerLatLong(const Conversation& /*call*/) {
        SeamBase::DefaultReached("ICallWindowIncidents::CallerLatLong");
        return std::nullopt;
    }
    virtual std::string CallerAddress(const Conversation& /*call*/) {
        SeamBase::DefaultReached("ICallWindowIncidents::CallerAddress");
        return {};
    }
    virtual std::optional<float> CallerCoastDistanceMeters(const Conversation& /*call*/) {
        SeamBase::DefaultReached("ICallWindowIncidents::CallerCoastDistanceMeters");
        return std::nullopt;
    }
    // `IncidentScene.ignorable` of the caller scene.
    virtual bool CallerSceneIgnorable(const Conversation& /*call*/) {
        SeamBase::DefaultReached("ICallWindowIncidents::CallerSceneIgnorable");
        return true;
    }
    virtual void SetCallerOpinionOnIgnore(Conversation& /*call*/, int /*value*/) {
        SeamBase::DefaultReached("ICallWindowIncidents::SetCallerOpinionOnIgnore");
    }
    // The caller scene's `opinionOnIgnore`, none without a caller scene.
    virtual std::optional<int> CallerOpinionOnIgnore(const Conversation& /*call*/) {
        SeamBase::DefaultReached("ICallWindowIncidents::CallerOpinionOnIgnore");
        return std::nullopt;
    }
    // The incident side of ignoring: the scene's final opinion and ignore, the
    // instance's opinion, the statistics, the incident failed and destroyed.
    virtual void IgnoreCall(Conversation& /*call*/, int /*opinion*/) {
        SeamBase::DefaultReached("ICallWindowIncidents::IgnoreCall");
    }
    // The incident instance's `opinionEffect` += delta.
    virtual void AddOpinionEffect(Conversation& /*call*/, int /*delta*/) {
        SeamBase::DefaultReached("ICallWindowIncidents::AddOpinionEffect");
    }
    // Starts the call's dialog timers under the window.
    virtual void StartDialogTimers(Conversation& /*call*/, CallWindow& /*window*/) {
        SeamBase::DefaultReached("ICallWindowIncidents::StartDialogTimers");
    }
    // After a call ends: scenes never spawned that solve when not spawned.
    virtual void SettleUnspawnedScenes(const std::shared_ptr<Incident>& /*incident*/) {
        SeamBase::DefaultReached("ICallWindowIncidents::SettleUnspawnedScenes");
    }
    // The first spawned caller scene of the incident, for the report.
    virtual std::shared_ptr<ICallerScene> FirstSpawnedCallerScene(const std::shared_ptr<Incident>& /*incident*/) {
        SeamBase::DefaultReached("ICallWindowIncidents::FirstSpawnedCallerScene");
        return nullptr;
    }
    // Makes the scene of that id the call's caller scene; false (logged) when
    // the incident has no such scene still to spawn.
    virtual bool SetCallerScene(Conversation& /*call*/, const std::string& /*sceneId*/) {
        SeamBase::DefaultReached("ICallWindowIncidents::SetCallerScene");
        return false;
    }
    // Runs a line's end script on the call's incident instance. Without the
    // incidents' instance the default runs it with the window's actions
    // ("hangup", "hangupwithsetlocation", "setlocation") in reach of `Action`.
    virtual void ExecLineScript(Conversation& call, ConversationElement& line, CallWindow& window);
};

// Answered by the duty screen. Its default is the window's own stand-in for
// the new-call bar: the pick-up button on the window's canvas, shown while a
// call rings (and a forced call picked up when its time runs out).
class ICallWindowScreens {
public:
    virtual ~ICallWindowScreens() = default;
    virtual void SetCallIconSprite(const std::string& /*callId*/) {
        SeamBase::DefaultReached("ICallWindowScreens::SetCallIconSprite");
    }
    virtual void ShowNewConversationButton(float timeout);
    virtual void HideNewConversationButton();
    virtual void SetCallAlertProgressBar(float /*progress*/) {
        SeamBase::DefaultReached("ICallWindowScreens::SetCallAlertProgressBar");
    }
    virtual void ShowIgnoreButton(bool /*ignorable*/) {
        SeamBase::DefaultReached("ICallWindowScreens::ShowIgnoreButton");
    }
    virtual void HideIgnoreButton() { SeamBase::DefaultReached("ICallWindowScreens::HideIgnoreButton"); }
    virtual void DisableOnSiteAndInfoButtons() {
        SeamBase::DefaultReached("ICallWindowScreens::DisableOnSiteAndInfoButtons");
    }
    // The side panel shows no scene.
    virtual void ShowNoScene() { SeamBase::DefaultReached("ICallWindowScreens::ShowNoScene"); }
    virtual void SetScene(const std::shared_ptr<ICallerScene>& /*scene*/) {
        SeamBase::DefaultReached("ICallWindowScreens::SetScene");
    }
    virtual void ShowUnspawnedCallInfo(Conversation& /*call*/) {
        SeamBase::DefaultReached("ICallWindowScreens::ShowUnspawnedCallInfo");
    }
    virtual void ScrollOut() { SeamBase::DefaultReached("ICallWindowScreens::ScrollOut"); }
    // The conversation so far, as the call window shows it, for the incident
    // panel's dialogue view.
    virtual void ShowTranscript(const std::string& /*text*/) {
        SeamBase::DefaultReached("ICallWindowScreens::ShowTranscript");
    }
    // The side panel shows this scene's incident scene.
    virtual bool ShowsScene(const ICallerScene& /*scene*/) const {
        SeamBase::DefaultReached("ICallWindowScreens::ShowsScene");
        return false;
    }
};

struct CallWindowServices {
    static ICallWindowIncidents& Incidents() { return incidents.Get(); }
    static ICallWindowScreens& Screens() { return screens.Get(); }
    static Seam<ICallWindowIncidents> incidents;
    static Seam<ICallWindowScreens> screens;
};
