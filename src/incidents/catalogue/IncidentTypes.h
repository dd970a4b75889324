#pragma once
// The incident catalogue: every incident type the game can spawn, by id, read
// once per city set-up from the packaged XML incident lists (and the older
// single-element lists, converted). Type scripts run while loading; loading
// gives the frame back after 1/15 s between files.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/reflect/Value.h"
#include "incidents/catalogue/IncidentType.h"

class LevelData;
class QuorvaneExpressions;
class WeatherForecast;

// The third scope of list scripts: the duty's forecast.
class ExpressionsData {
public:
    static void Describe(engine::ClassBuilder<ExpressionsData>& c);

    std::shared_ptr<WeatherForecast> weather;
};

class IncidentTypes {
public:
    using TextAndName = std::pair<std::string, std::string>;
    // Lists larger than this are refused unread.
    static constexpr std::size_t kMaxListBytes = 4u << 20;
    // The most suspects, or injured, one converted scene takes: every one is
    // a person on the side view with a script of its own, and the packaged
    // scenes stand three at most. A report asking for more is refused.
    static constexpr std::int32_t kMaxScenePersons = 100;

    IncidentTypes();
    ~IncidentTypes();

    // Every list of the packaged folder devConfig.incidents.incidentsDB, in
    // name order, loaded by Init.
    engine::Routine InitMetod(engine::Value cityFunc, std::shared_ptr<WeatherForecast> weather,
                              std::shared_ptr<LevelData> levelData);
    engine::Routine Init(engine::Value cityFunc, std::shared_ptr<WeatherForecast> weather,
                         std::shared_ptr<LevelData> levelData, std::vector<TextAndName> pairs);
    // The (text, name without extension) pairs of the XML files of a folder
    // under root, in name order; a folder name that would leave root gives
    // none, and a file above kMaxListBytes is left out with a warning.
    static std::vector<TextAndName> ReadLists(const std::string& root, const std::string& folder);

    // One list of the current format. Failures of the document raise; a
    // failing entry is logged and skipped.
    void LoadIncidentTypes(const std::string& text, const std::string& fileName);
    // One file of the older format; a failure raises SerializationError
    // naming the report and the attribute at fault, and ends the file.
    void LoadLegacyIncidentTypes(const std::string& text);
    // Whether the first child of the document element is named startElement.
    static bool IsLegacyIncidentType(const std::string& text, const std::string& startElement);
    // A scene script assigning searchWork a number above 0 gets one search
    // work of that amount; a value that is not a number raises.
    static void CheckIfSearch(IncidentType& type);

    // The older format's pieces: one attribute applied to the converted
    // scene, a suspect's values from the element's attributes, and numbers
    // read in the invariant form. Text that is not a number, or a person
    // count outside 0..kMaxScenePersons, raises SerializationError.
    using Attributes = std::vector<std::pair<std::string, std::string>>;
    static void ParseLegacyIncidentAttribute(const std::string& name, const std::string& value,
                                             IncidentSceneTemplate& scene, const Attributes& element);
    static void SetPropertiesForSuspect(GenericIncidentElementTemplate& suspect, const Attributes& element);
    static float ParseFloat(std::string_view text);
    // Numbers written into converted scripts: shortest invariant form.
    static std::string FormatNumber(float value);

    // None after the error "No such ID! " + id.
    std::shared_ptr<IncidentType> GetIncidentTypeByID(const std::string& id) const;
    std::vector<std::shared_ptr<IncidentType>> GetIncidentTypes() const;
    std::vector<std::string> GetIncidentTypeIds() const;
    // The game's stored popularities onto the catalogue (at duty start).
    void SetPopularities(const LevelData& levelData);

    std::unique_ptr<QuorvaneExpressions> exp;
    engine::Value cityFunc;
    std::shared_ptr<ExpressionsData> exprData;
    std::map<std::string, std::shared_ptr<IncidentType>> incidentTypes;

private:
    void RunTypeScripts(IncidentType& type);
};
