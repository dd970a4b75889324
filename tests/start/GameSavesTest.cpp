/*
 * Checks the saves on a real folder: games are written, damaged, renamed or planted there, and
 * then read back through GameSaves. A save goes through a fixed path, first the game file, then
 * its summary beside it, and the career progress in a document of its own; listing reads the
 * summaries and rebuilds one from its game where it is absent or unusable. The tests therefore
 * compare file bytes, file times and log lines as well as return values. Background writes go
 * through SaveWriter, so a test that uses them waits for the writer before it reads the disk.
 */
#include "start/GameSaves.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>
#include <nlohmann/json.hpp>

#include "app/state/GameStateServices.h"
#include "app/saves/SaveNotices.h"
#include "engine/core/testing/SeamSwap.h"
#include "start/CurrentGameFacade.h"
#include "model/story/mail/MailInstance.h"
#include "model/game/ProgressData.h"
#include "model/story/ScenariosProgress.h"
#include "SaveFolderFixture.h"

namespace fs = std::filesystem;
using engine::LogLevel;

namespace {

// googletest builds a new object for each test, so what a test changes in the fixture's own
// members ends with it. Static state such as GameSaves::lastLevelDataSave is not part of that
// object.
class GameSavesTest : public ::testing::Test, public SaveFolderTest {};

// Turns a file's modification time into the same ticks as a summary's dateTimestamp, so the two
// can be compared. An ASSERT cannot be used in a function that returns a value, so a failed stat
// is recorded and the zeroed struct yields the ticks of the Unix epoch.
int64_t FileTicksOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return GameSaves::LocalTicks(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
}

TEST_F(GameSavesTest, SaveWritesTheGameThenItsSummaryAndTheGlobalProgress) {
    // Taken before the save, so the summary's stamp must lie between this moment and the one read
    // after it.
    const int64_t before = GameSaves::NowTicks();
    ASSERT_TRUE(GameSaves::Save("Save_slot1", false, "My city"));

    auto read = ReadGame("Save_slot1");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->dutyNumber, 7);
    EXPECT_EQ(read->saveVersion, "0.1");
    EXPECT_FALSE(read->saveCreateBy.empty());
    EXPECT_TRUE(read->wasLogin);
    EXPECT_EQ(GameSaves::savePath, PathOf("Save_slot1.json"));
    // The text kept in memory must be the file's bytes exactly, not merely an equal game.
    EXPECT_EQ(GameSaves::lastLevelDataSave.Text(), Read(PathOf("Save_slot1.json")));
    // The summary is written after the game file.
    EXPECT_LE(FileTicksOf(PathOf("Save_slot1.json")), FileTicksOf(PathOf("Save_slot1.info.json")));

    auto s = ReadSummary("Save_slot1");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->fileName, "Save_slot1");
    EXPECT_GE(s->dateTimestamp, before);
    EXPECT_LE(s->dateTimestamp, GameSaves::NowTicks());
    EXPECT_EQ(s->country, "Monaco");
    EXPECT_EQ(s->region, "Monaco region");
    EXPECT_EQ(s->isoCode, "MC");
    EXPECT_EQ(s->cityName, game->districtsData->LocalizedName());
    EXPECT_FLOAT_EQ(s->lat, 43.73f);
    EXPECT_FLOAT_EQ(s->lon, 7.42f);
    EXPECT_EQ(s->dutyNumber, 7);
    EXPECT_FALSE(s->isAutoSave);
    EXPECT_FALSE(s->isCampane);
    EXPECT_FALSE(s->isScenario);
    EXPECT_FALSE(s->problemWhenRead);
    EXPECT_EQ(s->saveVersion, "0.1");
    EXPECT_EQ(s->saveName, "My city");

    // Compact, one member per field in declaration order.
    const std::string text = Read(PathOf("Save_slot1.info.json"));
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // The search for each member starts where the previous one was found, so a member out of order
    // is not found at all. The quotes belong to the pattern: without them "region" could match
    // inside the value "Monaco region".
    std::size_t at = 0;
    for (const char* member : {"fileName", "dateTimestamp", "country", "region", "lon", "lat", "isCampane",
                               "dutyNumber", "isAutoSave", "problemWhenRead", "isoCode", "cityName", "createNewSave",
                               "saveVersion", "isScenario", "saveName"}) {
        const std::size_t found = text.find("\"" + std::string(member) + "\"", at);
        ASSERT_NE(found, std::string::npos) << member;
        at = found;
    }
    EXPECT_TRUE(Exists("globalProgress.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Save Save_slot1"));
}

