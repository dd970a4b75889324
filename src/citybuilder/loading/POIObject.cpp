/*
 * Keeps a marker's picture, colour and click area in step with the layer state, the full state and
 * the set-up countdown. Awake enters the marker in a shared list that BroadcastLayerChange walks,
 * and OnDestroy takes it out. Layer and full-state changes set fields and then call ShowSprite,
 * which makes the icon child when first needed and loads a picture when its path changes. Clicks
 * go out through IPoiMarkerActions. A POIDeployed is ticked by the update system from Set until
 * its time runs out or it is destroyed.
 */
#include "citybuilder/loading/POIObject.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "model/catalogue/IconFiles.h"
#include "foundation/updates/UpdateSystem.h"
#include "mapdata/tiles/OsmPOI.h"
#include "model/duty/TimeController.h"

Seam<IPoiMarkerActions> IPoiMarkerActions::actions{"IPoiMarkerActions::actions"};

// One selection is shared by all markers. The returned reference lets callers assign the pointer,
// and OnDestroy clears it when the selected marker goes, so that it does not dangle.
POIObject*& POIObject::selectPOIOBject() {
    static POIObject* selected = nullptr;
    return selected;
}

static std::vector<POIObject*>& LiveMarkers() {
    static std::vector<POIObject*> markers;
    return markers;
}

void POIObject::Awake() {
    LiveMarkers().push_back(this);
    auto* collider = GetComponent<engine::PlaneCollider>();
    if (!collider) collider = gameObject()->AddComponent<engine::PlaneCollider>();
    collider_ = engine::Handle<engine::PlaneCollider>(collider);
    FitCollider();
}

// The area is centred on the marker and follows its world scale; fabs keeps the size positive
// under a mirrored scale. A scale of 2 gives a side of 6, from -3 to 3.
void POIObject::FitCollider() {
    engine::PlaneCollider* collider = collider_.Get();
    if (!collider) return;
    const float size = kIconSide * (transform() ? std::fabs(transform()->lossyScale().x) : 1.0f);
    collider->area = {-size / 2, -size / 2, size, size};
    collider->SetEnabled(colliderEnabled);
}

void POIObject::OnDestroy() {
    std::erase(LiveMarkers(), this);
    if (selectPOIOBject() == this) selectPOIOBject() = nullptr;
}

void POIObject::BroadcastLayerChange(std::int32_t layer, bool isEnabled) {
    // Walks a copy, so a handler that adds or removes a marker does not invalidate the loop's
    // iterators.
    const std::vector<POIObject*> markers = LiveMarkers();
    for (POIObject* m : markers) m->HandleLayerChange(layer, isEnabled);
}

SeamFn<bool()>& POIObject::PoisLayerVisible() {
    static SeamFn<bool()> visible{"POIObject::PoisLayerVisible", [] { return true; }};
    return visible;
}

// Fits the collider again because the scale may have changed since Awake. An OsmPOI is linked with
// the marker in both directions; another kind of map object, or null, leaves poi as it was.
void POIObject::SetPoiType(PoiType type, const std::shared_ptr<IObjectOnMap>& mapObject) {
    poiType = type;
    FitCollider();
    if (auto point = std::dynamic_pointer_cast<OsmPOI>(mapObject)) {
        poi = point;
        poi->poiObject = engine::Handle<engine::GameObject>(gameObject());
    }
}

bool POIObject::IsStation() const {
    // The type alone is not enough: a marker without a linked point is no station.
    return poi && (poiType == PoiType::FIRE_STATION || poiType == PoiType::HOSPITAL ||
                   poiType == PoiType::POLICE_STATION);
}

void POIObject::SetSprite(const std::string& sprite) {
    spriteNormal = sprite;
    shownSprite = sprite;
    // Goes through the virtual handler, so the colour matches the layer at once and POIDeployed
    // applies its own rule.
    HandleLayerChange(POIS_LAYER, PoisLayerVisible()());
}

