/*
 * Connects the facilities to the rest of the game through service pointers, a locator function and
 * an event subscription. Each Install function fills its own slot and does not depend on the
 * others. The installed objects are function statics, so the raw pointers handed out stay valid
 * while the game runs, and a repeated call sets the same object again. The adapters keep no state:
 * they pass calls on to FacilitiesManager and Drone, and the station locator works out its answer
 * anew from the current cursor and camera on each request.
 */
#include "incidents/facilities/FacilitiesSeams.h"

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "app/AppWiring.h"
#include "app/CameraManager.h"
#include "app/MapObjectLocators.h"
#include "city/cursors/PlacementCursors.h"
#include "city/cursors/PlacementServices.h"
#include "city/view/MapCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "incidents/facilities/Drone.h"
#include "incidents/facilities/FacilitiesManager.h"
#include "incidents/facilities/FacilityObject.h"
#include "incidents/facilities/StationMarkers.h"
#include "mapdata/MapServices.h"
#include "model/duty/DutyServices.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/input/IClickable.h"
#include "model/input/InputServices.h"
#include "model/squads/FacilityInstance.h"
#include "units/unit/Unit.h"

namespace {

// Facility objects on the map for the duty controller.
class MapFacilities : public IDutyFacilities {
public:
    // The caller gives a plain reference, but SpawnFromRecord needs the shared pointer that owns
    // the record. It is found by address in the level data, so a copy of a record, even with the
    // same id, is not matched and nothing is spawned.
    void SpawnFacilityObj(FacilityInstance& facility) override {
        std::shared_ptr<FacilityInstance> record;
        if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData())
            for (const auto& f : game->FacilityInstances)
                if (f.get() == &facility) record = f;
        if (!record) return;
        // An unknown kind ends in a warning here, so the exception does not reach the duty
        // controller.
        try {
            FacilitiesManager::SpawnFromRecord(record);
        } catch (const std::out_of_range& e) {
            engine::Log::Warning(fmt::format("Facility {0} was not placed: {1}", facility.Id, e.what()));
        }
    }
    void StopPlacingObjects() override { FacilitiesManager::StopPlacingObjects(true); }
    void UnselectDrone() override { Drone::UnselectDrone(); }
};

// New facility objects for the placing cursor, under the facilities' parent.
class CursorFacilities : public IPlacingFacilities {
public:
    // The object has no record or id yet and is not in the placed list; it gets them when the
    // cursor calls Place. Until then its range queries return nothing. The exception for an
    // unknown kind passes through to the caller.
    std::unique_ptr<IPlacingFacility> Spawn(FacilitiesObjectType type) override {
        FacilityObject* facility = FacilitiesManager::SpawnFacilityObj(type);
        if (!facility) return nullptr;
        facility->gameObject()->transform()->SetParent(FacilitiesManager::GetFacilityParent(), false);
        return FacilitiesManager::PlacingFacility(*facility);
    }
};

// Whether a click at the window point reaches the empty map: no interface
// element and no clickable map object under it.
bool ReachesTheEmptyMap(engine::Vector2 window) {
    const engine::Vector2 screen = engine::Camera::ScreenPointFromWindow(window);
    // The interface is tested first: an element there takes the click whatever lies on the map
    // below.
    if (engine::UiSystem::Main().Raycast(screen)) return false;
    CameraManager* cameras = CameraManager::instance();
    CameraBase* camera = cameras ? cameras->GameCamera() : nullptr;
    // Without a camera there is no ray to cast, and the answer is no instead of a guess.
    if (!camera || !camera->Cam()) return false;
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(camera->Cam()->ScreenPointToRay(screen), InputServices::kMaxHits)) {
        engine::GameObject* object = hit.collider ? hit.collider->gameObject() : nullptr;
        if (!object) continue;
        // IClickable is an interface that a component may also implement, so each component is
        // cast to find it. The hits behind the first are looked at too, since a clickable object
        // can lie under a plain one.
        for (engine::Component* component : object->GetComponents<engine::Component>())
            if (dynamic_cast<IClickable*>(component)) return false;
    }
    return true;
}

// #mouse-move-to StationPlace: while a station is being placed, the window
// point of the valid place for it nearest the middle of the view, away from
// the window's edges, where the click reaches the empty map.
std::optional<engine::Vector2> StationPlaceOnScreen() {
    PoiCreatorCursor* cursor = FacilitiesManager::PlacingStation();
    CameraManager* cameras = CameraManager::instance();
    auto* camera = cameras ? dynamic_cast<CityMapCamera*>(cameras->GameCamera()) : nullptr;
    // No station being placed, or a game camera of another type, gives no point.
    if (!cursor || !camera) return std::nullopt;
    const engine::Vector2Int size = engine::Camera::ScreenSize();
    const engine::Vector2 middle{size.x / 2.0f, size.y / 2.0f};
    // Keeps the point within 30 percent of the window size on either side of the middle. In a
    // window of 1000 by 800, x must lie in 200 to 800 and y in 160 to 640. The raycasts come last,
    // so they run only for points that pass these limits.
    const auto usable = [&](engine::Vector3 place) {
        const std::optional<engine::Vector2> at = AppWiring::ScreenPointOf(place);
        return at && std::fabs(at->x - middle.x) <= size.x * 0.3f && std::fabs(at->y - middle.y) <= size.y * 0.3f &&
               ReachesTheEmptyMap(*at);
    };
    constexpr int kReach = 60;
    // The search works in world positions and hands each candidate to usable, so the place found
    // is converted to a window point once more for the result.
    const std::optional<engine::Vector3> place =
        cursor->NearestValidPlace(camera->ScreenToWorldPos(middle), kReach, usable);
    return place ? AppWiring::ScreenPointOf(*place) : std::nullopt;
}

}  // namespace

void FacilitiesSeams::InstallStationPlaceLocator() {
    // Names other than "StationPlace" get no point.
    MapObjectLocators::stationPlace = [](const std::string& name) -> std::optional<engine::Vector2> {
        return name == "StationPlace" ? StationPlaceOnScreen() : std::nullopt;
    };
}

void FacilitiesSeams::InstallUnitSelecting() {
    // Selecting a unit drops the selected drone and facility.
    static engine::Subscription unitSelecting = Unit::Selecting.Subscribe([] {
        Drone::UnselectDrone();
        FacilityObject::onUnSelectFacilityObject.Invoke();
    });
}

void FacilitiesSeams::InstallDutyFacilities() {
    static MapFacilities facilities;
    DutyServices::facilities = &facilities;
    // Station markers carry their sell button.
    static StationMarkerServices markers;
    PoiMarkerServices::services = &markers;
}

void FacilitiesSeams::InstallCursorFacilities() {
    static CursorFacilities cursorFacilities;
    PlacementServices::facilities = &cursorFacilities;
}
