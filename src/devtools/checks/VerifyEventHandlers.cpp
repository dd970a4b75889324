#include "devtools/checks/VerifyEventHandlers.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "app/GameState.h"
#include "app/SceneLoader.h"
#include "calls/window/CallWindow.h"
#include "city/area/District.h"
#include "city/grids/BigFireGrid.h"
#include "city/view/ViewData.h"
#include "citybuilder/loading/MapPicturesTestScene.h"
#include "devtools/capture/CaptureTestScene.h"
#include "devtools/testscenes/TestScenes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/DisplaySettings.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "model/duty/TimeController.h"
#include "model/game/ProgressData.h"
#include "story/events/BigFireEvent.h"
#include "ui/duty/incidentpanels/CallReport.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/members/GearPanel.h"
#include "ui/management/members/TeamMemberPanel.h"
#include "ui/management/shops/VehiclePanel.h"

namespace {

// The subscriber counts of the checks, in order.
class CountingVerifier : public IVerifyEventHandlers {
public:
    void VerifyUnhooked(std::size_t listenerCount, const std::string&) override { counts.push_back(listenerCount); }
    std::vector<std::size_t> counts;
};

// Runs the checks in the menu's first frame, once the left scene's objects
// (and the subscriptions they hold until their memory goes) are gone.
class DeferredCheck : public engine::Component {
public:
    void Update() override {
        VerifyEventHandlers::RunChecks();
        engine::Object::Destroy(gameObject());
    }
};

std::vector<std::size_t>& AcceptedAtStart() {
    static std::vector<std::size_t> counts;
    return counts;
}

}  // namespace

void VerifyEventHandlers::VerifyUnhooked(std::size_t listenerCount, const std::string& eventName) {
    const std::size_t accepted = next_ < accepted_.size() ? accepted_[next_] : 0;
    ++next_;
    for (std::size_t i = accepted; i < listenerCount; ++i)
        engine::Log::Error(fmt::format("Object of type (null) is hooked into {} event", eventName));
}

void VerifyEventHandlers::RunChecks() {
    VerifyEventHandlers verifier(AcceptedAtStart());
    RunChecks(verifier);
}

void VerifyEventHandlers::RunChecks(IVerifyEventHandlers& verifier) {
    LevelDataHelper::VerifyHandlers(verifier);
    verifier.VerifyUnhooked(ProgressData::UnlockedVehicles.SubscriberCount(), "UnlockedVehicles");
    verifier.VerifyUnhooked(ProgressData::UnlockedGears.SubscriberCount(), "UnlockedGears");
    verifier.VerifyUnhooked(ProgressData::UnlockedFeatures.SubscriberCount(), "UnlockedFeatures");
    ManagementController::VerifyHandlers(verifier);
    CallWindow::VerifyHandlers(verifier);
    BigFireGrid::VerifyHandlers(verifier);
    District::VerifyHandlers(verifier);
    verifier.VerifyUnhooked(IncidentSpawner::OnSearchSpawned.SubscriberCount(), "OnSearchSpawned");
    verifier.VerifyUnhooked(IncidentSpawner::OnSceneSpawned.SubscriberCount(), "OnSceneSpawned");
    VehiclesSelector::VerifyHandlers(verifier);
    GearSelector::VerifyHandlers(verifier);
    MemberSelector::VerifyHandlers(verifier);
    ViewData::VerifyHandlers(verifier);
    TimeController::VerifyHandlers(verifier);
    verifier.VerifyUnhooked(SceneLoader::OnSceneActivation.SubscriberCount(), "OnSceneActivation");
    verifier.VerifyUnhooked(DisplaySettings::SettingsChanged.SubscriberCount(), "SettingsChanged");
    verifier.VerifyUnhooked(CallReport::sceneTitleFromReportChange.SubscriberCount(), "sceneTitleFromReportChange");
    verifier.VerifyUnhooked(BigFireEvent::SpawnFire().SubscriberCount(), "SpawnFire");
    verifier.VerifyUnhooked(CampaignBigFireEvent::SpawnFire().SubscriberCount(), "SpawnFire");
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
