/*
 * Flies a drone round a loop of path points and lets the player build that loop by clicking on the
 * map. The points are held twice: dronePoints in scene space for flying and drawing, and the
 * DroneInstance record in map space, from which Init rebuilds them. Each edit has to write both,
 * and the edits then redraw or hide the leg lines. One shared handle names the selected drone;
 * every drone moves in Update, but the selected one alone reads the mouse.
 */
#include "incidents/facilities/Drone.h"

#include <cmath>

#include "app/CameraManager.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "city/cursors/PlacementCursors.h"
#include "city/view/MapCamera.h"
#include "citybuilder/loading/POIObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/geo/IPosMapper.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/facilities/FacilitiesManager.h"
#include "model/duty/TimeController.h"
#include "model/input/InputServices.h"

namespace {

// One handle for all drones, so at most one is selected; an empty handle means none.
engine::Handle<Drone>& SelectedHandle() {
    static engine::Handle<Drone> selected;
    return selected;
}

engine::Vector2 ToMap(engine::Vector3 p) {
    std::shared_ptr<IPosMapper> mapper = FacilitiesManager::Mapper();
    // Without a mapper scene x and z serve as map x and y. ToWorld mirrors this, so (3, 7) becomes
    // (3, 0, 7) and comes back as (3, 7).
    return mapper ? mapper->ToWorldSpace(p) : engine::Vector2{p.x, p.z};
}

engine::Vector3 ToWorld(engine::Vector2 m) {
    std::shared_ptr<IPosMapper> mapper = FacilitiesManager::Mapper();
    if (!mapper) return {m.x, 0, m.y};
    // toSceneSpace takes y before x, so the swapped arguments are intended. The height it returns
    // is dropped to keep the path on the plane y = 0.
    const engine::Vector3 at = mapper->toSceneSpace(m.y, m.x, 0);
    return {at.x, 0, at.z};
}

float SquaredDistance(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

void Drone::Awake() {
    CcTv::Awake();
    // Read once, so a later change of the configured speed does not reach a drone already awake;
    // the price and search efficiency are read anew on each call.
    droneSpeed = DevSection<GameConfig>().facilities.droneSpeed;
}

int32_t Drone::Price() const { return DevSection<GameConfig>().economy.facilityEconomy.dronePrice; }

float Drone::GetSearchEfficiency() const {
    return DevSection<GameConfig>().facilities.droneSearchSolvingEfficiency;
}

// Creating a DroneInstance is what lets the cast in Record succeed later.
std::shared_ptr<FacilityInstance> Drone::MakeInstance(FacilitiesObjectType type, engine::Vector3 position,
                                                      engine::Vector2 mapPosition, const std::string& id) const {
    return std::make_shared<DroneInstance>(type, position, mapPosition, id);
}

// Null when there is no instance or it is of another kind, so callers test the result.
DroneInstance* Drone::Record() const { return dynamic_cast<DroneInstance*>(instance.get()); }

void Drone::Init(const std::shared_ptr<FacilityInstance>& record) {
    CcTv::Init(record);
    // Emptied before the record is checked: a second Init does not append to the old path, and a
    // record of the wrong kind leaves no path.
    dronePoints.clear();
    DroneInstance* drone = Record();
    if (!drone) {
        engine::Log::Error("drone's facility instance is not DroneInstance");
        return;
    }
    for (engine::Vector2 p : drone->points) dronePoints.push_back(ToWorld(p));
}

// Rewrites the record's points from dronePoints and stores the drone's present place with them, so
// the object must already stand where it should be recorded.
void Drone::StorePoints() {
    DroneInstance* drone = Record();
    if (!drone) return;
    drone->points.clear();
    for (const engine::Vector3& p : dronePoints) drone->points.push_back(ToMap(p));
    if (gameObject()) {
        const engine::Vector3 at = gameObject()->transform()->position();
        drone->AssignToPlace(at, ToMap(at));
    }
}

void Drone::OnDestroy() {
    // The leg lines are detached from the drone's object when drawn, so they would not go with it
    // and have to be destroyed here.
    HidePath();
    CcTv::OnDestroy();
}

void Drone::Update() {
    if (Utils::GetGameplayClock().IsDutyMode()) MoveDrone(engine::Time::deltaTime(), TimeController::TimeSpeed());
    CcTv::Update();
    if (SelectedHandle().Get() != this) return;
    // The player's clicks on the map while selected.
    const bool down = engine::Input::GetMouseButtonDown(engine::MouseButton::Left);
    const bool up = engine::Input::GetMouseButtonUp(engine::MouseButton::Left);
    if (!down && !up) return;
    CameraManager* cameras = CameraManager::instance();
    auto* camera = cameras ? dynamic_cast<CityMapCamera*>(cameras->gameCamera) : nullptr;
    if (!camera || !camera->gameObject()) return;
    const engine::Vector3 cameraAt = camera->gameObject()->transform()->position();
    if (down) {
        // A press on the interface is not recorded, so its release adds no point to the path.
        if (InputServices::PointerOverInterface()) return;
        CursorPressed(camera->GetMousePositionWithoutY(), cameraAt);
    }
    if (up) CursorReleased(camera->GetMousePositionWithoutY(), cameraAt);
}

// Going back to 0 past the end is what closes the loop, and it also repairs an index left over
// from a longer path. With no points 0 is no valid index either, so GetTarget checks for that
// first.
void Drone::CorrectTargetIndex() {
    if (targetIndex < 0 || static_cast<std::size_t>(targetIndex) >= dronePoints.size()) targetIndex = 0;
}

bool Drone::ReachedTarget(engine::Vector3 target) const {
    return gameObject() && SquaredDistance(gameObject()->transform()->position(), target) < kReachedSquared;
}

// An empty path yields the drone's own position, which leaves it no distance to fly. With three
// points, reaching index 2 moves on to 3, which wraps to 0; a single point wraps back to itself. A
// call advances by one point at most.
engine::Vector3 Drone::GetTarget() {
    if (dronePoints.empty()) return gameObject() ? gameObject()->transform()->position() : engine::Vector3{};
    CorrectTargetIndex();
    if (ReachedTarget(dronePoints[static_cast<std::size_t>(targetIndex)])) {
        ++targetIndex;
        CorrectTargetIndex();
    }
    return dronePoints[static_cast<std::size_t>(targetIndex)];
}

void Drone::MoveDrone(float frameSeconds, float timeSpeed) {
    engine::GameObject* go = gameObject();
    if (!go) return;
    const engine::Vector3 at = go->transform()->position();
    const engine::Vector3 target = GetTarget();
    const engine::Vector3 d = target - at;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Keeps the division by distance below away from zero.
    if (distance <= 1e-5f) return;
    // Clamped to the distance left: at high time speeds a longer step would
    // swing the drone around its point.
    const float step = std::min(distance, frameSeconds * droneSpeed * timeSpeed);
    // A time speed of 0 ends here, leaving position and flown untouched.
    if (step <= 0) return;
    // d scaled by step / distance has length step: with 2 left and a step of 0.5 the drone covers
    // a quarter of d.
    go->transform()->SetPosition(at + d * (step / distance));
    flown += step;
}

// The camera's place is kept beside the map point because the release needs both to tell a click
// from a pan.
void Drone::CursorPressed(engine::Vector3 mapPoint, engine::Vector3 cameraPosition) {
    cursorPressedPosition_ = mapPoint;
    cameraPositionWhenCursorPressed_ = cameraPosition;
    pressed_ = true;
}

void Drone::CursorReleased(engine::Vector3 mapPoint, engine::Vector3 cameraPosition) {
    // Cleared before any return below, so no press is carried over to a later release.
    const bool pressed = std::exchange(pressed_, false);
    // ClearPath sets this flag, and the next release is swallowed, so the click that cleared the
    // path cannot start a new one.
    if (blockClick2) {
        blockClick2 = false;
        return;
    }
    if (!pressed) return;
    if (FacilityCursor::IsDrag(cursorPressedPosition_, cameraPositionWhenCursorPressed_, mapPoint, cameraPosition))
        return;  // a pan of the map
    // The first click makes two points, the drone's own place and the clicked one, hence one leg.
    // The second click makes three points, two legs and the closing line.
    if (dronePoints.empty() && gameObject()) AddPathPoint(gameObject()->transform()->position());
    AddPathPoint(mapPoint);
    RedrawLegs();
}

// Appends to both copies and drops the height in dronePoints. It does not redraw, so the caller
// does that after its last point.
void Drone::AddPathPoint(engine::Vector3 position) {
    dronePoints.push_back({position.x, 0, position.z});
    if (DroneInstance* drone = Record()) drone->points.push_back(ToMap(position));
}

void Drone::MovePoint(std::size_t index, engine::Vector3 position) {
    if (index >= dronePoints.size()) return;
    // Point 0 and the drone move together. The drone is moved before StorePoints, which records
    // its position.
    if (index == 0 && gameObject()) gameObject()->transform()->SetPosition(position);
    dronePoints[index] = {position.x, 0, position.z};
    StorePoints();
    RedrawLegs();
}

// The reverse of MovePoint for index 0: the drone has moved, and the first point follows it.
void Drone::OnDroneDragged() {
    if (dronePoints.empty() || !gameObject()) return;
    dronePoints[0] = gameObject()->transform()->position();
    StorePoints();
    RedrawLegs();
}

void Drone::ClearPath() {
    HidePath();
    dronePoints.clear();
    if (DroneInstance* drone = Record()) drone->points.clear();
    targetIndex = 0;
    blockClick2 = true;
}

void Drone::RedrawLegs() {
    // A path that is not on show stays hidden when its points change.
    if (SelectedHandle().Get() == this || drawnLegs > 0) DrawFullPath();
}

void Drone::DrawFullPath() {
    // Must come first, as HidePath resets the two values set below.
    HidePath();
    drawnLegs = dronePoints.size() > 1 ? static_cast<int>(dronePoints.size()) - 1 : 0;
    // Four points give three legs and a closing line. With two points a closing line would only
    // retrace the single leg.
    closingLine = dronePoints.size() > 2;
    // The lines hold world points: they must not move with the flying drone.
    auto draw = [this](engine::Vector3 from, engine::Vector3 to, PathLineFactory::PathLineType type) {
        auto line = PathLineFactory::CreateLine({to, from}, "DroneLeg", type, gameObject(), true);
        if (engine::GameObject* object = line ? line->lineObject.Get() : nullptr) {
            object->transform()->SetParent(nullptr, false);
            object->name = type == PathLineFactory::PathLineType::CLOSING_DRONE ? "DroneClosingLeg" : "DroneLeg";
        }
        if (line) legLines_.push_back(std::move(line));
    };
    for (int i = 0; i < drawnLegs; ++i)
        draw(dronePoints[static_cast<std::size_t>(i)], dronePoints[static_cast<std::size_t>(i) + 1],
             PathLineFactory::PathLineType::DRONE);
    if (closingLine) draw(dronePoints.back(), dronePoints.front(), PathLineFactory::PathLineType::CLOSING_DRONE);
}

// Can be called with nothing drawn, and passes over lines whose object is already gone.
void Drone::HidePath() {
    drawnLegs = 0;
    closingLine = false;
    for (const auto& line : legLines_)
        if (engine::GameObject* object = line ? line->lineObject.Get() : nullptr) engine::GameObject::Destroy(object);
    legLines_.clear();
}

std::vector<engine::GameObject*> Drone::LegLines() const {
    std::vector<engine::GameObject*> out;
    for (const auto& line : legLines_)
        if (engine::GameObject* object = line ? line->lineObject.Get() : nullptr; object && !object->IsDestroyed())
            out.push_back(object);
    return out;
}

Drone* Drone::SelectedDrone() { return SelectedHandle().Get(); }

void Drone::DroneClicked() {
    // The former drone goes first, so listeners hear false before true, even when the selected
    // drone is clicked again.
    UnselectDrone();
    POIObject::StaticUnselect();
    // Set before the event, so a listener asking SelectedDrone gets this drone.
    SelectedHandle() = engine::Handle<Drone>(this);
    onDroneSelection.Invoke(true);
    DrawFullPath();
    RaiseSelected();
}

void Drone::UnselectDrone() {
    Drone* drone = SelectedHandle().Get();
    if (!drone) return;
    drone->HidePath();
    // Emptied before the event, so listeners find no drone selected. When none was selected, no
    // event is raised at all.
    SelectedHandle() = {};
    onDroneSelection.Invoke(false);
}
