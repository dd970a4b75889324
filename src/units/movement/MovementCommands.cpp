/*
 * Gives developers console commands that log the path searches' counters and set static tuning
 * values of the move task and the path-request cache. Each command is a small function on static
 * state, so a value set here is shared by all code that reads it and stays until it is written
 * again. Register binds the functions to their console names, and Describe supplies the names for
 * the enum argument.
 */
#include "units/movement/MovementCommands.h"

#include <cstdint>
#include <string>

#include "app/state/GameState.h"
#include "engine/console/SetCommands.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "units/movement/BaseMoveTask.h"
#include "units/movement/PathRequestCache.h"
#include "units/movement/SeekPathTask.h"

using engine::Log;

// A new enumerator needs a line here and a slot in setLineWithParameter's table.
void Describe(engine::EnumBuilder<ELine>& e) {
    e.value("a1", ELine::a1);
    e.value("a2", ELine::a2);
    e.value("a3", ELine::a3);
    e.value("a4", ELine::a4);
    e.value("a5", ELine::a5);
}

namespace {

// Both counts are logged first, so the error, raised only when they differ, always follows the
// numbers it is about.
void SeekPathCheck() {
    Log::Info("SeekPathTask.countStartPath = " + std::to_string(SeekPathTask::countStartPath));
    Log::Info("SeekPathTask.countEndPath = " + std::to_string(SeekPathTask::countEndPath));
    if (SeekPathTask::countStartPath != SeekPathTask::countEndPath)
        Log::Error("2452 SeekPathTask.countStartPath != SeekPathTask.countEndPath");
}

void setLineWithParameter(ELine line, float a) {
    // Indexed by the enum's value, so the order must follow ELine: a3 has the value 2 and picks
    // the third pointer. The line must be one of the five enumerators.
    float* const parameters[] = {&BaseMoveTask::a1, &BaseMoveTask::a2, &BaseMoveTask::a3, &BaseMoveTask::a4,
                                 &BaseMoveTask::a5};
    *parameters[static_cast<int>(line)] = a;
}

}  // namespace

namespace {

// The path-request cache's tuning and its logs.
void ODASChangeEpsilonOnePointWas(float epsilonValue) { PathRequestCache::epsilonOnePointWas = epsilonValue; }

void ODASChangeDebugHowNearonePointWas3(float debugHowNearonePointWas3Value) {
    PathRequestCache::debugHowNearonePointWas3 = debugHowNearonePointWas3Value;
}

void ODASChangeDebugHowNearonePointWas4Precent(int32_t debugHowNearonePointWas4PrecentValue) {
    PathRequestCache::debugHowNearonePointWas4Precent = debugHowNearonePointWas4PrecentValue;
}

void ODASShowLogsBaseDebugLog() { PathRequestCache::BaseDebugLog(); }

void ODASShowLogsCalculateOnePointWas3() { PathRequestCache::CalculateOnePointWas3(); }

}  // namespace

// Everything goes into the one set named after the gameplay scene, with developer access. The
// listed parameter names follow the order of the function's own parameters.
void MovementCommands::Register() {
    engine::SetCommands& set = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("SeekPathCheck", &SeekPathCheck));
    set.Add(engine::SetAccess::Developer,
            engine::ConsoleFunctionOf("setLineWithParameter", &setLineWithParameter, {"line", "a"}));
    using engine::ConsoleFunctionOf;
    const engine::SetAccess dev = engine::SetAccess::Developer;
    set.Add(dev, ConsoleFunctionOf("ODASChangeEpsilonOnePointWas", &ODASChangeEpsilonOnePointWas, {"epsilonValue"}));
    set.Add(dev, ConsoleFunctionOf("ODASChangeDebugHowNearonePointWas3", &ODASChangeDebugHowNearonePointWas3,
                                   {"debugHowNearonePointWas3Value"}));
    // The older name of the same setter.
    set.Add(dev, ConsoleFunctionOf("ODASCalculateOnePointWas3", &ODASChangeDebugHowNearonePointWas3,
                                   {"debugHowNearonePointWas3Value"}));
    set.Add(dev, ConsoleFunctionOf("ODASChangeDebugHowNearonePointWas4Precent",
                                   &ODASChangeDebugHowNearonePointWas4Precent, {"debugHowNearonePointWas4PrecentValue"}));
    set.Add(dev, ConsoleFunctionOf("ODASShowLogsBaseDebugLog", &ODASShowLogsBaseDebugLog));
    // Takes no value and calls into the cache, unlike the similarly named
    // ODASCalculateOnePointWas3, which sets a number.
    set.Add(dev, ConsoleFunctionOf("ODASShowLogsCalculateOnePointWas3", &ODASShowLogsCalculateOnePointWas3));
}
