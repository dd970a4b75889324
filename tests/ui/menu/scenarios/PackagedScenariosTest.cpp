// The packaged scenarios as the scenario list and the scenario start read
// them: every folder is listed without an error line, and every id a scenario
// names resolves: its texts and flag, its districts in the packaged city,
// each difficulty's game state and modules, the modules' calls and the
// objectives' texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <unistd.h>

#include "app/config/DevSection.h"
#include "app/config/StoryModulesConfig.h"
#include "app/config/DevConfig.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/expressions/QuorvaneExpressions.h"
#include "foundation/serialization/Serializer.h"
#include "foundation/assets/TmpTextResorces.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/LevelData.h"
#include "model/story/GenericObjective.h"
#include "model/story/ScenarioConversations.h"
#include "model/story/ScenarioData.h"
#include "model/story/ScriptedWeather.h"
#include "model/duty/WeatherForecast.h"
#include "model/story/StoryModule.h"
#include "start/StartScenario.h"
#include "start/StartSteps.h"
#include "story/objectives/ObjectiveFuncLibrary.h"
#include "ui/menu/scenarios/ScenarioList.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

// Reads the packaged scenarios through the menu's own list panel, then follows the ids they name
// into the texts, flags, city maps, module lists and vehicle catalogue that must hold them. The
// fixture sets the paths first, because the panel and the files providers read below them, and
// fills the scenario list, folder names, texts and log capture anew for each test. The tests share
// nothing beyond that state and parse a scenario's module list again when they need it. Where a
// later line would dereference or index something, an ASSERT ends the test first; elsewhere an
// EXPECT lets the walk go on to the next scenario.
const std::string kData = CONTROLROOM_DATA_DIR;
constexpr LevelDataDificulty kDifficulties[] = {LevelDataDificulty::EASY, LevelDataDificulty::NORMAL,
                                                LevelDataDificulty::HARD};

// A missing file gives a stream with no input, on which parse throws just as it does on malformed
// JSON, so a wrong path shows up as a failed test and not as an empty document.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

class PackagedScenariosTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side from removing each other's
        // folder.
        user = fs::temp_directory_path() / ("packaged_scenarios_" + std::to_string(::getpid()));
        ASSERT_TRUE(engine::Paths::Configure(user.string(), kData));
        TmpTextResorces::Reset();
        texts = ReadJson(kData + "/Languages/en-US.json");
        // The panel lives only through the set-up. The scenarios outlast it through their shared
        // pointers, and the folder names are copied out.
        PlayMenuPanelScenarios panel;
        panel.Init(nullptr);
        // Cleared after Init and before the list is read, so a later count of error lines covers
        // the reading of the scenarios alone.
        log.Clear();
        scenarios = panel.GetScenarios();
        folders = panel.scecnarioNames;
    }
    void TearDown() override {
        engine::Paths::Reset();
        TmpTextResorces::Reset();
        // With an error code, remove_all does not throw, so a folder that was never created cannot
        // fail the tear-down.
        std::error_code ec;
        fs::remove_all(user, ec);
    }
    // The contains check has to come first: on a const json object, operator[] with an absent key
    // is undefined. An empty string counts as no text.
    bool HasText(const std::string& key) const {
        return texts.contains(key) && texts[key].is_string() && !texts[key].get<std::string>().empty();
    }
    // The scenario's story-module list, as the start reads it.
    std::shared_ptr<StoryModuleListData> Modules(const ScenarioData& s) const {
        // The path comes from the configuration and is the same for each scenario; the scenario's
        // own files provider decides which file it leads to. Without that file the result is null,
        // which callers check together with storyModules.
        const std::string& path = DevSection<StoryModulesConfig>().sc.StoryModulesPath;
        std::optional<std::string> text = s.filesProvider->GetText(path);
        return text ? StoryModuleListData::FromText(*text) : nullptr;
    }

    fs::path user;
    nlohmann::json texts;
    engine::LogCapture log;
    std::vector<std::shared_ptr<ScenarioData>> scenarios;
    std::vector<std::string> folders;
};

