#include "engine/render/AtlasPacker.h"

#include <algorithm>

namespace engine {

ShelfPacker::ShelfPacker(int width, int height, int padding)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), padding_(std::max(padding, 0)) {}

std::optional<AtlasRegion> ShelfPacker::Insert(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const int w = width + 2 * padding_, h = height + 2 * padding_;
    if (w > width_ || h > height_) return std::nullopt;
    // Pictures come and go in the same few sizes (a tag redrawn, a tile
    // loaded again): a freed place of the size is taken first.
    for (auto it = freed_.begin(); it != freed_.end(); ++it) {
        if (it->width == width && it->height == height) {
            const AtlasRegion r = *it;
            freed_.erase(it);
            ++live_;
            return r;
        }
    }
    auto place = [&](Shelf& shelf) {
        AtlasRegion r{shelf.used + padding_, shelf.y + padding_, width, height, width_, height_};
        shelf.used += w;
        ++live_;
        return r;
    };
    // The lowest shelf that holds it without wasting more than half its height.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        if (shelf.height >= h && shelf.height <= 2 * h && width_ - shelf.used >= w &&
            (!best || shelf.height < best->height))
            best = &shelf;
    }
    if (best) return place(*best);
    const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (height_ - top < h) return std::nullopt;
    shelves_.push_back({top, h, 0});
    return place(shelves_.back());
}

void ShelfPacker::Release(const AtlasRegion& region) {
    if (live_ <= 0) return;
    --live_;
    if (live_ == 0) {
        // An empty page starts again.
        shelves_.clear();
        freed_.clear();
        return;
    }
    freed_.push_back(region);
}

}  // namespace engine
