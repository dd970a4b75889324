// The file of a duty's orders: what is written reads back the same, a file
// that does not read is refused with its line, and the file's name cannot
// leave the per-user folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "model/duty/Order.h"
#include "tests/model/TemporaryPaths.h"
#include "units/replay/OrderRecording.h"

namespace {

std::vector<RecordedOrder> Sample() {
    RecordedOrder select;
    select.time = 12.5f;
    select.kind = 0;
    select.flags = 0x180;
    select.units = {"Unit 7"};
    RecordedOrder toScene;
    // A time no short decimal writes exactly.
    toScene.time = 1.0f / 3.0f;
    toScene.time += 40.0f;
    toScene.kind = 2;
    toScene.when = 2;
    toScene.flags = 0xfff;
    toScene.position = {-1234.56789f, 0.25f, 98765.4f};
    toScene.scene = "rep_car_theft";
    toScene.aarKey = "aar.key";
    toScene.units = {"Unit 7", "Fire\tcrew 2"};
    RecordedOrder deselectAll;
    deselectAll.time = 40.5f;
    RecordedOrder chase;
    chase.time = 41;
    chase.kind = 12;
    chase.target = "Mr Runaway";
    chase.units = {"Unit 7"};
    return {select, toScene, deselectAll, chase};
}

TEST(OrderRecordingTest, WrittenOrdersReadBackTheSame) {
    const std::vector<RecordedOrder> orders = Sample();
    std::string error;
    const auto read = OrderRecording::Parse(OrderRecording::Format(orders), &error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->size(), orders.size());
    for (std::size_t i = 0; i < orders.size(); ++i) {
        SCOPED_TRACE(i);
        const RecordedOrder& a = orders[i];
        const RecordedOrder& b = (*read)[i];
        EXPECT_EQ(a.time, b.time);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.when, b.when);
        EXPECT_EQ(a.flags, b.flags);
        EXPECT_EQ(a.position.x, b.position.x);
        EXPECT_EQ(a.position.y, b.position.y);
        EXPECT_EQ(a.position.z, b.position.z);
        EXPECT_EQ(a.scene, b.scene);
        EXPECT_EQ(a.dispatcher, b.dispatcher);
        EXPECT_EQ(a.aarKey, b.aarKey);
        EXPECT_EQ(a.target, b.target);
        // A tab inside a name would split the line: it is written as a space.
        std::vector<std::string> names = a.units;
        for (std::string& n : names)
            for (char& c : n)
                if (c == '\t') c = ' ';
        EXPECT_EQ(names, b.units);
    }
}

