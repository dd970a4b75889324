#pragma once
// Rich-text tags: <b>, <i>, <color=#RRGGBB[AA]|name>, <size=N|N%|+N|-N>,
// <align=left|center|right>, <sprite=N> and <sprite name="x">, <link=id>,
// and <br>. Other well-formed tags of the toolkit's vocabulary (pos, space,
// voffset, sup, sub, u, s, alpha, mark, nobr, cspace, indent, line-height, margin) are
// accepted and consumed without effect; anything else that looks like a tag is
// shown as text. The scan is linear and keeps no recursion.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextRun {
    std::string text;           // UTF-8; empty for a sprite
    Color color = Color::White();
    float size = 0;             // font size in canvas units
    bool bold = false, italic = false;
    std::string link;           // link id, empty outside links
    std::optional<TextAlign> align;
    std::string spriteName;     // inline sprite by name, or
    int spriteIndex = -1;       // by index into the text's sprite list
    bool lineBreak = false;     // a <br> (or newline) ends the line after this run
    bool isSprite() const { return !spriteName.empty() || spriteIndex >= 0; }
};

struct RunStyle {
    Color color = Color::White();
    float size = 24;
    bool bold = false, italic = false;
};

// Splits a text into runs of equal style; with richText false the whole text
// is one run (newlines still break lines).
std::vector<TextRun> ParseRichText(std::string_view text, const RunStyle& base, bool richText = true);

// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name.
std::optional<Color> ParseHtmlColor(std::string_view value);

// The text without its recognised tags.
std::string StripRichText(std::string_view text);

}  // namespace engine
