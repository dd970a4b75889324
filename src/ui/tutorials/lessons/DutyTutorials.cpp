/*
 * Runs the lessons that explain a duty-screen element when the player meets it: a ringing call,
 * the incident panel, a shoot-out, a big fire, the speed button. MakeDutyTutorials builds the list
 * the manager holds. A condition check tells whether a lesson fits the moment, and its Execute
 * coroutine then sets a text and yields steps such as a focus, a camera flight or a confirm, going
 * on when the step is over. Panels and markers can vanish while a coroutine is suspended, so the
 * scripts keep handles or shared pointers, or look things up again after a yield.
 */
#include "ui/tutorials/lessons/DutyTutorials.h"

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/TutorialsConfig.h"
#include "app/config/events/EventConfig.h"
#include "city/area/CityArea.h"
#include "city/grids/BigFireGrid.h"
#include "city/grids/GridsParent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/Screen.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/hazards/HazardIncidents.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelDataHelper.h"
#include "model/squads/ISquadUnit.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "units/scene/IUnitOnsite.h"
#include "units/unit/Unit.h"
#include "ui/duty/incidentpanels/NewIncidentsButtonsPanel.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/topbar/TimeSpeedControls.h"
#include "ui/tutorials/manager/TutorialManager.h"
#include "ui/tutorials/steps/TutorialSteps.h"

using Slot = TutorialPanelScreenPositions;
using TM = TutorialManager;

namespace {

// Null while no duty UI exists. The pointer does not own the panel, so fetch it again after a
// yield instead of keeping it.
NewIncidentsButtonsPanel* Bar() {
    InGameUI* ui = InGameUI::Current();
    return ui ? ui->newIncidentsButtonsPanel.get() : nullptr;
}

IncidentInfo* IncidentPanel() {
    InGameUI* ui = InGameUI::Current();
    return ui ? ui->incidentInfo.get() : nullptr;
}

// Real time rather than game time: PanelTextTutorial measures its grace periods with this, in one
// case after it has paused the clock.
float Now() { return engine::Time::realtimeSinceStartup(); }

const TutorialsConfig& TutorialSettings() { return DevSection<TutorialsConfig>(); }

}  // namespace

// The new-call and new-incident buttons.

bool ButtonFocusTutorial::CheckExecutionConditions() {
    NewIncidentsButtonsPanel* bar = Bar();
    if (!bar) return false;
    // A button that is not on show gives the text nothing to point at, so the lesson does not fit
    // then.
    return which_ == Which::NEW_CALL ? bar->NewCallShown() : bar->NewIncidentShown();
}

// A ringing call takes over from the tutorial that is running; a new incident leaves it alone.
void ButtonFocusTutorial::PreStart() {
    if (which_ != Which::NEW_CALL) return;
    if (TutorialManager* manager = TutorialManager::instance()) manager->AbortTutorial();
}

TaskRoutine ButtonFocusTutorial::Execute() {
    // Clears what an earlier run of the same object may have left behind.
    taskEnded = false;
    Pause();
    NewIncidentsButtonsPanel* bar = Bar();
    if (!bar) co_return;
    // The city area is held weakly, so the scenes are left as they are when it no longer exists.
    if (which_ == Which::NEW_INCIDENT)
        if (std::shared_ptr<CityArea> area = LevelDataHelper::cityArea.lock()) area->ToggleMergedScenes(false, true);
    Text("", Slot::TOP_LEFT);
    // The button is what a click inside the frame presses, the object below is what gets framed.
    // Both are shared pointers copied into the coroutine, so they outlive the wait even if the bar
    // drops them.
    std::shared_ptr<engine::Button> button = which_ == Which::NEW_CALL ? bar->newCallButton : bar->newIncidentButton;
    std::shared_ptr<engine::Widget> rect = which_ == Which::NEW_CALL ? bar->newCallObject : bar->newIncidentObject;
    co_yield TaskValue(std::make_shared<FocusOnRect>(rect, FocusOnRect::FocusType::CIRCLE, false, button));
    // Reached after the focus step is over; takes the highlight off the screen.
    if (TutorialManager* manager = TutorialManager::instance()) manager->ZoomOff();
}