// The folder comparison covers order as well as names, so a new scenario folder needs its name
// added at the right place in the expected list.
TEST_F(PackagedScenariosTest, EveryFolderIsListedOnceWithItsTextsFlagAndDate) {
    // Our own four, whose medals stored progress names, and the eighteen the
    // scenario achievements name.
    EXPECT_EQ(folders, (std::vector<std::string>{
                           "liechtenstein_national_day", "liechtenstein_storm", "monaco_grand_prix",
                           "monaco_harbour_rescue", "sc_areafire", "sc_areafire_basic", "sc_blizzard", "sc_concert",
                           "sc_concordia", "sc_earthquake", "sc_frankenstorm", "sc_heat", "sc_last_duty", "sc_pandemic",
                           "sc_planecrash", "sc_rain", "sc_riot", "sc_shootout", "sc_summit", "sc_tornado", "sc_tsunami",
                           "sc_water_landing"}));
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);
    // A folder that cannot be read stays among the names but is missing from the scenarios, so
    // equal sizes mean that none was dropped on the way.
    ASSERT_EQ(scenarios.size(), folders.size()) << "a folder was left out of the list";
    std::set<std::string> ids;
    for (const auto& s : scenarios) {
        SCOPED_TRACE(s->id);
        EXPECT_TRUE(ids.insert(s->id).second) << "two scenarios share the id";
        EXPECT_FALSE(s->IsFromMod);
        EXPECT_GE(s->month, 1);
        EXPECT_LE(s->month, 12);
        EXPECT_GT(s->year, 2000);
        // The flag's file name is the iso code as written, so upper and lower case matter on a
        // case-sensitive file system.
        EXPECT_TRUE(fs::exists(kData + "/Graphics/Flags/" + s->iso + ".png")) << s->iso;
        // An id of sc_rain needs text.descriptions.sc_rain.title and six more keys like it. The
        // three difficulty texts are required of duty-based scenarios too.
        for (const char* field : {"title", "region", "desc", "objective", "easy", "medium", "hard"})
            EXPECT_TRUE(HasText("text.descriptions." + s->id + "." + field)) << field;
    }
    // The list's order is the scenarios' own: our four first, as their rows
    // always stood, and no two rows share a place.
    PlayMenuPanelScenarios::Order(scenarios);
    // Guards the indexing of the first four rows below.
    ASSERT_GE(scenarios.size(), 4u);
    std::vector<std::string> firstFour;
    for (std::size_t i = 0; i < 4; ++i) firstFour.push_back(scenarios[i]->id);
    EXPECT_EQ(firstFour, (std::vector<std::string>{"monaco_grand_prix", "liechtenstein_storm", "monaco_harbour_rescue",
                                                   "liechtenstein_national_day"}));
    // With equal orders the sort would fall back on the content tag and then on the input order.
    // Distinct orders make a row's place depend on its own number alone.
    std::set<int32_t> orders;
    for (const auto& s : scenarios) EXPECT_TRUE(orders.insert(s->order).second) << s->id << " shares its place";
}

TEST_F(PackagedScenariosTest, EveryDistrictIsThePackagedCitysAndEveryDifficultyPlaysSome) {
    for (const auto& s : scenarios) {
        SCOPED_TRACE(s->id);
        ASSERT_TRUE(s->districtsData);
        const DistrictsData& mine = *s->districtsData;
        // The city's map file is named after the city in lower case, so a name of Monaco would
        // read monaco.json. The lambda takes an unsigned char because tolower is undefined for
        // negative values.
        std::string file = mine.name;
        std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return std::tolower(c); });
        const nlohmann::json city = ReadJson(kData + "/BuiltinMaps/DistrictsData/" + file + ".json");
        std::map<int64_t, nlohmann::json> cityAreas;
        // Indexed by id, so that the scenario may list its districts in another order than the
        // city does.
        for (const auto& a : city["areas"]) cityAreas[a["id"].get<int64_t>()] = a;
        std::set<int64_t> areaIds;
        for (const auto& area : mine.areas) {
            ASSERT_TRUE(area);
            SCOPED_TRACE(area->name);
            areaIds.insert(area->id);
            // Same district, same outline: the city's packaged tiles cover it.
            ASSERT_TRUE(cityAreas.count(area->id));
            // On a map, operator[] would add a null entry for an unknown id; the check above rules
            // that out.
            const nlohmann::json& theirs = cityAreas[area->id];
            EXPECT_EQ(area->name, theirs["name"].get<std::string>());
            EXPECT_EQ(area->roads, theirs["roads"]);
            EXPECT_EQ(area->bounds.size(), theirs["bounds"].size());
        }
        // The initial id is optional and reading may leave it unset, so its presence is settled
        // before its value is looked up among the scenario's own districts.
        ASSERT_TRUE(mine.initialId);
        EXPECT_TRUE(areaIds.count(mine.initialId->value));
        // The lists stand in the order easy, normal, hard, expert. A duty-based scenario is played
        // at expert, the fourth, so it needs all four.
        const std::size_t lists = s->isDutyBased ? 4 : 3;
        ASSERT_GE(mine.stagesDistricts.size(), lists) << "one district list per difficulty";
        for (std::size_t d = 0; d < lists; ++d) {
            SCOPED_TRACE("difficulty " + std::to_string(d));
            EXPECT_FALSE(mine.stagesDistricts[d].list.empty());
            // A list may name only districts the scenario itself carries; being in the city is not
            // enough.
            for (int64_t id : mine.stagesDistricts[d].list) EXPECT_TRUE(areaIds.count(id)) << id;
        }
    }
}

