#pragma once
// The marker of one incident scene on the city map: counts the player's time
// to react down in game time until a squad arrives (paused while watched or
// chased), times the scene out the frame after it reaches 0, registers itself
// in its district, and runs the scene's end when the model reports an
// outcome: the owner's end scripts, the opinion change reported to the
// reputation, and the marker's removal after its fade. Main thread only.
#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "city/area/DistrictParticipants.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "incidents/live/SceneSolveType.h"
#include "city/area/MergedTagMove.h"
#include "model/duty/ISceneMarker.h"
#include "model/squads/ISquadUnit.h"
#include "units/scene/IUnitOnsite.h"
#include "units/scene/IUnitScene.h"

class District;
class Incident;
class ISceneInteraction;
class NavConnection;
class IncidentZombieSpawner;
class ISceneEventZone;
class SceneHorde;
class SceneMovement;
class SceneTagName;
class IncidentInstance;
class IncidentScene;
class Search;
class SceneScript;

// What the opinion of an ended scene is made of.
struct SceneOpinionInputs {
    SceneSolveType outcome = SceneSolveType::IN_PROGRESS;
    bool bigFire = false;
    int32_t opinionOnIgnore = 0, opinionOnSuccess = 0, additionalOpinion = 0;
    int32_t burnedGridsCount = 0, amountOfGridsThatCanBeBurn = 0;
    int32_t sourceOfBigFire = 1;
    int32_t bigFireBasicOpinion = 10, extraSourceBigFireOpinion = 0, minOpinion = -100, opinionOnBurned = -20;
    // The difficulty's factor for negative opinions; none without a game.
    std::optional<float> removingReputationMultiplier;
};

class Scene : public engine::Component, public ISceneMarker, public IUnitScene, public IDistrictScene {
public:
    using SolveType = SceneSolveType;

    // Seconds of the end fade before the marker leaves the map; 0 in tests.
    static inline float hideDuration = 1.0f;
    // The solve interaction every new marker starts with, shared by all.
    static const std::shared_ptr<ISceneInteraction>& DEFAULT_INTERACTION();

    // Set-up by the spawner, in this order.
    void Init(std::shared_ptr<IncidentScene> model, engine::Handle<Incident> owner);
    void CustomStart();

    void Update() override;
    void OnDestroy() override;
    ~Scene() override;

    // The search of a scene with a search area (none otherwise), made at Init.
    std::shared_ptr<Search> search;
    // The spawner's search step: a scene with search work claims its cells,
    // joins its incident's searches and becomes the active search.
    void CheckSearch(Incident* parent);
    // Cameras watching the marker hold its countdown; the last one leaving
    // lets it run again.
    void AddCamera(const void* camera);
    void RemoveCamera(const void* camera);
    bool InCameraRange() const { return !cameras_.empty(); }
    // The incident panel shows the scene: its glow on the map.
    void SetActivitySelection(bool on);
    bool IsSelected() const { return isSelected_; }
    engine::Event<bool> inCameraRangeChanged;

    // A unit came upon the scene: the countdown starts again from the
    // scene's time to react and the time-out warning goes off.
    void RestoreTimeToReact() override;
    // The time-out warning as the marker's animation reads it: on once less
    // than the configured warning time is left, then one pulse of the tag
    // after another, closer together and quicker as the time runs out.
    bool startTimeOut = false;
    bool timeOutPulse = false;
    float timeOutSpeedPulse = 1;
    float timeToNotPulse = 0;
    bool startTimeOutTrueSend = false;
    // Pulses begun since the warning started (the scenes report shows it).
    int timeOutPulses = 0;
    // The end of one pulse: the pause to the next and the next one's speed.
    void SetTimeOutPulseOnFalse();
    // At r, the share of the warning time still left: the pause before the
    // next pulse (real seconds) and the pulses' speed (pulses a second).
    static float PulsePause(float r);
    static float PulseSpeed(float r);
    // How far the running pulse is (0 to 1); the tag swells and shrinks back.
    float pulseProgress = 0;

