#include "app/scenes/SceneAssembly.h"

#include <algorithm>
#include <limits>
#include <map>

#include "app/CameraManager.h"
#include "app/loading/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "foundation/assets/DlcBundleLoader.h"
#include "foundation/updates/RoutineRunner.h"
#include "foundation/assets/TemplateDatabase.h"
#include "foundation/updates/UpdateSystem.h"

namespace {
struct PlacedPart {
    int place;
    std::string name;
    SceneAssembly::Part part;
};

std::map<std::string, std::vector<PlacedPart>>& Scenes() {
    static std::map<std::string, std::vector<PlacedPart>> scenes;
    return scenes;
}

void Run(const std::string& scene, engine::Scene& into, int before) {
    // Copied: a part may add parts (a scene registered while another builds).
    const std::vector<PlacedPart> parts = Scenes()[scene];
    for (const PlacedPart& p : parts)
        if (p.place < before) p.part(into);
}
}  // namespace

void SceneAssembly::Add(const std::string& scene, int place, std::string name, Part part) {
    auto& parts = Scenes()[scene];
    // A second install (a test that runs the game twice in one process) puts
    // its part in the place of the first, as the engine's scene table does.
    std::erase_if(parts, [&name](const PlacedPart& p) { return p.name == name; });
    engine::SceneManager::RegisterScene(scene,
                                        [scene](engine::Scene& into) { Run(scene, into, std::numeric_limits<int>::max()); });
    // After every part of the same place or an earlier one.
    auto at = std::upper_bound(parts.begin(), parts.end(), place,
                               [](int p, const PlacedPart& existing) { return p < existing.place; });
    parts.insert(at, PlacedPart{place, std::move(name), std::move(part)});
}

void SceneAssembly::BuildParts(const std::string& scene, engine::Scene& into, int before) { Run(scene, into, before); }

std::vector<std::string> SceneAssembly::PartNames(const std::string& scene) {
    std::vector<std::string> names;
    auto it = Scenes().find(scene);
    if (it != Scenes().end())
        for (const PlacedPart& p : it->second) names.push_back(p.name);
    return names;
}

bool SceneAssembly::Has(const std::string& scene) {
    auto it = Scenes().find(scene);
    return it != Scenes().end() && !it->second.empty();
}

void SceneAssembly::BuildAppFrame() {
    SceneLoader::Create();
    CameraManager::Create();
    engine::GameObject::Create("UpdateSystem")->AddComponent<UpdateSystem>();
    // Routines of objects without a component of their own (frame-spread
    // event raises among them), pooled spawning and the billboard pass, and
    // the content packs' calls and clips.
    engine::GameObject::Create("RoutineRunner")->AddComponent<RoutineRunner>();
    engine::GameObject::Create("TemplateDatabase")->AddComponent<TemplateDatabase>();
    engine::GameObject::Create("DlcBundleLoader")->AddComponent<DlcBundleLoader>();
}