TEST_F(PackagedScenariosTest, EveryDifficultyHasItsOwnGameStateAndItsModuleWithAnObjective) {
    // Inside the difficulty loop this name is hidden by the text of a config file. The uses of
    // StartModuleName after that loop mean this one again.
    const StoryModulesConfig& config = DevSection<StoryModulesConfig>();
    for (const auto& s : scenarios) {
        SCOPED_TRACE(s->id);
        // Each difficulty has both of its files: the start reads the suffixed
        // name first, and a file that is not there writes error lines. A
        // duty-based scenario is played at its one difficulty.
        std::vector<LevelDataDificulty> played(std::begin(kDifficulties), std::end(kDifficulties));
        if (s->isDutyBased) played = {LevelDataDificulty::EXPERT};
        // A set keeps equal budgets once: budgets of 100, 200 and 200 would leave two entries
        // against three played difficulties and fail the comparison after the loop. A duty-based
        // scenario has one of each.
        std::set<int32_t> money;
        for (LevelDataDificulty difficulty : played) {
            const std::string suffix = StartSteps::DifficultySuffix(difficulty) + ".json";
            SCOPED_TRACE(suffix);
            std::optional<std::string> config = s->filesProvider->GetText(StartScenario::CONFIG_FILE + suffix);
            ASSERT_TRUE(config);
            EXPECT_TRUE(Serializer::ParseObjectGraph<DevConfig>(*config));
            std::optional<std::string> text = s->filesProvider->GetText(StartScenario::DATA_FILE + suffix);
            ASSERT_TRUE(text);
            std::shared_ptr<LevelData> game = Serializer::ParseObjectGraph<LevelData>(*text);
            ASSERT_TRUE(game);
            money.insert(game->money);
        }
        EXPECT_EQ(money.size(), played.size()) << "each difficulty starts with its own budget";

        // Drops whatever the game states logged while they were parsed, so the count below speaks
        // for the module list only.
        log.Clear();
        std::shared_ptr<StoryModuleListData> list = Modules(*s);
        ASSERT_TRUE(list && list->storyModules);
        EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);
        const auto& modules = *list->storyModules;
        // Skips null entries, since it is first called before the loop below has shown that there
        // are none. The later searches read the id without that check and rely on that loop.
        auto count = [&](const std::string& id) {
            return std::count_if(modules.begin(), modules.end(), [&](const auto& m) { return m && m->id == id; });
        };
        EXPECT_EQ(count(config.sc.StartModuleName), 1);
        for (const auto& m : modules) {
            ASSERT_TRUE(m);
            EXPECT_EQ(count(m->id), 1) << m->id << " is listed twice";
            EXPECT_TRUE(HasText("text.descriptions." + m->id)) << m->id;
        }
        for (const auto& m : modules) {
            if (!m->weatherSpecification) continue;
            // A forecast has one sample per part of the duty; a shorter list
            // leaves the rest of the duty cloudless and dry.
            for (const auto& entry : *m->weatherSpecification) {
                ASSERT_TRUE(entry->scriptedWeather) << m->id;
                const ScriptedWeather& w = *entry->scriptedWeather;
                for (const auto* samples : {&w.precipitation, &w.temperature, &w.windSpeed, &w.windDirection, &w.clouds})
                    EXPECT_TRUE(*samples && (*samples)->size() == WeatherForecast::kSamples) << m->id;
                EXPECT_TRUE(w.storm && w.storm->size() == WeatherForecast::kSamples) << m->id;
                // Cloud cover is in percent, as the cities' climates give it.
                if (w.clouds)
                    for (float c : *w.clouds) {
                        // Catches cover given as a fraction: 0.8 fails where 80 passes. A sample
                        // of 0 or 1 fails as well.
                        EXPECT_GT(c, 1.0f) << m->id;
                    }
            }
        }
        // The modules whose end decides the scenario: the chosen difficulty's,
        // or for a duty-based scenario the main line its start module opens.
        std::vector<std::string> deciding;
        if (s->isDutyBased) {
            // Expert maps to no module name, which is why the deciding module has to be read out
            // of the start module's action instead.
            EXPECT_TRUE(StartScenario::DifficultyToStoryModule(LevelDataDificulty::EXPERT).empty());
            const auto start = std::find_if(modules.begin(), modules.end(),
                                            [&](const auto& m) { return m->id == config.sc.StartModuleName; });
            ASSERT_NE(start, modules.end());
            const std::string& opens = (*start)->actionOnStart;
            const std::string call = "ActivateStoryModule('";
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            ASSERT_EQ(opens.rfind(call, 0), 0u) << opens;
            // For ActivateStoryModule('main') the prefix is 21 characters long and the closing
            // quote is found at 25, so four characters, main, are taken. Anything after that quote
            // is ignored.
            deciding.push_back(opens.substr(call.size(), opens.find('\'', call.size()) - call.size()));
        } else {
            for (LevelDataDificulty difficulty : kDifficulties)
                deciding.push_back(StartScenario::DifficultyToStoryModule(difficulty));
        }
        for (const std::string& id : deciding) {
            SCOPED_TRACE(id);
            // Exactly one match also makes it valid to dereference the search result on the next
            // line.
            ASSERT_EQ(count(id), 1);
            const StoryModule& m = **std::find_if(modules.begin(), modules.end(), [&](const auto& x) { return x->id == id; });
            // Its completion wins the scenario, its failure loses it.
            EXPECT_TRUE(m.terminal);
            EXPECT_EQ(m.priority, 1);
            ASSERT_TRUE(m.objectives);
            ASSERT_FALSE(m.objectives->empty());
            for (const auto& objective : *m.objectives) {
                SCOPED_TRACE(objective->id);
                if (s->isDutyBased)
                    EXPECT_GT(objective->DutiesToComplete(), 1) << "a duty-based scenario lasts several duties";
                else
                    EXPECT_EQ(objective->DutiesToComplete(), 1) << "the scenario lasts one duty";
                // The measure is one call of the objectives' function library,
                // the goal a number.
                const std::string& measure = objective->progressCheckFunction;
                // The name is whatever stands before the first parenthesis. Without one, substr
                // takes the whole text, and the check for the closing parenthesis below fails.
                const engine::MethodInfo* function =
                    engine::typeOf<ObjectiveFuncLibrary>()->FindMethod(measure.substr(0, measure.find('(')));
                EXPECT_TRUE(function && function->scriptCallable) << measure;
                EXPECT_EQ(measure.back(), ')') << measure;
                // Receives how many characters stof used. A goal of 2500x converts without an
                // exception but uses 4 of 5 characters, so the size comparison fails; if stof
                // throws, this stays 0.
                std::size_t parsed = 0;
                EXPECT_NO_THROW(std::stof(objective->goalDefinition, &parsed));
                EXPECT_EQ(parsed, objective->goalDefinition.size()) << objective->goalDefinition;
                for (const std::string& key : {"text.names." + objective->id, "text.descriptions." + objective->id,
                                               "text.descriptions." + objective->id + "_fail"})
                    EXPECT_TRUE(HasText(key)) << key;
            }
        }
    }
}

