// The achievements table, the record-keeping base, the dry run, the offline
// file and the analytics mirror in front of every back-end.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/saves/SaveWriter.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "../LoopbackCollector.h"
#include "services/achievements/AchievementsConfig.h"
#include "services/achievements/AchievementsManager.h"
#include "services/achievements/OfflineAchievements.h"
#include "services/analytics/AnalyticsClient.h"

namespace {

namespace fs = std::filesystem;

// Exercises achievements from the bottom up: the fixed table, the back-ends that keep or merely
// log records, then the service and the analytics wrapper in front of them. A back-end is first
// given its rows with AddAchievements; OfflineAchievements then loads or creates its XML file in
// Init. Saves run on SaveWriter's worker, so the file helpers wait for it before they touch the
// file. The manager, the analytics client and engine::Paths are process-wide, so tests that set
// them also reset them. Row dereferences its lookup unchecked and may be given only names that are
// in the table.
const AchievementID& Row(const char* name) { return *AchievementsConfig::GetByName(name); }

TEST(AchievementsConfig, TheTableHoldsEveryRowOnceWithItsStepsAndFindsThemByIdAndName) {
    const auto& rows = AchievementsConfig::allAchievements();
    ASSERT_EQ(rows.size(), 45u);
    EXPECT_EQ(rows.front().Name(), "achiv_field");
    // A position inside the table is pinned as well as both ends, so rows moved across it are
    // noticed although the count stays 45.
    EXPECT_EQ(rows[38].Name(), "achiv_sc_rain");
    EXPECT_EQ(rows.back().Name(), "achiv_last_zone");
    std::set<std::string> ids;
    for (const auto& row : rows) {
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(row.Name().rfind("achiv_", 0), 0u) << row.Name();
        EXPECT_EQ(row.Id(), row.Name()) << "no store ids are configured";
        ids.insert(row.Id());
    }
    // The set drops duplicates, so equal sizes mean that no two rows share an id.
    EXPECT_EQ(ids.size(), rows.size()) << "ids are the back-ends' keys";

    struct Case {
        const char* name;
        int32_t steps;
    } cases[] = {{"achiv_driving", 50}, {"achiv_form", 10}, {"achiv_last_kills", 1000}, {"achiv_field", 0}};
    for (const Case& c : cases) EXPECT_EQ(Row(c.name).MaxValue(), c.steps) << c.name;

    // Addresses are compared, not contents: both lookups must hand out the table's own row instead
    // of a copy.
    EXPECT_EQ(AchievementsConfig::GetById("achiv_sc_rain"), &rows[38]);
    EXPECT_EQ(AchievementsConfig::GetByName("achiv_sc_rain"), &rows[38]);
    // An unknown name gives null and does not throw, so a caller has to check before
    // dereferencing.
    EXPECT_EQ(AchievementsConfig::GetByName("achiv_nothing"), nullptr);
    EXPECT_EQ(AchievementsConfig::GetById(""), nullptr);
}

TEST(AchievementID, AStoreIdReplacesTheNameAsId) {
    // Of the strings after the name, it is the third argument that takes over as the id. The row
    // further down has a second argument of its own and is still known by its name.
    AchievementID withStore("achiv_x", "steam_x", "CgkI_store", "ios_x", 3);
    EXPECT_EQ(withStore.Id(), "CgkI_store");
    EXPECT_EQ(withStore.Name(), "achiv_x");
    EXPECT_EQ(withStore.ToString(), "CgkI_store");
    EXPECT_EQ(withStore.MaxValue(), 3);
    AchievementID plain("achiv_y", "steam_y", "", "", 0);
    EXPECT_EQ(plain.Id(), "achiv_y");
}

TEST(AchievementsDryRun, OnlyLogsAndRefusesARowTwice) {
    AchievementsDryRun dry;
    dry.AddAchievements(AchievementsConfig::allAchievements());
    // The row is already among the 45 added above. Adding it again throws instead of quietly
    // replacing its record.
    EXPECT_THROW(dry.AddAchievements({Row("achiv_field")}), std::invalid_argument);
    engine::LogCapture log;
    dry.Unlock(Row("achiv_field"));
    dry.IncrementBy(Row("achiv_driving"), 4);
    EXPECT_TRUE(log.Contains("-- Achivemement achiv_field unlocked"));
    EXPECT_TRUE(log.Contains("-- Achivemement achiv_driving increased by 4"));
    // The dry run reports the calls but leaves its records alone: after an unlock and an increase
    // by 4 the rows are still locked and at 0.
    EXPECT_FALSE(dry.GetAchievement(Row("achiv_field")).isUnlocked);
    EXPECT_EQ(dry.GetAchievement(Row("achiv_driving")).currentValue, 0);
    EXPECT_TRUE(dry.WasLogged());
    // Asking a back-end for a row it was never given throws, unlike the table's lookup, which
    // answers null.
    EXPECT_THROW(dry.GetAchievement(AchievementID("achiv_unknown", "", "", "", 0)), std::out_of_range);
}

// Gives each test an empty user folder and points engine::Paths at it, so that the achievements
// file a test reads, writes or deletes lies there.
class OfflineAchievementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart and the test name keeps tests of one run apart,
        // so none reads another's file.
        user_ = fs::temp_directory_path() / ("cr-achiv-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that broke off may have left a folder under the same process id. A leftover file
        // would be loaded and spoil the tests that expect a fresh start.
        fs::remove_all(user_);
        fs::create_directories(user_);
        ASSERT_TRUE(engine::Paths::Configure(user_.string(), CONTROLROOM_DATA_DIR));
    }
    void TearDown() override {
        engine::Paths::Reset();
        fs::remove_all(user_);
    }
    std::string File() const { return (user_ / "AchivData.xml").string(); }
    // The file as the worker has written it.
    std::string Read() const {
        // Without the wait the read could meet the file before the worker has written the latest
        // change.
        SaveWriter::Wait();
        std::ifstream in(File());
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const std::string& text) const {
        // A save still queued could otherwise land after this text and overwrite it.
        SaveWriter::Wait();
        std::ofstream(File()) << text;
    }
    // Goes through the steps of a program start: rows first, then Init. A second call within a
    // test stands for a restart, as the new object has to learn earlier changes from the file.
    static std::unique_ptr<OfflineAchievements> Started() {
        auto offline = std::make_unique<OfflineAchievements>();
        offline->AddAchievements(AchievementsConfig::allAchievements());
        offline->Init();
        return offline;
    }
    fs::path user_;
};

