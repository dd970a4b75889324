#pragma once
// The task runner of a stage object, ticked with the on-site units.
#include "engine/core/GameObject.h"
#include "foundation/updates/UpdateCategory.h"
#include "units/tasks/TaskExecuter.h"

// The object's runner, added when it has none. The runner registers for its
// tick when it is enabled, so a new one is enabled again once its category is set.
inline TaskExecuter* EnsureOnsiteRunner(engine::GameObject* go) {
    if (!go) return nullptr;
    if (TaskExecuter* runner = go->GetComponent<TaskExecuter>()) return runner;
    auto* runner = go->AddComponent<TaskExecuter>();
    runner->defaultUpdateCategory = UpdateCategory::ONSITE_UNITS;
    runner->SetEnabled(false);
    runner->SetEnabled(true);
    return runner;
}
