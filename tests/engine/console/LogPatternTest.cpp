/*
 * Checks a small regular expression matcher for console log lines. Patterns are compiled first and
 * then searched for anywhere in a text, unless ^ or $ ties them to an end. The tests cover
 * matching by table, the error text given for malformed patterns, and long input that would be
 * slow for a backtracking matcher.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/console/LogPattern.h"

using namespace engine;

TEST(LogPattern, SearchesLines) {
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    };
    // Matching is case-sensitive. A ] placed first in a set is an ordinary member, so "[]x]" finds
    // "]", and an escaped dash doesn't form a range, so "[a\\-z]" refuses "m".
    const Case cases[] = {
        {"Cheats enabled", "[INFO] Cheats enabled - have fun", true},
        {"cheats enabled", "Cheats enabled", false},
        {"^Cheats", "Cheats enabled", true},
        {"^enabled", "Cheats enabled", false},
        {"fun$", "have fun", true},
        {"fun$", "fun not at the end", false},
        {"^$", "", true},
        {"^$", "x", false},
        {"", "anything", true},
        {"a.c", "xxabcxx", true},
        {"a.c", "ac", false},
        {"a.*c", "ac", true},
        {"a.*c", "a long way to c", true},
        {"^a.*c$", "a long way to c!", false},
        {"Spawned [0-9]+ incidents", "Spawned 12 incidents", true},
        {"Spawned [0-9]+ incidents", "Spawned  incidents", false},
        {"colou?r", "color", true},
        {"colou?r", "colour", true},
        {"colou?r", "colouur", false},
        {"[^a-z]x", "ax", false},
        {"[^a-z]x", "Ax", true},
        {"[]x]", "]", true},
        {"[a\\-z]", "-", true},
        {"[a\\-z]", "m", false},
        {"\\[INFO\\]", "[INFO] ok", true},
        {"1\\.5", "1x5", false},
        {"1\\.5", "1.5", true},
        {"cost \\$5$", "cost $5", true},
        {"a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        {"x*", "", true},
        {"^b*$", "bbbb", true},
        {"^b*$", "bbab", false},
    };
    for (const Case& c : cases) {
        std::string error;
        auto pattern = LogPattern::Compile(c.pattern, &error);
        // Stops the test here, as the pattern is dereferenced on the next line.
        ASSERT_TRUE(pattern) << c.pattern << ": " << error;
        EXPECT_EQ(pattern->Search(c.text), c.match) << "'" << c.pattern << "' on '" << c.text << "'";
    }
}

TEST(LogPattern, MalformedPatternsSayWhy) {
    const char* bad[] = {"*start", "a**", "[abc", "[z-a]", "trailing\\"};
    for (const char* p : bad) {
        std::string error;
        EXPECT_FALSE(LogPattern::Compile(p, &error)) << p;
        // A failed compile must also fill in the reason.
        EXPECT_FALSE(error.empty()) << p;
    }
}

TEST(LogPattern, LongLinesAreCheap) {
    // A pathological pattern on a long line: linear in the line, no recursion.
    std::string line(LogPattern::kMaxLineLength * 2, 'a');
    auto pattern = LogPattern::Compile(".*.*.*.*b$");
    ASSERT_TRUE(pattern);
    // The line has no b at all, so each way of splitting the a's among the four stars fails.
    EXPECT_FALSE(pattern->Search(line));
    line[100] = 'b';
    // The b at index 100 has a's on both sides, so the match lies inside the line.
    EXPECT_TRUE(LogPattern::Compile("a+ba+")->Search(line));
}
