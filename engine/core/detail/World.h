#pragma once
// Internal state of the scene model, shared by the engine's translation units.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine::detail {

struct ObjectRef {
    Object* obj;
    std::shared_ptr<LifeBlock> life;
};
struct ComponentRef {
    Component* c;
    std::shared_ptr<LifeBlock> life;
};

struct SceneOp {
    enum Kind { Load, Unload } kind = Load;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    Scene* target = nullptr;  // for Unload
    std::shared_ptr<AsyncOperation> op;
};

struct World {
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects;
    // The components whose class gives Update (and those whose class gives
    // LateUpdate) a body of its own, each list in creation order; dead entries
    // are swept between phases. The others have nothing to run in that phase.
    std::vector<ComponentRef> updaters;
    std::vector<ComponentRef> lateUpdaters;
    std::vector<ComponentRef> pendingStart;
    std::vector<ObjectRef> pendingDestroy;
    std::vector<std::shared_ptr<RoutineSlot>> routines;
    // Objects whose memory went, and the count at the last sweep of the
    // update lists: in the usual frame nothing went and the sweep is skipped.
    std::uint64_t objectsGone = 0;
    std::uint64_t objectsGoneAtSweep = 0;
    // A base Update or LateUpdate ran since the last sweep: its component leaves that list.
    bool baseHooksMet = false;

    std::vector<std::unique_ptr<Scene>> scenes;  // loaded, in load order
    std::unique_ptr<Scene> keepScene;            // DontDestroyOnLoad
    std::vector<std::unique_ptr<Scene>> retired; // unloaded, kept for stale references
    Scene* active = nullptr;
    Scene* building = nullptr;
    int nextSceneHandle = 1;
    std::map<std::string, SceneManager::Builder, std::less<>> registered;
    std::deque<SceneOp> sceneOps;

    bool inFrame = false;
    bool quitRequested = false;
    bool quitNotified = false;
    int exitCode = 0;
};

World& W();

// Operations that need the internals of several classes.
struct SceneGraph {
    // A new loaded scene, listed among the loaded scenes unless `listed` is false.
    static Scene* NewScene(std::string name, bool listed = true);
    // The active scene, made (empty, "Untitled") when there is none.
    static Scene* EnsureActive();
    static void RetireScene(Scene* s);
    static void AddRoot(Scene* s, GameObject* go) { s->roots_.push_back(go); }
    static std::vector<GameObject*>& Roots(Scene* s) { return s->roots_; }
    static void SetLoaded(Scene* s, bool v) { s->loaded_ = v; }
    static GameObject* NewObject(std::string name, Scene* scene, Transform* parent);

    // Hooks to match the component's state (Awake, OnEnable/OnDisable, routines).
    static void UpdateComponentState(Component* c);
    static void RefreshSubtree(GameObject* root);
    static void CollectSubtree(GameObject* root, std::vector<GameObject*>& out);
    static void SetSceneRecursive(GameObject* go, Scene* s);

    static void Reparent(Transform* t, Transform* parent, bool worldPositionStays);
    static int SiblingIndex(const Transform* t);
    static void MoveSibling(Transform* t, int index);

    static void MarkDestroyed(Object* obj);
    // Destroys at once with OnDisable/OnDestroy; the memory is freed here.
    static void DestroyGameObjectNow(GameObject* go);
    static void DestroyComponentNow(Component* c);
    // Destroys the scene's current root objects at once.
    static void DestroyRoots(Scene* s);
    static void ProcessPendingDestroys();
    static void SweepRegistries();
    static void DestroyAllObjects();

    static void FinishRoutine(const std::shared_ptr<RoutineSlot>& slot);
    static void StopRoutinesOf(Component* c);
    static void StepRoutines();

    static void RunStartPhase();
    static void RunUpdatePhase(bool late);
};

}  // namespace engine::detail
