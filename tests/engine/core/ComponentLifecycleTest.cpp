/*
 * Steps real game objects frame by frame and checks which lifecycle hooks run, in what order and
 * on which components. Most tests attach recorders that append "id.Hook" strings to one shared
 * journal, advance with RunFrames and compare the whole journal, so a missing, extra or reordered
 * hook fails. Clearing the journal after a first frame drops the one-time Awake, OnEnable and
 * Start entries and leaves what the next frame does. Changes in the middle of a frame are injected
 * through a recorder's onUpdate or through small components defined here. The remaining tests
 * cover component lookup, handles and exceptions thrown by hooks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "Recorder.h"

using namespace engine;
using engine::testing::Journal;
using engine::testing::Recorder;
using ::testing::ElementsAre;

namespace {

// Gives each test one journal. Recorders hold shared references to it, so it stays valid for hooks
// that run after the fixture's own member is gone.
class Lifecycle : public engine::testing::EngineFixture {
protected:
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    // All recorders of a test write to the same journal, which is what makes the order between
    // different components visible.
    Recorder* Add(Handle<GameObject> go, const std::string& id) { return go->AddComponent<Recorder>(journal, id); }
};

// Awake and OnEnable run inside AddComponent, before any frame. Start runs once, ahead of the
// first Update, so two frames give one Start and two Update and LateUpdate pairs.
TEST_F(Lifecycle, HooksRunInOrderAcrossFramesAndDestruction) {
    auto go = GameObject::Create("a");
    Add(go, "a");
    EXPECT_THAT(*journal, ElementsAre("a.Awake", "a.OnEnable"));
    RunFrames(2);
    Destroy(go);
    // The handle reports the object dead at once, while OnDisable and OnDestroy are still to come.
    // The third frame adds just those two entries and no further Update.
    EXPECT_FALSE(go.IsAlive());
    RunFrames(1);
    EXPECT_THAT(*journal, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                                      "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
}

// Kinds of components for the phases: one with only the base's hooks, one
// with its own Update, one with its own LateUpdate, and a subclass that
// overrides nothing and runs its parent's Update.
struct Quiet : Component {};
// Has no Start, Awake or other noted hook, so a lone ".Update" entry is all it can add to the
// journal.
struct Updating : Component {
    Updating(std::shared_ptr<Journal> j, std::string id) : journal(std::move(j)), name(std::move(id)) {}
    void Update() override { journal->push_back(name + ".Update"); }
    std::shared_ptr<Journal> journal;
    std::string name;
};
struct LateOnly : Component {
    LateOnly(std::shared_ptr<Journal> j, std::string id) : journal(std::move(j)), name(std::move(id)) {}
    void LateUpdate() override { journal->push_back(name + ".LateUpdate"); }
    std::shared_ptr<Journal> journal;
    std::string name;
};
struct InheritsUpdate : Updating {
    using Updating::Updating;
};

// Each phase runs, in creation order, every component whose class (or a
// parent class) gives it that hook, among components that give it none;
// destroyed ones drop out and later ones still run.
TEST_F(Lifecycle, EachPhaseRunsTheHooksComponentsHaveInCreationOrder) {
    auto go = GameObject::Create("a");
    go->AddComponent<Quiet>();
    // Created before the updating components on purpose of the check: its entry must still come
    // after all Update entries, because the phases run one after the other over all components.
    go->AddComponent<LateOnly>(journal, "late");
    go->AddComponent<Quiet>();
    auto* first = go->AddComponent<Updating>(journal, "first");
    Add(go, "both");
    go->AddComponent<InheritsUpdate>(journal, "inherits");
    go->AddComponent<Quiet>();
    RunFrames(1);
    // The first frame also records the recorder's Awake, OnEnable and Start; without the clear
    // they would precede the expected list.
    journal->clear();
    RunFrames(1);
    EXPECT_THAT(*journal, ElementsAre("first.Update", "both.Update", "inherits.Update", "late.LateUpdate",
                                      "both.LateUpdate"));
    Destroy(first);
    // This frame removes the destroyed component before a new one is added, so the next check
    // covers both a gap left in the order and an addition after it.
    RunFrames(1);
    journal->clear();
    auto other = GameObject::Create("b");
    other->AddComponent<Updating>(journal, "new");
    RunFrames(1);
    EXPECT_THAT(*journal, ElementsAre("both.Update", "inherits.Update", "new.Update", "late.LateUpdate",
                                      "both.LateUpdate"));
}

// A component added under an inactive parent gets no hooks until the parent is activated, even
// though the child's own flag is set. Awake and OnEnable then run inside SetActive, before another
// frame.
TEST_F(Lifecycle, InactiveObjectDefersAwakeUntilActivation) {
    auto parent = GameObject::Create("p");
    parent->SetActive(false);
    auto child = GameObject::Create("c", parent->transform());
    Recorder* r = Add(child, "c");
    RunFrames(1);
    EXPECT_TRUE(journal->empty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    parent->SetActive(true);
    EXPECT_THAT(*journal, ElementsAre("c.Awake", "c.OnEnable"));
    r->SetEnabled(false);
    RunFrames(1);  // disabled: no Start, no Update
    r->SetEnabled(true);
    RunFrames(1);
    // Start was still pending when the component was disabled, so it waits for the first frame in
    // which the component is enabled. Enabling again repeats OnEnable but not Awake.
    EXPECT_THAT(*journal, ElementsAre("c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable", "c.Start", "c.Update",
                                      "c.LateUpdate"));
}

TEST_F(Lifecycle, DisabledComponentStillAwakesButDoesNotEnable) {
    auto go = GameObject::Create("a");
    go->SetActive(false);
    Recorder* r = Add(go, "a");
    // Disabled while the object is still inactive, so Awake has not run yet. Activation then gives
    // Awake alone, since Awake depends on the object and OnEnable also on the component.
    r->SetEnabled(false);
    go->SetActive(true);
    RunFrames(1);
    EXPECT_THAT(*journal, ElementsAre("a.Awake"));
    // Destroyed without ever being enabled: OnDestroy but no OnDisable.
    Destroy(r);
    RunFrames(1);
    EXPECT_THAT(*journal, ElementsAre("a.Awake", "a.OnDestroy"));
}

// OnDestroy is paired with Awake: a component whose object was inactive from before it was added
// until its destruction has had neither.
TEST_F(Lifecycle, NeverAwakenedComponentGetsNoOnDestroy) {
    auto go = GameObject::Create("a");
    go->SetActive(false);
    Add(go, "a");
    Destroy(go);
    RunFrames(1);
    EXPECT_TRUE(journal->empty());
}

TEST_F(Lifecycle, ObjectDestroyedDuringAnotherUpdateIsNotTouchedAgain) {
    // The killer is created first so that its Update comes before the victim's in the same frame;
    // the victim's pending hooks are then the ones that must be skipped.
    auto killer = GameObject::Create("killer");
    auto victim = GameObject::Create("victim");
    Recorder* k = Add(killer, "k");
    Add(victim, "v");
    Add(victim, "v2");
    RunFrames(1);
    journal->clear();
    k->onUpdate = [&](Recorder&) { Destroy(victim); };
    RunFrames(1);
    // Neither v nor v2 gets Update or LateUpdate after the mark. Their teardown follows
    // k.LateUpdate, and both components are disabled before the first OnDestroy runs.
    EXPECT_THAT(*journal, ElementsAre("k.Update", "k.LateUpdate", "v.OnDisable", "v2.OnDisable", "v.OnDestroy",
                                      "v2.OnDestroy"));
    EXPECT_FALSE(victim.IsAlive());
    EXPECT_EQ(victim.Get(), nullptr);
}

// Recorder b shares the object with a and comes after it, so its Update is still pending when a
// destroys the object. It is skipped along with both LateUpdate calls.
TEST_F(Lifecycle, ObjectDestroyingItselfInUpdateSkipsItsLaterHooks) {
    auto go = GameObject::Create("self");
    Recorder* a = Add(go, "a");
    Add(go, "b");
    RunFrames(1);
    journal->clear();
    a->onUpdate = [](Recorder& self) {
        Destroy(self.gameObject());
        // Still usable until the end of the frame.
        EXPECT_EQ(self.gameObject()->name, "self");
        EXPECT_TRUE(self.IsDestroyed());
    };
    RunFrames(1);
    EXPECT_THAT(*journal, ElementsAre("a.Update", "a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"));
}

// Deactivation takes effect inside the call: s.OnDisable stands between f.Update and f.LateUpdate,
// whereas the hooks of a destroyed object wait for the end of the frame. The second object is
// alive but gets no Update or LateUpdate that frame.
TEST_F(Lifecycle, DeactivationDuringUpdateStopsLaterHooksThatFrame) {
    auto first = GameObject::Create("first");
    auto second = GameObject::Create("second");
    Recorder* f = Add(first, "f");
    Add(second, "s");
    RunFrames(1);
    journal->clear();
    f->onUpdate = [&](Recorder&) { second->SetActive(false); };
    RunFrames(1);
    EXPECT_THAT(*journal, ElementsAre("f.Update", "s.OnDisable", "f.LateUpdate"));
}

// The new component awakes inside the running Update, hence before a.LateUpdate, but joins no
// phase of that frame. In the next frame its Start comes ahead of all Update calls, even that of
// the older component.
TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    auto go = GameObject::Create("a");
    Recorder* a = Add(go, "a");
    RunFrames(1);
    journal->clear();
    a->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        Add(go, "late");
    };
    RunFrames(2);
    EXPECT_THAT(*journal, ElementsAre("a.Update", "late.Awake", "late.OnEnable", "a.LateUpdate", "late.Start",
                                      "a.Update", "late.Update", "a.LateUpdate", "late.LateUpdate"));
}

TEST_F(Lifecycle, ManyDestructionsAndAdditionsInOneFrameStaySanitizerClean) {
    std::vector<Handle<GameObject>> objs;
    for (int i = 0; i < 50; ++i) {
        objs.push_back(GameObject::Create("o" + std::to_string(i)));
        Add(objs.back(), std::to_string(i));
    }
    RunFrames(1);
    // Every object destroys its successor and spawns a child of a doomed object.
    for (int i = 0; i < 50; ++i) {
        auto* r = objs[static_cast<std::size_t>(i)]->GetComponent<Recorder>();
        // The index is captured by value because each callback runs after the loop has ended; the
        // vector is captured by reference and outlives the frames run below.
        r->onUpdate = [&, i](Recorder&) {
            // The modulo closes the ring: object 49 has object 0 as its successor.
            auto& next = objs[static_cast<std::size_t>((i + 1) % 50)];
            // The successor may already have been destroyed in an earlier frame, and a dead handle
            // must not be followed.
            if (next) {
                auto child = GameObject::Create("child", next->transform());
                Add(child, "child");
                Destroy(next);
            }
        };
    }
    RunFrames(3);
    // Updates run in creation order, so 0 destroys 1 before 1 can act, 2 destroys 3, and so on up
    // to 48 and 49. The 25 even ones remain, as 49 never reaches 0. The bounds below ask for less:
    // some gone and some left.
    int alive = 0;
    for (auto& h : objs) alive += h.IsAlive() ? 1 : 0;
    EXPECT_GT(alive, 0);
    EXPECT_LT(alive, 50);
}

TEST_F(Lifecycle, GetComponentFindsTypesAndSkipsDestroyed) {
    struct Other : Component {};
    auto go = GameObject::Create("a");
    auto child = GameObject::Create("child", go->transform());
    Recorder* r1 = Add(go, "1");
    Recorder* r2 = Add(go, "2");
    Other* o = child->AddComponent<Other>();
    // With two matches on one object the first added is returned.
    EXPECT_EQ(go->GetComponent<Recorder>(), r1);
    EXPECT_EQ(go->GetComponents<Recorder>().size(), 2u);
    EXPECT_EQ(go->GetComponent<Other>(), nullptr);
    EXPECT_EQ(go->GetComponentInChildren<Other>(), o);
    // A lookup made from a component searches that component's own object and can return the
    // component itself.
    EXPECT_EQ(r1->GetComponent<Recorder>(), r1);
    child->SetActive(false);
    // An inactive child is left out by default; passing true brings it back.
    EXPECT_EQ(go->GetComponentInChildren<Other>(), nullptr);
    EXPECT_EQ(go->GetComponentInChildren<Other>(true), o);
    Destroy(r1);
    // No frame has run since Destroy, so lookups skip a component as soon as it is marked. The
    // result moves on to the second recorder.
    EXPECT_EQ(go->GetComponent<Recorder>(), r2);
    // Asking for the base type matches derived components too. One is left, r2, which also shows
    // that the object's transform is not counted here.
    EXPECT_EQ(go->GetComponents<Component>().size(), 1u);
}

// Depth first in sibling order, each object's own first; an inactive object
// hides its whole branch, also from a search that starts below it, unless
// inactive ones are asked for; destroyed components are left out.
TEST_F(Lifecycle, GetComponentsInChildrenWalksDepthFirstPastInactiveBranches) {
    struct Part : Component {
        explicit Part(std::string n) : name(std::move(n)) {}
        std::string name;
    };
    auto root = GameObject::Create("root");
    auto a = GameObject::Create("a", root->transform());
    auto a1 = GameObject::Create("a1", a->transform());
    auto b = GameObject::Create("b", root->transform());
    auto b1 = GameObject::Create("b1", b->transform());
    root->AddComponent<Part>("root");
    a->AddComponent<Part>("a");
    // Sits between two live parts, so leaving it out must not end the walk or disturb the order of
    // the part after it.
    Part* gone = a->AddComponent<Part>("a-gone");
    a->AddComponent<Part>("a'");
    a1->AddComponent<Part>("a1");
    b->AddComponent<Part>("b");
    b1->AddComponent<Part>("b1");
    Destroy(gone);
    // Only b's own flag is cleared. Its child b1 keeps its flag and is hidden through its parent,
    // which is why b1 also serves as a starting point below.
    b->SetActive(false);
    // Compares names instead of pointers, so a failure prints readable lists.
    const auto names = [](const std::vector<Part*>& parts) {
        std::vector<std::string> out;
        for (const Part* p : parts) out.push_back(p->name);
        return out;
    };
    struct Case {
        Handle<GameObject> from;
        bool includeInactive;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {root, false, {"root", "a", "a'", "a1"}},
        {root, true, {"root", "a", "a'", "a1", "b", "b1"}},
        {b1, false, {}},
        {b1, true, {"b1"}},
        {a, false, {"a", "a'", "a1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(c.from->GetComponentsInChildren<Part>(c.includeInactive)), c.expected)
            << c.from->name << (c.includeInactive ? " with inactive ones" : "");
}

TEST_F(Lifecycle, ExceptionInHookIsLoggedAndOthersStillRun) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom in update"); }
    };
    auto go = GameObject::Create("a");
    // Added before the recorder so that the exception comes first; if it escaped the update phase,
    // "after.Update" would never be recorded.
    go->AddComponent<Thrower>();
    Add(go, "after");
    // Set up before the frame, as the message is logged while the frame runs.
    LogCapture cap;
    RunFrames(1);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "boom in update"));
    EXPECT_NE(std::find(journal->begin(), journal->end(), "after.Update"), journal->end());
}

TEST_F(Lifecycle, HandlesCompareHashAndDieWithTheirObject) {
    auto go = GameObject::Create("a");
    Recorder* r = Add(go, "a");
    Handle<Recorder> hr(r);
    // A handle converts to one of a base type without a cast, and Cast goes back to the derived
    // type with the same object behind it.
    Handle<Component> hc = hr;
    Handle<GameObject> same(go.Get());
    EXPECT_EQ(go, same);
    // Handles that compare equal must hash equal, or they would not find each other as keys in
    // hashed containers.
    EXPECT_EQ(std::hash<Handle<GameObject>>()(go), std::hash<Handle<GameObject>>()(same));
    EXPECT_TRUE(hc == hr);
    EXPECT_EQ(hc.Cast<Recorder>().Get(), r);
    EXPECT_FALSE(Handle<GameObject>().IsAlive());
    Destroy(go);
    // Marked at once: the component's handle reports it gone too.
    EXPECT_FALSE(hr);
    EXPECT_EQ(hc.Get(), nullptr);
    RunFrames(1);
    EXPECT_FALSE(go.IsAlive());
    // Equality still holds after the object has been removed, so a handle kept as a key keeps its
    // identity although Get now returns null.
    EXPECT_EQ(go, same);
}

}  // namespace

namespace {

// Destroys its target through a handle from inside a hook, and adds a
// component to another object from its Start.
struct Spawner : Component {
    Handle<GameObject> target;
    std::shared_ptr<Journal> journal;
    // Start comes before Update in the same frame, so the target is still alive here and is
    // destroyed later in that frame.
    void Start() override {
        target->AddComponent<Recorder>(journal, "spawned");
    }
    void Update() override { Destroy(target); }
};

class LifecycleFromHooks : public engine::testing::EngineFixture {};

TEST_F(LifecycleFromHooks, ComponentAddedInStartWaitsAndHandleDestroyWorks) {
    auto journal = std::make_shared<Journal>();
    auto target = GameObject::Create("target");
    auto go = GameObject::Create("spawner");
    auto* s = go->AddComponent<Spawner>();
    // AddComponent has already run Awake, but Start waits for the first frame, so fields set here
    // are in place before the hooks read them.
    s->target = target;
    s->journal = journal;
    RunFrames(1);
    // Added during the start phase: awake at once, but no Start or Update
    // until the next frame; the spawner's Update destroyed its object.
    EXPECT_THAT(*journal, ElementsAre("spawned.Awake", "spawned.OnEnable", "spawned.OnDisable", "spawned.OnDestroy"));
    EXPECT_FALSE(target.IsAlive());
}

}  // namespace
