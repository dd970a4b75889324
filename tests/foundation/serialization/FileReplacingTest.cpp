/*
 * Checks the writer that replaces a file whole, the test that recognises its temporary files by
 * name, and the cleanup that removes those left by processes that have ended. All three depend on
 * one name form: the target's name, then .tmp, a process id and an optional underscore with a
 * number. The cleanup test plants files that match and files that miss the form in one respect,
 * then compares what is left on disk.
 */
#include "foundation/serialization/FileReplacing.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/testing/TemporaryFolder.h"
#include "engine/log/Log.h"

namespace fs = std::filesystem;

namespace {

// Above the kernel's largest process id: no process can run with it.
constexpr const char* kGonePid = "99999999";

// The stream is a temporary that closes at the end of its statement, so the text is on disk when
// this returns. Parent folders come first because a stream does not create them.
void Plant(const fs::path& path, const std::string& text = "x") {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A missing file reads as empty text, so a file that was wrongly removed fails the comparison with
// its planted text.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(FileReplacingTest, TemporaryNamesAreTheWritersOwnOnly) {
    // The digits must make a process id above zero, with at most one numbered suffix running to
    // the end of the name: tmp12_0 passes, tmp12_3_4 does not.
    struct Case {
        const char* name;
        bool temporary;
        long pid;
    } cases[] = {
        {"killme.json.tmp26987", true, 26987},          // earlier builds' form
        {"killme.info.json.tmp28074_3", true, 28074},   // this writer's form
        {"playerConfig.json.tmp12_0", true, 12},
        {".tmp123", false, 0},                           // no file it stood for
        {"save.json.tmp", false, 0},
        {"save.json.tmp12x", false, 0},
        {"save.json.tmp12_", false, 0},
        {"save.json.tmp12_3_4", false, 0},
        {"save.json.tmp_3", false, 0},
        {"save.json.tmp0", false, 0},
        {"save.tmp12.json", false, 0},
        {"notes.txt", false, 0},
    };
    for (const Case& c : cases) {
        long pid = 0;
        EXPECT_EQ(IsTemporaryFileName(c.name, &pid), c.temporary) << c.name;
        // The process id is compared only for accepted names; for the others nothing is required
        // of it.
        if (c.temporary) {
            EXPECT_EQ(pid, c.pid) << c.name;
        }
    }
}

// Only the temporary files of processes that are gone go; the player's files,
// look-alikes, a running process's temporary file and a link stay.
TEST(FileReplacingTest, LeftTemporaryFilesOfGoneProcessesAreRemovedAndNothingElse) {
    engine::testing::TemporaryFolder temporary("left-temps");
    const fs::path user = temporary.path() / "user";
    // The += joins the id to the file name without a separator. The name matches the temporary
    // form but lies outside the cleaned folder, so only following the link could endanger it.
    const fs::path outside = temporary.path() / "outside.json.tmp" += kGonePid;
    const std::vector<fs::path> gone = {
        user / "Saves" / (std::string("killme.json.tmp") + kGonePid),
        user / "Saves" / (std::string("killme.info.json.tmp") + kGonePid + "_3"),
        user / "Config" / (std::string("playerConfig.json.tmp") + kGonePid + "_0"),
        user / (std::string("AchivData.xml.tmp") + kGonePid),
    };
    const std::vector<fs::path> kept = {
        user / "Saves" / "killme.json",
        user / "Saves" / "killme.info.json",
        user / "Saves" / "notes.txt",
        user / "Saves" / (std::string("copy.json.tmp") + kGonePid + ".bak"),
        user / "Saves" / "own.json.tmpabc",
        user / "Saves" / ("mine.json.tmp" + std::to_string(::getpid()) + "_1"),
        user / "Saves" / "init.json.tmp1",  // process 1 always runs
    };
    for (const fs::path& p : gone) Plant(p);
    for (const fs::path& p : kept) Plant(p, "player's");
    Plant(outside, "outside");
    fs::create_symlink(outside, user / "Saves" / (std::string("link.json.tmp") + kGonePid));
    // A folder with a matching name must stay too, since the cleanup is for files.
    fs::create_directories(user / "Saves" / (std::string("folder.json.tmp") + kGonePid));

    engine::LogCapture log;
    // The count covers files directly in the folder as well as in Saves and Config, so the search
    // goes into subfolders.
    EXPECT_EQ(RemoveLeftTemporaryFiles(user.string()), gone.size());
    for (const fs::path& p : gone) EXPECT_FALSE(fs::exists(p)) << p;
    for (const fs::path& p : kept) EXPECT_EQ(Read(p), "player's") << p;
    EXPECT_TRUE(fs::is_symlink(user / "Saves" / (std::string("link.json.tmp") + kGonePid)));
    EXPECT_EQ(Read(outside), "outside");
    EXPECT_TRUE(fs::is_directory(user / "Saves" / (std::string("folder.json.tmp") + kGonePid)));
    EXPECT_TRUE(log.Contains("left by an interrupted write"));

    // A folder that does not exist counts as nothing to clean.
    EXPECT_EQ(RemoveLeftTemporaryFiles((user / "missing").string()), 0u);
}

// A file replaced whole: the new text, its mode, and no temporary file beside it.
TEST(FileReplacingTest, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    engine::testing::TemporaryFolder temporary("replace");
    const fs::path path = temporary.path() / "save.json";
    Plant(path, "old");
    std::string error;
    ASSERT_TRUE(WriteFileReplacing(path.string(), "new text", 0600, &error)) << error;
    EXPECT_EQ(Read(path), "new text");
    // The mode comes from the 0600 argument, not from the file that was replaced.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temporary.path())) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"save.json"});

    int errorNumber = 0;
    // The writer does not create missing parent folders; the system's error number is handed back
    // beside the text.
    EXPECT_FALSE(WriteFileReplacing((temporary.path() / "no" / "folder.json").string(), "x", 0644, &error,
                                    &errorNumber));
    EXPECT_EQ(errorNumber, ENOENT);
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    EXPECT_FALSE(WriteFileReplacing("", "x", 0644, &error));
}

}  // namespace
