/*
 * Drives the world through one frame at a time and tears it down again. Frame, Shutdown and Reset
 * share the single World behind W() and refuse to run inside a frame, because the phases hold
 * positions and raw pointers into its lists. Subscribers are called through Guarded, so one that
 * throws does not cut the rest of the frame short.
 */
#include "engine/core/Engine.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/detail/Guard.h"
#include "engine/core/detail/World.h"
#include "engine/log/Log.h"

namespace engine {

using detail::SceneGraph;
using detail::W;
using detail::World;

Event<> Engine::onFrameBegin;
Event<> Engine::onFrameEnd;
Event<> Engine::onApplicationQuit;

namespace detail {
World& W() {
    // Never destroyed: component destructors must not run during static
    // destruction, after the events and the log they may touch are gone.
    static World* world = new World;
    return *world;
}
}  // namespace detail

namespace {
void DestroyEverything() {
    World& w = W();
    SceneGraph::DestroyAllObjects();
    // Copied first, because RetireScene takes each scene out of w.scenes and handlers may change
    // the list too.
    std::vector<Scene*> loaded;
    for (auto& s : w.scenes) loaded.push_back(s.get());
    for (Scene* s : loaded) {
        SceneGraph::RetireScene(s);
        // RetireScene has moved the scene to w.retired, so the reference given to handlers is
        // valid although the scene no longer counts as loaded.
        detail::Guarded("sceneUnloaded", [s] { SceneManager::sceneUnloaded.Invoke(*s); });
    }
    // Objects made by sceneUnloaded handlers.
    SceneGraph::DestroyAllObjects();
    for (auto& s : w.scenes) SceneGraph::RetireScene(s.get());
    w.scenes.clear();
    w.active = nullptr;
    w.building = nullptr;
    w.sceneOps.clear();
    for (auto& slot : w.routines) SceneGraph::FinishRoutine(slot);
    w.routines.clear();
}
}  // namespace

void Engine::Frame() {
    World& w = W();
    if (w.inFrame) {
        Log::Error("Engine::Frame called from inside a frame");
        return;
    }
    w.inFrame = true;
    Time::AdvanceFrame();
    detail::Guarded("onFrameBegin", [] { onFrameBegin.Invoke(); });
    detail::Guarded("scene loading", [] { SceneManager::ApplyPendingOperations(); });
    // Scene operations may have freed components, and RunUpdatePhase reads a component's flags
    // before its life block, so dead entries must leave the lists before the phases run.
    SceneGraph::SweepRegistries();
    SceneGraph::RunStartPhase();
    SceneGraph::RunUpdatePhase(false);
    SceneGraph::StepRoutines();
    SceneGraph::RunUpdatePhase(true);
    detail::Guarded("onFrameEnd", [] { onFrameEnd.Invoke(); });
    SceneGraph::ProcessPendingDestroys();
    SceneGraph::SweepRegistries();
    w.inFrame = false;
}

bool Engine::InFrame() { return W().inFrame; }

void Engine::RequestQuit(int exitCode) {
    World& w = W();
    w.quitRequested = true;
    w.exitCode = exitCode;
}

bool Engine::QuitRequested() { return W().quitRequested; }
int Engine::ExitCode() { return W().exitCode; }

void Engine::Shutdown() {
    World& w = W();
    if (w.inFrame) {
        Log::Error("Engine::Shutdown called from inside a frame");
        return;
    }
    // The notified flag stays set until Reset, so a second Shutdown raises no second notification.
    if (w.quitRequested && !w.quitNotified) {
        w.quitNotified = true;
        detail::Guarded("onApplicationQuit", [] { onApplicationQuit.Invoke(); });
    }
    DestroyEverything();
}

void Engine::Reset() {
    World& w = W();
    if (w.inFrame) {
        Log::Error("Engine::Reset called from inside a frame");
        return;
    }
    DestroyEverything();
    w.retired.clear();
    w.keepScene.reset();
    w.registered.clear();
    w.pendingStart.clear();
    w.pendingDestroy.clear();
    w.updaters.clear();
    w.lateUpdaters.clear();
    w.quitRequested = false;
    w.quitNotified = false;
    w.exitCode = 0;
    onFrameBegin.Clear();
    onFrameEnd.Clear();
    onApplicationQuit.Clear();
    SceneManager::sceneLoaded.Clear();
    SceneManager::sceneUnloaded.Clear();
    Time::Reset();
    // DestroyEverything left no active scene, so an empty one is made here.
    SceneGraph::EnsureActive();
}

}  // namespace engine
