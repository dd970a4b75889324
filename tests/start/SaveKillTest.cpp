// The game killed (SIGKILL) in the middle of a write, at points spread over
// each of its writes: the foreground save, the background save, the duty's
// autosave, the career progress and the configuration. Each kill is a child
// process (this test binary started again) that writes the newer state and is
// stopped by the writer itself at its Nth step (CONTROLROOM_WRITE_KILL_AT),
// never at a time. Then the next start's clean-up runs and the folder is read
// as the next start reads it: the last complete state (the one before the
// write, or the written one once its file was renamed), whole, with its
// statistics, and no temporary file left.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/saves/SaveWriter.h"
#include "app/config/Config.h"
#include "engine/core/Paths.h"
#include "engine/core/testing/TemporaryFolder.h"
#include "engine/log/Log.h"
#include "foundation/serialization/FileReplacing.h"
#include "foundation/serialization/Serializer.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelSettings.h"
#include "model/game/ProgressData.h"
#include "SaveFolderFixture.h"
#include "start/DutyPlatform.h"
#include "start/GameSaves.h"

// POSIX leaves this declaration to the program. RunChild copies the list to build the child's
// environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The variable's value is the kind's number, a space and the user folder, such as "2 /tmp/x/run".
// Its mere presence turns a process of this binary into the child.
constexpr const char* kJob = "CONTROLROOM_SAVE_KILL_JOB";
constexpr const char* kSave = "Save_kill";
// With five kinds, 40 kills each give the 200 runs counted at the end. It must stay above 1, since
// the spread of the kill steps divides by kRunsPerKind - 1.
constexpr int kRunsPerKind = 40;

// Travels to the child as its number and is cast back there. Both sides are the same binary, so
// the order of the values is free.
enum class Kind { Save, Background, Autosave, Progress, Config };
const char* Name(Kind kind) {
    switch (kind) {
        case Kind::Save: return "save";
        case Kind::Background: return "background";
        case Kind::Autosave: return "autosave";
        case Kind::Progress: return "progress";
        case Kind::Config: return "config";
    }
    return "?";
}

// A game of `duty` duties, its money and each duty's statistics telling them apart.
std::shared_ptr<LevelData> GameAt(int duty) {
    // Duty 7 gives 7000 in money and penalties 700 to 706, duty 8 gives 8000 and 800 to 807. No
    // value is shared, so a file mixing the two states cannot match either.
    std::shared_ptr<LevelData> game = MakeGame(duty);
    game->SetMoney(1000 * duty);
    for (int i = 0; i < duty; ++i) {
        auto statistics = std::make_shared<Statistics>();
        statistics->SetOvertimePenalty(100 * duty + i);
        game->dutiesStatistics.push_back(statistics);
    }
    return game;
}

// Compares just what GameAt varies: duty, money and the penalty of each duty.
bool SameGame(const LevelData& a, const LevelData& b) {
    // The sizes are compared here so that the loop can index both lists by the length of the
    // first.
    if (a.dutyNumber != b.dutyNumber || a.Money() != b.Money() || a.dutiesStatistics.size() != b.dutiesStatistics.size())
        return false;
    for (std::size_t i = 0; i < a.dutiesStatistics.size(); ++i)
        if (!a.dutiesStatistics[i] || !b.dutiesStatistics[i] ||
            a.dutiesStatistics[i]->OvertimePenalty() != b.dutiesStatistics[i]->OvertimePenalty())
            return false;
    return true;
}

// A static, because GameSaves::menu keeps a bare pointer to it between UseFolder and LeaveFolder.
FakeSaveMenu& Menu() {
    static FakeSaveMenu menu;
    return menu;
}

// The provider set by UseFolder looks here at each call, so WriteState can change the game after
// the folder is in use.
std::shared_ptr<LevelData>& CurrentGame() {
    static std::shared_ptr<LevelData> game;
    return game;
}

// The per-user folder as the game and its configuration see it.
void UseFolder(const std::string& user) {
    // Called by the parent, to make the older state and to read the results, and by the child
    // before it writes. The lambda for the user folder holds its own copy of the path, since it
    // outlives this call. The Config environment set here is not undone by LeaveFolder; the test
    // gives it back at its end.
    engine::Paths::Configure(user, CONTROLROOM_DATA_DIR);
    ModelSettings::Source() = [] { return ModelSettings{}; };
    LevelDataHelper::levelDataProvider() = [] { return CurrentGame(); };
    GameSaves::menu = &Menu();
    ConfigEnvironment& env = Config::Environment();
    env.userDataFolder = [user] { return user; };
    env.dataFolder = [] { return std::string(CONTROLROOM_DATA_DIR); };
    env.defaultLanguage = [] { return std::string("en-US"); };
}

