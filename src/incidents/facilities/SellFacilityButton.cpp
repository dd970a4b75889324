#include "incidents/facilities/SellFacilityButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/TemplateDatabase.h"
#include "incidents/facilities/FacilityObject.h"
#include "model/game/LevelDataHelper.h"

FacilityObject* SellFacilityButton::Facility() const {
    for (engine::Transform* t = gameObject() ? gameObject()->transform() : nullptr; t; t = t->parent())
        if (engine::GameObject* go = t->gameObject())
            if (auto* facility = go->GetComponent<FacilityObject>()) return facility;
    return nullptr;
}

void SellFacilityButton::LeftMouseButtonClick() {
    FacilityObject* facility = Facility();
    if (!facility) return;
    LevelDataHelper::Sell(*facility);
    TemplateDatabase::Despawn(facility->gameObject());
}
