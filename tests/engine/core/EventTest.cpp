/*
 * Checks whom Invoke calls, when a connection ends, and what happens if subscribers change the
 * list, throw or outlive the event. Callbacks count their calls or add to a vector that the test
 * then compares. A connection is held either by a Subscription, which cuts it on destruction, or
 * by an owning component or object. The owner tests use the engine fixture because they create and
 * destroy game objects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

struct Broadcaster {
    static Event<int> changed;  // class-level static event
};
// A static data member that is not inline needs this one definition outside the class.
Event<int> Broadcaster::changed;

TEST(Event, SubscriptionDisconnectsWhenDestroyedOrMoved) {
    Event<int> e;
    std::vector<int> got;
    {
        Subscription a = e.Subscribe([&](int v) { got.push_back(v); });
        EXPECT_EQ(e.SubscriberCount(), 1u);
        e.Invoke(1);
        // Moving hands the connection over, so the later destruction of the emptied source does
        // not cut it. Value 3 is sent after both are gone and reaches nobody.
        Subscription moved = std::move(a);
        EXPECT_FALSE(a.Connected());
        EXPECT_TRUE(moved.Connected());
        e.Invoke(2);
    }
    e.Invoke(3);
    EXPECT_THAT(got, ElementsAre(1, 2));
    EXPECT_EQ(e.SubscriberCount(), 0u);
}

TEST(Event, ChangesFromInsideInvokeFollowTheRules) {
    Event<> e;
    std::vector<std::string> calls;
    // Declared ahead of the callbacks, which capture them by reference and disconnect or assign
    // them during the call.
    Subscription late, second, third;
    Subscription first = e.Subscribe([&] {
        calls.push_back("first");
        second.Disconnect();                                               // removed: not called
        late = e.Subscribe([&] { calls.push_back("late"); });  // new: next time
    });
    second = e.Subscribe([&] { calls.push_back("second"); });
    third = e.Subscribe([&] {
        calls.push_back("third");
        third.Disconnect();  // itself: safe
    });
    e.Invoke();
    EXPECT_THAT(calls, ElementsAre("first", "third"));
    calls.clear();
    // Removed so that the second Invoke does not subscribe "late" once more.
    first.Disconnect();
    e.Invoke();
    EXPECT_THAT(calls, ElementsAre("late"));
    EXPECT_EQ(e.SubscriberCount(), 1u);
}

TEST(Event, ClearInsideInvokeStopsTheRest) {
    Event<> e;
    int calls = 0;
    auto a = e.Subscribe([&] {
        ++calls;
        e.Clear();
        // Release detaches the connection from its Subscription; otherwise the temporary would
        // disconnect it at the end of this statement.
        auto again = e.Subscribe([&] { ++calls; }).Release();  // kept, not called now
        (void)again;
    });
    auto b = e.Subscribe([&] { ++calls; });
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(b.Connected());
    // Only the subscriber added after Clear is left, which takes the count from 1 to 2.
    e.Invoke();
    EXPECT_EQ(calls, 2);
}

TEST(Event, ExceptionStopsLaterSubscribersAndLeavesEventUsable) {
    Event<> e;
    int after = 0;
    auto a = e.Subscribe([] { throw std::runtime_error("subscriber failed"); });
    auto b = e.Subscribe([&] { ++after; });
    EXPECT_THROW(e.Invoke(), std::runtime_error);
    EXPECT_EQ(after, 0);
    // With the throwing subscriber gone the next call reaches the second one, which shows that the
    // exception did not remove it.
    a.Disconnect();
    e.Invoke();
    EXPECT_EQ(after, 1);
}

TEST(Event, StaticEventOutlivedBySubscriptionAndSubscriptionOutlivingEvent) {
    std::vector<int> got;
    {
        // The event outlives this test, so a connection left behind would call into a vector that
        // no longer exists.
        auto sub = Broadcaster::changed.Subscribe([&](int v) { got.push_back(v); });
        Broadcaster::changed.Invoke(5);
    }
    Broadcaster::changed.Invoke(6);
    EXPECT_THAT(got, ElementsAre(5));
    Subscription dangling;
    {
        Event<int> shortLived;
        dangling = shortLived.Subscribe([](int) {});
    }
    EXPECT_FALSE(dangling.Connected());
    dangling.Disconnect();  // no crash after the event is gone
}

class OwnedEvents : public engine::testing::EngineFixture {};

TEST_F(OwnedEvents, OwnerDestroyedBeforeInvokeIsNotCalled) {
    struct Listener : Component {
        int hits = 0;
    };
    Event<int> e;
    auto go = GameObject::Create("listener");
    auto* l = go->AddComponent<Listener>();
    // No Subscription is kept: the connection lasts as long as its owner.
    e.Subscribe(l, [l](int) { ++l->hits; });
    auto goOwned = GameObject::Create("other");
    int goHits = 0;
    SubscriptionId id = e.Subscribe(goOwned, [&](int) { ++goHits; });
    e.Invoke(1);
    EXPECT_EQ(l->hits, 1);
    EXPECT_EQ(e.SubscriberCount(), 2u);

    Destroy(go);  // marked: not called even before the end of the frame
    e.Invoke(2);
    EXPECT_EQ(l->hits, 1);
    EXPECT_EQ(e.SubscriberCount(), 1u);
    RunFrames(1);
    e.Invoke(3);  // the listener's memory is gone now; must not be touched
    // The object-owned subscriber has seen the values 1, 2 and 3; the component-owned one saw just
    // the first.
    EXPECT_EQ(goHits, 3);

    e.Unsubscribe(id);
    e.Invoke(4);
    EXPECT_EQ(goHits, 3);
    EXPECT_EQ(e.SubscriberCount(), 0u);
}

}  // namespace
