// What the developer tools' install fills: the duty switch's screens, the
// test calls' solving, the water debug view, the display settings' check
// and the scene-change check, and the developer commands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppInit.h"
#include "city/area/WaterDistrict.h"
#include "devtools/DevToolsWiring.h"
#include "devtools/DutySwitch.h"
#include "engine/console/Console.h"
#include "engine/core/testing/EngineFixture.h"
#include "foundation/ui/DisplaySettings.h"
#include "engine/core/testing/SeamSwap.h"
#include "incidents/spawner/IncidentSpawner.h"

namespace {

using DevToolsWiringTest = engine::testing::EngineFixture;

// Every slot starts empty, so each one the install leaves empty is named.
TEST_F(DevToolsWiringTest, FillsEverySeamItOwnsAndRegistersItsCommands) {
    engine::Console& console = engine::Console::Instance();
    const bool developer = console.DeveloperCommands();
    console.SetDeveloperCommands(true);
    EmptiedSeams seams{
        AppInit::hooks().registerSceneChangedCheck,
        DisplaySettings::verifyUnhooked,
        DutySwitch::screens,
        IncidentSpawner::solveTestCallScene,
        WaterDistrict::makeWaterDebug
    };
    DevToolsWiring::Install();
    EXPECT_THAT(seams.LeftEmpty(), testing::IsEmpty());
    const std::vector<std::string> commands = {
        "CaptureScreen", "DeployUnit", "GenerateCitiesTest", "HireDispatcher", "InteractScene", "MouseLook",
        "PlayTestGames", "PressLoadingStart", "RenderWithShader", "SelectUnit", "SendUnit", "SendUnitToBase",
        "SendUnitToScene", "SetMapLayer", "SetPatrol", "SetUnitWater", "ShowAudio", "ShowCallWindow",
        "ShowDispatchers", "ShowDistrictPanel", "ShowDutySummary", "ShowDutyTooltip", "ShowDutyTopBar",
        "ShowHazardGrids", "ShowIncidentPanels", "ShowManagementScreen", "ShowMapCamera", "ShowMapLayers",
        "ShowMenuAudio", "ShowMenuRoom", "ShowMergedTags", "ShowNearestFreeSquads", "ShowOnsiteScene",
        "ShowReinforcements", "ShowScenes", "ShowStoryModules", "ShowUnitPanels", "ShowUnitTags", "ShowUnitWater",
        "ShowUnits", "SpawnIncidentByUnit", "StartAreaFire", "StartCampaign", "StartCampaignBigfireEventTest",
        "StartDuty", "StartEvent", "StartFlood", "StartFreeGame"
    };
    for (const std::string& command : commands) EXPECT_TRUE(console.Has(command)) << command;
    console.SetDeveloperCommands(developer);
}

}  // namespace
