#include "ui/management/mail/HideOnStartMails.h"

#include "engine/ui/Image.h"

std::shared_ptr<HideOnStartMails> HideOnStartMails::AddTo(engine::Image& image) {
    auto hider = image.AddChild<HideOnStartMails>();
    hider->raycastTarget = false;
    hider->SetSizeDelta({0, 0});
    hider->image = &image;
    hider->color = image.color;
    image.color.a = 0;
    return hider;
}

void HideOnStartMails::Tick(float deltaTime) {
    Widget::Tick(deltaTime);
    // The first shown frame draws the image transparent; the next one shows it.
    if (++shownFrames_ == 2 && image) image->color.a = 1;
}
