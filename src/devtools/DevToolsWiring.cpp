#include "devtools/DevToolsWiring.h"

#include <stdexcept>
#include <vector>

#include "devtools/DutySwitch.h"
#include "engine/console/Console.h"
#include "model/duty/GameManager.h"

void DevToolsWiring::Install() {
    // The buttons a player presses to get into a duty, for scripts: the
    // loading screen's start (into management) and the management screen's
    // start, which this build does not have.
    engine::ConsoleCommand pressStart;
    pressStart.name = "PressLoadingStart";
    pressStart.description = "Presses the loading screen's start button once it shows";
    pressStart.invoke = [](const std::vector<engine::ConsoleValue>&) {
        if (!DutySwitch::Screens().LoadingStartButtonReady())
            throw std::runtime_error("the loading screen's start button is not shown");
        DutySwitch::Screens().PressLoadingStartButton();
    };
    engine::Console::Instance().Register(std::move(pressStart));

    engine::ConsoleCommand startDuty;
    startDuty.name = "StartDuty";
    startDuty.description = "Starts the duty of the management phase, as the management screen's start does";
    startDuty.invoke = [](const std::vector<engine::ConsoleValue>&) {
        GameManager* manager = GameManager::instance();
        if (!manager || manager->GetGameMode() != GameManager::GameMode::MANAGEMENT)
            throw std::runtime_error("no management phase to start a duty from");
        DutySwitch::Screens().StartDuty();
    };
    engine::Console::Instance().Register(std::move(startDuty));
}
