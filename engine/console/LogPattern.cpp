/*
 * Turns a pattern into a flat list of atoms and runs that list over a line as a state machine.
 * State i means that the first i atoms have been matched, so the state after the last atom is
 * acceptance. Compile builds the atoms and the two anchor flags, or reports why it cannot. Search
 * then reads the line a character at a time, asking Atom::Matches which live states advance and
 * Close which atoms may be skipped.
 */
#include "engine/console/LogPattern.h"

#include <algorithm>

namespace engine {

bool LogPattern::Atom::Matches(char ch) const {
    switch (kind) {
        case Kind::Literal: return ch == literal;
        case Kind::Any: return true;
        case Kind::Class: {
            // Compile stores the bounds unsigned too; a signed char would put bytes above 127
            // below the ASCII ones.
            auto c = static_cast<unsigned char>(ch);
            bool in = false;
            for (auto [lo, hi] : ranges)
                if (c >= lo && c <= hi) in = true;
            return in != negated;
        }
    }
    return false;
}

std::optional<LogPattern> LogPattern::Compile(std::string_view p, std::string* error) {
    auto fail = [&](std::string message) -> std::optional<LogPattern> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    LogPattern pattern;
    std::size_t i = 0;
    if (!p.empty() && p.front() == '^') {
        pattern.anchorStart_ = true;
        i = 1;
    }
    std::size_t end = p.size();
    // A final unescaped `$` anchors the end.
    if (end > i && p[end - 1] == '$') {
        // An odd run of backslashes escapes the dollar: `a\$` ends in a literal dollar, while
        // `a\\$` is a literal backslash followed by the anchor.
        std::size_t backslashes = 0;
        for (std::size_t k = end - 1; k > i && p[k - 1] == '\\'; --k) ++backslashes;
        if (backslashes % 2 == 0) {
            pattern.anchorEnd_ = true;
            --end;
        }
    }
    while (i < end) {
        char c = p[i];
        Atom atom;
        // A repeat after an atom is consumed with that atom below, so this catches a leading one
        // and a doubled one: `a**` fails at position 3, counted from 1.
        if (c == '*' || c == '+' || c == '?') {
            return fail(std::string(1, '\'').append(1, c).append("' at position ").append(std::to_string(i + 1))
                            .append(" has nothing to repeat"));
        } else if (c == '\\') {
            if (i + 1 >= end) return fail("pattern ends with a lone '\\'");
            atom.literal = p[i + 1];
            i += 2;
        } else if (c == '.') {
            atom.kind = Atom::Kind::Any;
            ++i;
        } else if (c == '[') {
            atom.kind = Atom::Kind::Class;
            std::size_t k = i + 1;
            if (k < end && p[k] == '^') {
                atom.negated = true;
                ++k;
            }
            // Needs k < end on entry; the callers check that first.
            auto readChar = [&](unsigned char& out) {
                if (p[k] == '\\' && k + 1 < end) ++k;
                out = static_cast<unsigned char>(p[k++]);
            };
            // A ']' right after the opening bracket is a member, not the end.
            bool first = true;
            for (;;) {
                if (k >= end) return fail("'[' at position " + std::to_string(i + 1) + " is not closed");
                if (p[k] == ']' && !first) {
                    ++k;
                    break;
                }
                first = false;
                unsigned char lo = 0;
                readChar(lo);
                unsigned char hi = lo;
                // A '-' just before the closing bracket is a plain member: `[a-]` holds 'a' and
                // '-', `[a-c]` one range.
                if (k + 1 < end && p[k] == '-' && p[k + 1] != ']') {
                    ++k;
                    readChar(hi);
                    if (hi < lo) return fail("reversed range in '[' at position " + std::to_string(i + 1));
                }
                atom.ranges.emplace_back(lo, hi);
            }
            i = k;
        } else {
            atom.literal = c;
            ++i;
        }
        if (i < end && (p[i] == '*' || p[i] == '+' || p[i] == '?')) {
            char r = p[i++];
            if (r == '+') {
                // x+ is x followed by x*.
                pattern.atoms_.push_back(atom);
                atom.repeat = Repeat::Star;
            } else {
                atom.repeat = r == '*' ? Repeat::Star : Repeat::Optional;
            }
        }
        pattern.atoms_.push_back(std::move(atom));
    }
    return pattern;
}

// Adds the states reachable without reading: past optional and repeated atoms.
void LogPattern::Close(std::vector<char>& states) const {
    // Skips only lead forward, so one ascending pass is enough: for `a?b*c`, state 0 sets 1, which
    // then sets 2.
    for (std::size_t i = 0; i < atoms_.size(); ++i)
        if (states[i] && atoms_[i].repeat != Repeat::One) states[i + 1] = 1;
}

bool LogPattern::Search(std::string_view text) const {
    // After the cut, `$` matches at the shortened end.
    if (text.size() > kMaxLineLength) text = text.substr(0, kMaxLineLength);
    const std::size_t n = atoms_.size();
    std::vector<char> states(n + 1, 0), next(n + 1, 0);
    states[0] = 1;
    Close(states);
    // With `ab*` on "xab", 'x' leaves only state 0; 'a' gives state 1, and Close adds state 2,
    // which accepts before 'b' is read.
    for (std::size_t pos = 0;; ++pos) {
        if (states[n] && (!anchorEnd_ || pos == text.size())) return true;
        if (pos == text.size()) return false;
        // Without state 0 being seeded again, an anchored search with no live state can never
        // recover.
        if (anchorStart_ && std::find(states.begin(), states.end(), 1) == states.end()) return false;
        std::fill(next.begin(), next.end(), 0);
        char c = text[pos];
        for (std::size_t i = 0; i < n; ++i) {
            if (!states[i] || !atoms_[i].Matches(c)) continue;
            // A starred atom keeps its state to read more; Close supplies the way out.
            if (atoms_[i].repeat == Repeat::Star) next[i] = 1;
            else next[i + 1] = 1;
        }
        // Unanchored: a match may also start at the next position.
        if (!anchorStart_) next[0] = 1;
        // Must follow the seeding of state 0, so that a match starting here can skip leading
        // optional atoms.
        Close(next);
        states.swap(next);
    }
}

}  // namespace engine
