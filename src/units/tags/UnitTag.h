#pragma once
// The clickable label of a unit on the map: vehicle icon on the service
// colour, cell bar, status icon and name. A click selects the unit, a hold
// opens its tooltip, and a drag draws a route preview from the unit to the
// pointer; releasing sends the selected units there (or to the scene under
// the pointer). Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TestOverride.h"
#include "engine/render/RenderComponents.h"
#include "mapdata/roads/PathLineFactory.h"
#include "model/input/IClickable.h"
#include "model/input/IHoldable.h"
#include "units/tags/UnitStatusIcon.h"
#include "units/tags/UnitTagServices.h"

namespace engine {
class Path;
class Transform;
}  // namespace engine
class Unit;
class TagStacker;
class UnitStatusDisplay;
class UnitGroupDisplay;

class UnitTag : public engine::Component, public IClickable, public IHoldable {
public:
    static constexpr float kPreviewDelay = 0.35f;
    static constexpr float kFadeTime = 0.5f;
    static constexpr float kDisabledAlpha = 0.4f;
    static constexpr float kMinimiseTime = 0.25f;

    // The pointer's map point for a drag (the screen point under the mouse
    // at the game camera's height by default; tests set their own).
    static inline TestOverride<std::optional<engine::Vector3>()> pointerWorldPoint;

    bool selected = false;
    Unit* unit = nullptr;
    engine::SpriteRendererComponent* vehicleIconHolder = nullptr;
    engine::SpriteRendererComponent* vehicleBackground = nullptr;
    engine::SpriteRendererComponent* vehicleFrame = nullptr;
    engine::SpriteRendererComponent* disabledIcon = nullptr;
    engine::SpriteRendererComponent* statusIcon = nullptr;
    UnitStatusDisplay* statusDisplay = nullptr;
    engine::GameObject* unitBar = nullptr;
    engine::GameObject* SelectionFrame = nullptr;
    // Shown for units whose vehicle sets up a field station.
    class UnitDeployButton* deployButton = nullptr;
    engine::GameObject* nameLabel = nullptr;
    // The name and control groups drawn under the tag (on the name label).
    UnitGroupDisplay* groupDisplay = nullptr;
    engine::Transform* radioBubble = nullptr;
    TagStacker* tagStacker = nullptr;
    bool showDisabled = false;
    float delayForCreatePath = kPreviewDelay;
    std::vector<std::shared_ptr<PathLineFactory::PathLine>> pathLines;
    bool canDrawLine = false;
    float timeToShowTooltip = 0.6f;
    float currentTime = 0.6f;
    std::optional<engine::Vector3> radioPosition;
    bool tooltipEnabled = false;
    UnitStatusIcon::Icon shownStatus = UnitStatusIcon::Icon::Waiting;

    // The tag's objects under the given root (the stacker moves the root).
    static UnitTag* Build(engine::GameObject& root);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetupTooltip(Unit& unit);
    void DisableTooltip();
    // The unit's status tooltip opened by the pointer closes (a no-op when
    // none is open).
    void HideStatusTooltip();
    // The name label and the status line follow the unit's layer setting.
    void ShowStatusInfo();
    // IClickable.
    void LeftMouseButtonClick() override;
    void RightMouseButtonClick() override;
    void MouseOver() override;
    void MouseOut() override;
    float GetOrder() const override;
    IClickable* GetClickable() override { return this; }
    ISquadUnit* MarkedUnit() const override;
    // IHoldable.
    void LeftMouseButtonHeldAndMoving() override;
    void LeftMouseButtonHeld() override;
    void LeftMouseButtonReleased(IClickable* under) override;

    void OnPathCompleted(const std::shared_ptr<engine::Path>& path);
    void DestroyPathLine();

    void ReduceAlpha(bool isWeather);
    void RestoreAlpha();
    void Minimalize();
    void Maximize();
    bool Fading() const { return fade_.active; }
    bool Minimising() const { return minimise_.active; }
    // The status icon follows the unit's current task.
    void UpdateStatusIcon();

private:
    void StopRoutines();
    void StartFade(float alpha);
    void StepFade(float dt);
    void StepMinimise(float dt);
    engine::GameObject* IconGroup() const;

    struct Fade {
        bool active = false;
        engine::Color target;
        float elapsed = 0;
    } fade_;
    struct Minimise {
        bool active = false;
        float progress = 0;
    } minimise_;
    // Raised by every release: an answer to an older drag draws nothing.
    int dragSerial_ = 0;
    bool statusShown_ = false;
    bool statusTooltipShown_ = false;
};
