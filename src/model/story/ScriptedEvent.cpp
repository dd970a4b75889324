/*
 * Pairs a live script and its scopes with text forms of both; only the text of the scopes is
 * registered as a field, under the name "Context".
 */
#include "model/story/ScriptedEvent.h"

#include "engine/reflect/Reflect.h"
#include "foundation/expressions/ExprHooks.h"
#include "foundation/expressions/ExprParsedOrRawReflect.h"

CR_REGISTER(ScriptedEvent);

void ScriptedEvent::Describe(engine::ClassBuilder<ScriptedEvent>& c) {
    c.field("Context", &ScriptedEvent::ContextText);
    c.field("DutyToHappen", &ScriptedEvent::DutyToHappen);
    c.field("Expression", &ScriptedEvent::Expression);
}

ScriptedEvent::ScriptedEvent(ExprPtr expression, ExprContext context, int32_t dutyToHappen)
    : Context(std::move(context)), DutyToHappen(dutyToHappen) {
    // Reads the member, since the parameter has already been moved from.
    ContextText = ExprHooks::WriteContext(Context);
    Expression.id = "Delay";
    // The text must be written before the tree is moved away below.
    if (expression) Expression.raw = ExprDebugString(*expression);
    Expression.parsed = std::move(expression);
}
