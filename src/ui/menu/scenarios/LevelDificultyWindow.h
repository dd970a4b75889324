#pragma once
// The windows between the START button and the game: the difficulty window
// (choosing a difficulty starts the game) and the free-game customisation
// window, whose choices wait in NewGameChoices::Current() for the new-game
// builder.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/TestOverride.h"
#include "model/game/LevelDataEnums.h"

class DistrictsData;
class StoryModuleListData;
class DistrictsViewSelectPanel;
class PlayMenu;

namespace engine {
class Slider;
class Text;
class Button;
class Dropdown;
class InputField;
class Toggle;
class Widget;
}  // namespace engine

class CustomizeGameWindow {
public:
    // One optional free-game story module the player may switch off.
    struct EventLabel {
        std::string id;
        std::string text;
        bool on = true;
        std::shared_ptr<engine::Toggle> toggle;
        bool IsOn() const;
    };

    std::shared_ptr<engine::Widget> window, cotent;
    std::shared_ptr<engine::InputField> inputFieldName, inputFieldLastName;
    std::shared_ptr<engine::Dropdown> dropDownDateMonth;
    std::shared_ptr<engine::Toggle> togleForceAreaExpand, enable911CallsToggle, answerCallsToggle;
    // The incidents multiplier and its caption; either may be missing.
    std::shared_ptr<engine::Slider> incidentsMultiplier;
    std::shared_ptr<engine::Text> incidentsMultiplierText;
    // The start month, 1 to 12; January until the window is opened.
    int monthSelected = 1;
    // The name fields' texts when the window has no fields.
    std::string nameField, lastNameField;
    std::vector<EventLabel> rows;

    // Fills the month list and binds the month list and the toggles.
    void SetUp();
    // Opening: the name fields, the story-module rows (built afresh, last
    // module first), the current month and the defaults of the toggles.
    void Open(const std::vector<std::shared_ptr<StoryModuleListData>>& lists);
    // The packaged lists the rows come from, read afresh.
    static std::vector<std::shared_ptr<StoryModuleListData>> ReadLists();
    // Writes the window's choices into the new-game record.
    void PreparDataStatic();
    // The multiplier caption for the slider's value, with two decimals.
    void SetIncidentMultiplayerText(float value);
    // Each frame while shown: Tab moves between the two name fields.
    void Update();
    // A row of "sm_last" is switched on.
    bool IsLastDutyEnabled() const;
    bool IsShown() const;
    // Today's year and month, for the start date; a test may fix them.
    static inline TestOverride<int()> currentYear, currentMonth;
};

class LevelDificultyWindow {
public:
    CustomizeGameWindow* customizeGameWindow = nullptr;
    PlayMenu* playMenu = nullptr;
    DistrictsViewSelectPanel* districtsView = nullptr;
    std::shared_ptr<engine::Widget> window;
    std::vector<std::pair<std::shared_ptr<engine::Button>, LevelDataDificulty>> levelDificulties;
    std::shared_ptr<engine::Button> cancelButton;
    std::shared_ptr<DistrictsData> startingAreas;
    LevelDataDificulty dificultyDefault = LevelDataDificulty::NORMAL;
    engine::Event<> show, hide;

    bool IsShow() const { return isShow_; }
    // NORMAL until a difficulty was chosen or the window shown in this run.
    static LevelDataDificulty DifficultySelected();

    // Binds the buttons once: with a controls type chosen, a click starts at
    // once; otherwise it asks for the controls type first.
    void BindButtons(std::function<bool()> controlsTypeChosen, std::function<void(std::function<void()>)> askControls);
    void Show(std::shared_ptr<DistrictsData> areas);
    void Hide();
    void BackButtonClick();
    void OnSelectDificulty(LevelDataDificulty difficulty);
    void LevelDifficultyButtonAction(LevelDataDificulty difficulty);
    void StartGame(LevelDataDificulty difficulty) { LevelDifficultyButtonAction(difficulty); }
    void ChooseDifficulty(LevelDataDificulty difficulty);
    // A difficulty button's choice: in a free game through the autosave guard,
    // since the new game's autosave takes the name of the earlier game's with
    // the same first district and difficulty; a campaign asked at its START.
    void DifficultyButtonAction(LevelDataDificulty difficulty);

private:
    bool isShow_ = false;
};
