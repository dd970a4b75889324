/*
 * Builds the menu, on-site and line cameras and switches these and the cameras other code assigns
 * to the public pointers. Create makes the object, Awake claims the singleton and listens for
 * orientation changes, and Start makes the line camera, which is rebuilt some time after the
 * screen turns. The pointers may be null at any time, so the methods test them before use.
 * RememberRestoreCameraEnables works in pairs: a call with true has to come before one with false.
 */
#include "app/CameraManager.h"

#include "app/state/GameStateServices.h"
#include "engine/log/Log.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Widget.h"

SeamFn<CameraBase*(engine::GameObject&)> CameraManager::makeOnsiteCamera{"CameraManager::makeOnsiteCamera"};
SeamFn<void(engine::Camera*)> CameraManager::registerLinesCamera{"CameraManager::registerLinesCamera"};

using engine::Log;

CameraManager* CameraManager::Create() {
    engine::Handle<engine::GameObject> object = engine::GameObject::Create("CameraManager");
    auto* manager = object->AddComponent<CameraManager>();
    // Relies on Awake having claimed the singleton during AddComponent. If another manager already
    // holds it, that one is returned and the new one gets no cameras.
    if (CameraManager::instance() != manager) return CameraManager::instance();
    auto makeCamera = [&](const char* name) {
        engine::Handle<engine::GameObject> child = engine::GameObject::Create(name, object->transform());
        return child->AddComponent<CameraBase>();
    };
    manager->menuCamera = makeCamera("MenuCamera");
    if (makeOnsiteCamera) {
        engine::Handle<engine::GameObject> child = engine::GameObject::Create("OnsiteCamera", object->transform());
        manager->onsiteCamera = makeOnsiteCamera(*child.Get());
    } else {
        manager->onsiteCamera = makeCamera("OnsiteCamera");
    }
    return manager;
}

void CameraManager::Awake() {
    gameObject()->transform()->SetParent(nullptr);
    engine::DontDestroyOnLoad(gameObject());
    SceneSingleton<CameraManager>::Awake();
    // A duplicate leaves before it starts listening, so its orientationListener_ stays 0, which
    // OnDestroy takes as nothing to remove.
    if (instance() != this) return;
    orientationListener_ = engine::Screen::OrientationChanged().AddListener(
        [this](engine::ScreenOrientation o) { InvokeOnOrientation(o); });
}

void CameraManager::Start() { CreateLinesCamera(); }

void CameraManager::OnDestroy() {
    SceneSingleton<CameraManager>::OnDestroy();
    if (orientationListener_ != 0) engine::Screen::OrientationChanged().RemoveListener(orientationListener_);
    orientationListener_ = 0;
}

// The old camera is disabled before the new one is enabled, so passing the current camera again
// leaves it on; the other order would switch it off. Null leaves no main camera.
void CameraManager::SetMainCamera(CameraBase* camera) {
    if (currentCamera) currentCamera->Disable();
    currentCamera = camera;
    if (currentCamera) currentCamera->Enable();
}

// Switches the whole object, not the camera's enabled flag, and leaves currentCamera as it is.
void CameraManager::TurnOnOnsiteCamera() {
    if (onsiteCamera) onsiteCamera->gameObject()->SetActive(true);
}

void CameraManager::TurnOffOnsiteCamera() {
    if (onsiteCamera) onsiteCamera->gameObject()->SetActive(false);
}

void CameraManager::SetMenuCameraActive(bool active) {
    if (menuCamera) menuCamera->gameObject()->SetActive(active);
}

// Replaces the object and the camera value together. Assigning the holder lets go of the previous
// camera, so a raw pointer to it must not be used afterwards; registerLinesCamera hands out the
// new one.
void CameraManager::CreateLinesCamera() {
    if (linesCameraObject_) engine::Destroy(linesCameraObject_);
    linesCameraObject_ = engine::GameObject::Create("LinesCamera", transform());
    linesCameraObject_->transform()->SetPosition({0, 100, 0});
    linesCameraObject_->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    // The engine camera is a plain value; the manager keeps it alive.
    linesCameraHolder_ = std::make_shared<engine::Camera>();
    // The camera value has its own position and rotation, so the pose given to the object above is
    // repeated here. Change both together.
    linesCameraHolder_->position = {0, 100, 0};
    linesCameraHolder_->rotation = engine::Quaternion::Euler(90, 0, 0);
    linesCameraHolder_->enabled = false;
    linesCameraHolder_->orthographic = true;
    linesCamera = linesCameraHolder_.get();
    if (registerLinesCamera) registerLinesCamera(linesCamera);
}

