// What the management screen's install fills: the duty's and the start's
// management screens, the model's and the story modules' screens, the
// management camera's picks, the districts, gear and member views, the
// facility labels and the shops.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/state/GameState.h"
#include "city/cursors/PlacementServices.h"
#include "engine/console/testing/EmptiedSet.h"
#include "city/view/ViewData.h"
#include "city/view/ViewportCamera.h"
#include "citybuilder/loading/POIObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "mapdata/districts/DistrictTag.h"
#include "model/duty/DutyServices.h"
#include "model/game/ModelServices.h"
#include "start/StartServices.h"
#include "story/modules/StoryModuleServices.h"
#include "ui/duty/unitpanels/UnitRows.h"
#include "ui/management/ManagementWiring.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/toolkit/pictures/FacilityLabels.h"
#include "units/unit/Unit.h"

namespace {

using ManagementWiringTest = engine::testing::EngineFixture;

// Every slot starts empty, so each one the install leaves empty is named.
// The install subscribes the screen's lists to the model for the process's
// life: it runs in a child process, so the subscription checks of the other
// tests of this binary never count those.
TEST_F(ManagementWiringTest, FillsEverySeamItOwns) {
    const auto install = [] {
        engine::testing::EmptiedSet gameplaySet{ManagementState::GAMEPLAY_SCENE};
        EmptiedSeams seams{
            DistrictTagServices::services,
            DutyServices::managementScreens,
            FacilityLabel::management,
            IPoiMarkerActions::actions,
            ManagementSeams::addDistricts,
            ManagementSeams::districts,
            ManagementSeams::dutyInterface,
            ManagementSeams::gearEditor,
            ManagementSeams::memberViews,
            ManagementViewportCamera::hooks().isDistrict,
            ManagementViewportCamera::hooks().selectDistrict,
            ManagementViewportCamera::hooks().selectSquad,
            ManagementViewportCamera::hooks().selectedUnitsMove,
            ModelSeams::screens,
            PlacementServices::screens,
            SelectedUnitTeamMemberTag::memberSkills,
            StartServices::management,
            StoryModuleServices::screens,
            Unit::hooks.removeFromRoster,
            ViewData::hideAllShops
        };
        ManagementWiring::Install();
        const std::vector<std::string> empty = seams.LeftEmpty();
        for (const std::string& name : empty) std::fprintf(stderr, "left empty: %s\n", name.c_str());
        const std::map<std::string, engine::SetAccess> commands = {
            {"HowMuchIncidentsInSumary", engine::SetAccess::Developer}};
        const bool added = gameplaySet.Added() == commands;
        if (!added) std::fprintf(stderr, "the gameplay set does not hold exactly the summary's command\n");
        return empty.empty() && added ? 0 : 1;
    };
    EXPECT_EXIT(std::_Exit(install()), testing::ExitedWithCode(0), "");
}

}  // namespace
