// What the city library's install fills: the duty's and the model's city, the
// city set-up's steps, the map root's city area, the level-of-detail camera,
// the points layer and the water's direction words; the player input and the
// grids come with it; and the clean-ups of its static events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/loading/SceneLoader.h"
#include "city/CityWiring.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/view/GameCamera.h"
#include "city/view/MapCamera.h"
#include "city/view/SelectionManager.h"
#include "citybuilder/loading/MapRootServices.h"
#include "citybuilder/loading/POIObject.h"
#include "citybuilder/lod/LodSentinel.h"
#include "engine/console/Console.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "mapdata/water/WaterCityHooks.h"
#include "model/duty/CitySetUpServices.h"
#include "model/duty/DutyServices.h"
#include "model/game/ModelServices.h"
#include "model/input/InputServices.h"
#include "app/state/GameState.h"
#include "engine/console/testing/EmptiedSet.h"

namespace {

// Each test installs the library with every slot it fills emptied first;
// the slots get back what they held when the test ends.
class CityWiringTest : public engine::testing::EngineFixture {
protected:
    // Made before the install, so it holds only what the install adds.
    engine::testing::EmptiedSet gameplaySet{ManagementState::GAMEPLAY_SCENE};

    void SetUp() override {
        EngineFixture::SetUp();
        console.SetDeveloperCommands(true);
        CityWiring::Install();
    }
    void TearDown() override {
        console.SetDeveloperCommands(developer_);
        EngineFixture::TearDown();
    }

    engine::Console& console = engine::Console::Instance();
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
        InputServices::makeMapInput,
        InputServices::mapView,
        MapCamera::keyInputEnabled,
        SelectionManager::hooks().deselectAllUnits,
        SelectionManager::hooks().selectedUnitCount
    };

private:
    const bool developer_ = console.DeveloperCommands();
};

// Every slot starts empty, so each one the install leaves empty is named.
TEST_F(CityWiringTest, FillsEverySeamItOwnsAndRegistersItsCommands) {
    EXPECT_THAT(seams.LeftEmpty(), testing::IsEmpty());
    const std::vector<std::string> commands = {
        "ShowEscapeMenu"
    };
    for (const std::string& command : commands) EXPECT_TRUE(console.Has(command)) << command;
    using A = engine::SetAccess;
    const std::map<std::string, A> added = {
        {"ToggleGridFire", A::Developer}, {"ResetFireGrid", A::Changing}, {"ToggleGrid", A::Developer},
        {"ExtinguishFire", A::Changing}, {"ODChangeMpbTransfrom", A::Developer}, {"HighlightDistrict", A::Developer}, {"SetDistrictColor", A::Developer},
        {"ToggleWaterPolygon", A::Developer}, {"ToggleWaterCoastPoints", A::Developer},
        {"ToggleBeaches", A::Developer}, {"ToggleWaterAddresses", A::Developer}, {"ToggleDeepWater", A::Developer},
        {"ToggleSeaPolygon", A::Developer}, {"ToggleWaterPOIMarkers", A::Developer}, {"ToggleRivers", A::Developer},
        {"DebugProfilingFire", A::Developer}, {"ODPoiTypeCountCityArea", A::Developer},
        {"ODPoiTypeCountDistrict", A::Developer}, {"ODPoiTypeTest", A::Developer}, {"ODPoiTypeFastTest", A::Developer},
        {"ODPoiType", A::Developer}, {"ODGetPOIFromAddres", A::Developer}, {"ODGetPOIDistanceFromAddres", A::Developer},
        {"ForTestRemoveAllStationWitchLast", A::Changing}};
    EXPECT_EQ(gameplaySet.Added(), added);
}

// The clean-ups before the gameplay scene reach the city's static events.
TEST_F(CityWiringTest, RegistersTheCitysCleanUps) {
    auto merged = CityArea::OnToggleMergedScenes.Subscribe([](bool) {});
    auto destroyed = District::OnDistrictDestroy.Subscribe([] {});
    ASSERT_EQ(CityArea::OnToggleMergedScenes.SubscriberCount(), 1u);
    SceneLoader::ODCleanStatic1All();
    EXPECT_EQ(CityArea::OnToggleMergedScenes.SubscriberCount(), 0u) << "the \"CityArea\" clean-up";
    EXPECT_EQ(District::OnDistrictDestroy.SubscriberCount(), 0u) << "the \"District\" clean-up";
}

}  // namespace
