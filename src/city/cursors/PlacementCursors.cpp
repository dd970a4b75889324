/*
 * Carries a bought station or facility under the pointer until a left click places it or a cancel
 * refunds it. On each update FollowPointer notes a press and gives the ground point, and the
 * cursor moves its icon or object there and tints it by whether the place is valid. OnLeftClick
 * reads the pointer again, rejects drags and bad places, leaves the input, and only then hands the
 * purchase to the city. City reads go through IPlacementMap, and hooks can replace the frame's
 * inputs. Initialize has to run before a cursor reacts, and Listen before it gets clicks.
 */
#include "city/cursors/PlacementCursors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "app/CameraManager.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/area/WaterDistrict.h"
#include "city/grids/GridsParent.h"
#include "city/grids/BigFireGrid.h"
#include "city/view/MapCamera.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/FlatShapes.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"
#include "foundation/ui/ButtonAssignment.h"
#include "foundation/assets/TemplateDatabase.h"
#include "foundation/updates/UpdateSystem.h"
#include "mapdata/poi/IDistrictPOI.h"
#include "mapdata/poi/POI.h"
#include "mapdata/poi/SpawnedPois.h"
#include "mapdata/tiles/CityData.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/input/IMapInput.h"
#include "model/input/InputServices.h"
#include "mapdata/water/WaterDistrictPolygons.h"

FacilityCursor::Hooks FacilityCursor::hooks;

namespace {

// Null while no duty runs, so callers check it before reading districts.
CityArea* City() {
    GameManager* duty = GameManager::instance();
    return duty ? duty->cityArea.get() : nullptr;
}

BigFireGrid* FireGrid() {
    GridsParent* holder = GridsParent::instance();
    return holder && holder->FireGrid && holder->FireGrid->IsSet() ? holder->FireGrid.get() : nullptr;
}

// Null also when the current game camera is of another kind; Pointer and CameraPosition then fall
// back to the zero vector.
CityMapCamera* GameCamera() {
    CameraManager* cameras = CameraManager::instance();
    return cameras ? dynamic_cast<CityMapCamera*>(cameras->GameCamera()) : nullptr;
}

// Our own cursor art: a disc in the station's service colour.
engine::Color StationColor(PoiType type) {
    switch (type) {
        case PoiType::FIRE_STATION: return {0.9f, 0.25f, 0.15f, 1};
        case PoiType::HOSPITAL: return {0.95f, 0.95f, 0.95f, 1};
        case PoiType::POLICE_STATION: return {0.2f, 0.4f, 0.95f, 1};
        default: return {0.1f, 0.75f, 0.8f, 1};
    }
}

void BuildCursor(engine::GameObject& root, PoiType type) {
    // The mesh is made once and shared by all icons, while each icon gets its own material below,
    // because Tint recolours the material and would otherwise recolour other icons too.
    static const std::shared_ptr<engine::Mesh> disc = engine::DiscMesh("PoiCursor", 0.12f, 20);
    auto* renderer = root.AddComponent<engine::MeshRendererComponent>();
    renderer->renderer->mesh = disc;
    auto material = std::make_shared<engine::Material>(disc->name);
    material->renderQueue = engine::Material::kTransparentQueue;
    material->SetColor(StationColor(type));
    renderer->renderer->SetMaterial(material);
    root.AddComponent<PoiCursor>()->baseColor = StationColor(type);
}

}  // namespace

// ---- PoiCursor

void PoiCursor::Tint(engine::Color color) {
    // color_ keeps the tint itself, while the material gets tint times base colour. For example a
    // fire station's {0.9, 0.25, 0.15} under the default inactive 0.5 grey shows as {0.45, 0.125,
    // 0.075}, with alpha still 1.
    color_ = color;
    if (auto* renderer = gameObject()->GetComponent<engine::MeshRendererComponent>())
        if (renderer->renderer && renderer->renderer->material())
            renderer->renderer->material()->SetColor(
                {baseColor.r * color.r, baseColor.g * color.g, baseColor.b * color.b, baseColor.a * color.a});
}
void PoiCursor::Activate() { Tint(activeColor); }
void PoiCursor::Deactivate() { Tint(inActiveColor); }

