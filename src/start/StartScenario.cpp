/*
 * Turns a scenario's files into the current game. The constructor prices the districts and records
 * a mod scenario's id. Initialize then loads the configuration and the game state, stamps the
 * scenario's facts on that state, attaches the story modules, and only then makes the game current
 * and starts the city loading; the modules are activated later, from OnMapLoaded. The
 * configuration must be replaced before the story module list is looked up, because the list's
 * path is read from the configuration in force. An unreadable file leaves a default or an empty
 * list, while a missing scenario or an empty district list aborts the start.
 */
#include "start/StartScenario.h"

#include <exception>

#include "app/config/DevSection.h"
#include "app/config/StoryModulesConfig.h"
#include "start/GameplayConfig.h"
#include "start/StartServices.h"
#include "start/StartSteps.h"
#include "engine/log/Log.h"
#include "foundation/serialization/Serializer.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/ScenarioData.h"
#include "model/squads/Squad.h"
#include "model/story/StoryModule.h"

using engine::Log;

StartScenario::StartScenario(std::shared_ptr<ScenarioData> scenario, std::shared_ptr<DistrictsData> districts)
    : districtsData(std::move(districts)), scenarioData(std::move(scenario)) {
    StartSteps::PriceScenarioDistricts(districtsData);
    if (scenarioData && scenarioData->IsFromMod) StartServices::modsScenarioId = scenarioData->id;
}

std::optional<LevelDataDificulty> StartScenario::Difficulty() const {
    return scenarioData ? scenarioData->Dificulty : std::nullopt;
}

// Throws on failure instead of answering an empty text, so that an empty file and an unreadable
// one stay distinct. Callers must be ready to catch; LoadJson and Initialize both do.
std::string StartScenario::ReadScenarioText(const std::string& fileName) const {
    if (!scenarioData || !scenarioData->filesProvider) throw std::runtime_error("the scenario has no files");
    std::optional<std::string> text = scenarioData->filesProvider->GetText(fileName);
    if (!text) throw std::runtime_error("cannot read " + fileName);
    return *text;
}

// The body lives in this source file, so a document type not already instantiated here needs an
// instantiation here to link.
template <class T>
std::pair<std::shared_ptr<T>, std::string> StartScenario::LoadJson(std::optional<LevelDataDificulty> difficulty,
                                                                   const std::string& fileBaseName) const {
    std::string text;
    std::string name = fileBaseName;
    if (difficulty) name += StartSteps::DifficultySuffix(*difficulty);
    // A failed read, a parse error and a null document end in the same handler. It logs at info
    // level because a missing suffixed file is an ordinary case: the callers go on to the plain
    // name. The text is declared outside the try so that a file that was read but not parsed still
    // hands its text back.
    try {
        text = ReadScenarioText(name + ".json");
        std::shared_ptr<T> document = Serializer::ParseObjectGraph<T>(text);
        if (!document) throw SerializationError("empty document");
        return {document, text};
    } catch (const std::exception&) {
        Log::Info("no proper config file: " + name);
        return {nullptr, text};
    }
}

std::string StartScenario::SetConfig(std::optional<LevelDataDificulty> difficulty) {
    auto [config, text] = LoadJson<DevConfig>(difficulty, CONFIG_FILE);
    // With HARD the names tried are "devConfig_hard.json", then "devConfig.json". The second
    // attempt replaces the text as well as the document, so the answer belongs to the last file
    // tried. Without a difficulty the plain name was already the first attempt and is not
    // repeated.
    if (!config && difficulty) std::tie(config, text) = LoadJson<DevConfig>(std::nullopt, CONFIG_FILE);
    if (config) ReplaceGameplayConfig(std::move(*config));
    return text;
}

std::shared_ptr<LevelData> StartScenario::LoadLevelData(std::optional<LevelDataDificulty> difficulty) {
    std::shared_ptr<LevelData> data = LoadJson<LevelData>(difficulty, DATA_FILE).first;
    if (!data && difficulty) data = LoadJson<LevelData>(std::nullopt, DATA_FILE).first;
    // Callers may dereference the result without a null check, since a fresh game state stands in
    // when neither name loads.
    if (!data) data = std::make_shared<LevelData>();
    return data;
}

// Clears the flag on the squads that came with the loaded state; null entries in the list are
// tolerated.
void StartScenario::ReinitAutopatrolling(LevelData& levelData) {
    for (const std::shared_ptr<Squad>& squad : levelData.squads)
        if (squad) squad->autoPatrollingSet = false;
}

