// Who answers a service is one search: every interface held by a `Seam<I>`
// in src/ is derived from by at most one class there (none where its own
// defaults are the answer), so the library that installs it is the only one
// that can, and install order never decides. The one exception is named.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/layers/SourceText.h"

namespace fs = std::filesystem;

namespace {

// A developer command swaps the on-site window's panel for the duty screen's
// while the game runs; install order does not decide between them.
const std::set<std::string> kSwappedByTheDeveloper = {"IOnsitePanel"};

bool NameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The word starting at i (letters, digits, '_' and "::").
std::string WordAt(const std::string& code, std::size_t i) {
    std::size_t j = i;
    while (j < code.size() && (NameChar(code[j]) || (code[j] == ':' && j + 1 < code.size() && code[j + 1] == ':')))
        j += code[j] == ':' ? 2 : 1;
    return code.substr(i, j - i);
}

std::string Unqualified(const std::string& name) {
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

bool KeywordAt(const std::string& code, std::size_t i, const std::string& word) {
    return code.compare(i, word.size(), word) == 0 && (i == 0 || !NameChar(code[i - 1])) &&
           (i + word.size() >= code.size() || !NameChar(code[i + word.size()]));
}

std::size_t SkipSpace(const std::string& code, std::size_t i) {
    while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i]))) ++i;
    return i;
}

struct Sources {
    std::set<std::string> defined;                           // classes with a body
    std::set<std::string> seamed;                            // names held by a Seam<...>
    std::map<std::string, std::set<std::string>> derived;  // base -> classes deriving from it
};

// Reads one file's code (comments and texts already blanked) into the sources.
void Scan(const std::string& code, Sources& out) {
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (KeywordAt(code, i, "Seam") && code.compare(i + 4, 1, "<") == 0) {
            const std::size_t at = SkipSpace(code, i + 5);
            const std::string held = WordAt(code, at);
            if (!held.empty() && code[SkipSpace(code, at + held.size())] == '>') out.seamed.insert(Unqualified(held));
            continue;
        }
        const bool isClass = KeywordAt(code, i, "class"), isStruct = KeywordAt(code, i, "struct");
        if (!isClass && !isStruct) continue;
        std::size_t at = SkipSpace(code, i + (isClass ? 5 : 6));
        const std::string name = WordAt(code, at);
        if (name.empty()) continue;
        at = SkipSpace(code, at + name.size());
        if (KeywordAt(code, at, "final")) at = SkipSpace(code, at + 5);
        if (at >= code.size() || (code[at] != ':' && code[at] != '{') || code.compare(at, 2, "::") == 0) continue;
        const std::size_t body = code.find_first_of("{;()=", at);
        if (body == std::string::npos || code[body] != '{') continue;
        out.defined.insert(Unqualified(name));
        if (code[at] != ':') continue;
        // The bases, split at the commas outside template arguments.
        std::string base;
        int depth = 0;
        for (std::size_t k = at + 1; k <= body; ++k) {
            const char c = code[k];
            depth += c == '<' ? 1 : c == '>' ? -1 : 0;
            if ((c != ',' || depth != 0) && k != body) {
                base += c;
                continue;
            }
            std::size_t w = SkipSpace(base, 0);
            for (bool skipped = true; skipped;) {
                skipped = false;
                for (const std::string skip : {"public", "protected", "private", "virtual"})
                    if (KeywordAt(base, w, skip)) {
                        w = SkipSpace(base, w + skip.size());
                        skipped = true;
                    }
            }
            const std::string baseName = WordAt(base, w);
            if (!baseName.empty()) out.derived[Unqualified(baseName)].insert(Unqualified(name));
            base.clear();
        }
    }
}

// The seamed interfaces answered by more than one class, with the classes.
std::map<std::string, std::set<std::string>> SharedAnswers(const Sources& sources) {
    std::map<std::string, std::set<std::string>> shared;
    for (const std::string& seamed : sources.seamed) {
        if (!sources.defined.count(seamed)) continue;  // a template's parameter
        const auto found = sources.derived.find(seamed);
        if (found != sources.derived.end() && found->second.size() > 1) shared[seamed] = found->second;
    }
    return shared;
}

TEST(SeamAnswers, FindsTheClassesDerivingFromASeamedInterfaceInCodeOnly) {
    const std::string source = R"(
template <class Interface> class Seam final : public SeamBase {};
class IScreens { public: virtual ~IScreens() = default; };
class IQuiet;
struct Services { static inline Seam<IScreens> screens{"Services::screens"}; static inline Seam< IQuiet > quiet{"q"}; };
class DutyScreens final : public Base<int, char>, public ui::IScreens {};
struct StandIn : private virtual IScreens { void F() { if (a < b) {} } };
// class Commented : public IScreens {};
const char* text = "class Quoted : public IScreens {";
enum class Kind : int { A };
template <class T> void Use(T t);
)";
    Sources sources;
    Scan(sourcetext::CodeOnly(source), sources);
    EXPECT_THAT(sources.seamed, testing::UnorderedElementsAre("IScreens", "IQuiet"));
    EXPECT_THAT(sources.derived["IScreens"], testing::UnorderedElementsAre("DutyScreens", "StandIn"));
    EXPECT_THAT(sources.derived["Base"], testing::UnorderedElementsAre("DutyScreens"));
    EXPECT_FALSE(sources.defined.count("IQuiet")) << "declared, not defined";
    const auto shared = SharedAnswers(sources);
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared.begin()->first, "IScreens");
}

TEST(SeamAnswers, EverySeamedInterfaceHasOneAnsweringClass) {
    const fs::path root = fs::path(CONTROLROOM_TEST_DIR).parent_path().parent_path();
    Sources sources;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        ++files;
        Scan(sourcetext::CodeOnly(sourcetext::ReadText(entry.path())), sources);
    }
    ASSERT_GT(files, 100) << "the sources were not found under " << (root / "src").string();
    EXPECT_GT(sources.seamed.size(), 50u);
    for (const auto& [seamed, classes] : SharedAnswers(sources)) {
        if (kSwappedByTheDeveloper.count(seamed)) {
            EXPECT_EQ(classes.size(), 2u) << seamed << ": the developer swap has one class to swap in";
            continue;
        }
        std::string names;
        for (const std::string& c : classes) names += " " + c;
        ADD_FAILURE() << seamed << " is answered by" << names
                      << ": one class answers a seam (split the interface by the library that answers each part, "
                         "or make the lower library's stand-in the seam's default)";
    }
}

}  // namespace
