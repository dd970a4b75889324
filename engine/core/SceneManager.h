#pragma once
// Scenes are built by code: a builder registered under a name fills a new
// Scene with objects when that scene is loaded.
//
// Loads and unloads are queued and applied in request order at the start of
// the next frame (after onFrameBegin), never in the middle of a frame:
// - Single: every object of every loaded scene is destroyed (objects kept with
//   DontDestroyOnLoad excepted), those scenes are unloaded (sceneUnloaded for
//   each), then the new scene is made, made active, built and announced
//   (sceneLoaded).
// - Additive: the new scene is made, built and announced next to the others;
//   the active scene does not change.
// Objects created by GameObject::Create(name) inside a builder go into the scene
// being built.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// A queued scene load or unload. It is a wait, so a routine can
// `co_yield op;` to wait for it.
class AsyncOperation : public YieldInstruction {
public:
    // 0 when queued; 0.9 once loaded and waiting for activation; 1 when done.
    float progress = 0;
    bool isDone = false;
    // While false, a load stops at progress 0.9 and holds back the loads queued
    // after it; setting it true lets the load finish at the next frame start.
    bool allowSceneActivation = true;

    bool KeepWaiting() override { return !isDone; }
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Registering a name again replaces its builder.
    static void RegisterScene(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);

    // An unknown name logs an error and does nothing (the async form then
    // answers nullptr).
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads a loaded scene at the next frame start (its objects are destroyed,
    // then sceneUnloaded). The last loaded scene cannot be unloaded. When the
    // active scene goes, the first other loaded scene becomes active.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    // The active scene always exists: before any load it is an empty scene
    // named "Untitled".
    static Scene& GetActiveScene();
    // Answers false (and changes nothing) for a scene that is not loaded.
    static bool SetActiveScene(Scene& scene);
    // The first loaded scene of that name, or nullptr.
    static Scene* GetSceneByName(std::string_view name);
    // Loaded scenes in load order (the keep-across-loads scene is not counted).
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    // The scene that holds the objects kept with DontDestroyOnLoad.
    static Scene& DontDestroyOnLoadScene();

    static Event<Scene&, LoadSceneMode> sceneLoaded;
    static Event<Scene&> sceneUnloaded;

    // Called by Engine::Frame.
    static void ApplyPendingOperations();
};

}  // namespace engine
