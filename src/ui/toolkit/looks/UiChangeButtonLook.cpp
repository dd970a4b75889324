/*
 * Remembers the current look and repaints after each change, so a flip is the stored flag negated;
 * widgets left unset are skipped.
 */
#include "ui/toolkit/looks/UiChangeButtonLook.h"

void UiChangeButtonLook::ToogleLook() { SetLook(!look1); }

void UiChangeButtonLook::SetLook(bool look) {
    look1 = look;
    Show();
}

void UiChangeButtonLook::Show() {
    if (!advance) {
        if (image) image->SetActive(look1);
        return;
    }
    if (imageA) imageA->SetActive(!look1);
    if (imageB) imageB->SetSprite(look1 ? spriteB1 : spriteB2);
    if (imageC) imageC->SetSprite(look1 ? spriteC1 : spriteC2);
}
