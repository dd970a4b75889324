// What the incidents library's install fills: the city set-up's generators,
// spawner, facilities and incident types, the duty's incidents and
// facilities, the live incidents' mails, markers and fire fuel, the story's
// incidents, the snow duty and the scene tags' actions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/MapObjectLocators.h"
#include "city/cursors/PlacementServices.h"
#include "city/weather/UnitInSnowManager.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "incidents/IncidentsWiring.h"
#include "incidents/generation/IncidentGenerators.h"
#include "incidents/live/LiveIncidentSeams.h"
#include "incidents/marker/SceneTag.h"
#include "incidents/spawner/StoryIncidents.h"
#include "mapdata/MapServices.h"
#include "model/duty/CitySetUpServices.h"
#include "model/duty/DutyServices.h"
#include "app/state/GameState.h"
#include "engine/console/testing/EmptiedSet.h"

namespace {

using IncidentsWiringTest = engine::testing::EngineFixture;

// Every slot starts empty, so each one the install leaves empty is named; the
// gameplay set holds only the commands the install adds.
TEST_F(IncidentsWiringTest, FillsEverySeamItOwnsAndAddsItsCommands) {
    engine::testing::EmptiedSet gameplaySet{ManagementState::GAMEPLAY_SCENE};
    EmptiedSeams seams{
        CitySetUpSteps::createGenerators,
        CitySetUpSteps::createSpawner,
        CitySetUpSteps::loadIncidentTypes,
        CitySetUpSteps::makeCityFuncLibrary,
        CitySetUpSteps::placeFacilities,
        DutyServices::facilities,
        DutyServices::incidents,
        LiveIncidentServices::fireFuel,
        LiveIncidentServices::mails,
        LiveIncidentServices::markers,
        MapObjectLocators::stationPlace,
        PerDistrictIncidentGenerator::DistrictTypesSource(),
        PlacementServices::facilities,
        PoiMarkerServices::services,
        StoryIncidentServices::incidents,
        SceneTag::actions,
        UnitInSnowManager::duty
    };
    IncidentsWiring::Install();
    EXPECT_THAT(seams.LeftEmpty(), testing::IsEmpty());
    using A = engine::SetAccess;
    const std::map<std::string, A> commands = {
        {"SpawnIncident", A::Cheat}, {"SpawnIncidentAt", A::Cheat}, {"FacilitiesPoiCreateCursor", A::Changing},
        {"SpawnSpeedCamera", A::Changing}, {"SpawnCcTv", A::Changing}, {"SpawnDrone", A::Changing},
        {"SpawnIncident20Time", A::Changing}, {"SpawnAllWaterIncidents", A::Changing},
        {"SpawnRandom10ProcentAllIncident", A::Changing},
        {"SetForceToNewSystemCalculateTimeToNextIncident", A::Developer}, {"CheckPopularityAll", A::Developer},
        {"CheckPopularity", A::Developer}};
    EXPECT_EQ(gameplaySet.Added(), commands);
}

}  // namespace
