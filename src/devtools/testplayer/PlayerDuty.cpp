// The census runs' player in a duty: what it does frame after frame, and the
// scenes it gives up long past the duty's time.
#ifdef CONTROLROOM_TEST_PLAYER

#include "devtools/testplayer/Player.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "calls/dispatchers/DispatcherResources.h"
#include "calls/window/CallWindow.h"
#include "devtools/testplayer/PlayerSupport.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "engine/ui/Selectable.h"
#include "incidents/live/Scene.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/squads/Squad.h"
#include "ui/duty/incidentpanels/CallReport.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/management/summary/DutySummary.h"
#include "units/spawn/DutySquads.h"
#include "units/unit/Unit.h"
#include "units/unit/UnitStates.h"

using engine::Log;

namespace testplayer {

namespace {

// Game seconds between two orders: a quick player's pace.
constexpr float kOrderPause = 1.0f;

// Game seconds past the duty's time after which a person gives up the scenes
// still standing, with the ignore button of each one's panel: none of the
// squads can finish them (no seat for the injured, no officer left to take
// the suspects), and they would hold the duty open for ever.
constexpr float kGiveUpAfterOvertime = 1800.0f;

}  // namespace

engine::Routine Player::PlayDuty() {
    sinceOrder_ = 0;
    pool_ = DispatcherResources();
    helped_.clear();
    resting_.clear();
    calledBack_.clear();
    sentTo_.clear();
    idleSince_.clear();
    givenUp_.clear();
    PlanLooks();
    PlanSelections();
    float lastTime = -1;
    int standing = 0;
    for (int frame = 0; Duty(Mode::DUTY); ++frame) {
        DutySummary* summary = DutySummary::instance();
        if (summary && summary->Visible()) break;
        // A clock that never moves again is a fault of the game, not a
        // reason to wait for ever.
        standing = TimeController::TimeSinceDutyStart() == lastTime ? standing + 1 : 0;
        lastTime = TimeController::TimeSinceDutyStart();
        if (standing > kMaxWaitFrames) {
            Fail(fmt::format("the duty's clock stood still at {0:.0f} s", lastTime));
            stalled_ = true;
            co_return;
        }
        if (frame % 30 == 29 && !TutorialHoldsPlay()) AnswerPopUp();
        if (frame % 3000 == 2999) {
            CallWindow* window = CallWindow::instance();
            std::string scenes;
            for (ISceneMarker* scene : DutyServices::Incidents().Scenes())
                if (scene) scenes += " " + scene->IncidentTypeId() + "/" + scene->SceneId();
            Log::Info(fmt::format("Test player: duty {0} at {1:.0f} of {2:.0f} s, speed {3}{4}, call {5}, scenes [{6} ], "
                                  "squads [{7} ]",
                                  played_ + 1, TimeController::TimeSinceDutyStart(), TimeController::DutyTime(),
                                  TimeController::Name(TimeController::CurrentTimeSpeed()),
                                  TimeController::Paused() ? " paused" : "", window ? window->StateName() : "-",
                                  scenes, Squads()));
        }
        if (TutorialAsks()) {
            co_yield PlayTutorialStep();
            continue;
        }
        if (TutorialHoldsPlay()) {
            co_yield nullptr;
            continue;
        }
        // A tutorial that asks nothing but holds the clock stopped.
        if (TutorialRunning() && TimeController::Paused() && frame % 300 == 0 && !Stalled()) {
            co_yield PlayTutorialStep(true);
            continue;
        }
        const bool calling = AnswerCall();
        if (CallReport* report = calling ? nullptr : ReportToWrite()) {
            co_yield WriteReport(*report);
            co_yield nullptr;
            continue;
        }
        if (const std::optional<std::size_t> look = calling ? std::nullopt : DueLook()) {
            co_yield TakeLook(*look);
            co_yield nullptr;
            continue;
        }
        if (const std::optional<Selecting> selecting = calling ? std::nullopt : DueSelection()) {
            co_yield TakeSelection(*selecting);
            co_yield nullptr;
            continue;
        }
        // A clock left stopped (a tutorial skipped halfway gives it back
        // to nobody) is started again, as a person presses play.
        if (frame % 200 == 100 && !calling && TimeController::Paused() && (!TutorialRunning() || Stalled())) {
            Log::Info("Test player: the clock stands, it presses play");
            TimeController::UnPauseGame();
        }
        if (!calling && !TimeController::Paused() &&
            TimeController::CurrentTimeSpeed() != TimeController::TimeSpeeds::FOUR)
            TimeController::SetTimeSpeed4();
        // After the duty's time a scene still standing holds the duty
        // open: a person sends it whoever is free of each service; so too
        // to a scene nobody has gone to by half its time.
        if (frame % 200 == 199 && TimeController::DutyTime() > 0)
            HelpStandingScenes(TimeController::TimeSinceDutyStart() >= TimeController::DutyTime());
        if (frame % 200 == 199 && TimeController::DutyTime() > 0 &&
            TimeController::TimeSinceDutyStart() > TimeController::DutyTime() + kGiveUpAfterOvertime) {
            co_yield GiveUpAStandingScene();
            continue;
        }
        // An hour of overtime: scenes nobody can end hold the duty open
        // for ever, and the game ends here, its standing scenes named
        // for the census.
        if (TimeController::DutyTime() > 0 && TimeController::TimeSinceDutyStart() > TimeController::DutyTime() + 3600) {
            std::string scenes;
            for (ISceneMarker* scene : DutyServices::Incidents().Scenes())
                if (scene) scenes += " " + scene->IncidentTypeId() + "/" + scene->SceneId();
            Log::Warning(fmt::format("Test player: duty {0} stalled, an hour after its time these scenes stand: [{1} ]",
                                     played_ + 1, scenes));
            // What stands on each stage, for whoever mends the stall.
            if (GameManager* game = GameManager::instance()) game->LogScenesState();
            stalled_ = true;
            co_return;
        }
        sinceOrder_ += TimeController::GameTimeDelta();
        if (sinceOrder_ >= kOrderPause) {
            sinceOrder_ = 0;
            Dispatch();
        }
        co_yield nullptr;
    }
}

// A scene still standing long past the duty's time is given up as a
// person gives it up: its marker clicked, which opens its panel, and the
// panel's ignore button pressed (a scene whose panel offers none stays).
engine::Routine Player::GiveUpAStandingScene() {
    for (ISceneMarker* marker : DutyServices::Incidents().Scenes()) {
        auto* scene = dynamic_cast<Scene*>(marker);
        if (!scene || !scene->ignorable() || Holds(givenUp_, *scene)) continue;
        const std::string name = scene->IncidentTypeId() + "/" + scene->SceneId();
        scene->OnClick(true);
        for (int frame = 0; frame < 10; ++frame) co_yield nullptr;
        InGameUI* ui = InGameUI::Current();
        IncidentInfo* panel = ui ? ui->incidentInfo.get() : nullptr;
        const std::shared_ptr<engine::Button> ignore = panel && panel->IsShown() ? panel->ignoreButton : nullptr;
        if (!ignore || !ignore->activeInHierarchy() || !ignore->IsInteractable()) {
            givenUp_.emplace_back(scene);
            Log::Info("Test player finds no ignore button on the standing scene " + name);
            continue;
        }
        Log::Info(fmt::format("Test player gives up the scene {0}, standing {1:.0f} s past the duty's time", name,
                              TimeController::TimeSinceDutyStart() - TimeController::DutyTime()));
        co_yield Click(ignore->screenRect().center(), false);
        co_return;
    }
}

// Each squad's service and state, and the scene it stands at, for the
// census's reading of a duty that does not end.
std::string Player::Squads() {
    std::string out;
    for (Unit* unit : DutySquads::Current().UnitList()) {
        if (!unit || !unit->squad) continue;
        const int status = unit->CurrentState() ? static_cast<int>(unit->CurrentState()->UnitStatus()) : -1;
        std::string at;
        if (IOnsiteScene* site = unit->AtOnsite())
            for (ISceneMarker* marker : DutyServices::Incidents().Scenes())
                if (auto* scene = dynamic_cast<Scene*>(marker); scene && scene->Onsite.Get() == site)
                    at = "@" + scene->SceneId();
        out += fmt::format(" {0}:{1}:{2}{3}", unit->squad->Name, ObjectTypeName(unit->squad->Type()), status, at);
    }
    return out;
}

}  // namespace testplayer

#endif
