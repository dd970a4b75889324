/*
 * Lets a test run a real GameManager while one fake object answers for the subsystems around it.
 * Actions the manager asks for are mostly noted as text, and questions are answered from public
 * fields that the test sets beforehand. SetUp puts the model services and the duty slots aside,
 * installs the fake and hands the manager a small game; TearDown gives everything back. A test
 * usually calls StartDuty, steps frames with RunToEnd, and then examines the notes.
 */
#pragma once
// A gameplay scene with the duty controller over a recording stand-in for
// every subsystem it reaches through DutyServices, and a free game of one
// district. Steps are recorded by name in `calls`, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "GameStateFixture.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"

// One object implements all ten interfaces so that steps of different subsystems land in one list
// and their order can be compared.
class RecordingDuty : public IDutyUnits,
                      public IDutyFacilities,
                      public IDutyIncidents,
                      public IDutyCalls,
                      public IDutyCity,
                      public IDutyToolkitScreens,
                      public IDutyScreens,
                      public IDutyManagementScreens,
                      public IDutyStory,
                      public IDutyPlatform {
public:
    // The slots are static and take a plain pointer to this object, so they must be given back
    // before it is destroyed. DutyFixture does that through dutySeams_.
    void Install() {
        DutyServices::units = this;
        DutyServices::incidents = this;
        DutyServices::calls = this;
        DutyServices::city = this;
        DutyServices::toolkitScreens = this;
        DutyServices::screens = this;
        DutyServices::managementScreens = this;
        DutyServices::story = this;
        DutyServices::platform = this;
        DutyServices::facilities = this;
    }
    // Lookups compare the whole text, so any argument noted with the step belongs to its name, as
    // in "SetUpNextDuty 2".
    void Note(std::string step) { calls.push_back(std::move(step)); }
    bool Called(const std::string& step) const { return std::find(calls.begin(), calls.end(), step) != calls.end(); }
    std::size_t Count(const std::string& step) const { return std::count(calls.begin(), calls.end(), step); }
    // Position of the first record of the step (calls.size() when absent).
    std::size_t At(const std::string& step) const {
        // An absent step sorts after every recorded one. At(a) < At(b) therefore also holds when b
        // never happened, so check b with Called as well.
        return std::find(calls.begin(), calls.end(), step) - calls.begin();
    }

    // units
    void AbortAllTasks() override { Note("AbortAllTasks"); }
    void SendReinforcementsHome() override { Note("SendReinforcementsHome"); }
    void ReleaseAfterDuty() override { Note("ReleaseAfterDuty"); }
    std::vector<ISquadUnit*> UnitList() const override { return unitList; }
    ISquadUnit* SpawnReinforcementUnit(const std::shared_ptr<Squad>&) override {
        Note("SpawnReinforcementUnit");
        // No unit is set by default, in which case the step is noted and null returned. A unit
        // that is set joins the list at every call, so two calls list it twice.
        if (reinforcementUnit) unitList.push_back(reinforcementUnit);
        return reinforcementUnit;
    }
    // facilities
    void SpawnFacilityObj(FacilityInstance&) override { Note("SpawnFacilityObj"); }
    void StopPlacingObjects() override { Note("StopPlacingObjects"); }
    void UnselectDrone() override { Note("UnselectDrone"); }
    // incidents
    std::size_t SceneCount() const override { return scenes + sceneList.size(); }
    std::vector<ISceneMarker*> Scenes() const override { return sceneList; }
    // Takes away only a real marker. SceneCount also adds the plain number in scenes, which stays:
    // with scenes = 2 and one marker it answers 3, and 2 after the removal.
    void RemoveScene(ISceneMarker& scene) override { std::erase(sceneList, &scene); }
    std::size_t IncidentCount() const override { return incidents; }
    void AutoSolveFirstIncident(ForceFinishType type) override {
        Note(type == ForceFinishType::SOLVE_ALL ? "AutoSolve SOLVE_ALL" : "AutoSolve IGNORE_ALL");
        // Solves one incident per call. The test against zero keeps the unsigned count from
        // wrapping round, and stuckIncident holds the count still to imitate an incident that will
        // not go away.
        if (incidents > 0 && !stuckIncident) --incidents;
    }
    void IgnoreIncidentCalls() override { Note("IgnoreIncidentCalls"); }
    // Only noted: the incidents count stays as the test set it.
    void ClearIncidents() override { Note("ClearIncidents"); }
    engine::Routine GenerateIncidentsOverTime() override {
        // This is a plain function that returns a coroutine, so the note is made at the call
        // itself and not when the routine is first stepped.
        Note("GenerateIncidentsOverTime");
        return Generator(liveGenerators);
    }
    std::optional<double> LastSpawnSceneTime() const override { return lastSpawn; }
    // calls
    bool HasCurrentConversation() const override { return inCall; }
    bool IsRollingConversation() const override { return rolling; }
    void SetUpNextDuty(const LevelData&, int32_t extra) override { Note("SetUpNextDuty " + std::to_string(extra)); }
    // city
    bool AnyTileBurning() const override { return burning; }
    bool FloodOnMap() const override { return flood; }
    // screens
    bool IsViewOnly() const override { return viewOnly; }
    void InitInGameUI() override { Note("InitInGameUI"); }
    void CloseInGameUI() override { Note("CloseInGameUI"); }
    // Not noted in calls; only the latest icon is kept.
    void ShowSpeedIcon(SpeedIcon icon) override { lastIcon = icon; }
    void HookSelectedUnitPanel(ISquadUnit&) override { Note("HookSelectedUnitPanel"); }
    void SelectSquadLabel(const std::shared_ptr<Squad>&, bool multi, bool clicked) override {
        // With both flags set the note reads "SelectSquadLabel multi clicked", in that order.
        Note(std::string("SelectSquadLabel") + (multi ? " multi" : "") + (clicked ? " clicked" : ""));
    }
    void DeselectSquadLabel(const std::shared_ptr<Squad>&) override { Note("DeselectSquadLabel"); }
    void UpdateUnitsList() override { Note("UpdateUnitsList"); }
    void CloseDropDownPanels() override { Note("CloseDropDownPanels"); }
    void TogglePatrolForSelectedUnits() override { Note("TogglePatrol"); }
    void SendSelectedUnitsToBase() override { Note("ToBase"); }
    void ToggleBossMode() override { Note("ToggleBossMode"); }
    bool SummaryOverlayShown() const override { return summaryOverlay; }
    void ActivateSummaryOverlay(DutySummaryState state) override { Note(std::string("Overlay ") + Name(state)); }
    void ShowSummary(DutySummaryState state, const std::string& explanation) override {
        Note(std::string("ShowSummary ") + Name(state));
        summaryExplanation = explanation;
        // Runs last, inside the call, so a test's hook sees the note and the explanation already
        // stored and can examine the game at the moment the summary opens.
        if (atSummary) atSummary();
    }
    // story
    void FreegameActivateStoryModules(LevelData&) override { Note("FreegameActivateStoryModules"); }
    int32_t RunAnyCallsGenerator() override {
        Note("RunAnyCallsGenerator");
        // A fixed number that can be recognised if it is handed on, for example as "SetUpNextDuty
        // 2".
        return 2;
    }
    // platform
    void Autosave(LevelData&) override {
        // Noted before the throw, so a failed save still shows up as an attempt.
        Note("Autosave");
        if (failAutosave) throw std::runtime_error("disk full");
    }
    void UnlockPrincipalInGlobalProgress() override { Note("UnlockPrincipal"); }
    void PlayVideo(const std::string& name, std::function<void()> onEnd) override {
        Note("PlayVideo " + name);
        // The video ends at once, within the call. The test is needed because calling an empty
        // std::function throws.
        if (onEnd) onEnd();
    }
    void GrantAchivHonor() override { Note("GrantAchivHonor"); }

    // Takes the counter by value, so the coroutine keeps its own share and can still count down if
    // it outlives the fake.
    static engine::Routine Generator(std::shared_ptr<int> live) {
        // Counts down in its destructor, so the number is right whether the routine returns by
        // itself or is destroyed while paused.
        struct Alive {
            std::shared_ptr<int> count;
            ~Alive() { --*count; }
        } alive{live};
        ++*live;
        // As the spawner's: it ends once the duty is over.
        for (;;) {
            // Looked up again at every step, because the manager may be gone by the time the
            // routine is resumed.
            GameManager* manager = GameManager::instance();
            if (!manager || manager->GetGameMode() != GameManager::GameMode::DUTY) co_return;
            co_yield nullptr;
        }
    }

    std::vector<std::string> calls;
    mutable std::vector<ISquadUnit*> unitList;
    ISquadUnit* reinforcementUnit = nullptr;
    std::vector<ISceneMarker*> sceneList;
    bool summaryOverlay = false;
    std::size_t scenes = 0, incidents = 0;
    bool stuckIncident = false, inCall = false, rolling = false, burning = false, flood = false, viewOnly = false;
    bool failAutosave = false;
    std::optional<double> lastSpawn;
    // The number of generators now running: 0 after a duty shows that none was left behind, and
    // more than 1 that two ran together.
    std::shared_ptr<int> liveGenerators = std::make_shared<int>(0);
    std::optional<SpeedIcon> lastIcon;
    std::string summaryExplanation;
    std::function<void()> atSummary;
};

class DutyFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        TimeController::Reset();
        modelSwap.emplace(services);
        savedGameConfig = DevSection<GameConfig>();
        // Has to come before Install. Taken afterwards, the slots to be given back would hold the
        // fake's own pointers.
        dutySeams_.emplace(DutyServices::units, DutyServices::incidents, DutyServices::calls, DutyServices::city,
                           DutyServices::toolkitScreens, DutyServices::screens, DutyServices::managementScreens,
                           DutyServices::story, DutyServices::platform, DutyServices::facilities);
        fake.Install();
        auto object = engine::GameObject::Create("GameManager");
        manager = object->AddComponent<GameManager>();
        game = std::make_shared<LevelData>();
        game->districtsData = std::make_shared<DistrictsData>();
        game->districtsData->name = "Testville";
        auto district = std::make_shared<DistrictBounds>();
        district->isoCode = "PL";
        game->districtsData->areas.push_back(district);
        game->activeStatistics = std::make_shared<Statistics>();
        // Handed over only when the districts and statistics are in place, so the manager never
        // sees a half-filled game.
        manager->SetLevelData(game);
    }
    void TearDown() override {
        // The slots are given back first, so nothing in the rest of the tear-down can reach the
        // fake through them.
        dutySeams_.reset();
        DevSection<GameConfig>() = savedGameConfig;
        // The provider is a global function, so it is replaced by one that answers null and later
        // tests do not find this test's game.
        LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
        modelSwap.reset();
        EngineFixture::TearDown();
        // Reset once more after the engine is down, so that time settings changed by the test or
        // the tear-down do not carry over.
        TimeController::Reset();
    }

    // Management, then a duty of `dutyTime` game seconds at the given speed.
    void StartDuty(float dutyTime = 100.0f) {
        manager->StartInManagementDeployment(true);
        manager->StartDuty(false);
        // Set after StartDuty, so that the test's length is the one in force.
        TimeController::SetDutyTime(dutyTime);
    }
    // Frames until the duty has ended (at most maxFrames); answers whether it did.
    bool RunToEnd(int maxFrames = 5000) {
        // Any mode other than DUTY counts as the end. False means that maxFrames passed with the
        // duty still on.
        return RunUntil([this] { return manager->GetGameMode() != GameManager::GameMode::DUTY; }, maxFrames);
    }

    // Declared before dutySeams_ and so destroyed after it: the slots are given back before the
    // fake dies even if TearDown did not run to its end.
    RecordingDuty fake;
    std::shared_ptr<FakeModelServices> services = std::make_shared<FakeModelServices>();
    std::optional<ModelServicesSwap<FakeModelServices>> modelSwap;
    GameConfig savedGameConfig;
    GameManager* manager = nullptr;
    std::shared_ptr<LevelData> game;

private:
    // The duty's slots the fake fills, each given back when the test ends.
    std::optional<EmptiedSeams> dutySeams_;
    // Swapped when the fixture is constructed, before SetUp, so the tests read default model
    // settings. Source() returns a reference, which has to be stripped to name the type of the
    // slot.
    SeamSwap<std::remove_reference_t<decltype(ModelSettings::Source())>> settingsSource_{
        ModelSettings::Source(), [] { return ModelSettings{}; }};
};