TEST_F(OfflineAchievementsTest, AFreshStartWritesEveryRowLockedAndChangesAreKeptAcrossStarts) {
    auto offline = Started();
    SaveWriter::Wait();
    ASSERT_TRUE(fs::exists(File()));
    // Parsing the file's own text checks what was saved and not what the live object holds in
    // memory.
    AchievementsData written = OfflineAchievements::FromXml(Read());
    ASSERT_EQ(written.achievementList.size(), 45u);
    for (const auto& record : written.achievementList) EXPECT_FALSE(record.isUnlocked) << record.ID();
    EXPECT_NE(Read().find("<AchievementsData>"), std::string::npos);

    offline->Unlock(Row("achiv_intern"));
    offline->IncrementBy(Row("achiv_driving"), 3);
    offline->IncrementBy(Row("achiv_driving"), 3);
    offline->IncrementBy(Row("achiv_form"), 12);  // past its 10 steps

    auto again = Started();
    Achievement intern = again->GetAchievement(Row("achiv_intern"));
    EXPECT_TRUE(intern.isUnlocked);
    EXPECT_DOUBLE_EQ(intern.progress, 100);
    Achievement driving = again->GetAchievement(Row("achiv_driving"));
    EXPECT_EQ(driving.currentValue, 6);
    EXPECT_FALSE(driving.isUnlocked);
    Achievement form = again->GetAchievement(Row("achiv_form"));
    // The count is stored as 12 and not cut down to the 10 steps. Completing a counted row is the
    // work of AchievementsService, tested further down.
    EXPECT_EQ(form.currentValue, 12);
    EXPECT_FALSE(form.isUnlocked) << "reaching the steps does not unlock";
    auto all = again->GetAllAchievements();
    ASSERT_EQ(all.size(), 45u);
    EXPECT_EQ(all.front().ID(), "achiv_field");
}

