#pragma once
// The career-stage window of a free game (the stages reached in earlier games
// can be chosen, the others are locked with a hint) and the campaign progress
// bar (how far the campaign is, in percent of its length in duties).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/game/LevelDataEnums.h"

namespace engine {
class Button;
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
    std::shared_ptr<engine::Text> topInfoText;
    std::function<void(LevelDataCareerStage)> OnSelect;
    std::function<void()> onBack;
    // The hint key of the top line, as last shown.
    std::string topInfoKey;
    int warnings = 0;

    void Show(LevelDataCareerStage highest);
    void OnSelectStage(LevelDataCareerStage stage);
    void ShowWarning() { ++warnings; }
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
    int min_width = 0;
    // Percentage of (duty number + 1) over the campaign length (36 with the
    // pandemic content, else 32; 36 without a game), halves to even.
    static CampaignProgress Compute(bool hasGame, bool pandemic, int dutyNumber);
};
