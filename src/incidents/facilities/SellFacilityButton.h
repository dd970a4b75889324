#pragma once
// The sell button on a placed facility object or on a station the player
// added to the city: the sale gives half the price back (rounded down). A
// facility's sale drops its stored record, clears a drone's loop and takes
// the object off the map; a station's takes its point out of its district
// and its record out of the game, and destroys the marker.
// On the map it is a round "$" plate of its own, clicked after every other
// map object under the cursor (order 200); it is hidden until shown.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/RenderComponents.h"
#include "mapdata/poi/PoiType.h"
#include "model/input/IClickable.h"

class CityArea;
class District;
class FacilityObject;
class POIObject;

class SellFacilityButton : public engine::Component, public IClickable {
public:
    static constexpr const char* kObjectName = "sellButton";
    static constexpr float kOrder = 200;

    // The plate's colours: normal, and while the cursor is over it.
    engine::Color defaultSprite{0.13f, 0.55f, 0.28f, 1}, onHoverSprite{0.25f, 0.78f, 0.42f, 1};
    // The plate (on the button's own object; the "$" is a child).
    engine::Handle<engine::MeshRendererComponent> spriteRenderer;

    void Awake() override;
    void OnEnable() override;
    // Puts the plate, `side` across, at `at` in its owner's space, beside
    // the owner's own picture so that the owner stays clickable.
    void Place(float side, engine::Vector3 at);

    // The facility or station marker this button sells (found upwards).
    FacilityObject* Facility() const;
    POIObject* PoiObject() const;
    // The price the sale halves: the facility's, or the station kind's.
    int32_t Price() const;
    // The sale.
    void LeftMouseButtonClick() override;
    void RightMouseButtonClick() override {}
    void MouseOver() override;
    void MouseOut() override;
    float GetOrder() const override { return kOrder; }
    // The station's removal without the money (a horde overrunning a bought
    // station); a facility object's button does nothing here.
    void RemovePoi();
    // A port belongs to the water district at the point, else to the city's
    // first water district; another station to the land district there.
    static District* GetDistrict(const CityArea& city, PoiType type, engine::Vector2 xz);
    // The sell button among the object's children, hidden ones too.
    static SellFacilityButton* Among(engine::GameObject& object);

private:
    void FitCollider();
};