TEST_F(OfflineAchievementsTest, AnUnlockedRecordIgnoresUnlocksAndIncrementsWithoutWriting) {
    auto offline = Started();
    offline->Unlock(Row("achiv_meds"));
    // Read also waits for the worker, so the first unlock's save is finished before the file is
    // deleted and cannot bring it back.
    std::string before = Read();
    fs::remove(File());
    offline->Unlock(Row("achiv_meds"));
    offline->IncrementBy(Row("achiv_meds"), 5);
    EXPECT_FALSE(fs::exists(File())) << "nothing changed, nothing written";
    EXPECT_EQ(offline->GetAchievement(Row("achiv_meds")).currentValue, 0);
    EXPECT_FALSE(before.empty());
}

TEST_F(OfflineAchievementsTest, TheFileOrderAndRecordsReplaceTheTableAndUnknownElementsAreIgnored) {
    // Two of the 45 rows, in the reverse of their table order, with an unknown attribute on the
    // root and unknown elements both beside the list and inside a record.
    Write(R"(<?xml version="1.0" encoding="utf-8"?>
<AchievementsData extra="1"><unknown/><achievementList>
<Achievement><achievementID><id>achiv_heart</id><name>achiv_heart</name><maxValue>0</maxValue></achievementID>
<isUnlocked>true</isUnlocked><currentValue>0</currentValue><progress>100</progress><colour>red</colour></Achievement>
<Achievement><achievementID><id>achiv_field</id><name>achiv_field</name><maxValue>0</maxValue></achievementID>
<isUnlocked>false</isUnlocked><currentValue>0</currentValue><progress>0</progress></Achievement>
</achievementList></AchievementsData>)");
    // The capture has to exist before the start, because the loading line is logged while Started
    // runs.
    engine::LogCapture log;
    auto offline = Started();
    EXPECT_TRUE(log.Contains("Loading PlayerProfile from: " + File()));
    auto all = offline->GetAllAchievements();
    ASSERT_EQ(all.size(), 2u) << "after a load the records are the file's";
    EXPECT_EQ(all[0].ID(), "achiv_heart");
    EXPECT_TRUE(all[0].isUnlocked);
    EXPECT_EQ(all[1].ID(), "achiv_field");
    // A row the old file lacks is still granted, and then kept.
    offline->Unlock(Row("achiv_local"));
    EXPECT_TRUE(Started()->GetAchievement(Row("achiv_local")).isUnlocked);
}

TEST_F(OfflineAchievementsTest, ABrokenOrEmptyFileIsLoggedAndReplacedByTheLockedTable) {
    const char* files[] = {
        "<AchievementsData><achievementList>",  // cut off
        "not xml at all",
        "<Other/>",
        "<AchievementsData><achievementList/></AchievementsData>",  // empty: written again
    };
    for (const char* text : files) {
        Write(text);
        engine::LogCapture log;
        auto offline = Started();
        EXPECT_EQ(offline->GetAllAchievements().size(), 45u) << text;
        EXPECT_EQ(OfflineAchievements::FromXml(Read()).achievementList.size(), 45u) << text;
        // The slash picks out the well-formed empty list, which is left out of the warning check.
        // The cut-off text contains "achievementList>" without a slash and is still expected to
        // warn.
        if (std::string(text).find("achievementList/") == std::string::npos) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Cannot load file " + File())) << text;
        }
    }
}

