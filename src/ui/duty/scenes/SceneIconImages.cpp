/*
 * Turns a scene type, a scene or an incident into a set of pictures and hands it to the icon
 * widget. Scene types are treated as bit masks, so an incident ORs its scenes into one type and
 * draws that. The form of IconsOf with a model honours named overrides, zombie pictures and hints;
 * the form without one uses the table alone. Both are static and build a fresh set, so drawnType
 * and the widget are the state that a draw changes.
 */
#include "ui/duty/scenes/SceneIconImages.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/log/Log.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/live/Scene.h"
#include "incidents/marker/SceneHints.h"
#include "ui/duty/scenes/SceneTypeIcons.h"

namespace {

constexpr int32_t kPolice = static_cast<int32_t>(SceneType::POLICE);
constexpr int32_t kMedical = static_cast<int32_t>(SceneType::MEDICAL);
constexpr int32_t kFire = static_cast<int32_t>(SceneType::FIRE);

// Which service each slot stands for, first slot first: the police before
// the others, the fire before the ambulance.
std::vector<int32_t> PreferredOrder(int32_t type) {
    const bool police = type & kPolice, medical = type & kMedical, fire = type & kFire;
    if (police && medical && fire) return {kPolice, kMedical, kFire};
    if (medical && fire) return {kFire, kMedical};
    if (police && fire) return {kPolice, kFire};
    if (police && medical) return {kPolice, kMedical};
    // A single service, or none, gets no order: its slots then accept a hint of any service bits
    // the type contains, instead of one fixed service.
    return {};
}

}  // namespace

ResponseSceneTypeIcons SceneIconImages::IconsOf(int32_t sceneType, const SceneTypeIcons& table) {
    ResponseSceneTypeIcons icons;
    EBackgroundType kind = EBackgroundType::one, inGameKind = EBackgroundType::one;
    icons.backGround = table.GetBackground(sceneType, false, kind);
    icons.backGroundInGame = table.GetBackgroundInGame(sceneType, false, inGameKind);
    icons.backgroundType = static_cast<int32_t>(kind);
    icons.symbolIcons = table.GetDefaultSymbolIcons(sceneType);
    return icons;
}

ResponseSceneTypeIcons SceneIconImages::IconsOf(int32_t sceneType, const IncidentScene* model,
                                                const SceneTypeIcons& table) {
    if (!model) return IconsOf(sceneType, table);
    const SceneHints* hints = model->sceneHints();
    const bool zombie = hints && hints->hasZombie;
    ResponseSceneTypeIcons icons;
    EBackgroundType listKind = EBackgroundType::one, kind = EBackgroundType::one;
    icons.backGround = table.GetBackground(sceneType, zombie, listKind);
    icons.backGroundInGame = table.GetBackgroundInGame(sceneType, zombie, kind);
    // The in-game background's kind sets the number of slots, while listKind is just a required
    // output. The two can differ, since the list lookup ignores the SEARCH bit and the in-game one
    // does not.
    icons.backgroundType = static_cast<int32_t>(kind);
    if (!model->iconMap.empty()) {
        std::vector<SpritePtr> symbols = table.GetOverideIcon(model->iconMap);
        if (!symbols.empty()) {
            // Kinds count from zero, so two symbols give 1. With more than three no kind fits, and
            // the one found above stays.
            if (symbols.size() <= 3) icons.backgroundType = static_cast<int32_t>(symbols.size()) - 1;
            const auto variant = static_cast<EBackgroundType>(icons.backgroundType);
            icons.backGround = table.GetOverideIconBackGround(model->iconMap);
            if (!icons.backGround) icons.backGround = table.GetBackgroundByTpe(sceneType, variant, zombie);
            icons.backGroundInGame = table.GetOverideIconBackGroundInGame(model->iconMap);
            if (!icons.backGroundInGame)
                icons.backGroundInGame = table.GetBackgroundInGameByTpe(sceneType, variant, zombie);
            icons.symbolIcons = std::move(symbols);
            return icons;
        }
        engine::Log::Warning("IncidentScene.iconMap=" + model->iconMap + "Exists but not have icons");
    }
    constexpr int32_t bigFire = static_cast<int32_t>(SceneType::BIGFIRE);
    // An exact match: big fire combined with other bits goes through the slots below.
    if (sceneType == bigFire) {
        icons.symbolIcons = table.GetDefaultSymbolIcons(bigFire);
        return icons;
    }
    const std::vector<int32_t> order = PreferredOrder(sceneType);
    std::vector<std::size_t> used;
    const std::vector<HintDetails> none;
    const std::vector<HintDetails>& list = hints ? hints->Hints() : none;
    // The bound is inclusive because kinds count from zero: kind 2 runs three slots.
    for (int32_t i = 0; i <= icons.backgroundType; ++i) {
        // The slot's service, where the order names one.
        const bool slotHasService = static_cast<std::size_t>(i) < order.size();
        const int32_t service = slotHasService ? order[static_cast<std::size_t>(i)] : 0;
        std::optional<std::size_t> best;
        for (std::size_t h = 0; h < list.size(); ++h) {
            const HintDetails& hint = list[h];
            const auto canBy = static_cast<int32_t>(hint.sceneTypeCanBy);
            if (!hint.showInHint || std::find(used.begin(), used.end(), h) != used.end()) continue;
            // All of the hint's bits must be in the type, and a slot with a service wants exactly
            // that service. For police and fire, slot 0 takes a police hint, while a hint that
            // needs both bits fits neither slot.
            if ((sceneType & canBy) != canBy || (slotHasService && canBy != service)) continue;
            // Strictly lower, so the earlier hint wins a tie.
            if (!best || hint.priority < list[*best].priority) best = h;
        }
        if (best) {
            used.push_back(*best);
            icons.symbolIcons.push_back(table.GetIcons(list[*best].type));
            continue;
        }
        // Without a service the whole type is looked up, which can add several symbols for one
        // slot.
        std::vector<SpritePtr> defaults = table.GetDefaultSymbolIcons(slotHasService ? service : sceneType);
        if (defaults.empty()) defaults.push_back(table.GetDefaultSymbolIcons());
        icons.symbolIcons.insert(icons.symbolIcons.end(), defaults.begin(), defaults.end());
    }
    return icons;
}

void SceneIconImages::Draw(int32_t sceneType, const SceneTypeIcons& table) {
    drawnType = sceneType;
    if (icon) icon->UpdateIcon(IconsOf(sceneType, table));
}

void SceneIconImages::Draw(const Scene& scene) {
    drawnType = scene.sceneType();
    if (icon) icon->UpdateIcon(IconsOf(drawnType, scene.incidentScene.get(), SceneTypeIcons::Packaged()));
}

void SceneIconImages::Draw(const Incident& incident) {
    // No scenes leave type 0, which is still drawn.
    int32_t type = 0;
    for (Scene* scene : incident.GetScenes()) type |= scene->sceneType();
    Draw(type, SceneTypeIcons::Packaged());
}

SceneIconImages SceneIconImages::Build(engine::Widget& parent, const char* name, float x, float y, float side) {
    SceneIconImages images;
    images.icon = parent.AddChild<UISceneIcon>(name);
    images.icon->SetAnchors({0, 1}, {0, 1});
    images.icon->SetPivot({0, 1});
    // The anchor and pivot are at the top left with y pointing up, so a caller's y of 20 becomes
    // -20.
    images.icon->SetAnchoredPosition({x, -y});
    images.icon->SetSizeDelta({side, side});
    images.icon->changeSize = side / UISceneIcon::kDesignSide;
    return images;
}
