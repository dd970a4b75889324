/*
 * Facilities come to the map by two routes that share SpawnFacilityObj. SpawnFromRecord starts
 * from a stored record and puts its object in place, while PlacingFacility wraps a fresh object
 * for a cursor, and its record is made only when Place runs. Both routes finish with Init and then
 * SetScale, so the object holds its record before its range is drawn. The facilities' parent, the
 * cursor pair and the id generator are function statics that outlive a single game, so the code
 * checks or rebuilds them on use instead of assuming that they exist.
 */
#include "incidents/facilities/FacilitiesManager.h"

#include <cmath>
#include <random>
#include <stdexcept>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "city/cursors/PlacementCursors.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/FlatShapes.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"
#include "foundation/geo/IPosMapper.h"
#include "foundation/assets/TemplateDatabase.h"
#include "incidents/facilities/Drone.h"
#include "incidents/facilities/FacilityObject.h"
#include "incidents/facilities/SellFacilityButton.h"
#include "citybuilder/loading/CityTileMap.h"
#include "foundation/geo/WebMercatorMapper.h"
#include "mapdata/poi/POI.h"
#include "model/duty/Order.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"

namespace {

// Held as a handle because the parent object can be destroyed while this static lives on;
// GetFacilityParent tests it before each use.
engine::Handle<engine::GameObject>& Parent() {
    static engine::Handle<engine::GameObject> parent;
    return parent;
}

const FacilityEconomy& Economy() { return DevSection<GameConfig>().economy.facilityEconomy; }

// The noreturn mark lets the callers end after their switch without a return value. A number cast
// to the enum that matches no case falls through to here.
[[noreturn]] void UnknownKind(FacilitiesObjectType type) {
    throw std::out_of_range(fmt::format("facilitiesObjectType: {0}", static_cast<int32_t>(type)));
}

// Our own flat art: a round sprite per kind and a thin ring of radius 1 for
// the range, scaled to the range.
std::shared_ptr<engine::Mesh> Ring(const char* name, float inner, int sides) {
    // Each step adds an outer vertex at index 2i and an inner one at 2i + 1, then two triangles
    // joining them to the next pair. The modulo closes the ring: with 50 sides, step 49 has o = 98
    // and n = 0, so the last quad uses the first two vertices again instead of running past the
    // end.
    auto m = std::make_shared<engine::Mesh>();
    m->name = name;
    std::vector<int> indices;
    for (int i = 0; i < sides; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        m->vertices.push_back({std::cos(a), 0, std::sin(a)});
        m->vertices.push_back({inner * std::cos(a), 0, inner * std::sin(a)});
        const int o = 2 * i, n = 2 * ((i + 1) % sides);
        indices.insert(indices.end(), {o, o + 1, n, n, o + 1, n + 1});
    }
    m->SetTriangles(std::move(indices));
    m->RecalculateBounds();
    return m;
}

void Draw(engine::GameObject& object, const std::shared_ptr<engine::Mesh>& mesh, engine::Color color, float height) {
    object.transform()->SetLocalPosition({0, height, 0});
    engine::DrawFlat(object, mesh, color);
}

template <class T>
void Build(engine::GameObject& root, engine::Color color) {
    // Statics of a function template exist once per T, so each kind has its own pair of meshes,
    // shared by all objects of that kind.
    static const std::shared_ptr<engine::Mesh> sprite = engine::DiscMesh("FacilitySprite", 0.05f, 16);
    static const std::shared_ptr<engine::Mesh> ring = Ring("FacilityRange", 0.93f, 50);
    // The child names matter: SetSpriteColor looks for "sprite" and SetScale for "radius", and a
    // renamed child would silently keep its old colour or size.
    engine::GameObject* s = engine::GameObject::Create("sprite", root.transform()).Get();
    Draw(*s, sprite, color, 0.034f);
    engine::GameObject* r = engine::GameObject::Create("radius", root.transform()).Get();
    // The ring lies 0.001 lower than the sprite, so where one facility's ring crosses another's
    // sprite the two are not in the same plane.
    Draw(*r, ring, {color.r, color.g, color.b, 0.8f}, 0.033f);
    engine::GameObject* sell = engine::GameObject::Create("sellButton", root.transform()).Get();
    sell->AddComponent<SellFacilityButton>()->Place(0.06f, {0.08f, 0.035f, 0.08f});
    sell->SetActive(false);
    auto* facility = root.AddComponent<T>();
    // Set before Activate, which multiplies the tint by baseColor to get the colour shown.
    facility->baseColor = color;
    facility->Activate();
}

void BuildKind(FacilitiesObjectType type, engine::GameObject& root) {
    switch (type) {
        case FacilitiesObjectType::SPEED_CAMERA: return Build<SpeedCamera>(root, {0.95f, 0.8f, 0.1f, 1});
        case FacilitiesObjectType::CCTV: return Build<CcTv>(root, {0.2f, 0.75f, 1.0f, 1});
        case FacilitiesObjectType::DRONE: return Build<Drone>(root, {0.7f, 0.35f, 1.0f, 1});
    }
    UnknownKind(type);
}

}  // namespace

