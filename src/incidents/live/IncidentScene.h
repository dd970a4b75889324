#pragma once
// One place where a live incident happens: where it is, how long the player
// has, what responders find there, its timers, report lines, opinion values
// and how it ended. Plain data: the map marker shows it, the on-site
// simulation plays it, the incident's owner collects its result.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/reflect/Value.h"
#include "incidents/live/BackgroundActivation.h"
#include "incidents/live/IncidentElementBase.h"
#include "incidents/live/SceneSolveType.h"
#include "mapdata/poi/Location.h"
#include "model/catalogue/OnsiteItemType.h"

class IncidentDead;
class IncidentDefuseBombWork;
class IncidentFireWork;
class IncidentInjured;
class IncidentInstance;
class IncidentMedicalWork;
class IncidentOnsiteItem;
class IncidentPoliceWork;
class IncidentSearchWork;
class IncidentSuspect;
class IncidentTechWork;
class IncidentTimer;
class IncidentWaypoint;
class GenericIncidentElementTemplate;
class HordeFightScene;
struct JamTree;

class IncidentSceneTemplate;
class IncidentType;
class SceneHints;
class Squad;

class IncidentScene;

// The report handle scripts get.
class AarProxy {
public:
    static void Describe(engine::ClassBuilder<AarProxy>& c);
    AarProxy() = default;
    explicit AarProxy(std::weak_ptr<IncidentScene> scene) : scene(std::move(scene)) {}
    static std::shared_ptr<AarProxy> ForScene(const std::shared_ptr<IncidentScene>& scene);
    bool Add(const std::string& key);

    std::weak_ptr<IncidentScene> scene;
};

class IncidentScene : public IncidentElementBase, public std::enable_shared_from_this<IncidentScene> {
public:
    static void Describe(engine::ClassBuilder<IncidentScene>& c);

    using SolveType = SceneSolveType;
    static constexpr int DEFAULT_POI = 13;  // ROAD
    static constexpr int INJURED_DEATH_OPINION_PENALTY = -5;
    static constexpr const char* c_911 = "c_911";

    IncidentScene();
    ~IncidentScene() override;

    // Sets the scene up from its template (scripts, elements, place, hints).
    // False only with breakOnFail when no usable place was found.
    bool Init(int index, const std::shared_ptr<IncidentSceneTemplate>& sceneTemplate,
              const std::shared_ptr<IncidentInstance>& owner, bool breakOnFail);

    void Solve(bool immediate);
    void Ignore(bool immediate);
    void TimeOut();
    void Burn();
    // People a squad delivered from the scene: its count and its report line.
    // The squad mostly arrives after the scene was solved: a suspect jailed
    // then is one the solve's facts for the achievements lacked.
    void DeliveredToHospital(int count);
    void DeliveredToJail(int count);
    void DiedOnsite();
    // At the scene's end: one man died on site and nobody was hurt in a
    // fight there: a member of a squad that came writes about it.
    void MailsTrigger(bool lastDeadIsMale);

    void AddAarReport(const std::string& key);
    void AddAarFormat(const std::string& key, const std::vector<std::string>& values);
    void AddAarText(const std::string& text, bool highlight);
    std::string GenerateAAR() const;

    std::string GetLocKeyPart() const;
    static std::string GetLocSceneName(const IncidentType& type, const std::string& sceneId);
    static bool IsOperatorCall(const IncidentType& type);

    // Script functions (the scene is the invoker of its own scripts).
    bool SetBackgroundElement(const std::string& element, float value);
    bool SendMail(const std::string& mailId);
    bool SolveSearches();
    bool CallIgnore();

    void AddItems(const std::vector<std::shared_ptr<IncidentOnsiteItem>>& items);
    void RemoveItems(const std::vector<std::shared_ptr<IncidentOnsiteItem>>& items);
    void SetDangerousWeaponCount(const std::vector<std::shared_ptr<IncidentSuspect>>& suspects);

    std::shared_ptr<IncidentInstance> Incident() const { return incident.lock(); }
    int opinionOnSuccess() const { return opinionOnSuccessField; }
    void SetOpinionOnSuccess(int value);
    const std::string& Name() const { return name_; }
    void SetName(std::string value) { name_ = std::move(value); }
    bool isIdGenerated() const { return isIdGenerated_; }
    SceneHints* sceneHints() const { return sceneHints_.get(); }

