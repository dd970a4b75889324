/*
 * Turns marked-up text into a flat list of styled runs in one left-to-right scan. ParseRichText
 * keeps the open tags in a State, with a separate stack or counter per kind of tag, and derives
 * the style of the run being built from that state on top of the caller's base style. A tag that
 * changes the style closes the current run first, so each run has one style throughout. A tag
 * whose name or value cannot be used is copied into the text as written. StripRichText uses the
 * same parser and joins the text of the runs.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <charconv>

namespace engine {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Removes one pair of matching quotes after trimming; a lone or mismatched quote stays part of the
// value. Spaces inside the quotes are kept.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) return s.substr(1, s.size() - 2);
    return s;
}

// Succeeds only when the whole trimmed text is a number, so "12px" fails here and callers must cut
// off units first. Empty input gives nullopt.
std::optional<float> ParseFloat(std::string_view s) {
    s = Trim(s);
    // from_chars does not accept a leading plus sign, so it is dropped here.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// The value of attribute key in "name=\"x\" index=3" style text.
std::optional<std::string> Attribute(std::string_view attrs, std::string_view key) {
    // Keys found in the text are lowered before the comparison, so the key passed in must be lower
    // case. The first match wins, and an attribute present with an empty value returns an empty
    // string, not nullopt.
    std::size_t i = 0;
    while (i < attrs.size()) {
        while (i < attrs.size() && std::isspace(static_cast<unsigned char>(attrs[i]))) ++i;
        const std::size_t k0 = i;
        while (i < attrs.size() && attrs[i] != '=' && !std::isspace(static_cast<unsigned char>(attrs[i]))) ++i;
        const std::string k = Lower(attrs.substr(k0, i - k0));
        // A bare word without '=' has no value, so the scan goes on with the next word. The
        // increment below applies only at the end of the text, where no word was read.
        if (i >= attrs.size() || attrs[i] != '=') {
            if (i == k0) ++i;
            continue;
        }
        ++i;
        std::size_t v0 = i, v1;
        if (i < attrs.size() && (attrs[i] == '"' || attrs[i] == '\'')) {
            const char q = attrs[i++];
            // A quoted value may hold spaces. If the closing quote is absent, the value runs to
            // the end of the text.
            v0 = i;
            while (i < attrs.size() && attrs[i] != q) ++i;
            v1 = i;
            if (i < attrs.size()) ++i;
        } else {
            while (i < attrs.size() && !std::isspace(static_cast<unsigned char>(attrs[i]))) ++i;
            v1 = i;
        }
        if (k == key) return std::string(attrs.substr(v0, v1 - v0));
    }
    return std::nullopt;
}

// Compared with the lowered tag name, so entries must be lower case. Both the opening and the
// closing form of these tags vanish from the output without splitting the run.
constexpr std::array<std::string_view, 15> kIgnoredTags = {"pos", "space", "voffset", "sup", "sub", "u", "s",
                                                            "alpha", "mark", "nobr", "cspace", "indent",
                                                            "line-height", "font", "margin"};

// Open tags during one parse. Each kind nests by itself, so overlapping tags such as
// <b><color=red></b></color> still close correctly. An empty stack means the base style applies.
struct State {
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::vector<TextAlign> aligns;
    std::vector<std::string> links;
    int bold = 0, italic = 0;
};

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view v) {
    v = Unquote(v);
    if (v.empty()) return std::nullopt;
    if (v.front() == '#') {
        v.remove_prefix(1);
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            return -1;
        };
        // All digits are checked before the length is looked at, so the two helpers below never
        // see the -1 that hex gives for a bad character.
        for (char c : v)
            if (hex(c) < 0) return std::nullopt;
        auto byte = [&](std::size_t i) { return (hex(v[i]) * 16 + hex(v[i + 1])) / 255.0f; };
        // A short digit stands for the doubled digit: 8 * 17 = 136, which is 0x88, and F gives
        // 255, so "#F80" equals "#FF8800".
        auto nib = [&](std::size_t i) { return hex(v[i]) * 17 / 255.0f; };
        switch (v.size()) {
            case 3: return Color{nib(0), nib(1), nib(2), 1};
            case 4: return Color{nib(0), nib(1), nib(2), nib(3)};
            case 6: return Color{byte(0), byte(2), byte(4), 1};
            case 8: return Color{byte(0), byte(2), byte(4), byte(6)};
            default: return std::nullopt;
        }
    }
    // Names match in any letter case. A name not listed gives nullopt, which makes ParseRichText
    // show the colour tag as text.
    const std::string n = Lower(v);
    if (n == "red") return Color{1, 0, 0, 1};
    if (n == "green") return Color{0, 1, 0, 1};
    if (n == "blue") return Color{0, 0, 1, 1};
    if (n == "white") return Color{1, 1, 1, 1};
    if (n == "black") return Color{0, 0, 0, 1};
    if (n == "yellow") return Color{1, 1, 0, 1};
    if (n == "orange") return Color{1, 0.5f, 0, 1};
    if (n == "purple") return Color{0.63f, 0.13f, 0.94f, 1};
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, const RunStyle& base, bool richText) {
    std::vector<TextRun> runs;
    State st;
    TextRun cur;
    // Builds an empty run from the innermost open tag of each kind. Bold and italic in the base
    // style cannot be switched off by tags, and align stays unset outside align tags so the
    // consumer can tell that no tag chose it.
    auto style = [&]() {
        TextRun r;
        r.color = st.colors.empty() ? base.color : st.colors.back();
        r.size = st.sizes.empty() ? base.size : st.sizes.back();
        r.bold = base.bold || st.bold > 0;
        r.italic = base.italic || st.italic > 0;
        if (!st.aligns.empty()) r.align = st.aligns.back();
        if (!st.links.empty()) r.link = st.links.back();
        return r;
    };
    cur = style();
    // Ends the current run, dropping it when it holds no text, so adjacent tags leave no empty
    // runs behind.
    auto flush = [&]() {
        if (!cur.text.empty() || cur.lineBreak) runs.push_back(cur);
        cur = style();
    };
    // Pushes the run even when it is empty, because the break itself must survive: "a\n\nb" gives
    // "a" with a break, an empty run with a break, then "b".
    auto breakLine = [&]() {
        cur.lineBreak = true;
        runs.push_back(cur);
        cur = style();
    };

    std::size_t i = 0;
    while (i < text.size()) {
        const char ch = text[i];
        if (ch == '\n') {
            breakLine();
            ++i;
            continue;
        }
        if (ch != '<' || !richText) {
            cur.text.push_back(ch);
            ++i;
            continue;
        }
        // A tag ends at the next '>' within a short distance; '<' inside restarts.
        const std::size_t close = text.find('>', i + 1);
        const std::size_t nextOpen = text.find('<', i + 1);
        // When no usable tag starts here, only the '<' is taken as text and the scan resumes at
        // the next character. In "a<b<i>" the first '<' is literal and <i> is still recognised.
        if (close == std::string_view::npos || close - i > 256 || (nextOpen != std::string_view::npos && nextOpen < close)) {
            cur.text.push_back(ch);
            ++i;
            continue;
        }
        std::string_view body = text.substr(i + 1, close - i - 1);
        const bool closing = !body.empty() && body.front() == '/';
        if (closing) body.remove_prefix(1);
        std::size_t nameEnd = 0;
        while (nameEnd < body.size() && body[nameEnd] != '=' && !std::isspace(static_cast<unsigned char>(body[nameEnd])))
            ++nameEnd;
        const std::string name = Lower(body.substr(0, nameEnd));
        std::string_view rest = body.substr(nameEnd);
        std::string_view value;
        if (!rest.empty() && rest.front() == '=') value = Unquote(rest.substr(1));

        bool known = true;
        TextRun before = cur;
        // The flush must come before apply so that the text gathered so far keeps its old style.
        // It also restarts cur from the old state, hence the second call to style once the state
        // has changed.
        auto change = [&](auto&& apply) {
            flush();
            apply();
            cur = style();
        };
        if (name == "b") {
            // Counts nesting depth; a closing tag with nothing open is consumed and leaves the
            // count at 0.
            change([&] { st.bold += closing ? (st.bold > 0 ? -1 : 0) : 1; });
        } else if (name == "i") {
            change([&] { st.italic += closing ? (st.italic > 0 ? -1 : 0) : 1; });
        } else if (name == "color") {
            if (closing) {
                change([&] { if (!st.colors.empty()) st.colors.pop_back(); });
            } else if (auto c = ParseHtmlColor(value)) {
                change([&] { st.colors.push_back(*c); });
            } else {
                known = false;
            }
        } else if (name == "size") {
            if (closing) {
                change([&] { if (!st.sizes.empty()) st.sizes.pop_back(); });
            } else {
                // Percent and em scale the base size, while signed values add to the innermost
                // open size. With base 24, "50%" gives 12 and "1.5em" gives 36; inside <size=30>,
                // "+4" gives 34.
                const float current = st.sizes.empty() ? base.size : st.sizes.back();
                std::string_view v = Trim(value);
                std::optional<float> size;
                if (!v.empty() && v.back() == '%') {
                    if (auto p = ParseFloat(v.substr(0, v.size() - 1))) size = base.size * *p / 100.0f;
                } else if (v.size() > 2 && v.substr(v.size() - 2) == "em") {
                    if (auto p = ParseFloat(v.substr(0, v.size() - 2))) size = base.size * *p;
                } else if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
                    if (auto p = ParseFloat(v.substr(1))) size = current + (v.front() == '+' ? *p : -*p);
                } else if (auto p = ParseFloat(v.size() > 2 && v.substr(v.size() - 2) == "px" ? v.substr(0, v.size() - 2) : v)) {
                    size = *p;
                }
                // A size that does not parse or falls below zero, such as "-30" against 24, opens
                // nothing and the tag is shown as text.
                if (size && *size >= 0)
                    change([&] { st.sizes.push_back(*size); });
                else
                    known = false;
            }
        } else if (name == "align") {
            if (closing) {
                change([&] { if (!st.aligns.empty()) st.aligns.pop_back(); });
            } else {
                // "justified" and "flush" are accepted but laid out as Left, since TextAlign has
                // no value for them.
                const std::string a = Lower(value);
                if (a == "left" || a == "center" || a == "right" || a == "justified" || a == "flush")
                    change([&] {
                        st.aligns.push_back(a == "center" ? TextAlign::Center : a == "right" ? TextAlign::Right : TextAlign::Left);
                    });
                else
                    known = false;
            }
        } else if (name == "link") {
            if (closing)
                change([&] { if (!st.links.empty()) st.links.pop_back(); });
            else
                change([&] { st.links.push_back(std::string(value)); });
        } else if (name == "sprite" && !closing) {
            // The sprite takes the surrounding colour, size and link. A plain value that is a
            // non-negative integer becomes an index and other values become a name; the name and
            // index attributes are read afterwards and override it.
            TextRun sprite = style();
            if (!value.empty()) {
                int idx = -1;
                auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), idx);
                if (ec == std::errc() && p == value.data() + value.size() && idx >= 0)
                    sprite.spriteIndex = idx;
                else
                    sprite.spriteName = std::string(value);
            }
            if (auto n = Attribute(rest, "name")) sprite.spriteName = *n;
            if (auto ix = Attribute(rest, "index")) {
                int idx = -1;
                auto [p, ec] = std::from_chars(ix->data(), ix->data() + ix->size(), idx);
                if (ec == std::errc() && idx >= 0) sprite.spriteIndex = idx;
            }
            // The sprite gets a run of its own, after the pending text. A line break right after
            // it is therefore carried by a following empty run.
            if (sprite.isSprite()) {
                flush();
                runs.push_back(sprite);
            } else {
                known = false;
            }
        } else if (name == "br" && !closing) {
            breakLine();
        } else if (std::find(kIgnoredTags.begin(), kIgnoredTags.end(), name) != kIgnoredTags.end()) {
            // consumed without effect
        } else {
            known = false;
        }
        // The tag goes into the current run exactly as typed, brackets and letter case included.
        if (!known) {
            cur = before;
            cur.text.append(text.substr(i, close - i + 1));
        }
        i = close + 1;
    }
    flush();
    return runs;
}

// Sprites add nothing to the result, as their runs have empty text, and each line break becomes
// '\n'.
std::string StripRichText(std::string_view text) {
    std::string out;
    for (const TextRun& r : ParseRichText(text, {})) {
        out += r.text;
        if (r.lineBreak) out += '\n';
    }
    return out;
}

}  // namespace engine
