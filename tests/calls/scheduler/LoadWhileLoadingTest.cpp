// Reading the listed calls while the city loads: only files the packaged
// index lists are read, one list catalogued per frame, and a file read then
// is not read again by a later load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/Paths.h"
#include "engine/core/Routine.h"
#include "foundation/assets/TmpTextResorces.h"
#include "incidents/catalogue/IncidentType.h"
#include "tests/calls/CallsTestSupport.h"

namespace {

namespace fs = std::filesystem;

class LoadWhileLoadingTest : public CallsTest {
protected:
    void SetUp() override {
        CallsTest::SetUp();
        // The process id keeps runs at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("calls-loading-" + std::to_string(::getpid()));
        fs::create_directories(root / "data" / "Calls" / "c_listed");
        fs::create_directories(root / "data" / "Calls" / "c_unlisted");
        fs::create_directories(root / "user");
        Write("data/Calls/c_listed/c_listed.xml",
              "<data><incident id=\"c_listed\" properties=\"callLevel=0;\"/></data>");
        Write("data/Calls/c_unlisted/c_unlisted.xml", "<data><incident id=\"c_unlisted\"/></data>");
        // After C++ escaping the file holds double backslashes, which JSON reads as single ones:
        // Calls\c_listed\c_listed.xml. The load must match that to a path with forward slashes.
        // c_unlisted is on disk but left out here.
        Write("data/TmpTextResorces.json",
              "{\"fileInStreamingAssets\": [\"Calls\\\\c_listed\\\\c_listed.xml\"], "
              "\"allCallsIdsAllCallsIds\": [\"c_listed\"]}");
        // The paths must point at the temporary data before the index is reset and the scheduler
        // is built, or either could work from the earlier ones.
        ASSERT_TRUE(engine::Paths::Configure((root / "user").string(), (root / "data").string()));
        TmpTextResorces::Reset();
        scheduler = std::make_shared<ScenarioConversations>(QuorvaneExpressions::EMPTY_FUNC_LIB());
        log.Clear();
    }
    void TearDown() override {
        engine::Paths::Reset();
        TmpTextResorces::Reset();
        CallsTest::TearDown();
        // With an error code, remove_all does not throw if the folder cannot be removed, so
        // cleaning up cannot fail a test.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // It creates no folders, so SetUp makes them first.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }

    fs::path root;
};

TEST_F(LoadWhileLoadingTest, ListedFilesAreReadOnceAndOthersAreReported) {
    engine::RoutineRunnerForTests runner;
    runner.Start(scheduler->LoadAllCallLoadAll({"c_listed", "c_unlisted"}));
    EXPECT_TRUE(log.Contains("StartLoading LoadAllCallLoadAll"));
    // Start already runs the routine up to its first wait: the opening log line is there, the
    // catalogue entry is not.
    EXPECT_EQ(scheduler->allConversations.count("c_listed"), 0u) << "catalogued on a later frame";
    runner.RunToEnd();
    EXPECT_TRUE(log.Contains("End LoadAllCallLoadAll"));
    const std::string folder = ScenarioConversations::GetConversationPath("c_listed", "Calls");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Trying load bu Fail LoadAllCallLoadAll dpath=" +
                                                          ScenarioConversations::GetConversationPath("c_unlisted", "Calls") +
                                                          "c_unlisted.xml"));
    ASSERT_EQ(scheduler->allConversations.count("c_listed"), 1u);
    EXPECT_EQ(scheduler->allConversations.at("c_listed")->loadPath, folder);
    EXPECT_EQ(scheduler->allConversations.at("c_listed")->callLevel, 0);
    EXPECT_EQ(scheduler->allConversations.count("c_unlisted"), 0u);
    // Only paths that were really read are remembered, and this is what the forced load below is
    // checked against.
    EXPECT_EQ(scheduler->listDPath, std::vector<std::string>{folder + "c_listed.xml"});

    // A forced load of a call read while loading is skipped.
    log.Clear();
    EXPECT_EQ(scheduler->TryToLoadConversation("c_listed", folder, true), "");
    EXPECT_TRUE(log.Contains("Alredy Load call in LoadingScene"));
    EXPECT_FALSE(log.Contains("Reading conv from"));
}

}  // namespace
