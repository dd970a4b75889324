/*
 * Describes a scenario's definition fields and reads scenario files from a folder or from the
 * packaged text resources. Both readers check names before using them and return none for a
 * rejected one. They differ on absence: a folder file that cannot be opened gives none with errors
 * logged, while a missing resource gives empty text.
 */
#include "model/story/ScenarioData.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/config/DevSection.h"
#include "app/config/StoryModulesConfig.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SafePath.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/text/StringComparison.h"

CR_REGISTER(ScenarioData);

void ScenarioData::Describe(engine::ClassBuilder<ScenarioData>& c) {
    c.field("id", &ScenarioData::id);
    c.field("month", &ScenarioData::month);
    c.field("year", &ScenarioData::year);
    c.field("iso", &ScenarioData::iso);
    c.field("dontOverrideUnitNames", &ScenarioData::dontOverrideUnitNames);
    c.field("dlc", &ScenarioData::dlc);
    c.field("order", &ScenarioData::order);
    c.field("isDutyBased", &ScenarioData::isDutyBased);
    c.property("IsWaterScenario", &ScenarioData::IsWaterScenario);
}

bool ScenarioData::IsWaterScenario() const { return EqualsOrdinalIgnoreCase(dlc, WATER_DLC_NAME); }

// The two parts are joined as they are, so any separator between them must come from the parts
// themselves.
StreamingAssetsProvider::StreamingAssetsProvider(std::string scenario_)
    : StreamingAssetsProvider(std::move(scenario_),
                              engine::Paths::DataDir() + DevSection<StoryModulesConfig>().scenariosDirectory) {}

StreamingAssetsProvider::StreamingAssetsProvider(std::string scenario_, const std::string& scenariosFolder)
    : scenario(std::move(scenario_)) {
    // The folder name comes from data: it must name one folder of the scenarios.
    if (engine::IsConfinedName(scenario, false, "scenario folder")) {
        // A rejected name leaves directory empty, which GetText takes as having nothing to read.
        directory = scenariosFolder;
        // Both "maps" and "maps/" with scenario "port" give "maps/port". An empty folder gets no
        // slash, which would turn the path into an absolute one.
        if (!directory.empty() && directory.back() != '/') directory += '/';
        directory += scenario;
    }
}

std::optional<std::string> StreamingAssetsProvider::GetText(const std::string& fileName) {
    if (directory.empty()) return std::nullopt;
    std::optional<std::string> path = engine::ConfinedPath(directory, fileName, false, "scenario file");
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream text;
    // An empty file makes this insertion fail on text, not on in, so it passes the check below and
    // returns an empty string.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        engine::Log::Error("path2=" + *path);
        engine::Log::Error("DistrictData Fail read Scenario =" + scenario);
        engine::Log::Error(std::string("www2.error =") + std::strerror(errno));
        return std::nullopt;
    }
    return text.str();
}

std::optional<std::string> ResourcesAssetsProvider::GetText(const std::string& fileName) {
    // "rules.xml" and "rules.a.xml" both become "rules". Without a dot, find gives npos and substr
    // keeps the whole name.
    const std::string name = fileName.substr(0, fileName.find('.'));
    if (!engine::IsConfinedName(scenarioId, false, "scenario id") || !engine::IsConfinedName(name, false, "scenario file"))
        return std::nullopt;
    return engine::Resources::LoadText("Scenarios/" + scenarioId + "/" + name).value_or(std::string());
}
