#pragma once
// The camera that films the globe for the room's wall screen: its place for a
// zoom level lies on the straight line from the far shot (0) to the close
// shot (1). While enabled it renders into the wall screen's texture, found
// by its address.
#include "engine/assets/Addressables.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class RenderTexture;
}

class MainMenuBigscreenCamera : public engine::Component {
public:
    engine::Vector3 EarthCameraShotFar{0, 0, -3.2f};  // the room's kGlobeFarShot
    engine::Vector3 EarthCameraShotClose{0, 0, -1.4f};
    engine::Vector3 startingPoistion;
    engine::AssetReference renderTextureReference;

    void Awake() override;
    // One load of the texture per enabling; the engine camera beside this
    // component renders into it once it is there and is a render texture.
    void OnEnable() override;
    // Stops rendering into the texture and releases the load.
    void OnDisable() override;
    // The zoom is clamped to 0..1.
    void CenterOnEarth(float zoom);
    void SetShot(engine::Vector3 position);
    void Reset();

private:
    engine::AsyncOperationHandle<engine::RenderTexture> texture_;
};
