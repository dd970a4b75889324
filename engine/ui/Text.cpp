/*
 * Parses a string into styled runs, breaks the runs into positioned pieces and uses those pieces
 * for drawing, measuring and link lookup. Runs, layout and preferred width are each cached beside
 * a key of the values they came from, and rebuilt on request when the key no longer matches. The
 * getters can therefore be called in any order, and a directly written field such as alignment is
 * noticed without a setter. Pieces count y downwards from the top of the text block while canvas y
 * grows upwards, so Draw and GetLinkAt must convert in the same way.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiFonts.h"

namespace engine {

void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    MarkLayoutDirty();
}

namespace {
float RunWidth(const TextRun& r, std::size_t b, std::size_t e) {
    // A sprite is as wide as its size; the byte range plays no part.
    if (r.isSprite()) return r.size;
    return UiFonts::TextWidth(std::string_view(r.text).substr(b, e - b), r.size, r.bold);
}

Color Tinted(Color c, Color by) { return {c.r * by.r, c.g * by.g, c.b * by.b, c.a * by.a}; }
}  // namespace

TextLayout LayoutRuns(const std::vector<TextRun>& runs, float maxWidth, float boxWidth, TextAlign align,
                      float lineSpacing) {
    TextLayout out;
    const bool wrap = maxWidth > 0;
    struct Line {
        // Index of the line's first piece; the line ends where the next one's first begins.
        std::size_t first = 0;
        float width = 0, height = 0;
        std::optional<TextAlign> align;
    };
    std::vector<Line> lines(1);
    float x = 0;
    auto newLine = [&]() {
        lines.push_back({out.pieces.size(), 0, 0, {}});
        x = 0;
    };
    auto place = [&](int run, std::size_t b, std::size_t e, float w) {
        const TextRun& r = runs[static_cast<std::size_t>(run)];
        Line& line = lines.back();
        // The first run on a line that names an alignment decides it for the whole line.
        if (!line.align && r.align) line.align = r.align;
        // Adjacent pieces of one run merge, so a line holds few pieces.
        if (!out.pieces.empty() && out.pieces.size() > line.first && out.pieces.back().run == run &&
            out.pieces.back().end == b) {
            out.pieces.back().end = e;
            // Measured again as one string, because Draw also hands the merged piece over as one
            // string.
            out.pieces.back().width = RunWidth(r, out.pieces.back().begin, e);
        } else {
            // The height kept here is the run's font size, not its line height, which is derived
            // from it later.
            out.pieces.push_back({run, b, e, x, 0, w, r.size});
        }
        x = out.pieces.back().x + out.pieces.back().width;
        line.width = std::max(line.width, x);
        line.height = std::max(line.height, UiFonts::LineHeight(r.size) * lineSpacing);
    };

    for (std::size_t ri = 0; ri < runs.size(); ++ri) {
        const TextRun& r = runs[ri];
        const int run = static_cast<int>(ri);
        if (r.isSprite()) {
            if (wrap && x > 0 && x + r.size > maxWidth) newLine();
            place(run, 0, 0, r.size);
        } else {
            // Words and the spaces before them.
            std::size_t i = 0;
            const std::string& t = r.text;
            while (i < t.size()) {
                std::size_t j = i;
                while (j < t.size() && t[j] == ' ') ++j;
                while (j < t.size() && t[j] != ' ') ++j;
                const float w = RunWidth(r, i, j);
                // The test x > 0 keeps a word wider than the limit on an empty line instead of
                // opening another. With a limit of 100, x at 60 and a spaced word of 50, the sum
                // of 110 wraps.
                if (wrap && x > 0 && x + w > maxWidth) {
                    newLine();
                    std::size_t k = i;
                    while (k < j && t[k] == ' ') ++k;  // a wrapped line starts with its word
                    // Spaces alone that do not fit open the new line but place nothing on it.
                    if (k < j) place(run, k, j, RunWidth(r, k, j));
                } else {
                    place(run, i, j, w);
                }
                i = j;
            }
            // A run without text still gives its line a height, so a blank line takes up room.
            if (lines.back().height == 0) lines.back().height = UiFonts::LineHeight(r.size) * lineSpacing;
        }
        if (r.lineBreak) newLine();
    }
    // Vertical placement and alignment.
    float y = 0;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        Line& line = lines[li];
        const std::size_t end = li + 1 < lines.size() ? lines[li + 1].first : out.pieces.size();
        if (line.height == 0) line.height = runs.empty() ? 0 : UiFonts::LineHeight(runs.back().size) * lineSpacing;
        const TextAlign a = line.align.value_or(align);
        // A line wider than the box starts at the left whatever its alignment. In a box of 200 a
        // line of 120 leaves 80 free: centre shifts by 40, right by 80.
        const float free = std::max(boxWidth - line.width, 0.0f);
        const float shift = a == TextAlign::Center ? free * 0.5f : a == TextAlign::Right ? free : 0.0f;
        for (std::size_t p = line.first; p < end; ++p) {
            out.pieces[p].x += shift;
            // Pieces sit on the line's bottom, so that larger text on a line
            // does not push smaller text up.
            out.pieces[p].y = y + line.height - UiFonts::LineHeight(out.pieces[p].height) * lineSpacing;
        }
        out.width = std::max(out.width, line.width);
        y += line.height;
    }
    // A trailing empty line after a final break does not count.
    if (lines.size() > 1 && lines.back().first == out.pieces.size() && lines.back().width == 0) {
        // The line's height was already added to y above, so it is taken off again. This also
        // drops an empty last line that was opened by trailing spaces.
        y -= lines.back().height;
        lines.pop_back();
    }
    out.height = y;
    out.lineCount = static_cast<int>(lines.size());
    return out;
}

Text::Text(std::string widgetName, std::string initial) : Widget(std::move(widgetName)), text_(std::move(initial)) {
    raycastTarget = true;
    color = {0.196f, 0.196f, 0.196f, 1};
}

bool Text::KeyIs(const Key& k, float width) const {
    // The string is compared last, after the cheap fields. Sprites and gradient are absent because
    // they are read at draw time and change neither runs nor positions.
    return k.fontSize == fontSize && k.width == width && k.height == 0 && k.lineSpacing == lineSpacing &&
           k.bold == bold && k.italic == italic && k.richText == richText && k.wrap == wordWrap &&
           k.alignment == alignment && k.color == color && k.text == text;
}

void Text::StoreKey(Key& k, float width) const {
    if (k.text != text) k.text = text;
    k.fontSize = fontSize;
    k.width = width;
    k.height = 0;
    k.lineSpacing = lineSpacing;
    k.bold = bold;
    k.italic = italic;
    k.richText = richText;
    k.wrap = wordWrap;
    k.alignment = alignment;
    k.color = color;
}

const std::vector<TextRun>& Text::runs() const {
    // Parsing does not depend on the width, so the key holds 0 for it. The colour matters because
    // it is part of the style passed to the parser.
    if (!haveRuns_ || !KeyIs(runsKey_, 0)) {
        runs_ = ParseRichText(text, {color, fontSize, bold, italic}, richText);
        StoreKey(runsKey_, 0);
        haveRuns_ = true;
    }
    return runs_;
}

float Text::LayoutWidth() const {
    // With both horizontal anchors at one place the size delta is the width itself; a stretched
    // text has to take it from its canvas rectangle.
    if (anchorMin.x == anchorMax.x) return sizeDelta.x;
    return canvasRect().width;
}

const TextLayout& Text::layout() const {
    const float w = LayoutWidth();
    if (!haveLayout_ || !KeyIs(layoutKey_, w)) {
        // The alignment's number modulo 3 gives the column and divided by 3 the row: 5 is column
        // 2, right, and row 1, middle.
        const int h = static_cast<int>(alignment) % 3;
        const TextAlign a = h == 1 ? TextAlign::Center : h == 2 ? TextAlign::Right : TextAlign::Left;
        // Without word wrap the limit is 0, but lines are still aligned within the real width.
        layout_ = LayoutRuns(runs(), wordWrap ? w : 0.0f, w, a, lineSpacing);
        StoreKey(layoutKey_, w);
        haveLayout_ = true;
    }
    return layout_;
}

std::string Text::GetParsedText() const {
    std::string out;
    for (const TextRun& r : runs()) {
        out += r.text;
        if (r.lineBreak) out += '\n';
    }
    return out;
}

std::vector<std::string> Text::links() const {
    std::vector<std::string> ids;
    std::string last;
    for (const TextRun& r : runs()) {
        // Neighbouring runs with the same id count once, as when styling splits a link. Plain text
        // between them resets last, so the id is then listed again.
        if (!r.link.empty() && r.link != last) ids.push_back(r.link);
        last = r.link;
    }
    return ids;
}

std::string Text::GetLinkAt(Vector2 screen) const {
    const TextLayout& l = layout();
    const Rect& r = canvasRect();
    const float s = canvasScale();
    const Vector2 c{screen.x / s, screen.y / s};
    const int v = static_cast<int>(alignment) / 3;
    // Top of the text block: 40 high in a box of 100, it starts 30 below the box's top when
    // centred and 60 below when at the bottom. A taller block gives a negative offset and rises
    // above the box.
    const float top = r.yMax() - (v == 1 ? (r.height - l.height) * 0.5f : v == 2 ? r.height - l.height : 0.0f);
    const float lx = c.x - r.x, ly = top - c.y;
    const auto& rs = runs();
    for (const TextPiece& p : l.pieces) {
        const TextRun& run = rs[static_cast<std::size_t>(p.run)];
        if (run.link.empty()) continue;
        // Edges are inclusive, so a point on a shared edge goes to the earlier piece.
        if (lx >= p.x && lx <= p.x + p.width && ly >= p.y && ly <= p.y + p.height) return run.link;
    }
    return {};
}

float Text::preferredWidth() const {
    // A layout group asks every text of its rows for this on each pass; the
    // unwrapped line is measured again only when the text or its look changed.
    const void* fonts[2] = {UiFonts::Get(false), UiFonts::Get(true)};
    // The font pointers are only compared: another font can change the width while every keyed
    // value stays the same.
    if (!haveWidth_ || !KeyIs(widthKey_, 0) || fonts[0] != widthFonts_[0] || fonts[1] != widthFonts_[1]) {
        const int h = static_cast<int>(alignment) % 3;
        const TextAlign a = h == 1 ? TextAlign::Center : h == 2 ? TextAlign::Right : TextAlign::Left;
        preferredWidth_ = LayoutRuns(runs(), 0, 0, a, lineSpacing).width;
        StoreKey(widthKey_, 0);
        widthFonts_[0] = fonts[0];
        widthFonts_[1] = fonts[1];
        haveWidth_ = true;
    }
    return preferredWidth_;
}

// Uses the layout at the present width, so with word wrap on the height depends on the width being
// settled first.
float Text::preferredHeight() const { return layout().height; }

Vector2 Text::ContentPreferredSize() const { return {preferredWidth(), preferredHeight()}; }

std::shared_ptr<Sprite> Text::SpriteFor(const TextRun& run) const {
    // A valid index wins even if its entry is null; the name is tried only when the index is out
    // of range.
    if (run.spriteIndex >= 0 && static_cast<std::size_t>(run.spriteIndex) < spriteAsset.size())
        return spriteAsset[static_cast<std::size_t>(run.spriteIndex)];
    if (!run.spriteName.empty())
        for (const auto& s : spriteAsset)
            if (s && s->name == run.spriteName) return s;
    return nullptr;
}

bool Text::DrawExtent(Rect& extent) const {
    // On false the extent is left unwritten.
    if (!DrawnAsLaidOut()) return false;
    const TextLayout& l = layout();
    const Rect& r = canvasRect();
    // Whatever the alignment (a public field, set without a mark): the lines
    // start at the box's left and run at most the wider of the box and the
    // longest line; the block's top is the box's top, its bottom or between.
    const float right = r.x + std::max({r.width, LayoutWidth(), l.width});
    // Covers overflow both ways: for a box from 0 to 50 and a block 80 high, the bottom is -30 and
    // the top 80.
    const float bottom = std::min(r.y, r.yMax() - l.height), top = std::max(r.yMax(), r.y + l.height);
    // A glyph may reach past its advance and its line: one letter's size.
    float reach = fontSize;
    for (const TextPiece& p : l.pieces) reach = std::max(reach, p.height);
    extent = {r.x - reach, bottom - reach, right - r.x + 2 * reach, top - bottom + 2 * reach};
    return true;
}

void Text::Draw(UiDrawContext& ctx) const {
    const TextLayout& l = layout();
    const Rect& r = canvasRect();
    const int v = static_cast<int>(alignment) / 3;
    const float top = r.yMax() - (v == 1 ? (r.height - l.height) * 0.5f : v == 2 ? r.height - l.height : 0.0f);
    // Piece indices refer to this same vector, which layout() has just brought up to date.
    const auto& rs = runs();
    for (const TextPiece& p : l.pieces) {
        const TextRun& run = rs[static_cast<std::size_t>(p.run)];
        // The box's y is its lower edge: top 100, piece y 20 and height 24 give 56.
        const Rect box{r.x + p.x, top - p.y - p.height, p.width, p.height};
        if (run.isSprite()) {
            // A sprite that is not found draws nothing, yet its space in the line remains.
            if (auto s = SpriteFor(run)) ctx.Image(box, s.get(), Color::White(), {0, 0}, {1, 1});
        } else {
            const std::string_view piece = std::string_view(run.text).substr(p.begin, p.end - p.begin);
            if (enableVertexGradient)
                ctx.GradientText(box, piece, run.size, run.bold, Tinted(run.color, colorGradient.top),
                                 Tinted(run.color, colorGradient.bottom));
            else
                ctx.Text(box, piece, run.size, run.bold, run.color);
        }
    }
}

}  // namespace engine