// The error report sends the last game saved, whichever way it was written;
// a background save finished late does not replace a later save's text.
TEST_F(GameSavesTest, TheLastSavedTextIsKeptForBackgroundSavesAndTheLatestSaveWins) {
    // Emptied first, so the text compared below can only come from the background save.
    GameSaves::lastLevelDataSave.Clear();
    game->dutyNumber = 8;
    ASSERT_TRUE(GameSaves::SaveInBackground("Save_slot1", false, ""));
    SaveWriter::Wait();
    EXPECT_EQ(GameSaves::lastLevelDataSave.Text(), Read(PathOf("Save_slot1.json")));

    // While the writer is held, the save of slot 2 stays queued and the foreground save below
    // meets it unfinished.
    SaveWriter::Hold(true);
    ASSERT_TRUE(GameSaves::SaveInBackground("Save_slot2", false, ""));
    // The two games must differ, or the check on the last saved text could not tell slot 3 from
    // slot 2. The queued save already has its text with duty 8.
    game->dutyNumber = 9;
    // The foreground save blocks this thread until the held write is done, so the release has to
    // come from another thread. The 30 ms give the save time to start waiting.
    std::thread writer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        SaveWriter::Hold(false);
    });
    // The foreground save waits for the held one, which is written first.
    ASSERT_TRUE(GameSaves::Save("Save_slot3", false, ""));
    // After the join the hold is surely lifted, so the wait that follows cannot stall on it.
    writer.join();
    SaveWriter::Wait();
    EXPECT_EQ(GameSaves::lastLevelDataSave.Text(), Read(PathOf("Save_slot3.json")));
    EXPECT_NE(Read(PathOf("Save_slot2.json")), Read(PathOf("Save_slot3.json")));
}

// Save stamps the game in memory too, which is why the first creator can be read from the game
// itself. The second save moves that value to saveCreateByPreLast before setting its own.
TEST_F(GameSavesTest, EachSaveRemembersWhoAskedForThePreviousOne) {
    ASSERT_TRUE(GameSaves::Save("Save_slot1", false, ""));
    const std::string first = game->saveCreateBy;
    ASSERT_TRUE(GameSaves::Save("Save_slot1", false, ""));
    EXPECT_EQ(ReadGame("Save_slot1")->saveCreateByPreLast, first);
}

// The sign-in query only fills a field of the save, so its exception must not cost the player the
// game. The summary is written after the game file, so its presence shows that the save ran to the
// end.
TEST_F(GameSavesTest, AFailingSignInQueryIsLoggedAndTheSaveGoesOn) {
    menu.signInThrows = true;
    EXPECT_TRUE(GameSaves::Save("Save_slot1", false, ""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveTo CheckGooglePlayServiceWasLogged"));
    EXPECT_TRUE(Exists("Save_slot1.info.json"));
}

// Campaign and scenario games are named by their kind, a free game by its districts and
// difficulty. City text goes through the same cleaning as any name part: the six characters of
// "../../" become six underscores and the next slash one more, which gives ______etc_x after the
// prefix.
TEST_F(GameSavesTest, AutosaveNamesFollowTheKindOfGame) {
    struct Case {
        const char* what;
        bool campaign;
        const char* city;
        bool scenario;
        LevelDataDificulty difficulty;
        const char* name;
    };
    const Case cases[] = {
        {"campaign", true, "monaco", false, LevelDataDificulty::EASY, "Save_campaign_autosave_monaco"},
        {"campaign city with path text", true, "../../etc/x", false, LevelDataDificulty::EASY,
         "Save_campaign_autosave_______etc_x"},
        {"scenario", false, "", true, LevelDataDificulty::NORMAL, "Save_scenario_autosave"},
        {"free game", false, "", false, LevelDataDificulty::HARD, "Save_free_game_autosave_42_HARD"},
        {"free game expert", false, "", false, LevelDataDificulty::EXPERT, "Save_free_game_autosave_42_EXPERT"},
    };
    for (const Case& c : cases) {
        LevelData g = *MakeGame();
        // A new object per case keeps the campaign flag and city of one row out of the next.
        g.campaignData = std::make_shared<LevelData::CampaignData>();
        g.campaignData->isCampaignPlay = c.campaign;
        g.campaignData->campaignCityName = c.city;
        g.isScenario = c.scenario;
        g.dificulty = c.difficulty;
        EXPECT_EQ(GameSaves::GetAutosaveFieldName(g), c.name) << c.what;
        EXPECT_EQ(GameSaves::GetAutosavePath(g), PathOf(std::string(c.name) + ".json")) << c.what;
    }
    // This form needs no game, only the districts and a difficulty, and must give the same name a
    // free game would get.
    EXPECT_EQ(GameSaves::GetAutosaveFreeGamePath(game->districtsData, LevelDataDificulty::NORMAL),
              PathOf("Save_free_game_autosave_42_NORMAL.json"));
    EXPECT_EQ(GameSaves::GetSaveFileFromSlot(3), "Save_slot3");
    EXPECT_EQ(GameSaves::GetAutosaveFreeGameName(), "Save_free_game_autosave");
    EXPECT_EQ(GameSaves::GetBacupFilePath(), PathOf("SaveBacupForTroublesLoadGameFromContinue.json"));
}

// Null district data and an empty area list are two separate ways to have no first district. Both
// give an empty name and an empty path, and callers must take the empty string as "no autosave".
TEST_F(GameSavesTest, AFreeGameWithoutDistrictsHasNoAutosaveInsteadOfReadingPastItsList) {
    for (bool noData : {true, false}) {
        LevelData g = *MakeGame();
        if (noData)
            g.districtsData = nullptr;
        else
            g.districtsData->areas.clear();
        // Cleared per pass, so the error found below belongs to this shape of game and not to the
        // one before.
        log.Clear();
        EXPECT_EQ(GameSaves::GetAutosaveFieldName(g), "");
        EXPECT_EQ(GameSaves::GetAutosavePath(g), "");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "the game has no district"));
        GameSaves::DeleteAutosave(g);  // nothing to delete, nothing thrown
    }
}

