#include "ui/menu/districts/DistrictCommands.h"

#include <cstdint>
#include <string>

#include "app/state/GameState.h"
#include "engine/console/SetCommands.h"
#include "engine/log/Log.h"
#include "ui/menu/districts/DistrictDataTag.h"
#include "ui/menu/districts/DistrictsViewPanel.h"

using engine::Log;

namespace {

// Logs the summed career-point price of every district of the shown view.
void ShowTotalCostAllDistrict() {
    DistrictsViewPanel* view = DistrictsViewPanel::Current();
    if (!view) {
        Log::Error("need DistrictsViewPanel to work");
        return;
    }
    Log::Info("AllDistrictPrice=" + std::to_string(view->CalculateAllDistrictPrice()));
}

// Adds that many neighbours of the chosen districts on the shown view.
void AddNeighbersCheat(int32_t addDistrict) {
    DistrictsViewPanel* view = DistrictsViewPanel::Current();
    if (!view) {
        Log::Error("need DistrictsViewPanel to work");
        return;
    }
    view->AddNeighbersCheat(addDistrict);
}

// The district tags' long texts also show the district ids.
void ODShowToolTipIdDistrictId() { DistrictDataTag::forCheatShowIDDistrict = true; }

}  // namespace

void DistrictCommands::Register() {
    using A = engine::SetAccess;
    using engine::ConsoleFunctionOf;
    engine::SetCommands& gameplay = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    engine::SetCommands& menu = engine::SetCommands::Named(MainMenuState::MAIN_MENU_SCENE);
    for (engine::SetCommands* set : {&gameplay, &menu}) {
        set->Add(A::Developer, ConsoleFunctionOf("ShowTotalCostAllDistrict", &ShowTotalCostAllDistrict));
        set->Add(A::Developer, ConsoleFunctionOf("ODShowToolTipIdDistrictId", &ODShowToolTipIdDistrictId));
    }
    gameplay.Add(A::Developer, ConsoleFunctionOf("AddNeighbersCheat", &AddNeighbersCheat, {"addDistrict"}));
}
