#include "incidents/facilities/StationMarkers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "incidents/facilities/FacilityObject.h"
#include "incidents/facilities/SellFacilityButton.h"

void StationMarkerServices::SetPoiType(engine::GameObject& marker, PoiType type,
                                       const std::shared_ptr<IObjectOnMap>& object) {
    // Only the first dressing adds the button: a later one must not give it
    // back to a marker that had it taken.
    const bool first = !marker.GetComponent<POIObject>();
    MapMarkerServices::SetPoiType(marker, type, object);
    if (!first || SellFacilityButton::Among(marker)) return;
    engine::GameObject* button =
        engine::GameObject::Create(SellFacilityButton::kObjectName, marker.transform()).Get();
    // Half the marker's picture, off its corner.
    constexpr float side = POIObject::kIconSide;
    button->AddComponent<SellFacilityButton>()->Place(side / 2, {side * 0.75f, 0.01f, side * 0.75f});
    button->SetActive(false);
}

void StationMarkerServices::DestroySellButton(engine::GameObject& marker) {
    if (SellFacilityButton* button = SellFacilityButton::Among(marker)) {
        // Detached at once, so the marker answers "no button" in this frame too.
        engine::GameObject* object = button->gameObject();
        object->transform()->SetParent(nullptr, false);
        engine::Object::Destroy(object);
    }
}

void StationMarkers::Selected(POIObject& marker, const std::string& nameKey) {
    SellFacilityButton* button = marker.gameObject() ? SellFacilityButton::Among(*marker.gameObject()) : nullptr;
    if (!button) return;
    FacilitySelection selection;
    selection.poiType = marker.poiType;
    selection.nameKey = nameKey;
    selection.sellButton = button;
    FacilityObject::onSelectFacilityObject.Invoke(selection);
}
