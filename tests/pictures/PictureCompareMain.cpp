// picture_compare A.png B.png [--tolerance N] [--max-share F] [--marks OUT.png]
// Exits 0 when the pictures have the same size and at most F of their pixels
// (default 0.001) differ by more than N (default 8) in some channel; 1 when
// they differ more; 2 on a usage or reading fault. It prints the share, the
// count and the largest difference; --marks writes the differing pixels red.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/pictures/PictureCompare.h"

int main(int argc, char** argv) {
    std::string first, second, marksPath;
    int tolerance = 8;
    double maxShare = 0.001;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--tolerance" && hasValue) {
            tolerance = std::atoi(argv[++i]);
        } else if (a == "--max-share" && hasValue) {
            maxShare = std::atof(argv[++i]);
        } else if (a == "--marks" && hasValue) {
            marksPath = argv[++i];
        } else if (first.empty()) {
            first = a;
        } else if (second.empty()) {
            second = a;
        } else {
            first.clear();
            break;
        }
    }
    if (first.empty() || second.empty() || tolerance < 0 || maxShare < 0) {
        std::fprintf(stderr, "usage: picture_compare A.png B.png [--tolerance N] [--max-share F] [--marks OUT.png]\n");
        return 2;
    }
    auto a = engine::Texture2D::LoadFromFile(first), b = engine::Texture2D::LoadFromFile(second);
    if (!a || !b) {
        std::fprintf(stderr, "cannot read %s\n", (!a ? first : second).c_str());
        return 2;
    }
    engine::Texture2D marks(1, 1);
    const auto d = engine::testing::ComparePictures(*a, *b, tolerance, marksPath.empty() ? nullptr : &marks);
    if (!d.sameSize) {
        std::printf("sizes differ: %dx%d and %dx%d\n", a->width(), a->height(), b->width(), b->height());
        return 1;
    }
    if (!marksPath.empty() && !marks.SaveToPng(marksPath)) return 2;
    std::printf("%.5f of the pixels differ (%zu of %zu), largest difference %d\n", d.Share(), d.differing, d.pixels,
                d.largest);
    return d.Within(maxShare) ? 0 : 1;
}
