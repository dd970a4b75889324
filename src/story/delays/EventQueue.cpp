/*
 * Runs delayed scripts when a duty ends and then clears them from the loaded game's queue. The
 * DutyEnded subscription calls ExecQueuedEvents, which walks a copy of the queue, has
 * RebuildContext restore scopes that exist only as text, and evaluates each due expression.
 * Removal happens in one pass after the walk, so the queue may grow while scripts run.
 */
#include "story/delays/EventQueue.h"

#include <fmt/format.h>

#include <exception>
#include <vector>

#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/serialization/Json.h"
#include "foundation/serialization/Serializer.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/ScriptedEvent.h"
#include "model/story/StoryModule.h"
#include "story/modules/StoryModuleRuntime.h"
#include "story/scripts/StoryModuleScript.h"

using engine::Log;

// The callback captures this, so the subscription is a member and goes with the queue. Declared
// last, it is destroyed before the expressions that the callback uses.
EventQueue::EventQueue(GameManager& controller)
    : subscription(controller.DutyEnded.Subscribe([this] { ExecQueuedEvents(); })) {}

namespace {

// Plain JSON values become expression values directly, each number as a float, so 3 turns into
// 3.0. An object has to name its class in $type; an array or an unnamed object throws, and
// RebuildContext turns that into a dropped record.
ExprValue ScopeOf(const nlohmann::json& scope, const LevelData& game) {
    if (scope.is_null()) return ExprValue();
    if (scope.is_boolean()) return ExprValue(scope.get<bool>());
    if (scope.is_number()) return ExprValue(scope.get<float>());
    if (scope.is_string()) return ExprValue(scope.get<std::string>());
    if (!scope.is_object() || !scope.contains("$type") || !scope["$type"].is_string())
        throw std::runtime_error("a scope without its class");
    const std::string typeName = scope["$type"].get<std::string>();
    const engine::TypeInfo* type = engine::FindType(typeName);
    if (!type || !type->create) throw std::runtime_error("no class " + typeName);
    // A module's scope must be the script the loaded game is running. Deserializing it like other
    // classes would give the expression a separate object, and its changes would not reach the
    // module.
    if (type == engine::typeOf<StoryModuleScript>()) {
        const std::string id = scope.value("id", std::string());
        for (const auto& module : game.storyModulesList)
            if (module && module->id == id)
                if (StoryModuleRuntime* runtime = StoryModuleRuntime::Of(*module))
                    return engine::Value::From(runtime->Script());
        throw std::runtime_error("no story module " + id + " in the loaded game");
    }
    engine::ObjectRef object = Serializer::GraphSerializer().Deserialize(scope.dump(), type);
    if (!object.get()) throw std::runtime_error("the scope of class " + typeName + " could not be read");
    return ExprValue(object);
}

}  // namespace

bool EventQueue::RebuildContext(ScriptedEvent& record, const LevelData& game) {
    try {
        const nlohmann::json scopes = nlohmann::json::parse(record.ContextText);
        if (!scopes.is_array()) throw std::runtime_error("the scopes are no list");
        // Collected aside and assigned only when every scope was made, so a failure at the third
        // of four leaves record.Context as it was.
        std::vector<ExprValue> rebuilt;
        for (const auto& scope : scopes) rebuilt.push_back(ScopeOf(scope, game));
        record.Context = ExprContext(std::move(rebuilt));
        return true;
    } catch (const std::exception& e) {
        Log::Warning(fmt::format("Delayed script {} dropped: its scopes cannot be made again ({})",
                                 record.Expression.raw, e.what()));
        return false;
    }
}

void EventQueue::ExecQueuedEvents() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) return;
    const int32_t current = game->dutyNumber;
    // Records queued by the scripts run here are due later: not visited now.
    const std::vector<std::shared_ptr<ScriptedEvent>> walk = game->eventQueue;
    for (const auto& record : walk) {
        if (!record) continue;
        if (record->DutyToHappen < current) {
            Log::Warning(fmt::format("Skipping event because duty number too low (current:{0}, event:{1})", current,
                                     record->DutyToHappen));
            continue;
        }
        if (record->DutyToHappen > current) continue;
        // Scopes already in memory are kept; only an empty context with saved text is rebuilt.
        // When that fails the script does not run, yet the record is still removed below.
        if (record->Context.scopes.empty() && !record->ContextText.empty() && !RebuildContext(*record, *game)) continue;
        // Each on its own: one failing record does not keep the others from running.
        try {
            record->Expression.Run(expressions, record->Context, false);
        } catch (const std::exception& e) {
            Log::Exception(e);
            Log::Warning("Delayed script " + record->Expression.raw + " failed and is dropped");
        }
    }
    // At duty 5 the walked records due at 4 or 5 go, whether they ran, failed or were passed over,
    // and one due at 6 stays. A record missing from the walk was queued meanwhile and stays too,
    // since it has had no chance to run.
    std::erase_if(game->eventQueue, [current, &walk](const std::shared_ptr<ScriptedEvent>& record) {
        if (!record) return true;
        const bool walked = std::find(walk.begin(), walk.end(), record) != walk.end();
        return walked && record->DutyToHappen <= current;
    });
}
