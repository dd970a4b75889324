#include "ui/duty/scenes/SceneIconImages.h"

#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"
#include "ui/duty/scenes/SceneTypeIcons.h"

ResponseSceneTypeIcons SceneIconImages::IconsOf(int32_t sceneType, const SceneTypeIcons& table) {
    ResponseSceneTypeIcons icons;
    EBackgroundType kind = EBackgroundType::one, inGameKind = EBackgroundType::one;
    icons.backGround = table.GetBackground(sceneType, false, kind);
    icons.backGroundInGame = table.GetBackgroundInGame(sceneType, false, inGameKind);
    icons.backgroundType = static_cast<int32_t>(kind);
    icons.symbolIcons = table.GetDefaultSymbolIcons(sceneType);
    return icons;
}

void SceneIconImages::Draw(int32_t sceneType, const SceneTypeIcons& table) {
    drawnType = sceneType;
    if (icon) icon->UpdateIcon(IconsOf(sceneType, table));
}

void SceneIconImages::Draw(const Scene& scene) { Draw(scene.sceneType(), SceneTypeIcons::Packaged()); }

void SceneIconImages::Draw(const Incident& incident) {
    int32_t type = 0;
    for (Scene* scene : incident.GetScenes()) type |= scene->sceneType();
    Draw(type, SceneTypeIcons::Packaged());
}

SceneIconImages SceneIconImages::Build(engine::Widget& parent, const char* name, float x, float y, float side) {
    SceneIconImages images;
    images.icon = parent.AddChild<UISceneIcon>(name);
    images.icon->SetAnchors({0, 1}, {0, 1});
    images.icon->pivot = {0, 1};
    images.icon->anchoredPosition = {x, -y};
    images.icon->sizeDelta = {side, side};
    images.icon->changeSize = side / UISceneIcon::kDesignSide;
    return images;
}
