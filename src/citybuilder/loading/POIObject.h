#pragma once
// The map marker of a point of interest (a station, a port or another map
// point): it follows the map's points layer, sends the selected units to its
// point when clicked, selects a station the player placed in management, and
// shows a full (disabled) state. POIDeployed is the marker of a field station
// a unit sets up: it counts the set-up time down and then hands over.
//
// What a click does to units and facility panels lives in higher libraries;
// the marker reaches it through IPoiMarkerActions, installed by src/main.cpp.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/RenderComponents.h"
#include "foundation/updates/IUpdatable.h"
#include "engine/core/Seam.h"
#include "mapdata/MapServices.h"
#include "mapdata/poi/PoiType.h"
#include "model/input/IClickable.h"

struct OsmPOI;
class IObjectOnMap;
class POIObject;

// What the marker's clicks and set-up end do above the city builder.
class IPoiMarkerActions {
public:
    virtual ~IPoiMarkerActions() = default;
    virtual bool InManagement() { return false; }
    virtual bool AnyUnitSelected() { return false; }
    // Every selected unit gets a go-to order to the marker's point; queued
    // behind its tasks while shift is held (the units' own rule).
    virtual void SendSelectedUnitsTo(PoiType /*poiType*/, engine::Vector3 /*target*/) {}
    // A station the player placed was selected in management.
    virtual void FacilitySelected(POIObject& /*marker*/, const std::string& /*nameKey*/) {}
    virtual void TellOnRadioDeployEnd(IMapUnit* /*unit*/) {}
    // A field station is lost: its unit dies and leaves, and every deployed
    // station record of this marker goes with the point it added.
    virtual void RemoveDeployedStation(engine::GameObject& /*marker*/, IMapUnit* /*unit*/) {}

    // Filled by the screens above the units, whose answers build on the units'.
    static Seam<IPoiMarkerActions> actions;
    static IPoiMarkerActions& Current() { return actions.Get(); }
};

namespace engine {
class PlaneCollider;
}

class POIObject : public engine::Component, public IClickable {
public:
    // The map layer of the points of interest (the view state's MapLayer.POIS).
    static constexpr std::int32_t POIS_LAYER = 2;
    // Stations come after units and incident scenes under the cursor.
    static constexpr float kClickOrder = 120;
    // The marker's picture and click area, in the marker's own units (its
    // scale follows the city's quad size): about a unit tag across.
    static constexpr float kIconSide = 3.0f;

    PoiType poiType = PoiType::NONE;
    bool selectOutlineCanBeon = false;
    bool selectOutlineShown = false;
    // The highlighter's parts: hover recolouring and its click collider.
    bool hoverRecolouring = false;
    bool colliderEnabled = true;
    std::string onHoverFire, onHoverMedic, onHoverPolice;
    std::shared_ptr<OsmPOI> poi;
    engine::Color activeColor = engine::Color::White();
    engine::Color inActiveColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color color = engine::Color::White();
    std::string spriteFull, spriteNormal, shownSprite;
    engine::Color colorBeforFull = engine::Color::White();

    static POIObject*& selectPOIOBject();

    // The points layer's visibility when a sprite is set; the view state
    // installs its own reading (the points layer starts shown).
    static SeamFn<bool()>& PoisLayerVisible();
    // Every live marker takes a change of the map's layers; the view state's
    // layer event is forwarded here.
    static void BroadcastLayerChange(std::int32_t layer, bool isEnabled);

    void Awake() override;
    void OnDestroy() override;

    // Clicks through the marker's collider: left sends or selects, right sends.
    void LeftMouseButtonClick() override { SendUnitsToPOILeft(); }
    void RightMouseButtonClick() override { SendUnitsToPOI(); }
    void MouseOver() override { hovered = true; }
    void MouseOut() override { hovered = false; }
    float GetOrder() const override { return kClickOrder; }
    bool hovered = false;

    void SetPoiType(PoiType type, const std::shared_ptr<IObjectOnMap>& mapObject);
    PoiType GetPoiType() const { return poiType; }
    bool IsStation() const;
    void SetSprite(const std::string& sprite);
    void SetSpriteFull(const std::string& sprite) { spriteFull = sprite; }
    virtual void HandleLayerChange(std::int32_t layer, bool isEnabled);
    void MarkFull(bool changeActiveColor);
    void UnMarkFull();

    // The left click or tap: in management selects, otherwise sends the
    // selected units, once.
    void SendUnitsToPOILeft();
    // The right click.
    void SendUnitsToPOI();
    void Selected();
    static void StaticUnselect();
    void Unselect();
    // Throws std::invalid_argument naming "poiType" for a kind that is not a station.
    const std::string& GetOnHoverIcon(PoiType type) const;
    static std::string StationName(PoiType type);

private:
    // The shown sprite in its colour, kIconSide across (the marker's
    // scale sizes it); a picture that is missing draws nothing.
    void ShowSprite();
    engine::Handle<engine::SpriteRendererComponent> icon_;
    std::string loadedSprite_;
    // The click collider, the marker's size; off while the marker is full.
    void FitCollider();
    engine::Handle<engine::PlaneCollider> collider_;
};

class POIDeployed : public POIObject, public IUpdatable {
public:
    static constexpr float TOTAL_TIME = 20;

    float deployTime = 0;
    std::function<void()> actionOnEnd;
    bool deployed = false;
    bool registered = false;
    // The percentage text and the set-up picture.
    std::string tmp;
    bool tmpShown = false;
    std::string tmpSprite;
    bool isDone = false;
    IMapUnit* unit = nullptr;
    // The game time of one tick; the game clock unless a test sets it.
    std::function<float()> gameTimeDelta;

    void Set(std::function<void()> onEnd, PoiType type, IMapUnit* deployingUnit);
    static std::string GetSprite(PoiType type);
    void CustomUpdate() override;
    UpdateCategory GetUpdateCategory() const override { return UpdateCategory::MAP_UNITS; }
    void HandleLayerChange(std::int32_t layer, bool isEnabled) override;
    void OnDestroy() override;
    // Overrun (by a horde): the station, its unit, its point and its record go.
    void DestroyStation();
    // The percentage shown with the remaining time: never 100 while setting up.
    static int Percent(float remaining);
};
