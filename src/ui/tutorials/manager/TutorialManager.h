#pragma once
// The one component of the gameplay scene that decides when a tutorial runs:
// it listens to the duty and management events, maps each to a tutorial id,
// checks the player's settings and the played list (playerConfig.json's
// "tutorialsToSkip"), and queues the tutorial on its own task runner, one at
// a time. It owns the text panel, the highlight overlay with its dot, the
// voice source, the title and the confirm and skip buttons, and ends every
// run of tutorials in one place. Tutorials stop and give back the clock
// themselves; the manager never touches it. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/updates/SceneSingleton.h"
#include "ui/tutorials/manager/DotState.h"
#include "ui/tutorials/manager/TutorialPanel.h"
#include "ui/tutorials/steps/TutorialSteps.h"

class GenericTutorial;
class IncidentScene;
class Scene;
class TaskExecuter;

class TutorialManager : public SceneSingleton<TutorialManager> {
public:
    using OnClick = std::function<void(const engine::PointerEventData&)>;

    static constexpr const char* TUTORIAL_V2_MANAGEMENT = "tutorial_v2_management";
    static constexpr const char* TUTORIAL_V2_DISPATCHER_ASSIGN = "tutorial_v2_dispatcher_assign";
    static constexpr const char* TUTORIAL_V2_ADD_DISTRICT_CAMPAIGN = "tutorial_v2_add_district_campaign";
    static constexpr const char* TUTORIAL_V2_ADD_DISTRICT_FREEGAME = "tutorial_v2_add_district_freegame";
    static constexpr const char* TUTORIAL_V2_NEW_CALL = "tutorial_v2_new_call";
    static constexpr const char* TUTORIAL_V2_END_CALL = "tutorial_v2_end_call";
    static constexpr const char* TUTORIAL_V2_FIRE_START = "tutorial_v2_fire_start";
    static constexpr const char* TUTORIAL_V2_REINFORCEMENTS = "tutorial_v2_reinforcements";
    static constexpr const char* TUTORIAL_V2_VIP = "tutorial_v2_vip";
    static constexpr const char* TUTORIAL_V2_SHOOTOUT_START = "tutorial_v2_shootout_start";
    static constexpr const char* TUTORIAL_V2_NEW_INCIDENT = "tutorial_v2_new_incident";
    static constexpr const char* TUTORIAL_V2_INCIDENT_PANEL = "tutorial_v2_incident_panel";
    static constexpr const char* TUTORIAL_V2_DUTY_REPUTATION = "tutorial_v2_duty_reputation";
    static constexpr const char* TUTORIAL_V2_ONSITE = "tutorial_v2_onsite";
    static constexpr const char* TUTORIAL_V2_SELECT_SEARCH = "tutorial_v2_select_search";
    static constexpr const char* TUTORIAL_V2_RADIO = "tutorial_v2_radio";
    static constexpr const char* TUTORIAL_V2_UNIT_SELECTED = "tutorial_v2_unit_selected";
    // Stored misspelt in players' files: it is data, never corrected.
    static constexpr const char* TUTORIAL_V2_STATIONS = "tutotial_v2_stations";
    static constexpr const char* TUTORIAL_V2_CREATE_UNIT = "tutorial_v2_create_unit";
    static constexpr const char* TUTORIAL_V2_DEPLOY_TIP = "tutorial_v2_deploy_tip";
    static constexpr const char* TUTORIAL_V2_MGMT_MISSIONS = "tutorial_v2_mgmt_missions";
    static constexpr const char* TUTORIAL_V2_MGMT_MAILS = "tutorial_v2_mgmt_mails";
    static constexpr const char* TUTORIAL_V2_MGMT_WEATHER = "tutorial_v2_mgmt_weather";
    static constexpr const char* TUTORIAL_V2_MGMT_STATS = "tutorial_v2_mgmt_stats";
    static constexpr const char* TUTORIAL_V2_MGMT_DISTRICTS = "tutorial_v2_mgmt_districts";
    static constexpr const char* TUTORIAL_V2_MGMT_FACILITIES = "tutorial_v2_mgmt_facilities";
    static constexpr const char* TUTORIAL_V2_SHOOTOUT_HELP = "tutorial_v2_shootout_help";
    static constexpr const char* TUTORIAL_V2_END_DUTY = "tutorial_v2_end_duty";
    static constexpr const char* TUTORIAL_V2_FIRST_DUTY = "tutorial_duty";
    static constexpr const char* TUTORIAL_V2_SPEED_MENU = "tutorial_speed_menu";

