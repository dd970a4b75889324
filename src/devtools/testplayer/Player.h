#pragma once
// The census runs' player, which TestPlayer's console commands start: one
// game played through the buttons and orders a person has, from the menu or
// the packaged city to its last duty. Its parts are defined by concern in
// the files named below.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/config/ConfigEnums.h"
#include "calls/dispatchers/DispatcherAI.h"
#include "calls/dispatchers/DispatcherResources.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "mapdata/poi/PoiType.h"
#include "model/catalogue/ManagementObject.h"

class CallReport;
class DistrictDataTag;
class DistrictsViewAddPanel;
class GearType;
class IBuyable;
class IDispatchedUnit;
class ISceneMarker;
class LevelData;
class ManagementController;
class Scene;
class SceneDispatcherInfo;
class Squad;
class Unit;
class VehicleInstance;
namespace engine {
class Widget;
}

namespace testplayer {

class Player {
public:
    // `leaving`: incident types whose scenes the player sends nobody to (a
    // person swamped by a scenario's calls who lets its big event run its
    // course), so what the game does with a scene left alone happens too.
    Player(std::string game, int duties, std::string difficulty = {},
           std::optional<LevelDataCareerStage> stage = std::nullopt, std::set<std::string> leaving = {});
    static engine::Routine Run(std::shared_ptr<Player> self);

private:
    std::string game_;
    // A packaged scenario's difficulty button ("EASY", "NORMAL", "HARD"); empty
    // for a city's free game or the campaign.
    std::string difficulty_;
    int duties_;
    // The career stage picked for a free game; none: the player's own pick.
    std::optional<LevelDataCareerStage> stage_;
    int played_ = 0;
    std::set<std::string> leaving_;
    // Start districts turned down so far (the game goes back to the menu
    // from one with too few roads, and a person then picks the next).
    std::size_t retries_ = 0;
    bool loggedTutorials_ = false;
    // Management bought districts: the city loads again.
    bool districtsAdded_ = false;
    // The tutorial step tried last and how often: a step that does not go
    // on after a few tries of what it asks is skipped as a person skips it.
    std::string tutorialStep_;
    int tutorialTries_ = 0;
    // A tutorial whose step would not go on even after "Skip tutorials":
    // the player leaves it alone and plays on.
    std::string abandoned_;
    // Frames a running tutorial has asked nothing of the player: it waits
    // on the game (a squad's arrival, a call), which the player then plays.
    int tutorialQuiet_ = 0;
    DispatcherAI ai_;
    DispatcherResources pool_;
    float sinceOrder_ = 0;
    bool stalled_ = false;
    // A scene or a squad remembered by its handle, never by its address: one
    // made later where a gone one stood in memory would be taken for it, and
    // what the player did would follow the machine's allocations.
    using SceneRef = engine::Handle<const Scene>;
    using UnitRef = engine::Handle<const Unit>;
    static bool Holds(const std::vector<SceneRef>& scenes, const Scene& scene);
    // Squads called back from a standing scene, and the scene.
    std::vector<std::pair<UnitRef, SceneRef>> calledBack_;
    // Squads the player sent to a standing scene, and the scene: while one
    // is on its way there the rules give it no order (they had not offered
    // it that scene, so their next pass would call it back to its post).
    std::vector<std::pair<const Unit*, ISceneMarker*>> sentTo_;
    // Squads sent to a big fire while one burns.
    std::vector<UnitRef> sentToFire_;
    // Squads seen idle on a scene's site, with the duty time first seen so:
    // a squad just arrived has nobody out yet, so only one idle for a while
    // has nothing it can do there.
    std::vector<std::pair<const Squad*, float>> idleSince_;
    // Squads left to their work after their orders went round in circles,
    // with the duty time they come back at.
    std::vector<std::pair<std::shared_ptr<IDispatchedUnit>, float>> resting_;
    // The scenes and services a ready-made squad was bought for.
    std::vector<std::pair<SceneRef, ManagementObject::ObjectType>> helped_;
    // What a person opens now and then besides giving orders. The game's
    // seed draws which of them a duty (or a management) takes and when: the
    // census's games differ, and each plays the same way again.
    enum class Look { STATIONS, REINFORCEMENTS, SEARCH, RADIO };
    std::mt19937 looksDraw_;
    // This duty's looks with the duty time each is due at, soonest first.
    std::vector<std::pair<float, Look>> looks_;
    // The scenes whose open report was drawn for (written or not).
    std::set<std::string> reportsDrawn_;
    // The standing scenes whose panel offered no ignore button this duty.
    std::vector<SceneRef> givenUp_;
    // What a person does now and then with the squads' selection: a control
    // group made (Ctrl and its digit) and called up later by its digit, and a
    // click on a squad the weather holds, to hear why it stands. Drawn apart
    // from the looks, so theirs stay as they were.
    enum class Selecting { GROUP, CALL_GROUP, WEATHER_HELD, DEPLOY };
    std::mt19937 selectionDraw_;
    // This duty's: the time its group is made and called up (below 0: none),
    // the group's digit, whether a squad the weather holds is clicked.
    float groupAt_ = -1, callAt_ = -1, deployAt_ = -1;
    int groupDigit_ = 1;
    bool clickWeatherHeld_ = false;
    // How often each kind of field station was set up in this game.
    std::map<PoiType, int> stationsSetUp_;
    // Where the game's scenes lay, by the services they asked for and
    // whether on the water (each scene once): where the squads are posted
    // for the next duty.
    std::map<std::pair<ManagementObject::ObjectType, bool>, std::vector<engine::Vector2>> scenesSeen_;
    std::vector<SceneRef> scenesCounted_;
    // The districts the city had when those scenes came.
    std::size_t districtsSeen_ = 0;

