/*
 * Resolves a name to a window pixel by asking a fixed chain of sources and returning the first
 * answer. Three sources are slots for other code to fill, and an empty slot is passed over; the
 * search of the scenes is built in and comes second. Install hands the chain to the console, and
 * because the slots are read at each lookup, they may be filled before or after it.
 */
#include "app/MapObjectLocators.h"

#include "app/AppWiring.h"
#include "engine/console/ConsoleRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

SeamFn<MapObjectLocators::Locate> MapObjectLocators::districtView{"MapObjectLocators::districtView"};
SeamFn<MapObjectLocators::Locate> MapObjectLocators::squadsAndDistricts{"MapObjectLocators::squadsAndDistricts"};
SeamFn<MapObjectLocators::Locate> MapObjectLocators::stationPlace{"MapObjectLocators::stationPlace"};

namespace {

// The window pixel where the game camera shows the first active object with
// that name path, when on screen.
std::optional<engine::Vector2> ObjectByPath(const std::string& path) {
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
        if (!scene) continue;
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            engine::GameObject* found = root ? AppWiring::FindActiveObject(*root, path) : nullptr;
            // The first match ends the search: whatever ScreenPointOf yields is returned, and
            // later roots and scenes are not tried. If that is empty, Find goes on to its next
            // source.
            if (found) return AppWiring::ScreenPointOf(found->transform()->position());
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<engine::Vector2> MapObjectLocators::Find(const std::string& name) {
    if (districtView)
        if (std::optional<engine::Vector2> at = districtView(name)) return at;
    if (std::optional<engine::Vector2> at = ObjectByPath(name)) return at;
    if (squadsAndDistricts)
        if (std::optional<engine::Vector2> at = squadsAndDistricts(name)) return at;
    if (stationPlace)
        if (std::optional<engine::Vector2> at = stationPlace(name)) return at;
    return std::nullopt;
}

void MapObjectLocators::Install() {
    engine::ConsoleRunner::MapObjectLocator() = [](const std::string& name) { return Find(name); };
}
