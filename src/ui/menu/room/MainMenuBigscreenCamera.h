#pragma once
// The camera that films the globe for the room's wall screen: its place for a
// zoom level lies on the straight line from the far shot (0) to the close
// shot (1).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class MainMenuBigscreenCamera : public engine::Component {
public:
    engine::Vector3 EarthCameraShotFar{0, 0, -3.2f};
    engine::Vector3 EarthCameraShotClose{0, 0, -1.4f};
    engine::Vector3 startingPoistion;

    void Awake() override;
    // The zoom is clamped to 0..1.
    void CenterOnEarth(float zoom);
    void SetShot(engine::Vector3 position);
    void Reset();
};