void LeaveFolder() {
    // Queued saves have to finish first, while the folder, the menu and the providers are still in
    // place.
    SaveWriter::Wait();
    GameSaves::menu = nullptr;
    LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
    ModelSettings::Source() = nullptr;
    engine::Paths::Reset();
}

std::string ProgressPath() { return GameSaves::GetSaveDirectory() + "/" + GameSaves::GetGlobalProgressName(); }
std::string PlayerConfigPath(const std::string& user) { return user + "/Config/playerConfig.json"; }

// Writes state `duty` (or, for the progress and configuration, the older or
// the newer one) of the kind into the folder in use.
void WriteState(Kind kind, bool newer) {
    // Duty 7 is the older state and duty 8 the newer one; StartsAgainWith builds the same two
    // games to compare with.
    CurrentGame() = GameAt(newer ? 8 : 7);
    switch (kind) {
        case Kind::Save: GameSaves::Save(kSave, false, "mine"); break;
        case Kind::Background:
            // Returns before the file is sure to be written, so the wait makes the state complete
            // on disk when WriteState returns.
            GameSaves::SaveInBackground(kSave, false, "mine");
            SaveWriter::Wait();
            break;
        case Kind::Autosave:
            DutyPlatform::WriteAutosave(*CurrentGame());
            SaveWriter::Wait();
            break;
        case Kind::Progress: {
            ProgressData progress;
            progress.Unlock(newer ? LevelDataCareerStage::PRINCIPAL : LevelDataCareerStage::SENIOR);
            GameSaves::SaveGlobalProgress(progress);
            break;
        }
        case Kind::Config:
            // Reads the configuration of the folder now in use, so that nothing kept from an
            // earlier folder is written into this one.
            Config::instance().Reload();
            // True in the older state and false in the newer one, the two texts StartsAgainWith
            // looks for.
            Config::instance().playerConfig.wasCleanExit = !newer;
            Config::instance().SavePlayerConfig();
            break;
    }
}

// The child's job: the newer state written into the folder, then out before
// any test runs (a kill stops it earlier).
class ChildJob : public ::testing::Environment {
public:
    // Googletest sets up its environments before the first test, so a child never reaches the kill
    // test and starts no children of its own. Without the job variable this is an ordinary run and
    // nothing happens.
    void SetUp() override {
        const char* job = std::getenv(kJob);
        if (!job) return;
        std::istringstream words(job);
        int kind = 0;
        std::string user;
        // Extraction stops at white space, so the user folder's path must not contain any.
        words >> kind >> user;
        UseFolder(user);
        WriteState(static_cast<Kind>(kind), true);
        SaveWriter::Wait();
        // Ends the process at once, with no static destructors and no tests run. The 0 tells
        // DryRun that the whole write went through.
        std::_Exit(0);
    }
};
// Runs during static initialization, so the environment is registered before the tests start.
// Googletest takes ownership of the object.
[[maybe_unused]] ::testing::Environment* const childJob = ::testing::AddGlobalTestEnvironment(new ChildJob);

