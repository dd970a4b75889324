/*
 * Adopt moves the layouts out of the given list, which keeps only its shared widgets and cannot be
 * adopted again. Opening and closing run the base panel's step before the rows are touched, and
 * the room camera and the load button need a playMenu.
 */
#include "ui/menu/play/PlayMenuListPanel.h"

#include <utility>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/menu/scene/MenuServices.h"

std::shared_ptr<engine::Panel> PlayMenuListPanel::Adopt(MenuListPanel& list) {
    panelObject = list.panel;
    viewportConent = list.content;
    emptyNote = list.emptyNote;
    backButton = list.backButton;
    backButtonLayout = std::move(list.backLayout);
    gridLayout = std::move(list.gridLayout);
    panelWidth = std::move(list.panelWidth);
    return list.panel;
}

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
