/*
 * Adds two developer console commands for trying out the units' radio. One has the selected units
 * say a message by its id. The other starts a number of routines on the duty controller, each of
 * which waits a random time, picks a random unit and has it make one random report.
 */
#include "calls/radio/RadioCommands.h"

#include <cstdint>
#include <string>
#include <vector>

#include "app/state/GameState.h"
#include "calls/radio/RadioMessage.h"
#include "calls/radio/RadioMessageLibrary.h"
#include "engine/console/SetCommands.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "model/console/GameConsole.h"
#include "model/duty/GameManager.h"
#include "model/squads/ISquadUnit.h"
#include "units/unit/Unit.h"

using engine::ConsoleArg;
using engine::Log;

namespace {

// Feeds the console's suggestions in library order. Null entries are left out, and an id held by
// two records is listed twice.
std::vector<std::string> RadioMessageIds() {
    std::vector<std::string> ids;
    for (const auto& message : RadioMessageLibrary::Main().radioMessages)
        if (message) ids.push_back(message->id);
    return ids;
}

void SelectedUnitsTellOnRadio(const std::string& radio_massage) {
    std::vector<ISquadUnit*> selected = GameConsole::DutyController().SelectedUnits();
    // Tested once before the loop, so an unknown id is logged here and no unit is asked to say it.
    if (!RadioMessageLibrary::Main().GetMessage(radio_massage)) return;
    // Selected squad units that are not of type Unit have no radio to speak on and are passed
    // over.
    for (ISquadUnit* unit : selected)
        if (auto* speaker = dynamic_cast<Unit*>(unit)) speaker->TellOnRadio(radio_massage);
}

// One unit's radio report, drawn from the twenty numbers; the last three say nothing.
void SayByNumber(Unit& unit, int r) {
    switch (r) {
        case 0: unit.TellOnRadioResolved(); break;
        case 1: unit.TellOnRadioPoliceReq(); break;
        case 2: unit.TellOnRadioGo(); break;
        case 3: unit.TellOnRadioGoToIncident(); break;
        case 4: unit.TellOnRadioOfficerDown(); break;
        case 5: unit.TellOnRadioMedTransport(); break;
        case 6: unit.TellOnRadioFireMenNeedBackUp(); break;
        case 7: unit.TellOnRadioMedTransReq(); break;
        case 8: unit.TellOnRadioMedReq(); break;
        case 9: unit.TellOnRadioChoose(); break;
        case 10: unit.TellOnRadioUnable(); break;
        case 11: unit.TellOnRadioReinforcement(); break;
        case 12: unit.TellOnRadio("checked"); break;
        case 13: unit.TellOnRadioPolTransReq(); break;
        case 14: unit.TellOnRadio("roger"); break;
        case 15: unit.TellOnRadioBillGiven(); break;
        case 16: unit.TellOnRadioUnderFire(); break;
        default: break;
    }
}

engine::Routine RadioStress() {
    // Spreads the reports over 0.1 to 10 seconds, so that many routines started together do not
    // all speak in one frame.
    co_yield engine::WaitForSeconds(GameRandom::Shared().Range(0.1f, 10.0f));
    // The manager and its units are read after the wait, not before it: units may come and go in
    // the meantime, and pointers taken earlier could be stale.
    GameManager* duty = GameManager::instance();
    std::vector<ISquadUnit*> units = duty ? duty->UnitList() : std::vector<ISquadUnit*>{};
    if (units.empty()) {
        Log::Warning("TryBrokeRadioTooltip: no unit on the map to speak");
        co_return;
    }
    // The upper bound must be left out of the draw: three units allow the indices 0, 1 and 2. The
    // empty list, which has no valid index, was turned away above.
    ISquadUnit* picked = units[GameRandom::Shared().Range(0, static_cast<int>(units.size()))];
    const int r = GameRandom::Shared().Range(0, 20);
    if (auto* unit = dynamic_cast<Unit*>(picked)) SayByNumber(*unit, r);
}

// The reports run on the duty controller, so they end with the duty's scene.
void TryBrokeRadioTooltip(int32_t howBaddTryBrake) {
    GameManager& duty = GameConsole::DutyController();
    // Zero or a negative number starts nothing. Every routine draws for itself, so several may
    // pick the same unit.
    for (int32_t i = 0; i < howBaddTryBrake; ++i) duty.StartRoutine(RadioStress());
}

}  // namespace

void RadioCommands::Register() {
    engine::SetCommands& set = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    set.Add(engine::SetAccess::Developer,
            engine::ConsoleFunctionOf("SelectedUnitsTellOnRadio", &SelectedUnitsTellOnRadio,
                                      {ConsoleArg("radio_massage").Suggest(&RadioMessageIds)}));
    set.Add(engine::SetAccess::Developer,
            engine::ConsoleFunctionOf("TryBrokeRadioTooltip", &TryBrokeRadioTooltip, {"howBaddTryBrake"}));
}
