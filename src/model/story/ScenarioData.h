#pragma once
// A packaged scenario: its definition record and how its files are read.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/reflect/ReflectFwd.h"
#include "model/game/LevelDataFwd.h"

class DistrictsData;

// The files of one scenario, by name.
class IFilesProvider {
public:
    virtual ~IFilesProvider() = default;
    // The text of the file, or none when it cannot be read.
    virtual std::optional<std::string> GetText(const std::string& fileName) = 0;
};

// A scenario folder in the packaged data folder. File names come from data
// and are kept inside the folder: a name that would leave it reads nothing.
class StreamingAssetsProvider : public IFilesProvider {
public:
    // The folder `scenario` among the configured scenarios of the packaged data.
    explicit StreamingAssetsProvider(std::string scenario);
    // The folder `scenario` inside `scenariosFolder`.
    StreamingAssetsProvider(std::string scenario, const std::string& scenariosFolder);
    std::optional<std::string> GetText(const std::string& fileName) override;

    const std::string& Directory() const { return directory; }

    std::string scenario;

private:
    std::string directory;
};

// A scenario among the packaged text resources ("Scenarios/<id>/<name>"):
// a file name is taken up to its first "."; a missing resource is empty text.
class ResourcesAssetsProvider : public IFilesProvider {
public:
    explicit ResourcesAssetsProvider(std::string scenarioId) : scenarioId(std::move(scenarioId)) {}
    std::optional<std::string> GetText(const std::string& fileName) override;

    std::string scenarioId;
};

class ScenarioData {
public:
    static void Describe(engine::ClassBuilder<ScenarioData>& c);

    // The content pack whose scenarios are played on water maps.
    static inline const std::string WATER_DLC_NAME = "water";

    // `dlc` names the water content, in any letter case.
    bool IsWaterScenario() const;

    // From the definition document.
    std::string id;
    int32_t month = 0;
    int32_t year = 0;
    std::string iso;
    bool dontOverrideUnitNames = false;
    std::string dlc;
    int32_t order = 0;
    bool isDutyBased = false;

    // Filled by the readers; never in the document.
    std::shared_ptr<DistrictsData> districtsData;
    std::string scenarioDirectoryPath;
    std::optional<LevelDataDificulty> Dificulty;
    bool IsFromMod = false;
    std::shared_ptr<IFilesProvider> filesProvider;
};
