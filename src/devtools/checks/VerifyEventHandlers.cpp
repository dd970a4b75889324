#include "devtools/checks/VerifyEventHandlers.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "app/CameraManager.h"
#include "app/loading/SceneLoader.h"
#include "calls/window/CallWindow.h"
#include "city/area/District.h"
#include "city/grids/BigFireGrid.h"
#include "city/view/MapCamera.h"
#include "city/view/ViewData.h"
#include "citybuilder/loading/MapPicturesTestScene.h"
#include "devtools/DevCommandSupport.h"
#include "devtools/checks/ManagementHandlerChecks.h"
#include "devtools/capture/CaptureTestScene.h"
#include "devtools/testscenes/TestScenes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/ui/DisplaySettings.h"
#include "incidents/facilities/FacilityObject.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "model/duty/TimeController.h"
#include "model/game/ProgressData.h"
#include "story/events/disasters/BigFireEvent.h"
#include "ui/duty/incidentpanels/CallReport.h"
#include "ui/duty/reinforcements/UnitsReinforcementsPanel.h"

namespace {

// The subscriber counts of the checks, per event name in order.
class CountingVerifier : public IVerifyEventHandlers {
public:
    void VerifyUnhooked(std::size_t listenerCount, const std::string& eventName) override {
        counts[eventName].push_back(listenerCount);
    }
    VerifyEventHandlers::Accepted counts;
};

// The verifier the checks run on, for the checks that reach it through a seam.
IVerifyEventHandlers*& Current() {
    static IVerifyEventHandlers* current = nullptr;
    return current;
}

// The map cameras still standing, the game camera first (the camera holder
// forgets it as it goes, wherever it stood), then those of the loaded scenes:
// a camera that went took its events with it.
std::vector<MapCamera*> MapCameras() {
    std::vector<MapCamera*> cameras;
    CameraManager* manager = CameraManager::instance();
    if (auto* game = manager ? dynamic_cast<MapCamera*>(manager->GameCamera()) : nullptr) cameras.push_back(game);
    for (MapCamera* camera : DevCommands::InLoadedScenes<MapCamera>())
        if (std::find(cameras.begin(), cameras.end(), camera) == cameras.end()) cameras.push_back(camera);
    return cameras;
}

// Runs the checks in the menu's first frame, once the left scene's objects
// (and the subscriptions they hold until their memory goes) are gone.
class DeferredCheck : public engine::Component {
public:
    void Update() override {
        VerifyEventHandlers::RunChecks();
        engine::Object::Destroy(gameObject());
    }
};

VerifyEventHandlers::Accepted& AcceptedAtStart() {
    static VerifyEventHandlers::Accepted counts;
    return counts;
}

}  // namespace

void VerifyEventHandlers::VerifyUnhooked(std::size_t listenerCount, const std::string& eventName) {
    const std::size_t index = seen_[eventName]++;
    const auto known = accepted_.find(eventName);
    const std::size_t accepted = known != accepted_.end() && index < known->second.size() ? known->second[index] : 0;
    for (std::size_t i = accepted; i < listenerCount; ++i)
        engine::Log::Error(fmt::format("Object of type (null) is hooked into {} event", eventName));
}

void VerifyEventHandlers::RunChecks() {
    VerifyEventHandlers verifier(AcceptedAtStart());
    RunChecks(verifier);
}

void VerifyEventHandlers::VerifyDisplaySettings(const engine::Event<>& event, std::string_view eventName,
                                                std::string_view) {
    // The events keep no subscriber's type: the blur effect's subscription,
    // held for the whole run, is among the accepted ones.
    if (IVerifyEventHandlers* verifier = Current()) verifier->VerifyUnhooked(event.SubscriberCount(), std::string(eventName));
}

