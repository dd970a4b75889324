#include "start/CurrentGameFacade.h"

#include <gtest/gtest.h>

#include "StartFixture.h"
#include "model/input/UserInput.h"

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
    EXPECT_FALSE(UserInput::keyInputEnabled);
    facade.SetKeyInputEnabled(true);
    EXPECT_TRUE(UserInput::keyInputEnabled);
}

}  // namespace
