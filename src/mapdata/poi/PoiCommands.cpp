/*
 * Lets a developer set POI::howMuchPoiinBucket from the main menu's console set; GenerateBeterPoi
 * reads the value while it splits, so trees already built keep the shape they have.
 */
#include "mapdata/poi/PoiCommands.h"

#include <cstdint>

#include "app/state/GameState.h"
#include "engine/console/SetCommands.h"
#include "mapdata/poi/POI.h"

namespace {

void SetPOIHowMuchPoiinBucket(int32_t howMuchPoiinBucket) { POI::howMuchPoiinBucket = howMuchPoiinBucket; }

}  // namespace

void PoiCommands::Register() {
    engine::SetCommands::Named(MainMenuState::MAIN_MENU_SCENE)
        .Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("SetPOIHowMuchPoiinBucket",
                                                                     &SetPOIHowMuchPoiinBucket, {"howMuchPoiinBucket"}));
}
