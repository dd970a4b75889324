/*
 * Gives map facilities their highlighting and mouse handling. Install publishes a factory that
 * puts a FacilityHighlight component and a click area on a facility's game object. The component
 * forwards pointer events to a FacilityObjHighlighter, which reaches the facility through an
 * adapter that tolerates its destruction. Install also fills the static hooks through which the
 * highlighter asks about game mode, pointer position, water and existing facilities, so it has to
 * run before those are needed.
 */
#include "ui/duty/mapoverlays/FacilityHighlighters.h"

#include "app/CameraManager.h"
#include "city/cursors/PlacementCursors.h"
#include "city/view/MapCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "incidents/facilities/Drone.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "ui/duty/mapoverlays/MapHighlighters.h"
#include "model/game/LevelDataHelper.h"

class FacilityHighlight::Object : public IFacilityObject {
public:
    explicit Object(FacilityObject& facility) : facility_(&facility) {}
    FacilitiesObjectType Type() const override {
        // A facility that is gone still needs some answer here, so SPEED_CAMERA is only a fallback
        // value and says nothing about what the facility was. Id and Position fall back to an
        // empty string and the origin in the same way.
        return Live() ? facility_->GetFacilitiesType() : FacilitiesObjectType::SPEED_CAMERA;
    }
    std::string Id() const override { return Live() ? facility_->GetId() : std::string(); }
    engine::Vector3 Position() const override {
        return Live() ? facility_->gameObject()->transform()->position() : engine::Vector3{};
    }
    void SetPosition(engine::Vector3 position) override {
        if (Live()) facility_->gameObject()->transform()->SetPosition(position);
    }
    void Activate() override {
        if (Live()) facility_->Activate();
    }
    void Deactivate() override {
        if (Live()) facility_->Deactivate();
    }
    bool IsSpriteRenderActive() const override { return Live() && facility_->IsSpriteRenderActive(); }

private:
    // Both checks are needed: the handle may no longer resolve, and a facility that still resolves
    // may already be marked destroyed. Each access above goes through this test first.
    bool Live() const { return facility_.Get() && !facility_->IsDestroyed(); }
    engine::Handle<FacilityObject> facility_;
};

// The adapter is made first because the highlighter is built on a reference to it, so object_ has
// to stay in place for as long as the highlighter uses it.
void FacilityHighlight::Attach(FacilityObject& facility) {
    object_ = std::make_unique<Object>(facility);
    highlighter_ = std::make_unique<FacilityObjHighlighter>(*object_);
}

void FacilityHighlight::ShowHighlightObj(const void* requester) {
    if (highlighter_) highlighter_->ShowHighlightObj(requester);
}
void FacilityHighlight::HideHighlightObj(const void* requester) {
    if (highlighter_) highlighter_->HideHighlightObj(requester);
}
void FacilityHighlight::LeftMouseButtonClick() {
    if (highlighter_) highlighter_->LeftMouseButtonClick();
    // A drone's clicks are its own gesture (press and release).
    auto* facility = gameObject() ? gameObject()->GetComponent<FacilityObject>() : nullptr;
    if (facility && !dynamic_cast<Drone*>(facility)) facility->Selected();
}
void FacilityHighlight::RightMouseButtonClick() {
    if (highlighter_) highlighter_->RightMouseButtonClick();
}
void FacilityHighlight::MouseOver() {
    if (highlighter_) highlighter_->MouseOver();
}
void FacilityHighlight::MouseOut() {
    if (highlighter_) highlighter_->MouseOut();
}
void FacilityHighlight::LeftMouseButtonHeldAndMoving() {
    if (highlighter_) highlighter_->LeftMouseButtonHeldAndMoving();
}
void FacilityHighlight::LeftMouseButtonHeld() {
    if (highlighter_) highlighter_->LeftMouseButtonHeld();
}
void FacilityHighlight::LeftMouseButtonReleased(IClickable* under) {
    if (!highlighter_) return;
    // Taken before the release is handed on, so the check below does not depend on what the
    // release does to the drag state.
    const bool dragged = highlighter_->IsDragged();
    highlighter_->LeftMouseButtonReleased(under);
    // A dragged drone takes its loop's home along (and into its record).
    if (auto* drone = dragged ? gameObject()->GetComponent<Drone>() : nullptr) drone->OnDroneDragged();
}

namespace {

// The facilities' sprite radius.
constexpr float kSpriteRadius = 0.05f;

class Highlighters : public IFacilityHighlighters {
public:
    // Returns null for a facility without a game object. Attaching again reuses the component
    // already there and only rebinds it to the facility, and an existing collider keeps its own
    // area.
    IFacilityHighlight* Attach(FacilityObject& facility) override {
        engine::GameObject* object = facility.gameObject();
        if (!object) return nullptr;
        auto* highlight = object->GetComponent<FacilityHighlight>();
        if (!highlight) highlight = object->AddComponent<FacilityHighlight>();
        // The click area: three times the sprite, so the small dot is easy to take.
        if (!object->GetComponent<engine::PlaneCollider>()) {
            // With a multiplier of 3 the side is 2 * 0.05 * 3 = 0.3, and the area runs from -0.15
            // to 0.15 on both axes, centred on the object.
            const float side = 2 * kSpriteRadius * POIHighlighter::multiPlayerSizePoiClick;
            object->AddComponent<engine::PlaneCollider>()->area = {-side / 2, -side / 2, side, side};
        }
        highlight->Attach(facility);
        return highlight;
    }
};

}  // namespace

void FacilityHighlighters::Install() {
    // Static because FacilityServices keeps a plain pointer to it after Install returns.
    static Highlighters highlighters;
    FacilityServices::highlighters = &highlighters;
    // A map object under the pointer takes the click the selected drone
    // would otherwise read as its next path point.
    POIHighlighter::blockDroneClick = [] {
        if (Drone* drone = Drone::SelectedDrone()) drone->BlockNextClick();
    };
    // The hooks capture nothing and look up the current manager, camera or level on each call, so
    // they hold no pointer to an object that may be replaced.
    FacilityObjHighlighter::hooks.inManagement = [] {
        GameManager* duty = GameManager::instance();
        return duty && duty->GetGameMode() == GameManager::GameMode::MANAGEMENT;
    };
    FacilityObjHighlighter::hooks.mousePosition = [] {
        CameraManager* cameras = CameraManager::instance();
        auto* camera = cameras ? dynamic_cast<CityMapCamera*>(cameras->GameCamera()) : nullptr;
        // Without a city map camera the pointer reads as the origin, which a caller cannot tell
        // from a real position there.
        return camera ? camera->GetMousePositionWithoutY() : engine::Vector3{};
    };
    // The placing cursors' reading of the fire grid's water cells.
    FacilityObjHighlighter::hooks.isInWater = [](engine::Vector3 p) {
        // Created at the first query and kept for later ones, so repeated checks share one map
        // object.
        static IPlacementMap city;
        return city.IsWaterCell(p);
    };
    FacilityObjHighlighter::hooks.facilityInstances = [] {
        std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
        // Hands out a list by value, empty when no level is loaded, so changing the list itself
        // does not alter the level's own.
        return game ? game->FacilityInstances : std::vector<std::shared_ptr<FacilityInstance>>{};
    };
}