int32_t FacilitiesManager::GetFacilityObjPrice(FacilitiesObjectType type) {
    switch (type) {
        case FacilitiesObjectType::SPEED_CAMERA: return Economy().speedCameraPrice;
        case FacilitiesObjectType::CCTV: return Economy().cctvPrice;
        case FacilitiesObjectType::DRONE: return Economy().dronePrice;
    }
    UnknownKind(type);
}

int32_t FacilitiesManager::GetFacilityPoiPrice(PoiType type) { return PoiCreatorCursor::StationPrice(type); }

const char* FacilitiesManager::TemplateName(FacilitiesObjectType type) {
    switch (type) {
        case FacilitiesObjectType::SPEED_CAMERA: return "SpeedCamera";
        case FacilitiesObjectType::CCTV: return "CcTv";
        case FacilitiesObjectType::DRONE: return "Drone";
    }
    UnknownKind(type);
}

// Unlike the price and the name, an unknown kind gives 0 here instead of throwing; SetScale
// ignores a range of 0.
float FacilitiesManager::DefaultRange(FacilitiesObjectType type) {
    switch (type) {
        case FacilitiesObjectType::SPEED_CAMERA: return 0.15f;
        case FacilitiesObjectType::CCTV: return 0.3f;
        case FacilitiesObjectType::DRONE: return 0.4f;
    }
    return 0;
}

std::shared_ptr<IPosMapper> FacilitiesManager::Mapper() {
    if (CityTileMap* root = CityTileMap::instance(); root && root->posMapper) return root->posMapper;
    return POI::PositionMapper();
}

FacilityObject* FacilitiesManager::SpawnFacilityObj(FacilitiesObjectType type) {
    // Looking up the name first makes an unknown kind throw before any object or template is made.
    const char* name = TemplateName(type);
    engine::Handle<engine::GameObject> object;
    if (TemplateDatabase* db = TemplateDatabase::instance()) {
        // The template is registered on the first spawn of its kind. The lambda captures the type
        // by value because it can run after this call has returned.
        if (!db->Exists(name)) db->AddToDatabase(name, [type](engine::GameObject& root) { BuildKind(type, root); });
        object = db->Spawn(name);
    }
    // Covers both a missing database and a spawn that gave no object: the same builder then runs
    // on a plain object.
    if (!object.Get()) {
        object = engine::GameObject::Create(name);
        BuildKind(type, *object.Get());
    }
    return object->GetComponent<FacilityObject>();
}

engine::Transform* FacilitiesManager::GetFacilityParent() {
    // A parent destroyed since the last call is replaced here, so callers should ask again and not
    // keep the pointer.
    if (!Parent().Get() || Parent()->IsDestroyed()) Parent() = engine::GameObject::Create("facilities");
    return Parent()->transform();
}

