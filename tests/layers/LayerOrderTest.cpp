// A library includes only itself and the libraries below it. The order is
// written once, in the README's Layout section (one line per library, lowest
// first); this test reads it there and checks every include of engine/ and
// src/ against it. src/main.cpp, the composition root, may include anything.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct LayerReport {
    std::vector<std::string> upward;   // "file: lib includes path"
    std::set<std::string> unknown;     // source folders the order does not name
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The first indented block of the "## Layout" section: each line's first word
// is "engine/" or "src/<library>".
std::vector<std::string> ReadOrder(const fs::path& readme) {
    std::istringstream lines(ReadText(readme));
    std::vector<std::string> order;
    std::string line;
    bool inSection = false, inBlock = false;
    while (std::getline(lines, line)) {
        if (line.rfind("## ", 0) == 0) {
            if (inSection) break;
            inSection = Trim(line) == "## Layout";
            continue;
        }
        if (!inSection) continue;
        const bool indented = line.rfind("    ", 0) == 0 && !Trim(line).empty();
        if (!indented) {
            if (inBlock) break;  // the list ends with its block
            continue;
        }
        inBlock = true;
        std::string word = Trim(line).substr(0, Trim(line).find_first_of(" \t"));
        if (word == "engine/") order.push_back("engine");
        else if (word.rfind("src/", 0) == 0) {
            word = word.substr(4);
            if (!word.empty() && word.back() == '/') word.pop_back();
            order.push_back(word);
        }
    }
    return order;
}

// The library of a path relative to src/ (or of an include path): its first
// two folders when they name a library, else its first.
std::optional<std::size_t> LibraryOf(const std::string& path, const std::vector<std::string>& order) {
    const auto first = path.find('/');
    if (first == std::string::npos) return std::nullopt;
    const auto second = path.find('/', first + 1);
    auto rank = [&](const std::string& name) -> std::optional<std::size_t> {
        auto found = std::find(order.begin(), order.end(), name);
        if (found == order.end()) return std::nullopt;
        return static_cast<std::size_t>(found - order.begin());
    };
    if (second != std::string::npos)
        if (auto two = rank(path.substr(0, second))) return two;
    return rank(path.substr(0, first));
}

// The path of an include line ("#include" with its quoted or angled path), or none.
std::optional<std::string> IncludedPath(const std::string& line) {
    std::string rest = Trim(line);
    if (rest.empty() || rest[0] != '#') return std::nullopt;
    rest = Trim(rest.substr(1));
    if (rest.rfind("include", 0) != 0) return std::nullopt;
    rest = Trim(rest.substr(7));
    if (rest.size() < 2 || (rest[0] != '"' && rest[0] != '<')) return std::nullopt;
    const char close = rest[0] == '"' ? '"' : '>';
    const auto end = rest.find(close, 1);
    if (end == std::string::npos) return std::nullopt;
    return rest.substr(1, end - 1);
}

bool IsSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

LayerReport CheckTree(const fs::path& root, const std::vector<std::string>& order) {
    LayerReport report;
    for (const char* top : {"engine", "src"}) {
        const fs::path base = root / top;
        if (!fs::exists(base)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(base)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            // Paths under src/ drop the "src/"; engine's keep "engine/".
            const std::string rel = std::string(top) == "src"
                                        ? entry.path().lexically_relative(base).generic_string()
                                        : entry.path().lexically_relative(root).generic_string();
            if (std::string(top) == "src" && rel == "main.cpp") continue;
            const std::optional<std::size_t> own = LibraryOf(rel, order);
            if (!own) {
                report.unknown.insert(rel.substr(0, rel.find('/')));
                continue;
            }
            std::istringstream lines(ReadText(entry.path()));
            std::string line;
            while (std::getline(lines, line)) {
                const std::optional<std::string> included = IncludedPath(line);
                if (!included) continue;
                const std::optional<std::size_t> lib = LibraryOf(*included, order);
                if (lib && *lib > *own)
                    report.upward.push_back(std::string(top) + "/" + (std::string(top) == "src" ? rel : rel.substr(7)) +
                                            ": " + order[*own] + " includes " + *included);
            }
        }
    }
    std::sort(report.upward.begin(), report.upward.end());
    return report;
}

const fs::path kSourceDir = fs::path(CONTROLROOM_TEST_DIR).parent_path().parent_path();
const fs::path kFixture = fs::path(CONTROLROOM_TEST_DIR) / "fixture";

TEST(LayerOrder, ProjectTreeIncludesOnlyItsOwnLibraryAndThoseBelow) {
    const std::vector<std::string> order = ReadOrder(kSourceDir / "README.md");
    ASSERT_FALSE(order.empty()) << "README.md has no library list in its Layout section";
    EXPECT_EQ(order.front(), "engine");
    const LayerReport report = CheckTree(kSourceDir, order);
    EXPECT_THAT(report.upward, testing::IsEmpty());
    EXPECT_THAT(report.unknown, testing::IsEmpty()) << "every source folder needs its line in README's Layout";
}

// The fixture's README stops its order at app/start; its tree holds one upward
// include of each kind the check must see (spaced directive, angled path, a
// two-folder library, engine reaching into src, a concept folder reaching into
// another library's concept folder) beside allowed ones (a lower library's
// concept folder such as app/config is that library).
TEST(LayerOrder, FixtureWithMisplacedIncludesIsRejected) {
    const std::vector<std::string> order = ReadOrder(kFixture / "README.md");
    EXPECT_THAT(order, testing::ElementsAre("engine", "foundation", "app", "mapdata", "model", "app/start"));
    const LayerReport report = CheckTree(kFixture, order);
    EXPECT_THAT(report.upward, testing::ElementsAre(
                                   "engine/core/Core.h: engine includes foundation/Helper.h",
                                   "src/app/Frame.cpp: app includes app/start/Start.h",
                                   "src/foundation/Helper.h: foundation includes app/Frame.h",
                                   "src/mapdata/Map.h: mapdata includes model/Game.h",
                                   "src/mapdata/roads/Road.h: mapdata includes model/people/Person.h",
                                   "src/model/Game.h: model includes app/start/Start.h"));
    EXPECT_THAT(report.unknown, testing::ElementsAre("extras"));
}

}  // namespace
