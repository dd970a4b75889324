/*
 * Connects the radio to the bar of whichever gameplay scene is running. Install puts one adapter
 * and one portrait service into RadioServices, adds a step that builds a bar when a gameplay scene
 * is assembled, and registers a console command. The adapter keeps no bar of its own: each call
 * asks RadioBar::instance() again, so it carries on across scene changes.
 */
#include "ui/duty/radio/RadioBarWiring.h"

#include <fmt/format.h>

#include <stdexcept>

#include "app/state/GameState.h"
#include "calls/radio/RadioServices.h"
#include "ui/duty/radio/DispatcherPortraits.h"
#include "ui/duty/radio/RadioBar.h"
#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "app/scenes/SceneAssembly.h"

namespace {

// The radio's reports go to the current scene's bar.
class SceneRadioBar : public IRadioBar {
public:
    // Without a bar in the scene the report is dropped, not queued: a bar built later does not
    // receive it.
    void NewReport(const RadioMessage& message, const std::string& messageName, engine::Handle<engine::GameObject> focus,
                   const std::string& parameter) override {
        if (RadioBar* bar = RadioBar::instance()) bar->NewReport(message, messageName, std::move(focus), parameter);
    }
    void HideRadioTopBotomObject() override {
        if (RadioBar* bar = RadioBar::instance()) bar->HideRadioTopBotomObject();
    }
};

// For scripts: the bar's newest text and its reports, newest first.
void RegisterShowRadioBar() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowRadioBar", "Logs the radio bar's newest text and its reports, newest first",
        [](const std::vector<engine::ConsoleValue>&) {
            RadioBar* bar = RadioBar::instance();
            // The command needs a standing bar, so it throws in a scene without one instead of
            // logging an empty result.
            if (!bar) throw std::runtime_error("no radio bar in this scene");
            engine::Log::Info(fmt::format("Radio bar reports={} newest=\"{}\"", bar->radioMessages.size(),
                                          bar->newestMessageText->text));
            for (const auto& report : bar->radioMessages) {
                RadioMessageLabel* row = bar->list.RowOf(report);
                // A report with no row, or whose sender's handle gives no object, is still logged,
                // with "-" as its sender.
                const engine::GameObject* sender = row ? row->FocusUnit().Get() : nullptr;
                engine::Log::Info(fmt::format("Radio bar line {} {} \"{}\" from={}", report->messageTextTime,
                                              report->id, report->messageText,
                                              sender ? sender->name : std::string("-")));
            }
        }));
}

}  // namespace

void RadioBarWiring::Install() {
    // Static because RadioServices keeps bare pointers: the objects must outlive this call.
    static SceneRadioBar bar;
    RadioServices::bar = &bar;
    static DispatcherPortraits portraits;
    RadioServices::portraits = &portraits;
    SceneAssembly::Add(ManagementState::GAMEPLAY_SCENE, GameplayScenePlace::Screens, "radio bar",
                       [](engine::Scene&) { RadioBar::Build(); });
    RegisterShowRadioBar();
}
