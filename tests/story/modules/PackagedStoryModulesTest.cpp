// The packaged story-module lists as every start reads them: the free game at
// each career stage in both packaged cities, the fixed-city developer starts,
// both campaign starts and every packaged scenario. Each list reads cleanly,
// every module a start activates is found once, every call is accepted in the
// start's city, every event, incident and mail a module names is one the game
// has (an event of a built kind, an incident type of the catalogue, a mail
// type with its texts), every answer a module presets for its event is one
// a call offers on that line, every script runs without an error line, the
// campaign grows its city by each of its stages, the cells its events name
// lie in its city, the two campaign copies agree and every module has its
// description text.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unistd.h>

#include "app/config/DevConfig.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/core/Paths.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Reflect.h"
#include "foundation/expressions/QuorvaneExpressions.h"
#include "foundation/assets/TmpTextResorces.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "mapdata/districts/DistrictBounds.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/ProgressData.h"
#include "model/story/DutyDays.h"
#include "model/story/mail/MailType.h"
#include "model/story/ScenarioConversations.h"
#include "story/events/ScenarioEvent.h"
#include "tests/story/PackagedCalls.h"
#include "tests/story/modules/StoryModuleFixture.h"

namespace {

using engine::LogLevel;

struct Start {
    std::string name;
    std::vector<std::string> lists;
    std::vector<std::string> activated;
    // The point kinds the districts of the start's city have: roads and
    // buildings everywhere; Monaco-Ville also a school and its coast.
    std::vector<PoiType> kinds;
};

const DevConfig& Defaults() {
    static std::shared_ptr<void> made = engine::FindType("DevConfig")->create();
    return *static_cast<const DevConfig*>(made.get());
}

std::vector<Start> EveryStart() {
    const StoryModulesConfig& m = Defaults().storyModulesConfig;
    const std::vector<PoiType> everywhere = {PoiType::ROAD, PoiType::BUILDING};
    std::vector<Start> starts;
    for (const char* city : {"monaco", "liechtenstein"})
        for (const CareerStage& stage : Defaults().careerConfig.milestones)
            starts.push_back({std::string("free game in ") + city + " from stage " + std::to_string(static_cast<int>(stage.Type)),
                              {m.freegame.StoryModulesPath, m.freegameWater.StoryModulesPath,
                               m.freegamePandemic.StoryModulesPath, m.freegameLastDuty.StoryModulesPath},
                              {stage.extraStoryModule, m.freegame.StartModuleName},
                              everywhere});
    starts.push_back({"fixed-city developer start", {m.freegame.StoryModulesPath}, {m.freegame.StartModuleName}, everywhere});
    const std::vector<PoiType> monacoVille = {PoiType::ROAD, PoiType::BUILDING, PoiType::SCHOOL, PoiType::COASTLINE};
    const std::vector<std::string> campaignModules = {m.campaignPandemic.StartModuleName, m.campaignWater.StartModuleName};
    starts.push_back({"packaged campaign start", {m.campaign.StoryModulesPath, m.campaignWater.StoryModulesPath},
                      campaignModules, monacoVille});
    starts.push_back({"menu campaign start", {m.campaignPandemic.StoryModulesPath, m.campaignWater.StoryModulesPath},
                      campaignModules, monacoVille});
    return starts;
}

class PackagedStoryModulesTest : public StoryModuleTest {
protected:
    void SetUp() override {
        StoryModuleTest::SetUp();
        userDir = std::filesystem::temp_directory_path() / ("packaged_modules_" + std::to_string(::getpid()));
        ASSERT_TRUE(engine::Paths::Configure(userDir.string(), CONTROLROOM_DATA_DIR));
        TmpTextResorces::Reset();
        log.Clear();
    }
    void TearDown() override {
        engine::Paths::Reset();
        TmpTextResorces::Reset();
        std::filesystem::remove_all(userDir);
        StoryModuleTest::TearDown();
    }
    // The start's modules, in the order the start appends its lists.
    std::vector<std::shared_ptr<StoryModule>> Read(const Start& start) {
        std::vector<std::shared_ptr<StoryModule>> all;
        for (const std::string& path : start.lists) {
            log.Clear();
            std::shared_ptr<StoryModuleListData> list = StoryModuleListData::FromStreamingAssets(path);
            EXPECT_TRUE(list) << path;
            EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u) << path;
            if (list && list->storyModules) all.insert(all.end(), list->storyModules->begin(), list->storyModules->end());
        }
        return all;
    }
    // Every start's modules and every packaged scenario's, each list by its name.
    std::vector<std::pair<std::string, std::vector<std::shared_ptr<StoryModule>>>> EveryList() {
        std::vector<std::pair<std::string, std::vector<std::shared_ptr<StoryModule>>>> lists;
        for (const Start& start : EveryStart()) lists.emplace_back(start.name, Read(start));
        for (const auto& folder :
             std::filesystem::directory_iterator(std::string(CONTROLROOM_DATA_DIR) + "/Story_Module/Scenarios")) {
            std::ifstream in(folder.path() / Defaults().storyModulesConfig.sc.StoryModulesPath);
            std::stringstream text;
            text << in.rdbuf();
            std::shared_ptr<StoryModuleListData> list = StoryModuleListData::FromText(text.str());
            EXPECT_TRUE(list && list->storyModules) << folder.path();
            if (list && list->storyModules) lists.emplace_back(folder.path().filename().string(), *list->storyModules);
        }
        return lists;
    }
    std::filesystem::path userDir;
};