// ---- the city as the cursors read it

bool IPlacementMap::IsRoadCell(engine::Vector3 point) const {
    BigFireGrid* grid = FireGrid();
    // The grid is flat, so the world x and z become its two coordinates and the height is dropped.
    return grid && grid->HasRoad(grid->VectorToGridIndex({point.x, point.z}));
}

bool IPlacementMap::IsWaterCell(engine::Vector3 point) const {
    BigFireGrid* grid = FireGrid();
    return grid && grid->IsInWater(grid->VectorToGridIndex({point.x, point.z}));
}

// Asks each land district's provider for its own closest road, keeps the nearest of those, and
// then looks up which district that road belongs to. Districts without a provider or a road are
// passed over.
IMapDistrict* IPlacementMap::DistrictOfNearestRoad(engine::Vector3 point) const {
    CityArea* city = City();
    if (!city) return nullptr;
    std::shared_ptr<NavConnection> nearest;
    float best = std::numeric_limits<float>::max();
    for (District* d : city->LandDistricts()) {
        const std::shared_ptr<IDistrictPOI> provider = d ? d->POI() : nullptr;
        std::shared_ptr<NavConnection> road = provider ? provider->GetClosestRoad(point) : nullptr;
        if (!road) continue;
        // Squared distances order the roads just as real ones would, without the root. On a tie
        // the road met first stays, because the test below is strict.
        const float distance = (road->GetPoint() - point).SqrMagnitude();
        if (distance < best) {
            best = distance;
            nearest = std::move(road);
        }
    }
    return city->GetDistrictForRoad(nearest.get());
}

IMapDistrict* IPlacementMap::WaterDistrictAt(engine::Vector3 point) const {
    CityArea* city = City();
    return city ? city->GetWaterDistrictForPoint({point.x, point.z}) : nullptr;
}

bool IPlacementMap::IsGoodPointForPort(IMapDistrict& water, engine::Vector3 point) const {
    // A district that is not a water district, or has no polygons, is never a good place for a
    // port.
    auto* district = dynamic_cast<WaterDistrict*>(&water);
    return district && district->polygons && district->polygons->IsGoodPointForPort({point.x, point.z});
}

engine::Vector3 IPlacementMap::PortPoint(IMapDistrict& water, engine::Vector3 point) const {
    auto* district = dynamic_cast<WaterDistrict*>(&water);
    // Without polygons there is no edge to snap to, so the point is only dropped to height 0.
    if (!district || !district->polygons) return {point.x, 0, point.z};
    const engine::Vector2 p = district->polygons->GetPointForPort({point.x, point.z});
    // The second coordinate of the flat point is the world z, not the height.
    return {p.x, 0, p.y};
}

void IPlacementMap::AddStation(IMapDistrict& district, engine::Vector3 position, PoiType type) const {
    IDistrictPOI* provider = district.DistrictPoi();
    if (!provider) return;
    // An exception from the provider passes through to OnLeftClick, which refunds the price; the
    // record below is then not written. It is also skipped when there is no level data or no point
    // came back.
    std::shared_ptr<OsmPOI> poi = provider->AddCustomPoi(position, type, &district);
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData(); game && game->spawnedPois && poi)
        game->spawnedPois->AddPoi(district.Id(), poi, static_cast<int32_t>(type), true);
}

float IPlacementMap::CellSize() const {
    BigFireGrid* grid = FireGrid();
    return grid ? grid->CellSize() : 0;
}

engine::Vector3 IPlacementMap::CellCentre(engine::Vector3 point) const {
    BigFireGrid* grid = FireGrid();
    return grid ? grid->FireGridCellCenter(grid->FireGridCell(point)) : point;
}

// ---- FacilityCursor

