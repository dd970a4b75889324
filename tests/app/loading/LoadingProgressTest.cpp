/*
 * Tests the loading progress that loaders report and the main thread reads. Percent and stage are
 * process-wide and move together: a report with a percent counts only if it is greater than the
 * current one, while a stage reported alone always replaces the stage.
 */
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/loading/LoadingProgress.h"

namespace {

class LoadingProgressTest : public ::testing::Test {
protected:
    // The progress is static, so a value left by one test would make the next one's lower reports
    // vanish.
    void SetUp() override { LoadingProgress::Reset(); }
    void TearDown() override { LoadingProgress::Reset(); }
};

// A report is compared before it is capped: 250 shows as 100, and 101 still beats that 100, so its
// stage is taken.
TEST_F(LoadingProgressTest, OnlyAGreaterPercentChangesPercentAndStage) {
    struct Case {
        const char* stage;
        float report;
        float percent;
        const char* shown;
    };
    // Each report follows the previous ones.
    const Case cases[] = {
        {"a", 30, 30, "a"},   {"equal", 30, 30, "a"},   {"lower", 10, 30, "a"}, {"negative", -5, 30, "a"},
        {"b", 30.5f, 30.5f, "b"}, {"c", 250, 100, "c"}, {"above", 101, 100, "above"},
    };
    for (const Case& c : cases) {
        LoadingProgress::SetProgress(c.stage, c.report);
        EXPECT_FLOAT_EQ(LoadingProgress::Percent(), c.percent) << c.stage;
        EXPECT_EQ(LoadingProgress::Stage(), c.shown) << c.stage;
    }
}

TEST_F(LoadingProgressTest, StageOnlyReportAndResetClearEverything) {
    LoadingProgress::SetProgress("Roads", 40);
    LoadingProgress::SetProgress("Waiting for tiles");
    EXPECT_EQ(LoadingProgress::Stage(), "Waiting for tiles");
    EXPECT_FLOAT_EQ(LoadingProgress::Percent(), 40);
    LoadingProgress::SetDownloadFailed(true);
    LoadingProgress::Reset();
    EXPECT_EQ(LoadingProgress::Stage(), "");
    EXPECT_FLOAT_EQ(LoadingProgress::Percent(), 0);
    EXPECT_FALSE(LoadingProgress::DownloadFailed());
    LoadingProgress::SetProgress("After reset", 5);
    EXPECT_FLOAT_EQ(LoadingProgress::Percent(), 5);
}

// Eight loaders report interleaved rising percents while the main thread
// reads: the percent it sees never falls, and the stage always names the
// percent it came with.
TEST_F(LoadingProgressTest, StaysMonotoneWithEightWriterThreads) {
    constexpr int kWriters = 8;
    constexpr int kReports = 2000;
    std::atomic<bool> go{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kReports; ++i) {
                // The writers' values interleave and rise from 0 to 99: the last is (1999 * 8 + 7)
                // * 100 / 16000 = 99, reported as 99.5, which ends the reading loop.
                const int percent = (i * kWriters + w) * 100 / (kReports * kWriters);
                LoadingProgress::SetProgress("p" + std::to_string(percent), static_cast<float>(percent) + 0.5f);
            }
        });
    }
    go = true;
    float last = 0;
    int fell = 0, staleStage = 0;
    while (last < 99.5f) {
        float percent = LoadingProgress::Percent();
        if (percent < last) ++fell;
        last = std::max(last, percent);
        // The stage is read before the percent it is compared with. As the percent never falls,
        // the later reading must be at least the stage's own; the opposite order would count
        // ordinary progress as an error.
        std::string stage = LoadingProgress::Stage();
        if (!stage.empty() && static_cast<float>(std::stoi(stage.substr(1))) + 0.5f > LoadingProgress::Percent())
            ++staleStage;
    }
    for (auto& t : writers) t.join();
    EXPECT_EQ(fell, 0);
    EXPECT_EQ(staleStage, 0);
    EXPECT_FLOAT_EQ(LoadingProgress::Percent(), 99.5f);
    EXPECT_EQ(LoadingProgress::Stage(), "p99");
}

}  // namespace
