#pragma once
#include "engine/core/Seam.h"
// What the language needs of the game state before the game state exists: the
// current duty number and the queue of delayed scripts ("Delay"), and whether
// a context can be saved with the game. The composition root installs the
// real ones; tests install fakes.
#include <functional>

#include "foundation/expressions/ExprNodes.h"

// Where scripts' "Delay" queues. The default stands for no running game:
// duty 0, and nowhere to queue (it throws ExprError).
class IScriptEventQueue {
public:
    virtual ~IScriptEventQueue() = default;
    virtual int CurrentDutyNumber() const {
        SeamBase::DefaultReached("IScriptEventQueue::CurrentDutyNumber");
        return 0;
    }
    // Queues `expression` to run against `context` when duty `dutyToHappen` ends.
    virtual void AddScriptedEvent(ExprPtr expression, ExprContext context, int dutyToHappen);
};

namespace ExprHooks {

// Not owned; the default while no game is running.
void SetEventQueue(IScriptEventQueue* queue);
IScriptEventQueue& EventQueue();

// Writes the context as object-graph JSON text (empty when it cannot be
// written); "Delay" verification refuses contexts that give no text. The
// serializer's object-graph form unless another writer is installed (tests).
using ContextWriter = std::function<std::string(const ExprContext&)>;
void SetContextWriter(ContextWriter writer);
std::string WriteContext(const ExprContext& context);

}  // namespace ExprHooks