void POIObject::ShowSprite() {
    // A marker destroyed this frame still hears the layer events till the
    // frame ends; a child made now would die at once.
    if (!gameObject() || gameObject()->IsDestroyed()) return;
    engine::SpriteRendererComponent* icon = icon_.Get();
    if (!icon) {
        if (shownSprite.empty()) return;
        engine::GameObject* child = engine::GameObject::Create("Icon", transform()).Get();
        // Flat on the map, its top towards the north, just above the roads.
        child->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
        child->transform()->SetLocalPosition({0, 0.02f, 0});
        icon = child->AddComponent<engine::SpriteRendererComponent>();
        icon->renderer->sortingOrder = 5;
        icon_ = engine::Handle<engine::SpriteRendererComponent>(icon);
    }
    if (shownSprite != loadedSprite_) {
        // Recorded before the load, so a missing picture is warned about once and not at every
        // refresh.
        loadedSprite_ = shownSprite;
        std::shared_ptr<engine::Sprite> sprite;
        if (auto texture = shownSprite.empty() ? nullptr : engine::Resources::LoadTexture(shownSprite)) {
            sprite = IconFiles::WholeSprite(texture, shownSprite);
            // The same side whatever the picture's size.
            const float side = kIconSide * 100.0f / static_cast<float>(std::max(1, texture->width()));
            // The scale shrinks as the texture widens: 150 pixels give 2, 300 give 1. The lower
            // bound of 1 keeps a zero width out of the division.
            icon->transform()->SetLocalScale({side, side, side});
        } else if (!shownSprite.empty()) {
            engine::Log::Warning("Map marker picture missing: " + shownSprite);
        }
        icon->renderer->sprite = std::move(sprite);
    }
    icon->renderer->color = color;
}

void POIObject::HandleLayerChange(std::int32_t layer, bool isEnabled) {
    if (layer != POIS_LAYER) return;
    hoverRecolouring = !isEnabled;
    color = isEnabled ? activeColor : inActiveColor;
    // The saved colour changes too, so a marker that is full during a layer change comes back from
    // UnMarkFull in the layer's present colour.
    colorBeforFull = color;
    ShowSprite();
}

void POIObject::MarkFull(bool changeActiveColor) {
    colliderEnabled = false;
    FitCollider();
    shownSprite = spriteFull;
    // Saved before the active colour may replace it, so UnMarkFull can restore it.
    colorBeforFull = color;
    if (changeActiveColor) color = activeColor;
    ShowSprite();
}

void POIObject::UnMarkFull() {
    colliderEnabled = true;
    FitCollider();
    shownSprite = spriteNormal;
    color = colorBeforFull;
    ShowSprite();
}

void POIObject::SendUnitsToPOILeft() {
    // One order per tap, whatever the control scheme: a second send would
    // abort and queue the same order again (or queue it twice with shift).
    auto& actions = IPoiMarkerActions::Current();
    // Management wins over a unit selection; with neither, the click does nothing.
    if (actions.InManagement())
        Selected();
    else if (actions.AnyUnitSelected())
        SendUnitsToPOI();
}

void POIObject::SendUnitsToPOI() {
    const engine::Vector3 target = transform() ? transform()->position() : engine::Vector3{};
    IPoiMarkerActions::Current().SendSelectedUnitsTo(poiType, target);
}

void POIObject::Selected() {
    if (!selectOutlineCanBeon) {
        engine::Log::Info("not select no POI to selected");
        return;
    }
    engine::Log::Info("select POI");
    // Must come before the pointer changes, or the previously selected marker would keep its
    // outline.
    StaticUnselect();
    selectPOIOBject() = this;
    selectOutlineShown = true;
    const std::string name = StationName(poiType);
    if (name.empty()) {
        engine::Log::Error("wrong poi type shoud not hapend");
        return;
    }
    IPoiMarkerActions::Current().FacilitySelected(*this, "text.names." + name);
}

