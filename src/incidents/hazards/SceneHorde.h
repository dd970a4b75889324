#pragma once
// A zombie horde walking the city as an incident scene: a main dot that
// trails the scene marker and a line of smaller dots dropped behind it that
// shrink as it walks on. Its size in zombies falls as zombies leave it (the
// main dot shrinks to the hide threshold at 0, and the scene is solved) and
// grows by the suspects of the scenes it overruns, which time out. Units
// touching its dots are held in contact; one close to its centre stops it.
// Main thread only; ticks with the map units.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/config/events/EventConfig.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/core/Seam.h"
#include "foundation/updates/Updatable.h"
#include "incidents/marker/SceneHints.h"
#include "mapdata/poi/PoiType.h"

class Scene;
class SceneHorde;
class SceneMovement;
class Unit;

// What a horde asks of the on-site simulation of the scenes it meets: how
// many suspects stand on a scene's site. Nothing until the on-site stage
// installs it (no suspects).
class IHordeSites {
public:
    virtual ~IHordeSites() = default;
    virtual int SuspectCount(Scene& scene) {
        SeamBase::DefaultReached("IHordeSites::SuspectCount");
        (void)scene;
        return 0;
    }
    // --- what a fight scene's zombie spawner asks of its stage
    // The squads on the stage (the scene's site reads them by default).
    virtual int SquadsCount(Scene& scene);
    // The zombies active on the stage.
    virtual int ZombieCount(Scene& scene) {
        SeamBase::DefaultReached("IHordeSites::ZombieCount");
        (void)scene;
        return 0;
    }
    // Whether the stage still has any item.
    virtual bool HasItems(Scene& scene) {
        SeamBase::DefaultReached("IHordeSites::HasItems");
        (void)scene;
        return false;
    }
    // A new zombie on the stage at the position, after the scene's squads;
    // onEnd runs when it is killed.
    virtual void MakeZombie(Scene& scene, engine::Vector3 position, std::function<void()> onEnd) {
        SeamBase::DefaultReached("IHordeSites::MakeZombie");
        (void)scene;
        (void)position;
        (void)onEnd;
    }
    // The suspects already on the stage become zombies of the horde (onEnd
    // runs when each is killed); answers how many.
    virtual int AdoptSuspects(Scene& scene, std::function<void()> onEnd) {
        SeamBase::DefaultReached("IHordeSites::AdoptSuspects");
        (void)scene;
        (void)onEnd;
        return 0;
    }
    // An event zone's site whose zombies are used up: the stage lets its
    // items solve the scene and its barricades are no longer spawned.
    virtual void EndEventZone(Scene& scene) { SeamBase::DefaultReached("IHordeSites::EndEventZone"); (void)scene; }
};

class CityArea;
class HordeTargetSeeker;
class POIObject;

class HordeDot : public engine::Component {
public:
    static constexpr engine::Vector3 MAIN_DOT_POS{0, 0.0038f, 0};
    static constexpr engine::Vector3 SUB_DOT_POS{0, 0.005f, 0};

    void Init(SceneHorde& horde, float dotSize, bool isMainDot);
    // Shrinks by amount; hidden at the small threshold (or when asked),
    // removed at the destroy threshold.
    void Decrease(float amount, bool destroy);

    void Start() override;
    void OnDestroy() override;

    // A station in the horde's way: a field station goes, a usable station
    // is disabled, and one of the last two of its kind in a district starts
    // the last-station event zone instead (stations of the city's).
    void ReachStation(POIObject& station, CityArea* city);
    // Fewer than two usable stations of the kind are left in the city's districts.
    static bool CheckLastStation(const CityArea& city, PoiType poiType);
    // An event zone takes the horde in: its scene is ignored, not solved.
    void DeleteHordeDotForEvent();
    // "H", "P", "F" for the stations, empty otherwise; and back (NONE otherwise).
    static std::string PoiTypeToString(PoiType poiType);
    static PoiType StringToPoiType(const std::string& text);

