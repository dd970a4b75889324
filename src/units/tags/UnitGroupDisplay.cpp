#include "units/tags/UnitGroupDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {
// Under the cell bar, in the tag's picture units.
constexpr float kLabelY = -0.5f;
}  // namespace

UnitGroupDisplay* UnitGroupDisplay::Build(engine::Transform& parent) {
    engine::GameObject* label = engine::GameObject::Create("NameLabel", &parent).Get();
    label->transform()->SetLocalPosition({0, kLabelY, -0.01f});
    return label->AddComponent<UnitGroupDisplay>();
}
