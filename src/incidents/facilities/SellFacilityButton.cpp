/*
 * Draws a clickable plate under a facility or station marker and turns a click on it into a sale.
 * The owner is looked up through the parents on each use, a facility taking precedence over a
 * station, so the button keeps no pointer to it. A click settles the sale first and removes the
 * object afterwards; for a station that second half is RemovePoi, which can also run alone when no
 * money is due. Awake, Place and OnEnable each refit the collider, because its size comes from the
 * world scale.
 */
#include "incidents/facilities/SellFacilityButton.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "citybuilder/loading/POIObject.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/area/WaterDistrict.h"
#include "city/cursors/PlacementCursors.h"
#include "engine/core/ComponentSearch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/FlatShapes.h"
#include "engine/render/Material.h"
#include "foundation/assets/TemplateDatabase.h"
#include "incidents/facilities/FacilitiesManager.h"
#include "incidents/facilities/FacilityObject.h"
#include "mapdata/poi/IDistrictPOI.h"
#include "mapdata/poi/POI.h"
#include "mapdata/poi/SpawnedPois.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/tiles/OsmPOI.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

namespace {
// A "$" one unit tall around the origin, facing up (+z is the top of the
// map): a stroke down the middle and an S of five bars.
std::shared_ptr<engine::Mesh> DollarMesh() {
    // Two opposite corners in the x/z plane. Both x0 < x1 and z0 < z1 must hold: swapping one pair
    // would turn the bar's triangles to face down.
    struct Bar {
        float x0, z0, x1, z1;
    };
    // The S bars are 2 * w = 0.1 thick and the stroke is w = 0.05 wide.
    const float w = 0.05f;
    const Bar bars[] = {
        {-w / 2, -0.4f, w / 2, 0.4f},            // the stroke
        {-0.18f, 0.25f - w, 0.18f, 0.25f + w},   // top
        {-0.18f, 0, -0.18f + 2 * w, 0.25f},      // upper left
        {-0.18f, -w, 0.18f, w},                  // middle
        {0.18f - 2 * w, -0.25f, 0.18f, 0},       // lower right
        {-0.18f, -0.25f - w, 0.18f, -0.25f + w}, // bottom
    };
    auto m = std::make_shared<engine::Mesh>();
    m->name = "SellDollar";
    std::vector<int> indices;
    for (const Bar& b : bars) {
        // Index of this bar's first corner, taken before the insert. The second bar starts at 4,
        // so its triangles are 4, 6, 5 and 4, 7, 6.
        const int first = static_cast<int>(m->vertices.size());
        m->vertices.insert(m->vertices.end(), {{b.x0, 0, b.z0}, {b.x1, 0, b.z0}, {b.x1, 0, b.z1}, {b.x0, 0, b.z1}});
        indices.insert(indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
    }
    m->SetTriangles(std::move(indices));
    m->RecalculateBounds();
    return m;
}

}  // namespace

// Both meshes are built when the first button wakes and are then shared by all later ones, so they
// must not be changed for a single button.
void SellFacilityButton::Awake() {
    static const std::shared_ptr<engine::Mesh> plate = engine::DiscMesh("SellPlate", 0.5f, 24);
    static const std::shared_ptr<engine::Mesh> dollar = DollarMesh();
    engine::DrawFlat(*gameObject(), plate, defaultSprite);
    spriteRenderer = engine::Handle<engine::MeshRendererComponent>(GetComponent<engine::MeshRendererComponent>());
    engine::GameObject* mark = engine::GameObject::Create("dollar", transform()).Get();
    mark->transform()->SetLocalPosition({0, 0.01f, 0});
    engine::DrawFlat(*mark, dollar, {1, 1, 1, 1});
    // The small lift and the higher sorting order both keep the "$" from being hidden by the
    // plate.
    if (auto* r = mark->GetComponent<engine::MeshRendererComponent>()) r->renderer->sortingOrder = 1;
    gameObject()->AddComponent<engine::PlaneCollider>();
    FitCollider();
}

void SellFacilityButton::OnEnable() { FitCollider(); }

void SellFacilityButton::Place(float side, engine::Vector3 at) {
    transform()->SetLocalPosition(at);
    transform()->SetLocalScale({side, side, side});
    FitCollider();
}

void SellFacilityButton::FitCollider() {
    // The owner's scale is set after the button is made: fitted again when shown.
    if (auto* collider = GetComponent<engine::PlaneCollider>()) {
        // The absolute value keeps the size positive under a mirrored parent. Just x is read, so
        // the scale has to be uniform: a side of 2 gives a square from -1 to 1 on both axes.
        const float side = std::fabs(transform()->lossyScale().x);
        collider->area = {-side / 2, -side / 2, side, side};
    }
}

void SellFacilityButton::MouseOver() {
    // The renderer may be gone and its material may be null; in both cases the hover has no
    // effect.
    if (auto* r = spriteRenderer.Get())
        if (auto material = r->renderer->material()) material->SetColor(onHoverSprite);
}

void SellFacilityButton::MouseOut() {
    if (auto* r = spriteRenderer.Get())
        if (auto material = r->renderer->material()) material->SetColor(defaultSprite);
}

FacilityObject* SellFacilityButton::Facility() const { return engine::GetComponentInParents<FacilityObject>(gameObject()); }
// A marker is reported just when no facility is found above, so the two lookups never both give an
// owner.
POIObject* SellFacilityButton::PoiObject() const { return Facility() ? nullptr : engine::GetComponentInParents<POIObject>(gameObject()); }

int32_t SellFacilityButton::Price() const {
    if (FacilityObject* facility = Facility()) return facility->Price();
    if (POIObject* marker = PoiObject()) return FacilitiesManager::GetFacilityPoiPrice(marker->poiType);
    return 0;
}

// Looks at direct children and returns the first match; a button nested deeper is not found.
SellFacilityButton* SellFacilityButton::Among(engine::GameObject& object) {
    for (engine::Transform* child : object.transform()->children())
        if (auto* button = child->gameObject()->GetComponent<SellFacilityButton>()) return button;
    return nullptr;
}

// May return null: for a port when the city has no living water district, for other kinds when no
// district covers the point.
District* SellFacilityButton::GetDistrict(const CityArea& city, PoiType type, engine::Vector2 xz) {
    if (type != PoiType::PORT) return city.GetDistrictForPoint(xz);
    if (WaterDistrict* water = city.GetWaterDistrictForPoint(xz)) return water;
    for (const auto& first : city.WaterDistricts)
        if (WaterDistrict* water = first.Get()) return water;
    return nullptr;
}

void SellFacilityButton::RemovePoi() {
    POIObject* marker = PoiObject();
    if (!marker) return;
    // Position and kind are read up front, since the district lookup, both removals and the log
    // all need them.
    const engine::Vector3 at = marker->transform()->position();
    const PoiType type = marker->poiType;
    GameManager* manager = GameManager::instance();
    District* district = manager && manager->cityArea ? GetDistrict(*manager->cityArea, type, {at.x, at.z}) : nullptr;
    std::shared_ptr<IDistrictPOI> points = district ? district->POI() : nullptr;
    std::shared_ptr<IObjectOnMap> removed;
    if (points) {
        removed = points->RemoveCustomPoi(at, type, district);
    } else {
        engine::Log::Error(fmt::format("No district holds the sold station at x={0:.2f} z={1:.2f}", at.x, at.z));
    }
    // The stored record goes even when no district held the point, so a
    // load does not bring a sold station back.
    std::shared_ptr<OsmPOI> point = std::dynamic_pointer_cast<OsmPOI>(removed);
    // The district may have removed nothing, or an object that is not an OsmPOI; the marker's own
    // point then identifies the stored record.
    if (!point) point = marker->poi;
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData(); game && game->spawnedPois)
        game->spawnedPois->RemovePoi(point, true, static_cast<int32_t>(type));
    engine::Log::Info(fmt::format("Removed station {0} x={1:.2f} z={2:.2f}", marker->gameObject()->name, at.x, at.z));
    // Destroyed last, because the marker's point and name are still used above.
    engine::Object::Destroy(marker->gameObject());
}

void SellFacilityButton::LeftMouseButtonClick() {
    if (FacilityObject* facility = Facility()) {
        // Sold before the despawn, while the facility still holds the id and price of the sale.
        LevelDataHelper::Sell(*facility);
        TemplateDatabase::Despawn(facility->gameObject());
    } else if (POIObject* marker = PoiObject()) {
        // Integer division drops the odd unit: a price of 125 pays 62. The name is copied here
        // because RemovePoi destroys the marker before the log line is written.
        const int32_t half = FacilitiesManager::GetFacilityPoiPrice(marker->poiType) / 2;
        const std::string name = marker->gameObject()->name;
        LevelDataHelper::AddMoney(half);
        RemovePoi();
        engine::Log::Info(fmt::format("Sold station {0} for {1}", name, half));
    } else {
        // Without an owner nothing was sold, so the closing BuyClick is skipped.
        return;
    }
    FacilityCursor::BuyClick();
}