    SolveType solveType = SolveType::IN_PROGRESS;
    std::weak_ptr<IncidentInstance> incident;
    bool needRestartLocationOnSpawn = false;
    std::optional<::Location> location;
    // The place as scripts read it: one object per scene, refreshed from
    // `location` at each read, so that a place a script finds near it
    // (CityDataFuncLibrary.Near) keeps its link to this scene's place while
    // the scene lives. Null without a place.
    std::shared_ptr<::Location> LocationForScripts() const;
    std::string locationClusterName;
    float roadBlock = 0;
    bool onMove = false;
    float avoidPolice = 0;
    float canStop = 0;
    float maxSpeed = 0;
    bool scripted = false;
    bool ignorable = true;
    bool isSolvable = true;
    float correctAnswer = 0;
    std::string iconMap;
    std::string moveTo;
    bool easyCatch = false;
    bool horde = false;
    std::int32_t howManyZombiInHord = 0;
    // The fight settings of an event zone's barricade scene (none elsewhere).
    std::shared_ptr<HordeFightScene> hordeFightScene;
    bool flood = false;
    // The traffic jam the scene's road block started (none without one).
    std::shared_ptr<JamTree> jamTree;
    // Ends the scene's traffic jam at that un-jamming speed (0: the default).
    void RemoveCongestion(float speed);
    float searchWork = 0;
    float searchArea = 0;
    std::string searchSceneId;
    std::string vehicle;
    float timeToReact = 600;
    std::string poi;
    bool solvableBySpeedCamera = false;
    bool dontNotify = false;

    std::vector<std::shared_ptr<IncidentSuspect>> suspects;
    std::vector<std::shared_ptr<IncidentInjured>> injured;
    std::vector<std::shared_ptr<IncidentDead>> dead;
    std::vector<std::shared_ptr<IncidentTechWork>> techWork;
    std::vector<std::shared_ptr<IncidentFireWork>> fireWork;
    std::vector<std::shared_ptr<IncidentPoliceWork>> policeWork;
    std::vector<std::shared_ptr<IncidentMedicalWork>> medicalWork;
    std::vector<std::shared_ptr<IncidentSearchWork>> searchWorks;
    std::vector<std::shared_ptr<IncidentDefuseBombWork>> defuseBombWork;
    std::vector<std::shared_ptr<IncidentOnsiteItem>> onsiteItems;
    BackgroundActivation background;
    std::vector<std::shared_ptr<IncidentWaypoint>> waypoints;
    std::vector<std::shared_ptr<IncidentTimer>> timers;
    std::shared_ptr<AarProxy> AAR;
    std::string LastAar;
    engine::Event<const std::string&> OnAar;
    bool isCallerScene = false;
    bool SolveIfNotSpawned = false;
    std::vector<std::string> aarMessages;
    // The squads that reached the scene's site, for the mails written about it; not saved.
    std::vector<std::weak_ptr<Squad>> squadsVisitedOnSite;
    std::int32_t suspectsInjuredInFight = 0, teamMembersInjuredInFight = 0, injuredTransportedToHospital = 0,
                 injuredDeathsDuringTransport = 0, injuredDeathsAtOnsite = 0, suspectsBilled = 0, injuredHealed = 0,
                 suspectsTransportedToJail = 0, suspectsEscaped = 0;
    std::int32_t opinionOnIgnore = 0;
    std::int32_t opinionOnSuccessField = 0;
    std::int32_t additionalOpinion = 0;
    std::int32_t maximumOpinionEffect = 0;
    engine::Event<SolveType, bool> onSceneEnd;
    engine::Event<> onCallIgnore;
    bool delayedSpawn = false;
    bool spawnedByCall = false;
    std::int32_t finalSceneType = 0;
    float finalOpinionEffect = 0;
    std::int32_t presetSceneType = 0;
    std::string CallerSceneTitle;
    std::string presetDescription;
    engine::Event<> searchesEnded;
    float burnedMeters = 0;
    std::string onsiteBackgroundId;
    std::uint32_t dangerousSuspects = 0;
    std::vector<PoiType> poiTypesRequired;

private:
    // What a solved scene tells the achievements.
    void NotifySolvedFacts() const;
    mutable std::shared_ptr<::Location> locationForScripts_;
    template <class T>
    void InitElements(std::vector<std::shared_ptr<T>>& out, const std::vector<std::shared_ptr<GenericIncidentElementTemplate>>& templates,
                      OnsiteItemType kind);
    template <class T>
    void SetupElements(std::vector<std::shared_ptr<T>>& elements,
                       const std::vector<std::shared_ptr<GenericIncidentElementTemplate>>& templates,
                       const std::function<void(T&)>& after);

    std::string name_;
    bool isIdGenerated_ = false;
    std::unique_ptr<SceneHints> sceneHints_;
};