void FacilitiesManager::SetFacilityParent(engine::Handle<engine::GameObject> parent) { Parent() = parent; }

FacilityObject* FacilitiesManager::SpawnFromRecord(const std::shared_ptr<FacilityInstance>& record) {
    if (!record) return nullptr;
    // An unknown kind throws here, before the record has been changed.
    FacilityObject* facility = SpawnFacilityObj(record->facilitiesObjectType);
    if (!facility) return nullptr;
    facility->SetId(record->Id);
    facility->gameObject()->transform()->SetParent(GetFacilityParent(), false);
    // The map coordinates are the authority: the object lands on the same
    // corner whatever the world origin of this load.
    if (std::shared_ptr<IPosMapper> mapper = Mapper()) {
        // The mapper takes the map y before the x. Only x and z of the result are used; the height
        // is set to 0. Without a mapper the stored world position stands as it is.
        const engine::Vector3 at = mapper->toSceneSpace(record->worldCoordinates.y, record->worldCoordinates.x, 0);
        record->assignedPlace = {at.x, 0, at.z};
    }
    facility->gameObject()->transform()->SetPosition(record->assignedPlace);
    // Init is virtual, so the scale comes after it and uses whatever range it leaves.
    facility->Init(record);
    facility->SetScale(facility->range);
    return facility;
}

void FacilitiesManager::PlaceStoredFacilities(const LevelData& game) {
    for (const auto& record : game.FacilityInstances) {
        if (!record) continue;
        // The try sits inside the loop, so a record of an unknown kind costs only itself and the
        // rest are still placed.
        try {
            SpawnFromRecord(record);
        } catch (const std::out_of_range& e) {
            engine::Log::Warning(fmt::format("Facility {0} was not placed: {1}", record->Id, e.what()));
        }
    }
}

engine::Vector2 FacilitiesManager::ToMapCoordinates(engine::Vector3 position) {
    std::shared_ptr<IPosMapper> mapper = Mapper();
    return mapper ? mapper->ToWorldSpace(position) : engine::Vector2{position.x, position.z};
}

std::string FacilitiesManager::NewFacilityId() {
    // Ids need not repeat between runs: a draw of their own keeps seeded runs' draws as they are.
    static std::mt19937_64 random{std::random_device{}()};
    // Two 64-bit draws, of which six bits are then fixed. For example hi = 0x0123456789ABCDEF
    // becomes a = 0x0123456789AB4DEF, printed as 01234567-89ab-4def; the top two bits of b are 10,
    // so the fourth group starts with 8, 9, a or b.
    const uint64_t hi = random(), lo = random();
    // Version 4, variant 1.
    const uint64_t a = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x4000ull, b = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", a >> 32, (a >> 16) & 0xFFFF, a & 0xFFFF, b >> 48,
                       b & 0xFFFFFFFFFFFFull);
}

namespace {

// Stands between a cursor and the facility it holds. The object can be destroyed while the cursor
// still has it, so each call checks Exists first and does nothing, or gives a price of 0, once it
// is gone.
class PlacingObject : public IPlacingFacility {
public:
    explicit PlacingObject(FacilityObject& facility) : facility_(&facility) {}
    bool Exists() const override { return facility_.Get() && !facility_->IsDestroyed(); }
    void SetPosition(engine::Vector3 position) override {
        if (Exists()) facility_->gameObject()->transform()->SetPosition(position);
    }
    void SetVisible(bool visible) override {
        if (Exists()) facility_->gameObject()->SetActive(visible);
    }
    void Activate() override {
        if (Exists()) facility_->Activate();
    }
    void Deactivate() override {
        if (Exists()) facility_->Deactivate();
    }
    void ShowHighlight(const void* requester) override {
        if (Exists()) facility_->ShowHighlight(requester);
    }
    void HideHighlight(const void* requester) override {
        if (Exists()) facility_->HideHighlight(requester);
    }
    int32_t Price() const override { return Exists() ? facility_->Price() : 0; }
    void Place(engine::Vector3 position) override {
        if (!Exists()) return;
        FacilityObject& f = *facility_;
        // The id has to be set before MakeInstance, which copies it into the record. Place does
        // not move the object itself: the position goes into the record, and SetPosition is what
        // moves the object.
        f.SetId(FacilitiesManager::NewFacilityId());
        std::shared_ptr<FacilityInstance> record = f.MakeInstance(
            f.GetFacilitiesType(), position, FacilitiesManager::ToMapCoordinates(position), f.GetId());
        f.Init(record);
        f.SetScale(f.range);
        // Joining the level data is what lets PlaceStoredFacilities find the record again; with no
        // level data the object is placed without being listed there.
        if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData()) game->FacilityInstances.push_back(record);
        engine::Log::Info(fmt::format("Placed facility {0} kind={1} x={2:.2f} z={3:.2f}", f.GetId(),
                                      FacilitiesManager::TemplateName(f.GetFacilitiesType()), position.x, position.z));
    }
    void Despawn() override {
        if (Exists()) TemplateDatabase::Despawn(facility_->gameObject());
    }

private:
    engine::Handle<FacilityObject> facility_;
};

