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
#include "model/game/LevelDataEnums.h"

class DistrictsData;
class DistrictsViewSelectPanel;
class PlayMenu;

namespace engine {
class Button;
class Widget;
}  // namespace engine

class CustomizeGameWindow {
public:
    // The start month, 1 to 12; January until the window is opened.
    int monthSelected = 1;
    std::string nameField, lastNameField;
    // Story-module rows: id and whether the row's toggle is on.
    std::vector<std::pair<std::string, bool>> rows;

    // Writes the window's choices into the new-game record.
    void PreparDataStatic();
    // A row of "sm_last" is switched on.
    bool IsLastDutyEnabled() const;
    // Today's year, for the start date; a test may fix it.
    static inline std::function<int()> currentYear;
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

private:
    bool isShow_ = false;
};
