#pragma once
// A button whose look flips between two states (a side panel's open and
// closed button): in the simple mode one object is shown in the first look
// only; in the advanced mode an object hides and two images swap sprites.
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

class UiChangeButtonLook {
public:
    std::shared_ptr<engine::Widget> image;
    bool advance = false;
    std::shared_ptr<engine::Widget> imageA;
    std::shared_ptr<engine::Image> imageB;
    std::shared_ptr<engine::Sprite> spriteB1, spriteB2;
    std::shared_ptr<engine::Image> imageC;
    std::shared_ptr<engine::Sprite> spriteC1, spriteC2;
    bool look1 = true;

    void ToogleLook();
    void SetLook(bool look);

private:
    void Show();
};