    // Boats still to buy for new squads: a water scenario's management buys
    // one before its road squads (the ship in distress's three boats reach
    // fewer than its eight rescues on open water, and road squads none).
    int boatsWanted_ = 0;

    bool Campaign() const { return game_ == "campaign"; }
    bool Scenario() const { return !difficulty_.empty(); }

    // PlayerStart.cpp: the game's start
    void Start();
    static void Customise(int32_t seed);
    std::optional<LevelDataCareerStage> FreeGameStage(int32_t seed) const;
    engine::Routine StartScenario(std::shared_ptr<bool> ok);
    engine::Routine StartGame(std::shared_ptr<bool> ok);

    // PlayerGame.cpp: the round of duties and saves (WaitFor: PlayerWait.h)
    void Fail(const std::string& what);
    void LogPackaged();
    void LogTutorials();
    template <class Ready>
    engine::Routine WaitFor(const char* what, Ready ready, std::shared_ptr<bool> ok);
    engine::Routine Play();

    // PlayerDistrictView.cpp: the add-districts view
    static DistrictsViewAddPanel* ReadyDistrictView();
    static bool OfferedDrawn(const DistrictsViewAddPanel& view);
    static DistrictDataTag* CheapestOffered(const DistrictsViewAddPanel& view, engine::Vector2* at);
    static engine::Routine MouseClick(engine::Vector2 at);
    engine::Routine TakeDistrictView(std::shared_ptr<bool> ok);

    // PlayerTutorials.cpp: the tutorials' steps
    engine::Routine FollowTutorial();
    bool TutorialAsks();
    bool TutorialHoldsPlay() const;
    bool Stalled() const;
    engine::Routine PlayTutorialStep(bool stalled = false);
    engine::Routine FinishTutorials();

    // PlayerManagement.cpp: management between duties
    static bool SquadsCoverAnotherDistrict(const LevelData& game);
    engine::Routine Manage();
    static bool Affordable(const LevelData& game, const IBuyable& item);
    bool EquipSquads(LevelData& game, ManagementController& management);
    engine::Routine HireDispatcher();
    template <class AffordableFn, class MemberAfterFn>
    bool BuyStationVehicle(const LevelData& game, const std::shared_ptr<Squad>& carless,
                           ManagementController& management, AffordableFn affordable, MemberAfterFn memberAfter);
    template <class AffordableFn>
    static std::shared_ptr<GearType> CheapestPoliceGear(const LevelData& game, AffordableFn affordable);
    static std::shared_ptr<VehicleInstance> NewSquadsVehicle(const LevelData& game, bool boat);
    engine::Routine BuildNewSquad();
    void PostSquads();

    // PlayerMails.cpp: the mails between duties
    engine::Routine AnswerMails(std::shared_ptr<bool> ok);

    // PlayerDuty.cpp: the duty's round
    engine::Routine PlayDuty();
    engine::Routine GiveUpAStandingScene();
    static std::string Squads();

    // PlayerDispatch.cpp: orders to the squads, help to the scenes
    void HelpStandingScenes(bool overtime);
    static bool TakesSquads(Scene& scene);
    Unit* NearestFreeSquad(const std::vector<Unit*>& units, Scene& scene, ManagementObject::ObjectType service,
                           bool dispatchers) const;
    bool SendToStandingScene(Unit& unit, Scene& scene, std::vector<Unit*>& units);
    static Unit* OfficersFromAnOrdinaryScene(const std::vector<Unit*>& units, Scene& attacked);
    static void AddServicesCalledFor(Scene& scene, std::vector<ManagementObject::ObjectType>& services);
    static std::vector<ManagementObject::ObjectType> ServicesMissing(Scene& scene);
    static bool ReadScene(Scene& scene, bool (*rule)(const SceneDispatcherInfo&), bool otherwise);
    static bool WantsMorePolice(Scene& scene);
    static int OfficersShort(Scene& scene);
    static bool SafeForOtherServices(Scene& scene);
    bool HeldToScene(const Unit* unit);
    bool LeftAlone(const ISceneMarker& scene) const;
    // Whether a squad was sent to a big fire that still burns: the player
    // gives it no other order (a person leaves the trucks on the fire).
    bool OnTheFire(const Unit& unit) const;
    void NoteScene(Scene& scene);
    void Dispatch();

    // PlayerReinforcements.cpp: ready-made squads in a duty
    void BuyForWaitingScenes();

    // PlayerCalls.cpp: calls and their reports
    CallReport* ReportToWrite() const;
    engine::Routine WriteReport(CallReport& report);
    bool AnswerCall();

    // PlayerLooks.cpp: what a person opens besides giving orders
    void PlanLooks();
    std::optional<std::size_t> DueLook() const;
    static engine::Widget* Clickable(const std::string& path);
    engine::Routine ClickOn(std::string path, std::shared_ptr<bool> clicked);
    static Scene* SearchScene();
    engine::Routine TakeLook(std::size_t index);

    // PlayerSelection.cpp: the squads' selection besides orders
    void PlanSelections();
    Unit* StationSquad() const;
    static std::vector<Unit*> OwnSquads();
    static Unit* WeatherHeldSquad();
    std::optional<Selecting> DueSelection() const;
    engine::Routine TakeSelection(Selecting what);
};

}  // namespace testplayer
