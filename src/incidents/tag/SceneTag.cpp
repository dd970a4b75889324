/*
 * Turns mouse input on a scene's tag into selecting the scene, opening its panel or sending the
 * selected squads. With classic controls the left button opens the panel and the right one
 * interacts; otherwise a short press interacts and a long hold opens the panel. Both ways go
 * through InvokeSceneOnClick, which drops quick repeats.
 */
#include "incidents/tag/SceneTag.h"

#include <exception>

#include "app/config/Config.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "incidents/marker/Scene.h"
#include "model/duty/GameManager.h"

namespace {

bool Classic() {
    return Config::instance().playerConfig.preferredControlsType == MobileControlsType::Classic;
}

}  // namespace

bool ISceneTagActions::InManagement() const {
    const GameManager* manager = GameManager::instance();
    return manager && manager->GetGameMode() == GameManager::GameMode::MANAGEMENT;
}

void ISceneTagActions::Select(Scene& scene, bool showInfoPanel) { scene.OnClick(showInfoPanel); }

ISceneTagActions& SceneTag::Actions() { return actions.Get(); }

IUnitScene* SceneTag::TaggedScene() { return scene.Get(); }

float SceneTag::GetOrder() const { return transform() ? transform()->position().z : 0.0f; }

void SceneTag::LeftMouseButtonUp() {
    if (Classic()) {
        ShowSceneInformationPanel();
        return;
    }
    // Only a press held under 0.1 seconds interacts: with 0.45 left of 0.5, 0.05 has passed and it
    // counts. The remaining time must not have been reset yet by LeftMouseButtonReleased.
    if (TimeToShow - currentTimeToShow < 0.1f) InteractWithScene();
}

void SceneTag::RightMouseButtonClick() {
    if (Classic()) InteractWithScene();
}

void SceneTag::LeftMouseButtonHeld() {
    if (Classic()) return;
    const bool before = currentTimeToShow > 0;
    // Unscaled time lets the hold run at the same pace when game time is slowed or paused.
    currentTimeToShow -= engine::Time::unscaledDeltaTime();
    // Opens once per hold, on the frame the hold time runs out.
    if (before && currentTimeToShow <= 0) ShowSceneInformationPanel();
}

void SceneTag::LeftMouseButtonReleased(IClickable* /*under*/) { currentTimeToShow = TimeToShow; }

void SceneTag::InteractWithScene() {
    if (Actions().InManagement()) return;
    InvokeSceneOnClick(false);
    Scene* target = scene.Get();
    // A hidden tag still selects its scene above, but sends no squads.
    if (hidden || !target) return;
    Actions().SendSelectedSquads(*target);
}

void SceneTag::ShowSceneInformationPanel() {
    if (hidden) return;
    InvokeSceneOnClick(true);
}

void SceneTag::InvokeSceneOnClick(bool showInfoPanel) {
    Scene* target = scene.Get();
    if (!target) return;
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    // A second click on the same scene within half a second is ignored; another scene's goes
    // through at once.
    if (sceneLastClick.Get() == target && timeSceneLastClick && now - *timeSceneLastClick <= 0.5) return;
    try {
        Actions().Select(*target, showInfoPanel);
    } catch (const std::exception& e) {
        // A select that failed is no click to repeat: the next one goes through.
        engine::Log::Error(std::string("try catch sceneOnClick ") + e.what());
        return;
    }
    sceneLastClick = engine::Handle<Scene>(target);
    timeSceneLastClick = now;
}

void SceneTag::ToggleCollider(bool on) {
    if (engine::GameObject* object = gameObject())
        for (auto* collider : object->GetComponents<engine::PlaneCollider>()) collider->SetEnabled(on);
}
