// The probes both sets carry and each set's own: memory pressure, freed
// memory given back, the loaded clips, the console's failure path, and the
// scene's objects counted, compared with a remembered list or removed by name.
#include <fmt/format.h>
#include <malloc.h>

#include <cstdint>
#include <map>
#include <set>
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
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/log/Log.h"
#include "foundation/assets/ResourcesLoader.h"

using engine::Log;

// Ties each mode to its text for the reflection layer. The texts repeat the enumerators' spelling
// exactly, so a renamed enumerator has to be changed here as well.
void Describe(engine::EnumBuilder<HelpEnum>& e) {
    e.value("remberAllObject", HelpEnum::remberAllObject);
    e.value("clearAllObject", HelpEnum::clearAllObject);
    e.value("ShowobjectNew", HelpEnum::ShowobjectNew);
    e.value("ShowobjectNewWithOutOption1", HelpEnum::ShowobjectNewWithOutOption1);
    e.value("ShowobjectNewOption2", HelpEnum::ShowobjectNewOption2);
}

void SharedConsoleCommands::ODAllocateMemoryOnHeap(int32_t howMuchmemory) {
    // Tested before the cast, because a negative value turned into size_t becomes a huge count.
    if (howMuchmemory < 0) throw std::invalid_argument("the amount of numbers is not negative");
    // The vector zeroes its elements, so the memory is written and not merely reserved: 1,000,000
    // numbers take 4 MB. It is released when the command returns.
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

// Hands free heap memory back to the system; it destroys no objects.
void CommandManager::ODGCCollect() { malloc_trim(0); }

void CommandManager::ODShowCountChldren(const std::string& name) {
    if (engine::GameObject* found = DevCommands::FindSceneObject(name))
        Log::Info("go.transform.childCount=" + std::to_string(found->transform()->childCount()));
}

namespace {

// Walks up the parents looking for TemplateDatabase, from the object itself with countSelf and
// from its parent without. It looks at 30 levels at most, so an ancestor further up is not found.
// For TemplateDatabase itself at the root the answer is true with countSelf and false without.
bool UnderTemplates(engine::GameObject* object, bool countSelf) {
    engine::Transform* at = countSelf ? object->transform() : object->transform()->parent();
    for (int depth = 0; at && depth < 30; ++depth, at = at->parent())
        if (at->gameObject() && at->gameObject()->name == "TemplateDatabase") return true;
    return false;
}

}  // namespace

// Finds objects that appeared between two moments: remember the active ones, let the game go on,
// then ask with one of the Show modes. Inactive objects are left out on both sides, so an object
// that was inactive when remembered and is active now is listed as new.
void CommandManager::ODAllNewObjectSearcher(HelpEnum helpEnum) {
    std::vector<engine::GameObject*> active;
    for (engine::GameObject* object : DevCommands::AllSceneObjects())
        if (object && object->activeInHierarchy()) active.push_back(object);
    if (helpEnum == HelpEnum::remberAllObject) {
        // Adds to the list without clearing it, so remembering twice keeps both snapshots. Use
        // clearAllObject first for a fresh baseline.
        for (engine::GameObject* object : active) ODAllNewObjectSearcherHelpList.emplace_back(object);
        return;
    }
    if (helpEnum == HelpEnum::clearAllObject) {
        ODAllNewObjectSearcherHelpList.clear();
        return;
    }
    static const std::map<HelpEnum, const char*> kFirstLine = {
        {HelpEnum::ShowobjectNew, "helpEnum == HelpEnum.ShowobjectNew"},
        {HelpEnum::ShowobjectNewWithOutOption1, "helpEnum == HelpEnum.ShowobjectNewWithOutOption1"},
        {HelpEnum::ShowobjectNewOption2, "helpEnum == HelpEnum.ShowobjectNewWithOutOption2"}};
    // A diagnostic report: below error level, so a run reads it as routine.
    Log::Info(kFirstLine.at(helpEnum));
    // Built from the handles that still resolve, so destroyed objects drop out. As a set it also
    // absorbs objects remembered twice and keeps the lookup for each active object quick.
    std::set<const engine::GameObject*> remembered;
    for (const auto& handle : ODAllNewObjectSearcherHelpList)
        if (const engine::GameObject* object = handle.Get()) remembered.insert(object);
    int found = 0;
    for (engine::GameObject* object : active) {
        if (remembered.contains(object)) continue;
        // The two filters differ only over TemplateDatabase itself. If it, one child of it and one
        // unrelated object are new, ShowobjectNew lists 3, ShowobjectNewWithOutOption1 lists 2 and
        // ShowobjectNewOption2 lists 1.
        if (helpEnum == HelpEnum::ShowobjectNewWithOutOption1 && UnderTemplates(object, false)) continue;
        if (helpEnum == HelpEnum::ShowobjectNewOption2 && UnderTemplates(object, true)) continue;
        Log::Info("newObjectdetected=" + object->name);
        ++found;
    }
    Log::Info(fmt::format("!!!!!newObjectdetected count={0}", found));
}

// ---- the menu set's own ----------------------------------------------------------

void DevConsoleCommands::ODRmoveObjectByName(const std::string& name) {
    if (engine::GameObject* object = DevCommands::FindSceneObject(name)) engine::Object::Destroy(object);
    // Runs whether or not an object was found, so an unknown name still trims the heap.
    malloc_trim(0);
}

// Registers CommandManager's methods only; the shared allocation command and the menu set's
// removal by name are not added here.
void CommandTable::AddProbeCommands() {
    dev(Cmd("ThrowError", &CommandManager::ThrowError));
    dev(Cmd("UnloadUnusedAssets", &CommandManager::UnloadUnusedAssets));
    dev(Cmd("ODCountLoadedClip", &CommandManager::ODCountLoadedClip));
    dev(Cmd("ODClearNoCacheClip", &CommandManager::ODClearNoCacheClip));
    dev(Cmd("ODGCCollect", &CommandManager::ODGCCollect));
    dev(Cmd("ODShowCountChldren", &CommandManager::ODShowCountChldren, {"name"}));
    dev(Cmd("ODAllNewObjectSearcher", &CommandManager::ODAllNewObjectSearcher, {"helpEnum"}));
}