TEST_F(PackagedStoryModulesTest, EveryStartReadsItsListsAndFindsTheModulesItActivatesOnce) {
    for (const Start& start : EveryStart()) {
        SCOPED_TRACE(start.name);
        const auto modules = Read(start);
        for (const std::string& id : start.activated) {
            ASSERT_FALSE(id.empty());
            EXPECT_EQ(std::count_if(modules.begin(), modules.end(), [&](const auto& m) { return m->id == id; }), 1)
                << id;
        }
        for (const auto& m : modules) {
            EXPECT_EQ(std::count_if(modules.begin(), modules.end(), [&](const auto& o) { return o->id == m->id; }), 1)
                << m->id << " is listed twice";
        }
    }
}

// Every module of every start and scenario names only what the game has.
TEST_F(PackagedStoryModulesTest, EveryEventIncidentAndMailAModuleNamesResolves) {
    IncidentTypes incidents;
    engine::RoutineRunnerForTests loading;
    loading.Start(incidents.Init(QuorvaneExpressions::EMPTY_FUNC_LIB(), nullptr, nullptr,
                                 IncidentTypes::ReadLists(CONTROLROOM_DATA_DIR, Defaults().incidents.incidentsDB)));
    loading.RunToEnd();
    ASSERT_FALSE(incidents.incidentTypes.empty());
    std::set<std::string> mailTypes;
    std::ifstream mailFile(std::string(CONTROLROOM_DATA_DIR) + "/Mails/mailTypes.xml");
    std::stringstream mailText;
    mailText << mailFile.rdbuf();
    for (const auto& type : MailListData::Read(mailText.str())) mailTypes.insert(type->id);
    ASSERT_TRUE(mailTypes.count("mail_start")) << "the packaged mail types do not read";
    std::ifstream file(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
    const nlohmann::json texts = nlohmann::json::parse(file);
    const auto& factory = ScenarioEvent::Factory();

    std::vector<std::pair<std::string, std::vector<std::shared_ptr<StoryModule>>>> lists;
    for (const Start& start : EveryStart()) lists.emplace_back(start.name, Read(start));
    for (const auto& folder : std::filesystem::directory_iterator(std::string(CONTROLROOM_DATA_DIR) + "/Story_Module/Scenarios")) {
        std::ifstream in(folder.path() / Defaults().storyModulesConfig.sc.StoryModulesPath);
        std::stringstream text;
        text << in.rdbuf();
        std::shared_ptr<StoryModuleListData> list = StoryModuleListData::FromText(text.str());
        ASSERT_TRUE(list && list->storyModules) << folder.path();
        lists.emplace_back(folder.path().filename().string(), *list->storyModules);
    }
    std::set<std::string> events, mails;
    for (const auto& [name, modules] : lists) {
        SCOPED_TRACE(name);
        for (const auto& m : modules) {
            if (m->eventSpecification)
                for (const auto& entry : *m->eventSpecification) {
                    auto row = factory.find(entry->id);
                    EXPECT_TRUE(row != factory.end() && row->second) << m->id << " starts " << entry->id;
                    EXPECT_TRUE(entry->DutyDays) << m->id << " starts " << entry->id << " on no duty";
                    events.insert(entry->id);
                    // The calls an event's parameters name are packaged calls.
                    if (entry->parameters && entry->parameters->data)
                        for (const auto& param : *entry->parameters->data) {
                            if (!param || (param->name != "call" && param->name != "call_pre" && param->name != "call_post"))
                                continue;
                            const std::string folder = std::string(CONTROLROOM_DATA_DIR) + "/Calls/" + param->value;
                            EXPECT_TRUE(!param->value.empty() && std::filesystem::is_directory(folder))
                                << m->id << " starts " << entry->id << " with the call " << param->value;
                        }
                }
            if (m->incidentSpecification)
                for (const auto& entry : *m->incidentSpecification) {
                    EXPECT_TRUE(incidents.incidentTypes.count(entry->id)) << m->id << " spawns " << entry->id;
                }
            if (m->mailSpecification)
                for (const auto& entry : *m->mailSpecification) {
                    EXPECT_TRUE(mailTypes.count(entry->id)) << m->id << " sends " << entry->id;
                    for (const char* part : {".from", ".title", ".body"}) {
                        const std::string key = "mailTypes." + entry->id + part;
                        EXPECT_TRUE(texts.contains(key)) << key;
                    }
                    mails.insert(entry->id);
                }
        }
    }
    // The free game and the campaign between them start every kind of
    // special event built so far.
    for (const char* id : {"event_spill", "event_concert", "event_backup", "event_gunfight", "event_tornado",
                           "event_earthquake", "event_nuclearwaste", "event_horde", "event_inf_attack",
                           "event_arrival_unit", "event_full_hospitalStart", "event_tsunami",
                           "event_water_sinkingship", "event_water_landing", "event_flood", "event_bigfire",
                           "campaign_bigfire", "event_vip", "event_final_chase", "event_protest", "event_bus",
                           "event_traffic", "event_train_crash", "event_heavy_rain", "event_planecrash",
                           "campaign_story1"})
        EXPECT_TRUE(events.count(id)) << "no module starts " << id;
    // Every special event the game packages is started by a packaged module,
    // under its own id or a form of it (the hospital closure's start and end),
    // so a player's games can meet each one.
    ASSERT_FALSE(ScenarioEvent::eventsIds().empty());
    for (const std::string& id : ScenarioEvent::eventsIds())
        EXPECT_TRUE(std::any_of(events.begin(), events.end(), [&](const std::string& started) { return started.starts_with(id); }))
            << "nothing packaged starts " << id;
    EXPECT_FALSE(mails.empty());
}

// An answer a module presets for its event is one a packaged call offers on
// that line: a misspelt size is not refused, the event plans it and picks
// its last list (the biggest) for it, and its call has no line to play.
TEST_F(PackagedStoryModulesTest, EveryAnswerAModulePresetsIsOfferedOnThatLineOfACall) {
    std::vector<std::pair<std::string, std::string>> calls;
    for (const auto& folder : std::filesystem::directory_iterator(std::string(CONTROLROOM_DATA_DIR) + "/Calls")) {
        std::ifstream in(folder.path() / (folder.path().filename().string() + ".xml"));
        std::stringstream text;
        text << in.rdbuf();
        calls.emplace_back(folder.path().filename().string(), text.str());
    }
    ASSERT_FALSE(calls.empty());
    int presets = 0;
    for (const auto& [name, modules] : EveryList())
        for (const auto& m : modules) {
            if (!m->eventSpecification) continue;
            for (const auto& entry : *m->eventSpecification) {
                if (!entry || !entry->parameters || !entry->parameters->answers) continue;
                for (const auto& answer : *entry->parameters->answers) {
                    ASSERT_TRUE(answer);
                    ++presets;
                    bool offered = false;
                    for (const auto& [id, text] : calls) {
                        if (offered || text.find("id=\"" + answer->name + "\"") == std::string::npos) continue;
                        std::shared_ptr<Conversation> call = LoadPackagedCall(id);
                        ConversationElement* line = call ? call->GetElementByID(answer->name, false) : nullptr;
                        if (!line || line->speakerType != ConversationElement::SpeakerType::OPERATOR) continue;
                        offered = std::any_of(line->answers.begin(), line->answers.end(),
                                              [&](const ConversationElement* a) { return a && a->id == answer->value; });
                    }
                    EXPECT_TRUE(offered) << name << ": " << m->id << " presets " << entry->id << " the answer "
                                         << answer->name << " = " << answer->value << ", which no call offers";
                }
            }
        }
    EXPECT_GT(presets, 0) << "no packaged module presets an answer";
}

// A module's forced weather reads as the forecast does: cloud cover in
// percent, so a sample that rains or snows is at least cloudy (a cover of
// fractions would show a cloudless sky over the rain).
TEST_F(PackagedStoryModulesTest, EveryForcedWeatherThatRainsIsCloudy) {
    const auto lists = EveryList();
    int forced = 0;
    for (const auto& [name, modules] : lists)
        for (const auto& m : modules) {
            if (!m->weatherSpecification) continue;
            for (const auto& entry : *m->weatherSpecification) {
                const ScriptedWeather* weather = entry ? entry->scriptedWeather.get() : nullptr;
                if (!weather || !weather->precipitation) continue;
                ++forced;
                ASSERT_TRUE(weather->clouds) << name << ": " << m->id << " rains under the generated sky";
                for (std::size_t i = 0; i < weather->precipitation->size(); ++i) {
                    if ((*weather->precipitation)[i] <= 0) continue;
                    ASSERT_LT(i, weather->clouds->size()) << name << ": " << m->id;
                    EXPECT_GE((*weather->clouds)[i], 33.0f) << name << ": " << m->id << " sample " << i;
                }
            }
        }
    EXPECT_GT(forced, 0) << "no packaged module forces rain";
}

// A forced series shorter than the forecast leaves the duty's later samples
// to the generated weather (and logs a mismatch every time it applies).
TEST_F(PackagedStoryModulesTest, EveryForcedWeatherSeriesCoversTheWholeForecast) {
    int forced = 0;
    for (const auto& [name, modules] : EveryList())
        for (const auto& m : modules) {
            if (!m->weatherSpecification) continue;
            for (const auto& entry : *m->weatherSpecification) {
                const ScriptedWeather* weather = entry ? entry->scriptedWeather.get() : nullptr;
                if (!weather) continue;
                ++forced;
                const std::pair<const char*, std::size_t> samples[] = {
                    {"precipitation", weather->precipitation ? weather->precipitation->size() : 0},
                    {"temperature", weather->temperature ? weather->temperature->size() : 0},
                    {"windSpeed", weather->windSpeed ? weather->windSpeed->size() : 0},
                    {"windDirection", weather->windDirection ? weather->windDirection->size() : 0},
                    {"clouds", weather->clouds ? weather->clouds->size() : 0},
                    {"storm", weather->storm ? weather->storm->size() : 0}};
                // A series left out keeps the generated one: only given ones count.
                for (const auto& [series, size] : samples)
                    EXPECT_TRUE(size == 0 || size == WeatherForecast::kSamples)
                        << name << ": " << m->id << " " << series << " has " << size << " samples";
            }
        }
    EXPECT_GT(forced, 0) << "no packaged module forces the weather";
}

TEST_F(PackagedStoryModulesTest, EveryCallIsAcceptedInTheCityTheStartBuilds) {
    for (const Start& start : EveryStart()) {
        SCOPED_TRACE(start.name);
        auto cityObject = engine::GameObject::Create("start city");
        auto* city = cityObject->AddComponent<CityArea>();
        auto districtObject = engine::GameObject::Create("start district");
        auto* district = districtObject->AddComponent<District>();
        district->DistrictBounds = std::make_shared<DistrictBounds>();
        district->existingPois = start.kinds;
        city->Districts = {engine::Handle<District>(district)};
        ScenarioConversations scheduler(QuorvaneExpressions::EMPTY_FUNC_LIB());
        scheduler.CityArea = city->SharedHandle();
        for (const auto& m : Read(start)) {
            if (!m->callSpecification) continue;
            for (const auto& call : *m->callSpecification)
                EXPECT_TRUE(scheduler.CanSpawnCall(call->id)) << m->id << " calls " << call->id;
        }
        engine::Destroy(districtObject.Get());
        engine::Destroy(cityObject.Get());
    }
}

TEST_F(PackagedStoryModulesTest, EveryScriptRunsWithoutAnErrorLineAndEveryModuleHasItsText) {
    std::ifstream file(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
    const nlohmann::json texts = nlohmann::json::parse(file);
    for (const Start& start : EveryStart()) {
        SCOPED_TRACE(start.name);
        game->progressData = std::make_shared<ProgressData>();
        game->storyModulesList = Read(start);
        for (const auto& m : game->storyModulesList) {
            StoryModuleRuntime* runtime = StoryModuleRuntime::Of(*m);
            ASSERT_TRUE(runtime);
            std::vector<std::string> scripts = {m->actionOnStart, m->actionOnSuccess, m->actionOnFail};
            if (m->freegameSpecification) scripts.push_back(m->freegameSpecification->ActiveIf);
            if (m->execSpecification)
                for (const auto& exec : *m->execSpecification) scripts.push_back(exec->expr);
            for (const std::string& script : scripts) {
                if (script.empty()) continue;
                SCOPED_TRACE(m->id + ": " + script);
                log.Clear();
                EXPECT_EQ(runtime->ExecuteActions(script), ExprValue(true));
                EXPECT_EQ(log.Count(LogLevel::Error), 0u);
            }
            const std::string key = "text.descriptions." + m->id;
            EXPECT_TRUE(texts.contains(key) && texts[key].is_string() && !texts[key].get<std::string>().empty()) << key;
        }
        for (const auto& m : game->storyModulesList) StoryModuleRuntime::UnsetHandlers(*m);
    }
    for (const char* key : {"text.descriptions.notif_new_mission", "text.descriptions.notif_mission_success",
                            "text.descriptions.notif_mission_fail"})
        EXPECT_TRUE(texts.contains(key) && texts[key].is_string()) << key;
}

// The menu's campaign start and the packaged one read their own copies of
// the campaign: they must not drift apart.
TEST_F(PackagedStoryModulesTest, TheTwoCampaignListsAgree) {
    const StoryModulesConfig& m = Defaults().storyModulesConfig;
    auto text = [](const std::string& path) {
        std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/" + path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    };
    const std::string packaged = text(m.campaign.StoryModulesPath);
    ASSERT_FALSE(packaged.empty());
    EXPECT_EQ(packaged, text(m.campaignPandemic.StoryModulesPath));
    ASSERT_NE(packaged.find("id=\"" + m.campaign.StartModuleName + "\""), std::string::npos)
        << "the main line is in the campaign lists";
}

// The map cells a campaign event names (the area fire's, the chase's, the
// protest's square, the convoys' starts and end) are slippy-map tiles at zoom
// 18: each one's middle lies inside a district of the campaign city, and a
// cell named after a city (the convoys') names that city, or the event finds
// no cell of its own and does not start.
TEST_F(PackagedStoryModulesTest, EveryCellACampaignEventNamesLiesInTheCampaignCity) {
    std::ifstream file(std::string(CONTROLROOM_DATA_DIR) + "/BuiltinMaps/DistrictsData/monaco.json");
    const nlohmann::json city = nlohmann::json::parse(file);
    const std::string cityName = city.at("name");
    std::vector<std::pair<std::vector<double>, std::vector<double>>> outlines;
    for (const auto& area : city.at("areas"))
        for (const auto& outline : area.at("bounds"))
            outlines.emplace_back(outline.at("x").get<std::vector<double>>(), outline.at("y").get<std::vector<double>>());
    ASSERT_FALSE(outlines.empty());
    auto inCity = [&](double x, double y) {
        for (const auto& [xs, ys] : outlines) {
            bool inside = false;
            for (std::size_t i = 0, j = xs.size() - 1; i < xs.size(); j = i++)
                if ((ys[i] > y) != (ys[j] > y) && x < (xs[j] - xs[i]) * (y - ys[i]) / (ys[j] - ys[i]) + xs[i])
                    inside = !inside;
            if (inside) return true;
        }
        return false;
    };
    // A tile's middle in the districts' web-mercator metres.
    constexpr double kHalfWorld = 20037508.342789244;
    constexpr double kTiles = 1 << 18;
    const std::set<std::string> namedCells = {"one", "two", "three", "end"};
    int cells = 0;
    for (const Start& start : EveryStart()) {
        if (start.name.find("campaign") == std::string::npos) continue;
        SCOPED_TRACE(start.name);
        for (const auto& m : Read(start)) {
            if (!m->eventSpecification) continue;
            for (const auto& entry : *m->eventSpecification) {
                if (!entry->parameters || !entry->parameters->data) continue;
                for (const auto& param : *entry->parameters->data) {
                    if (!param || (param->x == 0 && param->y == 0)) continue;
                    ++cells;
                    const double x = (param->x + 0.5) / kTiles * 2 * kHalfWorld - kHalfWorld;
                    const double y = kHalfWorld - (param->y + 0.5) / kTiles * 2 * kHalfWorld;
                    EXPECT_TRUE(inCity(x, y)) << m->id << "'s " << entry->id << " cell " << param->x << " " << param->y;
                    if (namedCells.count(param->value)) {
                        EXPECT_EQ(param->name, cityName) << m->id << "'s " << entry->id << " cell " << param->value;
                    }
                }
            }
        }
    }
    EXPECT_GE(cells, 7) << "the area fire, the chase, the protest and the convoys' four";
}

// The director's modules: every selection class is there, a lonely and a
// not-reloadable one, and some the player may switch off.
TEST_F(PackagedStoryModulesTest, TheFreeGameListCarriesTheDirectorsModules) {
    const auto modules = Read(EveryStart().front());
    std::map<FreegameTier, int> tiers;
    int lonely = 0, notReloadable = 0, switchable = 0;
    for (const auto& m : modules) {
        if (!m->freegameSpecification) continue;
        ++tiers[m->freegameSpecification->tier];
        lonely += m->freegameSpecification->lonelySM;
        notReloadable += m->freegameSpecification->dontReloadSM;
        switchable += m->freegameSpecification->userCanDeactivate;
    }
    EXPECT_EQ(tiers[FreegameTier::CONTROL], 5);
    EXPECT_GE(tiers[FreegameTier::PRIMARY], 2);
    EXPECT_GE(tiers[FreegameTier::SECONDARY], 4);
    EXPECT_GE(tiers[FreegameTier::SIDE_MISSION], 1);
    EXPECT_EQ(lonely, 1);
    EXPECT_GE(notReloadable, 1);
    EXPECT_GE(switchable, 2);
}

}  // namespace

// The campaign grows its city: the scripts of each duty run in turn, as the
// duty ends run them, and each promotion is taken as the summary takes it
// (the add-districts view clears the flag). By the end of the main line's
// last duty (whose end runs the scripts of the day after it) the city's every
// further stage of districts has come, one a promotion.
TEST_F(PackagedStoryModulesTest, TheCampaignPromotesOnceForEachFurtherStageOfItsCity) {
    std::ifstream file(std::string(CONTROLROOM_DATA_DIR) + "/BuiltinMaps/DistrictsData/monaco.json");
    const nlohmann::json city = nlohmann::json::parse(file);
    const int32_t stages = static_cast<int32_t>(city.at("stagesDistricts").size());
    ASSERT_GT(stages, 1) << "the campaign city has stages to grow by";
    const StoryModulesConfig& config = Defaults().storyModulesConfig;
    for (const Start& start : EveryStart()) {
        if (start.name.find("campaign") == std::string::npos) continue;
        SCOPED_TRACE(start.name);
        game->progressData = std::make_shared<ProgressData>();
        game->storyModulesList = Read(start);
        game->stage = 1;
        game->readyToPromotion = false;
        std::shared_ptr<StoryModule> mainLine;
        int32_t lastDay = 0;
        for (const auto& m : game->storyModulesList) {
            if (m->id != config.campaign.StartModuleName) continue;
            mainLine = m;
            for (const auto* list : {&m->eventSpecification, &m->mailSpecification})
                if (*list)
                    for (const auto& entry : **list)
                        if (entry && entry->DutyDays)
                            for (int32_t day : entry->DutyDays->days) lastDay = std::max(lastDay, day);
        }
        ASSERT_TRUE(mainLine);
        std::vector<int32_t> promotedBefore;
        for (int32_t day = 0; day <= lastDay + 1; ++day) {
            for (const auto& m : game->storyModulesList) {
                if (!m->execSpecification) continue;
                for (const auto& exec : *m->execSpecification)
                    if (exec && exec->mode == ScriptedEventMode::NEXT_DUTY && exec->DutyDays &&
                        exec->DutyDays->Contains(day))
                        StoryModuleRuntime::Of(*m)->ExecuteActions(exec->expr);
            }
            if (game->readyToPromotion) {
                promotedBefore.push_back(day);
                game->readyToPromotion = false;
            }
        }
        EXPECT_EQ(game->stage, stages) << "every stage's districts are added";
        EXPECT_EQ(static_cast<int32_t>(promotedBefore.size()), stages - 1);
        for (int32_t day : promotedBefore) EXPECT_GT(day, 0) << "the first duty is played in the first stage";
        for (const auto& m : game->storyModulesList) StoryModuleRuntime::UnsetHandlers(*m);
    }
}
