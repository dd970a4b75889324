#pragma once
// The player's games on disk, in the save folder: a game file per save
// ("<name>.json", the whole game state), a summary beside it for the save
// list ("<name>.info.json"), the career progress shared by all games
// ("globalProgress.json"), the medals of the packaged scenarios
// ("scenarios.json") and a backup of the last game continued from the menu.
//
// Every file is written to a temporary file renamed over the old one, so a
// failed or interrupted write leaves the previous file as it was. Names that
// come from game data (city and district names) are reduced to safe
// characters, and a name read back from a summary that would leave the save
// folder is refused: no save operation reaches a file outside the folder.
// Main thread only; every operation blocks while it reads or writes, except
// SaveInBackground, whose files the reads here wait for.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/saves/SaveFolder.h"
#include "app/saves/SaveWriter.h"
#include "start/SavesData.h"
#include "engine/core/Routine.h"
#include "model/game/LevelDataEnums.h"
#include "engine/core/Seam.h"

class LevelData;
class ProgressData;
class ScenariosProgress;
class DistrictsData;

namespace engine {
class Widget;
}

// What the save files use of the main menu, with least-behaviour defaults
// until the menu puts its own in (GameSaves::menu).
class ISaveMenu {
public:
    virtual ~ISaveMenu() = default;
    // The continued-game flag: set by the menu's continue button, read by the
    // duty controller's backup copy, cleared by a load that failed.
    virtual bool FromContinue() const { SeamBase::DefaultReached("ISaveMenu::FromContinue"); return fromContinue_; }
    virtual void SetFromContinue(bool value) {
        SeamBase::DefaultReached("ISaveMenu::SetFromContinue");
        fromContinue_ = value;
    }
    // Whether the player is signed in to the platform's game services.
    virtual bool CheckGooglePlayServiceWasLogged() {
        SeamBase::DefaultReached("ISaveMenu::CheckGooglePlayServiceWasLogged");
        return true;
    }

private:
    bool fromContinue_ = false;
};

// The text of the last game saved, attached to error reports. A
// background save's text is made on the save writer's worker and kept
// there, unless a save begun after it has kept its own by then.
class LastSaveText {
public:
    // Taken on the main thread when a save begins.
    std::uint64_t Begin();
    void Keep(std::uint64_t save, std::string text);
    void Set(std::string text) { Keep(Begin(), std::move(text)); }
    std::string Text() const;
    void Clear() { Set({}); }

private:
    mutable std::mutex mutex_;
    std::uint64_t begun_ = 0, kept_ = 0;
    std::string text_;
};

class GameSaves {
public:
    using SaveData = SavesData::SaveData;
    using SaveList = std::vector<std::shared_ptr<SaveData>>;

    static inline const std::string SAVE_DIRECTORY = SaveFolder::SAVE_DIRECTORY;
    static inline const std::string savePrefix = "Save_";
    static inline const std::string SAVES_Slot = "slot";
    static inline const std::string SAVES_Bacup = "SaveBacupForTroublesLoadGameFromContinue.json";
    static inline const std::string UNKNOWN_DATA = "?";
    // The save format written, and the marker of one that could not be told.
    static inline const std::string SAVE_VERSION = "0.1";
    static inline const std::string SAVE_VERSION_UNKNOW = "???";

    // Path of the last game file saved, and its text.
    static inline std::string savePath;
    static inline LastSaveText lastLevelDataSave;

    static Seam<ISaveMenu> menu;
    static ISaveMenu& Menu();

    // --- names and paths (names without ".json")
    static std::string GetSaveDirectory();
    // The first district's name and the local time; "default" without districts.
    static std::string GetSaveName();
    static std::string GetSaveFileFromSlot(int slot);
    // The autosave name of the game: per campaign city, the scenario one, or
    // per free-game first district and difficulty. Empty (with an error) for
    // a free game without districts.
    static std::string GetAutosaveFieldName(const LevelData& levelData);
    static std::string GetAutoSaveName(const std::string& cityFileName);
    static std::string GetAutosaveFreeGameName();
    // Empty when the game has no autosave name.
    static std::string GetAutosavePath(const LevelData& levelData);
    static std::string GetAutosaveFreeGamePath(const std::shared_ptr<DistrictsData>& data,
                                               LevelDataDificulty dificulty);
    static std::string GetBacupFilePath();
    // Folder + "/" + name; empty (with a warning) for a name that would leave the folder.
    static std::string CombinSaveDirectoryAndfieldName(const std::string& fildName);
    static std::string GetGlobalProgressName();
    static std::string GetSAVESBacup() { return SAVES_Bacup; }
    static std::string GetSaveSlot() { return SAVES_Slot; }
    static std::string GetSavePrefix() { return savePrefix; }
    static std::string GetSavePrefix2() { return savePrefix; }

