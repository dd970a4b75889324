// What the calls library's install fills: the call scheduler's city set-up
// steps, the call window's incidents and starter, the duty's calls, the
// radio's hooks into incidents and districts, the model's dispatchers and
// the scene markers' texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/state/GameState.h"
#include "app/state/GameStateServices.h"
#include "calls/CallsWiring.h"
#include "calls/scheduler/CallServices.h"
#include "calls/window/CallLocationPanel.h"
#include "calls/window/CallWindowServices.h"
#include "city/area/District.h"
#include "engine/console/testing/EmptiedSet.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "incidents/IncidentsServices.h"
#include "incidents/live/Incident.h"
#include "incidents/marker/ISceneMarkerTexts.h"
#include "model/duty/CitySetUpServices.h"
#include "model/duty/DutyServices.h"
#include "model/game/ModelServices.h"

namespace {

using CallsWiringTest = engine::testing::EngineFixture;

// Every slot starts empty, so each one the install leaves empty is named; the
// gameplay set holds only the commands the install adds.
TEST_F(CallsWiringTest, FillsEverySeamItOwnsAndAddsItsCommands) {
    engine::testing::EmptiedSet gameplaySet{ManagementState::GAMEPLAY_SCENE};
    EmptiedSeams seams{
        CallLocationPanel::WorldToLatLon(),
        CallServices::builder,
        CallServices::starter,
        CallWindowServices::incidents,
        CitySetUpSteps::createCallScheduler,
        CitySetUpSteps::loadCallsWhenLoading,
        District::makeRadioTooltip,
        DutyServices::calls,
        GameStateServices::muteForEscMenu,
        Incident::radio,
        IncidentsServices::callWindow,
        ModelSeams::dispatchers,
        SceneMarkerTexts::drawing
    };
    CallsWiring::Install();
    EXPECT_THAT(seams.LeftEmpty(), testing::IsEmpty());
    using A = engine::SetAccess;
    const std::map<std::string, A> commands = {
        {"SelectedUnitsTellOnRadio", A::Developer}, {"TryBrokeRadioTooltip", A::Developer},
        {"StartCall", A::Cheat},                   {"StartCallFrom911", A::Cheat},
        {"StartCallTest", A::Changing},            {"SoundsUnMuted", A::Developer},
        {"AssignDispatcher", A::Changing},         {"AddDispatchersToAllDistrict", A::Changing}};
    EXPECT_EQ(gameplaySet.Added(), commands);
}

}  // namespace