// An empty name asks for one made from the district and the time. The file is written, but the
// listing takes only names that start with "Save_", so neither the list nor HasSave sees it.
TEST_F(GameSavesTest, AnUnnamedSaveIsWrittenButNotListed) {
    ASSERT_TRUE(GameSaves::Save("", false, ""));
    const std::string name = fs::path(GameSaves::savePath).filename().string();
    // rfind with position 0 can match only at the very start, so this is a prefix test. The time
    // is not known in advance, so only the length of the rest is compared.
    EXPECT_EQ(name.rfind("Monte-Carlo_", 0), 0u) << name;
    EXPECT_EQ(name.size(), std::string("Monte-Carlo_ddMMyyyy_HHmmss.json").size()) << name;
    EXPECT_TRUE(fs::exists(GameSaves::savePath));
    EXPECT_TRUE(GameSaves::TryLoadSaveData().empty());
    EXPECT_FALSE(GameSaves::HasSave());
}

TEST_F(GameSavesTest, AnUnnamedSaveWithoutDistrictsIsNamedDefault) {
    game->districtsData->areas.clear();
    ASSERT_TRUE(GameSaves::Save("", false, ""));
    EXPECT_TRUE(Exists("default.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GetSaveName: the game has no district"));
    auto s = ReadSummary("default");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->country, "?");
    EXPECT_EQ(s->region, "?");

    // No district data at all is the harder case, since the city name is otherwise asked of that
    // object.
    game->districtsData = nullptr;
    ASSERT_TRUE(GameSaves::Save("", false, ""));
    EXPECT_EQ(ReadSummary("default")->cityName, "?");
}

// The first save passes the name and the autosave flag by hand; the facade then finds both from
// the current game and writes over the same file.
TEST_F(GameSavesTest, AutosavePreparesAndRestoresTheGameAndMarksTheSummary) {
    ASSERT_TRUE(GameSaves::Save(GameSaves::GetAutosaveFieldName(*game), true, ""));
    auto s = ReadSummary("Save_free_game_autosave_42_EASY");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isAutoSave);

    CurrentGameFacade facade;
    EXPECT_TRUE(facade.HasLevelData());
    EXPECT_EQ(facade.DutyNumber(), 7);
    game->dutyNumber = 9;
    facade.SaveAutosave();
    EXPECT_EQ(ReadGame("Save_free_game_autosave_42_EASY")->dutyNumber, 9);

    GameSaves::DeleteAutosave(*game);
    EXPECT_FALSE(Exists("Save_free_game_autosave_42_EASY.json"));

    // The facade looks the game up at each call, so clearing the fixture's pointer is enough to
    // leave it without one. Saving then throws, as there is no game to name or write.
    game = nullptr;
    EXPECT_FALSE(facade.HasLevelData());
    EXPECT_THROW(facade.SaveAutosave(), std::runtime_error);
}

// The rebuilt summary must carry the time the game was saved, not the time of the rebuild, or an
// old save would rise to the top of the list. Only the game file still holds that time.
TEST_F(GameSavesTest, AMissingSummaryIsRebuiltWithTheFileTimeAndWritten) {
    ASSERT_TRUE(GameSaves::Save("Save_free_game_autosave_42_EASY", true, ""));
    fs::remove(PathOf("Save_free_game_autosave_42_EASY.info.json"));
    const int64_t when = 1700000000;  // 2023-11-14
    // Set after the save, because writing the file would move its time again.
    SetFileTime(PathOf("Save_free_game_autosave_42_EASY.json"), when);

    auto list = GameSaves::TryLoadSaveData();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->fileName, "Save_free_game_autosave_42_EASY");
    EXPECT_EQ(list[0]->dateTimestamp, GameSaves::LocalTicks(when, 0));
    EXPECT_TRUE(list[0]->isAutoSave);
    EXPECT_EQ(list[0]->dutyNumber, 7);
    EXPECT_FALSE(list[0]->problemWhenRead);
    // Read from the disk rather than the list, to show that the rebuilt summary was stored.
    auto written = ReadSummary("Save_free_game_autosave_42_EASY");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->dateTimestamp, GameSaves::LocalTicks(when, 0));
}

// The summary text is cut off before its closing brace, so it does not parse. The listing then
// logs the error and takes the facts from the game file, with the file's own name as fileName.
TEST_F(GameSavesTest, ABrokenSummaryIsRebuiltFromItsGame) {
    ASSERT_TRUE(GameSaves::Save("Save_slot1", false, "kept"));
    Write(PathOf("Save_slot1.info.json"), "{\"fileName\": 12");
    auto list = GameSaves::TryLoadSaveData();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->fileName, "Save_slot1");
    EXPECT_EQ(list[0]->dutyNumber, 7);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not load save info file " + PathOf("Save_slot1.info.json")));
}