struct Cursors {
    PoiCreatorCursor poi;
    FacilitiesObjectCursor object;
};

std::unique_ptr<Cursors>& CursorSlot() {
    static std::unique_ptr<Cursors> cursors;
    return cursors;
}

// Makes the pair on demand. Code that only asks about the cursors reads CursorSlot directly, so
// that asking does not create them.
Cursors& TheCursors() {
    if (!CursorSlot()) CursorSlot() = std::make_unique<Cursors>();
    return *CursorSlot();
}

void DeselectAllUnits() {
    // An empty selection with the deselect flag, sent as an order like other player commands.
    Order order = Order::Of(Order::Kind::SELECT, {});
    order.deselect = true;
    Orders::Issue(order);
}

}  // namespace

std::unique_ptr<IPlacingFacility> FacilitiesManager::PlacingFacility(FacilityObject& facility) {
    return std::make_unique<PlacingObject>(facility);
}

PoiCreatorCursor& FacilitiesManager::PoiCursor() { return TheCursors().poi; }
FacilitiesObjectCursor& FacilitiesManager::ObjectCursor() { return TheCursors().object; }
// References from PoiCursor and ObjectCursor, and a pointer from PlacingStation, dangle after
// this.
void FacilitiesManager::ResetCursors() { CursorSlot().reset(); }

PoiCreatorCursor* FacilitiesManager::PlacingStation() {
    return CursorSlot() && CursorSlot()->poi.cursorInitialized ? &CursorSlot()->poi : nullptr;
}

void FacilitiesManager::StartPlacingFacilitiesObj(FacilitiesObjectType type) {
    // Units are deselected before the kind is checked, so they stay deselected even if placing
    // does not start.
    DeselectAllUnits();
    try {
        // Listening and the hint wait for a successful Initialize; otherwise the player would see
        // a hint with nothing to place.
        if (!ObjectCursor().Initialize(type)) return;
    } catch (const std::out_of_range& e) {
        engine::Log::Error(fmt::format("No facility to place: {0}", e.what()));
        return;
    }
    ObjectCursor().Listen();
    PlacementServices::screens.Get().ShowPlacingHint(true);
}

void FacilitiesManager::StartPlacingPoi(PoiType type) {
    DeselectAllUnits();
    try {
        PoiCursor().Initialize(type);
    } catch (const std::out_of_range& e) {
        engine::Log::Error(fmt::format("No station to place: {0}", e.what()));
        return;
    }
    PoiCursor().Listen();
    PlacementServices::screens.Get().ShowPlacingHint(true);
}

void FacilitiesManager::StopPlacingObjects(bool showManagement) {
    // Without this check the calls below would create both cursors only to remove them.
    if (!CursorSlot()) return;
    PoiCursor().RemoveCursor(showManagement);
    ObjectCursor().RemoveCursor(showManagement);
}
