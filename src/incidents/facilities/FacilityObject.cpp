/*
 * Gives placed facilities their range, colour and selection, and lets cameras act on the scenes
 * and search cells in reach. SetScale sizes a square trigger area and the drawn ring together;
 * ScenesInRange then narrows the trigger's contents to the circle. Init marks an object as placed,
 * and before that its range queries are empty, so a facility still held by a cursor affects
 * nothing. On update, CcTv compares what is in range with what it has joined and registers only
 * the changes, while SpeedCamera judges scenes as they enter. A CcTv must leave its scenes and
 * cells before it goes.
 */
#include "incidents/facilities/FacilityObject.h"

#include <algorithm>
#include <cmath>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "city/grids/GridsParent.h"
#include "city/grids/SearchGrids.h"
#include "citybuilder/loading/POIObject.h"
#include "engine/core/ComponentSearch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"
#include "incidents/facilities/Drone.h"
#include "incidents/facilities/FacilitiesManager.h"
#include "incidents/facilities/SellFacilityButton.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "model/duty/GameManager.h"
#include "model/squads/ISquadUnit.h"

// Read in Awake, so a service installed later does not reach objects that are already awake.
Seam<IFacilityHighlighters> FacilityServices::highlighters{"FacilityServices::highlighters"};

namespace {

// Handles do not keep the objects alive. Init adds an entry, OnDestroy removes it, and
// PlacedObjects drops dead ones before it reads the list.
std::vector<engine::Handle<FacilityObject>>& PlacedList() {
    static std::vector<engine::Handle<FacilityObject>> placed;
    return placed;
}

const FacilitiesConfig& Facilities() { return DevSection<GameConfig>().facilities; }
const FacilityEconomy& Economy() { return DevSection<GameConfig>().economy.facilityEconomy; }

// Whether a circle meets a square cell of the search grid.
bool CircleMeetsCell(engine::Vector3 centre, float radius, const SearchGrid& cell, float side) {
    // Cell x grows with world x, but cell y grows towards negative z. With a side of 2, cell (1,
    // 1) covers x from 2 to 4 and z from -4 to -2.
    const float minX = static_cast<float>(cell.x) * side, maxX = minX + side;
    const float maxZ = -static_cast<float>(cell.y) * side, minZ = maxZ - side;
    // Clamping gives the point of the cell nearest the centre; inside the cell both differences
    // are 0. For that same cell, a centre at x = 1, z = -3 is 1 away, so a radius of 1 just meets
    // it and 0.9 does not.
    const float dx = centre.x - std::clamp(centre.x, minX, maxX);
    const float dz = centre.z - std::clamp(centre.z, minZ, maxZ);
    return dx * dx + dz * dz <= radius * radius;
}

}  // namespace

// The pointers are for use at once: a facility destroyed later leaves them dangling.
std::vector<FacilityObject*> FacilityObject::PlacedObjects() {
    std::vector<FacilityObject*> out;
    std::erase_if(PlacedList(), [](const engine::Handle<FacilityObject>& h) { return !h.Get() || h->IsDestroyed(); });
    for (const auto& h : PlacedList()) out.push_back(h.Get());
    return out;
}

void FacilityObject::Awake() {
    // A range set earlier is kept; only an unset one takes the default of its kind.
    if (range <= 0) range = FacilitiesManager::DefaultRange(GetFacilitiesType());
    SetScale(range);
    highlighter = FacilityServices::highlighters.Get().Attach(*this);
}

void FacilityObject::Update() {}

void FacilityObject::OnDestroy() {
    std::erase_if(PlacedList(), [this](const engine::Handle<FacilityObject>& h) { return !h.Get() || h.Get() == this; });
}

void FacilityObject::SetSpriteColor(engine::Color color) {
    // The tint is stored even when no sprite is found, because IsSpriteRenderActive judges by it.
    // The colour shown is the tint times baseColor, channel by channel: a base red of 0.2 under a
    // tint of 0.5 shows as 0.1.
    spriteColor_ = color;
    engine::GameObject* go = gameObject();
    if (!go) return;
    for (engine::Transform* child : go->transform()->children())
        if (child && child->gameObject() && child->gameObject()->name == "sprite")
            if (auto* r = child->gameObject()->GetComponent<engine::MeshRendererComponent>())
                if (r->renderer && r->renderer->material())
                    r->renderer->material()->SetColor(
                        {baseColor.r * color.r, baseColor.g * color.g, baseColor.b * color.b, baseColor.a * color.a});
}

void FacilityObject::Selected() {
    GameManager* manager = GameManager::instance();
    // During a duty a click does not select a facility. With no game manager the selection goes
    // ahead.
    if (manager && manager->GetGameMode() == GameManager::GameMode::DUTY) return;
    // The drone and the station are let go first, so that only the new selection remains when the
    // event is raised.
    Drone::UnselectDrone();
    POIObject::StaticUnselect();
    RaiseSelected();
}