TEST_F(GameSavesTest, ListingAGameThatHoldsItselfLeaksNothing) {
    // A hand-edited game file whose mail replies to itself, beside a summary
    // that does not read: every listing rebuilds the summary from the game.
    ASSERT_TRUE(GameSaves::Save("Save_slot1", false, "kept"));
    auto doc = nlohmann::json::parse(Read(PathOf("Save_slot1.json")));
    // The mail's id and the reference inside it are the same, so the mail is its own reply target
    // while it is still being read.
    doc["mails"] = nlohmann::json::parse(R"([{"$id": "hostile", "inReplyTo": {"$ref": "hostile"}}])");
    Write(PathOf("Save_slot1.json"), doc.dump());
    // The summary is damaged again in each round because a listing stores the rebuilt one. Without
    // this the second round would read that summary and leave the game file alone.
    for (int listing = 0; listing < 2; ++listing) {
        Write(PathOf("Save_slot1.info.json"), "{\"fileName\": 12");
        auto list = GameSaves::TryLoadSaveData();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->dutyNumber, 7);
        EXPECT_FALSE(list[0]->problemWhenRead);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "$ref hostile in inReplyTo names an object that holds it"));
    // The reference is dropped with a warning and the rest of the mail is kept, so no cycle is
    // built.
    auto back = ReadGame("Save_slot1");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->mails.size(), 1u);
    EXPECT_EQ(back->mails[0]->inReplyTo, nullptr);
}

// Neither file gives any facts here: there is no summary, and the game does not parse. The save
// still appears, under its file name and file time, so that the player can see that it exists.
TEST_F(GameSavesTest, ABrokenGameFileListsAsThePlaceholder) {
    fs::create_directories(folder);
    Write(PathOf("Save_broken.json"), "{ this is not a game");
    SetFileTime(PathOf("Save_broken.json"), 1600000000);

    auto list = GameSaves::TryLoadSaveData();
    ASSERT_EQ(list.size(), 1u);
    const auto& p = *list[0];
    EXPECT_EQ(p.fileName, "Save_broken");
    EXPECT_TRUE(p.problemWhenRead);
    EXPECT_EQ(p.saveVersion, "0.1");
    EXPECT_EQ(p.country, "???");
    EXPECT_EQ(p.region, "???");
    EXPECT_EQ(p.dutyNumber, 0);
    EXPECT_EQ(p.lat, 0);
    EXPECT_EQ(p.lon, 0);
    EXPECT_EQ(p.dateTimestamp, GameSaves::LocalTicks(1600000000, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ther exits json file that not exits in SaveDataInfo"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot update save with null level data"));
    // The placeholder stays in memory only; no summary is stored for a game that could not be
    // read.
    EXPECT_FALSE(Exists("Save_broken.info.json"));
    // Continue never picks a game that cannot be read.
    EXPECT_FALSE(GameSaves::GetLastSavePath());
}

// Each other name breaks one rule of the listing: no "Save_" at the start, another extension, or
// text after ".json" as a temporary file has. The backup copy begins with "Save" but lacks the
// underscore.
TEST_F(GameSavesTest, OnlySaveFilesAreListed) {
    fs::create_directories(folder);
    for (const char* name : {"Save_a.json", "globalProgress.json", "scenarios.json", "Other.json", "Save_b.txt",
                             "SaveBacupForTroublesLoadGameFromContinue.json", "Save_a.json.tmp4242"})
        Write(PathOf(name), "{}");
    // A folder can carry a fitting name too, so the name alone does not make a save.
    fs::create_directories(PathOf("Save_dir.json"));
    // The summary answers for Save_a, so its game text can stay a bare {}.
    WriteSummary("Save_a", 10, "0.1");
    auto list = GameSaves::TryLoadSaveData();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->fileName, "Save_a");
    EXPECT_TRUE(GameSaves::HasSave());
}

// Summaries are planted with chosen ticks and versions, so the choice depends on neither the clock
// nor the file times.
TEST_F(GameSavesTest, NewestSaveChoice) {
    fs::create_directories(folder);
    struct Summary {
        const char* name;
        int64_t ticks;
        const char* version;
    };
    struct Case {
        const char* what;
        std::vector<Summary> summaries;
        const char* newest;  // nullptr: none
    };
    const Case cases[] = {
        {"newest wins", {{"Save_a", 10, "0.1"}, {"Save_b", 30, "0.1"}, {"Save_c", 20, "0.1"}}, "Save_b"},
        {"first of equal times", {{"Save_b", 50, "0.1"}, {"Save_a", 50, "0.1"}, {"Save_c", 10, "0.1"}}, "Save_a"},
        {"unknown version counts", {{"Save_a", 10, "0.1"}, {"Save_b", 20, "???"}}, "Save_b"},
        {"other versions do not", {{"Save_a", 10, "0.1"}, {"Save_b", 20, "0.0"}, {"Save_c", 30, ""}}, "Save_a"},
        {"nothing valid", {{"Save_a", 10, "1.0"}}, nullptr},
        {"nothing at all", {}, nullptr},
    };
    for (const Case& c : cases) {
        // The folder starts empty for each row, or a newer save of an earlier row would win the
        // choice.
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const Summary& s : c.summaries) {
            Write(PathOf(std::string(s.name) + ".json"), "{}");
            WriteSummary(s.name, s.ticks, s.version);
        }
        const auto list = GameSaves::TryLoadSaveData();
        // The list shows saves of every version, even where the choice of the newest then passes
        // them over.
        ASSERT_EQ(list.size(), c.summaries.size()) << c.what;
        const auto newest = GameSaves::GetLastSavePath();
        if (c.newest)
            EXPECT_EQ(newest, PathOf(std::string(c.newest) + ".json")) << c.what;
        else
            EXPECT_FALSE(newest) << c.what;
    }
}

