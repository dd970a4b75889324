#include "ui/menu/play/PlayMenuListPanel.h"

#include "ui/menu/scene/MenuServices.h"

void PlayMenuListPanel::Activate(PlayMenuPanel* from) {
    PlayMenuPanel::Activate(from);
    LoadFiles();
    if (playMenu) MenuServices::RoomCamera().CenterOnScreen();
}

void PlayMenuListPanel::Deactivate() {
    PlayMenuPanel::Deactivate();
    RetireRows();
    if (playMenu) playMenu->HideLoadBtn();
}
