/*
 * Registers two developer console commands, one that saves the recorded orders under a name and
 * one that loads them and gives them again. The replay runs as a routine that checks the duty's
 * clock once a frame, so the command does not wait for the orders. OrderRecording holds the list
 * being replayed; the routine only passes it the time.
 */
#include "units/replay/ReplayCommands.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "foundation/updates/RoutineRunner.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "units/replay/OrderRecording.h"

namespace {

bool InDuty() {
    const GameManager* manager = GameManager::instance();
    return manager && manager->GetGameMode() == GameManager::GameMode::DUTY;
}

// Gives the replayed orders frame by frame as the duty's clock reaches them;
// it waits for the duty to start when typed in management.
engine::Routine Replay() {
    for (;;) {
        // The mode is tested first, so in management ReplayDue is not called and no order falls
        // due. An empty list ends the routine at the first check made in a duty.
        if (InDuty() && OrderRecording::ReplayDue(TimeController::TimeSinceDutyStart()) == 0) break;
        co_yield nullptr;
    }
    engine::Log::Info("Orders replayed");
}

}  // namespace

void ReplayCommands::Register() {
    engine::ConsoleParam name = engine::MakeParam("name", engine::ConsoleParamKind::Text);
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "SaveOrders", "Writes the player's orders of the duty to the per-user Orders folder under a name", {name},
        [](const std::vector<engine::ConsoleValue>& args) { OrderRecording::Save(std::get<std::string>(args.at(0))); }));
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ReplayOrders", "Gives the orders saved under a name again, each at its time of the duty", {name},
        [](const std::vector<engine::ConsoleValue>& args) {
            std::vector<RecordedOrder> orders = OrderRecording::Load(std::get<std::string>(args.at(0)));
            RoutineRunner* runner = RoutineRunner::instance();
            // This throw, like one from Load, comes before StartReplay, so a failed command leaves
            // the replay list as it was.
            if (!runner) throw std::runtime_error("no game to replay the orders in");
            engine::Log::Info(fmt::format("Replaying {} orders", orders.size()));
            OrderRecording::StartReplay(std::move(orders));
            runner->StartRoutine(Replay());
        }));
}
