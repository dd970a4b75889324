#pragma once
// A script postponed by whole duties ("Delay"): it runs at the end of the
// duty whose number is DutyToHappen, against the scopes it was queued with.
#include <cstdint>
#include <string>

#include "engine/reflect/ReflectFwd.h"
#include "foundation/expressions/ExprNodes.h"
#include "foundation/expressions/ExprParsedOrRaw.h"

class ScriptedEvent {
public:
    static void Describe(engine::ClassBuilder<ScriptedEvent>& c);

    ScriptedEvent() = default;
    // Keeps the tree's written form and the context's for the save.
    ScriptedEvent(ExprPtr expression, ExprContext context, int32_t dutyToHappen);

    // Scopes of the queueing script; only while the game that queued it runs.
    ExprContext Context;
    // The scopes written as object-graph text when queued, so that a loaded
    // game still knows what the script ran against.
    std::string ContextText;
    int32_t DutyToHappen = 0;
    // Saved as the tree's written form, parsed again when read.
    ExprParsedOrRaw Expression;
};