TEST_F(GameSavesTest, AutosavesCountOnlyInTheCurrentVersion) {
    fs::create_directories(folder);
    const std::string campaign = GameSaves::GetAutoSaveName("monaco");
    Write(PathOf(campaign + ".json"), "{}");
    Write(PathOf("Save_free_game_autosave.json"), "{}");
    for (const char* version : {"???", "0.0"}) {
        WriteSummary(campaign, 10, version);
        WriteSummary("Save_free_game_autosave", 10, version);
        EXPECT_FALSE(GameSaves::HasCampaignAutosave("monaco")) << version;
        EXPECT_FALSE(GameSaves::HasFreeAutosave()) << version;
    }
    // The same files with only the version changed, so the version alone turns the answer.
    WriteSummary(campaign, 10, "0.1");
    WriteSummary("Save_free_game_autosave", 10, "0.1");
    EXPECT_TRUE(GameSaves::HasCampaignAutosave("monaco"));
    EXPECT_FALSE(GameSaves::HasCampaignAutosave("paris"));
    EXPECT_TRUE(GameSaves::HasFreeAutosave());
}

// The game file is replaced only by a complete new one: a save that fails
// after its temporary file, or a process that died before the rename, leaves
// the previous save and its summary as they were.
TEST_F(GameSavesTest, AnInterruptedSaveLeavesTheOldSaveLoadable) {
    ASSERT_TRUE(GameSaves::Save("Save_slot1", false, ""));
    // Both files are kept as text, so a later change of even one byte would show.
    const std::string oldGame = Read(PathOf("Save_slot1.json"));
    const std::string oldSummary = Read(PathOf("Save_slot1.info.json"));

    // A temporary file left by a run that died before its rename.
    Write(PathOf("Save_slot1.json.tmp99999"), oldGame.substr(0, oldGame.size() / 2));

    // The new game must differ from the stored one, or an overwritten file could pass for the old
    // one.
    game->dutyNumber = 8;
    game->progressData->newSquadUnlocked = true;
    {
        // The disk fills half-way through the game file this time.
        FileSizeLimit full(oldGame.size() / 2);
        EXPECT_FALSE(GameSaves::Save("Save_slot1", false, ""));
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not save the game to " + PathOf("Save_slot1.json")));
    EXPECT_EQ(Read(PathOf("Save_slot1.json")), oldGame);
    EXPECT_EQ(Read(PathOf("Save_slot1.info.json")), oldSummary);
    EXPECT_EQ(ReadGame("Save_slot1")->dutyNumber, 7);
    // The progress is still offered.
    EXPECT_TRUE(GameSaves::LoadGlobalProgress()->newSquadUnlocked);

    // The half-written temporary file from above still lies in the folder and must not be listed
    // as a second save.
    auto list = GameSaves::TryLoadSaveData();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->dutyNumber, 7);
    EXPECT_EQ(GameSaves::GetLastSavePath(), PathOf("Save_slot1.json"));

    // The size limit ended with its block, so the same call now succeeds and both files move on to
    // duty 8 together.
    EXPECT_TRUE(GameSaves::Save("Save_slot1", false, ""));
    EXPECT_EQ(ReadGame("Save_slot1")->dutyNumber, 8);
    EXPECT_EQ(ReadSummary("Save_slot1")->dutyNumber, 8);
}

// A name is one plain file name; anything with a separator or a parent step is refused before a
// path is made. The backslash is refused as well, though POSIX systems allow it in a file name.
TEST_F(GameSavesTest, NamesThatLeaveTheSaveFolderAreRefused) {
    const fs::path outside = root / "etc" / "x.json";
    Write(outside.string(), "outside");
    for (const char* name : {"../../etc/x", "/etc/x", "a/b", "..", "a\\b", ""}) {
        log.Clear();
        EXPECT_EQ(GameSaves::CombinSaveDirectoryAndfieldName(name), "") << name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Refusing the save name")) << name;
        EXPECT_FALSE(GameSaves::TryReinitSaveData(name)) << name;
        // The empty name is left out here because Save takes it as a request for a generated name.
        // The path helper and the summary reader have no such meaning for it and refuse it.
        if (*name) {
            EXPECT_FALSE(GameSaves::Save(name, false, "")) << name;
        }
    }
    // The marker outside the folder keeps its text, no summary appears beside it, and "a/b" has
    // not created a folder.
    EXPECT_EQ(Read(outside.string()), "outside");
    EXPECT_FALSE(fs::exists(root / "etc" / "x.info.json"));
    EXPECT_FALSE(fs::exists(folder + "/a"));
}

