#pragma once
// Keeps a mail picture unseen in the first frame it is shown: the opened row
// lays itself out in that frame, and the picture would flash at the place of
// the closed row. A child of the image it hides.
#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Widget.h"

namespace engine {
class Image;
}  // namespace engine

class HideOnStartMails : public engine::Widget {
public:
    // Adds itself under the image, whose colour it takes with alpha 0.
    static std::shared_ptr<HideOnStartMails> AddTo(engine::Image& image);
    HideOnStartMails() : engine::Widget("HideOnStart") { SetTicks(true); }

    engine::Image* image = nullptr;
    engine::Color color;

    void Tick(float deltaTime) override;

private:
    int shownFrames_ = 0;
};
