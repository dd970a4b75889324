/*
 * Connects events of the duty to tutorials. SubscribeTriggers registers the handlers, which call
 * StartTutorial directly or through a Run method that adds a check, a wait or a follow-up. The
 * duty, panel and radio objects are looked up once while subscribing, so they have to exist by
 * then for their triggers to work. The handlers hold a bare this, so the manager must outlive the
 * subscriptions it keeps.
 */
#include "ui/tutorials/manager/TutorialManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "calls/window/CallWindow.h"
#include "city/grids/BigFireGrid.h"
#include "city/view/ViewData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "foundation/ui/ButtonAssignment.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "onsite/tasks/FightTask.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/radio/RadioBar.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/reinforcements/UnitsReinforcementsPanel.h"
#include "units/tasks/TaskExecuter.h"

using Slot = TutorialPanelScreenPositions;
using engine::Vector2;

// The events of the duty screen that start a tutorial.
void TutorialManager::SubscribeTriggers() {
    GameManager* duty = GameManager::instance();
    subscriptions_.push_back(CallWindow::CallStarted.Subscribe([this] { StartTutorial(TUTORIAL_V2_NEW_CALL, true); }));
    subscriptions_.push_back(CallWindow::CallEnded.Subscribe([this] { StartTutorial(TUTORIAL_V2_END_CALL, true); }));
    subscriptions_.push_back(BigFireGrid::StartBurning.Subscribe([this] { StartTutorial(TUTORIAL_V2_FIRE_START, true); }));
    subscriptions_.push_back(UnitsReinforcementsPanel::OnReinforcementsPanelOpen.Subscribe(
        [this] { StartTutorial(TUTORIAL_V2_REINFORCEMENTS, true); }));
    subscriptions_.push_back(IncidentSpawner::OnSceneSpawned.Subscribe([this](IncidentScene& s) { RunNewIncidentTutorial(s); }));
    InGameUI* ui = InGameUI::Current();
    // Without this panel its four triggers are left out, and the rest still register.
    if (IncidentInfo* panel = ui ? ui->incidentInfo.get() : nullptr) {
        subscriptions_.push_back(panel->OnIncidentSceneInfoShown.Subscribe([this](Scene& s) { RunIncidentInfoTutorial(s); }));
        subscriptions_.push_back(panel->OnPanelClosed.Subscribe([this] { StartTutorial(TUTORIAL_V2_DUTY_REPUTATION, true); }));
        subscriptions_.push_back(panel->OnToggleOnsite.Subscribe([this](Scene& s) { RunOnsiteTutorial(s); }));
        // A second handler on the same event: a search scene asks for its own tutorial besides the
        // incident panel one.
        subscriptions_.push_back(panel->OnIncidentSceneInfoShown.Subscribe([this](Scene& s) { RunSearchTutorial(s); }));
    }
    if (RadioBar* radio = RadioBar::instance())
        subscriptions_.push_back(radio->OnListShown.Subscribe([this](engine::Widget* list) { RunRadioTutorial(list); }));
    if (duty) unitSelected_ = duty->OnUnitSelected.Subscribe([this](ISquadUnit&) { RunUnitSelectedTutorial(); });
    subscriptions_.push_back(ViewData::LayerVisibilityChanged.Subscribe([this](MapLayer layer, bool) {
        // Looked up again at each event, since the mode may have changed after subscribing. Hiding
        // the layer counts as well as showing it.
        GameManager* g = GameManager::instance();
        if (layer == MapLayer::POIS && g && g->GetGameMode() == GameManager::GameMode::DUTY)
            StartTutorial(TUTORIAL_V2_STATIONS, true);
    }));
    subscriptions_.push_back(FightTask::OnShootoutStarted.Subscribe([this](IUnitScene* scene) {
        // Stored before the start, so the scene is already there when the tutorial begins. If the
        // cast fails the handle is empty, and the tutorial is still asked for.
        lastShootoutScene = engine::Handle<Scene>(dynamic_cast<Scene*>(scene));
        StartTutorial(TUTORIAL_V2_SHOOTOUT_HELP, true);
    }));
}

// Waits a real second before asking, so a list closed again by then, or a task still executing,
// starts nothing. The pending flag drops further openings during the wait.
void TutorialManager::RunRadioTutorial(engine::Widget* radioList) {
    if (radioTutorialPending) return;
    radioTutorialPending = true;
    auto wait = [](TutorialManager* self, engine::Widget* list) -> engine::Routine {
        const float until = engine::Time::realtimeSinceStartup() + 1.0f;
        while (engine::Time::realtimeSinceStartup() < until) co_yield nullptr;
        if (list && list->activeInHierarchy() && self->exec && !self->exec->IsExecutingTask())
            self->StartTutorial(TUTORIAL_V2_RADIO, true);
        // Cleared whether or not the tutorial was started, otherwise no later opening could ask
        // again.
        self->radioTutorialPending = false;
    };
    radioTutorialRoutine = StartRoutine(wait(this, radioList));
}

void TutorialManager::RunNewIncidentTutorial(IncidentScene& scene) {
    std::shared_ptr<IncidentInstance> incident = scene.Incident();
    if (!incident || !incident->Type) return;
    // The order sets the priority: the VIP call wins even with dangerous suspects on the scene,
    // and one incident asks for just one tutorial.
    if (incident->Type->id == DevSection<EventConfig>().vipEventConfig.callId)
        StartTutorial(TUTORIAL_V2_VIP, true);
    else if (scene.dangerousSuspects != 0)
        StartTutorial(TUTORIAL_V2_SHOOTOUT_START, true);
    else
        StartTutorial(TUTORIAL_V2_NEW_INCIDENT, true);
}

void TutorialManager::RunIncidentInfoTutorial(Scene& marker) {
    if (marker.incidentScene && !marker.incidentScene->isCallerScene) StartTutorial(TUTORIAL_V2_INCIDENT_PANEL, true);
}

void TutorialManager::RunSearchTutorial(Scene& marker) {
    if (marker.IsSearch()) StartTutorial(TUTORIAL_V2_SELECT_SEARCH, true);
}

void TutorialManager::RunOnsiteTutorial(Scene& marker) {
    // The click goes to the scene only if the tutorial did start; a refused start leaves the
    // marker alone.
    if (StartTutorial(TUTORIAL_V2_ONSITE, true)) marker.OnClick(true);
}

void TutorialManager::RunUnitSelectedTutorial() {
    GameManager* duty = GameManager::instance();
    // The mode is read at the moment of selection, so a unit picked outside DUTY mode asks for
    // nothing.
    if (duty && duty->GetGameMode() == GameManager::GameMode::DUTY) StartTutorial(TUTORIAL_V2_UNIT_SELECTED, true);
}
