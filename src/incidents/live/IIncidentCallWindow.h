#pragma once
// What a live incident asks of its call: the conversation graph made from
// the type's dialog, and the call window that runs it. The call code lives
// above the incidents, so it fills these; until it does, an incident with a
// dialog gets no conversation and every call-window request does nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/reflect/Value.h"

class DialogTimer;
class IncidentDialogTemplate;
class IncidentInstance;
class IncidentScene;
class IncidentType;

// One incident's call graph as the incident build and its scripts see it.
class IIncidentConversation {
public:
    virtual ~IIncidentConversation() = default;

    virtual std::string Id() const = 0;
    // The line of that id, made (empty) when missing, as a script object: the
    // invoker of its option's `properties` script and its entry in the
    // incident's element map.
    virtual engine::ObjectRef Line(const std::string& lineId) = 0;
    // A line's shown text, and its replacement (the emergency-number rules).
    virtual std::string LineText(const std::string& lineId) = 0;
    virtual void SetLineText(const std::string& lineId, const std::string& text) = 0;
    // The greeting clip of the emergency number as the line's voice.
    virtual void SetGreetingVoice(const std::string& lineId, bool use911) = 0;
    // The caller's scene (none when the incident has none).
    virtual void SetCallerScene(std::shared_ptr<IncidentScene> scene) = 0;
    // The dialog's timers; the build runs their scripts before LoadFrom.
    virtual std::vector<std::shared_ptr<DialogTimer>>& DialogTimers() = 0;
    // Builds the graph's lines from the dialog; a routine, as it may take frames.
    virtual engine::Routine LoadFrom(std::shared_ptr<IncidentDialogTemplate> dialog) = 0;
    // The whole dialogue as the window has written it so far (empty before
    // the call is picked up or once the call is gone).
    virtual std::string Text() const { return {}; }
    // Whether the call plays in the call window's test mode (its scenes are
    // then solved by the developer's test solver).
    virtual bool InTestCall() const { return false; }
};

class IIncidentCallWindow {
public:
    virtual ~IIncidentCallWindow() = default;

    // The conversation of a type that has a dialog, with the type's call
    // fields copied (id, times to locate and to expire, forced start,
    // location set, folder). None by default.
    virtual std::shared_ptr<IIncidentConversation> NewConversation(const IncidentType& type);

    // The fixed actions of scripts: "hangup" ends the current conversation,
    // "hangupwithsetlocation" locates the caller of a call that must be taken
    // and then ends it, "setlocation" locates the caller of the current one.
    virtual void HangUp();
    virtual void HangUpWithSetLocation();
    virtual void SetLocation();
    // The sound plays now, looping from volume 0.
    virtual void PlayBackgroundSound(const std::string& sound);
    // The line of that id of the current conversation gets that background sound.
    virtual void SetBackgroundSound(const std::string& lineId, const std::string& sound);
    // The call of that incident is ignored: its opinion on ignoring applied,
    // the caller's scene ignored, the incident removed.
    virtual void IgnoreCallIncident(IncidentInstance& incident);
    // One more correct answer of the conversation shown now; false when none is shown.
    virtual bool IncreaseCorrectAnswer();
    // Ends the conversation shown now, if any (before a duty is failed).
    virtual void EndCurrentConversation();
};