void VerifyEventHandlers::RunChecks(IVerifyEventHandlers& verifier) {
    IVerifyEventHandlers* const before = std::exchange(Current(), &verifier);
    LevelDataHelper::VerifyHandlers(verifier);
    verifier.VerifyUnhooked(ProgressData::UnlockedVehicles.SubscriberCount(), "UnlockedVehicles");
    verifier.VerifyUnhooked(ProgressData::UnlockedGears.SubscriberCount(), "UnlockedGears");
    verifier.VerifyUnhooked(ProgressData::UnlockedFeatures.SubscriberCount(), "UnlockedFeatures");
    ManagementHandlerChecks::Controller(verifier);
    for (MapCamera* camera : MapCameras()) camera->VerifyHandlers(verifier);
    CallWindow::VerifyHandlers(verifier);
    BigFireGrid::VerifyHandlers(verifier);
    District::VerifyHandlers(verifier);
    verifier.VerifyUnhooked(IncidentSpawner::OnSearchSpawned.SubscriberCount(), "OnSearchSpawned");
    verifier.VerifyUnhooked(IncidentSpawner::OnSceneSpawned.SubscriberCount(), "OnSceneSpawned");
    ManagementHandlerChecks::Selectors(verifier);
    ViewData::VerifyHandlers(verifier);
    verifier.VerifyUnhooked(UnitsReinforcementsPanel::OnReinforcementsPanelOpen.SubscriberCount(),
                            "OnReinforcementsPanelOpen");
    verifier.VerifyUnhooked(UnitsReinforcementsPanel::OnUnitPanelOpen.SubscriberCount(), "OnUnitPanelOpen");
    TimeController::VerifyHandlers(verifier);
    verifier.VerifyUnhooked(SceneLoader::OnSceneActivation.SubscriberCount(), "OnSceneActivation");
    DisplaySettings::VerifyHandlers();
    verifier.VerifyUnhooked(CallReport::sceneTitleFromReportChange.SubscriberCount(), "sceneTitleFromReportChange");
    verifier.VerifyUnhooked(BigFireEvent::SpawnFire().SubscriberCount(), "SpawnFire");
    verifier.VerifyUnhooked(CampaignBigFireEvent::SpawnFire().SubscriberCount(), "SpawnFire");
    // The facilities' drag events, which the management screen's placing hint hears.
    verifier.VerifyUnhooked(FacilityObject::onDraggedFacilityObject.SubscriberCount(), "OnDraggedFacilityObject");
    verifier.VerifyUnhooked(FacilityObject::onEndedDragging.SubscriberCount(), "OnEndedDragging");
    Current() = before;
}

void VerifyEventHandlers::SceneChanged(engine::Scene& scene, engine::LoadSceneMode) {
    const std::string& name = scene.name();
    if (name == kMenuScene) {
        engine::GameObject::Create("VerifyEventHandlers")->AddComponent<DeferredCheck>();
        return;
    }
    // The other scenes of the game, and of the original scene list, hold a
    // game or none: nothing is expected to be unsubscribed there.
    static constexpr std::array<std::string_view, 13> kQuiet = {
        "GameplayTest", "GameplayTestAndroid", "TestingScene", "SplashScreen", SceneLoader::CUTSCENES_SCENE,
        "DispatcherTest", "CreditsScene", "SplashScene", MapPicturesTestScene::kSceneName,
        TestScenes::kTasksTestScene, TestScenes::kCallTest, TestScenes::kRadioTestScene,
        CaptureTestScene::kSceneName};
    if (std::find(kQuiet.begin(), kQuiet.end(), name) != kQuiet.end()) return;
    const std::string message = fmt::format("VerifyEventHandlers unsupported scene {}", name);
    if (name.find("InitTest") != std::string::npos) engine::Log::Warning(message);
    else engine::Log::Error(message);
}

void VerifyEventHandlers::Install() {
    static engine::Subscription check;
    CountingVerifier counting;
    RunChecks(counting);
    AcceptedAtStart() = counting.counts;
    check = engine::SceneManager::sceneLoaded.Subscribe(&SceneChanged);
}