std::string POIObject::StationName(PoiType type) {
    switch (type) {
        case PoiType::POLICE_STATION: return "Police Station";
        case PoiType::HOSPITAL: return "Hospital";
        case PoiType::FIRE_STATION: return "Fire Station";
        default: return {};
    }
}

void POIObject::StaticUnselect() {
    if (auto* selected = selectPOIOBject()) selected->Unselect();
}

void POIObject::Unselect() { selectOutlineShown = false; }

const std::string& POIObject::GetOnHoverIcon(PoiType type) const {
    switch (type) {
        case PoiType::FIRE_STATION: return onHoverFire;
        case PoiType::HOSPITAL: return onHoverMedic;
        case PoiType::POLICE_STATION: return onHoverPolice;
        default: throw std::invalid_argument("poiType");
    }
}

void POIDeployed::Set(std::function<void()> onEnd, PoiType type, IMapUnit* deployingUnit) {
    // The flag lets Set run again during a countdown: the time restarts without a second
    // registration.
    if (!registered) UpdateSystem::AddUpdateable(this);
    registered = true;
    deployTime = TOTAL_TIME;
    deployed = false;
    unit = deployingUnit;
    tmpSprite = GetSprite(type);
    tmpShown = true;
    color = activeColor;
    actionOnEnd = std::move(onEnd);
    poiType = type;
}

// Types other than fire station and hospital get the police picture.
std::string POIDeployed::GetSprite(PoiType type) {
    const char* name = type == PoiType::FIRE_STATION ? "fire_deploy"
                       : type == PoiType::HOSPITAL   ? "medic_deploy"
                                                     : "police_deploy";
    return std::string("Graphics/Icons/POIs/") + name;
}

// With 5 left the result is 75; with 17.5 left, 12.5 rounds to 12. Clamping comes before rounding,
// since 99.6 would otherwise round up to 100.
int POIDeployed::Percent(float remaining) {
    float p = (TOTAL_TIME - remaining) / TOTAL_TIME * 100.0f;
    p = std::fmin(std::fmax(p, 0.0f), 99.0f);
    return static_cast<int>(std::nearbyint(p));  // halves to even
}

void POIDeployed::CustomUpdate() {
    if (deployed) return;
    // Tested before the time is reduced, so the tick that uses up the last of it still shows a
    // percentage and the hand-over happens on the next one.
    if (!(deployTime > 0)) {
        tmpShown = false;
        if (actionOnEnd) actionOnEnd();
        if (registered) UpdateSystem::RemoveUpdateable(this);
        registered = false;
        deployed = true;
        isDone = true;
        IPoiMarkerActions::Current().TellOnRadioDeployEnd(unit);
        return;
    }
    deployTime -= gameTimeDelta ? gameTimeDelta() : TimeController::GameTimeDelta();
    tmp = std::to_string(Percent(deployTime)) + "%";
}

void POIDeployed::HandleLayerChange(std::int32_t layer, bool /*isEnabled*/) {
    // Passes true whatever the layer's state, so a station being set up keeps its active colour.
    if (layer == POIS_LAYER) POIObject::HandleLayerChange(layer, true);
}

void POIDeployed::DestroyStation() {
    // The unit is copied and the field cleared first, so code reached from the calls below finds
    // no unit on the marker. The record is removed before the marker is destroyed, as the call
    // needs the object.
    IMapUnit* owner = unit;
    unit = nullptr;
    if (engine::GameObject* marker = gameObject()) {
        IPoiMarkerActions::Current().RemoveDeployedStation(*marker, owner);
        engine::Destroy(marker);
    }
}

void POIDeployed::OnDestroy() {
    POIObject::OnDestroy();
    // Needed when the marker goes before its countdown ends: the update system was given a raw
    // pointer to it. After a finished countdown the flag is already false.
    if (registered) UpdateSystem::RemoveUpdateable(this);
    registered = false;
}