    // The player's squad arrived: the countdown stops for good (the
    // district's view names the event PlayerReacted).
    void MarkPlayerReacted();
    // Shows or hides every picture and click area of the marker (the dot, the
    // pin, the tag); a hidden marker is still counted and counts down.
    void ToggleSceneSprites(bool show);
    bool showSprites = true;
    // The dot on the spot and the pin up to the tag go (a big fire draws its
    // own area instead).
    void DisableDot();
    // The end sequence.
    void SceneEndStart(SolveType solveType, bool immediate);
    float GetOpinionEffectForScene() const;
    static float OpinionEffect(SceneOpinionInputs in);
    // A big fire's end: its burned cells as ground area, kept on the scene
    // and written to its report.
    void CountBurnedArea();
    void FinishScene();

    // A caller's scene whose call left its title empty shows "Unnamed call".
    std::string ShowedTitle() const;
    District* MyDistrict() const { return myDistrict_.Get(); }
    void SetMyDistrict(District* district);
    std::shared_ptr<::IncidentInstance> Instance() const;
    // A moving scene's movement (none for a scene that stands), and a
    // horde scene's horde.
    engine::Handle<SceneMovement> movement;
    engine::Handle<SceneHorde> hordeHandle;
    ISceneMover* Movement() override;
    bool onMove() const override;
    // The district of the road a moving marker is on replaces its
    // location's district for good.
    void FindNewDistrict(NavConnection* road);
    bool validateMyDistrictVariable = true;
    // What sending squads here does; never none.
    std::shared_ptr<ISceneInteraction> SceneInteraction;
    ISceneInteraction& Interaction();
    int clickedPlays = 0;

    // ISceneMarker
    std::string SceneId() const override;
    std::string SceneName() const override;
    std::string IncidentTypeId() const override;
    engine::Vector3 GetPosition() const override;
    void AddAarFormat(const std::string& key, const std::vector<std::string>& args) override;
    // IUnitScene
    engine::Vector3 Position() const override { return GetPosition(); }
    std::string IncidentId() const override { return IncidentTypeId(); }
    const void* IncidentOwner() const override { return incident.Get(); }
    bool IsSolvable() const override;
    engine::Component* MarkerComponent() override { return this; }
    int sceneType() const override { return sceneType_; }
    // The dispatcher's report classifies the scene.
    void SetSceneType(int32_t type) { sceneType_ = type; }
    // The services the scene calls for, from its kind and, once the player
    // reacted to a caller's scene (any other scene at once), from the open
    // work of its stage; run at the start and whenever the stage's items
    // change. Open needs that become none keep the previous type.
    void UpdateSceneType();
    // The open work of a stage as scene-type flags (search, police, medical, fire).
    static int32_t OpenNeeds(const std::vector<IOnsiteScene::ItemInfo>& items);
    // The type as the tag shows it: the type without MEDICAL while the
    // stage's open medical work is not in the scene's hint yet.
    int32_t sceneTypeView = 0;
    static int32_t TypeView(int32_t type, const std::vector<IOnsiteScene::ItemInfo>& items);
    bool IsSearch() const override;
    void SearchingLoop(Unit& unit) override;
    void LeftSearch(Unit& unit) override;
    bool ended() const override { return ended_; }
    Location location() const override;
    bool scripted() const override;
    bool ignorable() const override;
    std::string IncidentSceneId() const override { return SceneId(); }
    std::string IncidentSceneName() const override { return SceneName(); }
    std::string IncidentObjectName() const override;
    void stopDecreasingTimeToReact(bool stop) override { stopDecreasingTimeToReact_ = stop; }
    bool playerReacted() const override { return playerReacted_; }
    // A unit starting work on the scene takes it off the screens' new-incident count.
    void RemoveFromNewIncidents() override;
    // Squads released over the scene go through its interaction.
    void InteractBySquads(const std::vector<ISquadUnit*>& squads) override;
    // The marker's "clicked" animation (counted: the marker has no animator yet).
    void TriggerInteraction() override { ++clickedPlays; }
    // The scene's on-site stage from its spawn to its end (none without one).
    IUnitOnsite* Site() override { return Onsite ? site_ : nullptr; }
    IOnsiteScene* OnsiteStage() const override { return Onsite.Get(); }
    // The error report's dump of the waiting scenes: what the scene's stage holds.
    OnsiteStateReport OnsiteState() const override {
        OnsiteStateReport report;
        if (IOnsiteScene* stage = Onsite.Get()) stage->FillStateReport(report);
        return report;
    }
    // IDistrictScene
    engine::Event<>& PlayerReacted() override { return playerReactedEvent_; }
    bool HasPlayerReacted() const override { return playerReacted_; }
    // The tag slides onto the district's merged marker and hides there; back,
    // it shows and slides home. The arrow pin shows only while it is home.
    void AttachTagToMergedScene(engine::Transform* marker, engine::Vector3 offset, int order) override;
    void DetachTagFromMergedScene() override;
    bool TagOnMergedMarker() const { return tag_.Merged(); }

