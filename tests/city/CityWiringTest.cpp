// What the city library's install fills: the duty's and the model's city, the
// city set-up's steps, the map root's city area, the level-of-detail camera,
// the points layer and the water's direction words; the player input and the
// grids come with it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/CityWiring.h"
#include "city/view/GameCamera.h"
#include "city/view/MapCamera.h"
#include "city/view/SelectionManager.h"
#include "citybuilder/loading/MapRootServices.h"
#include "citybuilder/loading/POIObject.h"
#include "citybuilder/lod/LodSentinel.h"
#include "engine/console/Console.h"
#include "engine/core/testing/EngineFixture.h"
#include "foundation/testing/SeamSwap.h"
#include "mapdata/water/WaterCityHooks.h"
#include "model/duty/CitySetUpServices.h"
#include "model/duty/DutyServices.h"
#include "model/game/ModelServices.h"
#include "model/input/UserInput.h"

namespace {

using CityWiringTest = engine::testing::EngineFixture;

// Every slot starts empty, so each one the install leaves empty is named.
TEST_F(CityWiringTest, FillsEverySeamItOwnsAndRegistersItsCommands) {
    engine::Console& console = engine::Console::Instance();
    const bool developer = console.DeveloperCommands();
    console.SetDeveloperCommands(true);
    EmptiedSeams seams{
        CitySetUpSteps::createGrids,
        CitySetUpSteps::customStartVehicles,
        CitySetUpSteps::generateBetterPoi,
        CitySetUpSteps::landDistrictCount,
        CitySetUpSteps::showFireLayer,
        DutyServices::city,
        LodSentinel::camera,
        MapRootServices::city,
        ModelSeams::city,
        POIObject::PoisLayerVisible(),
        WaterCityHooks::Get().directionWord,
        InputServices::toggleFireGrid,
        InputServices::toggleSearchGrid,
        GameCamera::hooks().createUnitGroup,
        GameCamera::hooks().pointerOverInterface,
        InputServices::mapView,
        MapCamera::keyInputEnabled,
        SelectionManager::hooks().deselectAllUnits,
        SelectionManager::hooks().selectedUnitCount
    };
    CityWiring::Install();
    EXPECT_THAT(seams.LeftEmpty(), testing::IsEmpty());
    const std::vector<std::string> commands = {
        "ShowEscapeMenu"
    };
    for (const std::string& command : commands) EXPECT_TRUE(console.Has(command)) << command;
    console.SetDeveloperCommands(developer);
}

}  // namespace
