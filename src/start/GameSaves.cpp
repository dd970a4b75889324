/*
 * Names, writes, lists and loads the save files and the progress files beside them. A save is a
 * pair, a game file and a small summary that describes that file's text; SerialiseSave builds both
 * and SaveWriter writes them, at once or on its worker. Code that reads or removes save files
 * first calls SaveWriter::Wait, so that it does not meet a queued write. Listing goes by the game
 * files and repairs or rebuilds summaries on the way, and LoadSave hands a readable game to the
 * state manager or offers the backup.
 */
#include "start/GameSaves.h"

#include <execinfo.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <system_error>
#include <type_traits>

#include "app/config/ConfigFileWriter.h"
#include "app/saves/SaveNotices.h"
#include "app/saves/SaveWriter.h"
#include "app/state/GameStateManager.h"
#include "app/state/GameStateServices.h"
#include "start/StartWithSavedGame.h"
#include "engine/log/Log.h"
#include "foundation/serialization/ObjectGraphDocument.h"
#include "foundation/updates/RoutineRunner.h"
#include "foundation/serialization/Serializer.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ProgressData.h"
#include "model/story/ScenariosProgress.h"

Seam<ISaveMenu> GameSaves::menu{"GameSaves::menu"};

namespace fs = std::filesystem;
using engine::Log;

