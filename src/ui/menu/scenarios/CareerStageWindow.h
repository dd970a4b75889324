#pragma once
// The career-stage window of a free game (the stages reached in earlier games
// can be chosen, the others are locked with a hint) and the campaign progress
// bar (how far the campaign is, in percent of its length in duties).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "model/game/LevelDataEnums.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
class Widget;
}  // namespace engine

class CareerStageLabel {
public:
    std::shared_ptr<engine::Button> button;
    std::shared_ptr<engine::Widget> lockImage;
    LevelDataCareerStage careerStage = LevelDataCareerStage::JUNIOR;
    bool locked = false;
    void SetLocked(bool on);
};

class CareerStageWindow {
public:
    std::vector<CareerStageLabel> carrerStages;
    std::shared_ptr<engine::Widget> window, topInfo;
    // The hint line's group, faded in and out by a locked stage's click.
    std::shared_ptr<engine::Widget> topInfoCanvas;
    std::shared_ptr<engine::Text> topInfoText;
    // Where the hint routine runs (the routine runner by default).
    std::function<engine::RoutineHandle(engine::Routine)> startRoutine;
    std::function<void(const engine::RoutineHandle&)> stopRoutine;
    std::function<void(LevelDataCareerStage)> OnSelect;
    std::function<void()> onBack;
    // The hint key of the top line, as last shown.
    std::string topInfoKey;
    int warnings = 0;
    engine::RoutineHandle hintRoutine;

    void Show(LevelDataCareerStage highest);
    void OnSelectStage(LevelDataCareerStage stage);
    // Restarts the hint: fade in, a second, fade out.
    void ShowWarning();
    engine::Routine WarningRoutine();
    void Hide();
    void BackAction();
    bool IsShown() const;
};

struct CampaignProgress {
    int shown = 0;       // the percentage shown, 0 to 100
    bool success = false;
    std::string text;    // "{0}%"
};

class CampaignProgressSlider {
public:
    static constexpr engine::Color kSuccessColor{0.30f, 0.75f, 0.35f, 1};
    static constexpr engine::Color kProgressColor{0.93f, 0.55f, 0.13f, 1};
    std::shared_ptr<engine::Slider> progressBar;
    std::shared_ptr<engine::Image> progressBarImage;
    std::shared_ptr<engine::Text> progressText, progressLabel;
    int min_width = 0;
    // The bar, its fill, the percentage and the label under the parent.
    void Build(engine::Widget& parent);
    // From the current game: the bar's value (never under min_width), the
    // fill's success look at 100, "{0}%" and "Campaign Progress".
    void SetProgress();
    // Percentage of (duty number + 1) over the campaign length (36 with the
    // pandemic content, else 32; 36 without a game), halves to even.
    static CampaignProgress Compute(bool hasGame, bool pandemic, int dutyNumber);
};
