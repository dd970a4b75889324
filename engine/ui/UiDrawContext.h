#pragma once
// What widgets draw with. Rectangles are in canvas units (y up); the context
// converts them to the window. The window's context draws through ImGui draw
// lists; tests may record instead.
#include <functional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Sprite;

class UiDrawContext {
public:
    virtual ~UiDrawContext() = default;
    virtual void FillRect(const Rect& r, Color c) = 0;
    // A sprite (or, without one, a plain rectangle) with texture coordinates
    // given as fractions of the sprite's rectangle.
    virtual void Image(const Rect& r, const Sprite* sprite, Color c, Vector2 uvMin, Vector2 uvMax) = 0;
    // A pie from the rectangle's centre, clockwise from the top, for radial fill.
    virtual void RadialImage(const Rect& r, const Sprite* sprite, Color c, float fillAmount) = 0;
    virtual void Text(const Rect& box, std::string_view text, float size, bool bold, Color c) = 0;
    // Text whose glyph quads take `top` on their upper corners and `bottom`
    // on their lower ones; a context without gradients draws it in `top`.
    virtual void GradientText(const Rect& box, std::string_view text, float size, bool bold, Color top, Color /*bottom*/) {
        Text(box, text, size, bold, top);
    }
    virtual void PushClip(const Rect& r) = 0;
    virtual void PopClip() = 0;
    // Group alpha applied to everything drawn.
    float alpha = 1.0f;
    // While set, every point of the texts drawn goes through it (window
    // pixels, origin at the lower left): a text laid on a slant.
    std::function<Vector2(Vector2)> textPointMap;
};

}  // namespace engine