bool FacilityCursor::IsDrag(engine::Vector3 pressPoint, engine::Vector3 cameraAtPress, engine::Vector3 pointer,
                            engine::Vector3 cameraNow) {
    // The configured threshold is already squared, so it is compared as it stands, while
    // kPointerTravel is a length and is squared here to 0.16. A pointer travel of 0.3 gives 0.09
    // and is still a click; 0.5 gives 0.25 and is a drag.
    const float threshold = DevSection<GameConfig>().facilities.cameraMovementMagnitudeThreshold;
    return (cameraNow - cameraAtPress).SqrMagnitude() > threshold ||
           (pointer - pressPoint).SqrMagnitude() > kPointerTravel * kPointerTravel;
}

// Updates run from construction to destruction, whether or not anything is being placed, so the
// derived CustomUpdate methods begin by checking that they have something to move.
FacilityCursor::FacilityCursor() { UpdateSystem::AddUpdateable(this); }

FacilityCursor::~FacilityCursor() {
    UpdateSystem::RemoveUpdateable(this);
    Leave();
}

void FacilityCursor::OnCursorPressed(engine::Vector3 cursorPosition) {
    cursorMouseDownPosition = cursorPosition;
    cameraPositionWhenCursorPressed = CameraPosition();
}

bool FacilityCursor::CursorMoved(engine::Vector3 cursorPosition) const {
    return IsDrag(cursorMouseDownPosition, cameraPositionWhenCursorPressed, cursorPosition, CameraPosition());
}

// Being on the current input already makes this a no-op, so the handler is not added twice. When a
// new duty has brought another input, the cursor leaves the old one first.
void FacilityCursor::Listen() {
    GameManager* duty = GameManager::instance();
    IMapInput* input = duty ? duty->userInput() : nullptr;
    if (!input || input == input_) return;
    Leave();
    input_ = input;
    input_->AddClickHandler(this);
}

void FacilityCursor::Leave() {
    if (!input_) return;
    // The input goes with its duty controller; a cursor left from an earlier
    // one only forgets it.
    GameManager* duty = GameManager::instance();
    // input_ is called only after it proves to be the running duty's input; before that it is just
    // compared, as it may point to an input that no longer exists.
    if (duty && duty->userInput() == input_) input_->RemoveClickHandler(this);
    input_ = nullptr;
}

engine::Vector3 FacilityCursor::Pointer() {
    if (hooks.pointer) return hooks.pointer();
    CityMapCamera* camera = GameCamera();
    return camera ? camera->GetMousePositionWithoutY() : engine::Vector3{};
}

engine::Vector3 FacilityCursor::CameraPosition() {
    if (hooks.cameraPosition) return hooks.cameraPosition();
    CityMapCamera* camera = GameCamera();
    return camera && camera->gameObject() ? camera->gameObject()->transform()->position() : engine::Vector3{};
}

bool FacilityCursor::InterfaceClicked() {
    return hooks.interfaceClicked ? hooks.interfaceClicked() : InputServices::PointerOverInterface();
}

bool FacilityCursor::InManagement() {
    if (hooks.inManagement) return hooks.inManagement();
    GameManager* duty = GameManager::instance();
    return duty && duty->GetGameMode() == GameManager::GameMode::MANAGEMENT;
}

void FacilityCursor::WrongClick() {
    if (hooks.wrongClick) hooks.wrongClick();
}

void FacilityCursor::BuyClick() {
    if (hooks.buyClick) return hooks.buyClick();
    if (IClickSounds* sounds = ButtonAssignment::hooks.menuAudio ? ButtonAssignment::hooks.menuAudio() : nullptr)
        sounds->BuyClick(nullptr);
}

IPlacementMap& FacilityCursor::Map() {
    // The default map has no fields, so one instance serves all cursors; the hook is asked on each
    // call and can change between calls.
    static IPlacementMap city;
    return hooks.map ? hooks.map() : city;
}

engine::Vector3 FacilityCursor::FollowPointer() {
    const engine::Vector3 p = Pointer();
    const bool down = hooks.leftButtonDown ? hooks.leftButtonDown()
                                           : engine::Input::GetMouseButtonDown(engine::MouseButton::Left);
    // CursorMoved measures from what is stored here, so the press must be seen by an update before
    // the click is judged.
    if (down) OnCursorPressed(p);
    return p;
}

// ---- PoiCreatorCursor

