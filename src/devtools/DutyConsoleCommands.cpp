// The gameplay set's count of a scene object's children.
#include <fmt/format.h>

#include <memory>
#include <stdexcept>

#include "devtools/CommandManager.h"
#include "devtools/DevCommandSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "devtools/CommandTable.h"

using engine::Log;

// Logs one line when the name is found. A name that matches nothing logs nothing, since the
// lookup's null result is the only thing tested and there is no else branch to report it.
void CommandManager::ODShowCountChldren(const std::string& name) {
    if (engine::GameObject* found = DevCommands::FindSceneObject(name))
        Log::Info("go.transform.childCount=" + std::to_string(found->transform()->childCount()));
}


void CommandTable::AddDutyCommands() {
    dev(Cmd("ODShowCountChldren", &CommandManager::ODShowCountChldren, {"name"}));
}