namespace {

constexpr const char* kGameExtension = ".json";
// This also ends with the game extension, so a test for game files has to exclude it explicitly.
constexpr const char* kInfoExtension = ".info.json";
constexpr const char* kScenariosFile = "scenarios.json";
constexpr unsigned kFileMode = 0644;
// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
// One tick is 100 nanoseconds.
constexpr int64_t kTicksPerSecond = 10000000LL;

// The length test comes first because the subtraction would wrap round for a text shorter than the
// ending.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
// substr stops at the end of a shorter text, which then simply compares unequal.
bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// These words become part of free-game autosave file names, so changing one would leave existing
// autosaves under a name that is no longer looked for.
const char* DifficultyName(LevelDataDificulty d) {
    switch (d) {
        case LevelDataDificulty::EASY: return "EASY";
        case LevelDataDificulty::NORMAL: return "NORMAL";
        case LevelDataDificulty::HARD: return "HARD";
        case LevelDataDificulty::EXPERT: return "EXPERT";
    }
    // Reached only for a value outside the enumeration, and shares the name of the easiest level.
    return "EASY";
}

// The first district of a city, or null (with an error) when the list has none.
std::shared_ptr<DistrictBounds> FirstDistrict(const std::shared_ptr<DistrictsData>& data, std::string_view use) {
    // Covers a missing city, an empty list and a null first entry alike, so callers have a single
    // null to test for.
    if (!data || data->areas.empty() || !data->areas.front()) {
        Log::Error(std::string(use) + ": the game has no district");
        return nullptr;
    }
    return data->areas.front();
}

// Empty without a save folder, so that no file is ever named at the root.
std::string FilePath(const std::string& name) {
    const std::string folder = GameSaves::GetSaveDirectory();
    return folder.empty() ? std::string() : folder + "/" + name;
}

std::string FreeGameAutosaveName(const DistrictBounds& first, LevelDataDificulty dificulty) {
    // District 12 on HARD gives the free-game autosave name followed by "_12_HARD", so each pair
    // of first district and difficulty has its own file.
    return GameSaves::GetAutosaveFreeGameName() + "_" + std::to_string(first.id) + "_" + DifficultyName(dificulty);
}

// The file's last write time as local ticks; throws when it cannot be read.
int64_t FileTicks(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) throw std::runtime_error("Could not read the time of " + path);
    return GameSaves::LocalTicks(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
}

// Who asked for the save, for later diagnosis of broken saves.
std::string CallChain() {
    // At most 32 frames are recorded, so a deeper chain loses its outermost callers.
    void* frames[32];
    const int count = ::backtrace(frames, 32);
    char** symbols = count > 0 ? ::backtrace_symbols(frames, count) : nullptr;
    if (!symbols) {
        Log::Error("Could not describe the call chain of the save");
        return "was error";
    }
    std::string chain;
    // Starts at 1 because entry 0 is the frame of this helper itself.
    for (int i = 1; i < count; ++i) chain += std::string(symbols[i]) + "\n";
    // backtrace_symbols returns one allocated block holding the pointers and their strings, so
    // only the block is freed.
    std::free(symbols);
    return chain;
}

// Serialises an object graph for `path` into `text`. False (with `error`)
// when it could not be serialised; warnings are logged.
template <class T>
bool SerialiseObjectGraph(const std::string& path, const T& obj, std::string& error, std::string& text) {
    SerializeResult result;
    try {
        text = Serializer::SaveObjectGraphToString(obj, result);
    } catch (const std::exception& e) {
        // A thrown error is turned into a failed result, so callers see the same false and message
        // whichever way serialisation fails.
        result.Fail(e.what());
    }
    if (result.Failed) {
        error = "SaveObjectGraph fail: " + result.RawMessages();
        return false;
    }
    if (result.HasWarnings()) Log::Warning("SaveObjectGraph hasWarning " + path + "\n" + result.FormattedMessages());
    return true;
}

// Writes an object graph to a temporary file renamed over `path`. False
// (logged) when it could not be serialised or written.
template <class T>
bool WriteObjectGraph(const std::string& path, const T& obj, std::string& error, int* errorNumber = nullptr) {
    std::string text;
    // The write is reached only after the whole text exists, so a failed serialisation leaves the
    // old file as it was.
    return SerialiseObjectGraph(path, obj, error, text) &&
           WriteFileReplacing(path, text, kFileMode, &error, errorNumber);
}

// A career progress file that cannot be read is kept beside it (".broken")
// and replaced by fresh progress, and the player is told. Null when the copy
// could not be made: the damaged file then stays as it was.
std::shared_ptr<ProgressData> PutDamagedProgressAside(const std::string& path) {
    const std::string kept = path + ".broken";
    std::string text, error;
    // The copy must succeed before anything touches the original. An older ".broken" file of the
    // same name is replaced by this one.
    if (!ReadWholeFile(path, &text) || !WriteFileReplacing(kept, text, kFileMode, &error)) {
        Log::Error("The unreadable career progress " + path + " could not be kept: " + error);
        return nullptr;
    }
    auto fresh = std::make_shared<ProgressData>();
    Serializer::CreateNewFsSerializer();
    // A failed write is only logged: the caller still gets fresh progress to play with, and the
    // damaged file stays in place to be met again on the next load.
    if (!WriteObjectGraph(path, *fresh, error)) Log::Error("Could not start the career progress afresh: " + error);
    Log::Warning("The career progress " + path + " could not be read: it was kept as " + kept +
                 " and the career starts afresh");
    SaveNotices::Tell("text.descriptions.ProgressDamaged", fs::path(kept).filename().string());
    return fresh;
}

// Reads a progress file of the save folder: fresh progress when there is
// none (or the folder cannot be searched), null when it cannot be read (the
// career progress: put aside, and fresh progress).
template <class T>
std::shared_ptr<T> LoadProgressFile(const std::string& fileName, const char* loaded, const char* unable,
                                    const char* missing) {
    const std::string path = FilePath(fileName);
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    // A file that is merely absent does not set the error code, so this branch means the lookup
    // itself failed.
    if (ec) {
        Log::Error("Deleting save folder after turn on aplikation");
        Log::Error(path + ": " + ec.message());
        return std::make_shared<T>();
    }
    if (!exists) {
        Log::Info(missing);
        return std::make_shared<T>();
    }
    try {
        auto progress = Serializer::LoadObjectGraph<T>(path);
        // Thrown so that a file without an object takes the same path as one that cannot be
        // parsed.
        if (!progress) throw SerializationError("The file " + path + " holds no progress");
        Log::Info(loaded);
        return progress;
    } catch (const std::exception& e) {
        Log::Error(unable);
        Log::Exception(e);
    }
    // Decided at compile time, since only the career progress has a routine for setting it aside.
    // For other types the unreadable file is left untouched and the caller gets null.
    if constexpr (std::is_same_v<T, ProgressData>) return PutDamagedProgressAside(path);
    return nullptr;
}

std::shared_ptr<LevelData> ReadGame(const std::string& path) {
    // The save being read may still be in the writer's queue; without the wait an older version
    // could be loaded.
    SaveWriter::Wait();
    try {
        auto game = Serializer::LoadObjectGraph<LevelData>(path);
        // Null stands both for a file without a game and for one that threw, so callers need a
        // single check.
        if (!game) Log::Error("The save " + path + " holds no game");
        return game;
    } catch (const std::exception& e) {
        Log::Exception(e);
        Log::Error("Could not read the save " + path);
        return nullptr;
    }
}

// Without a routine runner the action runs at once rather than being lost.
void InvokeAtEndOfFrame(std::function<void()> action) {
    RoutineRunner* runner = RoutineRunner::instance();
    if (!runner) {
        action();
        return;
    }
    runner->StartRoutine(GameSaves::WaitFrameAndInvokeAction(std::move(action)));
}

void EnterSavedGame(const std::shared_ptr<LevelData>& game, bool addLastSM) {
    GameStateManager* manager = GameStateManager::instance();
    if (!manager) {
        Log::Error("No game-state manager to continue the saved game");
        return;
    }
    // The loaded game travels inside the start strategy, which the new management state runs;
    // addLastSM passes on the player's answer to the question LoadSave asks.
    manager->SetState(std::make_shared<ManagementState>(std::make_shared<StartWithSavedGame>(game, addLastSM), true,
                                                        ManagementState::GAMEPLAY_SCENE));
}

void ShowLoadFailed() {
    IDialog& dialog = GameStateServices::Dialog();
    dialog.CreatePopUpWindow(
        GameStateServices::Text("text.descriptions.Sory fail on load Save"), [] { GameStateServices::Dialog().Hide(); },
        nullptr, GameStateServices::Text("text.descriptions.OkPopUp"), "");
}

// The last resort after a failed Continue: a backup that cannot be read ends in the plain failure
// window, with no further fallback.
void LoadBackup() {
    Log::Info("Show window fail try Load Bacup");
    std::shared_ptr<LevelData> game = ReadGame(GameSaves::GetBacupFilePath());
    if (!game) {
        ShowLoadFailed();
        return;
    }
    if (!game->districtsData) {
        Log::Error("The backup save has no districts data, not loaded");
        return;
    }
    // The backup is entered without the question LoadSave may put to the player, as if it had been
    // answered with no.
    EnterSavedGame(game, false);
}

// Whether the game read from a save can be played.
bool HasPlayableDistricts(const LevelData* game) {
    if (!game) return false;
    if (!game->districtsData) {
        Log::Error("The save has no districts data, not loaded");
        return false;
    }
    const auto& areas = game->districtsData->areas;
    // A single null entry refuses the whole save, because later code reads the districts through
    // these pointers.
    if (std::any_of(areas.begin(), areas.end(), [](const auto& a) { return !a; })) {
        Log::Error("Have in levelData.districtsData.areas Null in Save not load Save");
        return false;
    }
    return true;
}

// A listed game file that is not the one its summary describes is read
// whole. One that cannot be read keeps its summary's texts, marked
// problemWhenRead. One that reads: a summary of an earlier build (which does
// not describe its file) is kept and learns the file, so it is not read whole
// again; a summary that describes another file (left from before a kill
// between the game file and its summary) is made anew from the game, with the
// player's name for it.
void CheckGameFile(std::shared_ptr<SavesData::SaveData>& data, const std::string& filePath,
                   const std::string& infoPath, const std::string& stem) {
    std::string text;
    // The usual case: the summary matches the text, so the game is not parsed at all and listing
    // stays cheap.
    if (ReadWholeFile(filePath, &text) && data->DescribesGameFile(text)) return;
    std::shared_ptr<LevelData> game;
    try {
        game = Serializer::ParseObjectGraph<LevelData>(text);
        if (!game) throw SerializationError("it holds no game");
    } catch (const std::exception& e) {
        Log::Warning("The save " + filePath + " cannot be read: " + e.what());
        // Set only in memory and not written to the summary file, so the next listing tries the
        // game file again.
        data->problemWhenRead = true;
        return;
    }
    // A length of zero marks a summary that has not yet been told about its game file.
    if (data->gameFileLength == 0) {
        data->DescribeGameFile(text);
        std::string error;
        // If this write fails the summary still describes the file in memory, and the next listing
        // repeats the work.
        if (!WriteFileReplacing(infoPath, Serializer::ObjectToJsonFast(data, false), kFileMode, &error))
            Log::Warning("The summary " + infoPath + " could not learn its game file: " + error);
        return;
    }
    // The summary's old time is the fallback when the file's own time cannot be read.
    int64_t ticks = data->dateTimestamp;
    try {
        ticks = FileTicks(filePath);
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
    // UpdateSaveData also rewrites the summary file. If it returns null, the old summary stays in
    // use.
    if (std::shared_ptr<SavesData::SaveData> fresh =
            GameSaves::UpdateSaveData(game, stem, data->isAutoSave, data->saveName, ticks))
        data = std::move(fresh);
}

}  // namespace

ISaveMenu& GameSaves::Menu() { return menu.Get(); }

// --- names and paths

std::string GameSaves::GetSaveDirectory() { return SaveFolder::Path(); }

std::string GameSaves::GetSaveName() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // The name must never be empty, so a missing city or district falls back to a fixed word.
    if (!game || !game->districtsData) return "default";
    std::shared_ptr<DistrictBounds> first = FirstDistrict(game->districtsData, "GetSaveName");
    if (!first) return "default";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    // Day, month and year, an underscore, then the time to the second: 15 characters, well within
    // the buffer. Two saves of one district within the same second get the same name.
    std::strftime(stamp, sizeof stamp, "%d%m%Y_%H%M%S", &local);
    return SafeNamePart(first->Name()) + "_" + stamp;
}