int32_t PoiCreatorCursor::StationPrice(PoiType type) {
    const FacilityEconomy& economy = DevSection<GameConfig>().economy.facilityEconomy;
    switch (type) {
        case PoiType::FIRE_STATION: return economy.poiFirePrice;
        case PoiType::HOSPITAL: return economy.poiMedPrice;
        case PoiType::PORT: return economy.poiPortPrice;
        default: return economy.poiPolPrice;
    }
}

const char* PoiCreatorCursor::TemplateName(PoiType type) {
    switch (type) {
        case PoiType::FIRE_STATION: return "FireStationPoiCursor";
        case PoiType::HOSPITAL: return "HospitalPoiCursor";
        case PoiType::POLICE_STATION: return "PoliceStationPoiCursor";
        case PoiType::PORT: return "PortPoiCursor";
        default: throw std::out_of_range(fmt::format("type: {0}", static_cast<int>(type)));
    }
}

PoiCreatorCursor::~PoiCreatorCursor() { ReturnIcon(); }

void PoiCreatorCursor::Initialize(PoiType type) {
    // Looked up first because it throws for an unknown type; the icon and state of an earlier
    // placing are then still untouched.
    const char* name = TemplateName(type);
    ReturnIcon();
    if (TemplateDatabase* db = TemplateDatabase::instance()) {
        // The builder is registered once per name and later placings reuse the template. It takes
        // the type by value, since it can run after this call has returned.
        if (!db->Exists(name)) db->AddToDatabase(name, [type](engine::GameObject& root) { BuildCursor(root, type); });
        icon_ = db->Spawn(name);
    }
    // With no database, or when it spawned nothing, the same icon is built directly.
    if (!icon_.Get()) {
        icon_ = engine::GameObject::Create(name);
        BuildCursor(*icon_.Get(), type);
    }
    // A plain pointer into the icon's object, so ReturnIcon clears it together with the handle.
    cursorIcon = icon_->GetComponent<PoiCursor>();
    poiType = type;
    district = nullptr;
    // Placing only moves and tints it: the icon stays hidden.
    icon_->SetActive(false);
    cursorInitialized = true;
}

void PoiCreatorCursor::ReturnIcon() {
    // The handle may be empty or its object already destroyed, which makes a second call harmless;
    // OnLeftClick, RemoveCursor, Initialize and the destructor all come through here.
    if (engine::GameObject* icon = icon_.Get(); icon && !icon->IsDestroyed()) TemplateDatabase::Despawn(icon);
    icon_ = {};
    cursorIcon = nullptr;
}

engine::Vector3 PoiCreatorCursor::GetPoiPosition() const {
    engine::GameObject* icon = icon_.Get();
    const engine::Vector3 p = icon ? icon->transform()->position() : engine::Vector3{};
    // A port is moved from the pointer to the water's edge. This needs the district that
    // CanSpawnPoi stored, so that call comes first; without a district the icon's own position is
    // returned.
    if (poiType == PoiType::PORT && district) return Map().PortPoint(*district, p);
    return p;
}

bool PoiCreatorCursor::ValidAt(engine::Vector3 p, IMapDistrict*& found) const {
    IPlacementMap& map = Map();
    if (poiType == PoiType::PORT) {
        found = map.WaterDistrictAt(p);
        return found && map.IsGoodPointForPort(*found, p);
    }
    found = nullptr;
    // A land station needs a road cell that is not water, so a cell marked as both is refused. The
    // cheap cell tests also come before the search through all districts.
    if (!map.IsRoadCell(p) || map.IsWaterCell(p)) return false;
    found = map.DistrictOfNearestRoad(p);
    return found != nullptr;
}

bool PoiCreatorCursor::CanSpawnPoi() {
    engine::GameObject* icon = icon_.Get();
    if (!icon) return false;
    // Besides answering, this overwrites district with the result for the icon's current position,
    // and GetPoiPosition and OnLeftClick read it afterwards.
    return ValidAt(icon->transform()->position(), district);
}

