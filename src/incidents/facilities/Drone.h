#pragma once
// A drone: a surveillance camera that flies a closed patrol loop during a
// duty. The player selects it and clicks map points to append them; a press
// and release that moved the camera (a pan) or travelled more than 0.4 adds
// nothing. The loop is kept in the record's map coordinates, so an edited
// loop (also a point moved by dragging, or the drone moved) survives a save.
#include <memory>
#include <vector>

#include "incidents/facilities/FacilityObject.h"
#include "mapdata/roads/PathLineFactory.h"

class Drone : public CcTv {
public:
    static constexpr float kReachedSquared = 0.01f;

    // The loop's points in world positions; point 0 is home.
    std::vector<engine::Vector3> dronePoints;
    int targetIndex = 0;
    float droneSpeed = 0.1f;
    // The next release belongs to another action (the clear-path button, a
    // dragged leg end, another marker).
    bool blockClick2 = false;
    // The legs drawn while selected: leg i runs from point i to point i+1,
    // and the closing leg from the last point back to the first.
    int drawnLegs = 0;
    bool closingLine = false;
    // World units flown since placed (for the scenes report).
    float flown = 0;

    void Awake() override;
    void Update() override;
    // The legs go with the drone.
    void OnDestroy() override;
    FacilitiesObjectType GetFacilitiesType() const override { return FacilitiesObjectType::DRONE; }
    int32_t Price() const override;
    float GetSearchEfficiency() const override;
    void Init(const std::shared_ptr<FacilityInstance>& record) override;
    std::shared_ptr<FacilityInstance> MakeInstance(FacilitiesObjectType type, engine::Vector3 position,
                                                   engine::Vector2 mapPosition, const std::string& id) const override;
    void OnSold() override { ClearPath(); }

    // One flight step: towards the target point at droneSpeed x the time
    // multiplier, never past the point.
    void MoveDrone(float frameSeconds, float timeSpeed);
    engine::Vector3 GetTarget();
    bool ReachedTarget(engine::Vector3 target) const;
    void CorrectTargetIndex();

    // The player's gesture while selected: a press, then a release.
    void CursorPressed(engine::Vector3 mapPoint, engine::Vector3 cameraPosition);
    void CursorReleased(engine::Vector3 mapPoint, engine::Vector3 cameraPosition);
    void AddPathPoint(engine::Vector3 position);
    // A leg's end marker dragged (point index > 0), or the drone itself moved.
    void MovePoint(std::size_t index, engine::Vector3 position);
    void OnDroneDragged();
    void ClearPath();
    void BlockNextClick() { blockClick2 = true; }
    void DrawFullPath();
    void HidePath();
    // The drawn legs' line objects (world points, not under the drone).
    std::vector<engine::GameObject*> LegLines() const;

    // Class-wide: a drone was selected (true), or the selected one let go
    // (false); the clear-path button follows it.
    static inline engine::Event<bool> onDroneSelection;
    static Drone* SelectedDrone();
    void DroneClicked();
    static void UnselectDrone();

private:
    DroneInstance* Record() const;
    std::vector<std::shared_ptr<PathLineFactory::PathLine>> legLines_;
    // Writes the loop back to the record.
    void StorePoints();
    void RedrawLegs();

    engine::Vector3 cursorPressedPosition_{};
    engine::Vector3 cameraPositionWhenCursorPressed_{};
    bool pressed_ = false;
    std::vector<engine::Handle<engine::GameObject>> legObjects_;
};