std::string GameSaves::GetSaveFileFromSlot(int slot) { return savePrefix + SAVES_Slot + std::to_string(slot); }

// The kinds are tested in order: campaign, then scenario, then free game. A campaign game is named
// by its city, all scenarios share one name, and a free game is named by its first district and
// difficulty. The result is empty only for a free game without a district, and callers must check
// for that.
std::string GameSaves::GetAutosaveFieldName(const LevelData& levelData) {
    if (levelData.campaignData && levelData.campaignData->isCampaignPlay)
        return GetAutoSaveName(levelData.campaignData->campaignCityName);
    if (levelData.isScenario) return savePrefix + "scenario_autosave";
    std::shared_ptr<DistrictBounds> first = FirstDistrict(levelData.districtsData, "GetAutosaveFieldName");
    return first ? FreeGameAutosaveName(*first, levelData.dificulty) : std::string();
}

std::string GameSaves::GetAutoSaveName(const std::string& cityFileName) {
    // The city name is cleaned because it becomes part of a file name; "Old Town" ends as
    // "campaign_autosave_Old_Town" after the prefix.
    return savePrefix + "campaign_autosave_" + SafeNamePart(cityFileName);
}

std::string GameSaves::GetAutosaveFreeGameName() { return savePrefix + "free_game_autosave"; }

std::string GameSaves::GetAutosavePath(const LevelData& levelData) {
    const std::string name = GetAutosaveFieldName(levelData);
    // The empty name must be caught here, as adding the extension would turn it into a file called
    // just ".json".
    return name.empty() ? std::string() : FilePath(name + kGameExtension);
}