// Calls need places of their kinds; a scenario's districts have roads and
// buildings, which is all a scenario's calls may ask for, and a water
// scenario's coast, port and shore water besides.
TEST_F(PackagedScenariosTest, EveryCallOfTheModulesIsPackagedAndAcceptedOnRoadsAndBuildings) {
    // One hand-made district is the whole city here, so whether a call is accepted turns on the
    // kinds of place given to that district and not on a real map.
    auto cityObject = engine::GameObject::Create("scenario city");
    auto* city = cityObject->AddComponent<CityArea>();
    auto districtObject = engine::GameObject::Create("scenario district");
    auto* district = districtObject->AddComponent<District>();
    district->DistrictBounds = std::make_shared<DistrictBounds>();
    city->Districts = {engine::Handle<District>(district)};
    ScenarioConversations scheduler(QuorvaneExpressions::EMPTY_FUNC_LIB());
    scheduler.CityArea = city->SharedHandle();
    const std::vector<PoiType> waterKinds = {PoiType::COASTLINE, PoiType::PORT, PoiType::WATER_COAST};
    for (const auto& s : scenarios) {
        SCOPED_TRACE(s->id);
        // Assigned afresh for each scenario, so the water kinds added for one do not carry over to
        // the next.
        district->existingPois = {PoiType::ROAD, PoiType::BUILDING};
        if (s->IsWaterScenario()) district->existingPois.insert(district->existingPois.end(), waterKinds.begin(), waterKinds.end());
        std::shared_ptr<StoryModuleListData> list = Modules(*s);
        ASSERT_TRUE(list && list->storyModules);
        int calls = 0;
        for (const auto& m : *list->storyModules) {
            if (!m->callSpecification) continue;
            for (const auto& call : *m->callSpecification) {
                ++calls;
                EXPECT_TRUE(scheduler.CanSpawnCall(call->id)) << m->id << " calls " << call->id;
            }
        }
        // Without this, a scenario whose modules list no calls would pass with nothing checked.
        EXPECT_GT(calls, 0);
    }
    // The fixture is a plain gtest one with no engine clean-up of its own, so both objects are
    // removed by hand, the district before the city that holds a handle to it.
    engine::Destroy(districtObject.Get());
    engine::Destroy(cityObject.Get());
}

