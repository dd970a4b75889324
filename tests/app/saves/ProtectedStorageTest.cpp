/*
 * Checks that the file storage keeps values across instances, holds its file and folder to
 * owner-only access, and survives a damaged file. Each test works in a temporary user folder.
 */
#include "app/saves/ProtectedStorage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/app/ConfigTestSupport.h"
#include "engine/log/Log.h"

namespace {

unsigned ModeOf(const std::string& path) {
    struct stat st {};
    // The mask drops the file type bits. A missing file gives 0, so it fails a comparison with
    // 0600 or 0700.
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

TEST(ProtectedStorageTest, ValuesPersistInAFileOnlyTheOwnerMayRead) {
    TempUserFolder user;
    const std::string path = user / "Protected/credentials.json";
    {
        FileProtectedStorage storage(path);
        EXPECT_FALSE(storage.Get("a").has_value());
        EXPECT_TRUE(storage.Set("a", "value-a"));
        EXPECT_TRUE(storage.Set("b", "value-b"));
        EXPECT_TRUE(storage.Set("b", ""));  // empty removes
    }
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(ModeOf(user / "Protected"), 0700u);
    // The first instance is gone by now, so these values must come from disk.
    FileProtectedStorage reread(path);
    EXPECT_EQ(reread.Get("a"), "value-a");
    EXPECT_FALSE(reread.Get("b").has_value());
}

TEST(ProtectedStorageTest, NothingIsWrittenUntilAValueChanges) {
    TempUserFolder user;
    FileProtectedStorage storage(user / "Protected/credentials.json");
    // Removing an absent key succeeds but changes nothing, so not even the folder is made.
    EXPECT_TRUE(storage.Set("a", ""));
    EXPECT_TRUE(FilesBelow(user.path()).empty());
}

TEST(ProtectedStorageTest, WidenedModeIsNarrowedAndBrokenFileStartsEmpty) {
    TempUserFolder user;
    const std::string path = user / "credentials.json";
    WriteText(path, R"({"a": "value-a"})");
    ::chmod(path.c_str(), 0644);
    engine::LogCapture log;
    {
        FileProtectedStorage storage(path);
        EXPECT_EQ(storage.Get("a"), "value-a");
    }
    EXPECT_EQ(ModeOf(path), 0600u);

    // The JSON breaks off inside a string, so it cannot be parsed.
    WriteText(path, R"({"a": "value-)");
    FileProtectedStorage broken(path);
    EXPECT_FALSE(broken.Get("a").has_value());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Protected storage is unreadable"));
    // Stored values must not leak into the log, not even through a parse error.
    for (const auto& r : log.Records()) EXPECT_EQ(r.message.find("value-"), std::string::npos);
}

}  // namespace