// Finds the autosave of a free game from the city and difficulty alone, before there is level
// data. It shares FreeGameAutosaveName with GetAutosaveFieldName, so both arrive at the same file.
std::string GameSaves::GetAutosaveFreeGamePath(const std::shared_ptr<DistrictsData>& data,
                                               LevelDataDificulty dificulty) {
    std::shared_ptr<DistrictBounds> first = FirstDistrict(data, "GetAutosaveFreeGamePath");
    return first ? FilePath(FreeGameAutosaveName(*first, dificulty) + kGameExtension) : std::string();
}

std::string GameSaves::GetBacupFilePath() { return FilePath(SAVES_Bacup); }

// The gate between a save name and the disk. It returns the path without an extension, since
// callers add one for the game file and another for the summary. An empty result means a refused
// name or no save folder, and must be tested before anything is appended.
std::string GameSaves::CombinSaveDirectoryAndfieldName(const std::string& fildName) {
    if (!IsSafeSaveName(fildName)) {
        Log::Warning("Refusing the save name \"" + fildName +
                     "\": it leaves the save folder or names one of the folder's own files");
        return {};
    }
    return FilePath(fildName);
}

std::string GameSaves::GetGlobalProgressName() { return "globalProgress.json"; }

// --- writing

bool GameSaves::Save(std::string saveName, bool isAutoSave, const std::string& userSaveName) {
    return SaveGame(std::move(saveName), isAutoSave, userSaveName, false);
}

bool GameSaves::SaveInBackground(std::string saveName, bool isAutoSave, const std::string& userSaveName) {
    return SaveGame(std::move(saveName), isAutoSave, userSaveName, true);
}

bool GameSaves::SaveGame(std::string saveName, bool isAutoSave, const std::string& userSaveName, bool background) {
    Log::Info("Save " + saveName);
    // Done before the path is built, because the empty name would be refused there.
    if (saveName.empty()) saveName = GetSaveName();
    const std::string path = CombinSaveDirectoryAndfieldName(saveName);
    if (path.empty()) return false;
    // Set before anything is serialised, so it names the last save attempted and not necessarily
    // one that succeeded.
    savePath = path + kGameExtension;
    bool saved = false;
    std::vector<SaveWriter::File> files = SerialiseSave(savePath, saveName, isAutoSave, userSaveName, background);
    if (!files.empty()) {
        if (background) {
            SaveWriter::Queue(std::move(files));
            // In the background true means only that the files were queued; a later write error
            // does not reach this caller.
            saved = true;
        } else {
            saved = SaveWriter::Write(std::move(files)) > 0;
        }
    }
    // Runs whether or not the game file could be saved, so career unlocks are kept even when the
    // save itself fails.
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData(); game && game->progressData)
        SaveGlobalProgress(*game->progressData);
    return saved;
}

// Hands out a rising number per save. It is taken when a save starts, so the order of starting
// decides which text is the latest, not the order of finishing. The lock is needed because Keep
// may run on the writer's worker.
std::uint64_t LastSaveText::Begin() {
    std::lock_guard lock(mutex_);
    return ++begun_;
}

void LastSaveText::Keep(std::uint64_t save, std::string text) {
    std::lock_guard lock(mutex_);
    // Drops a text that arrives late: if save 5 has been kept and background save 4 finishes
    // afterwards, 4 is below 5 and is ignored.
    if (save < kept_) return;
    kept_ = save;
    text_ = std::move(text);
}

std::string LastSaveText::Text() const {
    std::lock_guard lock(mutex_);
    return text_;
}

// Writes the game file to the given path, while its summary goes into the save folder under
// saveName. It waits for the write, unlike SaveInBackground, and leaves savePath and the global
// progress alone.
bool GameSaves::SaveTo(const std::string& path, const std::string& saveName, bool isAutoSave,
                       const std::string& userSaveName) {
    std::vector<SaveWriter::File> files = SerialiseSave(path, saveName, isAutoSave, userSaveName, false);
    return !files.empty() && SaveWriter::Write(std::move(files)) > 0;
}

