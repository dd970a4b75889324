// The memory probes both sets carry and each set's own: memory pressure,
// freed memory given back, the loaded clips, the console's failure path and a
// scene object removed by name.
#include <fmt/format.h>
#include <malloc.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "devtools/CommandManager.h"
#include "devtools/CommandTable.h"
#include "devtools/DevCommandSupport.h"
#include "devtools/DevConsoleCommands.h"
#include "devtools/SharedConsoleCommands.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "foundation/assets/ResourcesLoader.h"

using engine::Log;

void SharedConsoleCommands::ODAllocateMemoryOnHeap(int32_t howMuchmemory) {
    if (howMuchmemory < 0) throw std::invalid_argument("the amount of numbers is not negative");
    std::vector<int32_t> pressure(static_cast<std::size_t>(howMuchmemory));
    Log::Info(fmt::format("ODAllocateMemoryOnHeap allocated {} numbers", pressure.size()));
}

// ---- the gameplay set's own ------------------------------------------------------

void CommandManager::ThrowError() { throw std::runtime_error("Your wish is my command"); }

// Assets are held by their users; nothing else keeps them.
void CommandManager::UnloadUnusedAssets() { Log::Info("UnloadUnusedAssets: no unreferenced assets are kept"); }

void CommandManager::ODCountLoadedClip() {
    Log::Info("CountLoadedClip" + std::to_string(ResourcesLoader::loadedClips.Count()));
    Log::Error("CountLoadedClipsOnEndDuty is not counted");
    Log::Info("CountLoadedClipsOnEndDuty0");
}

// The loader keeps no uncached clips to clear.
void CommandManager::ODClearNoCacheClip() {}

void CommandManager::ODGCCollect() { malloc_trim(0); }

// ---- the menu set's own ----------------------------------------------------------

void DevConsoleCommands::ODRmoveObjectByName(const std::string& name) {
    if (engine::GameObject* object = DevCommands::FindSceneObject(name)) engine::Object::Destroy(object);
    malloc_trim(0);
}

void CommandTable::AddMemoryCommands() {
    dev(Cmd("ThrowError", &CommandManager::ThrowError));
    dev(Cmd("UnloadUnusedAssets", &CommandManager::UnloadUnusedAssets));
    dev(Cmd("ODCountLoadedClip", &CommandManager::ODCountLoadedClip));
    dev(Cmd("ODClearNoCacheClip", &CommandManager::ODClearNoCacheClip));
    dev(Cmd("ODGCCollect", &CommandManager::ODGCCollect));
}
