/*
 * Checks that log lines reach a capture under their level, that chatty output follows its switch,
 * and that lines written by several threads at once are all counted.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace engine;

TEST(Log, CaptureSeesLevelsAndChattySwitch) {
    LogCapture cap;
    Log::Info("hello");
    Log::Warning("careful");
    Log::Error("broken");
    Log::SetChattyEnabled(false);
    Log::Chatty("noise");
    Log::SetChattyEnabled(true);
    Log::Chatty("wanted noise");
    Log::SetChattyEnabled(false);

    // The two are "hello" and "wanted noise": a chatty line counts as Info, and the one sent while
    // the switch was off is dropped.
    EXPECT_EQ(cap.Count(LogLevel::Info), 2u);
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "broken"));
    EXPECT_FALSE(cap.Contains("noise\n"));
    EXPECT_FALSE(cap.Contains(LogLevel::Info, "careful"));
    EXPECT_TRUE(cap.Contains("wanted noise"));
}

TEST(Log, ConcurrentWritersLoseNothing) {
    LogCapture cap;
    Log::SetStdoutEnabled(false);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 250; ++i) Log::Info("line");
        });
    for (auto& th : threads) th.join();
    Log::SetStdoutEnabled(true);
    EXPECT_EQ(cap.Count(LogLevel::Info), 1000u);
}
