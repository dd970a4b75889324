/*
 * Runs the configuration store against documents in temporary folders and compares what it holds
 * in memory, what it leaves on disk and what it logs. Most tests write a document first and then
 * construct a Config, because construction already loads the documents, and may correct, replace
 * or rewrite them. The fixture's folder, environment record and log capture are shared by every
 * store made within one test, so a later store meets what an earlier one left. Tests that change
 * process-wide state, such as locale variables, the shared environment or the orientation hook,
 * put it back before they end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../ConfigTestSupport.h"
#include "app/config/Config.h"
#include "app/config/DevConfig.h"
#include "engine/log/Log.h"
#include "foundation/expressions/QuorvaneExpressions.h"
#include "foundation/random/RandomSource.h"
#include "foundation/serialization/Serializer.h"

namespace {

using nlohmann::ordered_json;

class ConfigStoreTest : public ::testing::Test {
protected:
    // Many tests provoke warnings and errors on purpose, so the console stays quiet; the capture
    // below still receives the records.
    void SetUp() override { engine::Log::SetStdoutEnabled(false); }
    void TearDown() override { engine::Log::SetStdoutEnabled(true); }

    // Each call hands out the same folder and the address of the same record. Counts in the record
    // therefore add up over all stores of a test, and the record must outlive them, which it does
    // because stores are locals of the test body.
    ConfigEnvironment Env() { return TestEnvironment(user, &record); }
    std::string DevPath() { return user / "Config/devConfig.json"; }
    std::string PlayerPath() { return user / "Config/playerConfig.json"; }

    // A developer document in the writer's own form.
    void WriteDevDocument(const DevConfig& dev) { WriteText(DevPath(), Serializer::ObjectToJson(dev, true)); }

    TempUserFolder user;
    EnvironmentRecord record;
    engine::LogCapture log;
};

// With no player document the store asks the environment for device defaults, which is why the
// language is de-DE and the quality level 2, where the constructor alone gives en-US and 1. The
// developer settings exist only in memory.
TEST_F(ConfigStoreTest, FirstStartWritesOnlyThePlayerDocumentWithDeviceDefaults) {
    Config store(Env());

    // The exact list also shows that no developer document was created. Directories are not part
    // of it, so they are checked separately.
    EXPECT_EQ(FilesBelow(user.path()), std::vector<std::string>{"Config/playerConfig.json"});
    EXPECT_TRUE(std::filesystem::is_directory(user / "Config"));
    EXPECT_TRUE(std::filesystem::is_directory(user / "Maps"));
    EXPECT_EQ(store.DevDocument().overrideProdConfigVersion, 1);
    EXPECT_EQ(store.playerConfig.preferredLanguage, "de-DE");
    EXPECT_EQ(record.graphicsDefaultsApplied, 1);
    EXPECT_TRUE(log.Contains("LoadDefaultPlayerConfig"));

    const auto doc = ReadJson(PlayerPath());
    EXPECT_EQ(doc["preferredLanguage"], "de-DE");
    EXPECT_EQ(doc["options"]["graphics"]["qualityLevel"], 2);
    EXPECT_EQ(record.runInBackground, std::vector<bool>{true});
}

// A default DevConfig carries mark 0, and only mark 1 makes the store use a developer document.
// Here the file asks for 1234 and the store keeps 2400, leaving the text untouched through a load
// and a reload. Only the explicit developer save replaces it, with mark 1, after the old text is
// kept under another name.
TEST_F(ConfigStoreTest, OutdatedDeveloperDocumentIsIgnoredUntilADeveloperSave) {
    DevConfig outdated;  // version mark 0
    outdated.game.dutyTime = 1234.0f;
    outdated.runInBackground = false;
    WriteDevDocument(outdated);
    const std::string onDisk = ReadText(DevPath());

    Config store(Env());
    EXPECT_EQ(store.DevDocument().game.dutyTime, 2400.0f);
    // The mark in memory stays 0 although the other values are defaults, unlike a first start
    // without a document, which gives 1.
    EXPECT_EQ(store.DevDocument().overrideProdConfigVersion, 0);
    EXPECT_TRUE(log.Contains("devConfig.overrideProdConfigVersion != DevConfig.curentVersionConfig"));
    EXPECT_EQ(ReadText(DevPath()), onDisk);
    // The ignored document asked for false, so a last recorded value of true shows that none of
    // its settings reached the environment.
    EXPECT_EQ(record.runInBackground.back(), true);

    store.Reload();
    EXPECT_EQ(store.DevDocument().game.dutyTime, 2400.0f);
    EXPECT_EQ(ReadText(DevPath()), onDisk);

    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no \"overrideProdConfigVersion\": 1"));
    store.Save__DeveloperUseOnly();
    EXPECT_EQ(ReadJson(DevPath())["overrideProdConfigVersion"], 1);
    // The settings the player wrote were never used; the defaults written
    // over them leave them beside the file.
    EXPECT_EQ(ReadText(DevPath() + ".ignored"), onDisk);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "kept as " + DevPath() + ".ignored"));

    // From now on the document is honoured, edits included.
    auto doc = ReadJson(DevPath());
    // The saved document now carries mark 1, so this edit survives the reload, where the earlier
    // 1234 did not.
    doc["game"]["dutyTime"] = 100;
    WriteText(DevPath(), doc.dump(4));
    store.Reload();
    EXPECT_EQ(store.DevDocument().game.dutyTime, 100.0f);
    EXPECT_EQ(store.DevDocument().overrideProdConfigVersion, 1);
    EXPECT_TRUE(log.Contains("devConfig.overrideProdConfigVersion == DevConfig.curentVersionConfig"));
}

// A month outside 1 to 12 becomes 6 rather than the nearest valid month, so both 13 and 0 give 6,
// while 12 and 1 stay. A cellsPerTile below 1 is raised to 1, so 0 and -3 both give 1 and 5 stays.
TEST_F(ConfigStoreTest, CorrectionsApplyInMemoryWhileTheDocumentKeepsItsValues) {
    struct Case {
        int month, cellsPerTile;
        int expectedMonth, expectedCells;
    };
    for (const Case& c : {Case{13, 0, 6, 1}, Case{0, 1, 6, 1}, Case{12, 5, 12, 5}, Case{1, -3, 1, 1}}) {
        DevConfig dev;
        // Without this mark the document would be ignored and the corrections would never see the
        // case's values.
        dev.overrideProdConfigVersion = 1;
        dev.game.month = c.month;
        dev.cityGeometry.cellsPerTile = c.cellsPerTile;
        WriteDevDocument(dev);

        Config store(Env());
        EXPECT_EQ(store.DevDocument().game.month, c.expectedMonth) << c.month;
        EXPECT_EQ(store.DevDocument().cityGeometry.cellsPerTile, c.expectedCells) << c.cellsPerTile;
        // The file is read after the store has loaded it, so a correction leaking into the
        // rewritten document would show here.
        const auto doc = ReadJson(DevPath());
        EXPECT_EQ(doc["game"]["month"], c.month);
        EXPECT_EQ(doc["cityGeometry"]["cellsPerTile"], c.cellsPerTile);
    }
}

// A run with a fixed incidents seed repeats: the shared random restarts from it.
TEST_F(ConfigStoreTest, AFixedSeedRestartsTheSharedRandom) {
    DevConfig dev;
    dev.overrideProdConfigVersion = 1;
    dev.incidents.seed = 5;
    WriteDevDocument(dev);
    std::vector<int> runs[2];
    // Each pass builds a new store from the same document, and its construction restarts the
    // generator. Without that restart the second pass would go on with draws 9 to 16 of one
    // sequence and differ from the first.
    for (auto& run : runs) {
        Config store(Env());
        for (int i = 0; i < 8; ++i) run.push_back(GameRandom::Shared().Range(0, 1000000));
    }
    EXPECT_EQ(runs[0], runs[1]);
}

// The three texts fail in different ways: no JSON at all, JSON whose top level is not an object,
// and an object with a member of the wrong type. All three must end alike: an error, the original
// text kept as .broken, and a new document with constructor values.
TEST_F(ConfigStoreTest, UnreadablePlayerDocumentIsKeptAndReplacedByTypeDefaults) {
    for (const std::string& broken : {std::string("this is not json {"), std::string("[1, 2, 3]"),
                                     std::string(R"({"quickQuotes": "yes"})")}) {
        WriteText(PlayerPath(), broken);
        // Errors of the previous pass would otherwise satisfy the checks of this one.
        log.Clear();
        Config store(Env());

        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error when loading config PlayerConfig: ")) << broken;
        // The constructor's language: the first-start path was not taken.
        EXPECT_EQ(store.playerConfig.preferredLanguage, "en-US");
        EXPECT_EQ(record.graphicsDefaultsApplied, 0);
        // The second and third pass find a .broken file already there, so this also requires the
        // newest broken text to replace the older one.
        EXPECT_EQ(ReadText(PlayerPath() + ".broken"), broken);
        EXPECT_TRUE(log.Contains(PlayerPath() + ".broken"));
        EXPECT_EQ(ReadJson(PlayerPath())["preferredLanguage"], "en-US");
    }
}

// The word null is valid JSON, so this takes another path than a parse failure: errors are logged
// and defaults written as an object, but no .broken copy is made.
TEST_F(ConfigStoreTest, DocumentThatIsTheWordNullReadsAsDefaults) {
    WriteText(PlayerPath(), "null");
    Config store(Env());

    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "json=null"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "3config == null"));
    EXPECT_EQ(store.playerConfig.preferredLanguage, "en-US");
    EXPECT_TRUE(ReadJson(PlayerPath()).is_object());
    EXPECT_FALSE(std::filesystem::exists(PlayerPath() + ".broken"));
}

// Loading merges into a constructed PlayerConfig, also inside nested sections: audio.main becomes
// 0.25 while ambient beside it keeps 0.75. The load then writes the whole document back without a
// save call, so missing members appear in the file and unknown ones vanish.
TEST_F(ConfigStoreTest, ReadingFillsPresentMembersAndRewritesTheDocumentInFull) {
    WriteText(PlayerPath(), R"({
        "preferredLanguage": "pl-PL",
        "options": {"audio": {"main": 0.25}, "controls": {"up": 273}},
        "noSuchMember": 5,
        "invokedCallsCount": [{"callId": "c_a", "invokedCount": 0}, {"callId": "c_b", "invokedCount": 7}]
    })");
    Config store(Env());

    const PlayerConfig& p = store.playerConfig;
    EXPECT_EQ(p.preferredLanguage, "pl-PL");
    EXPECT_EQ(p.options.audio.main, 0.25f);
    EXPECT_EQ(p.options.audio.ambient, 0.75f);
    EXPECT_EQ(p.options.controls.up, 273);
    EXPECT_EQ(p.options.controls.down, 115);
    EXPECT_EQ(p.options.graphics.qualityLevel, 1);  // no device defaults for an existing document
    ASSERT_EQ(p.invokedCallsCount.size(), 2u);
    // An entry with count 0 is kept, not dropped as if it were empty.
    EXPECT_EQ(p.invokedCallsCount[0].invokedCount, 0u);
    EXPECT_EQ(p.invokedCallsCount[1].callId, "c_b");

    const auto doc = ReadJson(PlayerPath());
    EXPECT_FALSE(doc.contains("noSuchMember"));
    EXPECT_EQ(doc["options"]["audio"]["ambient"], 0.75);
    EXPECT_EQ(doc["options"]["gameplay"]["limit30FPS"], true);
    EXPECT_EQ(doc["lat"], 1000);
}

// The count is unsigned, so -1 must be refused instead of wrapping to a huge number. The refusal
// covers the whole document, which leaves the list empty rather than holding a partly read entry.
TEST_F(ConfigStoreTest, NegativeCallCountIsNotAValidDocument) {
    WriteText(PlayerPath(), R"({"invokedCallsCount": [{"callId": "c_a", "invokedCount": -1}]})");
    Config store(Env());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error when loading config PlayerConfig"));
    EXPECT_TRUE(store.playerConfig.invokedCallsCount.empty());
}

// Some developer values are read through accessors and are not part of the stored form. Writing
// them into the document by hand must change nothing, and the next rewrite must drop them.
TEST_F(ConfigStoreTest, ValuesThatAreNotStoredKeepTheirConstructorValues) {
    DevConfig dev;
    dev.overrideProdConfigVersion = 1;
    WriteDevDocument(dev);
    // The members are added to the JSON text because the writer does not produce them itself.
    auto doc = ReadJson(DevPath());
    doc["debuggingConfig"]["achievementsDryRun"] = true;
    doc["game"]["economy"]["moneyForOneCareerPoint"] = 1;
    doc["game"]["economy"]["maxIncomePerDuty"] = 2;
    doc["game"]["dificultyConfig"]["listDificultyConfig"] = ordered_json::array();
    doc["curentVersionConfig"] = 7;
    WriteText(DevPath(), doc.dump());

    Config store(Env());
    EXPECT_FALSE(store.DevDocument().debuggingConfig.AchievementsDryRun());
    EXPECT_EQ(store.DevDocument().game.economy.MoneyForOneCareerPoint(), 3800);
    EXPECT_EQ(store.DevDocument().game.economy.MaxIncomePerDuty(), 200000);
    // The document supplied an empty list, so finding the EXPERT entry shows that the
    // constructor's list was not replaced.
    EXPECT_EQ(store.DevDocument().game.dificultyConfig.GetDificulty(LevelDataDificulty::EXPERT).divineTimeToNextIncident,
              1.6f);

    const auto written = ReadJson(DevPath());
    EXPECT_FALSE(written["debuggingConfig"].contains("achievementsDryRun"));
    EXPECT_FALSE(written["game"]["economy"].contains("moneyForOneCareerPoint"));
    EXPECT_FALSE(written["game"]["economy"].contains("maxIncomePerDuty"));
    // The section itself is still written, as an empty object, because its list is not stored.
    EXPECT_EQ(written["game"]["dificultyConfig"], ordered_json::object());
    EXPECT_FALSE(written.contains("curentVersionConfig"));
}

// The packaged file outranks the user's document: 99 in the document gives way to 4.5 and 12. A
// weight that the packaged file leaves out, such as olderModifier, has the constructor's value.
TEST_F(ConfigStoreTest, PackagedDispatcherTuningReplacesTheDocumentsSection) {
    DevConfig dev;
    dev.overrideProdConfigVersion = 1;
    dev.game.dispatcherConfig.urgencyModifier = 99.0f;
    dev.game.dispatcherConfig.policemansConfig.bombModifier = 99.0f;
    WriteDevDocument(dev);

    // A second folder plays the part of the game's data, apart from the user's documents.
    TempUserFolder data;
    WriteText(data / "Config/dispatchers.json",
              R"({"urgencyModifier": 4.5, "policemansConfig": {"bombModifier": 12}})");
    Config store(TestEnvironment(user, &record, data.path()));
    EXPECT_EQ(store.DevDocument().game.dispatcherConfig.urgencyModifier, 4.5f);
    EXPECT_EQ(store.DevDocument().game.dispatcherConfig.policemansConfig.bombModifier, 12.0f);
    EXPECT_EQ(store.DevDocument().game.dispatcherConfig.olderModifier, 2.0f);

    // Without the packaged file the dispatchers keep the constructor's weights.
    std::filesystem::remove(data / "Config/dispatchers.json");
    store.Reload();
    // The value is 3, neither the document's 99 nor the 4.5 loaded before, so a failed read falls
    // back to the constructor and not to either earlier source.
    EXPECT_EQ(store.DevDocument().game.dispatcherConfig.urgencyModifier, 3.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Dispatcher tuning could not be read"));
}

// The same weights are held twice, in the packaged file and in the constructor, and must be
// changed together. Comparing the serialized forms covers every stored member, including ones
// added later.
TEST_F(ConfigStoreTest, PackagedDispatcherTuningHoldsTheConstructorWeights) {
    Config store(Env());
    EXPECT_EQ(Serializer::ObjectToJson(store.DevDocument().game.dispatcherConfig, false),
              Serializer::ObjectToJson(DispatcherConfig(), false));
    // Needed beside the comparison above, since an unreadable packaged file also leaves the
    // constructor's weights and would make that comparison pass.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Dispatcher"));
}

// The reset splits the player document in two. Language, clean-exit flag and position survive,
// while options, skipped tutorials and rated calls return to constructor values. A first start
// would give quality level 2 from the device; here it must be 1.
TEST_F(ConfigStoreTest, ResetPlayerOptionsKeepsPlayerStateAndSkipsDeviceDefaults) {
    Config store(Env());
    store.playerConfig.preferredLanguage = "fr-FR";
    store.playerConfig.wasCleanExit = false;
    store.playerConfig.lat = 10.0f;
    store.playerConfig.options.audio.main = 0.1f;
    store.playerConfig.options.graphics.width = 640;
    store.playerConfig.tutorialsToSkip = {"t1"};
    store.playerConfig.idCallsRatingStars = {"c1"};
    store.SavePlayerConfig();
    // The first start has already applied device defaults once, so the check compares with this
    // count instead of zero.
    const int applied = record.graphicsDefaultsApplied;

    store.ResetPlayerOptions();
    EXPECT_EQ(record.graphicsDefaultsApplied, applied);
    // No save is called after the reset, so the file shows that the reset writes the document
    // itself.
    const auto doc = ReadJson(PlayerPath());
    EXPECT_EQ(doc["preferredLanguage"], "fr-FR");
    EXPECT_EQ(doc["wasCleanExit"], false);
    EXPECT_EQ(doc["lat"], 10);
    EXPECT_EQ(doc["options"]["audio"]["main"], 0.75);
    EXPECT_EQ(doc["options"]["graphics"]["width"], 1920);
    EXPECT_EQ(doc["options"]["graphics"]["qualityLevel"], 1);
    EXPECT_EQ(doc["tutorialsToSkip"], ordered_json::array());
    EXPECT_EQ(doc["idCallsRatingStars"], ordered_json::array());
}

// Unlike the reset of player options, this one replaces both documents and takes the device's
// language again, so de-DE returns. Each former file is kept beside the new one with its text
// unchanged.
TEST_F(ConfigStoreTest, ResetWritesBothDefaultDocumentsAndKeepsWhatThePlayerWrote) {
    DevConfig written;
    written.overrideProdConfigVersion = 1;
    written.devCommands = true;
    written.webService.generateAddresses = {"127.0.0.1:8080"};
    WriteDevDocument(written);
    Config store(Env());
    // This change is never saved. The kept developer copy is compared with the file's text, so it
    // must hold the document as it was on disk and not this value from memory.
    store.DevDocument().game.dutyTime = 5.0f;
    store.playerConfig.quickQuotes = true;
    store.SavePlayerConfig();
    // Both texts must be read before the reset, which overwrites the files.
    const std::string dev = ReadText(DevPath()), player = ReadText(PlayerPath());
    store.Reset();
    EXPECT_EQ(ReadJson(DevPath())["overrideProdConfigVersion"], 1);
    EXPECT_EQ(ReadJson(DevPath())["game"]["dutyTime"], 2400);
    EXPECT_EQ(ReadJson(DevPath())["devCommands"], false);
    EXPECT_EQ(ReadJson(PlayerPath())["quickQuotes"], false);
    EXPECT_EQ(ReadJson(PlayerPath())["preferredLanguage"], "de-DE");
    // The developer commands and the map service's address stay beside it.
    EXPECT_EQ(ReadText(DevPath() + ".before-reset"), dev);
    EXPECT_EQ(ReadJson(DevPath() + ".before-reset")["webService"]["generateAddresses"][0], "127.0.0.1:8080");
    EXPECT_EQ(ReadText(PlayerPath() + ".before-reset"), player);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "kept as " + DevPath() + ".before-reset"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "kept as " + PlayerPath() + ".before-reset"));
}

TEST_F(ConfigStoreTest, WritesReplaceTheFileAndLeaveNoTemporaryFiles) {
    Config store(Env());
    struct stat st1 {};
    ::stat(PlayerPath().c_str(), &st1);
    // A second name keeps the old file's inode in use, so the file system
    // cannot hand the same number to the replacement.
    const std::string keepOld = user / "old-player-config";
    // The link lies outside Config, so it does not appear in the directory list checked at the
    // end.
    ASSERT_EQ(::link(PlayerPath().c_str(), keepOld.c_str()), 0);
    store.SavePlayerConfig();
    store.Save__DeveloperUseOnly();
    struct stat st2 {};
    ::stat(PlayerPath().c_str(), &st2);
    EXPECT_NE(st1.st_ino, st2.st_ino);  // a new file renamed over the old one
    // An exact list makes a temporary file left behind by either save fail the test.
    EXPECT_EQ(FilesBelow(user / "Config"), (std::vector<std::string>{"devConfig.json", "playerConfig.json"}));
}

// Credentials may arrive in plain documents, but loading and saving must move them to the
// protected file. The test follows four of them through a load, a change, two saves and a load
// from a broken document, then searches both documents and the log for their text.
TEST_F(ConfigStoreTest, CredentialsLiveOnlyInProtectedStorage) {
    // Each value is distinctive, so finding one in a file or message cannot be a chance match.
    const std::vector<std::string> secrets{"client-id-7f3a", "secret-91bc", "refresh-22de", "pin-4471"};
    auto dev = ordered_json::parse(Serializer::ObjectToJson(DevConfig(), false));
    dev["overrideProdConfigVersion"] = 1;
    dev["webService"]["googleClientID"] = secrets[0];
    dev["webService"]["googleSecret"] = secrets[1];
    dev["webService"]["googleRefresh"] = secrets[2];
    WriteText(DevPath(), dev.dump());
    WriteText(PlayerPath(), R"({"twitch": {"channelId": "chan", "PIN": ")" + secrets[3] + R"("}})");

    {
        // This store lives in its own block and is gone before the next one is made, so what the
        // second store knows can only come from disk.
        Config store(Env());
        EXPECT_EQ(store.DevDocument().webService.googleClientID, secrets[0]);
        EXPECT_EQ(store.DevDocument().webService.googleSecret, secrets[1]);
        EXPECT_EQ(store.DevDocument().webService.googleRefresh, secrets[2]);
        EXPECT_EQ(store.playerConfig.twitch.PIN, secrets[3]);
        EXPECT_EQ(store.playerConfig.twitch.channelId, "chan");
        // The PIN is changed after loading so that the second store can tell the saved value from
        // the one first read.
        store.playerConfig.twitch.PIN = "pin-5582";
        store.SavePlayerConfig();
        store.Save__DeveloperUseOnly();
    }
    // A broken document whose parse stops inside a credential.
    WriteText(PlayerPath(), R"({"twitch": {"PIN": "pin-9913)");
    Config again(Env());
    EXPECT_EQ(again.DevDocument().webService.googleSecret, secrets[1]);
    EXPECT_EQ(again.playerConfig.twitch.PIN, "pin-5582");

    std::vector<std::string> all = secrets;
    all.push_back("pin-5582");
    for (const std::string& secret : all) {
        EXPECT_EQ(ReadText(DevPath()).find(secret), std::string::npos) << secret;
        EXPECT_EQ(ReadText(PlayerPath()).find(secret), std::string::npos) << secret;
    }
    // Added only for the log search, since JSON parse errors commonly quote the text last read.
    all.push_back("pin-9913");
    // The capture has run since the test began, so this covers the messages of both stores.
    for (const auto& r : log.Records())
        for (const std::string& secret : all) EXPECT_EQ(r.message.find(secret), std::string::npos) << r.message;

    const std::string storage = user / "Protected/credentials.json";
    struct stat st {};
    ASSERT_EQ(::stat(storage.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Shows that the credential is absent from the documents because it moved here, not because it
    // was lost.
    EXPECT_NE(ReadText(storage).find("pin-5582"), std::string::npos);
    // The kept broken file is readable only by its owner too.
    ASSERT_EQ(::stat((PlayerPath() + ".broken").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// An empty LC_ALL or the plain C locale passes the choice on to LANG, so C with ko_KR gives ko-KO.
// Only the language part counts, as zh_TW gives zh-CN, and a language without a match, such as pt,
// gives en-US.
TEST_F(ConfigStoreTest, DeviceLanguageComesFromTheLocaleEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* expected;
    };
    const char* savedAll = std::getenv("LC_ALL");
    const char* savedLang = std::getenv("LANG");
    // The text is copied because setenv may invalidate what getenv returned. The old pointers are
    // used afterwards only to tell a variable that was unset from one that was empty.
    const std::string keepAll = savedAll ? savedAll : "", keepLang = savedLang ? savedLang : "";
    for (const Case& c : {Case{"de_DE.UTF-8", "fr_FR.UTF-8", "de-DE"}, Case{"", "fr_FR.UTF-8", "fr-FR"},
                          Case{"C", "ko_KR.UTF-8", "ko-KO"}, Case{"", "zh_TW.UTF-8", "zh-CN"},
                          Case{"", "pt_BR.UTF-8", "en-US"}, Case{"", "", "en-US"}}) {
        ::setenv("LC_ALL", c.lcAll, 1);
        ::setenv("LANG", c.lang, 1);
        EXPECT_EQ(Config::DeviceLanguage(), c.expected) << c.lcAll << " / " << c.lang;
    }
    savedAll ? ::setenv("LC_ALL", keepAll.c_str(), 1) : ::unsetenv("LC_ALL");
    savedLang ? ::setenv("LANG", keepLang.c_str(), 1) : ::unsetenv("LANG");
}

// Without a per-user folder every path would start at the filesystem root.
TEST_F(ConfigStoreTest, WithoutAPerUserFolderNothingIsWrittenAnywhere) {
    namespace fs = std::filesystem;
    // A missing path gives -1 and an existing one its modification time, so the comparison also
    // works on a machine where such a path already exists. The error_code overloads keep an
    // unreadable path from throwing.
    auto stamp = [](const std::string& path) {
        std::error_code ec;
        return fs::exists(path, ec) ? fs::last_write_time(path, ec).time_since_epoch().count() : -1;
    };
    const std::vector<std::string> rootPaths{"/Config", "/Config/playerConfig.json", "/Config/devConfig.json",
                                             "/Maps", "/Protected", "/Protected/credentials.json"};
    std::vector<long long> before;
    for (const auto& p : rootPaths) before.push_back(stamp(p));

    for (bool throws : {true, false}) {
        SCOPED_TRACE(throws ? "the folder hook throws" : "the folder hook answers nothing");
        // A capture for each pass, so that the warning count belongs to one store alone.
        engine::LogCapture capture;
        ConfigEnvironment env = Env();
        env.userDataFolder = [throws]() -> std::string {
            if (throws) throw std::runtime_error("no folder");
            return "";
        };
        env.protectedStorage = nullptr;  // the store picks its own
        Config store(std::move(env));
        // Every operation that would write is called once, and the store must go on working in
        // memory throughout.
        store.playerConfig.preferredLanguage = "pl-PL";
        store.SavePlayerConfig();
        store.Save__DeveloperUseOnly();
        store.Reset();
        EXPECT_EQ(store.DevDocument().overrideProdConfigVersion, 1);
        const auto warnings = capture.Messages(engine::LogLevel::Warning);
        // Exactly one warning is expected although construction, two saves and a reset all find no
        // folder.
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(),
                             "No per-user folder: the configuration is kept in memory and not saved"),
                  1);
        EXPECT_TRUE(capture.Messages(engine::LogLevel::Error).empty());
    }
    EXPECT_TRUE(FilesBelow(user.path()).empty());
    for (std::size_t i = 0; i < rootPaths.size(); ++i) EXPECT_EQ(stamp(rootPaths[i]), before[i]) << rootPaths[i];
}

// Tests (and the game's reload) set the environment and reload: the process's
// configuration must then use the new folder, not keep writing to the first.
TEST_F(ConfigStoreTest, AReloadOfTheProcessConfigurationFollowsTheEnvironmentAnExplicitOneKeepsItsOwn) {
    namespace fs = std::filesystem;
    // The process configuration outlives this test, while the environments set below refer to its
    // local folders and the fixture's record. The copy is restored and reloaded at the end so that
    // later tests do not reach them.
    const ConfigEnvironment saved = Config::Environment();
    TempUserFolder first, second;
    Config::Environment() = TestEnvironment(first, &record);
    Config::instance().Reload();
    Config::Environment() = TestEnvironment(second, &record);
    // With the folder removed, its return can only mean that a write after the switch still went
    // to the first environment.
    fs::remove_all(first.path() + "/Config");
    Config::instance().Reload();
    Config::instance().SavePlayerConfig();
    EXPECT_TRUE(fs::exists(second.path() + "/Config/playerConfig.json"));
    EXPECT_FALSE(fs::exists(first.path() + "/Config")) << "the reload wrote to the folder set before";

    // The process environment names the second folder at this point, so a reload that consulted it
    // would move this store away from its own.
    Config store(Env());
    store.Reload();
    store.SavePlayerConfig();
    EXPECT_TRUE(fs::exists(PlayerPath())) << "a store made with its own environment keeps it";
    Config::Environment() = saved;
    Config::instance().Reload();
}

TEST(DevConfigTest, NotchSafeAreaFollowsTheOrientation) {
    DevConfig dev;
    auto& portrait = DevConfig::IsCurrentOrientationPortrait();
    // The orientation hook is static and shared by all DevConfig objects, so the function it holds
    // is kept and put back.
    const auto saved = portrait.Held();
    portrait = [] { return false; };
    EXPECT_EQ(dev.GetNotchSafeArea(), (engine::Rect{96, 42, 1600, 786}));
    portrait = [] { return true; };
    EXPECT_EQ(dev.GetNotchSafeArea(), (engine::Rect{0, 68, 828, 1792}));
    portrait = saved;
}

}  // namespace

namespace {

// Scripts and the console reach the configuration through the registry.
TEST(ConfigScriptTest, AssignmentsThroughTheExpressionLanguageChangeFields) {
    engine::Log::SetStdoutEnabled(false);
    TempUserFolder user;
    EnvironmentRecord record;
    Config store(TestEnvironment(user, &record));
    QuorvaneExpressions expressions;
    // The roots refer to the store's own objects, so an assignment in an expression changes the
    // live configuration and not a copy.
    const ExprContext devRoot{engine::Value(engine::ObjectRef::Of(&store.DevDocument()))};
    const ExprContext storeRoot{engine::Value(engine::ObjectRef::Of(&store))};

    expressions.Run(devRoot, "game.dutyTime = 100", true);
    EXPECT_EQ(store.DevDocument().game.dutyTime, 100.0f);
    expressions.Run(devRoot, "eventConfig.hordeEventConfig.howMany2.baseHordeHP = 12", true);
    EXPECT_EQ(store.DevDocument().eventConfig.hordeEventConfig.howMany2.baseHordeHP, 12);
    expressions.Run(storeRoot, "playerConfig.options.audio.main = 0.5", true);
    EXPECT_EQ(store.playerConfig.options.audio.main, 0.5f);
    EXPECT_EQ(expressions.Run(storeRoot, "$devConfig.game.dutyTime", true), engine::Value(100.0f));
    // Credentials are not reachable from scripts.
    store.DevDocument().webService.googleSecret = "secret-from-storage";
    EXPECT_EQ(expressions.Run(devRoot, "$webService.googleSecret", false), QuorvaneExpressions::ERROR());
    // A neighbour in the same section can be read, so the error above comes from the credential
    // member and not from the section being out of reach.
    EXPECT_EQ(expressions.Run(devRoot, "$webService.timeout", false), engine::Value(std::int32_t{60}));
    engine::Log::SetStdoutEnabled(true);
}

}  // namespace
