/*
 * Drives UpdateSystem one frame at a time and checks which registered objects tick, in what order,
 * and what is logged when something throws. Static calls queue additions and removals, and
 * FrameStep applies the queue before it ticks the categories. The same frame resets the task
 * counter first and runs a numbered series of hooks. Objects are held by raw pointer, so several
 * tests look at what happens when one is destroyed while registered or queued.
 */
#include "foundation/updates/UpdateSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"

namespace {

using Trace = std::vector<std::string>;

// The tick is counted and traced before onTick runs, so a callback that throws or destroys the
// object does not lose the record. The trace is optional.
class FakeUpdatable : public IUpdatable {
public:
    FakeUpdatable(std::string name, UpdateCategory category, Trace* trace = nullptr)
        : name(std::move(name)), category(category), trace(trace) {}
    void CustomUpdate() override {
        ++ticks;
        if (trace) trace->push_back(name);
        if (onTick) onTick();
    }
    UpdateCategory GetUpdateCategory() const override { return category; }
    std::string ToString() const override { return name; }

    std::string name;
    UpdateCategory category;
    Trace* trace;
    int ticks = 0;
    std::function<void()> onTick;
};

class UpdateSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The flag is static and one test turns it on, so every test starts by turning it off.
        UpdateSystem::checkLevelDataIsOk = false;
        system.DestroyStep();
        system.StartStep();
    }
    void TearDown() override {
        system.DestroyStep();
    }

    engine::LogCapture log;
    UpdateSystem system;
    // The hooks are static too. Starting from default ones lets a test fill in just those it
    // needs.
    SeamSwap<UpdateSystemHooks> updateSystemHooks_{UpdateSystem::hooks, UpdateSystemHooks{}};
};

