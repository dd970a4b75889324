/*
 * Runs scripts: parses a text, verifies the tree on request and evaluates it, and also holds the
 * hooks for the event queue and the context writer. The Run overloads differ in how they treat an
 * absent text, and all end in RunParsed, which is static and touches no parser state. WriteContext
 * prefers an installed writer and otherwise builds the JSON here.
 */
#include "foundation/expressions/QuorvaneExpressions.h"

#include "engine/reflect/Reflect.h"
#include "foundation/expressions/ExprErrors.h"
#include "foundation/expressions/ExprHooks.h"
#include "engine/core/Seam.h"
#include "foundation/serialization/Serializer.h"

CR_REGISTER(ExpressionStatus);
CR_REGISTER(EmptyFuncLibrary);

void Describe(engine::EnumBuilder<ExpressionStatus>& e) { e.value("ERROR", ExpressionStatus::ERROR); }

void EmptyFuncLibrary::Describe(engine::ClassBuilder<EmptyFuncLibrary>&) {}

const ExprValue& QuorvaneExpressions::ERROR() {
    // Built on the first call and then shared, so the returned reference stays valid between
    // calls.
    static const ExprValue marker = engine::Value::From(ExpressionStatus::ERROR);
    return marker;
}

const ExprValue& QuorvaneExpressions::EMPTY_FUNC_LIB() {
    static const ExprValue library = engine::Value::From(std::make_shared<EmptyFuncLibrary>());
    return library;
}

ExprValue QuorvaneExpressions::Run(const ExprContext& context, const std::optional<std::string>& text, bool verify) {
    if (!text) return ExprValue();
    return RunParsed(context, Parse(*text), verify);
}

ExprValue QuorvaneExpressions::Run(const ExprContext& context, const std::string& text, bool verify) {
    return RunParsed(context, Parse(text), verify);
}

ExprValue QuorvaneExpressions::Run(const ExprContext& context, const char* text, bool verify) {
    // Tested before Parse, because a std::string_view must not be built from a null pointer.
    if (text == nullptr) return ExprValue();
    return RunParsed(context, Parse(text), verify);
}

ExprValue QuorvaneExpressions::RunParsed(const ExprContext& context, const ExprPtr& tree, bool verify) {
    if (!tree) return ExprValue();
    // Comes before eval, so that an exception from verify leaves the script unevaluated.
    if (verify) tree->verify(context);
    return tree->eval(context);
}

namespace {

Seam<IScriptEventQueue> g_eventQueue{"ExprHooks::eventQueue"};
ExprHooks::ContextWriter g_contextWriter;

// The scopes as object-graph JSON, one graph per scope; empty when a scope
// cannot be written.
std::string WriteContextAsObjectGraph(const ExprContext& context) {
    std::string text = "[";
    for (std::size_t i = 0; i < context.scopes.size(); ++i) {
        if (i > 0) text += ',';
        const ExprValue& scope = context.scopes[i];
        if (!scope.Is<engine::ObjectRef>()) {
            text += scope.IsNone() ? std::string("null") : scope.ToString();
            continue;
        }
        const engine::ObjectRef& ref = scope.Get<engine::ObjectRef>();
        // A class known by name writes its name ("$type"), so that a loaded
        // game can make the scope again through the class registry.
        const engine::TypeInfo* type = ref.type();
        // The lookup must lead back to this very type, and the type must have a create function.
        // Otherwise the name could not be used to make the scope again.
        const bool named = type && engine::FindType(type->name) == type && type->create;
        SerializeResult result;
        const std::string graph = Serializer::GraphSerializer().Serialize(ref, type, result);
        // One failed scope discards the whole text. A context without scopes gives "[]", so an
        // empty string stands for failure alone.
        if (result.Failed || graph.empty()) return std::string();
        // The type name goes in front of the first member: {"a":1} becomes {"$type":"T","a":1},
        // and {} becomes {"$type":"T"} without a comma.
        if (named && graph.front() == '{')
            text += "{\"$type\":\"" + type->name + "\"" + (graph == "{}" ? "" : ",") + graph.substr(1);
        else
            text += graph;
    }
    return text + "]";
}

}  // namespace

void ExprHooks::SetEventQueue(IScriptEventQueue* queue) { g_eventQueue = queue; }
IScriptEventQueue& ExprHooks::EventQueue() { return g_eventQueue.Get(); }

// Default for a queue that does not override it: scheduling an event then raises an error.
void IScriptEventQueue::AddScriptedEvent(ExprPtr, ExprContext, int) {
    throw ExprError("Delay invoked without a running game");
}
void ExprHooks::SetContextWriter(ContextWriter writer) { g_contextWriter = std::move(writer); }
std::string ExprHooks::WriteContext(const ExprContext& context) {
    return g_contextWriter ? g_contextWriter(context) : WriteContextAsObjectGraph(context);
}
