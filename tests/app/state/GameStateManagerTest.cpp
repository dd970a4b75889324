/*
 * Puts the game state manager through its changes of state and checks their order, their effect on
 * scenes and cameras, and the state chosen at the start. Real states are wrapped so that their
 * enter and exit land in one journal together with the manager's change event, which lets a single
 * comparison prove the order. Tests that involve a load run frames until the scene arrives, or
 * cancel the load before the next row. Fakes stand in for the duty controller, the district
 * service and the management strategy.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/loading/TipsSceneLoader.h"
#include "tests/app/AppFrameFixture.h"
#include "engine/log/Log.h"

namespace {

using Journal = std::vector<std::string>;

// Each real state, recording its enter and exit before doing its own work.
template <class Base>
class Recorded : public Base {
public:
    // The journal comes first and the remaining arguments go on to the real state's constructor.
    template <class... A>
    Recorded(Journal& journal, A&&... args) : Base(std::forward<A>(args)...), journal_(journal) {}
    void OnStateEnter() override {
        // Written before the real work, so anything that work adds to the journal comes after this
        // entry. Name() needs this-> because the base class depends on the template parameter.
        journal_.push_back(std::string("enter ") + this->Name());
        Base::OnStateEnter();
    }
    void OnStateExit() override {
        journal_.push_back(std::string("exit ") + this->Name());
        Base::OnStateExit();
    }

private:
    // Kept by reference: the journal must outlive every state made with it.
    Journal& journal_;
};

// A request that never finishes, so the random-district state stays current.
class PendingService : public IRandomDistrictService {
public:
    engine::Routine RandomDistrict(std::shared_ptr<engine::RoutineResponse<std::string>>) override {
        // The co_yield makes this a coroutine; it gives up every frame and leaves the response
        // unfilled.
        for (;;) co_yield nullptr;
    }
};

enum class Kind { MainMenu, Management, Duty, RandomDistrict };

std::shared_ptr<GameState> Make(Kind kind, Journal& journal) {
    switch (kind) {
        case Kind::MainMenu: return std::make_shared<Recorded<MainMenuState>>(journal);
        case Kind::Management:
            return std::make_shared<Recorded<ManagementState>>(journal, nullptr, false,
                                                               std::string(ManagementState::GAMEPLAY_SCENE));
        case Kind::Duty: return std::make_shared<Recorded<DutyState>>(journal);
        case Kind::RandomDistrict: return std::make_shared<Recorded<LoadRandomDistrictState>>(journal);
    }
    // Reached only by a value outside the four kinds.
    return nullptr;
}

class GameStateManagerTest : public AppFrameFixture {
protected:
    void SetUp() override {
        AppFrameFixture::SetUp();
        GameStateServices::dutyController = &duty;
        GameStateManager::hooks.randomDistrictService = [] { return std::make_shared<PendingService>(); };
        // The event writes to the same journal as the states, so the three kinds of entry can be
        // compared in one sequence.
        subscription = manager->onStateChange.Subscribe(
            [this](GameState& s) { journal.push_back(std::string("changed ") + s.Name()); });
    }
    FakeDuty duty;
    Journal journal;
    engine::Subscription subscription;
};

class SetStatePairTest : public GameStateManagerTest, public ::testing::WithParamInterface<std::tuple<Kind, Kind>> {};

TEST_P(SetStatePairTest, ExitsOldThenRaisesChangedThenEntersNew) {
    auto [from, to] = GetParam();
    auto first = Make(from, journal);
    auto second = Make(to, journal);
    manager->SetState(first);
    // Drops the entries of entering the first state, leaving those of the change under test.
    journal.clear();
    manager->SetState(second);
    // From the main menu to duty this reads: exit MainMenuState, changed DutyState, enter
    // DutyState. The event thus comes when the old state has left and the new one has not yet
    // begun.
    const Journal expected = {std::string("exit ") + first->Name(), std::string("changed ") + second->Name(),
                              std::string("enter ") + second->Name()};
    EXPECT_EQ(journal, expected);
    // Compared by address, since in a pair of equal kinds the names could not tell the two states
    // apart.
    EXPECT_EQ(manager->CurrentState(), second.get());
}

const Kind kAllKinds[] = {Kind::MainMenu, Kind::Management, Kind::Duty, Kind::RandomDistrict};
// Four kinds against four make 16 pairs. They include each kind followed by itself: a new object
// of the same kind is still a full change.
INSTANTIATE_TEST_SUITE_P(EveryPair, SetStatePairTest,
                         ::testing::Combine(::testing::ValuesIn(kAllKinds), ::testing::ValuesIn(kAllKinds)));

TEST_F(GameStateManagerTest, SettingNoStateExitsTheOldAndRaisesNothing) {
    manager->SetState(Make(Kind::Duty, journal));
    journal.clear();
    manager->SetState(nullptr);
    EXPECT_EQ(journal, Journal{"exit DutyState"});
    EXPECT_EQ(manager->CurrentState(), nullptr);
}

TEST_F(GameStateManagerTest, EveryManagementStateReadsTheConfigurationAfresh) {
    int reloads = 0;
    GameStateServices::reloadConfiguration = [&] { ++reloads; };
    // Neither state is entered, so the reload must happen in the constructor, whatever the reload
    // flag says.
    ManagementState a(nullptr, false, "x");
    ManagementState b(nullptr, true, "y");
    EXPECT_EQ(reloads, 2);
}

class CountingStrategy : public StartGameStrategy {
public:
    int initialized = 0;
    void InitializeManagement() override { ++initialized; }
};

TEST_F(GameStateManagerTest, ManagementSetsUpAtOnceOrThroughTheGameplayLoad) {
    struct Case {
        const char* active;
        bool reload;
        bool loads;
    };
    // Only the gameplay scene already active and no reload asked for allows set-up at once. A
    // requested reload or another active scene sends it through a load.
    const Case cases[] = {
        {ManagementState::GAMEPLAY_SCENE, false, false},
        {ManagementState::GAMEPLAY_SCENE, true, true},
        {kOtherScene, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.active) + (c.reload ? " reload" : ""));
        MakeActive(c.active);
        auto strategy = std::make_shared<CountingStrategy>();
        manager->SetState(
            std::make_shared<ManagementState>(strategy, c.reload, std::string(ManagementState::GAMEPLAY_SCENE)));
        // No frame has run since SetState, so 1 means that the strategy was called inside it, and
        // 0 that it waits for the load.
        EXPECT_EQ(strategy->initialized, c.loads ? 0 : 1);
        EXPECT_EQ(loader->IsLoading(), c.loads);
        if (c.loads) {
            ASSERT_TRUE(RunUntil([&] { return strategy->initialized == 1; }));
            EXPECT_EQ(ActiveScene(), ManagementState::GAMEPLAY_SCENE);
        }
        EXPECT_FALSE(cameras->menuCamera->gameObject()->activeSelf());
        // Leaves the management state and cancels what is left of the load, with two frames to act
        // on it, before the next row sets up its own scene.
        manager->SetState(std::make_shared<DutyState>());
        loader->TipsLoader().loadingCanceled = true;
        RunFrames(2);
    }
}

TEST_F(GameStateManagerTest, ExitedManagementStateNoLongerHearsSceneLoads) {
    MakeActive(kOtherScene);
    auto strategy = std::make_shared<CountingStrategy>();
    manager->SetState(std::make_shared<ManagementState>(strategy, false, std::string(ManagementState::GAMEPLAY_SCENE)));
    // The load begun by the management state goes on and its scene still arrives; the state that
    // asked for it has been left and must not react.
    manager->SetState(std::make_shared<DutyState>());
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == ManagementState::GAMEPLAY_SCENE; }));
    // Two more frames give a late callback the chance to show itself.
    RunFrames(2);
    EXPECT_EQ(strategy->initialized, 0);
}

TEST_F(GameStateManagerTest, MainMenuOnTheActiveMenuSceneLoadsNothingAndResetsTheCameras) {
    MakeActive(MainMenuState::MAIN_MENU_SCENE);
    const int handle = engine::SceneManager::GetActiveScene().handle();
    // The cameras are first put into the wrong state, or the checks below would pass without any
    // reset.
    cameras->SetMenuCameraActive(false);
    cameras->TurnOnOnsiteCamera();
    manager->SetState(std::make_shared<MainMenuState>());
    RunFrames(90);
    // An unchanged handle proves that the scene was not reloaded, which its name could not show.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().handle(), handle);
    EXPECT_TRUE(cameras->menuCamera->gameObject()->activeSelf());
    EXPECT_EQ(cameras->currentCamera, cameras->menuCamera);
    EXPECT_FALSE(cameras->onsiteCamera->gameObject()->activeSelf());
}

TEST_F(GameStateManagerTest, MainMenuElsewhereFadesIntoTheMenuScene) {
    MakeActive(kOtherScene);
    manager->SetState(std::make_shared<MainMenuState>());
    EXPECT_TRUE(RunUntil([] { return ActiveScene() == MainMenuState::MAIN_MENU_SCENE; }, 200));
}

TEST_F(GameStateManagerTest, DutyStateStartsTheDutyWithTheMenuCameraOff) {
    manager->SetState(std::make_shared<DutyState>());
    // The fake records each call with its argument, so this also proves that the duty was started
    // just once.
    EXPECT_EQ(duty.calls, std::vector<std::string>{"StartDuty(false)"});
    EXPECT_FALSE(cameras->menuCamera->gameObject()->activeSelf());
}

TEST_F(GameStateManagerTest, FirstStateFollowsTheStartOption) {
    struct Case {
        StartOption option;
        const char* state;  // null: none
    };
    const Case cases[] = {
        {StartOption::StartOnMainMenu, "MainMenuState"},
        {StartOption::StartOnRandomDistrict, "LoadRandomDistrictState"},
        {StartOption::StartCustom, "ManagementState"},
        {StartOption::StartSavedGame, "ManagementState"},
        {StartOption::DontStart, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.option));
        manager->SetState(nullptr);
        // Switched on again for each row, so that the row without a state can show that the camera
        // is turned off.
        cameras->SetMenuCameraActive(true);
        manager->EnterFirstState(c.option);
        if (c.state) {
            ASSERT_NE(manager->CurrentState(), nullptr);
            EXPECT_STREQ(manager->CurrentState()->Name(), c.state);
        } else {
            EXPECT_EQ(manager->CurrentState(), nullptr);
            EXPECT_FALSE(cameras->menuCamera->gameObject()->activeSelf());
        }
        // Some options begin a load; it is cancelled here so that it does not run on into the next
        // row.
        loader->TipsLoader().loadingCanceled = true;
        RunFrames(2);
    }
    // A number with no start option behind it is refused with an exception instead of leaving the
    // manager without a state.
    EXPECT_THROW(manager->EnterFirstState(static_cast<StartOption>(8)), std::out_of_range);
}

// The manager starts in the menu scene, which holds no game: the developer
// starts of the active scene wait for the gameplay scene (the five-district
// one loading it afresh), whichever scene is active.
TEST_F(GameStateManagerTest, TheDeveloperStartsOfTheActiveSceneWaitForTheGameplayScene) {
    struct Case {
        StartOption option;
        bool reload;
    };
    for (const char* active : {MainMenuState::MAIN_MENU_SCENE, ManagementState::GAMEPLAY_SCENE})
        for (const Case& c : {Case{StartOption::StartWithoutChoosingCity, false},
                              Case{StartOption::StartWithMultipleDistricts, true}}) {
            SCOPED_TRACE(std::string(active) + " " + std::to_string(static_cast<int>(c.option)));
            MakeActive(active);
            // Drops the state of the previous turn, so the one read below was made by this call.
            manager->SetState(nullptr);
            manager->EnterFirstState(c.option);
            // The cast gives null for any other kind of state, so it checks the kind as well as
            // opening the two fields to the test. Two scenes and two options make four turns.
            auto* state = dynamic_cast<ManagementState*>(manager->CurrentState());
            ASSERT_NE(state, nullptr);
            EXPECT_EQ(state->sceneToLoad, ManagementState::GAMEPLAY_SCENE);
            EXPECT_EQ(state->reload, c.reload);
            loader->TipsLoader().loadingCanceled = true;
            RunFrames(2);
        }
}

TEST_F(GameStateManagerTest, ASecondManagerDestroysItselfAndTheFirstKeepsItsState) {
    manager->SetState(std::make_shared<DutyState>());
    GameState* kept = manager->CurrentState();
    // The change of scene comes first, so the manager also has to outlive the scene it was made
    // in.
    MakeActive(kOtherScene);
    GameStateManager* again = GameStateManager::Create(StartOption::StartOnMainMenu);
    RunFrames(2);
    // Create hands back the manager that already exists; the frames run before this give the
    // surplus one time to go.
    EXPECT_EQ(again, manager);
    EXPECT_EQ(GameStateManager::instance(), manager);
    EXPECT_EQ(manager->CurrentState(), kept);
}

}  // namespace
