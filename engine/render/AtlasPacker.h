#pragma once
// Shelf packing of small pictures into one large texture, so that draws that
// differ only by their picture can share a texture and go as one draw call.
// Each picture keeps a border of its own edge texels around it: bilinear
// sampling at its edge then reads what a clamped texture of its own would.
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Where a picture sits in an atlas page: its texels' lower left corner (rows
// from the bottom, as textures count them) and size, and the page's size.
struct AtlasRegion {
    int x = 0, y = 0, width = 0, height = 0;
    int pageWidth = 1, pageHeight = 1;
    // The page coordinates of a picture's own (0..1, v up from its bottom row).
    Vector2 Remap(Vector2 uv) const {
        return {(static_cast<float>(x) + uv.x * static_cast<float>(width)) / static_cast<float>(pageWidth),
                (static_cast<float>(y) + uv.y * static_cast<float>(height)) / static_cast<float>(pageHeight)};
    }
    // Offset and scale (x, y, z = scale u, w = scale v) for a shader.
    Vector4 OffsetScale() const {
        return {static_cast<float>(x) / static_cast<float>(pageWidth), static_cast<float>(y) / static_cast<float>(pageHeight),
                static_cast<float>(width) / static_cast<float>(pageWidth),
                static_cast<float>(height) / static_cast<float>(pageHeight)};
    }
};

class ShelfPacker {
public:
    ShelfPacker(int width, int height, int padding);
    // A place for a width x height picture (its border around it), or none
    // when the page has no room left or the picture could never fit.
    std::optional<AtlasRegion> Insert(int width, int height);
    // A region given back; a later picture of the same size takes it again.
    void Release(const AtlasRegion& region);
    // Regions handed out and not given back.
    int live() const { return live_; }
    int padding() const { return padding_; }

private:
    struct Shelf {
        int y, height, used;
    };
    int width_, height_, padding_;
    std::vector<Shelf> shelves_;
    std::vector<AtlasRegion> freed_;
    int live_ = 0;
};

}  // namespace engine
