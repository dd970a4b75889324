/*
 * Checks how scene changes are queued, applied and announced, and how the engine quits and shuts
 * down. The fixture registers three scenes that each build one root with a recorder, and turns
 * load and unload events into strings, so hooks and announcements can be compared separately. A
 * load request waits until the start of the next frame, which is why tests look at the state both
 * before and after RunFrames. Before the first load the active scene is one named "Untitled".
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "Recorder.h"

using namespace engine;
using engine::testing::Journal;
using engine::testing::Recorder;
using ::testing::ElementsAre;

namespace {

class Scenes : public engine::testing::EngineFixture {
protected:
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::vector<std::string> events;
    // Kept as members so that the callbacks, which capture the fixture, are disconnected when it
    // is destroyed; the static events live on.
    Subscription loaded, unloaded;

    void SetUp() override {
        EngineFixture::SetUp();
        for (const char* name : {"Menu", "Game", "Overlay"}) {
            // The builder runs later, when a load is applied, so it carries its own copy of the
            // name. Objects it makes without a parent must land in the scene being built, which
            // the check inside confirms.
            SceneManager::RegisterScene(name, [this, n = std::string(name)](Scene& s) {
                auto root = GameObject::Create(n + "Root");
                root->AddComponent<Recorder>(journal, n);
                EXPECT_EQ(root->scene(), &s);
            });
        }
        loaded = SceneManager::sceneLoaded.Subscribe([this](Scene& s, LoadSceneMode m) {
            events.push_back("loaded " + s.name() + (m == LoadSceneMode::Additive ? " additive" : ""));
        });
        unloaded = SceneManager::sceneUnloaded.Subscribe([this](Scene& s) { events.push_back("unloaded " + s.name()); });
    }
    static std::vector<std::string> LoadedNames() {
        std::vector<std::string> out;
        for (int i = 0; i < SceneManager::sceneCount(); ++i) out.push_back(SceneManager::GetSceneAt(i)->name());
        return out;
    }
};

TEST_F(Scenes, LoadIsAppliedAtNextFrameStartAndSingleReplacesAll) {
    SceneManager::LoadScene("Menu");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
    RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    // Built objects start and update in the frame that loads them.
    EXPECT_THAT(*journal, ElementsAre("Menu.Awake", "Menu.OnEnable", "Menu.Start", "Menu.Update", "Menu.LateUpdate"));

    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    RunFrames(1);
    EXPECT_THAT(LoadedNames(), ElementsAre("Menu", "Overlay"));
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");

    // The pointer is used again after the scene has been unloaded: the Scene object remains and
    // reports that it is no longer loaded.
    Scene* menu = SceneManager::GetSceneByName("Menu");
    SceneManager::LoadScene("Game");
    RunFrames(1);
    EXPECT_THAT(LoadedNames(), ElementsAre("Game"));
    EXPECT_FALSE(menu->IsLoaded());
    // A single load unloads the old scenes in the order they were loaded and announces the new one
    // after them.
    EXPECT_THAT(events, ElementsAre("unloaded Untitled", "loaded Menu", "loaded Overlay additive", "unloaded Menu",
                                    "unloaded Overlay", "loaded Game"));
    EXPECT_NE(std::find(journal->begin(), journal->end(), "Overlay.OnDestroy"), journal->end());
}

TEST_F(Scenes, KeptObjectsSurviveSingleLoads) {
    SceneManager::LoadScene("Menu");
    RunFrames(1);
    auto keeper = GameObject::Create("keeper");
    auto child = GameObject::Create("child", keeper->transform());
    auto doomed = GameObject::Create("doomed");
    DontDestroyOnLoad(child);  // keeps its whole root tree
    // Passing the child moves its root as well, into a separate scene that single loads spare and
    // that does not show up among the loaded names.
    EXPECT_EQ(keeper->scene(), &SceneManager::DontDestroyOnLoadScene());
    SceneManager::LoadScene("Game");
    RunFrames(1);
    EXPECT_TRUE(keeper.IsAlive());
    EXPECT_TRUE(child.IsAlive());
    EXPECT_FALSE(doomed.IsAlive());
    EXPECT_THAT(LoadedNames(), ElementsAre("Game"));
}

TEST_F(Scenes, UnknownSceneLogsErrorAndChangesNothing) {
    LogCapture cap;
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    RunFrames(1);
    // One error for each of the two calls; the asynchronous one also returns null in place of an
    // operation.
    EXPECT_EQ(cap.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(cap.Contains("Nowhere"));
    EXPECT_THAT(LoadedNames(), ElementsAre("Untitled"));
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationAllowed) {
    auto op = SceneManager::LoadSceneAsync("Game");
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;
    // Loads are applied in the order requested, so the one held back also blocks this one, and the
    // scene list stays unchanged. Once activation is allowed, both go through in the same frame.
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);  // queued behind it
    RunFrames(3);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_THAT(LoadedNames(), ElementsAre("Untitled"));
    op->allowSceneActivation = true;
    RunFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_THAT(LoadedNames(), ElementsAre("Game", "Overlay"));
}

TEST_F(Scenes, RoutineWaitsForAsyncLoad) {
    auto host = GameObject::Create("host");
    // The load replaces the scene the host was made in; without this the host and its routine
    // would be destroyed before the result is stored.
    DontDestroyOnLoad(host);
    auto* c = host->AddComponent<Recorder>(journal, "host");
    auto done = std::make_shared<bool>(false);
    auto loader = [](std::shared_ptr<bool> d) -> Routine {
        auto op = SceneManager::LoadSceneAsync("Game");
        // The routine resumes once the operation is done, by which time the new scene must already
        // be the active one.
        co_yield op;
        *d = SceneManager::GetActiveScene().name() == "Game";
    };
    c->StartRoutine(loader(done));
    EXPECT_TRUE(RunUntil([&] { return *done; }, 5));
}

TEST_F(Scenes, UnloadAndActiveScene) {
    // Both requests are applied in the same frame and in this order; the other way round, the
    // single load would remove the overlay.
    SceneManager::LoadScene("Menu");
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    RunFrames(1);
    Scene* overlay = SceneManager::GetSceneByName("Overlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(SceneManager::SetActiveScene(*overlay));
    // An object made without a parent goes to the active scene, so it is destroyed when that scene
    // is unloaded.
    auto made = GameObject::Create("inOverlay");
    EXPECT_EQ(made->scene(), overlay);

    Scene* menu = SceneManager::GetSceneByName("Menu");
    auto op = SceneManager::UnloadSceneAsync(*overlay);
    ASSERT_NE(op, nullptr);
    RunFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(made.IsAlive());
    // Unloading the active scene makes the remaining one active. The unloaded one can't be made
    // active again.
    EXPECT_EQ(&SceneManager::GetActiveScene(), menu);
    EXPECT_FALSE(SceneManager::SetActiveScene(*overlay));

    LogCapture cap;
    // The last loaded scene can't be unloaded: the request logs an error and the scene stays.
    SceneManager::UnloadSceneAsync(*menu);
    RunFrames(1);
    EXPECT_TRUE(menu->IsLoaded());
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "last loaded scene"));
}

TEST_F(Scenes, ShutdownDestroysEverythingAndQuitIsNotifiedOnce) {
    SceneManager::LoadScene("Menu");
    RunFrames(1);
    auto kept = GameObject::Create("kept");
    kept->AddComponent<Recorder>(journal, "kept");
    DontDestroyOnLoad(kept);
    int quits = 0;
    auto sub = Engine::onApplicationQuit.Subscribe([&] { ++quits; });
    Engine::Shutdown();  // no quit requested: no notification
    EXPECT_EQ(quits, 0);
    // Shutdown also destroys objects that survive scene loads.
    EXPECT_FALSE(kept.IsAlive());
    EXPECT_NE(std::find(journal->begin(), journal->end(), "kept.OnDestroy"), journal->end());
    EXPECT_NE(std::find(journal->begin(), journal->end(), "Menu.OnDestroy"), journal->end());

    Engine::RequestQuit(3);
    EXPECT_TRUE(Engine::QuitRequested());
    EXPECT_EQ(Engine::ExitCode(), 3);
    // The first call after a quit request notifies and the second does not, so the count stops at
    // 1.
    Engine::Shutdown();
    Engine::Shutdown();
    EXPECT_EQ(quits, 1);
}

TEST_F(Scenes, ObjectsMadeWhileOldSceneDiesLandInTheNewScene) {
    struct MakesOnDestroy : Component {
        // Points to a handle owned by the test, because the component itself is gone by the time
        // the test reads the result.
        Handle<GameObject>* made;
        void OnDestroy() override { *made = GameObject::Create("orphan"); }
    };
    SceneManager::LoadScene("Menu");
    RunFrames(1);
    Handle<GameObject> made;
    // Made while Menu is active, so its OnDestroy runs as Game replaces Menu. The object created
    // there must not be lost with the old scene.
    GameObject::Create("maker")->AddComponent<MakesOnDestroy>()->made = &made;
    SceneManager::LoadScene("Game");
    RunFrames(1);
    ASSERT_TRUE(made.IsAlive());
    EXPECT_EQ(made->scene(), SceneManager::GetSceneByName("Game"));
    EXPECT_THAT(LoadedNames(), ElementsAre("Game"));
}

TEST_F(Scenes, FrameEventsBracketTheFrame) {
    std::vector<std::string> order;
    SceneManager::RegisterScene("Probe", [&](Scene&) { order.push_back("build"); });
    auto b = Engine::onFrameBegin.Subscribe([&] {
        order.push_back("begin");
        // The count is 1 in the first frame, so the load is requested once and the second frame
        // shows "begin" and "end" without a "build".
        if (Time::frameCount() == 1) SceneManager::LoadScene("Probe");
    });
    auto e = Engine::onFrameEnd.Subscribe([&] { order.push_back("end"); });
    RunFrames(2);
    // A load requested in onFrameBegin applies in the same frame.
    EXPECT_THAT(order, ElementsAre("begin", "build", "end", "begin", "end"));
}

}  // namespace