std::optional<engine::Vector3> PoiCreatorCursor::NearestValidPlace(
    engine::Vector3 point, int reach, const std::function<bool(engine::Vector3)>& usable) const {
    IPlacementMap& map = Map();
    const float size = map.CellSize();
    // Without a cell size there is no ring to step along, so only the point itself is tried, at
    // height 0. Written this way the test also catches a NaN size.
    if (!(size > 0)) reach = 0;
    const engine::Vector3 centre = size > 0 ? map.CellCentre(point) : point;
    std::optional<engine::Vector3> best;
    float bestDistance = std::numeric_limits<float>::max();
    // Square rings outward, until the next ring lies wholly farther than the
    // best place found (its cells are at least ring + 1/2 cells away).
    for (int ring = 0; ring <= reach; ++ring) {
        for (int dx = -ring; dx <= ring; ++dx)
            for (int dz = -ring; dz <= ring; ++dz) {
                // Keeps only the rim of the square, as the inner cells were tried in earlier
                // rings: ring 2 loops over 25 offsets and tries 16.
                if (std::max(std::abs(dx), std::abs(dz)) != ring) continue;
                const engine::Vector3 p{centre.x + dx * size, 0, centre.z + dz * size};
                IMapDistrict* found = nullptr;
                // The caller's own test runs last, only on places that are already valid.
                if (!ValidAt(p, found) || (usable && !usable(p))) continue;
                // Measured from the asked point rather than the cell's centre, so of two cells in
                // one ring the one on the point's side wins.
                const float distance = (p - point).SqrMagnitude();
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = p;
                }
            }
        // The point lies at most half a cell from the centre on either axis. With cells of 10 and
        // the point 4 off on both, the centre cell scores 32; the next ring's bound is 5 squared,
        // 25, so ring 1 is searched too. A point 3 off on one axis scores 9 and the search stops.
        const float nextRing = (static_cast<float>(ring) + 0.5f) * size;
        if (best && nextRing * nextRing > bestDistance) break;
    }
    return best;
}

void PoiCreatorCursor::CustomUpdate() {
    if (!cursorInitialized || !icon_.Get()) return;
    const engine::Vector3 p = FollowPointer();
    icon_->transform()->SetPosition(p);
    if (!cursorIcon) return;
    // Run on every update, this also keeps district in step with the pointer.
    if (CanSpawnPoi())
        cursorIcon->Activate();
    else
        cursorIcon->Deactivate();
}

bool PoiCreatorCursor::OnLeftClick(engine::Vector3) {
    if (!cursorInitialized || !icon_.Get()) return false;
    if (InterfaceClicked()) return false;
    const engine::Vector3 p = Pointer();
    // Drags are dropped before the place is judged, so moving the map over a bad place makes no
    // wrong-click sound.
    if (CursorMoved(p)) return false;
    // CanSpawnPoi and GetPoiPosition read the icon's position, so it is brought to the click
    // before either is asked.
    icon_->transform()->SetPosition(p);
    if (!CanSpawnPoi()) {
        WrongClick();
        return false;
    }
    Leave();
    // Everything AddStation needs is copied before ReturnIcon, because the position is read from
    // the icon. target is not null here, as CanSpawnPoi returns true only with a district found.
    const engine::Vector3 at = GetPoiPosition();
    IMapDistrict* target = district;
    const PoiType type = poiType;
    ReturnIcon();
    // Cleared before the station is added, so a RemoveCursor called from then on returns false and
    // cannot refund a placed station.
    cursorInitialized = false;
    try {
        Map().AddStation(*target, at, type);
        engine::Log::Info(fmt::format("Placed station {0} x={1:.2f} z={2:.2f}", static_cast<int>(type), at.x, at.z));
    } catch (const std::exception& e) {
        // The price stays paid for a station the provider refused: give it back.
        engine::Log::Error(fmt::format("The station could not be added: {0}", e.what()));
        LevelDataHelper::AddMoney(StationPrice(type));
    }
    PlacementServices::screens.Get().ShowPlacingHint(false);
    BuyClick();
    if (InManagement()) PlacementServices::screens.Get().ShowFacilityPanel();
    return true;
}