// Turns the current game into a list of files to write, the game file first and the summary
// second, without writing either. An empty list means failure. The game is changed on the way: its
// version and call chain are stamped into it, and an autosave also runs PrepareToSave and
// AfterToSave around the serialisation.
std::vector<SaveWriter::File> GameSaves::SerialiseSave(const std::string& path, const std::string& saveName,
                                                       bool isAutoSave, const std::string& userSaveName,
                                                       bool background) {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) {
        Log::Error("SaveTo without a game: " + path);
        return {};
    }
    try {
        // An error while asking the menu is logged and swallowed, so it cannot cost the player the
        // save.
        game->wasLogin = Menu().CheckGooglePlayServiceWasLogged();
    } catch (const std::exception& e) {
        Log::Exception(e);
        Log::Error("SaveTo CheckGooglePlayServiceWasLogged");
    }
    // Paired with AfterToSave further down. Serialisation has to stay between the two, and a
    // return added in between would leave the game in its prepared state.
    if (isAutoSave) game->PrepareToSave();
    game->saveVersion = SAVE_VERSION;
    // The previous chain is moved along before it is overwritten, so a save carries its last two
    // callers.
    game->saveCreateByPreLast = game->saveCreateBy;
    game->saveCreateBy = CallChain();

    // The summary describes the game file's text, made here or on the worker
    // before the summary's own text.
    const std::string base = CombinSaveDirectoryAndfieldName(saveName);
    // Shared by both files: the game file's step fills in the description, and the summary's step
    // then turns the same object into text.
    std::shared_ptr<SaveData> data = MakeSaveData(*game, saveName, isAutoSave, userSaveName, NowTicks());
    std::vector<SaveWriter::File> files;
    int folderError = 0;
    if (SaveFolder::Ensure(&folderError)) {
        // Numbered before serialising, so that a slow background save cannot later replace the
        // text of a newer one.
        const std::uint64_t save = lastLevelDataSave.Begin();
        Serializer::CreateNewFsSerializer();
        std::string error, text;
        if (background) {
            // Only the document is made here; its text is made, and the
            // document freed, on the save writer's worker.
            SerializeResult result;
            // The document is taken on the calling thread, while the game is in its prepared
            // state. The worker's step captures the document and the summary but not the game,
            // which may therefore go on changing.
            auto document = std::make_shared<ObjectGraphDocument>(ObjectGraphDocument::Of(game, result));
            if (result.HasWarnings())
                Log::Warning("SaveObjectGraph hasWarning " + path + "\n" + result.FormattedMessages());
            if (result.Failed)
                Log::Error("Could not save the game to " + path + ": SaveObjectGraph fail: " + result.RawMessages());
            else
                files.push_back({path, {}, "the game", false, [document, save, data] {
                                     std::string text = document->Text();
                                     // Must happen before the summary's own step runs, or the
                                     // summary would be written without a description of its game
                                     // file.
                                     data->DescribeGameFile(text);
                                     lastLevelDataSave.Keep(save, text);
                                     return text;
                                 }, true});
        } else if (SerialiseObjectGraph(path, game, error, text)) {
            // The text is copied here first, because it is moved into the file list just below.
            lastLevelDataSave.Keep(save, text);
            data->DescribeGameFile(text);
            files.push_back({path, std::move(text), "the game", false, {}, true});
        } else {
            Log::Error("Could not save the game to " + path + ": " + error);
        }
    }
    if (isAutoSave) {
        try {
            // Reached after a failed serialisation as well, and its own errors are logged so that
            // the files already prepared are still returned.
            game->AfterToSave();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
    if (files.empty()) {
        // Not even begun: the player hears of it as of a failed write.
        SaveNotices::TellSaveFailed(folderError);
        return files;
    }
    // The summary is written only after its game file.
    if (!base.empty()) {
        // Its text is produced only when the writer gets to it, after the game file's step has
        // completed the shared summary. A refused save name has no base path and so gets no
        // summary.
        files.push_back({base + kInfoExtension, {}, "the summary", true,
                         [data] { return Serializer::ObjectToJsonFast(data, false); }, true});
    }
    return files;
}

std::shared_ptr<GameSaves::SaveData> GameSaves::MakeSaveData(const LevelData& levelData, const std::string& saveName,
                                                             bool isAutoSave, const std::string& userSaveName,
                                                             int64_t ticks) {
    // Fills the summary from the game without touching the disk. Place details come from the city
    // and its first district; where either is missing, the texts become UNKNOWN_DATA. The
    // description of the game file is not set here and has to be added by the caller.
    auto data = std::make_shared<SaveData>();
    data->saveVersion = SAVE_VERSION;
    data->dateTimestamp = ticks;
    data->fileName = saveName;
    data->dutyNumber = levelData.dutyNumber;
    data->isCampane = levelData.campaignData && levelData.campaignData->isCampaignPlay;
    data->isAutoSave = isAutoSave;
    data->saveName = userSaveName;
    data->isScenario = levelData.isScenario;
    data->dlcPandemic = levelData.dlcPandemic;
    if (const auto& city = levelData.districtsData) {
        data->cityName = city->LocalizedName();
        data->lon = city->lon;
        data->lat = city->lat;
        if (!city->areas.empty() && city->areas.front()) {
            const DistrictBounds& first = *city->areas.front();
            data->region = first.region;
            data->isoCode = first.isoCode;
            data->country = first.country;
        } else {
            data->country = data->region = UNKNOWN_DATA;
        }
    } else {
        data->cityName = data->country = data->region = UNKNOWN_DATA;
    }
    return data;
}

// Makes a summary anew from a game already in memory and writes it beside the game file. Null
// comes back only for a missing game or a refused name. A failed write is logged and the summary
// returned all the same, so a listing can still show the save.
std::shared_ptr<GameSaves::SaveData> GameSaves::UpdateSaveData(const std::shared_ptr<LevelData>& levelData,
                                                               const std::string& saveName, bool isAutoSave,
                                                               const std::string& userSaveName,
                                                               std::optional<int64_t> ticks) {
    SaveFolder::Ensure();
    if (!levelData) {
        Log::Warning("Cannot update save with null level data");
        return nullptr;
    }
    const std::string path = CombinSaveDirectoryAndfieldName(saveName);
    if (path.empty()) return nullptr;
    // Callers rebuilding an old save pass the file's time, so that it does not jump to the top as
    // the newest; without one the present time is used.
    std::shared_ptr<SaveData> data =
        MakeSaveData(*levelData, saveName, isAutoSave, userSaveName, ticks ? *ticks : NowTicks());
    std::string error;
    const std::string infoPath = path + kInfoExtension;
    SaveWriter::Wait();
    // Read after the wait, so the description fits the file as it finally stands. If the file
    // cannot be read, the summary stays without a description.
    if (std::string text; ReadWholeFile(path + kGameExtension, &text)) data->DescribeGameFile(text);
    try {
        if (!WriteFileReplacing(infoPath, Serializer::ObjectToJsonFast(data, false), kFileMode, &error))
            Log::Error("Could not write the save info file " + infoPath + ": " + error);
    } catch (const std::exception& e) {
        Log::Exception(e);
        Log::Error("Could not write the save info file " + infoPath);
    }
    return data;
}

// Rebuilds a lost summary from the game file alone. It reads and parses the whole game, so it is
// much slower than reading a summary, and writes the result so that the next listing is spared the
// work.
std::shared_ptr<GameSaves::SaveData> GameSaves::TryReinitSaveData(const std::string& saveName,
                                                                  const std::string& userSaveName) {
    const std::string base = CombinSaveDirectoryAndfieldName(saveName);
    if (base.empty()) return nullptr;
    const std::string path = base + kGameExtension;
    int64_t ticks = 0;
    std::shared_ptr<LevelData> game;
    SaveWriter::Wait();
    try {
        ticks = FileTicks(path);
        game = Serializer::LoadObjectGraph<LevelData>(path);
    } catch (const std::exception& e) {
        Log::Exception(e);
        Log::Error("Could not read the save " + path);
        ticks = NowTicks();
        // UpdateSaveData answers a null game with null, which is how this failure reaches the
        // caller.
        game = nullptr;
    }
    const bool isAutoSave = saveName.find("_autosave_") != std::string::npos;
    return UpdateSaveData(game, saveName, isAutoSave, userSaveName, ticks);
}

// Writes the career progress only when it beats the stored one. Progress is compared by the number
// of unlocks and replaced whole; the two are not merged.
void GameSaves::SaveGlobalProgress(ProgressData& progressData) {
    const std::string path = FilePath(GetGlobalProgressName());
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    if (exists) {
        std::shared_ptr<ProgressData> stored;
        try {
            stored = Serializer::LoadObjectGraph<ProgressData>(path);
            if (!stored) throw SerializationError("The file " + path + " holds no progress");
            Log::Info("Loaded global progress successfully");
        } catch (const std::exception& e) {
            Log::Error("Unable to load global progress");
            Log::Exception(e);
            // Written over only once it is kept; then the game's progress is
            // the best there is.
            if (!PutDamagedProgressAside(path)) return;
            stored = nullptr;
        }
        // Equal counts keep the stored file: with 7 stored, a game with 5 or 7 changes nothing and
        // one with 8 replaces it.
        if (stored && stored->GetUnlockCount() >= progressData.GetUnlockCount()) {
            Log::Info("Global progress greater than local progress");
            return;
        }
    }
    int errorNumber = 0;
    if (!SaveFolder::Ensure(&errorNumber)) {
        // The error number goes with the notice, so the player can be told about the actual cause.
        SaveNotices::TellSaveFailed(errorNumber);
        return;
    }
    Serializer::CreateNewFsSerializer();
    std::string error;
    if (!WriteObjectGraph(path, progressData, error, &errorNumber)) {
        Log::Error("Could not save the global progress to " + path + ": " + error);
        SaveNotices::TellSaveFailed(errorNumber);
        return;
    }
    if (exists) Log::Info("Global progress file saved at " + path);
}

// Failure is only logged here; unlike the career progress, it brings up no notice for the player.
void GameSaves::SaveScenarioProgress(const ScenariosProgress& progress) {
    std::string error;
    if (!SaveFolder::Ensure() || !WriteObjectGraph(FilePath(kScenariosFile), progress, error))
        Log::Warning("Error trying to save scenario progress - " + error);
}

void GameSaves::DeleteAutosave(const LevelData& levelData) {
    const std::string path = GetAutosavePath(levelData);
    // A free game without a district has no autosave name and therefore nothing to delete.
    if (path.empty()) return;
    // A pending autosave written after the removal would bring it back.
    SaveWriter::Wait();
    std::error_code ec;
    // Removing a file that is not there returns false without an error, so neither message
    // appears. The summary is left behind, but listing goes by game files and does not show it
    // alone.
    if (fs::remove(path, ec)) Log::Info("Deleted autosave " + path);
    if (ec) Log::Error("Could not delete the autosave " + path + ": " + ec.message());
}

// --- reading

GameSaves::SaveList GameSaves::TryLoadSaveData() {
    SaveList list;
    AddToSavedataFiles(list, GetSaveDirectory());
    return list;
}

// Adds one entry for each game file, in name order. The entry comes from the summary if that is
// usable, else from the game itself, and failing both it is a placeholder, so no game file drops
// out of the list unseen.
void GameSaves::AddToSavedataFiles(SaveList& list, const std::string& saveDirectoryPath) {
    SaveWriter::Wait();
    std::error_code ec;
    if (!fs::is_directory(saveDirectoryPath, ec)) return;
    std::vector<std::string> names;
    // The forms taking an error code are used because plain iteration throws. An error ends the
    // loop, and the names found so far are still listed.
    for (fs::directory_iterator it(saveDirectoryPath, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        // Keeps prefixed game files only; summaries, the global progress and files without the
        // prefix are passed over.
        if (EndsWith(name, kGameExtension) && StartsWith(name, savePrefix) && !StartsWith(name, "globalProgress") &&
            !EndsWith(name, kInfoExtension))
            names.push_back(name);
    }
    if (ec) Log::Error("Could not list the save folder " + saveDirectoryPath + ": " + ec.message());
    // Folder order differs between file systems; name order makes the
    // listing, and the newest-save choice among equal times, the same everywhere.
    std::sort(names.begin(), names.end());

    for (const std::string& name : names) {
        // Cuts the extension off, so "abc.json" gives "abc", from which the summary's name
        // "abc.info.json" is built.
        const std::string stem = name.substr(0, name.size() - std::string_view(kGameExtension).size());
        const std::string filePath = saveDirectoryPath + "/" + name;
        const std::string infoPath = saveDirectoryPath + "/" + stem + kInfoExtension;
        std::shared_ptr<SaveData> data;
        if (fs::exists(infoPath, ec)) {
            try {
                std::string text;
                if (!ReadWholeFile(infoPath, &text)) throw std::runtime_error("Could not read " + infoPath);
                data = Serializer::ParseJsonFast<SaveData>(text);
            } catch (const std::exception& e) {
                Log::Exception(e);
                Log::Error("Could not load save info file " + infoPath);
            }
        }
        // The name inside the summary is later turned into a path, by GetLastSavePath for one, so
        // it is checked like any other save name. A refused summary is dropped and then rebuilt
        // from the game file below.
        if (data && !IsSafeSaveName(data->fileName)) {
            Log::Warning("Refusing the save info file " + infoPath + ": its file name \"" + data->fileName +
                         "\" leaves the save folder");
            data = nullptr;
        }
        // A summary already marked as a problem on disk is taken as it is, without reading its
        // game file.
        if (data && !data->problemWhenRead) {
            try {
                CheckGameFile(data, filePath, infoPath, stem);
            } catch (const std::exception& e) {
                Log::Exception(e);
            }
        }
        // Covers a summary that is absent, unreadable or refused. No player's name for the save is
        // passed on, as it was kept only in the summary.
        if (!data) {
            try {
                data = TryReinitSaveData(stem);
            } catch (const std::exception& e) {
                Log::Exception(e);
                Log::Error("Could not reinit save info file " + infoPath);
            }
        }
        if (!data) {
            Log::Warning("ther exits json file that not exits in SaveDataInfo");
            // The placeholder keeps an unreadable file visible in the list, and its
            // problemWhenRead mark stops GetLastSavePath from choosing it.
            data = std::make_shared<SaveData>();
            data->saveVersion = SAVE_VERSION;
            data->country = data->region = "???";
            data->problemWhenRead = true;
            data->dlcFacilities = data->dlcWater = data->dlcPandemic = data->dlcLast = true;
            data->fileName = stem;
            try {
                data->dateTimestamp = FileTicks(filePath);
            } catch (const std::exception& e) {
                Log::Exception(e);
            }
        }
        list.push_back(std::move(data));
    }
}

// Unreadable saves count too, because they are listed as placeholders.
bool GameSaves::HasSave() { return !TryLoadSaveData().empty(); }

// Asks for an exact name and the current save version, so an autosave from another version counts
// as absent here.
bool GameSaves::HasCampaignAutosave(const std::string& cityFileName) {
    const std::string name = GetAutoSaveName(cityFileName);
    const SaveList list = TryLoadSaveData();
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& s) { return s->fileName == name && s->saveVersion == SAVE_VERSION; });
}

