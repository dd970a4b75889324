#pragma once
// Panels and images: a coloured rectangle, optionally showing a sprite, and
// optionally filled only partly (progress bars, timers).
#include <memory>

#include "engine/ui/Widget.h"

namespace engine {

class Sprite;
class Material;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Widget {
public:
    explicit Image(std::string widgetName = "Image") : Widget(std::move(widgetName)) { raycastTarget = true; }
    // Its size, to a group or a fit, is the sprite's: written through the
    // setter, which marks the image when the sprite changes.
    const std::shared_ptr<Sprite>& sprite = sprite_;
    void SetSprite(std::shared_ptr<Sprite> v) {
        if (v == sprite_) return;
        sprite_ = std::move(v);
        MarkLayoutDirty();
    }
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top
    bool preserveAspect = false;
    // A look shared by several images (a gradient, a state of a button):
    // its colour tints the picture; its other values are for whoever reads them.
    std::shared_ptr<Material> material;

    Vector2 ContentPreferredSize() const override;
    void Draw(UiDrawContext& context) const override;
    // The colour the image is drawn with (buttons tint it by state).
    virtual Color DrawColor() const { return color; }

private:
    std::shared_ptr<Sprite> sprite_;
};

// A plain rectangle for grouping and backgrounds.
class Panel : public Image {
public:
    explicit Panel(std::string widgetName = "Panel") : Image(std::move(widgetName)) {}
};

}  // namespace engine
