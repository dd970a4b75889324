// A library's install function stays a short list of its concepts' own
// installs: no function of a src/**/*Wiring.cpp file is over the limit, so
// adapters and console reports live beside what they serve, not in the
// install file.
// GCC 12 inlines std::regex's matcher at -O1 and then warns of a member of its
// std::function "maybe used uninitialized" (a false positive in the library).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/layers/SourceText.h"

namespace fs = std::filesystem;

namespace {

using sourcetext::CodeOnly;
using sourcetext::ReadText;

constexpr int kLimit = 150;

struct Body {
    std::string name;
    int lines = 0;
};

// Each outermost function body (members of a class included) with the line
// count from its opening brace to its closing one.
std::vector<Body> FunctionBodies(const std::string& source) {
    static const std::regex kNamespace(R"(\bnamespace\b[^()]*$|\bextern\s*$)");
    static const std::regex kType(R"(\b(class|struct|union|enum)\b[^()]*$)");
    static const std::regex kName(R"(([~\w:]+)\s*\()");
    const std::string text = CodeOnly(source);
    enum Kind { Scope, Function, Inner };
    struct Open {
        Kind kind;
        std::string name;
        int line;
    };
    std::vector<Open> stack;
    std::vector<Body> found;
    int line = 1;
    int functions = 0;
    std::size_t headStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (c == '{') {
            const std::string head = text.substr(headStart, i - headStart);
            if (functions > 0) {
                stack.push_back({Inner, {}, line});
            } else if (std::regex_search(head, kNamespace) || std::regex_search(head, kType)) {
                stack.push_back({Scope, {}, line});
            } else {
                std::smatch name;
                stack.push_back({Function, std::regex_search(head, name, kName) ? name[1].str() : "?", line});
                ++functions;
            }
            headStart = i + 1;
        } else if (c == '}') {
            if (!stack.empty()) {
                const Open open = stack.back();
                stack.pop_back();
                if (open.kind == Function) {
                    --functions;
                    found.push_back({open.name, line - open.line + 1});
                }
            }
            headStart = i + 1;
        } else if (c == ';') {
            headStart = i + 1;
        }
    }
    return found;
}

std::string Lines(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "    Step();\n";
    return out;
}

const fs::path kSourceDir = fs::path(CONTROLROOM_TEST_DIR).parent_path().parent_path();

TEST(WiringSize, MeasuresEachOutermostFunctionAndOnlyCodeBraces) {
    const std::string source = "namespace Lib {\nnamespace {\nclass Adapter : public ISeam {\npublic:\n"
                               "    void Answer() override {\n        if (x) { y(); }\n    }\n};\n}  // namespace\n"
                               "void Install() {\n    // a } in a comment\n    Text(\"{ not code\");\n"
                               "    auto hook = [] { return '}'; };\n" + Lines(3) + "}\n}  // namespace Lib\n";
    const std::vector<Body> bodies = FunctionBodies(source);
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0].name, "Answer");
    EXPECT_EQ(bodies[0].lines, 3);
    EXPECT_EQ(bodies[1].name, "Install");
    EXPECT_EQ(bodies[1].lines, 8) << "the lambda and the braces in texts stay inside the install";
}

TEST(WiringSize, NoInstallFileFunctionIsOverTheLimit) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSourceDir / "src")) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.size() < 10 || name.rfind("Wiring.cpp") != name.size() - 10) continue;
        ++files;
        for (const Body& body : FunctionBodies(ReadText(entry.path())))
            EXPECT_LE(body.lines, kLimit) << fs::relative(entry.path(), kSourceDir).string() << ": " << body.name
                                          << " is " << body.lines << " lines; move its parts into its concepts' folders";
    }
    EXPECT_GT(files, 10) << "the install files were not found under " << (kSourceDir / "src").string();
}

}  // namespace
