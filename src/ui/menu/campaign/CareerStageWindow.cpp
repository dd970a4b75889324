/*
 * Fills a window in which the player picks a career stage, and separately computes a campaign
 * progress percentage. Show must run before the window is used, since it decides which stages are
 * locked and binds each button to match. A click on an open stage reaches OnSelect and closes the
 * window, while one on a locked stage only adds to warnings.
 */
#include "ui/menu/campaign/CareerStageWindow.h"

#include <cmath>

#include "app/LEManager.h"
#include "app/config/Config.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ButtonAssignment.h"

void CareerStageLabel::SetLocked(bool on) {
    locked = on;
    if (lockImage) lockImage->SetActive(on);
    if (button) button->color = on ? engine::Color{0.35f, 0.35f, 0.38f, 1} : engine::Color{0.16f, 0.22f, 0.32f, 1};
}

void CareerStageWindow::Show(LevelDataCareerStage highest) {
    if (window) window->SetActive(true);
    const CareerConfig& career = Config::instance().devConfig.careerConfig;
    // The higher of the two stages sets the limit: with highest 1 and an entry stage of 2, stages
    // up to 2 are open.
    const auto reachable = std::max(static_cast<int>(highest), static_cast<int>(career.entryCareerStage));
    bool anyLocked = false;
    std::string hint;
    int n = 0;
    for (CareerStageLabel& label : carrerStages) {
        ++n;
        bool locked = false;
        const LevelDataCareerStage stage = label.careerStage;
        if (!career.unlockAllCareerStages && static_cast<int>(stage) > reachable) {
            locked = true;
            anyLocked = true;
            // Each locked label overwrites the hint, so the last one wins. The number is the
            // label's position counted from 1, not its stage.
            hint = "text.descriptions.AvailInText_Milestone" + std::to_string(n) +
                   "_Labels_CareerStageWindow_UIRoot (DistrictsView)_DistrictsViewPanel_Canvas";
        }
        if (label.button) {
            if (locked)
                ButtonAssignment::Assign(*label.button, [this] { ShowWarning(); });
            else
                ButtonAssignment::Assign(*label.button, [this, stage] { OnSelectStage(stage); });
        }
        label.SetLocked(locked);
    }
    if (topInfo) topInfo->SetActive(anyLocked);
    topInfoKey = anyLocked ? hint : "text.descriptions.Title_CareerStageWindow_UIRoot (DistrictsView)_DistrictsViewPanel_Canvas";
    if (topInfoText) topInfoText->SetText(LEManager::Get(topInfoKey));
}

void CareerStageWindow::OnSelectStage(LevelDataCareerStage stage) {
    if (OnSelect) OnSelect(stage);
    Hide();
}

void CareerStageWindow::Hide() {
    if (window) window->SetActive(false);
}

void CareerStageWindow::BackAction() {
    if (onBack) onBack();
    Hide();
}

bool CareerStageWindow::IsShown() const { return window && window->activeSelf(); }

CampaignProgress CampaignProgressSlider::Compute(bool hasGame, bool pandemic, int dutyNumber) {
    const int length = !hasGame || pandemic ? 36 : 32;
    // Duty 3 of 32 gives 4 * 100 / 32 = 12.5, which rounds to 12; duty 15 gives exactly 50.
    const double percent = (dutyNumber + 1) * 100.0 / length;
    const int rounded = static_cast<int>(std::nearbyint(percent));  // halves to even
    CampaignProgress p;
    p.shown = rounded < 0 ? 0 : rounded > 100 ? 100 : rounded;
    p.success = rounded >= 100;
    p.text = std::to_string(p.shown) + "%";
    return p;
}
