// The duty cycle's saves: the autosave beside the player's own saves, and the
// backup copy after a Continue.
#include "start/DutyPlatform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <thread>

#include "SaveFolderFixture.h"
#include "app/AppInit.h"
#include "app/saves/SaveWriter.h"
#include "app/config/Config.h"

namespace {

class DutyPlatformTest : public ::testing::Test, public SaveFolderTest {
public:
    const std::string autosave = GameSaves::GetAutosaveFieldName(*game);
};

TEST_F(DutyPlatformTest, TheAutosaveIsWrittenWithItsSummaryAndReadsBack) {
    ASSERT_EQ(autosave, "Save_free_game_autosave_42_EASY");
    DutyPlatform platform;
    platform.Autosave(*game);
    // Serialised at once, written off the frame.
    game->dutyNumber = 99;
    ASSERT_TRUE(Exists(autosave + ".json"));
    EXPECT_EQ(ReadGame(autosave)->dutyNumber, 7);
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

// The autosave is still being written when the game goes on: whatever next
// reads or removes it, and quitting, wait for the write, so nothing reads the
// save before it or loses it after it.
TEST_F(DutyPlatformTest, WhatFollowsAnAutosaveStillBeingWrittenWaitsForIt) {
    struct Case {
        const char* what;
        std::function<void(DutyPlatformTest&)> act, check;
    };
    const Case cases[] = {
        {"the save list",
         [](DutyPlatformTest&) {},
         [](DutyPlatformTest&) {
             GameSaves::SaveList list = GameSaves::TryLoadSaveData();
             ASSERT_EQ(list.size(), 1u);
             EXPECT_EQ(list[0]->dutyNumber, 8);
         }},
        {"a summary rebuilt from its game",
         [](DutyPlatformTest&) {},
         [](DutyPlatformTest& t) { EXPECT_EQ(GameSaves::TryReinitSaveData(t.autosave)->dutyNumber, 8); }},
        {"the autosave deleted",
         [](DutyPlatformTest& t) { GameSaves::DeleteAutosave(*t.game); },
         [](DutyPlatformTest& t) { EXPECT_FALSE(t.Exists(t.autosave + ".json")); }},
        {"the next autosave",
         [](DutyPlatformTest& t) {
             t.game->dutyNumber = 9;
             DutyPlatform().Autosave(*t.game);
         },
         [](DutyPlatformTest& t) { EXPECT_EQ(t.ReadGame(t.autosave)->dutyNumber, 9); }},
        {"the quit",
         [](DutyPlatformTest&) { AppInit::Quit(); },
         [](DutyPlatformTest& t) {
             // Read straight from the disk: nothing else waits here.
             auto stored = Serializer::LoadObjectGraph<LevelData>(t.PathOf(t.autosave + ".json"));
             EXPECT_EQ(stored->dutyNumber, 8);
             EXPECT_TRUE(std::filesystem::exists(t.PathOf(t.autosave + ".info.json")));
         }},
    };
    const bool cleanExit = Config::instance().playerConfig.wasCleanExit;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game->dutyNumber = 7;
        ASSERT_TRUE(GameSaves::Save(autosave, true, ""));
        game->dutyNumber = 8;
        SaveWriter::Hold(true);
        DutyPlatform().Autosave(*game);
        ASSERT_FALSE(SaveWriter::Idle());
        // The write goes on a moment later, while the next step is already waiting.
        std::thread writer([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            SaveWriter::Hold(false);
        });
        c.act(*this);
        c.check(*this);
        writer.join();
    }
    Config::instance().playerConfig.wasCleanExit = cleanExit;
}

// A batch stops at its first failed file: the game file that could not be
// replaced leaves the old game and its old summary, and says so.
TEST_F(DutyPlatformTest, AnAutosaveThatCannotBeWrittenLeavesTheOldOneAndItsSummary) {
    ASSERT_TRUE(GameSaves::Save(autosave, true, ""));
    const std::string oldGame = Read(PathOf(autosave + ".json"));
    const std::string oldSummary = Read(PathOf(autosave + ".info.json"));
    game->dutyNumber = 8;
    {
        // The disk fills half-way through the game file.
        FileSizeLimit full(oldGame.size() / 2);
        DutyPlatform().Autosave(*game);
        SaveWriter::Wait();
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not save the game to " + PathOf(autosave + ".json")));
    EXPECT_EQ(Read(PathOf(autosave + ".json")), oldGame);
    EXPECT_EQ(Read(PathOf(autosave + ".info.json")), oldSummary);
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
