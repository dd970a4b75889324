#pragma once
// The run-time graph of one call: every line by id, the line it begins with,
// the call's timers and location state, and the transcript so far. Built from
// the call type's dialog when the call's incident is made.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "calls/conversation/ConversationElement.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFwd.h"

class CallWindow;
class DialogTimer;
class Incident;
class IncidentDialogOptionTemplate;
class IncidentDialogTemplate;
class IncidentInstance;
class IncidentScene;

class Conversation {
public:
    static void Describe(engine::ClassBuilder<Conversation>& c);

    explicit Conversation(std::string id);
    ~Conversation();
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;

    // One line per step, in file order; of two templates with one id the
    // later wins. Start = line "1" (none without one).
    engine::Routine LoadFrom(std::shared_ptr<IncidentDialogTemplate> dialog);
    engine::Routine SetElementFrom(std::shared_ptr<IncidentDialogOptionTemplate> option);
    // Both steps at once, for callers outside a routine (tools, benchmarks).
    void LoadFromNow(const IncidentDialogTemplate& dialog);
    void SetElementFromNow(const IncidentDialogOptionTemplate& option);

    ConversationElement* GetElementByID(const std::string& lineId, bool createWhenMissing);
    // The line's text in the current language: the localised key
    // "incident.{call}.dialog.{line}" outside "en", else (and when that is
    // empty) `texten`, else "(not set)".
    static std::string GetTextForElem(const IncidentDialogOptionTemplate& option, const std::string& callId);
    // Share of the search time used, in [0, 1].
    float GetSetLocationProgress() const;
    void InvokeOnSetLocation() { OnSetLocation.Invoke(); }

    ConversationElement* Start() const { return start_; }
    // The line a started call begins with (one of this call's lines).
    void SetStart(ConversationElement* line) { start_ = line; }

    std::string id;
    std::string text;
    std::shared_ptr<IncidentScene> incidentScene;
    std::map<std::string, std::unique_ptr<ConversationElement>> conversationElements;
    std::map<std::string, std::string> specialAttribute;
    std::vector<std::shared_ptr<DialogTimer>> DialogTimers;
    bool isLocationSet = false;
    bool settingLocation = false;
    CallWindow* callWindow = nullptr;
    float timeToSetLocation = 240;
    float timeLeftToSetLocation = 240;
    bool forceStart = false;
    float timeToExpired = 35;
    bool rolling = false;
    std::string loadedFromPath;
    float callIncidentLatitude = 0;
    float callIncidentLongtitude = 0;
    std::shared_ptr<Incident> callIncident;
    // The live incident the call was built with (its scenes, scripts and
    // caller); none for a call built without the incidents' builder.
    std::shared_ptr<IncidentInstance> incidentInstance;
    float amountOfCorrectAnswer = 0;
    engine::Event<> OnSetLocation;
    bool canTriggerOnArrive = false;

private:
    ConversationElement* start_ = nullptr;
};
