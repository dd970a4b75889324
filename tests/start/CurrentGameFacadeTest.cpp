#include "start/CurrentGameFacade.h"

#include <gtest/gtest.h>

#include "StartFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "model/input/IMapViewInput.h"
#include "model/input/InputServices.h"

namespace {

class CurrentGameFacadeTest : public StartFixture {};

// The escape menu blocks its save button on the difficulties whose record
// allows only autosaves.
TEST_F(CurrentGameFacadeTest, OnlyAutosavesFollowTheDifficultyRecordOfTheCurrentGame) {
    CurrentGameFacade facade;
    EXPECT_FALSE(facade.OnlyAutoSave());

    auto game = std::make_shared<LevelData>();
    LevelDataHelper::levelDataProvider() = [game] { return game; };
    game->dificulty = LevelDataDificulty::NORMAL;
    EXPECT_FALSE(facade.OnlyAutoSave());
    game->dificulty = LevelDataDificulty::EXPERT;
    EXPECT_TRUE(facade.OnlyAutoSave());
}

// The loading tips switch the player's keys off while they show.
TEST_F(CurrentGameFacadeTest, KeyInputIsThePlayerInputsSwitch) {
    CurrentGameFacade facade;
    facade.SetKeyInputEnabled(false);
    EXPECT_FALSE(InputServices::keyInputEnabled);
    facade.SetKeyInputEnabled(true);
    EXPECT_TRUE(InputServices::keyInputEnabled);
}

// The loading tips switch the wheel zoom off while they show and on as they
// go: the facade passes each switch to the map's input.
TEST_F(CurrentGameFacadeTest, TheScrollWheelSwitchReachesTheMapsInput) {
    struct MapView : IMapViewInput {
        int toggles = 0;
        void ToggleScrollWheel() override { ++toggles; }
    } view;
    SeamSwap swap(InputServices::mapView, &view);
    CurrentGameFacade facade;
    facade.ToggleScrollWheel();
    facade.ToggleScrollWheel();
    EXPECT_EQ(view.toggles, 2);
}

}  // namespace
