/*
 * Checks how Paths picks the default user and data folders, and how Configure accepts or refuses a
 * pair of them. The tests change environment variables and build real folder trees under the
 * system's temporary folder. Both the environment and the configured paths belong to the whole
 * process, so the variables are put back after each block.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Paths.h"
#include "engine/log/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one test and puts the old value back.
struct EnvVar {
    std::string name;
    std::string old;
    // Tells a variable that was unset from one set to an empty value, so the destructor can
    // restore either.
    bool had;
    EnvVar(std::string n, const char* value) : name(std::move(n)) {
        // The old value is copied into a string before setenv runs, as the pointer from getenv may
        // not survive the change.
        const char* o = std::getenv(name.c_str());
        had = o != nullptr;
        if (had) old = o;
        if (value) setenv(name.c_str(), value, 1);
        else unsetenv(name.c_str());
    }
    ~EnvVar() {
        if (had) setenv(name.c_str(), old.c_str(), 1);
        else unsetenv(name.c_str());
    }
};

// Clears leftovers but does not create the folder; each test makes the parts it needs. The process
// id keeps parallel runs apart.
fs::path TempDir(const char* name) {
    fs::path p = fs::temp_directory_path() / (std::string("controlroom-paths-") + name + "-" +
                                              std::to_string(::getpid()));
    fs::remove_all(p);
    return p;
}

}  // namespace

TEST(Paths, DefaultUserFolderFollowsXdg) {
    {
        EnvVar xdg("XDG_DATA_HOME", "/xdg/data/");
        EXPECT_EQ(Paths::DefaultUserDir(), "/xdg/data/controlroom");
    }
    {
        // A relative XDG_DATA_HOME is ignored, so the folder under HOME is used as if the variable
        // were unset.
        EnvVar xdg("XDG_DATA_HOME", "relative/ignored");
        EnvVar home("HOME", "/home/player");
        EXPECT_EQ(Paths::DefaultUserDir(), "/home/player/.local/share/controlroom");
    }
    {
        EnvVar xdg("XDG_DATA_HOME", nullptr);
        EnvVar home("HOME", "/home/player");
        EXPECT_EQ(Paths::DefaultUserDir(), "/home/player/.local/share/controlroom");
    }
}

TEST(Paths, ConfigureMakesTheUserFolderAndChecksTheDataFolder) {
    fs::path root = TempDir("configure");
    fs::path data = root / "data";
    fs::create_directories(data);
    fs::path user = root / "deep" / "user";

    // The user folder and its parent "deep" do not exist yet, and the trailing slash must be gone
    // from the stored path.
    ASSERT_TRUE(Paths::Configure(user.string() + "/", data.string()));
    EXPECT_TRUE(fs::is_directory(user));
    EXPECT_EQ(Paths::UserDir(), user.string());
    EXPECT_EQ(Paths::DataDir(), data.string());

    LogCapture log;
    // The user folder is valid here, so the refusal can only come from the missing data folder.
    EXPECT_FALSE(Paths::Configure(user.string(), (root / "missing").string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "does not exist"));
    EXPECT_EQ(Paths::DataDir(), data.string()) << "a refused configuration changes nothing";

    // A file where the user folder should be.
    std::FILE* f = std::fopen((root / "file").c_str(), "w");
    std::fclose(f);
    EXPECT_FALSE(Paths::Configure((root / "file").string(), data.string()));
    fs::remove_all(root);
}

TEST(Paths, InstalledDataWinsOverTheSourceTree) {
    fs::path root = TempDir("installed");
    fs::create_directories(root / "bin");
    fs::create_directories(root / "share" / "controlroom" / "data");
    std::FILE* f = std::fopen((root / "bin" / "controlroom").c_str(), "w");
    std::fclose(f);
    // The data is found from the executable's place: bin/controlroom leads to
    // share/controlroom/data under the same root. The expected root is canonical because the
    // temporary folder may itself be reached through a symbolic link.
    EXPECT_EQ(Paths::DefaultDataDir((root / "bin" / "controlroom").string()),
              fs::canonical(root).string() + "/share/controlroom/data");
    EXPECT_EQ(Paths::DefaultDataDir(""), fs::path(CONTROLROOM_DATA_DIR).lexically_normal().string());
    fs::remove_all(root);
}
