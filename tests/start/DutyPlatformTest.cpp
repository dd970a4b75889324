// The duty cycle's saves: the autosave beside the player's own saves, and the
// backup copy after a Continue.
#include "start/DutyPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "SaveFolderFixture.h"

namespace {

class DutyPlatformTest : public ::testing::Test, public SaveFolderTest {
protected:
    const std::string autosave = GameSaves::GetAutosaveFieldName(*game);
};

TEST_F(DutyPlatformTest, TheAutosaveIsWrittenWithItsSummaryAndReadsBack) {
    ASSERT_EQ(autosave, "Save_free_game_autosave_42_EASY");
    DutyPlatform platform;
    platform.Autosave(*game);
    ASSERT_TRUE(Exists(autosave + ".json"));
    ASSERT_TRUE(Exists(autosave + ".info.json"));
    // Written again over its own earlier copy, as every management and duty start does.
    game->dutyNumber = 8;
    platform.Autosave(*game);
    std::shared_ptr<SavesData::SaveData> info = GameSaves::TryReinitSaveData(autosave);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->isAutoSave);
    EXPECT_EQ(info->dutyNumber, 8);
    // Nothing half-written is left beside the files.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(DutyPlatformTest, ASaveOfThePlayersUnderTheAutosaveNameIsNeverOverwritten) {
    ASSERT_TRUE(GameSaves::Save(autosave, false, "my own"));
    const std::string players = Read(PathOf(autosave + ".json"));
    game->dutyNumber = 9;
    DutyPlatform platform;
    EXPECT_THROW(platform.Autosave(*game), std::runtime_error);
    EXPECT_EQ(Read(PathOf(autosave + ".json")), players);
}

TEST_F(DutyPlatformTest, AGameWithoutAnAutosaveNameFails) {
    game->districtsData->areas.clear();
    DutyPlatform platform;
    engine::LogCapture log;
    EXPECT_THROW(platform.Autosave(*game), std::runtime_error);
}

TEST_F(DutyPlatformTest, AContinuedGameIsCopiedToTheBackupOnce) {
    ASSERT_TRUE(GameSaves::Save("Save_mine", false, ""));
    const std::string newest = Read(PathOf("Save_mine.json"));
    DutyPlatform platform;
    platform.BackupAfterContinue();
    EXPECT_FALSE(std::filesystem::exists(GameSaves::GetBacupFilePath())) << "not continued from the menu";

    menu.SetFromContinue(true);
    platform.BackupAfterContinue();
    ASSERT_TRUE(std::filesystem::exists(GameSaves::GetBacupFilePath()));
    EXPECT_EQ(Read(GameSaves::GetBacupFilePath()), newest);
    EXPECT_FALSE(menu.FromContinue()) << "the flag is cleared";
}

}  // namespace