    // --- writing
    // Writes the current game as `saveName` (the unnamed-save name when
    // empty), then its summary, then offers its progress to the global
    // progress. False when the game file was not written.
    static bool Save(std::string saveName, bool isAutoSave, const std::string& userSaveName);
    // The same save with the game and its summary written on the save
    // writer's worker (SaveWriter), so the frame pays only for serialising.
    // False when the game could not be serialised; a failed write is logged
    // when it happens. Every read of the save folder here waits for it.
    static bool SaveInBackground(std::string saveName, bool isAutoSave, const std::string& userSaveName);
    static bool SaveTo(const std::string& savePath, const std::string& saveName, bool isAutoSave,
                       const std::string& userSaveName);
    // Writes the summary of a game; `ticks` of now when not given. Null
    // without a game or when it could not be written.
    static std::shared_ptr<SaveData> UpdateSaveData(const std::shared_ptr<LevelData>& levelData,
                                                    const std::string& saveName, bool isAutoSave,
                                                    const std::string& userSaveName,
                                                    std::optional<int64_t> ticks = std::nullopt);
    // Rebuilds a summary from its game file, dated with the file's time.
    static std::shared_ptr<SaveData> TryReinitSaveData(const std::string& saveName,
                                                       const std::string& userSaveName = {});
    // Stores the progress only when it has more unlocks than the stored one.
    static void SaveGlobalProgress(ProgressData& progressData);
    static void SaveScenarioProgress(const ScenariosProgress& progress);
    static void DeleteAutosave(const LevelData& levelData);

    // --- reading
    static SaveList TryLoadSaveData();
    // Appends the summaries of the saves in the folder, in file-name order. A
    // game file the summary does not describe is read whole, and marked
    // problemWhenRead when it cannot be read.
    static void AddToSavedataFiles(SaveList& list, const std::string& saveDirectoryPath);
    static bool HasSave();
    static bool HasCampaignAutosave(const std::string& cityFileName);
    static bool HasFreeAutosave();
    // The game file of the newest valid summary whose game can be read (the
    // first listed among equal times); none without one.
    static std::optional<std::string> GetLastSavePath();
    // Fresh progress when there is none; an unreadable file is kept beside it
    // ("globalProgress.json.broken"), replaced by fresh progress and told to
    // the player; null only when it could not be kept.
    static std::shared_ptr<ProgressData> LoadGlobalProgress();
    static std::shared_ptr<ScenariosProgress> LoadScenarioProgress();
    // Reads a game and continues it in the management state; a game that
    // cannot be played shows the failure dialog (offering the backup when
    // continuing from the menu). The dialog is the window's single modal one.
    static void LoadSave(const std::string& path, engine::Widget* canvasIfError, bool fromContinues);

    // Waits for the end of the current frame, then runs the action.
    static engine::Routine WaitFrameAndInvokeAction(std::function<void()> action);

    // --- helpers
    // Ticks (100 ns since 0001-01-01) of a moment in the local clock.
    static int64_t LocalTicks(int64_t unixSeconds, int64_t nanoseconds);
    static int64_t NowTicks();
    // A name that stays a plain file name in the save folder: not empty, no
    // separator, no "..", no control character, and not one of the folder's
    // own documents (NamesAFolderDocument).
    static bool IsSafeSaveName(std::string_view name);
    // Whether a save of that name (or that file name) would be the career
    // progress, the scenario medals, the backup or a save's summary, in any case.
    static bool NamesAFolderDocument(std::string_view name);
    // Game text reduced to characters safe in a file name.
    static std::string SafeNamePart(std::string_view text);

private:
    static bool SaveGame(std::string saveName, bool isAutoSave, const std::string& userSaveName, bool background);
    // The game file and its summary for a save at `path`, read from the game
    // now (in the background, the game file's text is made by the worker);
    // empty when the game could not be serialised (logged).
    static std::vector<SaveWriter::File> SerialiseSave(const std::string& path, const std::string& saveName,
                                                       bool isAutoSave, const std::string& userSaveName,
                                                       bool background);
    static std::shared_ptr<SaveData> MakeSaveData(const LevelData& levelData, const std::string& saveName,
                                                  bool isAutoSave, const std::string& userSaveName, int64_t ticks);
};
