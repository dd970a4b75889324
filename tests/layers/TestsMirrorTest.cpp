// The tests mirror the sources: for every library (a cr_library call), each
// folder of its sources that holds code has the same folder under tests/, and
// each test folder that holds code has its source folder. A test folder of
// data only (fixtures) needs no source folder. Source folders that need no
// test folder of their own are listed, with the reason, in
// untested_folders.txt beside this file. Each install file (a *Wiring.cpp)
// has its wiring test at the mirrored place, so what an install fills is
// checked beside the library that fills it.
// GCC 12 inlines std::regex's matcher at -O1 and then warns of a member of its
// std::function "maybe used uninitialized" (a false positive in the library).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Library {
    std::string dir;                   // "src/incidents", "engine/core"
    std::vector<std::string> exclude;  // sub-folders left to another library
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The DIR and EXCLUDE of every cr_library call in the CMakeLists under src/
// and engine/.
std::vector<Library> ReadLibraries(const fs::path& root) {
    static const std::regex kCall(R"(cr_library\(([^)]*)\))");
    static const std::regex kDir(R"(\bDIR\s+(\S+))");
    static const std::regex kExclude(R"(\bEXCLUDE\b([\s\S]*))");
    std::vector<Library> libraries;
    for (const char* top : {"src", "engine"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (entry.path().filename() != "CMakeLists.txt") continue;
            const std::string text = ReadText(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), kCall), end; it != end; ++it) {
                const std::string args = (*it)[1];
                std::smatch dir, exclude;
                if (!std::regex_search(args, dir, kDir)) continue;
                Library library{dir[1], {}};
                if (std::regex_search(args, exclude, kExclude)) {
                    // The folders up to the next keyword (DEPS, TEST_DEPS, ...).
                    std::istringstream words(exclude[1].str());
                    for (std::string word; words >> word;) {
                        if (word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_") == std::string::npos) break;
                        library.exclude.push_back(word);
                    }
                }
                libraries.push_back(library);
            }
        }
    }
    return libraries;
}

bool HoldsCode(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) return true;
    }
    return false;
}

// Each folder below base (relative to it) that holds code itself.
std::set<std::string> CodeFolders(const fs::path& base, const std::vector<std::string>& exclude) {
    std::set<std::string> out;
    if (!fs::is_directory(base)) return out;
    for (auto it = fs::recursive_directory_iterator(base); it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_directory()) continue;
        const std::string rel = fs::relative(it->path(), base).generic_string();
        bool excluded = false;
        for (const std::string& sub : exclude) excluded |= rel == sub || rel.rfind(sub + "/", 0) == 0;
        if (excluded) {
            it.disable_recursion_pending();
            continue;
        }
        if (HoldsCode(it->path())) out.insert(rel);
    }
    return out;
}

// "PATTERN  reason" lines; '#' starts a comment. A pattern is a source folder
// or ends in "/*" for every folder below one.
std::vector<std::string> ReadAllowList(const fs::path& file) {
    std::istringstream lines(ReadText(file));
    std::vector<std::string> patterns;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string pattern;
        if (!(words >> pattern) || pattern[0] == '#') continue;
        patterns.push_back(pattern);
    }
    return patterns;
}

bool Allowed(const std::string& folder, const std::string& pattern) {
    if (pattern.size() > 2 && pattern.compare(pattern.size() - 2, 2, "/*") == 0)
        return folder.rfind(pattern.substr(0, pattern.size() - 1), 0) == 0;
    return folder == pattern;
}

struct MirrorReport {
    std::vector<std::string> untested;  // source folders without their test folder
    std::vector<std::string> orphaned;  // test folders without their source folder
    std::set<std::string> allowUsed;    // allow-list patterns that matched
};

MirrorReport CheckMirror(const fs::path& root, const std::vector<std::string>& allow) {
    MirrorReport report;
    for (const Library& library : ReadLibraries(root)) {
        const std::string mirror = library.dir.rfind("src/", 0) == 0 ? library.dir.substr(4) : library.dir;
        const fs::path sources = root / library.dir, tests = root / "tests" / mirror;
        for (const std::string& rel : CodeFolders(sources, library.exclude)) {
            if (fs::is_directory(tests / rel)) continue;
            const std::string folder = library.dir + "/" + rel;
            bool allowed = false;
            for (const std::string& pattern : allow)
                if (Allowed(folder, pattern)) {
                    allowed = true;
                    report.allowUsed.insert(pattern);
                }
            if (!allowed) report.untested.push_back(folder);
        }
        for (const std::string& rel : CodeFolders(tests, library.exclude))
            if (!fs::is_directory(sources / rel)) report.orphaned.push_back("tests/" + mirror + "/" + rel);
    }
    return report;
}

// The install files under src/ and engine/ without their wiring test:
// src/ui/duty/UiDutyWiring.cpp is tested by tests/ui/duty/UiDutyWiringTest.cpp.
std::vector<std::string> WiringFilesWithoutTest(const fs::path& root) {
    static const std::string kSuffix = "Wiring.cpp";
    std::vector<std::string> missing;
    for (const char* top : {"src", "engine"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file() || name.size() <= kSuffix.size() ||
                name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
                continue;
            const fs::path rel = fs::relative(entry.path(), root);
            fs::path mirror = rel.begin()->string() == "src" ? fs::relative(rel, "src") : rel;
            mirror.replace_filename(entry.path().stem().string() + "Test.cpp");
            if (!fs::is_regular_file(root / "tests" / mirror)) missing.push_back(rel.generic_string());
        }
    }
    std::sort(missing.begin(), missing.end());
    return missing;
}

