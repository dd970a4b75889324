#pragma once
// The clickable tag of a scene marker: turns the map input's pointer events
// into the game's two gestures, selecting the scene (with or without its
// information panel) and sending the selected squads to it. Modern controls:
// a short tap sends, a 0.3 s hold opens the panel; Classic controls: a left
// click opens the panel, a right (or double) click sends. A selection of the
// scene last selected from a tag within 0.5 s of real time is dropped.
// Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/RenderComponents.h"
#include "model/input/IClickable.h"
#include "model/input/IHoldable.h"
#include "units/tags/UnitTagServices.h"
#include "engine/core/Seam.h"
#include "incidents/marker/ISceneTagActions.h"

class IncidentScene;
class Scene;

class SceneTag : public engine::Component, public IClickable, public IHoldable, public IUnitSceneTag {
public:
    static constexpr float TimeToShow = 0.3f;
    static ISceneTagActions& Actions();
    static Seam<ISceneTagActions> actions;

    // IClickable
    void LeftMouseButtonClick() override {}
    void RightMouseButtonClick() override;
    // The tag's tooltip (its title) opens while the pointer is over it.
    void MouseOver() override;
    void MouseOut() override;
    float GetOrder() const override;
    bool IsSceneMarker() const override { return true; }
    void LeftMouseButtonUp() override;
    // IHoldable
    void LeftMouseButtonHeldAndMoving() override {}
    void LeftMouseButtonHeld() override;
    void LeftMouseButtonReleased(IClickable* under) override;

    // IUnitSceneTag: a unit's tag dragged onto this one sends to its scene.
    IUnitScene* TaggedScene() override;

    // The symbols a scene shows for a type, in order: from its hints and its
    // icon override (the duty screen's icon table fills it; none leaves the
    // plain mark).
    static SeamFn<std::vector<std::shared_ptr<engine::Sprite>>(std::int32_t sceneType, const IncidentScene* model)>
        symbolsFor;
    // The layouts for one, two and three symbols, and their six slots: 0 for
    // one; 1 and 2 for two; 3, 4 and 5 for three.
    std::array<engine::GameObject*, 3> SymbolContainers{};
    std::array<engine::SpriteRendererComponent*, 6> Symbols{};
    // The plain mark shown while the type has no symbols.
    engine::GameObject* plainMark = nullptr;
    // Redraws the symbols for the type the marker shows.
    void UpdateTag(Scene& marker);
    // The slots under the tag's object (the marker template's build).
    void BuildSymbolSlots(float side);
    // The tag's click areas: on from the marker's set-up, off at its end, so
    // an ending scene takes no more orders.
    void ToggleCollider(bool on);
    void InteractWithScene();
    void ShowSceneInformationPanel();
    void InvokeSceneOnClick(bool showInfoPanel);

    // The title of the tag's tooltip; a tag has one only while incident
    // tooltips are on (the marker's set-up and the call report keep it).
    std::optional<std::string> tooltipName;
    // The shared tooltip window for a tag: shows the name, or with no name
    // hides what the tag showed. Filled by the duty screen.
    static SeamFn<void(SceneTag& tag, const std::string* name)> tooltip;
    // The tag's tooltip title for a shown title: upper case.
    void SetTooltipTitle(const std::string& shownTitle);
    void OnDisable() override;

    engine::Handle<Scene> scene;
    bool hidden = false;
    float currentTimeToShow = TimeToShow;
    static inline engine::Handle<Scene> sceneLastClick;
    std::optional<double> timeSceneLastClick;

private:
    float symbolSide_ = 0.08f;
    bool tooltipShown_ = false;
};
