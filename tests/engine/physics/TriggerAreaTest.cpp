#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/physics/Physics.h"

namespace {

using engine::GameObject;
using engine::PlaneCollider;
using engine::TriggerArea;

class TriggerAreaTest : public engine::testing::EngineFixture {
protected:
    struct Box {
        GameObject* object;
        PlaneCollider* collider;
        TriggerArea* trigger;
    };
    Box Make(const std::string& name, float x, int layer = 0) {
        GameObject* go = GameObject::Create(name).Get();
        go->layer = layer;
        go->transform()->SetPosition({x, 0, 0});
        auto* collider = go->AddComponent<PlaneCollider>();
        collider->area = {-0.5f, -0.5f, 1, 1};
        auto* trigger = go->AddComponent<TriggerArea>();
        trigger->area = {-0.5f, -0.5f, 1, 1};
        held.push_back(trigger->Entered.Subscribe(
            [this, name](PlaneCollider* c) { events.push_back(name + "+" + c->gameObject()->name); }));
        held.push_back(trigger->Exited.Subscribe(
            [this, name](PlaneCollider* c) { events.push_back(name + "-" + c->gameObject()->name); }));
        return {go, collider, trigger};
    }
    std::vector<std::string> events;
    std::vector<engine::Subscription> held;
};

// The late phase checks every trigger once a frame against the colliders of
// that frame: entries and exits both ways, the own collider and other layers
// left out.
TEST_F(TriggerAreaTest, EachFrameEveryTriggerReportsTheCollidersThatCameAndWent) {
    Box a = Make("a", 0);
    Box b = Make("b", 0.8f);
    Make("far", 5);
    Box other = Make("other", 0.2f, 3);
    a.trigger->layerMask = engine::Physics::Mask(0);
    b.trigger->layerMask = engine::Physics::Mask(0);
    RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a+b", "b+a", "other+a", "other+b"}));
    events.clear();
    RunFrames(3);
    EXPECT_TRUE(events.empty()) << "no change, no event";
    b.object->transform()->SetPosition({3, 0, 0});
    RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a-b", "b-a", "other-b"}));
    (void)other;
}

// An event that switches a trigger or a collider off within the same pass
// leaves no later event from that trigger or about that collider.
TEST_F(TriggerAreaTest, WhatAnEarlierEventSwitchedOffIsLeftOutOfTheRestOfThePass) {
    Box a = Make("a", 0);
    Make("c", -0.5f);
    Box b = Make("b", 0.5f);
    Make("d", 1.2f);
    held.push_back(a.trigger->Entered.Subscribe([&b](PlaneCollider*) {
        b.trigger->SetEnabled(false);
        b.collider->SetEnabled(false);
    }));
    RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a+c", "a+b", "c+a"}));
}

// A trigger whose mask an event of the pass widens (or one that looks at a
// layer no other trigger does) gets the colliders of that layer from the next
// frame on, never loses them.
TEST_F(TriggerAreaTest, ALayerAMaskTakesUpInThePassComesInTheNextFrame) {
    Box a = Make("a", 0);
    Box b = Make("b", 0.5f);
    Box c = Make("c", 0.2f, 3);
    a.trigger->layerMask = engine::Physics::Mask(0);
    b.trigger->layerMask = engine::Physics::Mask(0);
    c.trigger->layerMask = engine::Physics::Mask(0);
    held.push_back(a.trigger->Entered.Subscribe([&b](PlaneCollider*) { b.trigger->layerMask = engine::Physics::kAllLayers; }));
    RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a+b", "b+a", "c+a", "c+b"}));
    events.clear();
    RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"b+c"}));
}

// After an engine reset the frame count starts again; the first frame of the
// new run is checked even when the last run stopped at that same count.
TEST_F(TriggerAreaTest, TheFirstFrameAfterAResetIsChecked) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        events.clear();
        held.clear();
        Make("a", 0);
        Make("b", 0.5f);
        RunFrames(1);
        EXPECT_EQ(events, (std::vector<std::string>{"a+b", "b+a"}));
        engine::Engine::Reset();
        engine::Time::SetFixedStep(kStep);
    }
}

