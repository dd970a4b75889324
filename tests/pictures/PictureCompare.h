#pragma once
// Compares two pictures pixel by pixel: a pixel differs when one of its
// channels (red, green, blue, alpha) is further apart than the tolerance.
// Two devices drawing the same scene round and blend a little differently, so
// a comparison allows a small tolerance and a small share of differing pixels
// (edges of triangles may fall on the other side of a pixel's centre).
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/render/Texture.h"

namespace engine::testing {

struct PictureDifference {
    bool sameSize = false;
    std::size_t pixels = 0, differing = 0;
    int largest = 0;  // the largest channel difference seen
    double Share() const { return pixels ? static_cast<double>(differing) / static_cast<double>(pixels) : 1.0; }
    bool Within(double maxShare) const { return sameSize && Share() <= maxShare; }
};

// With marks, a picture of a's size: the differing pixels red, the rest a's
// pixels faded, for looking at.
inline PictureDifference ComparePictures(const Texture2D& a, const Texture2D& b, int tolerance,
                                         Texture2D* marks = nullptr) {
    PictureDifference d;
    d.sameSize = a.width() == b.width() && a.height() == b.height();
    if (!d.sameSize || !a.isReadable() || !b.isReadable()) {
        d.sameSize = false;
        return d;
    }
    const std::vector<Color32> pa = a.GetPixels32(), pb = b.GetPixels32();
    d.pixels = pa.size();
    std::vector<Color32> out;
    if (marks) out.resize(pa.size());
    for (std::size_t i = 0; i < pa.size(); ++i) {
        const Color32 p = pa[i], q = pb[i];
        const int diff = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
        d.largest = std::max(d.largest, diff);
        const bool differs = diff > tolerance;
        if (differs) ++d.differing;
        if (marks)
            out[i] = differs ? Color32{255, 0, 0, 255}
                             : Color32{static_cast<std::uint8_t>(p.r / 4), static_cast<std::uint8_t>(p.g / 4),
                                       static_cast<std::uint8_t>(p.b / 4), 255};
    }
    if (marks) {
        marks->Resize(a.width(), a.height());
        marks->SetPixels32(out);
        marks->Apply();
    }
    return d;
}

}  // namespace engine::testing
