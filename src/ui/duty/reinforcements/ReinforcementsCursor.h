#pragma once
// The placement cursor of a reinforcement order: the vehicle's picture follows
// the pointer while the player picks the target, a bar with a cancel button
// stands at the bottom of the screen, and each order under way shows a marker
// at its target on the map. A component of the duty interface's object.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

class ReinforcementsLabel;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ReinforcementsCursor : public engine::Component {
public:
    static inline const engine::Color normalBg{1, 1, 1, 1}, disabledBg{1, 0, 0, 1};
    static constexpr const char* kMarkerTemplate = "reinforcementIndicator";

    // The map object the markers stand under (made at start when not set).
    engine::Transform* reinforcementCursorHolder = nullptr;
    // The picture under the pointer, and the bar with the cancel button.
    std::shared_ptr<engine::Widget> cursor, cancelBar;
    std::shared_ptr<engine::Image> vehicleIcon, background;
    std::shared_ptr<engine::Button> cancelBtn;
    bool isActive = false;
    ReinforcementsLabel* reinforcementsLabel = nullptr;

    bool IsDisabled() const { return isDisabled_; }
    void IsDisabled(bool disabled);

    void Show(std::shared_ptr<engine::Sprite> sprite, ReinforcementsLabel* row);
    void Hide() { isActive = false; }
    // A marker at the target showing the vehicle; destroyed by the order.
    engine::Handle<engine::GameObject> SpawnCursor(engine::Vector3 position, std::shared_ptr<engine::Sprite> sprite);
    static void DespawnCursor(engine::GameObject* marker);
    int MarkersStanding() const;

    void Start() override;
    void Update() override;

private:
    engine::Routine Follow();
    engine::RoutineHandle follow_;
    bool isDisabled_ = false;
};
