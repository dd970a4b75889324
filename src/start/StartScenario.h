#pragma once
// Plays a packaged or mod scenario: its folder holds its game state and,
// optionally, its own developer configuration per difficulty.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "start/StartCommon.h"
#include "model/game/LevelDataEnums.h"

class DistrictsData;
class LevelData;
class ScenarioData;

class StartScenario : public StartStrategyBase {
public:
    static constexpr const char* CONFIG_FILE = "devConfig";
    static constexpr const char* DATA_FILE = "levelData";

    // The first district costs 1 career point, the others 0; a mod scenario
    // becomes the mods' current scenario.
    StartScenario(std::shared_ptr<ScenarioData> scenarioData, std::shared_ptr<DistrictsData> districtsData);

    // The document base name (+ the difficulty's suffix) + ".json" read through
    // the scenario's files; none when it cannot be read or parsed. The text
    // read comes back as well (empty when the file could not be read).
    template <class T>
    std::pair<std::shared_ptr<T>, std::string> LoadJson(std::optional<LevelDataDificulty> difficulty,
                                                        const std::string& fileBaseName) const;
    // The scenario's configuration, with the suffixed name first, made the
    // one in force for its gameplay tuning; answers the text read.
    std::string SetConfig(std::optional<LevelDataDificulty> difficulty);
    // The scenario's game state, the suffixed name first; a new one without.
    std::shared_ptr<LevelData> LoadLevelData(std::optional<LevelDataDificulty> difficulty);
    static void ReinitAutopatrolling(LevelData& levelData);
    void ActivateStoryModules();
    static std::string DifficultyToStoryModule(LevelDataDificulty difficulty);

    std::shared_ptr<DistrictsData> districtsData;
    std::shared_ptr<ScenarioData> scenarioData;

protected:
    const char* StrategyName() const override { return "StartScenario"; }
    void Initialize() override;
    void OnMapLoaded() override;

private:
    std::optional<LevelDataDificulty> Difficulty() const;
    std::string ReadScenarioText(const std::string& fileName) const;
};