// Texts over the incident panel.

bool PanelTextTutorial::CheckExecutionConditions() {
    // The position test concerns the end-of-call text alone; the other two kinds rely on the grace
    // periods in Execute.
    if (which_ != Which::END_CALL) return true;
    IncidentInfo* panel = IncidentPanel();
    if (!panel || !panel->panel) return false;
    // One corner inside the screen is enough. On a 1000 by 500 screen a panel from x 900 to 1300
    // and y 100 to 400 passes by its corner (900, 100). Slid out to x 1000 it fails, because the
    // right and top limits are exclusive.
    const engine::Rect r = panel->panel->screenRect();
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const engine::Vector2 corners[] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (const engine::Vector2& c : corners)
        if (c.x >= 0 && c.x < w && c.y >= 0 && c.y < h) return true;
    return false;
}

TaskRoutine PanelTextTutorial::Execute() {
    taskEnded = false;
    const float start = Now();
    // The on-site text leaves the clock running, as the player watches the scene at work.
    if (which_ != Which::ONSITE) Pause();
    IncidentInfo* panel = IncidentPanel();
    // The camera move is started but not awaited, so the text appears while the camera is still
    // flying.
    if (which_ == Which::ONSITE && panel)
        if (Scene* marker = panel->scene.Get()) TutorialManager::StartCameraMove(marker->GetPosition(), -1);
    Text("", Slot::TOP1_Android);
    // Polls once a frame. The loop ends when taskEnded is set from outside, which is the confirm,
    // or when the panel the text explains is gone.
    while (!taskEnded) {
        // Fetched anew each frame, since the panel or the whole UI may have gone during the yield.
        panel = IncidentPanel();
        const bool shown = panel && panel->IsShown();
        // No grace here: the call panel is already open when this text starts, so the first frame
        // without it ends the lesson.
        if (which_ == Which::END_CALL && !shown) break;
        // The panel may still be opening. Hidden at 0.05 s is tolerated, hidden at 0.2 s ends the
        // text.
        if (which_ == Which::INCIDENT_PANEL && Now() - start > 0.1f && !shown) break;
        // Needs the on-site view as well as the panel, so switching to another view also ends the
        // text once half a second has passed. The test of shown comes first because it guards the
        // panel pointer against null.
        if (which_ == Which::ONSITE && Now() - start >= 0.5f && !(shown && panel->shownView == IncidentInfo::View::onsite))
            break;
        co_yield NextFrame();
    }
}

// Markers on the map.

Scene* MarkerFocusTutorial::FindMarker() const {
    // The help lesson returns to the shoot-out the manager remembered; the other two kinds search
    // the live incidents.
    if (which_ == Which::SHOOTOUT_HELP) {
        TutorialManager* manager = TutorialManager::instance();
        return manager ? manager->lastShootoutScene.Get() : nullptr;
    }
    const std::string vip = DevSection<EventConfig>().vipEventConfig.callId;
    for (Incident* incident : IncidentsOnMap::LiveIncidents()) {
        std::vector<Scene*> scenes = incident->GetScenes();
        // Guards the front() below, which is undefined on an empty list.
        if (scenes.empty()) continue;
        Scene* first = scenes.front();
        // The first match in list order wins. For VIP it is the incident whose type id equals the
        // configured call id; for the shoot-out start it is one whose first scene has at least two
        // dangerous suspects, the same threshold as TutorialShootout::ShootoutScene.
        if (which_ == Which::VIP) {
            const auto& instance = incident->incidentInstance;
            if (instance && instance->Type && instance->Type->id == vip) return first;
        } else if (first->incidentScene && first->incidentScene->dangerousSuspects > 1) {
            return first;
        }
    }
    return nullptr;
}

bool MarkerFocusTutorial::CheckExecutionConditions() {
    if (which_ != Which::SHOOTOUT_HELP) return true;
    // Empty until Execute has stored a marker, and then the condition holds. Later it is tied to
    // that marker.
    Scene* stored = shooutoutScene.Get();
    if (!stored) return true;
    // The squads already on site and those on their way.
    const int onSite = stored->Site() ? stored->Site()->SquadsCount() : 0;
    // Help is still needed below two squads, counting those under way. One on site and none coming
    // gives 1 and the lesson stays; a second one sent makes 2 and the condition fails.
    return onSite + static_cast<int>(stored->unitsOnWay().size()) < 2;
}

