#pragma once
// The status line under a unit's tag: the picture of the unit's current
// status, from the screens' status table. The unit switches the line with the
// extra unit info layer (a dead unit's always shows).
#include <optional>

#include "engine/core/Component.h"
#include "engine/render/RenderComponents.h"
#include "units/unit/UnitStatus.h"

namespace engine {
class Transform;
}  // namespace engine

class UnitStatusDisplay : public engine::Component {
public:
    engine::SpriteRendererComponent* iconSprite = nullptr;
    std::optional<UnitStatusType> shownStatus;

    // The line's object under the tag's pictures.
    static UnitStatusDisplay* Build(engine::Transform& parent);

    void UnitStatusChanged(UnitStatusType status);
};
