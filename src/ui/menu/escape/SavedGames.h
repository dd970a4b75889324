#pragma once
// The saved-games panel: one row per save of the save folder, newest first.
// A row loads its save, shows its city on the globe while hovered and
// deletes the save after a question. The same panel, built on the scene
// loader's canvas, is the escape menu's save window (its first row makes a
// new save, the others overwrite theirs) and its load window.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "start/GameSaves.h"
#include "ui/toolkit/input/DeleteLabel.h"
#include "ui/menu/play/PlayMenu.h"
#include "ui/menu/play/PlayMenuListPanel.h"
#include "ui/toolkit/layout/ScreenOrientationBehavior.h"

class LevelData;
class SceneLoader;
class PlayMenuPanelLoadGame;

namespace engine {
class Button;
class Image;
class InputField;
class Slider;
class Sprite;
class Text;
class Widget;
}  // namespace engine

// What a row shows, worked out from its summary.
struct SavedGameRowTexts {
    std::string saveType, cityName, cityRegion, dutyNumber, progressText, saveDate;
    bool showProgress = false;
    // The bar's value (at least MIN_WIDTH) and whether it shows the success look.
    int progressBar = 0;
    bool success = false;
};

// A row swiped sideways onto its trash strip asks before deleting, as its
// delete button does.
class SavedGameTag : public IDelete {
public:
    static constexpr int MIN_WIDTH = 15;
    using SaveData = GameSaves::SaveData;

    // The row's parts (built by Build; a test may leave them empty).
    std::shared_ptr<engine::Button> button, deleteBtn;
    std::shared_ptr<engine::Text> cityName, cityRegion, dutyNumber, saveDate, saveType, progressText;
    std::shared_ptr<engine::Slider> progressBar;
    std::shared_ptr<engine::Image> flagIcon;
    std::shared_ptr<engine::Widget> makeNewSave, inputFieldSaveNameParentGO, unsupported, root;
    // The texts and buttons, which move with a swipe; the row's frame and flag stay.
    std::shared_ptr<engine::Widget> entry, trash;
    DeleteLabel* deleteLabel = nullptr;
    std::shared_ptr<engine::InputField> inputFieldSaveName;
    engine::Widget* canvas = nullptr;

    bool isSaveNotLoad = false;
    SceneLoader* sceneLoader = nullptr;
    PlayMenuPanelLoadGame* panelLoadGame = nullptr;
    std::shared_ptr<SaveData> saveData;
    bool hoverHooksEnabled = true;

    // Makes the row's widgets under `container`, named after the summary's
    // file name (the new-save row "NewSaveRow").
    void Build(engine::Widget& container, const SaveData& data);
    void Init(std::shared_ptr<SaveData> data, PlayMenuPanelLoadGame* panel, SceneLoader* loader);
    void ChooseThisSave();
    void CreateDeleteSavePopUp();
    void Delete() override;
    // Deletes the game file and its summary; false (and the row kept) when
    // the name is not a plain save name or the game file has gone.
    bool DeleteSave();
    void PointerEnter();
    void PointerExit();
    bool Clickable() const;
    // The row's game read from its file; none when it cannot be read (an error
    // and the exception logged when asked).
    std::shared_ptr<LevelData> ReadGame(bool reportFailure) const;

    // The texts of a summary's row for the language given.
    static SavedGameRowTexts Texts(const SaveData& data, const std::string& language);
    // "dd-MM-yyyy H:mm" of local-clock ticks (100 ns since 0001-01-01).
    static std::string FormatTicks(int64_t ticks);
    static std::string GetNumbers(std::string_view text);
    // The slot number of a new save in the folder: the highest number the
    // save names hold, plus one; 1 without any.
    static int NextSlot(const std::string& saveFolder);

private:
    void WriteOver(const std::string& fileName, const std::string& userSaveName);
    engine::Widget* DialogCanvas() const;
};

class PlayMenuPanelLoadGame : public PlayMenuListPanel {
public:
    std::shared_ptr<engine::Widget> showThatWeSaving;
    bool isSaveNotLoad = false;
    GameSaves::SaveList listSaveDataVerifiedFieldExists;
    SceneLoader* sceneLoader = nullptr;
    std::vector<std::unique_ptr<SavedGameTag>> rows;
    // The current game's city name for the new-save row (the game's by default).
    std::function<std::string()> currentCityName;
    // Enters the game without a play menu; the game-state manager's by default.
    std::function<void(std::shared_ptr<LevelData>)> enterGame;

    // Builds the panel's widgets under `parent` ("SavedGamesPanel").
    void Build(engine::Widget& parent);
    void Init(PlayMenu* menu) override;
    void Back() override;
    void LoadFiles() override;
    GameSaves::SaveList GetSaves();
    void ShowOnEarth(float lat, float lon);
    // A hovered row's city on the globe; in the menu a loadable save becomes
    // the play menu's shown save, with its load button.
    void ShowSaveOnEarth(const SavedGameTag& row);
    void ResetEarth();
    void LoadGame(std::shared_ptr<LevelData> save);
    std::shared_ptr<engine::Sprite> GetCountryFlagSprite(const std::string& isoCode);
    void ShowThatWeSaving();
    void HideThatWeSaving();
    void RemoveRow(SavedGameTag* row);
    engine::Widget* Canvas() const;

private:
    void RetireRows() override;
    std::vector<std::unique_ptr<SavedGameTag>> retired;
    // The file of the save the play menu shows last.
    std::string shownSaveFile_;
};

// The flags of the saved-games rows: the packaged ones by ISO code, a
// default one for the others.
std::shared_ptr<engine::Sprite> CountryFlagSprite(const std::string& isoCode);