TaskRoutine MarkerFocusTutorial::Execute() {
    // The marker may end while the camera flies there.
    engine::Handle<Scene> marker(FindMarker());
    // The start and VIP kinds pass their condition without a search, so finding no marker is an
    // ordinary outcome here.
    if (!marker) co_return;
    // From here on CheckExecutionConditions counts the squads of this marker.
    if (which_ == Which::SHOOTOUT_HELP) shooutoutScene = marker;
    const TutorialsConfig& config = TutorialSettings();
    const float height = which_ == Which::VIP ? config.zoomForVip : config.zoomForShootout;
    co_yield TutorialManager::CameraMoveTo(marker->GetPosition(), height);
    TutorialManager* manager = TutorialManager::instance();
    // Everything is tested again after the flight, because the handle is empty if the incident
    // ended meanwhile.
    if (!manager || !marker || !marker->gameObject()) co_return;
    // The window slot is worked out from the marker's position, with LEFT as the preferred side,
    // and only once the camera has arrived.
    Text("", manager->GetPositionForTutorialWindow(Slot::LEFT, marker->GetPosition()));
    co_yield manager->FocusOnMapElement(engine::Handle<engine::GameObject>(marker->gameObject()), FocusOnRect::FocusType::CIRCLE);
}

// A big fire: once every side panel is closed the camera goes there.

TutorialV2FireStart::TutorialV2FireStart() : TutorialV2(TM::TUTORIAL_V2_FIRE_START) {}

TaskRoutine TutorialV2FireStart::Execute() {
    GridsParent* grids = GridsParent::instance();
    engine::Handle<Scene> target;
    // Any missing link, from the grid to the incident's first scene, leaves the target empty; the
    // text is then shown without a camera flight.
    if (grids && grids->FireGrid)
        if (auto* fire = dynamic_cast<MapHazardIncident*>(grids->FireGrid->lastFireIncident.get()))
            if (Incident* incident = fire->incident.Get(); incident && !incident->GetScenes().empty())
                target = engine::Handle<Scene>(incident->GetScenes().front());
    // Remembers whether there was a fire at the start, since an empty handle alone cannot tell
    // "never had one" from "ended during the wait". The first case still shows the text, the
    // second ends the lesson.
    const bool hadTarget = static_cast<bool>(target);
    while (GameManager::instance() && !GameManager::instance()->AllPanelsIshide()) co_yield NextFrame();
    // A fire put out while the player read the panels has nothing left to show.
    if (hadTarget && !target) co_return;
    if (target) co_yield TutorialManager::CameraMoveTo(target->GetPosition(), TutorialSettings().zoomForFire);
    // Paused only after the wait and the flight, so the fire goes on while the player closes the
    // panels.
    Pause();
    co_yield Confirm("", Slot::TOP_LEFT);
}

// The speed button, pulsing until its drop panel opens.

TutorialSpeedMenu::TutorialSpeedMenu() : TutorialV2(TM::TUTORIAL_V2_SPEED_MENU) {
    // The drop panel opening ends the step.
    CheckExecutionCondition = true;
}

// A missing drop panel counts as closed. Once the panel is active this turns false, and the watch
// switched on in the constructor ends the step.
bool TutorialSpeedMenu::CheckExecutionConditions() {
    InGameUI* ui = InGameUI::Current();
    return ui && ui->speedButton && !(ui->timeTopBotomObjectToActive && ui->timeTopBotomObjectToActive->activeSelf());
}