void CameraManager::InvokeOnOrientation(engine::ScreenOrientation) {
    Log::Info("InvokeOnOrientation");
    // A new turn restarts the wait instead of adding a second rebuild: turns at 0 and 6 seconds
    // give one rebuild, at about 16 seconds.
    if (cCreateLinesCameraDelay) StopRoutine(cCreateLinesCameraDelay);
    cCreateLinesCameraDelay = StartRoutine(CreateLinesCameraDelay());
}

engine::Routine CameraManager::CreateLinesCameraDelay() {
    co_yield engine::WaitForSeconds(kLinesCameraDelay);
    Log::Info("CreateLinesCameraFromCorutine");
    CreateLinesCamera();
    // The routine is ending, so the handle is emptied and the next orientation change has nothing
    // to stop.
    cCreateLinesCameraDelay = {};
}

namespace {
// A missing canvas counts as off.
bool CanvasEnabled(engine::Widget* canvas) { return canvas && canvas->activeSelf(); }
// An empty value means nothing was remembered, and the canvas is left alone.
void SetCanvas(engine::Widget* canvas, const std::optional<bool>& value) {
    if (canvas && value) canvas->SetActive(*value);
}
void SetCamera(engine::Camera* camera, const std::optional<bool>& value) {
    if (camera && value) camera->enabled = *value;
}
}  // namespace

void CameraManager::CameraRenderToRenderTextura(const std::shared_ptr<engine::RenderTexture>& texture) {
    for (engine::Camera* camera : {gameCamera ? gameCamera->Cam() : nullptr, linesCamera, uiCamera, tagCamera})
        if (camera) camera->targetTexture = texture;
    GameStateServices::Gameplay().SetCanvasesCamera(uiCamera);
}

void CameraManager::CameraRenderToRenderTexturaRestore() {
    for (engine::Camera* camera : {gameCamera ? gameCamera->Cam() : nullptr, linesCamera, uiCamera, tagCamera})
        if (camera) camera->targetTexture = nullptr;
}

void CameraManager::RememberRestoreCameraEnables(bool remember) {
    IGameplayScene& scene = GameStateServices::Gameplay();
    engine::Widget* management = scene.ManagementCanvas();
    engine::Widget* summary = scene.DutySummaryCanvas();
    engine::Widget* gameUI = scene.GameUICanvas();
    engine::Camera* game = gameCamera ? gameCamera->Cam() : nullptr;
    if (remember) {
        // All states are read before anything is switched off; read afterwards, they would all be
        // false.
        rememberGameCameraCamEnabled = game && game->enabled;
        rememberLinesCameraEnabled = linesCamera && linesCamera->enabled;
        rememberUiCameraEnabled = uiCamera && uiCamera->enabled;
        remembertagCameraEnabled = tagCamera && tagCamera->enabled;
        for (engine::Camera* c : {game, linesCamera, uiCamera, tagCamera})
            if (c) c->enabled = false;
        managementCanvasEnabled = CanvasEnabled(management);
        dutySummaryCanvasEnabled = CanvasEnabled(summary);
        gameUICanvasEnabled = CanvasEnabled(gameUI);
        for (engine::Widget* w : {management, summary, gameUI})
            if (w) w->SetActive(false);
        return;
    }
    // Tests whether a value was stored, not whether it is true. A game camera that was off or
    // missing is stored as false and still passes; only a restore with no earlier remember stops
    // here.
    if (!rememberGameCameraCamEnabled) {
        Log::Error("shoud not hapen  not remeberWhat set");
        return;
    }
    // The values go to the cameras the pointers name now, so a line camera rebuilt in the meantime
    // takes over the remembered state of the old one.
    SetCamera(game, rememberGameCameraCamEnabled);
    SetCamera(linesCamera, rememberLinesCameraEnabled);
    SetCamera(uiCamera, rememberUiCameraEnabled);
    SetCamera(tagCamera, remembertagCameraEnabled);
    SetCanvas(management, managementCanvasEnabled);
    SetCanvas(summary, dutySummaryCanvasEnabled);
    SetCanvas(gameUI, gameUICanvasEnabled);
}

void CameraManager::MutedAudioListner(bool muted) {
    if (audioListner) audioListner->SetEnabled(!muted);
}
