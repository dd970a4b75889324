/*
 * Draws a tinted rectangle or sprite, fitted to the sprite's proportions on request and cut down
 * to its filled share.
 */
#include "engine/ui/Image.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

Vector2 Image::ContentPreferredSize() const {
    // Without a sprite there is no size to report, and -1 stands in for both axes.
    if (!sprite) return {-1, -1};
    return {sprite->rect.width, sprite->rect.height};
}

void Image::Draw(UiDrawContext& ctx) const {
    Rect r = canvasRect();
    Color c = DrawColor();
    if (material) {
        const Color tint = material->color();
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    }
    if (c.a <= 0) return;
    if (preserveAspect && sprite && sprite->rect.height > 0 && r.height > 0) {
        const float aspect = sprite->rect.width / sprite->rect.height;
        // The box is shrunk on one axis and centred: a 200x100 sprite in a 300x100 box has aspect
        // 2 against 3, so it is drawn 200 wide, 50 further right.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    if (type != ImageType::Filled || fillAmount >= 1.0f) {
        ctx.Image(r, sprite.get(), c, {0, 0}, {1, 1});
        return;
    }
    const float f = Mathf::Clamp01(fillAmount);
    if (f <= 0) return;
    // Rectangle and texture range shrink together, so the picture is uncovered, not squeezed. At
    // 0.25 from the right, the last quarter of the box shows u from 0.75 to 1. The radial fill
    // does not read fillOrigin.
    switch (fillMethod) {
        case FillMethod::Horizontal:
            if (fillOrigin == 0)
                ctx.Image({r.x, r.y, r.width * f, r.height}, sprite.get(), c, {0, 0}, {f, 1});
            else
                ctx.Image({r.xMax() - r.width * f, r.y, r.width * f, r.height}, sprite.get(), c, {1 - f, 0}, {1, 1});
            break;
        case FillMethod::Vertical:
            if (fillOrigin == 0)
                ctx.Image({r.x, r.y, r.width, r.height * f}, sprite.get(), c, {0, 0}, {1, f});
            else
                ctx.Image({r.x, r.yMax() - r.height * f, r.width, r.height * f}, sprite.get(), c, {0, 1 - f}, {1, 1});
            break;
        case FillMethod::Radial360:
            ctx.RadialImage(r, sprite.get(), c, f);
            break;
    }
}

}  // namespace engine
