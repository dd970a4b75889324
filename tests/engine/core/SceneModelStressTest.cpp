// Random structural changes made from inside hooks, routines and event
// callbacks, frame after frame. Under the address sanitizer this finds use of
// freed objects; the checks find hooks that reach objects they must not.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

struct World {
    std::mt19937 rng;
    std::vector<Handle<GameObject>> objects;
    Event<int> shout;
    int violations = 0;
    int actions = 0;

    explicit World(unsigned seed) : rng(seed) {}
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    GameObject* Any() {
        std::erase_if(objects, [](const Handle<GameObject>& h) { return !h.IsAlive(); });
        return objects.empty() ? nullptr : objects[static_cast<std::size_t>(Pick(static_cast<int>(objects.size())))].Get();
    }
    void Act();
};

struct Chaos : Component {
    World* world;
    explicit Chaos(World* w) : world(w) {}
    void Check(bool needEnabled) {
        if (IsDestroyed() || !gameObject()->activeInHierarchy() || (needEnabled && !isActiveAndEnabled()))
            ++world->violations;
    }
    void Awake() override {
        // Callbacks reach inactive listeners too, but never destroyed ones.
        world->shout.Subscribe(this, [this](int) { world->violations += IsDestroyed() ? 1 : 0; });
    }
    void Update() override {
        Check(true);
        world->Act();
    }
    void LateUpdate() override {
        Check(true);
        if (world->Pick(4) == 0) world->Act();
    }
    void OnDestroy() override {
        if (world->Pick(8) == 0) world->Act();
    }
};

Routine Wander(World* w, Chaos* self, int steps) {
    // Checked only after a wait: within its own step a routine may outlive the
    // changes it makes.
    for (int i = 0; i < steps; ++i) {
        co_yield nullptr;
        self->Check(false);
        if (w->Pick(3) == 0) w->Act();
        if (w->Pick(5) == 0) co_yield Wander(w, self, 2);
    }
}

Chaos* Spawn(World& w, Transform* parent) {
    auto go = GameObject::Create("chaos", parent);
    w.objects.push_back(go);
    return go->AddComponent<Chaos>(&w);
}

void World::Act() {
    ++actions;
    if (actions > 200000) return;  // bounds a run whose hooks keep acting
    GameObject* go = Any();
    if (!go) {
        Spawn(*this, nullptr);
        return;
    }
    switch (Pick(10)) {
        case 0:
            Spawn(*this, Pick(2) ? go->transform() : nullptr);
            break;
        case 1:
            Destroy(go);
            break;
        case 2:
            if (auto* c = go->GetComponent<Chaos>()) Destroy(c);
            break;
        case 3:
            go->SetActive(!go->activeSelf());
            break;
        case 4:
            if (GameObject* other = Any()) go->transform()->SetParent(Pick(3) ? other->transform() : nullptr, Pick(2));
            break;
        case 5:
            if (auto* c = go->GetComponent<Chaos>()) c->SetEnabled(!c->enabled());
            break;
        case 6:
            if (auto* c = go->GetComponent<Chaos>(); c && go->activeInHierarchy())
                c->StartRoutine(Wander(this, c, 1 + Pick(6)));
            break;
        case 7:
            if (auto* c = go->GetComponent<Chaos>()) c->StopAllRoutines();
            break;
        case 8:
            shout.Invoke(1);
            break;
        default:
            go->AddComponent<Chaos>(this);
            break;
    }
}

class SceneModelStress : public engine::testing::EngineFixture {};

TEST_F(SceneModelStress, RandomChangesFromHooksNeverReachDeadOrInactiveObjects) {
    Log::SetStdoutEnabled(false);  // refused reparentings are expected and many
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        Engine::Reset();
        World w(seed);
        for (int i = 0; i < 20; ++i) Spawn(w, nullptr);
        for (int frame = 0; frame < 200; ++frame) {
            Engine::Frame();
            w.Any();  // drops dead handles
            while (w.objects.size() < 30) Spawn(w, nullptr);
        }
        EXPECT_EQ(w.violations, 0) << "seed " << seed;
        EXPECT_GT(w.actions, 3000) << "seed " << seed;
        Engine::Reset();
    }
    Log::SetStdoutEnabled(true);
}

}  // namespace
