/*
 * Keeps one process-wide table from name to factory and cached asset. Load fills the cache on
 * first use, and Instantiate goes through Load before it copies. The tables are function-local
 * statics, so a registration that runs during another file's static initialisation finds them
 * built.
 */
#include "engine/render/MaterialLibrary.h"

#include <map>
#include <set>

#include "engine/log/Log.h"

namespace engine {

namespace {
struct Entry {
    MaterialLibrary::Factory factory;
    std::shared_ptr<Material> asset;
};
std::map<std::string, Entry, std::less<>>& Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}
std::set<std::string, std::less<>>& Reported() {
    static std::set<std::string, std::less<>> reported;
    return reported;
}
}  // namespace

void MaterialLibrary::Register(const std::string& name, Factory factory) {
    Entries()[name] = Entry{std::move(factory), nullptr};
}

bool MaterialLibrary::IsRegistered(const std::string& name) { return Entries().count(name) != 0; }

std::shared_ptr<Material> MaterialLibrary::Load(const std::string& name) {
    auto it = Entries().find(name);
    if (it == Entries().end() || !it->second.factory) {
        // insert().second is true only on a name's first insertion, so a name asked for repeatedly
        // logs once.
        if (Reported().insert(name).second) Log::Warning("No material named " + name);
        return nullptr;
    }
    if (!it->second.asset) {
        // A factory that returns null leaves the cache empty, so the next Load calls it again.
        it->second.asset = it->second.factory();
        if (it->second.asset && it->second.asset->name.empty()) it->second.asset->name = name;
    }
    return it->second.asset;
}

std::shared_ptr<Material> MaterialLibrary::Instantiate(const std::string& name) {
    std::shared_ptr<Material> asset = Load(name);
    return asset ? std::make_shared<Material>(*asset) : nullptr;
}

void MaterialLibrary::UnloadAll() {
    // Holders of an old asset keep it alive through their own pointer, but the next Load makes a
    // different one.
    for (auto& [name, entry] : Entries()) entry.asset.reset();
}

}  // namespace engine