std::string StartScenario::DifficultyToStoryModule(LevelDataDificulty difficulty) {
    const StoryModulesConfig& modules = DevSection<StoryModulesConfig>();
    switch (difficulty) {
        case LevelDataDificulty::EASY: return modules.scenarioEasy;
        case LevelDataDificulty::NORMAL: return modules.scenarioMid;
        case LevelDataDificulty::HARD: return modules.scenarioHard;
        // An empty name means no module for this difficulty, and ActivateStoryModules skips it.
        default: return {};
    }
}

void StartScenario::Initialize() {
    if (!scenarioData) {
        AbortStart("StartScenario: no scenario");
        return;
    }
    StartServices::Analytics().Event("StartType", "Scenario", scenarioData->id, 0);
    if (StartSteps::AreasOf(districtsData).empty()) {
        AbortStart("StartScenario: the scenario " + scenarioData->id + " has no districts");
        return;
    }
    // Configuration and game state fall back independently, so a scenario may ship one shared
    // "devConfig.json" beside a separate "levelData_easy.json".
    const std::optional<LevelDataDificulty> difficulty = Difficulty();
    const std::string text = SetConfig(difficulty);
    std::shared_ptr<LevelData> loadedData = LoadLevelData(difficulty);
    LevelDataHelper::ScenarioLevelData(districtsData, loadedData);

    // Unit names from the loaded state are kept only when the scenario asks for it.
    if (!scenarioData->dontOverrideUnitNames)
        for (const std::shared_ptr<Squad>& squad : loadedData->squads)
            if (squad) squad->Name.clear();

    if (!loadedData->campaignData) loadedData->campaignData = std::make_shared<LevelData::CampaignData>();
    loadedData->campaignData->campaignCityName = scenarioData->districtsData ? scenarioData->districtsData->name : "";
    // Progress stored in the scenario's file is dropped here: the game starts with a new progress
    // object.
    loadedData->progressData = std::make_shared<ProgressData>();
    loadedData->isScenario = true;
    loadedData->scenarioId = scenarioData->id;
    loadedData->dayFreeGameCustomize = 1;
    loadedData->monthFreeGameCustomize = scenarioData->month;
    const bool water = scenarioData->IsWaterScenario();
    loadedData->dontSpawnWater = !water;
    // Without a difficulty the value already in the loaded state stays.
    if (difficulty) loadedData->scenarioDifficulty = *difficulty;
    loadedData->customConfig = text;

    // The list named by the configuration now in force, which may be the
    // scenario's own.
    const std::string& listPath = DevSection<StoryModulesConfig>().sc.StoryModulesPath;
    // A list that cannot be read costs the game its story modules but not the start: both failure
    // paths log and leave the list empty.
    try {
        std::shared_ptr<StoryModuleListData> list = StoryModuleListData::FromText(ReadScenarioText(listPath));
        if (!list) Log::Error("Scenario story module list could not be read: " + listPath);
        loadedData->storyModulesList = StartSteps::ModulesOf(list);
    } catch (const std::exception& e) {
        Log::Error("Scenario story module list could not be read: " + listPath + ": " + e.what());
        loadedData->storyModulesList.clear();
    }
    if (scenarioData->IsFromMod) loadedData->modScenarioId = scenarioData->id;

    // The state is completed before MakeCurrent publishes it, and the city loading comes after
    // that because OnMapLoaded works on the current game.
    ReinitAutopatrolling(*loadedData);
    LevelDataHelper::StoryModuleCustomize(loadedData);
    MakeCurrent(loadedData);
    StartCityLoading(districtsData, water, loadedData->spawnedPois);
    ShowManagementScreen();
}

// The configuration's common start module goes first, then the one for the difficulty, if there is
// one.
void StartScenario::ActivateStoryModules() {
    LevelDataHelper::ActivateStoryModule(DevSection<StoryModulesConfig>().sc.StartModuleName);
    if (const std::optional<LevelDataDificulty> difficulty = Difficulty()) {
        const std::string module = DifficultyToStoryModule(*difficulty);
        if (!module.empty()) LevelDataHelper::ActivateStoryModule(module);
    }
}

void StartScenario::OnMapLoaded() {
    StartStrategyBase::OnMapLoaded();
    ActivateStoryModules();
    LevelDataHelper::PopulateShops();
    LevelDataHelper::CheckNewMails();
}
