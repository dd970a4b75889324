#pragma once
// The frame loop of the scene model.
//
// Engine::Frame() runs one frame in this order:
//  1. Time advance.
//  2. onFrameBegin (the console runner feeds its lines here).
//  3. Pending scene loads and unloads.
//  4. Start phase: Start of every enabled component that has not started yet
//     (components that became enabled before this point).
//  5. Update of every started, enabled component of an active object.
//  6. Routine step: every routine started before this frame is stepped once.
//  7. LateUpdate, as Update.
//  8. onFrameEnd.
//  9. Deferred destruction of everything destroyed during the frame.
// Within a phase, components and routines run in creation order; the ones made
// during a phase wait for the next frame. Exceptions of hooks, routines and
// event subscribers are logged and go no further.
// Main thread only.
#include "engine/core/Event.h"

namespace engine {

class Engine {
public:
    static void Frame();
    static bool InFrame();

    // Marks the wish to quit; the application loop ends after this frame.
    static void RequestQuit(int exitCode = 0);
    static bool QuitRequested();
    static int ExitCode();

    // Raises onApplicationQuit once if a quit was requested, then destroys every
    // scene (OnDisable/OnDestroy run) and drops queued scene operations and
    // routines. Registered scenes and subscriptions stay.
    static void Shutdown();
    // Shutdown without the quit notification, then a fresh state: clock, quit
    // request, registered scenes and the engine's own events are cleared and an
    // empty active scene is made. Tests call it between cases.
    static void Reset();

    static Event<> onFrameBegin;
    static Event<> onFrameEnd;
    // The application-quitting notification (raised once on a normal quit).
    static Event<> onApplicationQuit;
};

}  // namespace engine