bool GameSaves::HasFreeAutosave() {
    const std::string name = GetAutosaveFreeGameName();
    const SaveList list = TryLoadSaveData();
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& s) { return s->fileName == name && s->saveVersion == SAVE_VERSION; });
}

std::optional<std::string> GameSaves::GetLastSavePath() {
    std::shared_ptr<SaveData> newest;
    // Skips invalid and unreadable saves. The comparison is strict, so among saves with equal
    // times the first in name order wins, and the choice is the same on each run.
    for (const auto& save : TryLoadSaveData())
        if (save->IsValid() && !save->problemWhenRead &&
            (!newest || save->dateTimestamp > newest->dateTimestamp))
            newest = save;
    if (!newest) return std::nullopt;
    const std::string path = CombinSaveDirectoryAndfieldName(newest->fileName);
    if (path.empty()) return std::nullopt;
    return path + kGameExtension;
}

// Null is returned only when a damaged file could not be put aside; with no file yet, the caller
// gets fresh progress.
std::shared_ptr<ProgressData> GameSaves::LoadGlobalProgress() {
    return LoadProgressFile<ProgressData>(GetGlobalProgressName(), "Loaded global progress successfully",
                                          "Unable to load global progress", "No existing global progress file found");
}

std::shared_ptr<ScenariosProgress> GameSaves::LoadScenarioProgress() {
    return LoadProgressFile<ScenariosProgress>(kScenariosFile, "Loaded scenarios progress successfully",
                                               "Unable to load scenarios progress",
                                               "No existing scenarios progress file found");
}

