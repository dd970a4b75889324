#pragma once
// A scene's type icon from the duty's icon table: the table's list background
// for the scene type, its symbol layout and the type's default symbols, drawn
// by the toolkit's scene-type icon.
#include <cstdint>
#include <memory>

#include "ui/toolkit/pictures/UISceneIcon.h"

class Incident;
class IncidentScene;
class Scene;
class SceneTypeIcons;

struct SceneIconImages {
    std::shared_ptr<UISceneIcon> icon;
    // The type drawn last; -1 before any.
    int32_t drawnType = -1;

    void Draw(int32_t sceneType, const SceneTypeIcons& table);
    void Draw(const Scene& scene);
    // The icon of the OR of the incident's spawned scenes' types.
    void Draw(const Incident& incident);
    // The icon set of a scene type in the table.
    static ResponseSceneTypeIcons IconsOf(int32_t sceneType, const SceneTypeIcons& table);
    // The icon set a scene shows for a type: its named override when that
    // has symbols, else a symbol per slot of the type's layout, each from
    // the scene's shown hint, of the service that slot stands for, with the
    // lowest priority value (the most particular: an armed suspect before
    // police work), the service's default symbol where no hint fits.
    static ResponseSceneTypeIcons IconsOf(int32_t sceneType, const IncidentScene* model, const SceneTypeIcons& table);
    // The icon under `parent` at (x, y), side `side`.
    static SceneIconImages Build(engine::Widget& parent, const char* name, float x, float y, float side);
};