// The pass looks only at colliders near each trigger and on a layer some
// trigger asks for; what it reports must be what a scan of every collider
// finds, in the same order, over random sets of small, wide, mirrored and
// point colliders on several layers, as they move. The triggers' masks: some
// of every layer, or only ever layer 1 or 2 (colliders of layer 0 then stand
// among them and none may be reported).
TEST_F(TriggerAreaTest, ThePassFindsWhatAScanOfEveryColliderFinds) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-20, 20), size(-1.5f, 1.5f), unit(0, 1);
    const auto anyOrOne = [&] { return unit(random) < 0.5f ? engine::Physics::kAllLayers : engine::Physics::Mask(1); };
    const auto oneOrTwo = [&] { return engine::Physics::Mask(unit(random) < 0.7f ? 1 : 2); };
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const bool singleLayers = round >= 4;
        std::vector<PlaneCollider*> colliders;
        std::vector<TriggerArea*> triggers;
        for (int i = 0; i < 300; ++i) {
            GameObject* go = GameObject::Create("c").Get();
            go->layer = static_cast<int>(unit(random) * 3);
            go->transform()->SetPosition({place(random), 0, place(random)});
            auto* collider = go->AddComponent<PlaneCollider>();
            const float kind = unit(random);
            if (kind < 0.03f)
                collider->area = {-30, -30, 60, 60};  // a map-wide plane
            else if (kind < 0.08f)
                collider->area = {0, 0, 0, 0};
            else
                collider->area = {0, 0, size(random), size(random)};
            colliders.push_back(collider);
            if (unit(random) < 0.2f) {
                auto* own = go->AddComponent<TriggerArea>();
                own->area = {-0.5f, -0.5f, 1, 1};
                if (singleLayers) own->layerMask = oneOrTwo();
                triggers.push_back(own);
            }
        }
        for (int i = 0; i < 60; ++i) {
            GameObject* go = GameObject::Create("t").Get();
            go->transform()->SetPosition({place(random), 0, place(random)});
            auto* trigger = go->AddComponent<TriggerArea>();
            trigger->area = {0, 0, size(random) * 3, size(random) * 3};
            trigger->layerMask = singleLayers ? oneOrTwo() : anyOrOne();
            triggers.push_back(trigger);
        }
        // Each trigger's events of a frame: what left, in the order it was
        // inside, then what came, in the order it is inside now.
        std::vector<std::vector<std::pair<char, PlaneCollider*>>> heard(triggers.size());
        std::vector<std::vector<PlaneCollider*>> before(triggers.size());
        std::vector<engine::Subscription> listening;
        for (std::size_t t = 0; t < triggers.size(); ++t) {
            listening.push_back(triggers[t]->Entered.Subscribe([&heard, t](PlaneCollider* c) { heard[t].push_back({'+', c}); }));
            listening.push_back(triggers[t]->Exited.Subscribe([&heard, t](PlaneCollider* c) { heard[t].push_back({'-', c}); }));
        }
        for (int step = 0; step < 4; ++step) {
            for (auto& h : heard) h.clear();
            RunFrames(1);
            for (std::size_t t = 0; t < triggers.size(); ++t) {
                TriggerArea* trigger = triggers[t];
                std::vector<PlaneCollider*> expected;
                for (PlaneCollider* c : engine::Physics::OverlapRect(trigger->WorldRect(), trigger->layerMask))
                    if (c->gameObject() != trigger->gameObject()) expected.push_back(c);
                std::vector<PlaneCollider*> found;
                for (const auto& h : trigger->Inside()) found.push_back(h.Get());
                ASSERT_EQ(found, expected);
                std::vector<std::pair<char, PlaneCollider*>> events;
                for (PlaneCollider* c : before[t])
                    if (std::find(expected.begin(), expected.end(), c) == expected.end()) events.push_back({'-', c});
                for (PlaneCollider* c : expected)
                    if (std::find(before[t].begin(), before[t].end(), c) == before[t].end()) events.push_back({'+', c});
                ASSERT_EQ(heard[t], events) << "trigger " << t << " at step " << step;
                before[t] = expected;
            }
            // Nothing moves before the last frame: nothing comes or goes in it.
            if (step == 2) continue;
            for (PlaneCollider* c : colliders)
                if (unit(random) < 0.5f)
                    c->transform()->SetPosition({place(random), 0, place(random)});
        }
        engine::Engine::Reset();
        engine::Time::SetFixedStep(kStep);
    }
}

}  // namespace