// Runs the child on `user`; its wait status.
int RunChild(Kind kind, const std::string& user, const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // Writer settings and a job inherited from the parent are dropped, so the child obeys only
        // the job and the extras added below.
        if (entry.rfind("CONTROLROOM_WRITE_", 0) == 0 || entry.rfind(kJob, 0) == 0) continue;
        env.push_back(entry);
    }
    env.push_back(std::string(kJob) + "=" + std::to_string(static_cast<int>(kind)) + " " + user);
    env.insert(env.end(), extra.begin(), extra.end());
    // The pointers lead into the strings of env, which therefore must not change or grow from here
    // until the spawn. The null entry ends the list.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // Held in strings because argv needs writable characters. The filter must match at least one
    // test: googletest skips the environments, and with them the child's job, when no test is left
    // to run.
    std::string self = "/proc/self/exe", filter = "--gtest_filter=SaveKillTest.*";
    char* argv[] = {self.data(), filter.data(), nullptr};
    // The child's log would bury the test's own.
    posix_spawn_file_actions_t quiet;
    ::posix_spawn_file_actions_init(&quiet);
    ::posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_adddup2(&quiet, 1, 2);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, "/proc/self/exe", &quiet, nullptr, argv, envp.data());
    ::posix_spawn_file_actions_destroy(&quiet);
    // On Linux, -1 reads neither as a normal exit nor as a death by signal, so a failed spawn
    // fails the check in both callers.
    if (spawned != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// What a dry run learns about the writer. Steps count from 1, so a zero in renamed means that the
// file was never replaced.
struct Trace {
    unsigned long steps = 0;
    // The step at which the file the kind keeps was renamed last.
    unsigned long renamed = 0;
};

// Lets the child finish its write on a fresh copy of the older state while the writer records its
// steps. The numbers hold only for the same chunk size, so the kill runs must use the chunk of the
// last dry run.
Trace DryRun(Kind kind, const std::string& templateFolder, const std::string& target, std::size_t chunk,
             const fs::path& scratch) {
    const fs::path user = scratch / "dry";
    fs::remove_all(user);
    fs::copy(templateFolder, user, fs::copy_options::recursive);
    const fs::path trace = scratch / "trace.txt";
    // Without this, a child that wrote no trace would leave an earlier one to be read as its own.
    fs::remove(trace);
    const int status = RunChild(kind, user.string(),
                                {"CONTROLROOM_WRITE_TRACE=" + trace.string(),
                                 "CONTROLROOM_WRITE_CHUNK=" + std::to_string(chunk)});
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Name(kind) << ": the dry run failed " << status;
    Trace result;
    std::ifstream in(trace);
    unsigned long step = 0;
    std::string what, path;
    // Only the file name can be compared, because target lies in the template folder while the
    // child writes into the copy.
    const std::string moved = fs::path(target).filename().string();
    // Each line holds the step, what was done and the path, parted by white space. The last line
    // gives the total, and a later rename of the same file replaces an earlier one.
    while (in >> step >> what >> path) {
        result.steps = step;
        if (what == "renamed" && fs::path(path).filename() == moved) result.renamed = step;
    }
    return result;
}

std::vector<std::string> TemporaryFilesBelow(const fs::path& folder) {
    std::vector<std::string> found;
    // The pid exists only because IsTemporaryFileName wants somewhere to put it; its value is not
    // used.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (long pid = 0; entry.is_regular_file() && IsTemporaryFileName(entry.path().filename().string(), &pid))
            found.push_back(entry.path().string());
    return found;
}

// The next start on the folder: the clean-up, then what it reads. True when
// it reads the state expected (the newer one or the one before), whole.
bool StartsAgainWith(Kind kind, const std::string& user, bool newer, std::string& why) {
    // The clean-up comes before anything is read, as in a real start. The check for leftovers
    // follows before UseFolder, so its early return has nothing to undo.
    RemoveLeftTemporaryFiles(user);
    if (std::vector<std::string> left = TemporaryFilesBelow(user); !left.empty()) {
        why = "left " + left.front();
        return false;
    }
    UseFolder(user);
    bool ok = true;
    switch (kind) {
        case Kind::Save:
        case Kind::Background:
        case Kind::Autosave: {
            const std::shared_ptr<LevelData> expected = GameAt(newer ? 8 : 7);
            const std::string name = kind == Kind::Autosave ? GameSaves::GetAutosaveFieldName(*expected) : kSave;
            const auto list = GameSaves::TryLoadSaveData();
            const std::optional<std::string> last = GameSaves::GetLastSavePath();
            // The folder must list exactly one save, readable and of the expected duty, and it
            // must be the last one. An empty last differs from the string, so past this check it
            // can be dereferenced.
            if (list.size() != 1 || list[0]->problemWhenRead || list[0]->dutyNumber != expected->dutyNumber ||
                last != GameSaves::GetSaveDirectory() + "/" + name + ".json") {
                why = "the list does not show the save as it is";
                ok = false;
                break;
            }
            std::shared_ptr<LevelData> read;
            try {
                // A damaged file that throws becomes a lost save with the exception's text as the
                // reason, and the remaining runs still go on.
                read = Serializer::LoadObjectGraph<LevelData>(*last);
            } catch (const std::exception& e) {
                why = e.what();
            }
            ok = read && SameGame(*read, *expected);
            if (!ok && why.empty()) why = "the game read is not the one expected";
            break;
        }
        case Kind::Progress: {
            std::shared_ptr<ProgressData> progress = GameSaves::LoadGlobalProgress();
            ok = progress && progress->maxUnlockedCareerStage ==
                                 (newer ? LevelDataCareerStage::PRINCIPAL : LevelDataCareerStage::SENIOR);
            if (!ok) why = "the progress read is not the one expected";
            break;
        }
        case Kind::Config: {
            std::ifstream in(PlayerConfigPath(user));
            std::stringstream text;
            text << in.rdbuf();
            // Looks in the file's text itself, so it relies on the single space that the writer
            // puts after the colon.
            const std::string wanted = newer ? "\"wasCleanExit\": false" : "\"wasCleanExit\": true";
            ok = text.str().find(wanted) != std::string::npos;
            if (!ok) why = "the player configuration does not hold " + wanted;
            break;
        }
    }
    LeaveFolder();
    return ok;
}

TEST(SaveKillTest, EveryKillLeavesTheLastCompleteStateAndNoTemporaryFile) {
    engine::testing::TemporaryFolder scratch("save-kill");
    engine::LogCapture log;
    // Kept because UseFolder replaces the environment for the whole process.
    const ConfigEnvironment configEnvironment = Config::Environment();
    int runs = 0, faultsMet = 0, lost = 0;
    for (Kind kind : {Kind::Save, Kind::Background, Kind::Autosave, Kind::Progress, Kind::Config}) {
        // The state before the write, made once.
        const fs::path templateFolder = scratch.path() / (std::string("template-") + Name(kind));
        fs::create_directories(templateFolder);
        UseFolder(templateFolder.string());
        WriteState(kind, false);
        std::string target;
        switch (kind) {
            case Kind::Save:
            case Kind::Background: target = GameSaves::GetSaveDirectory() + "/" + kSave + ".json"; break;
            // Named by the newer game, the one the child will write. The assertion below also
            // needs the older autosave to lie at this path, so the kill hits a file being
            // replaced.
            case Kind::Autosave: target = GameSaves::GetAutosavePath(*GameAt(8)); break;
            case Kind::Progress: target = ProgressPath(); break;
            case Kind::Config: target = PlayerConfigPath(templateFolder.string()); break;
        }
        LeaveFolder();
        ASSERT_TRUE(fs::exists(target)) << Name(kind);

        // Write calls small enough that the kills fall all over the files.
        std::size_t chunk = 4096;
        Trace trace = DryRun(kind, templateFolder.string(), target, chunk, scratch.path());
        // Aims for at least 160 steps, four for each kill, by cutting the chunk to a quarter:
        // 4096, 1024, 256 and so on down to 1. Each size needs its own dry run, since the step of
        // the rename moves with it.
        while (trace.steps < 4 * kRunsPerKind && chunk > 1) {
            chunk /= 4;
            trace = DryRun(kind, templateFolder.string(), target, chunk, scratch.path());
        }
        // From 40 steps on, the 40 kill steps computed below are all different.
        ASSERT_GE(trace.steps, static_cast<unsigned long>(kRunsPerKind)) << Name(kind);
        // With a zero here, each kill would count as falling after the rename.
        ASSERT_GT(trace.renamed, 0u) << Name(kind) << ": the dry run never replaced " << target;
        std::cout << Name(kind) << ": " << trace.steps << " steps of the writer (write calls of at most " << chunk
                  << " bytes), " << fs::path(target).filename().string() << " replaced at step " << trace.renamed
                  << "\n";

        for (int i = 0; i < kRunsPerKind; ++i) {
            // Spreads the kills evenly from the first step to the last. With 161 steps, run 0
            // stops at 1, run 1 at 1 + 160 / 39 = 5 and run 39 at 161. Multiplying before dividing
            // keeps the rounding from adding up.
            const unsigned long at = 1 + (trace.steps - 1) * static_cast<unsigned long>(i) / (kRunsPerKind - 1);
            const fs::path user = scratch.path() / "run";
            fs::remove_all(user);
            fs::copy(templateFolder, user, fs::copy_options::recursive);
            const int status = RunChild(kind, user.string(),
                                        {"CONTROLROOM_WRITE_KILL_AT=" + std::to_string(at),
                                         "CONTROLROOM_WRITE_CHUNK=" + std::to_string(chunk)});
            ++runs;
            // Any other end, even a clean exit, means that the writer did not stop at the step
            // asked for.
            const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            faultsMet += killed;
            EXPECT_TRUE(killed) << Name(kind) << " at step " << at << ": the writer did not stop there";
            std::string why;
            // Just one state is accepted for each kill. With the rename at step 150, a kill at 149
            // must leave the older state and one at 150 the newer, as the file has already been
            // renamed when that step is reached.
            const bool newer = at >= trace.renamed;
            if (!StartsAgainWith(kind, user.string(), newer, why)) {
                ++lost;
                ADD_FAILURE() << Name(kind) << " killed at step " << at << " of " << trace.steps << " ("
                              << (newer ? "after" : "before") << " the rename at " << trace.renamed << "): " << why;
            }
        }
    }
    Config::Environment() = configEnvironment;
    std::cout << "kill runs: " << runs << ", faults met: " << faultsMet << ", saves lost: " << lost << "\n";
    RecordProperty("runs", runs);
    RecordProperty("faultsMet", faultsMet);
    RecordProperty("savesLost", lost);
    EXPECT_EQ(runs, 200);
    // Equal counts show that each run was really killed, so zero losses cannot come from children
    // that simply finished.
    EXPECT_EQ(faultsMet, runs);
    EXPECT_EQ(lost, 0);
}

}  // namespace