// Reads a save and enters the game, or explains the failure to the player. The function returns
// before a question is answered, so entering then happens in the dialog's callbacks.
void GameSaves::LoadSave(const std::string& path, engine::Widget* /*canvasIfError*/, bool fromContinues) {
    std::shared_ptr<LevelData> game = ReadGame(path);
    if (!HasPlayableDistricts(game.get())) {
        // BackupAfterContinue copies the newest save over the backup while this flag is set.
        // Clearing it after a failed load keeps the good backup from being replaced.
        Menu().SetFromContinue(false);
        Log::Info("Show window fail LoadBuckup");
        std::error_code ec;
        // The backup is offered only after a Continue and only if its file exists; otherwise the
        // player just learns of the failure.
        if (fromContinues && fs::is_regular_file(GetBacupFilePath(), ec)) {
            GameStateServices::Dialog().CreatePopUpWindow(
                GameStateServices::Text("text.descriptions.Sory Load Fail do you want Load Backup Save"),
                [] {
                    GameStateServices::Dialog().Hide();
                    // Delayed by a frame so that this dialog is closed first, as LoadBackup may
                    // open a window of its own.
                    InvokeAtEndOfFrame(LoadBackup);
                },
                nullptr, "Yes", "No");
        } else {
            ShowLoadFailed();
        }
        return;
    }
    // A different version is logged but does not prevent loading.
    if (game->saveVersion != SAVE_VERSION)
        Log::Error("SaveVersion is levelData.saveVersion=" + game->saveVersion + "probly you change SavesInfo");
    const bool campaign = game->campaignData && game->campaignData->isCampaignPlay;
    // The question is put only for free games that do not have the last module added yet.
    // Campaigns, scenarios and games already marked go straight in.
    if (!campaign && !game->isScenario && !game->lastSMadded) {
        // Both answers capture the shared pointer by value, which keeps the loaded game alive
        // until the player chooses.
        GameStateServices::Dialog().CreatePopUpWindow(
            GameStateServices::Text("text.descriptions.LoadGamePopupLastSM"), [game] { EnterSavedGame(game, true); },
            [game] { EnterSavedGame(game, false); }, "Yes", "No");
        return;
    }
    EnterSavedGame(game, false);
}