bool PoiCreatorCursor::RemoveCursor(bool showManagement) {
    // The flag makes the refund happen once: a second cancel, or one after placing, ends here.
    if (!cursorInitialized) return false;
    cursorInitialized = false;
    PlacementServices::screens.Get().ShowPlacingHint(false);
    Leave();
    if (InManagement() && showManagement) PlacementServices::screens.Get().ShowFacilityPanel();
    // poiType outlives the icon and is not reset by placing or cancelling, so it still names what
    // was bought.
    LevelDataHelper::AddMoney(StationPrice(poiType));
    ReturnIcon();
    return true;
}

// ---- FacilitiesObjectCursor

FacilitiesObjectCursor::~FacilitiesObjectCursor() {
    // Removes an object still being carried and leaves the money alone; a placed one stays,
    // because placing clears objSpawned.
    if (objSpawned && facilitiesObj && facilitiesObj->Exists()) facilitiesObj->Despawn();
}

bool FacilitiesObjectCursor::Initialize(FacilitiesObjectType type) {
    if (objSpawned && facilitiesObj && facilitiesObj->Exists()) facilitiesObj->Despawn();
    // Cleared before Spawn, so if that throws or gives nothing the cursor counts as not placing.
    objSpawned = false;
    facilitiesObjectType = type;
    facilitiesObj = PlacementServices::facilities.Get().Spawn(type);
    if (!facilitiesObj) return false;
    // The cursor passes itself as the highlight's holder, and the HideHighlight calls on placing
    // and cancelling pass the same pointer.
    facilitiesObj->ShowHighlight(this);
    objSpawned = true;
    facilitiesObj->SetVisible(false);
    return true;
}

bool FacilitiesObjectCursor::CanBeSpawned(engine::Vector3 point) const {
    // Drones may go anywhere, water included; for the other kinds only a water cell is refused, so
    // unlike a station they need no road.
    return facilitiesObjectType == FacilitiesObjectType::DRONE || !Map().IsWaterCell(point);
}

void FacilitiesObjectCursor::CustomUpdate() {
    // The object can cease to exist while it is carried, so Exists is asked as well as the
    // pointer.
    if (!objSpawned || !facilitiesObj || !facilitiesObj->Exists()) return;
    const engine::Vector3 p = FollowPointer();
    facilitiesObj->SetPosition(p);
    if (CanBeSpawned(p))
        facilitiesObj->Activate();
    else
        facilitiesObj->Deactivate();
}

bool FacilitiesObjectCursor::OnLeftClick(engine::Vector3) {
    if (!objSpawned || !facilitiesObj || !facilitiesObj->Exists()) return false;
    const engine::Vector3 p = Pointer();
    if (!CanBeSpawned(p)) {
        WrongClick();
        return false;
    }
    if (InterfaceClicked() || CursorMoved(p)) return false;
    Leave();
    PlacementServices::screens.Get().ShowPlacingHint(false);
    // Undoes the hiding done in Initialize, so the object first shows where it is placed.
    facilitiesObj->SetVisible(true);
    // From here on neither the destructor nor a new Initialize despawns the object, and
    // RemoveCursor no longer refunds it.
    objSpawned = false;
    facilitiesObj->SetPosition(p);
    facilitiesObj->HideHighlight(this);
    facilitiesObj->Place(p);
    facilitiesObj.reset();
    BuyClick();
    if (InManagement()) PlacementServices::screens.Get().ShowFacilityPanel();
    return true;
}

bool FacilitiesObjectCursor::RemoveCursor(bool showManagement) {
    if (!objSpawned) return false;
    Leave();
    if (InManagement() && showManagement) PlacementServices::screens.Get().ShowFacilityPanel();
    objSpawned = false;
    if (facilitiesObj && facilitiesObj->Exists()) {
        // The price is asked of the object itself, so it has to be read before Despawn.
        LevelDataHelper::AddMoney(facilitiesObj->Price());
        facilitiesObj->HideHighlight(this);
        facilitiesObj->Despawn();
    }
    facilitiesObj.reset();
    PlacementServices::screens.Get().ShowPlacingHint(false);
    return true;
}
