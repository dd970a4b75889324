#include "calls/window/CallWindowSeams.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/state/GameStateServices.h"
#include "calls/audio/AudioManager.h"
#include "calls/conversation/Conversation.h"
#include "calls/dispatchers/DispatcherController.h"
#include "calls/radio/RadioTooltip.h"
#include "calls/scheduler/CallServices.h"
#include "calls/window/CallWindow.h"
#include "calls/window/CallWindowServices.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/log/Log.h"
#include "foundation/assets/ResourcesLoader.h"
#include "incidents/IncidentsServices.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "mapdata/poi/POI.h"
#include "model/duty/CitySetUpServices.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelData.h"
#include "model/game/ModelServices.h"
#include "model/story/ScenarioConversations.h"
#include "start/StartServices.h"

namespace {

// The duty's calls: the call window's state and its calls not yet on the
// map, the call scheduler, the hired dispatchers and the radio's hold-back.
class CallsDutyCalls : public IDutyCalls {
public:
    bool HasCurrentConversation() const override {
        CallWindow* window = CallWindow::instance();
        return window && window->CurrentConversation() != nullptr;
    }
    bool IsRollingConversation() const override {
        CallWindow* window = CallWindow::instance();
        return window && window->IsRollingConversation();
    }
    // The escape menu holds the shown call: typing stops and voices pause.
    void SetConversationRolling(bool rolling) override {
        if (CallWindow* window = CallWindow::instance()) window->SetConversationRolling(rolling);
    }
    void IterateUnmappedCalls() override {
        if (CallWindow* window = CallWindow::instance()) window->IterateUnmappedCalls(TimeController::GameTimeDelta());
    }
    void ClearStartedCalls() override {
        if (CallServices::scheduler) CallServices::scheduler->ClearStartedCallsList();
    }
    void ForgetPlayedConversations() override {
        if (CallWindow* window = CallWindow::instance()) window->conversationsPlayedThisDuty.clear();
    }
    void SetUpNextDuty(const LevelData& game, int32_t extraCalls) override {
        if (CallWindow* window = CallWindow::instance()) window->SetUpNextDuty(extraCalls, game.GetCallCount());
    }
    void RemoveSetLocationEvent() override {
        if (CallWindow* window = CallWindow::instance()) window->RemoveSetLocationEvent();
    }
    // The hired dispatchers act during a duty, paused or not.
    void DispatchersCustomUpdate() override { DispatchersManager::Current().CustomUpdate(); }
    void CleanDispatcherStatic() override { DistrictDispatcher::CleanStatic(); }
    // A duty start holds back one-speaker radio messages for a moment.
    void SetLastRadioMessageTime(double realTime) override {
        if (AudioManager* audio = AudioManager::instance()) audio->lastMessageTime2 = realTime;
    }
};

// Random calls ring in the gameplay scene's call window.
class WindowCallStarter : public ICallStarter {
public:
    engine::Routine TryStartCall(std::string id, bool forceReload, std::string firstLine) override {
        CallWindow* window = CallWindow::instance();
        if (!window) {
            engine::Log::Info("No call window takes call " + id);
            co_return;
        }
        CallStartQueue* queue = window->StartQueue();
        if (!queue) {
            engine::Log::Info("No call window takes call " + id);
            co_return;
        }
        // The wait runs on the window's object and ends with it; this routine
        // (perhaps on a runner that outlives the scene) only watches it.
        engine::RoutineHandle waiting = queue->StartRoutine(window->TryStartCall(id, forceReload, {}, firstLine, nullptr));
        co_yield engine::WaitWhile([&waiting] { return waiting.IsRunning(); });
    }
};

}  // namespace

void CallWindowSeams::Install() {
    static CallsDutyCalls calls;
    DutyServices::calls = &calls;
    static WindowCallStarter starter;
    CallServices::starter = &starter;
    // The screens' default stands in for the duty screen's new-call bar, which
    // picks a forced call up itself.
    static engine::Subscription forced;
    forced = CallWindow::OnCallForced.Subscribe([] {
        if (CallWindowServices::screens.Installed()) return;
        if (CallWindow* window = CallWindow::instance()) window->StartConversation();
    });
}