// A save name gets ".json" added, so "globalProgress" would land on the career progress and
// "Save_x.info" on the summary of Save_x. Letter case is ignored, since some file systems treat
// GlobalProgress.json and globalProgress.json as one file.
TEST_F(GameSavesTest, SaveNamesNeverNameTheFolderDocumentsInAnyCase) {
    // The folder's own documents and a save's summary, each with a marker text.
    const char* documents[] = {"globalProgress.json", "scenarios.json", "SaveBacupForTroublesLoadGameFromContinue.json",
                               "Save_x.info.json"};
    for (const char* document : documents) Write(PathOf(document), "kept");
    for (const char* name : {"globalProgress", "GlobalProgress", "GLOBALPROGRESS", "globalProgress.json", "scenarios",
                             "Scenarios", "scenarios.JSON", "SaveBacupForTroublesLoadGameFromContinue",
                             "savebacupfortroublesloadgamefromcontinue", "Save_x.info", "Save_x.INFO",
                             "Save_x.info.json"}) {
        SCOPED_TRACE(name);
        log.Clear();
        EXPECT_FALSE(GameSaves::IsSafeSaveName(name));
        EXPECT_FALSE(GameSaves::Save(name, false, ""));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Refusing the save name"));
        EXPECT_FALSE(GameSaves::TryReinitSaveData(name));
    }
    // All markers are read after all the names were tried, so a single write by any refused save
    // would show here.
    for (const char* document : documents) EXPECT_EQ(Read(PathOf(document)), "kept") << document;
    // Names that only contain a document's name are saves like any other.
    for (const char* name : {"globalProgress2", "my_scenarios", "Save_information"})
        EXPECT_TRUE(GameSaves::IsSafeSaveName(name)) << name;
}

// The name inside a summary is data from the disk and may disagree with the file it lies in. Such
// a summary is dropped and built anew from the game beside it, and the path Continue gets comes
// from the real file name.
TEST_F(GameSavesTest, AHostileSummaryIsRefusedAndRebuiltFromItsOwnFile) {
    const fs::path outside = root / "etc" / "x.json";
    for (const char* hostile : {"../../etc/x", "/etc/x", "a/b"}) {
        // The rebuilt summary of the previous round would otherwise remain in the folder. The
        // marker lies outside the folder and is written anew as well.
        fs::remove_all(folder);
        Write(outside.string(), "outside");
        PlantGame("Save_h.json", game);
        // The stamp is 1000000000 ticks ahead, which is 100 seconds at ten million ticks a second,
        // so this summary would look like the newest save if it were accepted.
        WriteSummary("Save_h", GameSaves::NowTicks() + 1000000000, "0.1", hostile);
        log.Clear();

        auto list = GameSaves::TryLoadSaveData();
        ASSERT_EQ(list.size(), 1u) << hostile;
        EXPECT_EQ(list[0]->fileName, "Save_h") << hostile;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Refusing the save info file")) << hostile;
        EXPECT_EQ(GameSaves::GetLastSavePath(), PathOf("Save_h.json")) << hostile;
        EXPECT_EQ(ReadSummary("Save_h")->fileName, "Save_h") << hostile;
        EXPECT_EQ(Read(outside.string()), "outside") << hostile;
        EXPECT_FALSE(fs::exists(root / "etc" / "x.info.json")) << hostile;
    }
}

// The stored progress is replaced only by one with more unlocks. With 1 stored and 3 offered the
// file is rewritten; with 3 and 1, or 2 and 2, it stays untouched.
TEST_F(GameSavesTest, GlobalProgressOnlyGrows) {
    // Sets the first n of the four flags, so n may be at most 4. The pointers lead into the local
    // object and are not used after it is returned.
    auto withUnlocks = [](int n) {
        ProgressData p;
        bool* flags[] = {&p.teamMemberSwapUnlocked, &p.gearSwapUnlocked, &p.vehicleSwapUnlocked,
                         &p.newSquadUnlocked};
        for (int i = 0; i < n; ++i) *flags[i] = true;
        return p;
    };
    struct Case {
        const char* what;
        int stored;
        int offered;
        bool replaced;
    };
    const Case cases[] = {
        {"fewer unlocks", 3, 1, false},
        {"equal unlocks", 2, 2, false},
        {"more unlocks", 1, 3, true},
    };
    for (const Case& c : cases) {
        // Progress left by the row before could outweigh what this row stores, so the file goes
        // first.
        fs::remove_all(folder);
        ProgressData stored = withUnlocks(c.stored);
        GameSaves::SaveGlobalProgress(stored);
        const std::string path = PathOf("globalProgress.json");
        const std::string before = Read(path);
        // An old time makes a rewrite visible even if it puts back the same bytes.
        SetFileTime(path, 1000);
        // The first save of the row also logs that the file was saved, and that line must not
        // count for the second.
        log.Clear();

        ProgressData offered = withUnlocks(c.offered);
        GameSaves::SaveGlobalProgress(offered);
        auto loaded = GameSaves::LoadGlobalProgress();
        ASSERT_TRUE(loaded) << c.what;
        // The expected count goes through GetUnlockCount as well, so the test does not depend on
        // what else that count includes.
        EXPECT_EQ(loaded->GetUnlockCount(), withUnlocks(std::max(c.stored, c.offered)).GetUnlockCount()) << c.what;
        if (c.replaced) {
            EXPECT_TRUE(log.Contains(LogLevel::Info, "Global progress file saved at " + path)) << c.what;
        } else {
            EXPECT_EQ(Read(path), before) << c.what;
            EXPECT_EQ(FileTicksOf(path), GameSaves::LocalTicks(1000, 0)) << c.what;
            EXPECT_TRUE(log.Contains(LogLevel::Info, "Global progress greater than local progress")) << c.what;
        }
    }
}

