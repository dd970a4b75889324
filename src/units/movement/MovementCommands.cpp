#include "units/movement/MovementCommands.h"

#include <string>

#include "app/state/GameState.h"
#include "engine/console/SetCommands.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "units/movement/BaseMoveTask.h"
#include "units/movement/SeekPathTask.h"

using engine::Log;

void Describe(engine::EnumBuilder<ELine>& e) {
    e.value("a1", ELine::a1);
    e.value("a2", ELine::a2);
    e.value("a3", ELine::a3);
    e.value("a4", ELine::a4);
    e.value("a5", ELine::a5);
}

namespace {

void SeekPathCheck() {
    Log::Info("SeekPathTask.countStartPath = " + std::to_string(SeekPathTask::countStartPath));
    Log::Info("SeekPathTask.countEndPath = " + std::to_string(SeekPathTask::countEndPath));
    if (SeekPathTask::countStartPath != SeekPathTask::countEndPath)
        Log::Error("2452 SeekPathTask.countStartPath != SeekPathTask.countEndPath");
}

void setLineWithParameter(ELine line, float a) {
    float* const parameters[] = {&BaseMoveTask::a1, &BaseMoveTask::a2, &BaseMoveTask::a3, &BaseMoveTask::a4,
                                 &BaseMoveTask::a5};
    *parameters[static_cast<int>(line)] = a;
}

}  // namespace

void MovementCommands::Register() {
    engine::SetCommands& set = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("SeekPathCheck", &SeekPathCheck));
    set.Add(engine::SetAccess::Developer,
            engine::ConsoleFunctionOf("setLineWithParameter", &setLineWithParameter, {"line", "a"}));
}
