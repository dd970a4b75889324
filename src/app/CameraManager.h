#pragma once
// Owns the game's cameras and lets one map camera at a time be the main
// camera. It survives scene loads, so the game states switch cameras through
// it; around full-screen cut-scenes it remembers which cameras and canvases
// were on, switches them off and later puts them back.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "foundation/updates/SceneSingleton.h"
#include "engine/core/Seam.h"

namespace engine {
enum class ScreenOrientation;
}  // namespace engine

// A map camera: a component that switches its engine camera on and off.
class CameraBase : public engine::Component {
public:
    virtual void Enable() { cam.enabled = true; }
    virtual void Disable() { cam.enabled = false; }
    engine::Camera* Cam() { return &cam; }
    engine::Camera cam;
};

// The game's audio listener, as far as the manager switches it.
class IAudioListener {
public:
    virtual ~IAudioListener() = default;
    virtual void SetEnabled(bool enabled) = 0;
};

class CameraManager : public SceneSingleton<CameraManager> {
public:
    static constexpr float kLinesCameraDelay = 10.0f;

    // A new manager object with the menu and on-site cameras as children.
    static CameraManager* Create();

    CameraBase* gameCamera = nullptr;
    engine::Camera* uiCamera = nullptr;
    engine::Camera* tagCamera = nullptr;
    CameraBase* menuCamera = nullptr;
    CameraBase* onsiteCamera = nullptr;
    CameraBase* viewportCamera = nullptr;
    CameraBase* currentCamera = nullptr;
    engine::Camera* linesCamera = nullptr;
    IAudioListener* audioListner = nullptr;

    // Makes the on-site camera's component on its object (a plain camera
    // when nothing is set); the on-site view sets its own.
    static SeamFn<CameraBase*(engine::GameObject&)> makeOnsiteCamera;
    // Registers the line camera with the line-drawing facility.
    static SeamFn<void(engine::Camera*)> registerLinesCamera;

    CameraBase* GameCamera() const { return gameCamera; }
    CameraBase* MenuCamera() const { return menuCamera; }
    CameraBase* OnsiteCamera() const { return onsiteCamera; }
    CameraBase* ViewportCamera() const { return viewportCamera; }
    engine::Camera* UiCamera() const { return uiCamera; }
    engine::Camera* TagCamera() const { return tagCamera; }

    void SetMainCamera(CameraBase* camera);
    void TurnOnOnsiteCamera();
    void TurnOffOnsiteCamera();
    // Switches the menu camera's object on or off.
    void SetMenuCameraActive(bool active);
    void CreateLinesCamera();
    void InvokeOnOrientation(engine::ScreenOrientation orientation);
    // true remembers and switches off; false puts back what was remembered.
    void RememberRestoreCameraEnables(bool remember);
    void MutedAudioListner(bool muted);
    // The game, line, UI and tag cameras draw into the texture (the canvases
    // through the UI camera), or to the screen again.
    void CameraRenderToRenderTextura(const std::shared_ptr<engine::RenderTexture>& texture);
    void CameraRenderToRenderTexturaRestore();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine CreateLinesCameraDelay();

    engine::Handle<engine::GameObject> linesCameraObject_;
    std::shared_ptr<engine::Camera> linesCameraHolder_;
    engine::RoutineHandle cCreateLinesCameraDelay;
    int orientationListener_ = 0;
    std::optional<bool> rememberGameCameraCamEnabled, rememberLinesCameraEnabled, rememberUiCameraEnabled,
        remembertagCameraEnabled, managementCanvasEnabled, dutySummaryCanvasEnabled, gameUICanvasEnabled;
};