TEST_F(GameSavesTest, GlobalProgressFiles) {
    // None yet: fresh progress.
    auto fresh = GameSaves::LoadGlobalProgress();
    // Having no file is the normal state of a new player: the result is fresh progress, not null,
    // and only an info line is logged.
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->GetUnlockCount(), ProgressData().GetUnlockCount());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "No existing global progress file found"));

    // Unreadable: kept beside it, and fresh progress; a save replaces it.
    Write(PathOf("globalProgress.json"), "[broken");
    log.Clear();
    auto afresh = GameSaves::LoadGlobalProgress();
    ASSERT_TRUE(afresh);
    EXPECT_EQ(afresh->GetUnlockCount(), ProgressData().GetUnlockCount());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to load global progress"));
    EXPECT_EQ(Read(PathOf("globalProgress.json.broken")), "[broken");
    // Damaged again and met by a save: kept, and the game's progress written
    // even without more unlocks than none.
    Write(PathOf("globalProgress.json"), "[broken again");
    ProgressData p;
    p.dogUnlock = true;
    GameSaves::SaveGlobalProgress(p);
    // There is one broken copy, and the later damage replaces the earlier.
    EXPECT_EQ(Read(PathOf("globalProgress.json.broken")), "[broken again");
    auto loaded = GameSaves::LoadGlobalProgress();
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->dogUnlock);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Loaded global progress successfully"));
}

// Unlike the career progress, a scenarios file that cannot be read gives null rather than a fresh
// object, so callers must tell it from the case without a file, which does give one.
TEST_F(GameSavesTest, ScenarioProgressFiles) {
    auto fresh = GameSaves::LoadScenarioProgress();
    EXPECT_TRUE(fresh);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "No existing scenarios progress file found"));

    ScenariosProgress medals;
    medals.RecordMedal("sc_flood", 2);
    GameSaves::SaveScenarioProgress(medals);
    auto loaded = GameSaves::LoadScenarioProgress();
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(loaded->Find("sc_flood"));
    EXPECT_EQ(loaded->Find("sc_flood")->difficulty, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Loaded scenarios progress successfully"));

    Write(PathOf("scenarios.json"), "{\"$type\": 5");
    EXPECT_FALSE(GameSaves::LoadScenarioProgress());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to load scenarios progress"));

    // A write that cannot replace the file is only a warning.
    fs::remove(PathOf("scenarios.json"));
    // A folder with something in it now stands where the file belongs, and a file cannot be
    // renamed over it. The old file had to go first, as a folder cannot be created under its name.
    fs::create_directories(PathOf("scenarios.json/busy"));
    GameSaves::SaveScenarioProgress(ScenariosProgress());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Error trying to save scenario progress - "));
}

// A tick is 100 nanoseconds, so 1 second and 500 nanoseconds add 10000000 and 5. The large
// constant is the count from the start of year 1 to the Unix epoch. The zone offset is added on
// top: one hour east of UTC adds 3600 times 10000000.
TEST_F(GameSavesTest, TicksCountFromYearOneInTheLocalClock) {
    const std::time_t t = 0;
    // The offset is read for the same moment that is converted, because a zone's offset can change
    // over the years.
    std::tm local{};
    ::localtime_r(&t, &local);
    EXPECT_EQ(GameSaves::LocalTicks(0, 0), 621355968000000000LL + local.tm_gmtoff * 10000000LL);
    EXPECT_EQ(GameSaves::LocalTicks(1, 500), GameSaves::LocalTicks(0, 0) + 10000000LL + 5);
}

// Letters, digits, hyphen and underscore stay, and every other byte becomes one underscore. The
// work is done on bytes, so the ó of Kraków, two bytes in UTF-8, turns into two underscores.
TEST_F(GameSavesTest, SafeNameParts) {
    EXPECT_EQ(GameSaves::SafeNamePart("Monte-Carlo_1"), "Monte-Carlo_1");
    EXPECT_EQ(GameSaves::SafeNamePart("../a b/c\\d"), "___a_b_c_d");
    EXPECT_EQ(GameSaves::SafeNamePart("Kraków"), "Krak__w");
    for (const char* name : {"Save_slot1", "Save_free_game_autosave_42_EASY", "Monte-Carlo_27122026_101010"})
        EXPECT_TRUE(GameSaves::IsSafeSaveName(name)) << name;
}

}  // namespace