TEST_F(UpdateSystemTest, SameFrameRegistrationSequencesDecideTicking) {
    enum Op { Add, Remove };
    struct Case {
        const char* name;
        bool registeredBefore;
        std::vector<Op> sameFrame;
        int ticksAfterTwoFrames;
        std::size_t listEntries;
    };
    // The operations are queued and settled together at the next frame. Remove then Add on a
    // registered object must leave one entry, not two, and Add then Remove must leave none.
    const Case cases[] = {
        {"enabled then disabled: never ticked", false, {Add, Remove}, 0, 0},
        {"enabled once: ticked every frame", false, {Add}, 2, 1},
        {"disabled then enabled: registered once", true, {Remove, Add}, 2, 1},
        {"disabled: no longer ticked", true, {Remove}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeUpdatable unit("unit", UpdateCategory::MAP_UNITS);
        if (c.registeredBefore) {
            // The addition takes effect in FrameStep, which also ticks the unit, so the count is
            // zeroed before the measured frames.
            UpdateSystem::AddUpdateable(&unit);
            system.FrameStep();
            unit.ticks = 0;
        }
        for (Op op : c.sameFrame)
            op == Add ? UpdateSystem::AddUpdateable(&unit) : UpdateSystem::RemoveUpdateable(&unit);
        system.FrameStep();
        system.FrameStep();
        EXPECT_EQ(unit.ticks, c.ticksAfterTwoFrames);
        EXPECT_EQ(system.Registered(UpdateCategory::MAP_UNITS).size(), c.listEntries);
        // The unit dies at the end of this pass. Removing it and running a frame leaves the
        // category empty for the next case.
        UpdateSystem::RemoveUpdateable(&unit);
        system.FrameStep();
    }
}

TEST_F(UpdateSystemTest, TicksCategoriesInOrderAndNeverTicksNever) {
    Trace trace;
    FakeUpdatable never("never", UpdateCategory::NEVER, &trace);
    FakeUpdatable large("large", UpdateCategory::LARGE_AREA_SIMULATION, &trace);
    FakeUpdatable map1("map1", UpdateCategory::MAP_UNITS, &trace);
    FakeUpdatable tutorial("tutorial", UpdateCategory::TUTORIAL, &trace);
    FakeUpdatable map2("map2", UpdateCategory::MAP_UNITS, &trace);
    FakeUpdatable onsite("onsite", UpdateCategory::ONSITE_UNITS, &trace);
    // The registration order mixes the categories on purpose. The trace must follow the category
    // order, with map1 before map2 because they were added in that order.
    for (FakeUpdatable* u : {&never, &large, &map1, &tutorial, &map2, &onsite})
        UpdateSystem::AddUpdateable(u);

    system.FrameStep();
    EXPECT_EQ(trace, (Trace{"tutorial", "map1", "map2", "onsite", "large"}));
    // An object in the NEVER category is still kept in the list, although it gets no ticks.
    EXPECT_EQ(system.Registered(UpdateCategory::NEVER).size(), 1u);

    UpdateSystem::RemoveUpdateable(&never);
    system.FrameStep();
    EXPECT_TRUE(system.Registered(UpdateCategory::NEVER).empty());
    EXPECT_EQ(never.ticks, 0);
}

TEST_F(UpdateSystemTest, ThrowingObjectLogsThreeEntriesEachFrameAndOthersStillTick) {
    FakeUpdatable first("first", UpdateCategory::MAP_UNITS);
    FakeUpdatable bad("bad unit", UpdateCategory::MAP_UNITS);
    FakeUpdatable after("after", UpdateCategory::MAP_UNITS);
    FakeUpdatable laterCategory("later", UpdateCategory::ONSITE_UNITS);
    bad.onTick = [] { throw std::runtime_error("boom"); };
    for (FakeUpdatable* u : {&first, &bad, &after, &laterCategory}) UpdateSystem::AddUpdateable(u);

    system.FrameStep();
    system.FrameStep();

    EXPECT_EQ(after.ticks, 2);
    EXPECT_EQ(laterCategory.ticks, 2);
    // Each of the two frames logs three errors: the exception text, the object's name and its
    // category. The throwing object stays registered, so the second frame logs them again.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 6u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Exception in custom update : bad unit"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Exception in custom update category=MAP_UNITS"));
}

TEST_F(UpdateSystemTest, ChangesMadeDuringATickApplyAtTheNextFrame) {
    Trace trace;
    FakeUpdatable a("a", UpdateCategory::TUTORIAL, &trace);
    FakeUpdatable b("b", UpdateCategory::MAP_UNITS, &trace);
    FakeUpdatable c("c", UpdateCategory::MAP_UNITS, &trace);
    UpdateSystem::AddUpdateable(&a);
    UpdateSystem::AddUpdateable(&b);
    system.FrameStep();
    trace.clear();

    // TUTORIAL ticks before MAP_UNITS, so both changes are made before b has its turn. Even so, b
    // still ticks in this frame and c waits for the next one.
    a.onTick = [&] {
        UpdateSystem::RemoveUpdateable(&b);
        UpdateSystem::AddUpdateable(&c);
        a.onTick = nullptr;
    };
    system.FrameStep();
    EXPECT_EQ(trace, (Trace{"a", "b"}));
    trace.clear();
    system.FrameStep();
    EXPECT_EQ(trace, (Trace{"a", "c"}));
}

TEST_F(UpdateSystemTest, ObjectsDestroyedWhileRegisteredAreNeverTouchedAgain) {
    // ASan turns any access to a destroyed object into a failure here.
    auto victim = std::make_unique<FakeUpdatable>("victim", UpdateCategory::MAP_UNITS);
    auto suicidal = std::make_unique<FakeUpdatable>("suicidal", UpdateCategory::MAP_UNITS);
    auto queued = std::make_unique<FakeUpdatable>("queued", UpdateCategory::MAP_UNITS);
    FakeUpdatable killer("killer", UpdateCategory::TUTORIAL);
    FakeUpdatable survivor("survivor", UpdateCategory::MAP_UNITS);
    UpdateSystem::AddUpdateable(&killer);
    UpdateSystem::AddUpdateable(victim.get());
    UpdateSystem::AddUpdateable(suicidal.get());
    UpdateSystem::AddUpdateable(&survivor);
    system.FrameStep();

    // The killer is in an earlier category, so the victim is already gone when its own turn comes
    // in the same frame.
    killer.onTick = [&] {
        victim.reset();
        killer.onTick = nullptr;
    };
    suicidal->onTick = [&] {
        suicidal.reset();
        throw std::runtime_error("died");
    };
    system.FrameStep();
    // The object died inside its own tick, so the log can no longer ask for its name and uses a
    // fixed text.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Exception in custom update : (destroyed)"));

    // Destroyed before its queued registration and removal were applied.
    UpdateSystem::AddUpdateable(queued.get());
    UpdateSystem::RemoveUpdateable(&survivor);
    UpdateSystem::AddUpdateable(&survivor);
    queued.reset();
    system.FrameStep();

    // One tick in each of the three frames: removing and adding it again within one frame costs it
    // nothing.
    EXPECT_EQ(survivor.ticks, 3);
    EXPECT_EQ(system.Registered(UpdateCategory::MAP_UNITS),
              (std::vector<IUpdatable*>{&survivor}));
    // The destroyed objects leave no empty slots behind in the underlying list either.
    EXPECT_EQ(system.UpdateObjects()[static_cast<int>(UpdateCategory::MAP_UNITS)].size(), 1u);
}

TEST_F(UpdateSystemTest, FixedUpdatesRunInOrderEvenWhenOneThrows) {
    Trace trace;
    // Each hook writes its step number, which is also the i in the logged message, so the trace
    // can be read against the log.
    UpdateSystem::hooks.resetFrameTaskCounter = [&] { trace.push_back("reset"); };
    // An empty result stands for having no camera rotation to offer.
    UpdateSystem::hooks.gameCameraRotation = [&]() -> std::optional<engine::Quaternion> {
        trace.push_back("0");
        return std::nullopt;
    };
    UpdateSystem::hooks.baseMoveTaskUpdateLines = [&] { trace.push_back("1"); };
    UpdateSystem::hooks.updateDirtyListRows = [&] {
        trace.push_back("2");
        throw std::runtime_error("rows");
    };
    UpdateSystem::hooks.compressTileTexture = [&] { trace.push_back("3"); };
    UpdateSystem::hooks.writeTileFile = [&] { trace.push_back("4"); };
    UpdateSystem::hooks.reduceTileRam = [&] { trace.push_back("5"); };
    UpdateSystem::hooks.reinforcementLabels = [&] { trace.push_back("6"); };
    UpdateSystem::hooks.checkLevelData = [&] { trace.push_back("check"); };

    system.FrameStep();
    // Step 2 threw, yet steps 3 to 6 still ran. "check" is absent because checkLevelDataIsOk is
    // false in this frame.
    EXPECT_EQ(trace, (Trace{"reset", "0", "1", "2", "3", "4", "5", "6"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Exception in custom update Bilboard or line or UpdateElementForDirtyObject i=2"));

    trace.clear();
    UpdateSystem::checkLevelDataIsOk = true;
    UpdateSystem::hooks.checkLevelData = [&] {
        trace.push_back("check");
        throw std::runtime_error("inconsistent");
    };
    system.FrameStep();
    // The level check comes after all numbered steps, and its exception is logged instead of
    // leaving FrameStep.
    EXPECT_EQ(trace.back(), "check");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "inconsistent"));
}

TEST_F(UpdateSystemTest, TaskCounterIsZeroedBeforeAnyTick) {
    int taskCounter = 7;
    int seenByTick = -1;
    FakeUpdatable unit("unit", UpdateCategory::TUTORIAL);
    unit.onTick = [&] {
        seenByTick = taskCounter;
        ++taskCounter;
    };
    // The tick raises the counter from 0 to 1, so the second frame sees 0 again only if the reset
    // runs every frame and before the ticks.
    UpdateSystem::hooks.resetFrameTaskCounter = [&] { taskCounter = 0; };
    UpdateSystem::AddUpdateable(&unit);
    system.FrameStep();
    EXPECT_EQ(seenByTick, 0);
    system.FrameStep();
    EXPECT_EQ(seenByTick, 0);
}

TEST_F(UpdateSystemTest, NullRegistrationAndCleanStatic) {
    // Null is accepted by the call and leads to a warning, not a crash.
    UpdateSystem::AddUpdateable(nullptr);
    system.FrameStep();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Attempting to add null to udate system"));

    FakeUpdatable registered("registered", UpdateCategory::MAP_UNITS);
    FakeUpdatable lost("lost", UpdateCategory::MAP_UNITS);
    UpdateSystem::AddUpdateable(&registered);
    system.FrameStep();
    UpdateSystem::AddUpdateable(&lost);
    UpdateSystem::RemoveUpdateable(&registered);
    // Clears the queue but not the registrations. The pending addition of lost is dropped, and so
    // is the pending removal of registered, which therefore ticks in both frames and ends at 2.
    UpdateSystem::CleanStatic();
    system.FrameStep();

    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "CleanStatic"));
    EXPECT_EQ(lost.ticks, 0);
    EXPECT_EQ(registered.ticks, 2);
}

TEST_F(UpdateSystemTest, ObjectWithAnInvalidCategoryIsRefused) {
    // 42 lies outside the named categories, so the log shows a question mark with the number, and
    // the object is not ticked.
    FakeUpdatable odd("odd", static_cast<UpdateCategory>(42));
    UpdateSystem::AddUpdateable(&odd);
    system.FrameStep();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No category ? (42) in update system"));
    EXPECT_EQ(odd.ticks, 0);
    // Removing an object that was refused must also pass through a frame without trouble.
    UpdateSystem::RemoveUpdateable(&odd);
    system.FrameStep();
}

}  // namespace
