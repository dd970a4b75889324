/*
 * Loads and unloads scenes through a queue. The public calls check their arguments and append an
 * operation; ApplyPendingOperations later takes operations from the front and runs them in order.
 * A load creates the new scene, unloads the old ones in Single mode, runs the registered builder
 * and then raises sceneLoaded. Callers of the async forms follow progress through a shared
 * AsyncOperation. The registered builders, the scene list, the active scene and the queue all live
 * in the World that W() returns.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/detail/Guard.h"
#include "engine/core/detail/World.h"
#include "engine/log/Log.h"

namespace engine {

using detail::SceneGraph;
using detail::W;

Event<Scene&, LoadSceneMode> SceneManager::sceneLoaded;
Event<Scene&> SceneManager::sceneUnloaded;

namespace {

void LogUnknown(std::string_view name) {
    Log::Error("Scene '" + std::string(name) +
               "' couldn't be loaded because it has not been registered");
}

// Destroys every object of the scene at once (hooks included).
void DestroySceneObjects(Scene* s) {
    // OnDestroy hooks may create new root objects, so the roots are destroyed again until none are
    // left. The limit of 8 rounds stops a hook that always makes another from hanging the game.
    for (int round = 0; round < 8 && s->rootCount() > 0; ++round) SceneGraph::DestroyRoots(s);
    if (s->rootCount() > 0) Log::Error("Scene '" + s->name() + "' kept creating objects while it was unloaded");
}

// Handlers of sceneUnloaded run last, when the scene is already emptied and retired; they still
// get a valid Scene reference.
void Unload(Scene* s) {
    DestroySceneObjects(s);
    SceneGraph::RetireScene(s);
    detail::Guarded("sceneUnloaded", [s] { SceneManager::sceneUnloaded.Invoke(*s); });
}

// Operations queued by LoadScene carry no AsyncOperation, hence the null test.
void Finish(const std::shared_ptr<AsyncOperation>& op) {
    if (!op) return;
    op->progress = 1;
    op->isDone = true;
}

void ApplyLoad(detail::SceneOp& op) {
    detail::World& w = W();
    auto it = w.registered.find(op.name);
    if (it == w.registered.end()) {
        LogUnknown(op.name);
        Finish(op.op);
        return;
    }
    // A copy, because registering a scene from inside the builder could replace the very function
    // that is running.
    SceneManager::Builder builder = it->second;  // the builder may register scenes
    // Collected before the new scene is made, so that one can't be among those unloaded. The
    // separate list also keeps the loop below independent of changes to w.scenes.
    std::vector<Scene*> old;
    if (op.mode == LoadSceneMode::Single)
        for (auto& s : w.scenes) old.push_back(s.get());
    // The new scene exists (and is active) before the old ones go, so objects
    // that their OnDestroy hooks create land in it rather than in a dead scene.
    Scene* scene = SceneGraph::NewScene(op.name);
    // An Additive load leaves the active scene alone unless there is none.
    if (op.mode == LoadSceneMode::Single || !w.active) w.active = scene;
    for (Scene* s : old) Unload(s);
    // The former value is put back after the builder, even if that value was another scene still
    // being built.
    Scene* outer = w.building;
    w.building = scene;
    detail::Guarded("scene builder", [&] { builder(*scene); });
    w.building = outer;
    // Marked done before sceneLoaded is raised, so its handlers already see a finished operation.
    Finish(op.op);
    LoadSceneMode mode = op.mode;
    detail::Guarded("sceneLoaded", [&] { SceneManager::sceneLoaded.Invoke(*scene, mode); });
}

void ApplyUnload(detail::SceneOp& op) {
    Scene* s = op.target;
    // The scene may have been unloaded since the request was queued; then nothing is left to do.
    // The operation is finished in every case, a refusal included, so code waiting on isDone
    // doesn't wait for ever.
    if (s->IsLoaded() && SceneManager::sceneCount() > 1) Unload(s);
    else if (s->IsLoaded()) Log::Error("Unloading the last loaded scene '" + s->name() + "' is not supported");
    Finish(op.op);
}

}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
    // Registering a name again replaces its builder.
    W().registered[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) { return W().registered.contains(name); }

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        LogUnknown(name);
        return;
    }
    // Only queued: the current scene stays as it is until ApplyPendingOperations runs.
    W().sceneOps.push_back({detail::SceneOp::Load, std::string(name), mode, nullptr, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        LogUnknown(name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    W().sceneOps.push_back({detail::SceneOp::Load, std::string(name), mode, nullptr, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    // The keep scene is refused here, since it has to survive every scene change.
    if (!scene.IsLoaded() || &scene == W().keepScene.get()) {
        Log::Error("Scene '" + scene.name() + "' cannot be unloaded: it is not a loaded scene");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The mode is just a filler; ApplyUnload doesn't read it.
    W().sceneOps.push_back({detail::SceneOp::Unload, scene.name(), LoadSceneMode::Single, &scene, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* s = GetSceneByName(name);
    if (!s) {
        Log::Error("Scene '" + std::string(name) + "' cannot be unloaded: it is not loaded");
        return nullptr;
    }
    return UnloadSceneAsync(*s);
}

Scene& SceneManager::GetActiveScene() { return *SceneGraph::EnsureActive(); }

bool SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.IsLoaded() || &scene == W().keepScene.get()) return false;
    W().active = &scene;
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    // Several loaded scenes may share a name; the first in the list is taken.
    for (auto& s : W().scenes)
        if (s->name() == name) return s.get();
    return nullptr;
}

int SceneManager::sceneCount() {
    SceneGraph::EnsureActive();
    return static_cast<int>(W().scenes.size());
}

Scene* SceneManager::GetSceneAt(int index) {
    SceneGraph::EnsureActive();
    auto& scenes = W().scenes;
    return index >= 0 && index < static_cast<int>(scenes.size()) ? scenes[static_cast<std::size_t>(index)].get()
                                                                 : nullptr;
}

Scene& SceneManager::DontDestroyOnLoadScene() {
    detail::World& w = W();
    // Made on first use. The return below relies on NewScene storing the scene in keepScene when
    // its second argument is false.
    if (!w.keepScene) SceneGraph::NewScene("DontDestroyOnLoad", false);
    return *w.keepScene;
}

void SceneManager::ApplyPendingOperations() {
    detail::World& w = W();
    // Operations queued while these are applied wait for the next frame.
    std::size_t n = w.sceneOps.size();
    for (std::size_t k = 0; k < n && !w.sceneOps.empty(); ++k) {
        detail::SceneOp& front = w.sceneOps.front();
        if (front.kind == detail::SceneOp::Load && front.op) {
            // Progress rests at 0.9 while activation is held back; Finish sets it to 1.
            front.op->progress = std::max(front.op->progress, 0.9f);
            // A load held back stays at the front, so everything queued behind it waits too,
            // unloads included. With a held load A followed by an unload B, neither runs until A
            // is allowed.
            if (!front.op->allowSceneActivation) break;
        }
        // Taken out of the queue before it runs: hooks, builders and event handlers may queue
        // further operations, and front would no longer refer to this one after the pop.
        detail::SceneOp op = std::move(front);
        w.sceneOps.pop_front();
        if (op.kind == detail::SceneOp::Load)
            ApplyLoad(op);
        else
            ApplyUnload(op);
    }
}

}  // namespace engine