class TempTree {
public:
    TempTree() {
        std::random_device seed;
        root_ = fs::temp_directory_path() / ("cr_mirror_" + std::to_string(seed()) + std::to_string(seed()));
        fs::create_directories(root_);
    }
    ~TempTree() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    void Write(const std::string& rel, const std::string& text = "") const {
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel) << text;
    }
    const fs::path& Root() const { return root_; }

private:
    fs::path root_;
};

const fs::path kSourceDir = fs::path(CONTROLROOM_TEST_DIR).parent_path().parent_path();

TEST(TestsMirror, ListsASourceFolderWithoutTestsAndATestFolderWithoutSources) {
    TempTree tree;
    tree.Write("src/ui/duty/CMakeLists.txt", "cr_library(NAME ui_duty DIR src/ui/duty EXCLUDE other\n  DEPS engine)\n");
    tree.Write("engine/CMakeLists.txt", "cr_library(NAME engine_core     DIR engine/core     DEPS engine_log)\n");
    tree.Write("src/ui/duty/topbar/TopBar.h");
    tree.Write("src/ui/duty/radio/Radio.cpp");      // no tests/ui/duty/radio
    tree.Write("src/ui/duty/icons/Icons.h");        // allowed below
    tree.Write("src/ui/duty/other/Other.h");        // another library's, excluded
    tree.Write("src/ui/duty/art/readme.txt");       // no code
    tree.Write("tests/ui/duty/topbar/TopBarTest.cpp");
    tree.Write("tests/ui/duty/oldname/OldTest.cpp");        // its source folder moved away
    tree.Write("tests/ui/duty/topbar/fixtures/data.json");  // data only
    tree.Write("engine/core/detail/Guard.h");
    tree.Write("engine/core/Core.h");
    tree.Write("tests/engine/core/CoreTest.cpp");

    const MirrorReport report = CheckMirror(tree.Root(), {"src/ui/duty/icons", "engine/core/*", "src/unused"});
    EXPECT_THAT(report.untested, testing::ElementsAre("src/ui/duty/radio"));
    EXPECT_THAT(report.orphaned, testing::ElementsAre("tests/ui/duty/oldname"));
    EXPECT_THAT(report.allowUsed, testing::ElementsAre("engine/core/*", "src/ui/duty/icons"))
        << "a line that matches nothing is seen as stale";
}

TEST(TestsMirror, EveryLibraryFolderHasItsTestFolderAndTheReverse) {
    const fs::path allowFile = kSourceDir / "tests" / "layers" / "untested_folders.txt";
    ASSERT_TRUE(fs::exists(allowFile)) << allowFile.string();
    const std::vector<std::string> allow = ReadAllowList(allowFile);
    const MirrorReport report = CheckMirror(kSourceDir, allow);
    ASSERT_GT(ReadLibraries(kSourceDir).size(), 20u) << "the libraries were not found under " << kSourceDir.string();
    EXPECT_THAT(report.untested, testing::IsEmpty())
        << "source folders without their test folder: add the tests there, or a line with the reason to "
        << allowFile.string();
    EXPECT_THAT(report.orphaned, testing::IsEmpty()) << "test folders whose source folder is gone or renamed";
    for (const std::string& pattern : allow)
        EXPECT_TRUE(report.allowUsed.count(pattern)) << allowFile.filename().string() << ": \"" << pattern
                                                     << "\" names no untested source folder any more";
}

TEST(TestsMirror, ListsAnInstallFileWithoutItsWiringTest) {
    TempTree tree;
    tree.Write("src/ui/duty/UiDutyWiring.cpp");
    tree.Write("tests/ui/duty/UiDutyWiringTest.cpp");
    tree.Write("src/ui/duty/radio/RadioBarWiring.cpp");  // its test is one folder up only
    tree.Write("tests/ui/duty/RadioBarWiringTest.cpp");
    tree.Write("src/calls/CallsWiring.cpp");
    tree.Write("tests/calls/CallsWiring.cpp");           // not a test's name
    tree.Write("src/calls/CallsWiring.h");               // the header needs none
    tree.Write("src/calls/Rewiring.cpp");                // not an install file
    tree.Write("engine/core/CoreWiring.cpp");
    tree.Write("tests/engine/core/CoreWiringTest.cpp");
    EXPECT_THAT(WiringFilesWithoutTest(tree.Root()),
                testing::ElementsAre("src/calls/CallsWiring.cpp", "src/ui/duty/radio/RadioBarWiring.cpp"));
}

TEST(TestsMirror, EveryInstallFileHasItsWiringTest) {
    ASSERT_TRUE(fs::exists(kSourceDir / "src" / "main.cpp")) << kSourceDir.string();
    EXPECT_THAT(WiringFilesWithoutTest(kSourceDir), testing::IsEmpty())
        << "each XxxWiring.cpp needs tests/<its folder>/XxxWiringTest.cpp, checking what its install fills";
}

}  // namespace
