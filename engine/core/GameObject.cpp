/*
 * Builds, activates, moves and destroys game objects and their components, and runs the frame's
 * phases over them. World owns the objects through w.objects, while scenes and parents hold raw
 * pointers, so links must be cut before an object is erased. Activation changes go through
 * UpdateComponentState, which picks the hooks to call and queues Start. Destruction has two steps:
 * MarkDestroyed makes things unusable, then the Now functions run the last hooks and free the
 * memory. Hooks may change the lists being walked, so walks use snapshots, swapped-out lists or
 * indices, and life blocks tell which entries still count.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/SubtreeChanges.h"
#include "engine/core/Time.h"
#include "engine/core/detail/Guard.h"
#include "engine/core/detail/World.h"
#include "engine/log/Log.h"

namespace engine {

using detail::SceneGraph;
using detail::W;

GameObject::GameObject(std::string n) : name(std::move(n)) {}
GameObject::~GameObject() = default;

Handle<GameObject> GameObject::Create(std::string name) {
    detail::World& w = W();
    // While w.building is set, new objects land in that scene; otherwise they go to the active
    // scene, which is made if there is none.
    return SceneGraph::NewObject(std::move(name), w.building ? w.building : SceneGraph::EnsureActive(), nullptr);
}

Handle<GameObject> GameObject::Create(std::string name, Scene& scene) {
    if (!scene.IsLoaded()) {
        Log::Error("GameObject::Create: scene '" + scene.name() + "' is not loaded; using the active scene");
        return Create(std::move(name));
    }
    return SceneGraph::NewObject(std::move(name), &scene, nullptr);
}

Handle<GameObject> GameObject::Create(std::string name, Transform* parent) {
    if (!parent) return Create(std::move(name));
    return SceneGraph::NewObject(std::move(name), parent->gameObject()->scene(), parent);
}

// One inactive object anywhere up the chain is enough for false. The answer is not stored, so each
// call costs a walk to the root.
bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    SceneGraph::RefreshSubtree(this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    // A component added to a dying object dies with it, without hooks.
    if (IsDestroyed()) raw->life_->destroying = true;
    components_.push_back(std::move(c));
    ++componentsAdded_;
    SubtreeChanges::Changed(&transform_);
    // Every component enters both phases; the first call of a base hook takes
    // it out of that phase for good (see Component::Update).
    W().updaters.push_back({raw, raw->life_});
    W().lateUpdaters.push_back({raw, raw->life_});
    // Comes last, because Awake and OnEnable can run inside this call and need the component owned
    // by its object, with gameObject_ set.
    SceneGraph::UpdateComponentState(raw);
}

bool GameObject::Marked(const Component* c) { return c->IsDestroyed(); }

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj || obj->IsDestroyed()) return;
    // The whole tree moves, not just the given object: for a child, its ancestors and siblings are
    // kept as well.
    GameObject* root = obj->transform()->root()->gameObject();
    Scene* keep = &SceneManager::DontDestroyOnLoadScene();
    if (root->scene() == keep) return;
    auto& roots = SceneGraph::Roots(root->scene());
    std::erase(roots, root);
    SceneGraph::AddRoot(keep, root);
    SceneGraph::SetSceneRecursive(root, keep);
}

namespace detail {

// An unlisted scene goes to w.keepScene, replacing the one held there, and stays out of walks over
// w.scenes.
Scene* SceneGraph::NewScene(std::string name, bool listed) {
    World& w = W();
    auto s = std::unique_ptr<Scene>(new Scene(std::move(name), w.nextSceneHandle++));
    Scene* raw = s.get();
    if (listed)
        w.scenes.push_back(std::move(s));
    else
        w.keepScene = std::move(s);
    return raw;
}

Scene* SceneGraph::EnsureActive() {
    World& w = W();
    if (!w.active) w.active = NewScene("Untitled");
    return w.active;
}

void SceneGraph::RetireScene(Scene* s) {
    World& w = W();
    s->loaded_ = false;
    auto it = std::find_if(w.scenes.begin(), w.scenes.end(), [s](auto& p) { return p.get() == s; });
    if (it == w.scenes.end()) return;
    // Moved rather than freed, so pointers to the scene held elsewhere stay valid until w.retired
    // is cleared.
    w.retired.push_back(std::move(*it));
    w.scenes.erase(it);
    // With no scene left the active one becomes null, and EnsureActive makes a new one when it is
    // next needed.
    if (w.active == s) w.active = w.scenes.empty() ? nullptr : w.scenes.front().get();
}

GameObject* SceneGraph::NewObject(std::string name, Scene* scene, Transform* parent) {
    World& w = W();
    // A retired scene gets no new roots; the active scene takes the object instead.
    if (!scene->IsLoaded()) scene = EnsureActive();
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    w.objects.emplace(raw, std::move(go));
    raw->scene_ = scene;
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->children_.push_back(&raw->transform_);
        SubtreeChanges::Changed(parent);
        // A child made under a dying parent is destroyed too, so it does not pass for usable while
        // its parent is going.
        if (parent->gameObject()->IsDestroyed()) Object::Destroy(raw);
    } else {
        scene->roots_.push_back(raw);
    }
    return raw;
}

// Compares the wanted state with onEnabled_ and calls only the hook for the difference, so a
// repeated call does nothing. Each flag is set before its hook, because hooks can call back in
// here: when OnEnable disables its own component, the nested call already sees onEnabled_ true and
// runs OnDisable.
void SceneGraph::UpdateComponentState(Component* c) {
    if (c->IsDestroyed()) return;
    GameObject* go = c->gameObject_;
    bool active = go->activeInHierarchy();
    // Depends on the object alone, so disabling a component leaves its routines running.
    if (!active) StopRoutinesOf(c);
    if (active && !c->awoken_) {
        c->awoken_ = true;
        Guarded("Awake", [c] { c->Awake(); });
        // Awake may have destroyed the component or deactivated its object, so both are read again
        // before OnEnable is considered.
        if (c->IsDestroyed()) return;
        active = go->activeInHierarchy();
    }
    bool want = active && c->enabled_;
    if (want && !c->onEnabled_) {
        c->onEnabled_ = true;
        Guarded("OnEnable", [c] { c->OnEnable(); });
        // A component toggled off and on before its Start is queued twice; RunStartPhase uses
        // started_ to start it once.
        if (!c->started_) W().pendingStart.push_back({c, c->life_});
    } else if (!want && c->onEnabled_) {
        c->onEnabled_ = false;
        Guarded("OnDisable", [c] { c->OnDisable(); });
    }
}

// Parents come before their children in the result, and the hooks run over it follow that order.
void SceneGraph::CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (Transform* child : root->transform_.children_) CollectSubtree(child->gameObject(), out);
}

void SceneGraph::RefreshSubtree(GameObject* root) {
    // Snapshot first: hooks may add components or objects, or reparent.
    std::vector<GameObject*> nodes;
    CollectSubtree(root, nodes);
    std::vector<ComponentRef> comps;
    for (GameObject* n : nodes)
        for (auto& c : n->components_) comps.push_back({c.get(), c->life_});
    // An earlier hook may have destroyed a later entry, so each one is checked at its turn, and
    // its state is worked out then rather than at the snapshot.
    for (auto& ref : comps)
        if (ref.life->Usable()) UpdateComponentState(ref.c);
}

void SceneGraph::SetSceneRecursive(GameObject* go, Scene* s) {
    go->scene_ = s;
    for (Transform* child : go->transform_.children_) SetSceneRecursive(child->gameObject(), s);
}

void SceneGraph::Reparent(Transform* t, Transform* parent, bool worldPositionStays) {
    if (parent == t->parent_) return;
    GameObject* go = t->gameObject_;
    // A cycle would make the walks up through parent_ and down through children_ endless.
    if (parent && parent->IsChildOf(t)) {
        Log::Error("SetParent: '" + go->name + "' cannot become a child of itself or of its own child");
        return;
    }
    // The world pose depends on the old parent, so it has to be read before the links change.
    Vector3 wp = t->position();
    Quaternion wr = t->rotation();
    Vector3 ws = t->lossyScale();
    bool wasActive = go->activeInHierarchy();

    if (t->parent_) {
        std::erase(t->parent_->children_, t);
        SubtreeChanges::Changed(t->parent_);
    } else if (go->scene_) {
        std::erase(go->scene_->roots_, go);
    }
    t->parent_ = parent;
    t->Invalidate();
    if (parent) {
        parent->children_.push_back(t);
        SubtreeChanges::Changed(parent);
        SetSceneRecursive(go, parent->gameObject_->scene_);
    } else if (go->scene_) {
        go->scene_->roots_.push_back(go);
    }

    if (worldPositionStays) {
        t->SetPosition(wp);
        t->SetRotation(wr);
        if (parent) {
            Vector3 ps = parent->lossyScale();
            auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
            // Divides the kept world scale by the parent's, axis by axis: a world scale of 6 under
            // a parent of 2 gives a local scale of 3. An axis where the parent is almost 0 gets 0
            // instead of a huge or infinite value.
            t->SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
        } else {
            t->SetLocalScale(ws);
        }
    }
    // Hooks are due only when the effective state flipped, as when an active object moves under an
    // inactive parent.
    if (go->activeInHierarchy() != wasActive) RefreshSubtree(go);
    if (parent && parent->gameObject_->IsDestroyed()) Object::Destroy(go);
}

// Gives the place among the parent's children, or among the scene's roots for an object without a
// parent. If the list lacks the object, the result is the list's size.
int SceneGraph::SiblingIndex(const Transform* t) {
    if (t->parent_) {
        auto& list = t->parent_->children_;
        return static_cast<int>(std::find(list.begin(), list.end(), t) - list.begin());
    }
    GameObject* go = t->gameObject_;
    if (!go->scene_) return 0;
    auto& roots = go->scene_->roots_;
    return static_cast<int>(std::find(roots.begin(), roots.end(), go) - roots.begin());
}

namespace {
template <class T>
void MoveIn(std::vector<T>& list, T item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts places after the removal, so it is the item's final place: moving A to 2 in
    // A, B, C, D leaves B, C, D and then gives B, C, A, D. Values outside the range go to the
    // nearest end, and the clamp to the shortened size allows the last place.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}
}  // namespace

void SceneGraph::MoveSibling(Transform* t, int index) {
    if (t->parent_) {
        MoveIn(t->parent_->children_, t, index);
        SubtreeChanges::Changed(t->parent_);
    }
    else if (t->gameObject_->scene_)
        MoveIn(t->gameObject_->scene_->roots_, t->gameObject_, index);
}

// Marks without freeing: the memory stays until one of the Now functions runs, and OnDisable and
// OnDestroy are left to them as well. Routines do end here, so none of them steps again on a
// marked component.
void SceneGraph::MarkDestroyed(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        // Its components leave the walks at once (marked ones are not found).
        SubtreeChanges::Changed(&go->transform_);
        std::vector<GameObject*> nodes;
        CollectSubtree(go, nodes);
        for (GameObject* n : nodes) {
            n->life_->destroying = true;
            for (auto& c : n->components_) {
                c->life_->destroying = true;
                StopRoutinesOf(c.get());
            }
        }
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        c->life_->destroying = true;
        if (c->gameObject_) SubtreeChanges::Changed(&c->gameObject_->transform_);
        StopRoutinesOf(c);
    } else {
        obj->life_->destroying = true;
    }
}

void SceneGraph::DestroyGameObjectNow(GameObject* go) {
    World& w = W();
    if (!go->life_->alive) return;
    MarkDestroyed(go);
    std::vector<GameObject*> nodes;
    CollectSubtree(go, nodes);
    std::vector<Component*> comps;
    for (GameObject* n : nodes)
        for (auto& c : n->components_) comps.push_back(c.get());
    // OnDisable runs for the whole subtree before the first OnDestroy, and nothing is freed until
    // both are through, so a hook can still reach the other components of the tree.
    for (Component* c : comps)
        if (c->onEnabled_) {
            c->onEnabled_ = false;
            Guarded("OnDisable", [c] { c->OnDisable(); });
        }
    // A component that never awoke gets no OnDestroy, and destroyCalled_ is set before the hook so
    // that it cannot run twice.
    for (Component* c : comps)
        if (c->awoken_ && !c->destroyCalled_) {
            c->destroyCalled_ = true;
            Guarded("OnDestroy", [c] { c->OnDestroy(); });
        }

    Transform* t = &go->transform_;
    // The parent or scene would otherwise keep a pointer to freed memory.
    if (t->parent_) {
        std::erase(t->parent_->children_, t);
        SubtreeChanges::Changed(t->parent_);
    } else if (go->scene_) {
        std::erase(go->scene_->roots_, go);
    }
    t->parent_ = nullptr;
    t->Invalidate();

    // Again: the hooks may have added children or components.
    nodes.clear();
    CollectSubtree(go, nodes);
    for (GameObject* n : nodes)
        for (auto& c : n->components_) {
            c->life_->destroying = true;
            StopRoutinesOf(c.get());
        }
    // Erasing frees the object with its transform and components, so Unwatch has to come first.
    // Parents go before their children, which is harmless because children_ holds plain pointers
    // and nodes already lists the children.
    for (GameObject* n : nodes) {
        SubtreeChanges::Unwatch(&n->transform_);
        w.objects.erase(n);
    }
}

void SceneGraph::DestroyComponentNow(Component* c) {
    if (!c->life_->alive) return;
    c->life_->destroying = true;
    StopRoutinesOf(c);
    if (c->onEnabled_) {
        c->onEnabled_ = false;
        Guarded("OnDisable", [c] { c->OnDisable(); });
    }
    if (c->awoken_ && !c->destroyCalled_) {
        c->destroyCalled_ = true;
        Guarded("OnDestroy", [c] { c->OnDestroy(); });
    }
    StopRoutinesOf(c);
    // Read before the erase below, which frees the component; the change report still needs the
    // object.
    GameObject* owner = c->gameObject_;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
    SubtreeChanges::Changed(&owner->transform_);
}

void SceneGraph::DestroyRoots(Scene* s) {
    // Taken out of the scene first, so each destruction does not search the
    // list; roots made by the hooks meanwhile collect in the scene again.
    std::vector<GameObject*> taken;
    taken.swap(s->roots_);
    std::vector<ObjectRef> roots;
    roots.reserve(taken.size());
    // The life block is kept beside each pointer, so a root freed by an earlier root's hooks can
    // be recognised without touching its memory.
    for (GameObject* go : taken) roots.push_back({go, go->life_});
    for (auto& r : roots)
        if (r.life->alive) DestroyGameObjectNow(static_cast<GameObject*>(r.obj));
}

void SceneGraph::ProcessPendingDestroys() {
    World& w = W();
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!w.pendingDestroy.empty()) {
        std::vector<ObjectRef> batch;
        // Swapped out, so destructions requested by hooks collect in the emptied list for the next
        // round and do not disturb this walk.
        batch.swap(w.pendingDestroy);
        for (auto& ref : batch) {
            // A child queued in the same batch as its parent is freed along with it; the block
            // tells this before obj is used.
            if (!ref.life->alive) continue;
            if (auto* go = dynamic_cast<GameObject*>(ref.obj))
                DestroyGameObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(ref.obj))
                DestroyComponentNow(c);
        }
    }
}

void SceneGraph::SweepRegistries() {
    World& w = W();
    // The two update lists are scanned only after something was freed or a base hook was met, so
    // quiet frames skip the cost.
    if (w.objectsGone != w.objectsGoneAtSweep || w.baseHooksMet) {
        w.objectsGoneAtSweep = w.objectsGone;
        w.baseHooksMet = false;
        // The order of the test matters: noUpdate_ may be read only once the block says that the
        // component still exists.
        std::erase_if(w.updaters, [](const ComponentRef& r) { return !r.life->alive || r.c->noUpdate_; });
        std::erase_if(w.lateUpdaters, [](const ComponentRef& r) { return !r.life->alive || r.c->noLateUpdate_; });
    }
    std::erase_if(w.routines, [](const std::shared_ptr<RoutineSlot>& s) { return s->finished && !s->running; });
}

void SceneGraph::DestroyAllObjects() {
    World& w = W();
    // Hooks may create objects while others go; a few rounds settle it, then
    // whatever is left is freed without hooks.
    for (int round = 0; round < 8 && !w.objects.empty(); ++round) {
        std::vector<Scene*> all;
        for (auto& s : w.scenes) all.push_back(s.get());
        if (w.keepScene) all.push_back(w.keepScene.get());
        for (Scene* s : all) DestroyRoots(s);
        ProcessPendingDestroys();
    }
    // These pointers would dangle once w.objects is cleared.
    for (auto& s : w.scenes) s->roots_.clear();
    if (w.keepScene) w.keepScene->roots_.clear();
    // Finished before the objects are freed, so destructors of the routines' locals run while
    // their owners still exist.
    for (auto& slot : w.routines) FinishRoutine(slot);
    w.objects.clear();
    w.pendingDestroy.clear();
    w.pendingStart.clear();
    SweepRegistries();
}

// May be called again for the same slot: the mark and the owner's count change once. A call during
// a step leaves the frame in place, and the call after the step frees it.
void SceneGraph::FinishRoutine(const std::shared_ptr<RoutineSlot>& slot) {
    if (!slot->finished) {
        slot->finished = true;
        // The slot can outlive its owner, so the count is touched only while the owner's memory
        // exists.
        if (slot->ownerLife && slot->ownerLife->alive) --slot->owner->routineCount_;
    }
    if (!slot->running && slot->routine.Valid()) {
        // Destroying the frame runs the routine's local destructors, which may
        // start or stop routines: keep the slot out of reach first.
        Routine dead = std::move(slot->routine);
    }
}

void SceneGraph::StopRoutinesOf(Component* c) {
    if (c->routineCount_ <= 0) return;
    World& w = W();
    // Walked by index with a counted copy of the slot, because finishing a routine can run
    // destructors that start others and make the list grow.
    for (std::size_t i = 0; i < w.routines.size(); ++i) {
        std::shared_ptr<RoutineSlot> slot = w.routines[i];
        if (slot->owner == c && !slot->finished) FinishRoutine(slot);
    }
}

void SceneGraph::StepRoutines() {
    World& w = W();
    const long frame = Time::frameCount();
    // The count is taken once, so routines started during this walk are left for a later frame.
    const std::size_t n = w.routines.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<RoutineSlot> slot = w.routines[i];
        if (slot->finished) continue;
        if (!slot->ownerLife->Usable() || !slot->owner->gameObject_->activeInHierarchy()) {
            FinishRoutine(slot);
            continue;
        }
        // The first step already ran in StartRoutine. A routine started in Update of frame 7 has
        // startFrame 7, is passed over here in frame 7 and takes its second step in frame 8.
        if (slot->startFrame >= frame) continue;
        slot->running = true;
        // Stays false when the step throws, so a failed routine is finished like one that ran to
        // its end.
        bool running = false;
        Guarded("routine", [&] { running = slot->routine.Step(); });
        slot->running = false;
        if (!running || slot->finished) FinishRoutine(slot);
    }
    std::erase_if(w.routines, [](const std::shared_ptr<RoutineSlot>& s) { return s->finished && !s->running; });
}

void SceneGraph::RunStartPhase() {
    World& w = W();
    std::vector<ComponentRef> batch;
    // Components enabled by a Start hook go into the emptied list and wait for the next frame.
    batch.swap(w.pendingStart);
    for (auto& ref : batch) {
        if (!ref.life->Usable()) continue;
        Component* c = ref.c;
        // A component disabled since it was queued is dropped here with started_ still false, so
        // its next OnEnable queues it again.
        if (c->started_ || !c->onEnabled_) continue;
        c->started_ = true;
        Guarded("Start", [c] { c->Start(); });
    }
}

void SceneGraph::RunUpdatePhase(bool late) {
    World& w = W();
    const std::vector<ComponentRef>& list = late ? w.lateUpdaters : w.updaters;
    // Components added during the phase lie beyond this count and are not visited in it.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The entry may move when the list grows; the block and object do not.
        Component* c = list[i].c;
        // The component's own flags first: most entries of a duty are off
        // (pooled rows, hidden panels), and their blocks need not be read.
        // No component's memory goes during the phases (it goes at the end
        // of a frame or in a scene load, and the lists are swept after both).
        if (!c->onEnabled_ || !c->started_) continue;
        if (!list[i].life->Usable()) continue;
        // The entry's block outlives the call even when the list grows.
        const LifeBlock* life = list[i].life.get();
        if (late) {
            Guarded("LateUpdate", [c] { c->LateUpdate(); });
            // Only noted here, since erasing would shift the entries being walked; SweepRegistries
            // removes the component after the phases.
            if (life->alive && c->noLateUpdate_) w.baseHooksMet = true;
        } else {
            Guarded("Update", [c] { c->Update(); });
            if (life->alive && c->noUpdate_) w.baseHooksMet = true;
        }
    }
}

}  // namespace detail
}  // namespace engine
