#pragma once
// The call window: one emergency call at a time, from ringing through the
// pick-up, the line-by-line walk of its conversation (caller lines drawn by
// weight, operator lines offered as answer buttons, reminders), the typed
// transcript with voices and background sounds, locating the caller, and the
// end or the ignore with their reputation effects. A component of the
// gameplay scene with a widget tree of its own; the rest of the game reaches
// it through instance() and its static events.
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "calls/conversation/ConversationElement.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class CallLocationPanel;
class Conversation;
class DialogueOption;
class ICallerScene;
class IVerifyEventHandlers;
class Incident;
struct TimedSegment;

// Runs the calls that wait for the window (random and scripted calls): on the
// window's object, so they end with it, but apart from the window's own
// routines, which every call's end stops.
class CallStartQueue : public engine::Component {};

class CallWindow : public engine::Component {
public:
    struct StartCallEventArgs {
        bool canStart = true;
    };
    enum class SetLocationType : int32_t { CALL = 0, BTS_SEARCH = 1, UNKNOWN = 2 };
    using PlannedAnswers = std::map<std::string, std::string>;

    static CallWindow* instance() { return instance_.Get(); }
    // The window on a new object of the current scene (with its start queue).
    static CallWindow* Create();
    // Where waiting call starts run (none on a window made without Create).
    CallStartQueue* StartQueue() const { return startQueue_.Get(); }

    static inline engine::Event<const std::string&, StartCallEventArgs&> CallStarting;
    static inline engine::Event<> CallStarted;
    static inline engine::Event<> CallPickedUp;
    static inline engine::Event<> CallEnded;
    static inline engine::Event<> OnCallPickUpDeadline;
    static inline engine::Event<> OnCallForced;
    // The developer check of leftover subscriptions to the static events.
    static void VerifyHandlers(IVerifyEventHandlers& verifier);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // ---- the call (start, ring, pick up, end, ignore, locate)
    engine::Routine StartCall(std::string callId, bool forceReload, bool test, bool planned, PlannedAnswers answers,
                              std::string firstLine);
    engine::Routine TryStartCall(std::string callId, bool forceReload, PlannedAnswers answers, std::string firstLine,
                                 std::function<void()> onStart);
    void StartConversation();
    void EndConversation();
    // The duty's end: the window's call, whatever its state (loading,
    // ringing, talking, being located), is dropped with the duty. Its
    // routines stop, nothing of it plays on into management or the next
    // duty, and the window leaves the screen with an empty transcript.
    void Close();
    engine::Routine EndConversationWithSetLocation();
    // A line's "setlocation": the call's end waits until the caller's scene
    // is on the map (a call played without typing ends at once, and its end
    // would otherwise cut the scene's spawn short).
    engine::Routine SetLocationOfLine(std::shared_ptr<Conversation> call);
    // Locates the caller of `call`; runs on the window or, for the automatic
    // location, on the shared runner (it then holds the window and the call
    // by handle and stops once either is gone).
    static engine::Routine SetLocation(engine::Handle<CallWindow> window, std::weak_ptr<Conversation> call,
                                       bool centerCamera, std::shared_ptr<Incident> incident, SetLocationType type);
    void SetCallerScene(const std::string& sceneId);
    void IgnoreCallIncidentPopUp(const std::shared_ptr<Conversation>& call);
    void IgnoreCallIncident(const std::shared_ptr<Conversation>& call);
    void SetUpNextDuty(int32_t randomCalls, int32_t storyCalls);
    void RemoveSetLocationEvent() { setLocation.Clear(); }
    void ClearUnmappedCalls() { unmappedCalls.clear(); }
    // The automatic location of the calls not yet on the map (each duty frame).
    void IterateUnmappedCalls(float gameDelta);
    // The escape menu's hold on the shown call: typing stops, voices pause.
    void SetConversationRolling(bool rolling);

    // ---- the walk
    void PrintOperator(ConversationElement* line);
    void PrintCaller(ConversationElement* line, bool registerLine);
    void PrintRedirected(ConversationElement* line, bool registerLine);
    void PrintFinish(bool registerLine, ConversationElement::SpeakerType speaker);
    void GetNextConversationElement();
    void GetNextConversationElementPart();
    void PrintConversationElement(ConversationElement* line, bool& said);
    void SetDialogueOptions(ConversationElement* line);
    void ChooseDialogueOption(ConversationElement* line);
    static std::string GetReminderId(int number);
    void AddPlanedAnswerForTest(const std::string& operatorLine, const std::string& callerLine);
    // The line script actions of the incident instance.
    void Action(const std::string& action);