TEST(OrderRecordingTest, AFileThatDoesNotReadIsRefusedWithItsLine) {
    const std::string good = "1\t2\t0\t0\t0\t0\t0\tscene\t-\t-\tUnit 1\n";
    struct Case {
        const char* what;
        std::string text;
        const char* line;
    };
    const Case cases[] = {
        {"too few fields", good + "2\t2\t0\t0\t0\t0\t0\tscene\n", "line 2"},
        {"a time that is no number", "x\t2\t0\t0\t0\t0\t0\t-\t-\t-\n", "line 1"},
        {"a number with trailing text", "1s\t2\t0\t0\t0\t0\t0\t-\t-\t-\n", "line 1"},
        {"an unknown kind", "1\t13\t0\t0\t0\t0\t0\t-\t-\t-\n", "line 1"},
        {"a negative kind", "1\t-1\t0\t0\t0\t0\t0\t-\t-\t-\n", "line 1"},
        {"an unknown timing", "1\t2\t3\t0\t0\t0\t0\t-\t-\t-\n", "line 1"},
        {"an unknown flag", "1\t2\t0\t4096\t0\t0\t0\t-\t-\t-\n", "line 1"},
        {"a negative time", "-1\t2\t0\t0\t0\t0\t0\t-\t-\t-\n", "line 1"},
        {"an order earlier than the one above", good + "0.5\t2\t0\t0\t0\t0\t0\t-\t-\t-\n", "line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(OrderRecording::Parse(c.text, &error));
        EXPECT_NE(error.find(c.line), std::string::npos) << error;
    }
    std::string error;
    const auto empty = OrderRecording::Parse("\n\r\n", &error);
    ASSERT_TRUE(empty) << error;
    EXPECT_TRUE(empty->empty());
}

// A file written before orders had a target has no first line and one field
// less: its orders read as they were written, the squad names after the
// report key; the current form reads its target from that place.
TEST(OrderRecordingTest, AFileOfTheFirstFormReadsAsBefore) {
    struct Case {
        const char* what;
        std::string text;
        std::string target;
        std::vector<std::string> units;
    };
    const Case cases[] = {
        {"the first form", "3.5\t2\t0\t1\t0\t0\t0\tscene\t-\taar\tUnit 1\tUnit 2\n", "", {"Unit 1", "Unit 2"}},
        {"the current form", "#orders 2\n3.5\t12\t0\t1\t0\t0\t0\t-\t-\t-\tUnit 1\tUnit 2\n", "Unit 1", {"Unit 2"}},
        {"the current form without a target", "#orders 2\r\n3.5\t2\t0\t1\t0\t0\t0\tscene\t-\taar\t-\tUnit 2\r\n", "",
         {"Unit 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto read = OrderRecording::Parse(c.text, &error);
        ASSERT_TRUE(read) << error;
        ASSERT_EQ(read->size(), 1u);
        EXPECT_EQ(read->front().time, 3.5f);
        EXPECT_EQ(read->front().target, c.target);
        EXPECT_EQ(read->front().units, c.units);
    }
    // The first form's line has ten fields before its squads: the current
    // form needs eleven.
    std::string error;
    EXPECT_FALSE(OrderRecording::Parse("#orders 2\n1\t2\t0\t0\t0\t0\t0\t-\t-\t-\n", &error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

TEST(OrderRecordingTest, OnlyAPlainNameNamesAFile) {
    for (const char* name : {"", "../x", "a/b", "a b", ".hidden", "x\\y"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(OrderRecording::FileOf(name), std::runtime_error);
    }
}

// Kept orders written under a name read back from the per-user Orders
// folder; a missing file, a file that does not read, a folder that cannot be
// made and a game without a per-user folder each fail with their reason.
TEST(OrderRecordingTest, TheFileIsWrittenAndReadInThePerUserFolder) {
    TemporaryPaths paths("order-recording");
    ASSERT_TRUE(paths.configured);
    OrderRecording::Reset();
    Order move;
    move.position = {1, 2, 3};
    OrderRecording::Record(move, {"Unit 3"}, 7.25f);
    OrderRecording::Save("duty");
    EXPECT_TRUE(std::filesystem::exists(paths.user / "Orders" / "duty.txt"));
    const std::vector<RecordedOrder> read = OrderRecording::Load("duty");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].time, 7.25f);
    EXPECT_EQ(read[0].units, std::vector<std::string>{"Unit 3"});
    OrderRecording::Reset();

    auto failsWith = [](auto run, const std::string& reason) {
        try {
            run();
            ADD_FAILURE() << "no failure, expected: " << reason;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    };
    failsWith([] { OrderRecording::Load("missing"); }, "cannot read the orders of");
    std::ofstream(paths.user / "Orders" / "broken.txt") << "not an order\n";
    failsWith([] { OrderRecording::Load("broken"); }, "line 1 is not an order");
    std::filesystem::remove_all(paths.user / "Orders");
    std::ofstream(paths.user / "Orders") << "a file where the folder goes";
    failsWith([] { OrderRecording::Save("duty"); }, "cannot make the folder of");
    engine::Paths::Reset();
    failsWith([] { OrderRecording::Save("duty"); }, "no per-user folder");
}

}  // namespace
