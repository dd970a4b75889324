#pragma once
// A scene's type icon drawn as plain images: the table's list background for
// the scene type and the type's default symbols side by side. Stands where
// the scene-type icon widget will stand.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/Image.h"

class Incident;
class Scene;
class SceneTypeIcons;

struct SceneIconImages {
    std::shared_ptr<engine::Image> background;
    std::vector<std::shared_ptr<engine::Image>> symbols;
    // The type drawn last; -1 before any.
    int32_t drawnType = -1;

    void Draw(int32_t sceneType, const SceneTypeIcons& table);
    void Draw(const Scene& scene);
    // The icon of the OR of the incident's spawned scenes' types.
    void Draw(const Incident& incident);
    // Three symbol slots and a background under `parent` at (x, y), side `side`.
    static SceneIconImages Build(engine::Widget& parent, const char* name, float x, float y, float side);
};