TaskRoutine TutorialSpeedMenu::Execute() {
    Text("", Slot::TOP_LEFT);
    InGameUI* ui = InGameUI::Current();
    if (!ui || !ui->speedButton) co_return;
    // The speed button is no plain button the overlay could hand the click
    // to: the click reaches it through the overlay and its tap ends the step
    // (its hold opens the speeds, which the condition watch ends on).
    engine::Subscription tapped = ui->speedButton->OnClicked.Subscribe([] {
        // The subscription is a named local so that it lives in the coroutine frame for the whole
        // focus step; as a temporary it would be gone before the tap.
        if (TutorialManager* manager = TutorialManager::instance()) manager->SkipCurrentTutorialState(nullptr, true);
    });
    // No button is passed, so the step itself presses nothing; the tap handler or the condition
    // watch ends it.
    co_yield TaskValue(std::make_shared<FocusOnRect>(ui->speedButton, FocusOnRect::FocusType::CIRCLE, false, nullptr));
}

// The id and the Which value of an entry must be changed together: the constructors take them as
// they come, and a wrong pair would run one lesson's script under another's id.
std::vector<std::shared_ptr<GenericTutorial>> MakeDutyTutorials() {
    using C = ConfirmTutorial;
    std::vector<std::shared_ptr<GenericTutorial>> list;
    list.push_back(std::make_shared<TutorialSpeedMenu>());
    // The first string of a step is its text option. The steps run in the order written, so the
    // cutscene line comes first and the wait for an incident last.
    list.push_back(std::make_shared<C>(TM::TUTORIAL_V2_FIRST_DUTY,
                                       std::vector<C::Step>{{"cutscene1_alpha", Slot::TOP_LEFT},
                                                            {"map", Slot::TOP_LEFT},
                                                            {"teams", Slot::TOP_LEFT},
                                                            {"wait_incident", Slot::TOP_LEFT}},
                                       true));
    list.push_back(std::make_shared<ButtonFocusTutorial>(TM::TUTORIAL_V2_NEW_CALL, ButtonFocusTutorial::Which::NEW_CALL));
    list.push_back(std::make_shared<PanelTextTutorial>(TM::TUTORIAL_V2_END_CALL, PanelTextTutorial::Which::END_CALL));
    list.push_back(
        std::make_shared<ButtonFocusTutorial>(TM::TUTORIAL_V2_NEW_INCIDENT, ButtonFocusTutorial::Which::NEW_INCIDENT));
    list.push_back(
        std::make_shared<PanelTextTutorial>(TM::TUTORIAL_V2_INCIDENT_PANEL, PanelTextTutorial::Which::INCIDENT_PANEL));
    list.push_back(std::make_shared<PanelTextTutorial>(TM::TUTORIAL_V2_ONSITE, PanelTextTutorial::Which::ONSITE));
    list.push_back(std::make_shared<TutorialV2UnitSelected>());
    list.push_back(
        std::make_shared<MarkerFocusTutorial>(TM::TUTORIAL_V2_SHOOTOUT_START, MarkerFocusTutorial::Which::SHOOTOUT_START));
    list.push_back(
        std::make_shared<MarkerFocusTutorial>(TM::TUTORIAL_V2_SHOOTOUT_HELP, MarkerFocusTutorial::Which::SHOOTOUT_HELP));
    list.push_back(std::make_shared<MarkerFocusTutorial>(TM::TUTORIAL_V2_VIP, MarkerFocusTutorial::Which::VIP));
    list.push_back(std::make_shared<TutorialV2FireStart>());
    list.push_back(std::make_shared<C>(TM::TUTORIAL_V2_SELECT_SEARCH, std::vector<C::Step>{{"", Slot::TOP_LEFT}}));
    list.push_back(std::make_shared<C>(TM::TUTORIAL_V2_RADIO, std::vector<C::Step>{{"", Slot::TOP_LEFT}}));
    list.push_back(std::make_shared<C>(TM::TUTORIAL_V2_REINFORCEMENTS, std::vector<C::Step>{{"", Slot::MIDDLE}}));
    list.push_back(std::make_shared<C>(TM::TUTORIAL_V2_STATIONS, std::vector<C::Step>{{"", Slot::TOP_LEFT}}));
    list.push_back(std::make_shared<C>(TM::TUTORIAL_V2_DUTY_REPUTATION,
                                       std::vector<C::Step>{{"", Slot::TOP_LEFT}, {"2", Slot::TOP_LEFT}}, true));
    return list;
}
