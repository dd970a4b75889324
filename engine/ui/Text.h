#pragma once
// A text label with rich-text tags, word wrapping and alignment. The laid-out
// pieces are kept so that the link under a point can be looked up.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Widget.h"

namespace engine {

class Sprite;

// One piece of a run on one line; x, y from the rectangle's upper left,
// y downwards, in canvas units.
struct TextPiece {
    int run = 0;
    std::size_t begin = 0, end = 0;  // byte range in the run's text
    float x = 0, y = 0, width = 0, height = 0;
};

// The colours a text's glyph quads take on their upper and lower corners,
// multiplied into the text's colour while the gradient is on.
struct VertexGradient {
    Color top = Color::White(), bottom = Color::White();
};

struct TextLayout {
    std::vector<TextPiece> pieces;
    float width = 0, height = 0;  // extent of the laid-out text
    int lineCount = 0;
};

// Lays runs out in lines no wider than maxWidth (no wrapping when maxWidth
// is 0 or less); alignment within boxWidth.
TextLayout LayoutRuns(const std::vector<TextRun>& runs, float maxWidth, float boxWidth, TextAlign align,
                      float lineSpacing = 1.0f);

class Text : public Widget {
public:
    explicit Text(std::string widgetName = "Text", std::string initial = {});

    // What the text's size follows: read here, written through the setters,
    // which mark the text for the next layout pass when a value changes.
    const std::string& text = text_;
    const float& fontSize = fontSize_;
    const bool& bold = bold_;
    const bool& italic = italic_;
    const bool& richText = richText_;
    const bool& wordWrap = wordWrap_;
    const float& lineSpacing = lineSpacing_;
    // Sprites of <sprite> tags, found by index or by name.
    const std::vector<std::shared_ptr<Sprite>>& spriteAsset = spriteAsset_;
    // Out of line: inlined into its many callers, GCC 12's -O3 warned of the
    // comparison's temporary as maybe uninitialized.
    void SetText(std::string value);
    void SetFontSize(float v) { Assign(fontSize_, v); }
    void SetBold(bool v) { Assign(bold_, v); }
    void SetItalic(bool v) { Assign(italic_, v); }
    void SetRichText(bool v) { Assign(richText_, v); }
    void SetWordWrap(bool v) { Assign(wordWrap_, v); }
    void SetLineSpacing(float v) { Assign(lineSpacing_, v); }
    void SetSpriteAsset(std::vector<std::shared_ptr<Sprite>> v) { Assign(spriteAsset_, v); }
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool enableVertexGradient = false;
    VertexGradient colorGradient;
    const std::vector<TextRun>& runs() const;
    const TextLayout& layout() const;
    // The text as shown, without tags.
    std::string GetParsedText() const;

    // Link ids in order of appearance.
    std::vector<std::string> links() const;
    // Id of the link under a screen point; empty when there is none.
    std::string GetLinkAt(Vector2 screen) const;

    float preferredWidth() const;
    float preferredHeight() const;
    Vector2 ContentPreferredSize() const override;

    void Draw(UiDrawContext& context) const override;
    bool DrawExtent(Rect& extent) const override;
    // Whether the letters are drawn in the boxes the layout gives them; a
    // text laid onto the map's ground draws them elsewhere.
    virtual bool DrawnAsLaidOut() const { return true; }
    std::shared_ptr<Sprite> SpriteFor(const TextRun& run) const;

private:
    std::string text_;
    float fontSize_ = 24;
    bool bold_ = false, italic_ = false;
    bool richText_ = true;
    bool wordWrap_ = true;
    float lineSpacing_ = 1.0f;
    std::vector<std::shared_ptr<Sprite>> spriteAsset_;
    template <class T>
    void Assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        MarkLayoutDirty();
    }
    struct Key {
        std::string text;
        float fontSize = 0, width = 0, height = 0, lineSpacing = 0;
        bool bold = false, italic = false, richText = false, wrap = false;
        TextAnchor alignment{};
        Color color;
        bool operator==(const Key&) const = default;
    };
    // Whether key holds this text's present values at the width; compared
    // in place, so the check copies no string on the many calls a layout
    // pass makes.
    bool KeyIs(const Key& key, float width) const;
    // Puts the present values in key (the string copied only when it changed).
    void StoreKey(Key& key, float width) const;
    float LayoutWidth() const;

    mutable Key runsKey_, layoutKey_, widthKey_;
    mutable bool haveRuns_ = false, haveLayout_ = false, haveWidth_ = false;
    mutable std::vector<TextRun> runs_;
    mutable TextLayout layout_;
    mutable float preferredWidth_ = 0;
    // The fonts it was measured with: the window hands over its own.
    mutable const void* widthFonts_[2] = {nullptr, nullptr};
};

}  // namespace engine