// The action is taken by value because the coroutine outlives the call that created it, and a
// reference would dangle by the time it resumes.
engine::Routine GameSaves::WaitFrameAndInvokeAction(std::function<void()> action) {
    co_yield nullptr;
    if (action) action();
}

// --- helpers

int64_t GameSaves::LocalTicks(int64_t unixSeconds, int64_t nanoseconds) {
    // The offset is looked up for the given moment and not for today, so a file written in summer
    // time keeps the hour its clock showed.
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    ::localtime_r(&t, &local);
    // With zero seconds and an offset of 3600, this gives 36,000,000,000 ticks above the epoch
    // constant. Nanoseconds are cut down to whole ticks, so 250 adds 2.
    return (unixSeconds + local.tm_gmtoff) * kTicksPerSecond + nanoseconds / 100 + kUnixEpochTicks;
}

int64_t GameSaves::NowTicks() {
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    // Goes through the same conversion as file times, so that stamps from either source can be
    // compared when looking for the newest save.
    return LocalTicks(now.tv_sec, now.tv_nsec);
}

bool GameSaves::IsSafeSaveName(std::string_view name) {
    // Two dots are refused anywhere, so even "a..b" fails; this is stricter than a path needs but
    // simple to reason about.
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    const bool plain = std::none_of(name.begin(), name.end(), [](char c) {
        // Without the cast, bytes from 0x80 up could be negative as plain char and fall under the
        // control-character test, refusing names with accented letters.
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || u < 0x20 || u == 0x7f;
    });
    return plain && !NamesAFolderDocument(name);
}

bool GameSaves::NamesAFolderDocument(std::string_view name) {
    // Compared without case: on a case-blind file system "GlobalProgress"
    // is the same file, and no save needs such a name.
    auto lowered = [](std::string text) {
        // tolower needs a value in unsigned char range; a negative char would be undefined
        // behaviour.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    const std::string lower = lowered(std::string(name));
    // A save "<name>" writes "<name>.json" and "<name>.info.json"; a file name
    // given with its extension (LoadGame) is compared as it stands.
    for (const std::string& document : {GetGlobalProgressName(), std::string(kScenariosFile), SAVES_Bacup}) {
        const std::string own = lowered(document);
        // "Scenarios" is lowered to "scenarios", which with ".json" equals the scenario file's
        // name, so it is refused.
        if (lower == own || lower + kGameExtension == own || lower + kInfoExtension == own) return true;
    }
    // "<save>.info" would write over the summary of "<save>".
    return EndsWith(lower, ".info") || EndsWith(lower, kInfoExtension);
}

// Replaces everything but ASCII letters, digits, "_" and "-", byte by byte: "St. John" becomes
// "St__John", and a two-byte letter such as "é" turns into two underscores. The length in bytes
// stays the same, but different names can end up equal.
std::string GameSaves::SafeNamePart(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                          c == '-';
        if (!safe) c = '_';
    }
    return out;
}
