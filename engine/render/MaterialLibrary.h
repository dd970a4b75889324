#pragma once
// Materials by resource name. Each subsystem registers the materials it
// draws with under their names; `Load` gives the one shared asset of a name
// (made on first use), `Instantiate` a copy that a renderer may change.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Material.h"

namespace engine {

class MaterialLibrary {
public:
    using Factory = std::function<std::shared_ptr<Material>()>;

    // A later registration of the same name replaces the factory and drops
    // the asset made from the old one.
    static void Register(const std::string& name, Factory factory);
    static bool IsRegistered(const std::string& name);
    // The shared asset; null (and a warning, once per name) when no factory
    // has that name.
    static std::shared_ptr<Material> Load(const std::string& name);
    // A new copy of the asset, or null as Load.
    static std::shared_ptr<Material> Instantiate(const std::string& name);
    // Forgets the assets made so far (the factories stay).
    static void UnloadAll();
};

}  // namespace engine
