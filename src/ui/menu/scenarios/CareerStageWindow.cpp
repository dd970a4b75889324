/*
 * Lets the player pick a career stage and shows how far the campaign has come. Show decides which
 * stages are locked and gives each button either the selection or the warning; a selection is
 * reported through OnSelect and closes the window, while a warning restarts the hint's fade. The
 * progress bar is separate: Build makes its widgets, and SetProgress fills them with what Compute
 * derives from the current game.
 */
#include "ui/menu/scenarios/CareerStageWindow.h"

#include <algorithm>
#include <cmath>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/CareerConfig.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "foundation/ui/FadeCanvasGroup.h"
#include "foundation/updates/RoutineRunner.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "engine/ui/Text.h"
#include "foundation/ui/ButtonAssignment.h"

// Changes the look alone. The button stays clickable when locked, because Show gives it the
// warning as its action.
void CareerStageLabel::SetLocked(bool on) {
    locked = on;
    if (lockImage) lockImage->SetActive(on);
    if (button) button->color = on ? engine::Color{0.35f, 0.35f, 0.38f, 1} : engine::Color{0.16f, 0.22f, 0.32f, 1};
}

void CareerStageWindow::Show(LevelDataCareerStage highest) {
    if (window) window->SetActive(true);
    const CareerConfig& career = DevSection<CareerConfig>();
    // The higher of the earned and the configured entry stage counts: earned 1 with entry 2 opens
    // all stages up to 2. The comparison uses the enum's integer values, so they must rise with
    // the career.
    const auto reachable = std::max(static_cast<int>(highest), static_cast<int>(career.entryCareerStage));
    bool anyLocked = false;
    std::string hint;
    int n = 0;
    for (CareerStageLabel& label : carrerStages) {
        // n is the label's position counted from 1, not its stage value, so the order of
        // carrerStages decides which milestone text is used.
        ++n;
        bool locked = false;
        const LevelDataCareerStage stage = label.careerStage;
        if (!career.unlockAllCareerStages && static_cast<int>(stage) > reachable) {
            locked = true;
            anyLocked = true;
            // Each locked label overwrites the hint, so the last locked one in the list supplies
            // the text.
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

void CareerStageWindow::ShowWarning() {
    ++warnings;
    RoutineRunner* runner = RoutineRunner::instance();
    // The running hint is stopped first; otherwise two fades would set the same alpha in turn. The
    // start and stop functions, where set, take the place of the runner, and should be set as a
    // pair so that a handle returns to whoever issued it.
    if (hintRoutine) {
        if (stopRoutine) stopRoutine(hintRoutine);
        else if (runner) runner->StopRoutine(hintRoutine);
    }
    if (startRoutine) hintRoutine = startRoutine(WarningRoutine());
    else if (runner) hintRoutine = runner->StartRoutine(WarningRoutine());
}

engine::Routine CareerStageWindow::WarningRoutine() {
    if (!topInfoCanvas) co_return;
    // The routine is suspended between its steps, and the weak pointer keeps it from holding the
    // widget alive meanwhile.
    std::weak_ptr<engine::Widget> group = topInfoCanvas;
    engine::Routine in = FadeCanvasGroup::Fade<engine::Widget>(group, 1.0f, 1.0f);
    co_yield in;
    co_yield engine::WaitForSeconds(1.0f);
    engine::Routine out = FadeCanvasGroup::Fade<engine::Widget>(group, 0.0f, 1.0f);
    co_yield out;
}

void CareerStageWindow::Hide() {
    if (window) window->SetActive(false);
    // Clears the hint so that it is not still visible when the window is next shown.
    if (topInfoCanvas) topInfoCanvas->alpha = 0;
}

void CareerStageWindow::BackAction() {
    if (onBack) onBack();
    Hide();
}

bool CareerStageWindow::IsShown() const { return window && window->activeSelf(); }

void CampaignProgressSlider::Build(engine::Widget& parent) {
    progressLabel = parent.AddChild<engine::Text>("ProgressLabel");
    progressLabel->SetSizeDelta({300, 26});
    progressLabel->SetAnchoredPosition({0, 30});
    progressLabel->SetFontSize(18);
    progressLabel->alignment = engine::TextAnchor::MiddleCenter;
    progressBar = parent.AddChild<engine::Slider>("ProgressBar");
    progressBar->SetSizeDelta({300, 18});
    progressBar->minValue = 0;
    // The range of 0 to 100 lets SetProgress pass the percentage as the bar's value.
    progressBar->maxValue = 100;
    // The bar only displays: it takes no input, and its fill is no raycast target.
    progressBar->interactable = false;
    progressBar->color = engine::Color{0.18f, 0.20f, 0.24f, 1};
    progressBarImage = progressBar->AddChild<engine::Image>("Fill");
    progressBarImage->color = kProgressColor;
    progressBarImage->raycastTarget = false;
    progressBarImage->SetSizeDelta({0, 0});
    progressBar->fillRect = progressBarImage;
    progressText = progressBar->AddChild<engine::Text>("ProgressText");
    progressText->Stretch();
    progressText->SetFontSize(14);
    progressText->alignment = engine::TextAnchor::MiddleCenter;
}

void CampaignProgressSlider::SetProgress() {
    const std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // Without a game the pandemic test stops at the null pointer and passes false.
    const CampaignProgress p = Compute(game != nullptr, game && game->dlcPandemic, LevelDataHelper::DutyNumber());
    // Only the bar is raised to min_width: with a minimum of 5, a progress of 3 fills the bar to 5
    // while the text still says "3%".
    if (progressBar) progressBar->SetValueWithoutNotify(static_cast<float>(std::max(p.shown, min_width)));
    if (progressBarImage) progressBarImage->color = p.success ? kSuccessColor : kProgressColor;
    if (progressText) progressText->SetText(p.text);
    if (progressLabel)
        progressLabel->SetText(LEManager::Get("text.descriptions.Campaign") + " " + LEManager::Get("text.descriptions.Progress"));
}

CampaignProgress CampaignProgressSlider::Compute(bool hasGame, bool pandemic, int dutyNumber) {
    const int length = !hasGame || pandemic ? 36 : 32;
    // The duty number counts from 0, so the first duty of 32 already gives 3.125, shown as 3.
    const double percent = (dutyNumber + 1) * 100.0 / length;
    // In the default rounding mode 4 of 32 duties, 12.5, become 12, and 12 of 32, 37.5, become 38.
    const int rounded = static_cast<int>(std::nearbyint(percent));  // halves to even
    CampaignProgress p;
    // Numbers past the end stay at 100 (40 of 32 would be 125), and negative ones become 0.
    p.shown = rounded < 0 ? 0 : rounded > 100 ? 100 : rounded;
    p.success = rounded >= 100;
    p.text = std::to_string(p.shown) + "%";
    return p;
}