    float size = 0;
    bool hideDot = false;
    bool wasCreatEvent = false;
    bool isMain = false;
    engine::Handle<engine::GameObject> dotObject;
    engine::Handle<engine::TriggerArea> col;
    // Active on the main dot only.
    engine::Handle<HordeTargetSeeker> targetSeeker;
    engine::Handle<SceneHorde> sceneHorde;

private:
    void OnEnter(engine::PlaneCollider* other);
    void OnExit(engine::PlaneCollider* other);
    engine::Subscription entered_, exited_;
};

class SceneHorde : public Updatable, public IHord {
public:
    static Seam<IHordeSites> sites;

    void Init(::Scene& parentScene, std::optional<engine::Vector3> initTarget, HordeConfig hordeConfig);

    // IHord
    int ApproximateZombieCount() const override { return GetApproxCount(); }
    void DealDamageToHorde(int dmg) override;
    const HordeFightScene& GetConfig() const override { return config.fightScene; }
    engine::Vector3 GetPosition() const override;
    bool DealDmgOnEndScene() const override { return true; }
    int GetApproxCount() const override;
    static int ApproxCount(int n);

    void AddUnit(Unit& unit, HordeDot& dot);
    void RemoveUnit(Unit& unit, HordeDot& dot);
    void RemoveDot(HordeDot& dot);
    void RemoveMainDot(HordeDot& dot);
    // A scene the horde walks over: an ordinary one times out and its
    // suspects join the horde; a scenario scene and another horde are left.
    void ManageScene(::Scene* scene);
    // The fight's spawner stops feeding it from this horde.
    void StopFightOnScene(::Scene* fight);
    // A fight scene of this horde near enough to the unit: the unit joins it
    // (leaves its dispatcher, stays put, solves it). True also once dead.
    bool FindCloseFightScene(Unit& unit);
    // One frame of the fight-scene routine: fights whose squads no longer
    // touch the horde are let go, the sites of touching units on site are
    // met, and the first touching unit not yet held by a fight gets one (at
    // most one spawned at a time). Runs each frame while the horde lives.
    void SpawnFightScenesStep();
    // Spawns the horde's fight incident at the unit's squad; its first scene
    // gets a zombie spawner fed by this horde.
    engine::Routine SpawnFightScene(engine::Handle<Unit> unit);
    // The scene marker whose stage the unit stands on (none off site).
    static ::Scene* MarkerOfSite(const Unit& unit);
    bool spawningFight = false;
    HordeDot* SpawnDot(engine::Vector3 position, float dotSize, bool isMainDot);
    void SpawnNextDot();
    void CheckMovement();
    void StopMoving();
    void StartMoving();

    void CustomUpdate() override;
    UpdateCategory GetUpdateCategory() const override { return UpdateCategory::MAP_UNITS; }
    // The dots stand apart on the map: they go with the horde.
    void OnDestroy() override;

    HordeConfig config;
    int StartSize = 0, CurrentSize = 0;
    float startScale = 0;
    engine::Vector3 lastSpawnPosition, lastFramePosition;
    std::vector<engine::Handle<HordeDot>> dots;
    int offsetSign = 1;
    engine::Handle<HordeDot> mainDot;
    // The units in contact and the dots each touches, in the order they
    // first touched: the first of them not yet fighting gets the next fight,
    // which must not hang on where the units stand in memory.
    struct Contact {
        Unit* key = nullptr;
        engine::Handle<Unit> unit;
        std::set<HordeDot*> dots;
    };
    std::vector<Contact> units;
    std::vector<Contact>::iterator ContactOf(const Unit* unit);
    bool Touches(const Unit& unit) const;
    std::vector<Unit*> unitsToRemove;
    engine::Handle<::Scene> scene;
    // The fight scenes this horde feeds.
    std::vector<engine::Handle<::Scene>> fightScenes;
    float defaultAcceleration = 0;
    bool isStopped = false, dead = false, wasCreatEvent = false;
    bool removeMainDotSolve = true;
};