void FacilityObject::RaiseSelected() {
    FacilitySelection selection;
    selection.objectType = GetFacilitiesType();
    selection.sellButton = gameObject() ? SellFacilityButton::Among(*gameObject()) : nullptr;
    // An object without a sell button raises no event, so listeners can count on the button being
    // there.
    if (selection.sellButton) onSelectFacilityObject.Invoke(selection);
}

void FacilityObject::Activate() { SetSpriteColor(activeColor); }
void FacilityObject::Deactivate() { SetSpriteColor(inActiveColor); }

bool FacilityObject::IsSpriteRenderActive() const {
    // Compares the stored tint, not the material's colour, which also contains baseColor. The
    // small tolerance on the squared distance absorbs float rounding.
    const float dr = spriteColor_.r - activeColor.r, dg = spriteColor_.g - activeColor.g,
                db = spriteColor_.b - activeColor.b, da = spriteColor_.a - activeColor.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

void FacilityObject::ShowHighlight(const void* requester) {
    if (highlighter) highlighter->ShowHighlightObj(requester);
}

void FacilityObject::HideHighlight(const void* requester) {
    if (highlighter) highlighter->HideHighlightObj(requester);
}

void FacilityObject::Init(const std::shared_ptr<FacilityInstance>& record) {
    instance = record;
    if (record) Id = record->Id;
    // Init may run again with another record; the flag keeps the object from entering the list
    // twice. A null record also counts as placed and leaves the id as it was.
    if (!placed_) {
        placed_ = true;
        PlacedList().emplace_back(this);
    }
}

std::shared_ptr<FacilityInstance> FacilityObject::MakeInstance(FacilitiesObjectType type, engine::Vector3 position,
                                                               engine::Vector2 mapPosition,
                                                               const std::string& id) const {
    return std::make_shared<FacilityInstance>(type, position, mapPosition, id);
}

void FacilityObject::SetScale(float newRange) {
    // A range of zero or less is ignored and the previous one stays in force.
    if (newRange <= 0) return;
    range = newRange;
    engine::GameObject* go = gameObject();
    if (!go) return;
    auto* trigger = go->GetComponent<engine::TriggerArea>();
    if (!trigger) trigger = go->AddComponent<engine::TriggerArea>();
    // A square around the object with sides of twice the range: 0.3 gives a corner at -0.3 and a
    // size of 0.6. Its corners reach about 0.42 from the centre, which is why ScenesInRange
    // measures the distance as well.
    trigger->area = {-range, -range, 2 * range, 2 * range};
    for (engine::Transform* child : go->transform()->children())
        if (child && child->gameObject() && child->gameObject()->name == "radius")
            child->SetLocalScale({range, 1, range});
}

std::string FacilityObject::FacilityName() const {
    switch (GetFacilitiesType()) {
        case FacilitiesObjectType::SPEED_CAMERA: return "SpeedCamera " + Id;
        case FacilitiesObjectType::CCTV: return "CcTv " + Id;
        case FacilitiesObjectType::DRONE: return "Drone " + Id;
    }
    return Id;
}

std::vector<Scene*> FacilityObject::ScenesInRange() const {
    std::vector<Scene*> out;
    engine::GameObject* go = gameObject();
    auto* trigger = go ? go->GetComponent<engine::TriggerArea>() : nullptr;
    // An object not yet placed sees no scenes, even though its trigger already exists.
    if (!trigger || !placed_) return out;
    const engine::Vector3 centre = go->transform()->position();
    for (const auto& handle : trigger->Inside()) {
        engine::PlaneCollider* collider = handle.Get();
        if (!collider || !collider->gameObject() || !collider->gameObject()->CompareTag(kDotTag)) continue;
        const engine::Vector3 p = collider->gameObject()->transform()->position();
        const float dx = p.x - centre.x, dz = p.z - centre.z;
        // With a range of 0.3, a marker 0.25 away on both axes is inside the square, but 0.125 is
        // more than 0.09, so it is left out.
        if (dx * dx + dz * dz > range * range) continue;
        // The marker's collider can sit on a child of the scene, so the scene is searched for
        // upwards. Several colliders of one scene yield it once.
        if (Scene* scene = engine::GetComponentInParents<Scene>(collider->gameObject()))
            if (std::find(out.begin(), out.end(), scene) == out.end()) out.push_back(scene);
    }
    return out;
}

std::vector<SearchGrid*> FacilityObject::CellsInRange() const {
    std::vector<SearchGrid*> out;
    GridsParent* holder = GridsParent::instance();
    // The cells returned belong to the current grids and are valid only as long as those are.
    if (!placed_ || !holder || !holder->SearchGrids || !gameObject()) return out;
    const SearchGrids& grids = *holder->SearchGrids;
    const engine::Vector3 centre = gameObject()->transform()->position();
    for (SearchGrid* cell : grids.GetSearchColliders())
        if (cell && CircleMeetsCell(centre, range, *cell, grids.GridSize())) out.push_back(cell);
    return out;
}

// --- CcTv

int32_t CcTv::Price() const { return Economy().cctvPrice; }
float CcTv::GetSearchEfficiency() const { return Facilities().cctvSearchSolvingEfficiency; }

void CcTv::Update() { Watch(); }

// Brings two registrations up to date, scenes and then search cells, each by the same comparison:
// leave what is no longer in range, then join what is new. What stays in range is not touched, so
// each join is matched by one leave.
void CcTv::Watch() {
    const std::vector<Scene*> now = ScenesInRange();
    std::erase_if(watched_, [&now, this](const engine::Handle<Scene>& h) {
        Scene* scene = h.Get();
        // A scene that no longer exists is dropped without a call, as there is nothing left to
        // leave.
        if (!scene) return true;
        if (std::find(now.begin(), now.end(), scene) != now.end()) return false;
        scene->RemoveCamera(this);
        return true;
    });
    for (Scene* scene : now)
        if (std::none_of(watched_.begin(), watched_.end(),
                         [scene](const engine::Handle<Scene>& h) { return h.Get() == scene; })) {
            scene->AddCamera(this);
            watched_.emplace_back(scene);
        }
    GridsParent* holder = GridsParent::instance();
    SearchGrids* grids = holder ? holder->SearchGrids.get() : nullptr;
    // The cells are raw pointers into one set of grids. If that set has been replaced or destroyed
    // they must be forgotten without calling RemoveFacility, which would reach into freed memory.
    if (grids != cellsOf_ || !SearchGrids::IsLive(cellsOf_)) {
        // The cells of an earlier city are gone with it.
        cells_.clear();
        cellsOf_ = grids;
    }
    // Taken after the check above, so the old and the new cells compared below come from the same
    // grids.
    const std::vector<SearchGrid*> cells = CellsInRange();
    std::erase_if(cells_, [&cells, this](SearchGrid* cell) {
        if (std::find(cells.begin(), cells.end(), cell) != cells.end()) return false;
        cell->RemoveFacility(this);
        return true;
    });
    for (SearchGrid* cell : cells)
        if (std::find(cells_.begin(), cells_.end(), cell) == cells_.end()) {
            cell->AddFacility(this);
            cells_.push_back(cell);
        }
}

void CcTv::StopWatching() {
    for (const auto& h : watched_)
        if (Scene* scene = h.Get()) scene->RemoveCamera(this);
    watched_.clear();
    // IsLive must come before Owns, which reads the grids object itself. Both lists end up empty,
    // so a second call does nothing.
    if (SearchGrids::IsLive(cellsOf_))
        for (SearchGrid* cell : cells_)
            if (cellsOf_->Owns(cell)) cell->RemoveFacility(this);
    cells_.clear();
}

void CcTv::OnDestroy() {
    // Scenes and cells were given this object's pointer, so it has to be withdrawn before the
    // object goes. A subclass with its own OnDestroy must still reach this step.
    StopWatching();
    FacilityObject::OnDestroy();
}

// --- SpeedCamera

int32_t SpeedCamera::Price() const { return Economy().speedCameraPrice; }

void SpeedCamera::Update() {
    // Only markers entering the range are marked.
    const std::vector<Scene*> now = ScenesInRange();
    for (Scene* scene : now) {
        // A scene that was in range at the last update is not new. One that leaves and comes back
        // counts as entering again.
        const bool was = std::any_of(inRange_.begin(), inRange_.end(),
                                     [scene](const engine::Handle<Scene>& h) { return h.Get() == scene; });
        // A scene still waiting to be judged may leave and return; this keeps it from being listed
        // twice.
        const bool marked = std::any_of(scenesMarkedToSolve.begin(), scenesMarkedToSolve.end(),
                                        [scene](const engine::Handle<Scene>& h) { return h.Get() == scene; });
        if (!was && !marked) scenesMarkedToSolve.emplace_back(scene);
    }
    inRange_.clear();
    for (Scene* scene : now) inRange_.emplace_back(scene);
    // Runs from the back, so that erasing an entry does not shift those still to be visited.
    for (std::size_t i = scenesMarkedToSolve.size(); i-- > 0;) {
        Scene* scene = scenesMarkedToSolve[i].Get();
        // A scene gone from the map has nothing left to judge.
        if (!scene || scene->IsDestroyed()) {
            scenesMarkedToSolve.erase(scenesMarkedToSolve.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // The scene stays listed and is looked at again on the next update, even if it has left
        // the range by then.
        if (!scene->initialized) continue;
        std::shared_ptr<IncidentScene> model = scene->incidentScene;
        if (model && model->solvableBySpeedCamera && !scene->ended()) {
            // The report line is added while the scene is still unsolved, so it takes the title
            // shown up to now.
            scene->AddAarFormat("aar_speed_camera", {scene->ShowedTitle()});
            if (IOnsiteScene* site = scene->Onsite.Get()) site->GiveTickets();
            model->Solve(false);
        }
        // Each entry is judged once, solved or not. For example, a scene enters on update 1
        // uninitialized and waits, is judged and removed on update 2, and on update 3 is not
        // marked again because inRange_ still holds it.
        scenesMarkedToSolve.erase(scenesMarkedToSolve.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
