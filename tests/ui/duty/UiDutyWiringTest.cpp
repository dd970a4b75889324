// What the duty interface's install fills: the duty's screens, the in-game
// panels and call screens, the highlighters, tooltips and scene icons, the
// named sounds, the quit dialog, the reinforcements' labels, the layer
// buttons and the on-site panel; the radio bar comes with it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "calls/audio/NamedSounds.h"
#include "calls/radio/RadioServices.h"
#include "calls/window/CallWindowServices.h"
#include "app/state/GameState.h"
#include "engine/console/Console.h"
#include "engine/console/testing/EmptiedSet.h"
#include "engine/core/testing/EngineFixture.h"
#include "foundation/updates/UpdateSystem.h"
#include "engine/core/testing/SeamSwap.h"
#include "incidents/facilities/FacilityObject.h"
#include "incidents/live/LiveIncidentSeams.h"
#include "incidents/marker/ISceneScreens.h"
#include "incidents/marker/SceneTag.h"
#include "model/duty/CitySetUpServices.h"
#include "model/duty/DutyServices.h"
#include "model/input/InputServices.h"
#include "onsite/figures/OnsiteTooltip.h"
#include "onsite/sideview/OnsiteView.h"
#include "ui/duty/UiDutyWiring.h"
#include "ui/duty/mapoverlays/MapHighlighters.h"
#include "ui/duty/root/InGameUIPanels.h"
#include "ui/duty/unitpanels/PanelUnits.h"
#include "ui/toolkit/pictures/UISceneIcon.h"
#include "ui/toolkit/popup/TooltipTrigger.h"
#include "units/tags/UnitTagServices.h"

namespace {

using UiDutyWiringTest = engine::testing::EngineFixture;

// Every slot starts empty, so each one the install leaves empty is named.
TEST_F(UiDutyWiringTest, FillsEverySeamItOwnsAndRegistersItsCommands) {
    // Made before the install, so that what the install adds to the gameplay scene's set can be
    // compared at the end.
    engine::testing::EmptiedSet gameplaySet{ManagementState::GAMEPLAY_SCENE};
    engine::Console& console = engine::Console::Instance();
    // The console is a single instance that outlives this test, so its developer setting is
    // remembered here and put back below.
    const bool developer = console.DeveloperCommands();
    console.SetDeveloperCommands(true);
    // Lists the slots by reference to the real globals. A slot that the install starts to fill has
    // to be added here by hand, or nothing in this test notices when it stays empty.
    EmptiedSeams seams{
        AudioServices::namedSounds,
        CallWindowServices::screens,
        CitySetUpSteps::initLayerButtons,
        DutyServices::screens,
        FacilityObjHighlighter::hooks.facilityInstances,
        FacilityObjHighlighter::hooks.inManagement,
        FacilityObjHighlighter::hooks.isInWater,
        FacilityObjHighlighter::hooks.mousePosition,
        FacilityServices::highlighters,
        InGameUIServices::callWindow,
        InGameUIServices::panels,
        InputServices::escapeTaken,
        LiveIncidentServices::quitDuty,
        OnsiteTooltip::window,
        OnsiteView::panel,
        POIHighlighter::blockDroneClick,
        PanelUnits::installed,
        SceneScreens::screens,
        SceneTag::symbolsFor,
        SceneTag::tooltip,
        TooltipTrigger::window,
        UISceneIcon::sceneTypeIcons,
        UnitTagServices::screens,
        UpdateSystem::hooks.reinforcementLabels,
        RadioServices::bar,
        RadioServices::portraits
    };
    // Runs only after the slots, the set and the console are prepared; the checks below all look
    // at what this one call did.
    UiDutyWiring::Install();
    // Matching against IsEmpty rather than testing a bool makes a failure print the slots that
    // were left.
    EXPECT_THAT(seams.LeftEmpty(), testing::IsEmpty());
    const std::vector<std::string> commands = {
        "ShowRadioBar"
    };
    // EXPECT rather than ASSERT, so a missing command does not skip the restoring of the console
    // below.
    for (const std::string& command : commands) EXPECT_TRUE(console.Has(command)) << command;
    console.SetDeveloperCommands(developer);
    using A = engine::SetAccess;
    const std::map<std::string, A> added = {{"ODIncidentListTagOptymaliz", A::Developer},
                                            {"ODAddCanvasToUnitListInfo", A::Developer}};
    // Compares the whole map, so an entry too many, one missing or one with another access level
    // each fail.
    EXPECT_EQ(gameplaySet.Added(), added);
}

}  // namespace
