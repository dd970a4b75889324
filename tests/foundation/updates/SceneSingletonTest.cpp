/*
 * Checks the rule that a scene holds one registered copy of a SceneSingleton: the first to run its
 * creation step takes the place, and a later one destroys its own object. The tests create copies
 * on game objects, then run frames so that delayed destruction steps get their chance to disturb
 * the registration. The last test applies the same rule to RoutineRunner and its running routines.
 */
#include "foundation/updates/SceneSingleton.h"

#include <gtest/gtest.h>

#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "foundation/updates/RoutineRunner.h"

namespace {

// Counts how often the set-up hook ran. It is shared by all tests here, so SetUp of the fixture
// zeroes it.
int setUps = 0;

class Manager : public SceneSingleton<Manager> {
protected:
    void InitializeSingleton() override {
        ++setUps;
        // The instance is stored before the hook runs.
        EXPECT_EQ(Manager::instance(), this);
    }
};

class SceneSingletonTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        setUps = 0;
    }
    // On an active object the creation step runs inside AddComponent, so the copy is registered or
    // rejected before this returns.
    static Manager* Make(const char* name) { return engine::GameObject::Create(name)->AddComponent<Manager>(); }
};

TEST_F(SceneSingletonTest, SecondCopyDestroysItsObjectAndFirstKeepsItsPlace) {
    Manager* first = Make("first");
    auto secondObject = engine::GameObject::Create("second");
    secondObject->AddComponent<Manager>();

    EXPECT_EQ(Manager::instance(), first);
    EXPECT_FALSE(secondObject.IsAlive());
    // Lets the rejected copy's destruction step run, which must leave the first one registered.
    RunFrames(1);
    EXPECT_EQ(Manager::instance(), first);
    EXPECT_EQ(setUps, 1);
}

TEST_F(SceneSingletonTest, DestroyingTheRegisteredCopyFreesThePlaceForTheNext) {
    Manager* first = Make("first");
    engine::Object::Destroy(first->gameObject());
    // Counts as absent at once, before its destruction step ran.
    EXPECT_EQ(Manager::instance(), nullptr);
    Manager* replacement = Make("replacement");
    EXPECT_EQ(Manager::instance(), replacement);
    RunFrames(1);  // the first copy's destruction step must not clear the newcomer
    EXPECT_EQ(Manager::instance(), replacement);
    EXPECT_EQ(setUps, 2);

    engine::Object::Destroy(replacement->gameObject());
    RunFrames(1);
    engine::LogCapture log;
    // With no copy registered, getInstance returns null and also logs an error.
    EXPECT_EQ(Manager::getInstance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UNINITIALIZED ACESSS"));
}

TEST_F(SceneSingletonTest, CopyActivatedLaterWaitsForItsCreationStep) {
    auto later = engine::GameObject::Create("later");
    later->SetActive(false);
    // The object is inactive, so no creation step runs and the place stays free for the copy made
    // next.
    Manager* dormant = later->AddComponent<Manager>();
    Manager* registered = Make("registered");
    EXPECT_EQ(Manager::instance(), registered);
    // Activation runs the delayed creation step, which finds the place taken, so this copy is
    // destroyed and its set-up hook is not called.
    later->SetActive(true);
    EXPECT_EQ(Manager::instance(), registered);
    EXPECT_TRUE(dormant->IsDestroyed());
    EXPECT_EQ(setUps, 1);
}

// The pointer is taken by value, so the coroutine shares ownership of the counter for as long as
// it exists.
engine::Routine CountFrames(std::shared_ptr<int> frames) {
    for (;;) {
        ++*frames;
        co_yield nullptr;
    }
}

TEST_F(SceneSingletonTest, RoutinesOnTheRegisteredRunnerSurviveASecondCopy) {
    RoutineRunner* runner = engine::GameObject::Create("runner")->AddComponent<RoutineRunner>();
    auto frames = std::make_shared<int>(0);
    engine::RoutineHandle handle = RoutineRunner::instance()->StartRoutine(CountFrames(frames));
    engine::GameObject::Create("second runner")->AddComponent<RoutineRunner>();
    RunFrames(3);
    EXPECT_EQ(RoutineRunner::instance(), runner);
    // One count comes from StartRoutine, which runs up to the first yield, and three from the
    // frames.
    EXPECT_EQ(*frames, 4);
    runner->StopRoutine(handle);
    runner->StopRoutine(handle);  // already stopped: no effect
    RunFrames(1);
    EXPECT_EQ(*frames, 4);
}

}  // namespace
