#pragma once
// A menu window's Back: its label at its full width on a wide screen, an
// arrow alone on a tall one, where the window's width is scarce.
#include <memory>
#include <utility>

#include "engine/ui/Selectable.h"
#include "ui/menu/widgets/MenuLabel.h"
#include "ui/toolkit/layout/ScreenOrientationBehavior.h"

// Adds the arrow at the button's left and starts the layout that switches
// between the two forms; the layout lives with the window that keeps it.
inline std::unique_ptr<BackBtnBaseOnOrientation> LayOutMenuBackButton(const std::shared_ptr<engine::Button>& button,
                                                                      std::shared_ptr<engine::Widget> caption) {
    auto arrow = MenuLabel(*button, "Arrow", "<", 22);
    arrow->SetAnchors({0, 0}, {0, 1});
    arrow->SetPivot({0, 0.5f});
    arrow->SetSizeDelta({45, 0});
    auto layout = std::make_unique<BackBtnBaseOnOrientation>(button);
    layout->backBtnText = std::move(caption);
    layout->Start();
    return layout;
}