    std::shared_ptr<IncidentScene> incidentScene;
    engine::Handle<Incident> incident;
    float timeToReact = 0;
    std::string title, description;
    SolveType SceneResolveResult = SolveType::IN_PROGRESS;
    bool shoudShowPoint = true;
    bool initialized = false;
    // A horde's fight scene: the spawner feeding its stage, and whether a
    // unit that met the horde brought it.
    std::shared_ptr<IncidentZombieSpawner> zombieSpawner;
    bool hordeFightSceneFromUnit = false;
    // The event zone whose barricade scene this is (none for other scenes);
    // its stage feeds itself from its own zombie count while it lasts.
    std::weak_ptr<ISceneEventZone> eventZone;
    // A scenario scene the stage may solve by its items all the same (an
    // event zone's site whose zombies are used up).
    bool scenrioEnableToSolveFromUpdateOnsiteItems = false;
    int32_t burnedGridsCount = 0, amountOfGridsThatCanBeBurn = 0;
    // The area-fire cell under the marker, taken at Init when scenes burn.
    std::optional<engine::Vector2Int> fireGridCell;
    // The scene's fire got out of hand: an area fire starts in its cell when
    // the cell can burn and the weather lets it (never during a flood).
    void StartAreaFire();
    // Whether fire work of this amount left burning spreads to the map
    // (roll: a uniform integer 0..99).
    static bool FireSpreadsFromAbandonedWork(float workAmount, int roll);
    // The floating opinion points shown at the end ("+3", "-2.5").
    std::string pointsText;
    engine::Color pointsColor{};
    bool pointsShown = false;
    void ShowPoints(float points);
    engine::Event<SolveType> OnSceneFinished;
    // The player has looked at the scene (clicked it, or it left the
    // new-incident list), or a unit came upon it: one flag for the screens
    // and the units alike.
    bool spoted() const override { return spotted_; }
    void spoted(bool value) override { spotted_ = value; }
    // The scene's icon changed (its type was edited).
    engine::Event<Scene&> sceneUpdateSceneIcon;
    // A click on the scene (its map tag, a list row): it leaves the
    // new-incident list and, with the info flag, the incident panel opens on
    // it; the camera follows it unless the click was on its map tag, which
    // the player sees already.
    void OnClick(bool showInfo, bool centerCamera = true);
    // The tag's name label, shown on the first click.
    engine::Handle<SceneTagName> nameLabel;
    // Where the marker stood at the last scenes report (for its movement).
    std::optional<engine::Vector3> lastReportedPosition;
    // The stage made for the scene when it was spawned; reads none once torn down.
    OnsiteSceneRef Onsite;
    // Incident scripts' operation: the stage's bomb item of that id goes off
    // (nothing without a stage). Answers true.
    bool Bomb(float damageMax, float radiusBomb, const std::string& idBomb);
    // Incident scripts' operation: the stage lists its item of that id made
    // earlier again (nothing without a stage). Answers true.
    bool ActivateOnSiteItemFirstTime(const std::string& onsiteItemObjectID);
    // The marker as a script object (made once, held by the marker).
    std::shared_ptr<SceneScript> ScriptObject();

private:
    engine::GameObject* ArrowPin() const;
    MergedTagCarrier tag_;
    // The warning's step of the frame, after the countdown's.
    void TimeOutWarning();
    void StepPulse(float realDelta);
    void ScaleTag(float scale);
    bool spotted_ = false;
    int32_t sceneType_ = 0;
    std::vector<const void*> cameras_;
    bool isSelected_ = false;
    bool stopDecreasingTimeToReact_ = false;
    bool playerReacted_ = false;
    bool ended_ = false;
    bool removed_ = false;
    IUnitOnsite* site_ = nullptr;
    std::shared_ptr<SceneScript> script_;
    engine::Handle<District> myDistrict_;
    engine::Event<> playerReactedEvent_;
    engine::Subscription endSubscription_;
};
