#pragma once
// A scene component ticked by UpdateSystem while it is active and enabled.
#include <string>

#include "engine/core/GameObject.h"
#include "foundation/updates/IUpdatable.h"

class Updatable : public engine::Component, public IUpdatable {
public:
    // Registration follows the component's enabled state; both overridable.
    void OnEnable() override;
    void OnDisable() override;
    // "name (Type)".
    std::string ToString() const override;
};
