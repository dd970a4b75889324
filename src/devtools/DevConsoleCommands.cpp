#include "devtools/DevConsoleCommands.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "app/saves/SaveWriter.h"
#include "start/GameSaves.h"
#include "start/StartWithSavedGame.h"
#include "devtools/DevCommandSupport.h"
#include "engine/core/GameObject.h"
#include "foundation/serialization/Serializer.h"
#include "model/game/LevelData.h"
#include "model/game/ProgressData.h"

using engine::ConsoleArg;

namespace {

using Entry = engine::ConsoleMethod<DevConsoleCommands>;

template <class M>
Entry Cmd(std::string name, M method, std::vector<ConsoleArg> args = {}) {
    return engine::ConsoleMethodOf<DevConsoleCommands>(std::move(name), method, std::move(args));
}

}  // namespace

// The set's own commands, then those the libraries added to the menu's set.
const std::vector<Entry>& DevConsoleCommands::ConsoleCommands() {
    static commandset::JoinedCommands<DevConsoleCommands> table{MainMenuState::MAIN_MENU_SCENE, [] {
        const PublicCommandHandler always{true};
        std::vector<Entry> t;
        t.push_back(Cmd("ChangeLangTo", &DevConsoleCommands::ChangeLangTo, {"lang"}).Marked(always));
        t.push_back(Cmd("LoadGame", &DevConsoleCommands::LoadGame,
                        {ConsoleArg("fileName").Suggest(&DevConsoleCommands::LoadGamesAutocomplete)})
                        .Marked(always));
        t.push_back(Cmd("UnlockAllCareerStages", &DevConsoleCommands::UnlockAllCareerStages).Marked(always));
        t.push_back(Cmd("ResetConfig", &DevConsoleCommands::ResetConfig).Marked(always));
        t.push_back(Cmd("LoadRandomDistrict", &DevConsoleCommands::LoadRandomDistrict));
        t.push_back(Cmd("ShowTotalCostAllDistrict", &DevConsoleCommands::ShowTotalCostAllDistrict));
        auto dev = [&](Entry e) { t.push_back(std::move(e)); };
        dev(Cmd("SetConfig", &DevConsoleCommands::SetConfig, {"path", "value"}));
        dev(Cmd("CheckDevConfig", &DevConsoleCommands::CheckDevConfig));
        dev(Cmd("ChangePostProces", &DevConsoleCommands::ChangePostProces, {"lowPostProcesCutscene"}));
        dev(Cmd("SetOptymalization", &DevConsoleCommands::SetOptymalization, {"optymalization", {"_value", true}}));
        dev(Cmd("ODShowToolTipIdDistrictId", &DevConsoleCommands::ODShowToolTipIdDistrictId));
        dev(Cmd("ODAllocateMemoryOnHeap", &DevConsoleCommands::ODAllocateMemoryOnHeap, {"howMuchmemory"}));
        dev(Cmd("DebugOptymalizeMenuTurnOffObject", &DevConsoleCommands::DebugOptymalizeMenuTurnOffObject,
                {"turnOnOff", "helpDebugOptymalizeMenuTurnOffObject"}));
        dev(Cmd("LEManagerToggleShowKey", &DevConsoleCommands::LEManagerToggleShowKey));
        dev(Cmd("LEMToggleShowShortKey", &DevConsoleCommands::LEMToggleShowShortKey));
        dev(Cmd("LEMSetTranslateRed", &DevConsoleCommands::LEMSetTranslateRed));
        dev(Cmd("LEMNameToYellow", &DevConsoleCommands::LEMNameToYellow, {"key"}));
        dev(Cmd("LEMKeyToYellow", &DevConsoleCommands::LEMKeyToYellow, {"name"}));
        dev(Cmd("LEMNameKeyReset", &DevConsoleCommands::LEMNameKeyReset));
        dev(Cmd("LEMRefresh", &DevConsoleCommands::LEMRefresh));
        dev(Cmd("LEMStaticTranslateGrean", &DevConsoleCommands::LEMStaticTranslateGrean));
        dev(Cmd("LEMStaticTranslateFindByKey", &DevConsoleCommands::LEMStaticTranslateFindByKey, {"key"}));
        dev(Cmd("LEMTranslateFindByName", &DevConsoleCommands::LEMTranslateFindByName, {"name"}));
        dev(Cmd("ODRmoveObjectByName", &DevConsoleCommands::ODRmoveObjectByName, {"name"}));
        dev(Cmd("ODSetLoadingWithManyGCCollect", &DevConsoleCommands::ODSetLoadingWithManyGCCollect,
                {"loadingWithManyGCCollectValue"}));
        dev(Cmd("ChangeDevConfigDistrictDetectionOffsetValue",
                &DevConsoleCommands::ChangeDevConfigDistrictDetectionOffsetValue, {"_districtDetectionOffsetValue"}));
        dev(Cmd("DebugOptymalizeCutscene", &DevConsoleCommands::DebugOptymalizeCutscene, {"turnOnOff"}));
        dev(Cmd("ODListViewStopUpdate", &DevConsoleCommands::ODListViewStopUpdate));
        dev(Cmd("DebugOptymalizeMenuTurnOffPostProces", &DevConsoleCommands::DebugOptymalizeMenuTurnOffPostProces,
                {"turnOnOff"}));
        dev(Cmd("ODRmoveAllObject", &DevConsoleCommands::ODRmoveAllObject));
        dev(Cmd("ODRmoveAlmostAllObject", &DevConsoleCommands::ODRmoveAlmostAllObject));
        dev(Cmd("ODCleanStatic", &DevConsoleCommands::ODCleanStatic, {"whatClean"}));
        dev(Cmd("ImportCalls", &DevConsoleCommands::ImportCalls, {"sheetName"}));
        dev(Cmd("ImportIncidents", &DevConsoleCommands::ImportIncidents));
        dev(Cmd("ImportCampaignCities", &DevConsoleCommands::ImportCampaignCities));
        dev(Cmd("ContinueGameAndGoToMenu", &DevConsoleCommands::ContinueGameAndGoToMenu,
                {"howManyTime", {"waitTime", 15.0f}}));
        dev(Cmd("ShowLauncher", &DevConsoleCommands::ShowLauncher));
        dev(Cmd("SetPOIHowMuchPoiinBucket", &DevConsoleCommands::SetPOIHowMuchPoiinBucket, {"howMuchPoiinBucket"}));
        return t;
    }()};
    return table.Table();
}

