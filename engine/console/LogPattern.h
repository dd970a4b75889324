#pragma once
// A small pattern matcher for log lines (the runner's #expect-log).
//
// Understands literal text, `.` (any character), `[abc]`, `[a-z]`, `[^...]`,
// the repeats `*`, `+` and `?` after any of those, `^` at the start, `$` at the
// end and `\` to take the next character literally. It finds the pattern
// anywhere in the line unless anchored. Matching simulates all positions at
// once, so its cost is (line length) x (pattern length) with no recursion.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogPattern {
public:
    // Nothing, with `error` set, when the pattern is malformed.
    static std::optional<LogPattern> Compile(std::string_view pattern, std::string* error = nullptr);

    bool Search(std::string_view text) const;

    // Longer lines are matched on their first kMaxLineLength characters.
    static constexpr std::size_t kMaxLineLength = 64 * 1024;

private:
    enum class Repeat { One, Star, Optional };
    struct Atom {
        enum class Kind { Literal, Any, Class } kind = Kind::Literal;
        char literal = 0;
        bool negated = false;
        std::vector<std::pair<unsigned char, unsigned char>> ranges;
        Repeat repeat = Repeat::One;
        bool Matches(char c) const;
    };

    void Close(std::vector<char>& states) const;

    std::vector<Atom> atoms_;
    bool anchorStart_ = false;
    bool anchorEnd_ = false;
};

}  // namespace engine