    // The first generation: fixed scripts; their ids are data as they stand.
    static constexpr const char* TUTORIAL_CALL = "TutorialManager.TUTORIAL_CALL";
    static constexpr const char* TUTORIAL_DEPLOYMENT = "TutorialManager.TUTORIAL_DEPLOYMENT";
    static constexpr const char* TUTORIAL_DISPATCHER = "TutorialManager.TUTORIAL_DISPATCHER";
    static constexpr const char* TUTORIAL_DUTY = "TutorialManager.TUTORIAL_DUTY";
    static constexpr const char* TUTORIAL_EVACUATION = "TutorialManager.TUTORIAL_EVACUATION";
    static constexpr const char* TUTORIAL_FIRE = "TutorialManager.TUTORIAL_FIRE";
    static constexpr const char* TUTORIAL_MANAGEMENT = "TutorialManager.TUTORIAL_MANAGEMENT";
    static constexpr const char* TUTORIAL_MISSION_MESSAGE = "TutorialManager.TUTORIAL_MISSION_MESSAGE";
    static constexpr const char* TUTORIAL_ONSITE = "TutorialManager.TUTORIAL_ONSITE";
    static constexpr const char* TUTORIAL_PREDEFINED_SQUADS = "TutorialManager.TUTORIAL_PREDEFINED_SQUADS";
    static constexpr const char* TUTORIAL_SEARCH = "TutorialManager.TUTORIAL_SEARCH";
    static constexpr const char* TUTORIAL_SHOOTOUT = "TutorialManager.TUTORIAL_SHOOTOUT";
    static constexpr const char* TUTORIAL_START_GAME = "TutorialManager.TUTORIAL_START_GAME";
    static constexpr const char* TUTORIAL_SUMMARY = "TutorialManager.TUTORIAL_SUMMARY";

    static constexpr int kSortingOrder = 2500;

    // Scene references (made by Build).
    std::vector<std::shared_ptr<GenericTutorial>> tutorials;
    std::shared_ptr<engine::Canvas> canvas;
    std::shared_ptr<TutorialPanel> Panel;
    std::shared_ptr<engine::Widget> tutorialObj;
    std::shared_ptr<engine::Image> Overlay;
    engine::Image* overlayImage = nullptr;
    std::shared_ptr<engine::Widget> blockingLayer;
    std::shared_ptr<engine::Text> tutorialTitleText;
    std::shared_ptr<engine::Button> confirmButton, confirmButton2, SkipTutorialButton;
    engine::AudioSource audioSource;

    // Run-time state.
    TaskExecuter* exec = nullptr;
    engine::Event<const engine::PointerEventData&> PointerClickHandler;
    std::shared_ptr<engine::AudioClip> lastAudioClip;
    engine::Handle<Scene> lastShootoutScene;
    engine::RoutineHandle radioTutorialRoutine;
    bool radioTutorialPending = false;
    // The id of the tutorial whose script runs now; empty when idle.
    std::string runningTutorial;
    bool canvasRectCached = false;
    engine::Rect canvasRect;

    // Highlight.
    DotState TargetDotState, CurrentDotState, BaseDotState;
    float InteriorFactor = 2;
    // Blend time 0..1 to blend factor; a straight rise when unset.
    std::function<float(float)> DotBlendAnimation;
    float animTimeSec = 0;
    float totalAnimTimeSec = 1;
    bool ShowPulse = false;
    bool AlwaysShowPulse = false;
    bool stopShaderRecalculation = false;
    int frameCounter = 0;

    // Builds the manager's scene object with its runner, its interface on
    // its own canvas and the given tutorials.
    static TutorialManager* Create(std::vector<std::shared_ptr<GenericTutorial>> tutorialList);

    TaskExecuter* GetTaskExecuter() const { return exec; }
    const std::vector<std::shared_ptr<GenericTutorial>>& GetTutorials() const { return tutorials; }