// A scenario starts with a budget and no career behind it: the vehicle shop
// holds only what its start module unlocks. One that opens new squads sells
// a road vehicle of each service to build them with, or its budget buys
// nothing but a dispatcher.
TEST_F(PackagedScenariosTest, EveryScenarioThatOpensNewSquadsSellsARoadVehicleOfEachService) {
    // The catalogue's road vehicles by id, with their service.
    std::map<std::string, std::string> roadService;
    {
        std::ifstream in(kData + "/Catalogue/vehicleTypes.xml");
        // The extra parentheses around the first iterator keep the line from being read as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The leading space stops id from matching the tail of a longer attribute name. In
        // <vehicle id="ve_polcar" the match is at 8, the value starts at 8 + 2 + 3 = 13 and runs
        // to the next quote. An absent attribute gives an empty string.
        const auto attribute = [](const std::string& element, const std::string& name) {
            const std::size_t at = element.find(" " + name + "=\"");
            if (at == std::string::npos) return std::string();
            const std::size_t from = at + name.size() + 3;
            return element.substr(from, element.find('"', from) - from);
        };
        // The space after the tag name keeps longer names that begin the same way, such as a
        // plural, from matching.
        for (std::size_t at = text.find("<vehicle "); at != std::string::npos; at = text.find("<vehicle ", at + 1)) {
            // Only the opening tag is cut out, so attributes of nested elements are not taken for
            // the vehicle's.
            const std::string element = text.substr(at, text.find('>', at) - at);
            if (attribute(element, "terrain") == "road") roadService[attribute(element, "id")] = attribute(element, "type");
        }
    }
    // Proves on one known vehicle that the scan worked, before an empty catalogue could be blamed
    // on the scenarios.
    ASSERT_EQ(roadService["ve_polcar"], "POLICE");
    const std::string& start = DevSection<StoryModulesConfig>().sc.StartModuleName;
    const std::string unlock = "Unlock('";
    int opening = 0;
    for (const auto& s : scenarios) {
        SCOPED_TRACE(s->id);
        std::shared_ptr<StoryModuleListData> list = Modules(*s);
        ASSERT_TRUE(list && list->storyModules);
        std::set<std::string> unlocked;
        for (const auto& m : *list->storyModules) {
            if (!m || m->id != start || !m->execSpecification) continue;
            for (const auto& exec : *m->execSpecification)
                for (std::size_t at = exec->expr.find(unlock); at != std::string::npos;
                     at = exec->expr.find(unlock, at + 1)) {
                    // From Unlock('NewSquad,ve_polcar') this takes the text between the quotes and
                    // splits it at the commas into two ids. Blanks are not trimmed and would
                    // become part of an id. The search goes on after each match, as one expression
                    // may hold several such calls.
                    const std::size_t from = at + unlock.size();
                    std::stringstream ids(exec->expr.substr(from, exec->expr.find('\'', from) - from));
                    for (std::string id; std::getline(ids, id, ',');) unlocked.insert(id);
                }
        }
        if (!unlocked.count("NewSquad")) continue;
        ++opening;
        std::set<std::string> services;
        for (const std::string& id : unlocked)
            if (roadService.count(id)) services.insert(roadService[id]);
        // The sets must be equal, so a missing service fails and so does one beyond these three.
        // Unlocked ids that are not road vehicles were left out above.
        EXPECT_EQ(services, (std::set<std::string>{"FIRE", "MEDICAL", "POLICE"}));
    }
    // Fails if no scenario got past the NewSquad check, in which case the comparison above would
    // never have run.
    EXPECT_GT(opening, 0);
}

}  // namespace