DevConsoleCommands* DevConsoleCommands::Create() {
    return engine::GameObject::Create("DevConsoleCommands")->AddComponent<DevConsoleCommands>();
}

void DevConsoleCommands::LoadGame(const std::string& fileName) {
    // A name, never a path: the file stays inside the save folder.
    if (!GameSaves::IsSafeSaveName(fileName))
        throw std::invalid_argument(
            "a save name is a plain file name: no separators, \"..\", control characters or the save folder's own "
            "files");
    // Without a per-user folder there is no save folder, and no file to read.
    const std::string folder = GameSaves::GetSaveDirectory();
    if (folder.empty()) throw std::runtime_error("no save folder: there is no per-user folder");
    GameStateManager* manager = GameStateManager::instance();
    if (!manager) throw std::runtime_error("no game-state manager");
    SaveWriter::Wait();
    // "SaveGame NAME" writes NAME.json: the same name loads it.
    std::string path = fmt::format("{0}/{1}", folder, fileName);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) && std::filesystem::exists(path + ".json", ec)) path += ".json";
    std::shared_ptr<LevelData> game = Serializer::LoadObjectGraph<LevelData>(path);
    if (!game) throw std::runtime_error("the file holds no game");
    manager->SetState(std::make_shared<ManagementState>(std::make_shared<StartWithSavedGame>(game, false), false,
                                                        ManagementState::GAMEPLAY_SCENE));
}

void DevConsoleCommands::UnlockAllCareerStages() {
    std::shared_ptr<ProgressData> progress = GameSaves::LoadGlobalProgress();
    if (!progress) throw std::runtime_error("the global progress could not be read");
    progress->Unlock(LevelDataCareerStage::PRINCIPAL);
    GameSaves::SaveGlobalProgress(*progress);
}

std::vector<std::string> DevConsoleCommands::LoadGamesAutocomplete() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(GameSaves::GetSaveDirectory(), ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string name = entry.path().filename().string();
        if (!name.ends_with(".meta")) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}