    bool StartTutorial(const std::string& id, bool checkIfHasBeenStarted);
    bool ActivateTutorial(const std::shared_ptr<GenericTutorial>& tutorial);
    void StartTutorialFromConsole(const std::string& id);
    void AbortTutorial();
    void TutorialsEnded();
    bool IsTutorialHasBeenStarted(const std::string& id) const;
    void AddTutorialToSkip(const std::string& id);
    static void StaticAddTutorialToSkip(const std::string& id);
    static void SetTutorialAsPlayed(const std::string& id);
    void SkipCurrentTutorialState(std::function<void()> action, bool endTask);
    void SkipCurrentTutorialStateWithoutParameters();
    engine::Routine CloseTutorialPanel(std::function<void()> action, bool endTask);
    void SetTutorialOption(const std::string& option, const GenericTutorial& tutorial, TutorialPanelScreenPositions slot);
    void SetTutorialTitle(const std::string& title);
    void SetTutorialBlockingLayerState(bool on);
    void SetOverlayRaycastState(bool on);
    void OnPointerClick(const engine::PointerEventData& data);
    void RunRadioTutorial(engine::Widget* radioList);
    // The player waits in a duty with nothing to do (WatchForIdleDuty).
    void OnDoNothing() { StartTutorial(TUTORIAL_V2_SPEED_MENU, true); }
    void StartDutyTutorial() { StartTutorial(TUTORIAL_V2_FIRST_DUTY, true); }
    void EndDutyTutorial() { StartTutorial(TUTORIAL_V2_END_DUTY, true); }

    // Event handlers.
    void ManagementStarted(int32_t dutyNumber);
    void DutyStarted();
    void AddDistrictsTutorial();
    void RunNewIncidentTutorial(IncidentScene& scene);
    void RunIncidentInfoTutorial(Scene& marker);
    void RunSearchTutorial(Scene& marker);
    void RunOnsiteTutorial(Scene& marker);
    void RunUnitSelectedTutorial();
    void AudioVolumeChanged();

    // Highlight: the dot blends to a target over totalAnimTimeSec.
    void HighlightRectRound(const engine::Widget& rect, float radiusModifier = 0);
    void HighlightRectRect(const engine::Widget& rect, float radiusModifier = 0);
    void UpdateRect(const engine::Widget& rect, FocusOnRect::FocusType type, engine::GameObject* followed);
    void ZoomOff();
    void SetupBackground(bool on);
    static float GetRadiusForFocus(const engine::Rect& box, FocusOnRect::FocusType type);
    // The panel's slot beside a world point: RIGHT on the left half of the screen.
    TutorialPanelScreenPositions GetPositionForTutorialWindow(TutorialPanelScreenPositions defaultSlot,
                                                              engine::Vector3 worldPoint) const;
    static engine::Widget* GetFirstClickableElement(const engine::Widget& parent);
    // The map camera glides to the point's x and z at the height (its own
    // height when the height is not above 0); answers the glide's seconds.
    static float StartCameraMove(engine::Vector3 point, float height);
    // The same, waiting until the glide is over.
    static TaskRoutine CameraMoveTo(engine::Vector3 point, float height);
    // Camera to the object, then a focus step on it that a confirm ends.
    TaskRoutine FocusOnMapElement(engine::Handle<engine::GameObject> object, FocusOnRect::FocusType type);
    // A focus step on the object that pressing the pointer button on it ends
    // (then the action runs).
    // A press target of the given size replaces the object's drawn one (an
    // object drawn as wide as the map).
    TaskRoutine FocusOnMapElement(engine::Handle<engine::GameObject> object, int pointerButton,
                                  std::function<void()> action, bool cameraFollow,
                                  std::optional<engine::Vector2> size = std::nullopt);
    // An invisible click target over the object's screen point, in the overlay.
    std::shared_ptr<engine::Widget> CreateEmptyObjToHighlight(engine::GameObject& object);
    void SetHighlightPosition(engine::Widget& highlight, engine::GameObject& object);
    // The object's projected size on screen: its sprite's quad (a 1x1 square
    // without one) through the game camera, a square of the smaller side.
    static engine::Vector2 GetHighlightSize(engine::GameObject& object);
    // Whether the runner holds a first-generation script now (events then
    // start nothing: the script explains what they would).
    bool FirstGenerationRunning() const;
    void OnPointerDownDelegate(int pressedButton, int pointerButton, std::function<void()> action, bool endTask);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Game seconds of a duty with nothing to do (no scene on the map, no
    // call, the clock running) after which the player is shown the speeds.
    static constexpr float kIdleDutySecondsBeforeSpeedMenu = 30;

private:
    void BuildInterface();
    // The screens' events that start tutorials: the duty screen's
    // (TutorialTriggers.cpp) and the management's (TutorialManagementTriggers.cpp).
    void SubscribeTriggers();
    void SubscribeManagementTriggers();
    void StartBlend();
    void WatchForIdleDuty();
    float idleDutySeconds_ = 0;
    engine::Vector2 CentreFromScreenMiddle(const engine::Rect& box) const;
    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription unitSelected_;
    std::vector<engine::SubscriptionId> ownedIds_;
};
