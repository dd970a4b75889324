#pragma once
// Runs the scripts put off by duties ("Delay") at the end of each duty: the
// records due at the duty the game has just reached run, each on its own;
// those passed over are dropped with a warning; later ones wait. A record of
// a loaded game gets its scopes back from the saved text through the class
// registry, a story module's scope as the loaded game's module of that id.
#include <memory>

#include "engine/core/Event.h"
#include "foundation/expressions/QuorvaneExpressions.h"

class GameManager;
class LevelData;
class ScriptedEvent;

class EventQueue {
public:
    // Subscribes ExecQueuedEvents to the controller's DutyEnded.
    explicit EventQueue(GameManager& controller);

    void ExecQueuedEvents();
    // The record's scopes from its saved text; false when one cannot be made.
    static bool RebuildContext(ScriptedEvent& record, const LevelData& game);

private:
    // Kept as the runner's own; the records evaluate their trees.
    QuorvaneExpressions expressions;
    engine::Subscription subscription;
};
