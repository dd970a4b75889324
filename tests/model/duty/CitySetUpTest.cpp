/*
 * Drives the duty manager's SetCityData routine one frame at a time against a recording
 * ICitySetUp, and checks which stages ran, in what order and in which frame. A stage is noted as
 * its name, an @ and the frame number that Run counts, so tests can compare either half. The
 * squads tests add packaged game content and read the vehicles handed to the fixture's services,
 * while the last test calls CitySetUpSteps directly, without the manager's routine. The seam, the
 * stop flag, the loading progress and the settings are shared by the whole process, so the fixture
 * prepares them before each test and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../DutyFixture.h"
#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "app/state/GameStateServices.h"
#include "app/loading/LoadingProgress.h"
#include "engine/core/Time.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "model/duty/CitySetUpServices.h"
#include "model/people/FacesDatabase.h"
#include "model/catalogue/GameContent.h"
#include "model/people/PersonDetails.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"

namespace {

// Stands in for the running game's set-up: a stage only leaves a note, and the public fields
// script what the manager is told. districts, customVehicles, stopAfterDistrict and stepCost are
// inputs a test sets before Run; steps, month, dayShift and squadsBeforeSpawn are results it reads
// afterwards.
class RecordingSetUp : public ICitySetUp {
public:
    void BeginCity(const std::shared_ptr<CityData>&, const std::shared_ptr<CityArea>&) override { Note("Begin"); }
    void PublishWeather(const std::shared_ptr<LevelData>&, const std::shared_ptr<CityArea>&, int m,
                        bool day) override {
        Note("Weather");
        month = m;
        dayShift = day;
    }
    engine::Routine LoadIncidentTypes() override {
        Note("IncidentTypes");
        // The routine yields twice, so loading spreads over several frames and a caller has to
        // keep stepping it to reach the next stage.
        return TwoFrames();
    }
    void CreateGeneratorsAndCalls(const std::shared_ptr<CityArea>&) override { Note("Generators"); }
    engine::Routine LoadCallsWhenLoading() override {
        Note("Calls");
        return TwoFrames();
    }
    void ManagementFinishLoadingCityData(const std::shared_ptr<CityArea>&) override { Note("Management"); }
    int LandDistrictCount(const std::shared_ptr<CityArea>&) override { return districts; }
    // The note comes before the stop flag, so the district that raises it still appears in the
    // steps. With stopAfterDistrict = 1 both Poi0 and Poi1 are recorded.
    void GenerateBetterPoi(const std::shared_ptr<CityArea>&, int i) override {
        Note("Poi" + std::to_string(i));
        // Real sleep, because the frame budget under test is measured on the wall clock. A cost of
        // zero skips the call.
        if (stepCost.count() > 0) std::this_thread::sleep_for(stepCost);
        if (i == stopAfterDistrict) MapRootThreads::END_THREADS = true;
    }
    void SpawnSquads(const std::shared_ptr<LevelData>& game) override {
        Note("Squads");
        // Sampled before any new squad may be added; -1 tells a missing game from a game with no
        // squads, which gives 0.
        squadsBeforeSpawn = game ? static_cast<int>(game->squads.size()) : -1;
    }
    void PlaceSquadsAndFacilities(const std::shared_ptr<LevelData>&) override { Note("Place"); }
    std::optional<std::vector<std::string>> CustomStartVehicles() override { return customVehicles; }
    void CreateGridsAndSpawner(const std::shared_ptr<CityData>&) override { Note("Grids"); }
    void InitMapLayers() override { Note("Layers"); }

    // Static, so the coroutine keeps no pointer to the recorder while it is suspended.
    static engine::Routine TwoFrames() {
        co_yield nullptr;
        co_yield nullptr;
    }
    // Gives entries such as "Poi0@7". Tests cut at the first @, so a step name must not contain
    // one.
    void Note(std::string step) { steps.push_back(std::move(step) + "@" + std::to_string(frame)); }

    std::vector<std::string> steps;
    // Advanced by Run and not set back between runs: a second Run in the same test goes on
    // counting from the first one's total.
    int frame = 0;
    int districts = 2;
    // -1 matches no district index, so by default the walk is not stopped.
    int stopAfterDistrict = -1;
    std::chrono::milliseconds stepCost{0};
    int month = 0;
    bool dayShift = false;
    int squadsBeforeSpawn = -1;
    std::optional<std::vector<std::string>> customVehicles;
};

class CitySetUpTest : public DutyFixture {
protected:
    void SetUp() override {
        DutyFixture::SetUp();
        // The seam holds a plain pointer to this fixture's recorder, so it is valid only while the
        // fixture lives.
        CitySetUpServices::setUp = &setUp;
        // The flag is static and one test raises it through the recorder. Left true, it would end
        // the district walk of the next test early, hence the reset on both sides.
        MapRootThreads::END_THREADS = false;
        LoadingProgress::Reset();
    }
    void TearDown() override {
        MapRootThreads::END_THREADS = false;
        // Undoes the switch that CallsAreLoadedOnlyWhenSwitchedOn turns off; otherwise later tests
        // in the process would miss the Calls stage.
        DevSection<OptimizationConfig>().loadtextCallsInLoading = true;
        LoadingProgress::Reset();
        DutyFixture::TearDown();
    }
    // Constructed with the fixture, before SetUp installs the recorder, so it is given the seam as
    // it stood before this test.
    SeamSwap<decltype(CitySetUpServices::setUp)> keptSetUp_{CitySetUpServices::setUp};
    // Steps the set-up once per frame, as the map root does; answers the frames taken.
    int Run() {
        // Null city data and area are enough here, since the recorder ignores both arguments.
        engine::Routine routine = manager->SetCityData(nullptr, nullptr);
        // Step answers false once the routine has finished. The counter rises after the step, so
        // whatever ran within one Step carries the same frame number, and the first Step's stages
        // are marked @0. The percentage is sampled after each unfinished step only.
        while (routine.Step()) {
            ++setUp.frame;
            percents.push_back(LoadingProgress::Percent());
            engine::Engine::Frame();
            // Ends a routine that would never finish, so the test fails on its expectations
            // instead of hanging. The limit applies to the running total of frames, as the counter
            // is not reset.
            if (setUp.frame > 1000) break;
        }
        return setUp.frame;
    }

    RecordingSetUp setUp;
    std::vector<float> percents;
};

}  // namespace

TEST_F(CitySetUpTest, StagesRunOnePerFrameInOrderWithTheLoadingLines) {
    engine::LogCapture log;
    Run();
    const std::vector<std::string> wanted = {"Begin",      "Weather", "IncidentTypes", "Generators",
                                             "Calls",      "Management", "Poi0",        "Poi1",
                                             "Squads",     "Place",      "Grids",      "Layers"};
    std::vector<std::string> names;
    // Drops the frame part: "Begin@0" becomes "Begin".
    for (const auto& s : setUp.steps) names.push_back(s.substr(0, s.find('@')));
    EXPECT_EQ(names, wanted);
    // One stage per frame: no two stages share a frame, except the district walk's own steps.
    for (std::size_t i = 1; i < setUp.steps.size(); ++i) {
        // rfind with position 0 is a prefix test. Districts may share a frame as long as they fit
        // its budget, so neighbouring Poi steps are left out.
        if (names[i].rfind("Poi", 0) == 0 && names[i - 1].rfind("Poi", 0) == 0) continue;
        if (names[i] == "Place") continue;  // the squads stage places what it spawned
        // Compares the parts from @ onwards. Equal frame texts would mean that two stages ran
        // without the routine giving up the frame between them.
        EXPECT_NE(setUp.steps[i].substr(setUp.steps[i].find('@')), setUp.steps[i - 1].substr(setUp.steps[i - 1].find('@')))
            << names[i];
    }
    for (int part = 1; part <= 8; ++part)
        EXPECT_TRUE(log.Contains("SetCityData Part" + std::to_string(part))) << part;
    // The loading line moves forward only, through 92, 94, 96, 98 and 99.
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    // std::find compares exactly, which holds here because float represents these whole numbers
    // without rounding.
    for (float p : {92.0f, 94.0f, 96.0f, 98.0f, 99.0f})
        EXPECT_NE(std::find(percents.begin(), percents.end(), p), percents.end()) << p;
    EXPECT_TRUE(setUp.dayShift);
    // A range, not a fixed month: it shows that a real month was published in place of the
    // recorder's initial 0.
    EXPECT_GE(setUp.month, 1);
    EXPECT_LE(setUp.month, 12);
}

TEST_F(CitySetUpTest, CallsAreLoadedOnlyWhenSwitchedOn) {
    DevSection<OptimizationConfig>().loadtextCallsInLoading = false;
    Run();
    for (const auto& s : setUp.steps) EXPECT_EQ(s.rfind("Calls", 0), std::string::npos);
    // "Layers" has six letters, so the comparison leaves out the frame part. It shows that the
    // skipped stage does not cut the set-up short.
    EXPECT_EQ(setUp.steps.back().substr(0, 6), "Layers");
}

TEST_F(CitySetUpTest, StoppingTheMapThreadsEndsTheWalkAtTheNextDistrict) {
    setUp.districts = 5;
    // The flag goes up while district 1 is handled, so districts 2, 3 and 4 are not visited, and
    // the squads, grids and layers stages do not run either.
    setUp.stopAfterDistrict = 1;
    engine::LogCapture log;
    Run();
    std::vector<std::string> names;
    for (const auto& s : setUp.steps) names.push_back(s.substr(0, s.find('@')));
    EXPECT_EQ(names.back(), "Poi1");
    EXPECT_FALSE(log.Contains("SetCityData Part6"));
    EXPECT_FALSE(log.Contains("SetCityData Part8"));
}

TEST_F(CitySetUpTest, TheDistrictWalkGivesUpTheFrameOnlyWhenItsStepsFillIt) {
    // The frames the district steps ran in.
    auto poiFrames = [&] {
        // A set, so its size is the number of different frames used: Poi0@7, Poi1@7 and Poi2@8
        // would give 2.
        std::set<std::string> frames;
        for (const auto& s : setUp.steps)
            if (s.rfind("Poi", 0) == 0) frames.insert(s.substr(s.find('@')));
        return frames;
    };
    // Cheap steps share a frame: no fixed wait follows each district.
    setUp.districts = 12;
    Run();
    EXPECT_EQ(poiFrames().size(), 1u);
    // On the wall clock, steps longer than the frame budget (1/15 s) each get
    // a frame of their own; under a fixed step (a scripted run) they still
    // share one, so the load takes the same frames on any machine.
    for (const bool fixed : {false, true}) {
        engine::Time::SetFixedStep(fixed ? 1.0f / 60 : 0);
        // Notes from the earlier run would otherwise add their frames to the count.
        setUp.steps.clear();
        setUp.districts = 3;
        // 70 ms is just over the budget of about 66.7 ms, so a single district fills a frame:
        // three districts take three frames on the wall clock and one under a fixed step.
        setUp.stepCost = std::chrono::milliseconds(70);
        Run();
        EXPECT_EQ(poiFrames().size(), fixed ? 1u : 3u) << "fixed=" << fixed;
    }
}

// The squads stage: a new game gets its starting squads once, from the city's
// first career point or from a custom start's vehicles; a game that has them
// keeps its own. Squads made here go on the map as they are added.
class CitySetUpSquadsTest : public CitySetUpTest {
protected:
    // Content is loaded once for the suite, not per test, and cleared first so that nothing left
    // by another suite mixes with it. The tests rely on the packaged vehicle types, whose ids they
    // expect.
    static void SetUpTestSuite() {
        GameContent& c = GameContent::instance();
        c.Clear();
        c.resourceReader = GameContent::PackagedReader(CONTROLROOM_DATA_DIR);
        c.LoadAllTypes();
    }
    static void TearDownTestSuite() { GameContent::instance().Clear(); }
    void SetUp() override {
        CitySetUpTest::SetUp();
        // The name tables are static builder state, filled for the people created with the squads;
        // TearDown empties them again.
        PersonDetails::Builder::InitializeNames(std::string("Default"));
        services->cityCareerPoints = 1;
        services->landDistricts.push_back(services->NewDistrict("Centre"));
    }
    void TearDown() override {
        PersonDetails::Builder::names.reset();
        CitySetUpTest::TearDown();
    }
    // Lists vehicle type ids in the order the squads were spawned. A missing squad or vehicle
    // gives an empty id, so it shows up as a mismatch instead of a crash.
    std::vector<std::string> SpawnedVehicles() const {
        std::vector<std::string> ids;
        for (const auto& [squad, district] : services->spawned)
            ids.push_back(squad && squad->vehicle ? squad->vehicle->ofTypeId : "");
        return ids;
    }
};

TEST_F(CitySetUpSquadsTest, TeamMembersGetTheHatsOfTheCitysCountry) {
    // The providers are told apart by address alone, so they need no hats of their own.
    struct NoHats : HatProvider {
        std::shared_ptr<engine::Sprite> GetHat(HatType) const override { return nullptr; }
    };
    FacesDatabase faces;
    auto defaultHats = std::make_shared<NoHats>(), german = std::make_shared<NoHats>(),
         polish = std::make_shared<NoHats>();
    faces.teamMemberHats = defaultHats;
    faces.hatsProviderses = {{"DE", german}, {"PL", polish}};
    // The builder keeps a raw pointer to this local, so it has to be cleared again before the test
    // returns.
    PersonDetails::Builder::faces = &faces;
    // With no new squads asked for, the run tests the choice of hats on its own.
    game->spawnNewSquads = false;
    Run();  // the game's first district lies in "PL"
    PersonDetails::Builder::faces = nullptr;
    EXPECT_EQ(faces.teamMemberHats, polish);
}

TEST_F(CitySetUpSquadsTest, ANewGameGetsItsStartingSquadsOnce) {
    struct Case {
        const char* name;
        bool spawnNewSquads;
        std::optional<std::vector<std::string>> custom;
        std::vector<std::string> wanted;
    };
    const std::vector<Case> cases{
        {"new game", true, std::nullopt, {"ve_polcar", "ve_polvan", "ve_medvan", "ve_medtrans", "ve_firetruck"}},
        {"custom start", true, std::vector<std::string>{"ve_firetruck", "ve_polcar"}, {"ve_firetruck", "ve_polcar"}},
        {"game with its squads", false, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        // All cases share one game, so the squads and the records of what was already handed out
        // are emptied. Leftovers from the case before could keep the next one from getting its
        // squads.
        services->spawned.clear();
        game->squads.clear();
        game->districtsNamesWithInitializedSquads.clear();
        game->careerPointsVehiclesUsed.clear();
        game->spawnNewSquads = c.spawnNewSquads;
        setUp.customVehicles = c.custom;
        Run();
        EXPECT_EQ(SpawnedVehicles(), c.wanted) << c.name;
        EXPECT_EQ(game->squads.size(), c.wanted.size()) << c.name;
        // The run lowers the flag, and that is what makes the second Run below spawn nothing.
        EXPECT_FALSE(game->spawnNewSquads) << c.name;
        EXPECT_EQ(setUp.squadsBeforeSpawn, 0) << c.name << ": the saved squads are spawned before new ones are made";

        // Loading the same game again makes none.
        services->spawned.clear();
        Run();
        EXPECT_TRUE(services->spawned.empty()) << c.name;
        EXPECT_EQ(game->squads.size(), c.wanted.size()) << c.name;
    }
}

// The running game's set-up: each stage runs its steps in the stage's own
// order, whichever library filled its step first, and passes over an empty one.
TEST_F(CitySetUpTest, TheSteppedSetUpRunsAStagesStepsInItsOwnOrder) {
    std::vector<std::string> ran;
    struct Units : IDutyUnits {
        std::vector<std::string>* ran = nullptr;
        void ResetSquadPositions() override { ran->push_back("squads home"); }
    } units;
    units.ran = &ran;
    SeamSwap unitsSwap(DutyServices::units, &units);
    // Filled last step first, as an install order may do.
    SeamSwap layerButtons(CitySetUpSteps::initLayerButtons, [&] { ran.push_back("layer buttons"); });
    SeamSwap fireLayer(CitySetUpSteps::showFireLayer, [&] { ran.push_back("fire layer"); });
    SeamSwap spawner(CitySetUpSteps::createSpawner, [&](const std::shared_ptr<CityData>&) { ran.push_back("spawner"); });
    SeamSwap grids(CitySetUpSteps::createGrids, [&](const std::shared_ptr<CityData>&) { ran.push_back("grids"); });
    SeamSwap scheduler(CitySetUpSteps::createCallScheduler,
                       [&](const std::shared_ptr<CityArea>&) { ran.push_back("call scheduler"); });
    SeamSwap generators(CitySetUpSteps::createGenerators,
                        [&](const std::shared_ptr<CityArea>&) { ran.push_back("generators"); });
    SeamSwap facilities(CitySetUpSteps::placeFacilities,
                        [&](const std::shared_ptr<LevelData>&) { ran.push_back("facilities"); });
    CitySetUpSteps stepped;
    stepped.InitMapLayers();
    stepped.CreateGridsAndSpawner(nullptr);
    stepped.CreateGeneratorsAndCalls(nullptr);
    stepped.PlaceSquadsAndFacilities(nullptr);
    EXPECT_EQ(ran, (std::vector<std::string>{"fire layer", "layer buttons", "grids", "spawner", "generators",
                                             "call scheduler", "squads home", "facilities"}));

    // The slots are grouped by signature, because a braced list in a range-for needs one pointer
    // type.
    for (auto* step : {&CitySetUpSteps::initLayerButtons, &CitySetUpSteps::showFireLayer}) *step = nullptr;
    for (auto* step : {&CitySetUpSteps::createSpawner, &CitySetUpSteps::createGrids}) *step = nullptr;
    for (auto* step : {&CitySetUpSteps::createCallScheduler, &CitySetUpSteps::createGenerators}) *step = nullptr;
    CitySetUpSteps::placeFacilities = nullptr;
    ran.clear();
    // Empty steps: the stages still run, and the loading stages end at once.
    stepped.InitMapLayers();
    stepped.CreateGridsAndSpawner(nullptr);
    stepped.PlaceSquadsAndFacilities(nullptr);
    // Sending the squads home goes through DutyServices::units and not through a slot, so it still
    // happens when the facilities step is empty.
    EXPECT_EQ(ran, std::vector<std::string>{"squads home"});
    EXPECT_FALSE(stepped.CustomStartVehicles().has_value());
    EXPECT_EQ(stepped.LandDistrictCount(nullptr), 0);
    // A false first Step means the routine ended without giving up a frame.
    EXPECT_FALSE(stepped.LoadIncidentTypes().Step());
    EXPECT_FALSE(stepped.LoadCallsWhenLoading().Step());
}