// The back-end only counts; the service completes a counted achievement the
// moment its count reaches the row's steps, with the grant's log line, and
// never again.
TEST_F(OfflineAchievementsTest, TheServiceCompletesACountedAchievementAtItsSteps) {
    // false selects the back-end that keeps its records in the fixture's folder; true, used
    // further down, selects the dry run.
    AchievementsManager::CustomStart(false);
    AchievementsService service;
    engine::LogCapture log;
    service.IncrementBy("achiv_driving", 48);
    service.IncrementBy("achiv_driving", 1);
    // The reference belongs to the running manager, so it must not be used after the Reset near
    // the end.
    IAchievementsPlatform& platform = AchievementsManager::instance()->Platform();
    EXPECT_FALSE(platform.GetAchievement(Row("achiv_driving")).isUnlocked) << "49 of 50 steps";
    EXPECT_FALSE(log.Contains("Achievement achiv_driving granted"));
    service.IncrementBy("achiv_driving", 1);
    EXPECT_TRUE(platform.GetAchievement(Row("achiv_driving")).isUnlocked);
    EXPECT_TRUE(log.Contains("Achievement achiv_driving granted"));

    // One step of 12 jumps over 10, so completion has to test for at least the steps, not for
    // exactly that number.
    service.IncrementBy("achiv_form", 12);  // past its 10 steps at once
    EXPECT_TRUE(platform.GetAchievement(Row("achiv_form")).isUnlocked);

    // A capture sees lines from its construction on, so the two grants above are not in this one.
    engine::LogCapture later;
    service.IncrementBy("achiv_driving", 5);
    // The row has 0 steps, so a bare "count >= steps" would unlock it here; the service has to
    // leave such rows out.
    service.IncrementBy("achiv_field", 5);  // a one-step row is not completed by counting
    EXPECT_FALSE(later.Contains("granted")) << "an unlocked one is not granted again";
    EXPECT_FALSE(platform.GetAchievement(Row("achiv_field")).isUnlocked);
    // Kept across starts like any unlock.
    AchievementsManager::Reset();
    EXPECT_TRUE(Started()->GetAchievement(Row("achiv_driving")).isUnlocked);
}

TEST(AchievementsManager, EveryUnlockAndIncrementIsMirroredToAnalyticsAndASecondStartIsReported) {
    // Declared before the client so that it is destroyed after it and is still there while the
    // client exists.
    LoopbackCollector collector;
    AnalyticsClient client(collector.Url("/collect"), "1.0a");
    AnalyticsClient::SetInstance(&client);
    engine::LogCapture log;
    AchievementsManager::CustomStart(true);
    // A second start without a Reset in between is reported in the log and does not throw.
    AchievementsManager::CustomStart(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "this is error check me AchievementsManager30"));
    AchievementsService service;
    EXPECT_TRUE(service.Has("achiv_field"));
    EXPECT_FALSE(service.Has("achiv_nothing"));
    service.Unlock("achiv_field");
    service.Unlock("achiv_field");  // mirrored again: the mirror does not look at the record
    service.IncrementBy("achiv_driving", 7);
    service.Unlock("achiv_nothing");  // no row: nothing at all
    EXPECT_TRUE(log.Contains("-- Achivemement achiv_field unlocked"));
    auto posts = collector.Posts();
    // The client is a local of this test; the global pointer to it has to be cleared before it
    // goes out of scope.
    AnalyticsClient::SetInstance(nullptr);
    AchievementsManager::Reset();
    // Each event is its own post, sent side by side: compared without order.
    std::vector<std::string> events;
    for (const auto& post : posts) {
        auto e = nlohmann::json::parse(post.body);
        events.push_back(e["category"].get<std::string>() + "|" + e["action"].get<std::string>() + "|" +
                         e["label"].get<std::string>() + "|" + std::to_string(e["value"].get<int64_t>()));
    }
    std::sort(events.begin(), events.end());
    // An unlock carries the value 1 and an increment its amount, here 7. The list is written in
    // sorted order to match the sorted events.
    EXPECT_EQ(events, (std::vector<std::string>{"Achievements|Increment|achiv_driving|7",
                                                "Achievements|Unlock|achiv_field|1",
                                                "Achievements|Unlock|achiv_field|1"}));
}

TEST(GaTrackingWrapper, WithoutABackEndItSaysSoAndWithoutAClientSendsNothing) {
    engine::LogCapture log;
    GaTrackingWrapper empty(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "impl is null this is problem try fix"));
    empty.Unlock(Row("achiv_field"));  // no back-end, no client: nothing, no crash
    // With no back-end the queries fall back to plain defaults, false and an empty list.
    EXPECT_FALSE(empty.WasLogged());
    EXPECT_TRUE(empty.GetAllAchievements().empty());
}

}  // namespace