    // ---- printing, voices, sounds
    void PrintText(std::string text, ConversationElement::SpeakerType speaker, std::shared_ptr<engine::AudioClip> clip,
                   bool registerLine);
    engine::Routine TypeOutDialogueLine(std::string line, ConversationElement::SpeakerType speaker, float timeToType,
                                        bool registerLine);
    engine::Routine TypeOutDialogueLine2(std::vector<TimedSegment> segments, ConversationElement::SpeakerType speaker,
                                         bool registerLine);
    void SkipPrintingText();
    void SetDialogueAudio(ConversationElement* line, float delay);
    void SetBackgroundSound(const std::string& file, float startVolume);
    void AudioVolumeChanged();
    void SetDeviceSoundState(bool muted);
    void PauseAudioSources();
    void UnPauseAudioSources();

    bool IsCurrentCallPickedUp() const { return callPickedUp; }
    bool WaitingForAnswer() const { return waitingForAnswer; }
    bool AnyCallIsPlaying() const { return anyCallIsPlaying; }
    bool IsRollingConversation() const;
    std::string RollingConversationId() const;
    const std::shared_ptr<Conversation>& CurrentConversation() const { return currentConv; }
    // "free", "loading", "ringing", "talking", "waiting for an answer" or "ending with location".
    std::string StateName() const;
    // The widget tree's root (on the window's own canvas).
    const std::shared_ptr<engine::Canvas>& WindowCanvas() const { return canvas_; }

    // ---- widgets
    std::shared_ptr<engine::Widget> root;
    std::shared_ptr<engine::Widget> dialogueOptions;
    std::shared_ptr<engine::Text> dialogueText, dialogTitle;
    std::shared_ptr<engine::Button> endCallBtn, skipBtn, pickUpBtn;
    std::shared_ptr<engine::ScrollView> callTextScroll;
    std::shared_ptr<CallLocationPanel> locationPanel;

    // ---- audio
    engine::AudioSource dialogueAudioSource, BcgAudioSource, BcgAudioSource2;
    engine::AudioSource* CurrentBcgAudioSource = nullptr;

    // ---- state
    std::shared_ptr<ICallerScene> currentConversationScene;
    std::shared_ptr<Conversation> currentConv;
    ConversationElement* currentConvEle = nullptr;
    PlannedAnswers planedAnswered;
    std::string color = "#00C7A6";
    bool skipOption = false;
    float timePerChar = 0.03f;
    engine::RoutineHandle typingRoutine;
    std::string wholeDialogue;
    bool waitingForAnswer = false;
    float timeWaited = 0;
    int reminderID = 1;
    std::shared_ptr<Incident> callIncident;
    float timeToReminder = 6;
    int callTimeoutPenalty = -10;
    bool callActive = false;
    bool callPickedUp = false;
    bool test = false;
    std::string callProgress;
    int32_t callsToRun = 0;
    float lastCallStart = 0;
    float preferredTime = 0;
    std::shared_ptr<Conversation> lastConversation;
    bool anyCallIsPlaying = false;
    bool _isDeviceMuted = false;
    engine::Event<> setLocation;
    engine::Event<> onHangUpNoWay;
    StartCallEventArgs args;
    float multiPlayerTextPrint = 1;
    int saftyCount = 0;
    // The duty controller's side of the calls: calls not yet on the map, the
    // call shown, the calls played in this duty.
    std::vector<std::shared_ptr<Conversation>> unmappedCalls;
    std::shared_ptr<Conversation> displayedConversation;
    std::map<std::string, std::shared_ptr<Conversation>> conversationsPlayedThisDuty;
    // The escape menu stopped the shown call.
    bool gameStopped = false;
    // The jitter of a waiting call's start (seeded by the configured seed).
    std::mt19937 random{std::random_device{}()};

private:
    // The call whose end came while its line was locating the caller.
    std::weak_ptr<Conversation> endWhileLocating_;
    // Counts the duty ends (Close): a call that was loading when its duty
    // ended does not ring after it.
    int32_t dutyEnds_ = 0;

    void BuildWidgets();
    void Ring(const std::shared_ptr<Conversation>& call);
    engine::Routine PickUpDeadline(std::shared_ptr<Conversation> call);
    engine::Routine StartConversationRoutine();
    void UpdateCallSchedulingData(bool planned);
    void OpenReport(const std::shared_ptr<Conversation>& ended);
    void RemoveAnswerButtons();
    bool HasAnswerButton(const std::string& lineId) const;
    void ShowTranscript(const std::string& text);
    void RefreshVoiceVolume();
    // The transcript ends in a line break (unless it is empty or ends "\n</color>").
    void EndTranscriptWithBreak();
    float CallerCaptionDelay() const;

    static inline engine::Handle<CallWindow> instance_;
    engine::Handle<CallStartQueue> startQueue_;
    std::shared_ptr<engine::Canvas> canvas_;
    std::vector<engine::Subscription> volumeSubscriptions_;
};