namespace {

// The career progress cut at every 1/50 of its length, and with a byte
// flipped at 50 places: the damaged file is kept beside it, the career starts
// afresh, the player is told, and the saves stay as they were.
TEST_F(GameSavesTest, ADamagedCareerProgressIsKeptBesideItAndTheCareerStartsAfresh) {
    // Puts something above a fresh start into the progress, so a career begun afresh can be told
    // from the old one and its return seen at the end.
    game->progressData->Unlock(LevelDataCareerStage::PRINCIPAL);
    ASSERT_TRUE(GameSaves::Save("Save_slot1", false, ""));
    const std::string whole = Read(PathOf("globalProgress.json"));
    const std::string save = Read(PathOf("Save_slot1.json"));
    // With more than 100 bytes the fifty cuts and the fifty flipped places all fall at different
    // positions.
    ASSERT_GT(whole.size(), 100u);
    std::vector<std::pair<std::string, std::string>> cases;
    // The first cut, at 0/50, leaves an empty file. The last is at 49/50, so no case is the whole
    // file.
    for (std::size_t k = 0; k < 50; ++k)
        cases.emplace_back("cut at " + std::to_string(k) + "/50", whole.substr(0, whole.size() * k / 50));
    for (std::size_t k = 0; k < 50; ++k) {
        std::string flipped = whole;
        // Spreads the places over the file with both ends included: k = 0 gives the first byte and
        // k = 49 the last.
        const std::size_t at = (whole.size() - 1) * k / 49;
        // The XOR turns over all eight bits, so the byte surely differs from what it was.
        flipped[at] = static_cast<char>(flipped[at] ^ 0xFF);
        cases.emplace_back("byte " + std::to_string(at) + " flipped", flipped);
    }
    for (const auto& [what, damaged] : cases) {
        // A notice still pending from the case before would make the check below pass by itself.
        SaveNotices::Clear();
        Write(PathOf("globalProgress.json"), damaged);
        std::shared_ptr<ProgressData> progress = GameSaves::LoadGlobalProgress();
        ASSERT_TRUE(progress) << what;
        EXPECT_EQ(progress->GetUnlockCount(), ProgressData().GetUnlockCount()) << what;
        EXPECT_EQ(Read(PathOf("globalProgress.json.broken")), damaged) << what;
        EXPECT_TRUE(SaveNotices::Pending()) << what;
        // Afresh on disk too: the next read is clean and tells nothing.
        SaveNotices::Clear();
        // The first load has put fresh progress in place of the damaged file, so this second one
        // must find nothing to report.
        ASSERT_TRUE(GameSaves::LoadGlobalProgress()) << what;
        EXPECT_FALSE(SaveNotices::Pending()) << what;
        EXPECT_EQ(Read(PathOf("Save_slot1.json")), save) << what;
    }
    // The game's own progress is written again at its next save.
    ASSERT_TRUE(GameSaves::Save("Save_slot1", false, ""));
    // The running game still holds its unlocked stage, which is more than the fresh file has, so
    // the save writes it back.
    EXPECT_EQ(GameSaves::LoadGlobalProgress()->maxUnlockedCareerStage, LevelDataCareerStage::PRINCIPAL);
}

// The player is told in the dialog, once for a save whose every file fails.
TEST_F(GameSavesTest, AFailedSaveIsToldToThePlayer) {
    ASSERT_TRUE(GameSaves::Save("Save_slot1", false, ""));
    const std::string old = Read(PathOf("Save_slot1.json"));
    SaveNotices::Clear();
    std::vector<std::string> shown;
    // Stands in for the game's dialog and only records the text. It reports no open window, so
    // nothing holds a pending notice back.
    struct Dialog : IDialog {
        // A local class cannot use the local variables of the function around it, so the list is
        // reached through a pointer set after construction.
        std::vector<std::string>* shown;
        void CreatePopUpWindow(const std::string& text, std::function<void()>, std::function<void()>,
                               const std::string&, const std::string&) override {
            shown->push_back(text);
        }
        bool IsPopUpWindowActive() const override { return false; }
        void Hide() override {}
    } dialog;
    dialog.shown = &shown;
    // Declared after the dialog, so it is destroyed before it.
    SeamSwap dialogs(GameStateServices::dialog, &dialog);
    game->dutyNumber = 8;
    {
        FileSizeLimit full(100);
        EXPECT_FALSE(GameSaves::Save("Save_slot1", false, ""));
        // True means only that the save was taken on: the write fails later, in the writer. The
        // wait stands inside the block so that it fails while the size limit still holds.
        EXPECT_TRUE(GameSaves::SaveInBackground("Save_slot1", false, ""));
        SaveWriter::Wait();
    }
    SaveNotices::ShowPending();
    // The two failed saves have become one notice, and showing it uses it up, so the second call
    // adds nothing.
    SaveNotices::ShowPending();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(Read(PathOf("Save_slot1.json")), old);
    EXPECT_EQ(ReadGame("Save_slot1")->dutyNumber, 7);
}

}  // namespace
