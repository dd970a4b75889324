/*
 * Builds and fills a small icon made of a background image with a row of symbol images on it.
 * Build creates the widgets once with the symbols hidden; the Draw overloads reduce a scene or an
 * incident to one type number and end in the overload that takes the table, which sets the sprites
 * and records the type.
 */
#include "ui/duty/sceneicons/SceneIconImages.h"

#include "incidents/incident/Incident.h"
#include "incidents/marker/Scene.h"
#include "ui/duty/sceneicons/SceneTypeIcons.h"

void SceneIconImages::Draw(int32_t sceneType, const SceneTypeIcons& table) {
    drawnType = sceneType;
    EBackgroundType kind = EBackgroundType::one;
    if (background) background->sprite = table.GetBackground(sceneType, false, kind);
    std::vector<SpritePtr> shown = table.GetDefaultSymbolIcons(sceneType);
    // Slots without a symbol are hidden, so a type with fewer symbols leaves none from the last
    // drawing. Symbols beyond the slots are dropped.
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        if (!symbols[i]) continue;
        const bool used = i < shown.size();
        symbols[i]->SetActive(used);
        if (used) symbols[i]->sprite = shown[i];
    }
}

void SceneIconImages::Draw(const Scene& scene) { Draw(scene.sceneType(), SceneTypeIcons::Packaged()); }

void SceneIconImages::Draw(const Incident& incident) {
    // Types combine as bits: scenes of type 1 and 4 draw as type 5, and an incident without scenes
    // draws as type 0.
    int32_t type = 0;
    for (Scene* scene : incident.GetScenes()) type |= scene->sceneType();
    Draw(type, SceneTypeIcons::Packaged());
}

SceneIconImages SceneIconImages::Build(engine::Widget& parent, const char* name, float x, float y, float side) {
    SceneIconImages icon;
    icon.background = parent.AddChild<engine::Image>(name);
    icon.background->SetAnchors({0, 1}, {0, 1});
    icon.background->pivot = {0, 1};
    // Anchored at the parent's top left corner, so a positive y moves the icon down.
    icon.background->anchoredPosition = {x, -y};
    icon.background->sizeDelta = {side, side};
    icon.background->preserveAspect = true;
    icon.background->raycastTarget = false;
    // Symbols step by 0.8 of their width and overlap by a fifth: for a side of 100 they are 42
    // wide and start at 8, 41.6 and 75.2.
    const float s = side * 0.42f;
    for (int i = 0; i < 3; ++i) {
        auto symbol = icon.background->AddChild<engine::Image>("Symbol" + std::to_string(i));
        symbol->SetAnchors({0, 0.5f}, {0, 0.5f});
        symbol->pivot = {0, 0.5f};
        symbol->anchoredPosition = {side * 0.08f + static_cast<float>(i) * s * 0.8f, 0};
        symbol->sizeDelta = {s, s};
        symbol->preserveAspect = true;
        symbol->raycastTarget = false;
        symbol->SetActive(false);
        icon.symbols.push_back(symbol);
    }
    return icon;
}
