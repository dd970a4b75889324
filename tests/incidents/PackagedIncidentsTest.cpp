// The packaged incident catalogue: it loads without a failure, every id the
// game names resolves, every scene's point kind is a kind, every type has its
// English texts, and on packaged Monaco every type that generators draw has a
// district with the kinds of all its scenes, with enough of them that a duty
// seldom repeats one; water types are built on Monaco's water, and every
// packaged injured person's health is written on the 0-100 scale.
// GCC 12 inlines std::regex's matcher at -O1 and then warns of a member of its
// std::function "maybe used uninitialized" (a false positive in the library).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../mapdata/FixtureWebService.h"
#include "app/loading/LoadingProgress.h"
#include "app/config/Config.h"
#include "app/config/DevConfig.h"
#include "citybuilder/loading/CityTileMap.h"
#include "citybuilder/loading/MapWaterService.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/area/MapCityAreaService.h"
#include "citybuilder/geometry/MeshAddOns.h"
#include "engine/core/testing/SeamSwap.h"
#include "mapdata/poi/POI.h"
#include "mapdata/water/WaterCityHooks.h"
#include "city/area/WaterDistrict.h"
#include "city/districttypes/DistrictTypeListData.h"
#include "incidents/live/IncidentElements.h"
#include "mapdata/water/WaterDistrictPolygons.h"
#include "engine/log/Log.h"
#include "engine/path/Pathfinder.h"
#include "engine/reflect/Reflect.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "incidents/catalogue/ParsedIncidentTags.h"
#include "incidents/generation/IncidentGenerators.h"
#include "incidents/generation/IncidentPopularities.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/IncidentScene.h"
#include "tests/incidents/IncidentsTestSupport.h"
#include "tests/incidents/PackagedCityFixture.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/roads/Navigation.h"
#include "mapdata/tiles/MessagePackOptions.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/SpawnedPois.h"
#include "start/StartSteps.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

std::string Data() { return CONTROLROOM_DATA_DIR; }

// Calls read(file, text) for every XML file below a packaged folder.
template <class Read>
void ForEachXmlIn(const std::string& folder, Read read) {
    for (const auto& entry : fs::recursive_directory_iterator(Data() + "/" + folder)) {
        if (entry.path().extension() != ".xml") continue;
        read(entry.path(), fixture::ReadBytes(entry.path().string()));
    }
}

// The packaged catalogue, loaded once for the whole file.
struct Packaged {
    IncidentTypes catalogue;
    std::vector<std::string> errors;
    std::vector<std::string> failures;
};

const Packaged& LoadPackaged() {
    static const std::unique_ptr<Packaged> packaged = [] {
        auto p = std::make_unique<Packaged>();
        engine::LogCapture log;
        engine::Routine load = p->catalogue.Init({}, nullptr, nullptr, IncidentTypes::ReadLists(Data(), "Incidents"));
        while (load.Step()) {
        }
        p->errors = log.Messages(LogLevel::Error);
        for (const std::string& line : log.Messages(LogLevel::Info))
            if (line.rfind("Failed to load", 0) == 0) p->failures.push_back(line);
        for (const std::string& line : log.Messages(LogLevel::Warning)) p->errors.push_back("warning: " + line);
        return p;
    }();
    return *packaged;
}

// Every text of the configuration that names an incident type: members whose
// name ends in an incident id spelling, the special incidents, the fight
// incident and the lists of incidents, read from the defaults through the
// class registry.
void CollectConfigIds(const engine::ObjectRef& obj, const std::string& path, std::set<std::string>& out, int depth = 0) {
    if (!obj || depth > 12) return;
    const engine::TypeInfo* type = obj.type();
    for (const engine::FieldInfo* field : type->AllFields()) {
        std::string lower = field->name;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        // The escapes name scenes of the generic type, not types.
        const bool special = type->name == "SpecialIncidents" && field->name.find("SuspectRunAway") == std::string::npos;
        // The zone defence's secondary scene id names the barricade scene of
        // its secondary type, not a type (checked apart below).
        const bool idName = lower.find("incid") != std::string::npos && lower.size() > 2 &&
                            lower.compare(lower.size() - 2, 2, "id") == 0 && field->name != "secondarySceneIncidentId";
        const engine::Value value = field->Get(obj);
        if (field->type->kind == engine::TypeKind::String) {
            if (special || idName || field->name == "fightIncident") {
                const std::string id = value.Get<std::string>();
                if (!id.empty()) out.insert(id);
            }
        } else if (field->type->IsList() && value.Is<engine::ObjectRef>()) {
            const engine::ObjectRef list = value.Get<engine::ObjectRef>();
            const auto& info = *field->type->list;
            const bool idList = lower == "incidents" || (lower.size() > 9 && lower.compare(lower.size() - 9, 9, "incidents") == 0);
            for (std::size_t i = 0; i < info.size(list.get()); ++i) {
                const engine::Value item = info.get(list, i);
                if (item.Is<std::string>() && idList)
                    out.insert(item.Get<std::string>());
                else if (item.Is<engine::ObjectRef>())
                    CollectConfigIds(item.Get<engine::ObjectRef>(), path + "." + field->name, out, depth + 1);
            }
        } else if (field->type->IsClass() && value.Is<engine::ObjectRef>()) {
            CollectConfigIds(value.Get<engine::ObjectRef>(), path + "." + field->name, out, depth + 1);
        }
    }
}

// The incident ids of the packaged districts files.
std::set<std::string> DistrictFileIds() {
    std::set<std::string> ids;
    for (const auto& entry : fs::directory_iterator(Data() + "/BuiltinMaps/DistrictsData")) {
        std::ifstream in(entry.path());
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded()) continue;
        for (const auto& country : doc.value("countryIncidents", nlohmann::json::array()))
            for (const auto& incident : country.value("incidents", nlohmann::json::array()))
                ids.insert(incident.value("id", ""));
        for (const auto& area : doc.value("areas", nlohmann::json::array()))
            if (area.is_object())
                for (const auto& p : area.value("popularities", nlohmann::json::array())) ids.insert(p.value("id", ""));
    }
    ids.erase("");
    return ids;
}

nlohmann::json EnglishTexts() {
    std::ifstream in(Data() + "/Languages/en-US.json");
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(PackagedIncidents, TheFolderLoadsWithoutAFailure) {
    const Packaged& p = LoadPackaged();
    EXPECT_TRUE(p.failures.empty()) << ::testing::PrintToString(p.failures);
    EXPECT_TRUE(p.errors.empty()) << ::testing::PrintToString(p.errors);
    EXPECT_GE(p.catalogue.incidentTypes.size(), 60u);
}

// The catalogue keeps the last list's type of an id: a second definition
// replaces the first without a word.
TEST(PackagedIncidents, NoIdIsDefinedTwiceAcrossTheLists) {
    const std::regex incident(R"re(<incident\s[^>]*?\bid="([^"]+)")re");
    std::map<std::string, std::vector<std::string>> lists;
    for (const auto& [text, name] : IncidentTypes::ReadLists(Data(), "Incidents"))
        for (std::sregex_iterator it(text.begin(), text.end(), incident), end; it != end; ++it)
            lists[(*it)[1]].push_back(name);
    EXPECT_GE(lists.size(), 60u) << "the scan reads the packaged lists";
    for (const auto& [id, names] : lists) EXPECT_EQ(names.size(), 1u) << id << " in " << ::testing::PrintToString(names);
}

TEST(PackagedIncidents, EveryIdTheGameNamesResolves) {
    const IncidentTypes& catalogue = LoadPackaged().catalogue;
    // The ids the incident code relies on, and the first scenes some need.
    struct Named {
        const char* id;
        std::vector<std::string> scenes;
    };
    const Named named[] = {
        {"generic_scenes", {"rep_run_away", "final_chase"}},
        {"rep_horde_fight", {}},
        {"rep_bigfire", {"bigfire"}},
        {"rep_burningcar", {}},
    };
    for (const Named& n : named) {
        const auto it = catalogue.incidentTypes.find(n.id);
        ASSERT_NE(it, catalogue.incidentTypes.end()) << n.id;
        std::vector<std::string> scenes;
        for (const auto& scene : it->second->scenes) scenes.push_back(scene->id);
        for (std::size_t i = 0; i < n.scenes.size(); ++i) {
            ASSERT_LT(i, scenes.size()) << n.id;
            EXPECT_EQ(scenes[i], n.scenes[i]) << n.id;
        }
    }
    DevConfig defaults;
    std::set<std::string> configured;
    CollectConfigIds(engine::ObjectRef::Of(&defaults), "devConfig", configured);
    EXPECT_GE(configured.size(), 50u) << "the walk reaches the configuration's sections";
    for (const char* id : {"rep_buried_in_snow", "rep_evacfire", "rep_car_accident", "generic_scenes",
                           "rep_water_landing_b_4", "rep_flood_car", "rep_train_derailment"})
        EXPECT_TRUE(configured.count(id)) << id << " is read from the configuration";
    for (const std::string& id : configured) EXPECT_TRUE(catalogue.incidentTypes.count(id)) << "configuration: " << id;
    // An escape spawns its scene from the escaping incident, else from the
    // generic type (no type of its own is ever spawned).
    const SpecialIncidents& special = defaults.game.specialIncidents;
    const std::string generic = defaults.incidents.genericScenesIncidentId;
    ASSERT_TRUE(catalogue.incidentTypes.count(generic));
    std::set<std::string> genericScenes;
    for (const auto& scene : catalogue.incidentTypes.at(generic)->scenes) genericScenes.insert(scene->id);
    for (const std::string& id :
         {special.incidentOccuringWhenSuspectRunAway, special.incidentOccuringWhenSuspectRunAwayFromFinalChase})
        EXPECT_TRUE(genericScenes.count(id)) << "escape scene " << id;
    const EventZoneConfig& zone = defaults.eventConfig.eventZoneEventConfig;
    ASSERT_TRUE(catalogue.incidentTypes.count(zone.secondaryIncidentId));
    std::set<std::string> zoneScenes;
    for (const auto& scene : catalogue.incidentTypes.at(zone.secondaryIncidentId)->scenes) zoneScenes.insert(scene->id);
    EXPECT_TRUE(zoneScenes.count(zone.secondarySceneIncidentId)) << "the barricade scene of " << zone.secondaryIncidentId;
    const std::set<std::string> districts = DistrictFileIds();
    EXPECT_TRUE(districts.count("rep_concert"));
    for (const std::string& id : districts) EXPECT_TRUE(catalogue.incidentTypes.count(id)) << "districts file: " << id;
}

// A type of no popularity and no tag is never drawn by a generator: only what
// names it starts it (the configuration an event or the game reads, a
// districts file, a story module, a call's or an incident's script, or the
// game's code), so a type nothing names is content no player meets.
TEST(PackagedIncidents, EveryTypeNoGeneratorDrawsIsNamedBySomethingThatStartsIt) {
    const IncidentTypes& catalogue = LoadPackaged().catalogue;
    DevConfig defaults;
    std::set<std::string> named;
    CollectConfigIds(engine::ObjectRef::Of(&defaults), "devConfig", named);
    for (const std::string& id : DistrictFileIds()) named.insert(id);
    // Named by the game's code: the generic scenes, the horde's fight, the
    // big fire and its burning cars, the horde event's own type.
    for (const char* id : {"generic_scenes", "rep_horde_fight", "rep_bigfire", "rep_burningcar", "rep_zombie_horde_event"})
        named.insert(id);
    // Two settings name a type that nothing reads (the spill event plays its
    // call's own scene; no tutorial reads the shootout's type): they start nothing.
    for (const std::string* unread : {&defaults.eventConfig.spillEventConfig.incidentID,
                                      &defaults.tutorialConfig.shootoutIncidentId})
        named.erase(*unread);
    const std::regex moduleIncident(R"re(<incident\s[^>]*?\bid="([^"]+)")re");
    const std::regex quoted(R"re('([a-z][a-z0-9_]*)')re");
    const auto scan = [&](const std::string& folder, const std::regex& pattern) {
        ForEachXmlIn(folder, [&](const fs::path&, const std::string& text) {
            for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
                named.insert((*it)[1]);
        });
    };
    scan("Story_Module", moduleIncident);
    for (const char* folder : {"Story_Module", "Calls", "Incidents", "Mails"}) scan(folder, quoted);
    std::size_t unDrawn = 0;
    for (const auto& [id, type] : catalogue.incidentTypes) {
        if (type->popularity > 0 || type->popularityInEvent > 0 || !type->tag.empty()) continue;
        ++unDrawn;
        EXPECT_TRUE(named.count(id)) << id << " is neither drawn nor named by anything that starts it";
    }
    EXPECT_GE(unDrawn, 40u) << "the event and system types are read";
}

// The plane crash's follow-up incidents come from the set of its outcome: its
// own set is replaced as the plane arrives, before the waiting cluster spawns,
// so a type tagged with the bare event id never comes.
TEST(PackagedIncidents, ThePlaneCrashsFollowUpTypesAreTaggedWithAnOutcome) {
    const IncidentTypes& catalogue = LoadPackaged().catalogue;
    std::map<std::string, int> outcomes;
    for (const auto& [id, type] : catalogue.incidentTypes)
        for (const std::string& tag : type->tag) {
            if (tag.rfind("event_planecrash", 0) != 0) continue;
            const std::string set = tag.substr(0, tag.find('{'));
            EXPECT_TRUE(set == "event_planecrash_on_success" || set == "event_planecrash_on_failed")
                << id << " is tagged " << tag;
            ++outcomes[set];
        }
    EXPECT_GE(outcomes["event_planecrash_on_success"], 1) << "a landing has its incidents";
    EXPECT_GE(outcomes["event_planecrash_on_failed"], 1) << "a crash has its incidents";
}

// A blackout's main incident is one of its four causes' own; the search in a
// dark park and the crash at dark traffic lights also come from the dark
// districts' raised types, so that most blackouts bring them whatever their
// cause.
TEST(PackagedIncidents, ABlackoutsDarkDistrictsDrawItsSearchAndItsCrash) {
    const IncidentTypes& catalogue = LoadPackaged().catalogue;
    const BlackoutEventConfig config;
    for (const std::string* id : {&config.searchIncidentId, &config.carIncidentId}) {
        const auto type = catalogue.incidentTypes.find(*id);
        ASSERT_NE(type, catalogue.incidentTypes.end()) << *id;
        bool raised = false;
        for (const std::string& tag : type->second->tag)
            for (const std::string& dark : config.tagsToIncreaseInFirstHalfOfDuty)
                raised = raised || tag.rfind(dark + "{", 0) == 0;
        EXPECT_TRUE(raised) << *id << " is not raised in a blackout's dark districts";
    }
}

// The district-type multipliers scale a type's base popularity, so they weigh
// only types the generators draw: one of popularity 0 comes nowhere whatever
// its row says. The flood's types that also happen without a flood are drawn
// in every land district, more where their district type favours them, and
// often enough that a census of a few hundred duties of some 25 incidents
// meets each of them several times.
TEST(PackagedIncidents, TheDistrictTypesWeighTheFloodTypesThatHappenWithoutAFlood) {
    const IncidentTypes& catalogue = LoadPackaged().catalogue;
    const std::string text = fixture::ReadBytes(Data() + "/Config/districtTypes.xml");
    const std::shared_ptr<DistrictTypeListData> list = DistrictTypeListData::Read(text, "districtTypes.xml");
    ASSERT_FALSE(list->IncidentsWithDistrictTypesMultiplier.empty());
    PerDistrictIncidentGenerator::Table defaults;
    for (const auto& [id, type] : catalogue.incidentTypes)
        defaults.emplace_back(type, std::make_shared<IncidentPopularities>(type->popularity, type));
    // As the generator weighs a district: only the rows that name its type.
    const auto share = [&](const std::string& id, const std::string& districtType) {
        std::vector<DistrictTypeMultiplier> applying;
        for (const auto& row : list->IncidentsWithDistrictTypesMultiplier)
            if (row.GetMultiplier(districtType) > 0) applying.push_back(row);
        const PerDistrictIncidentGenerator::Table table =
            PerDistrictIncidentGenerator::makeOverride(applying, districtType, defaults, {});
        float sum = 0, own = 0;
        for (const auto& [type, record] : table) {
            sum += record->BasePopularity();
            if (type->id == id) own += record->BasePopularity();
        }
        return sum > 0 ? own / sum : 0.0f;
    };
    const struct {
        const char* id;
        const char* favoured;
        const char* other;
    } cases[] = {
        {"rep_treeoncar", "park", "industrial"},
        {"rep_water_pipe", "residential", "park"},
        {"rep_hydrant", "buisness", "park"},
        {"rep_treeonroad", "park", "industrial"},
        {"rep_billboard", "buisness", "park"},
        {"rep_basement", "residential", "park"},
        {"rep_underpass", "industrial", "park"},
    };
    for (const auto& c : cases) {
        EXPECT_GT(share(c.id, c.favoured), share(c.id, c.other)) << c.id << " in a " << c.favoured << " district";
        EXPECT_GT(share(c.id, c.other), 0.0f) << c.id << " in a " << c.other << " district";
        EXPECT_GE(share(c.id, "mixed"), 0.001f) << c.id << " is drawn too seldom for a census to meet";
    }
}

// The flood's types that also happen without a flood come more in the weather
// that brings them, and the one with no everyday base only in it: a tag that
// names no weather, or the wrong one, leaves them as rare as on a calm dry day.
TEST(PackagedIncidents, TheFloodTypesThatHappenWithoutAFloodComeInTheirWeather) {
    const IncidentTypes& catalogue = LoadPackaged().catalogue;
    const std::map<IncidentTagType, float> calm{{IncidentTagType::Day, 1}};
    const std::map<IncidentTagType, float> wind{{IncidentTagType::Day, 1}, {IncidentTagType::Wind, 1}};
    const std::map<IncidentTagType, float> rain{{IncidentTagType::Day, 1}, {IncidentTagType::Rain, 1}};
    const std::map<IncidentTagType, float> frost{{IncidentTagType::Day, 1}, {IncidentTagType::Cold, 1}};
    const struct {
        const char* id;
        const std::map<IncidentTagType, float>* weather;
        bool onlyInIt;
    } cases[] = {
        {"rep_water_pipe", &frost, false}, {"rep_treeoncar", &wind, false}, {"rep_treeonroad", &wind, false},
        {"rep_billboard", &wind, false},   {"rep_roadsign", &wind, false},   {"rep_basement", &rain, false},
        {"rep_underpass", &rain, false},   {"rep_broken", &rain, true},
    };
    for (const auto& c : cases) {
        const auto type = catalogue.incidentTypes.find(c.id);
        ASSERT_NE(type, catalogue.incidentTypes.end()) << c.id;
        ParsedIncidentTags tags(*type->second);
        IncidentPopularities record(type->second->popularity, type->second);
        tags.RecalculatePopularity(calm, record);
        const float calmDay = record.RecalculatedPopularity();
        tags.RecalculatePopularity(*c.weather, record);
        EXPECT_GT(record.RecalculatedPopularity(), calmDay) << c.id << " is not raised in its weather";
        EXPECT_GE(record.RecalculatedPopularity(), 0.5f) << c.id << " is drawn too seldom in its weather";
        if (c.onlyInIt)
            EXPECT_EQ(calmDay, 0.0f) << c.id << " comes on a calm dry day";
        else
            EXPECT_GT(calmDay, 0.0f) << c.id << " never comes on a calm dry day";
    }
}

TEST(PackagedIncidents, ScenesNamePointKindsAndTypesHaveTheirEnglishTexts) {
    const IncidentTypes& catalogue = LoadPackaged().catalogue;
    const nlohmann::json english = EnglishTexts();
    ASSERT_FALSE(english.is_discarded());
    const auto text = [&english](const std::string& key) {
        const auto it = english.find(key);
        return it != english.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const engine::TypeInfo* kinds = engine::typeOf<PoiType>();
    for (const auto& [id, type] : catalogue.incidentTypes) {
        EXPECT_FALSE(text("incident." + id + "." + id).empty()) << "name of " << id;
        EXPECT_FALSE(text("incident." + id + ".description").empty()) << "description of " << id;
        for (const auto& scene : type->scenes) {
            EXPECT_TRUE(scene->poiType.empty() || kinds->EnumValueOf(scene->poiType))
                << id << " scene " << scene->id << ": " << scene->poiType;
            if (type->scenes.size() > 1) {
                EXPECT_FALSE(text("incident." + id + "." + scene->id + "." + scene->id).empty())
                    << "name of scene " << scene->id << " of " << id;
            }
        }
    }
}

// Health is read on the 0-100 scale (100 healthy): a packaged person's hp
// written as a fraction of one would be dying as the scene appears. Every
// number an hp assignment of a packaged incident list or call names lies
// above 1 and at most 100.
TEST(PackagedIncidents, EveryPackagedHealthIsOnTheHundredScale) {
    const std::regex assignment(R"(\bhp\s*=\s*(\[[^\]]*\]|[-+0-9.eE]+))");
    const std::regex number(R"([-+]?[0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?)");
    int seen = 0;
    for (const char* folder : {"Incidents", "Calls", "Calls_911"})
        ForEachXmlIn(folder, [&](const fs::path& file, const std::string& text) {
            for (std::sregex_iterator it(text.begin(), text.end(), assignment), end; it != end; ++it) {
                const std::string value = (*it)[1];
                for (std::sregex_iterator n(value.begin(), value.end(), number); n != end; ++n) {
                    const float hp = std::stof(n->str());
                    EXPECT_TRUE(hp > 1 && hp <= 100) << file.filename() << ": " << it->str();
                    ++seen;
                }
            }
        });
    EXPECT_GE(seen, 100) << "the scan reads the packaged lists";
}

// The mails an incident's end scripts send are built from the element that
// sends them: a threat from a suspect someone dealt with, a family's thanks
// from a person, the crew's "was it worth it" from a scene. Each is sent by at
// least one packaged incident, and only from an element it can be built from
// (any other sender queues nothing).
TEST(PackagedIncidents, EveryIncidentMailIsSentFromAnElementItIsBuiltFrom) {
    const IncidentTypes& catalogue = LoadPackaged().catalogue;
    const std::regex send(R"(SendMail\(\s*'([^']+)'\s*\))");
    std::map<std::string, std::set<std::string>> senders;
    const auto scan = [&](const std::string& script, const std::string& kind) {
        for (std::sregex_iterator it(script.begin(), script.end(), send), end; it != end; ++it)
            senders[(*it)[1]].insert(kind);
    };
    for (const auto& [id, type] : catalogue.incidentTypes)
        for (const auto& scene : type->scenes) {
            scan(scene->ActionOnEndXml(), "scene");
            for (const auto& suspect : scene->suspects) scan(suspect->ActionOnEndXml(), "suspect");
            for (const auto& injured : scene->injured) scan(injured->ActionOnEndXml(), "injured");
        }
    const std::map<std::string, std::set<std::string>> builtFrom = {
        {"mail_threats", {"suspect"}},
        {"mail_mother", {"suspect", "injured"}},
        {"mail_foundold", {"suspect", "injured"}},
        {"mail_ignore", {"scene", "suspect", "injured"}},
    };
    for (const auto& [mail, kinds] : builtFrom) {
        SCOPED_TRACE(mail);
        EXPECT_FALSE(senders[mail].empty()) << "no packaged incident sends it";
        for (const std::string& kind : senders[mail]) EXPECT_TRUE(kinds.count(kind)) << "sent from a " << kind;
    }
}

// A moving scene drives the vehicle it names; without one it would take an
// ambulance's pace and log so. Every packaged scene that moves names a
// vehicle of the catalogue.
TEST(PackagedIncidents, EveryMovingSceneNamesAVehicleOfTheCatalogue) {
    std::set<std::string> vehicles;
    const std::regex vehicleId(R"re(<vehicle\s+id="([^"]+)")re");
    for (const char* file : {"vehicleTypes.xml", "waterVehicles.xml"}) {
        const std::string text = fixture::ReadBytes(Data() + "/Catalogue/" + file);
        for (std::sregex_iterator it(text.begin(), text.end(), vehicleId), end; it != end; ++it) vehicles.insert((*it)[1]);
    }
    ASSERT_TRUE(vehicles.count("ve_medvan"));
    const std::regex scene(R"re(<scene\s+id="([^"]+)"[^>]*\bproperties="([^"]*)")re");
    const std::regex onMove(R"(\bonMove\s*=\s*1\b)");
    const std::regex named(R"(\bvehicle\s*=\s*'([^']*)')");
    int moving = 0;
    for (const char* folder : {"Incidents", "Calls", "Calls_911"})
        ForEachXmlIn(folder, [&](const fs::path& file, const std::string& text) {
            for (std::sregex_iterator it(text.begin(), text.end(), scene), end; it != end; ++it) {
                const std::string properties = (*it)[2];
                if (!std::regex_search(properties, onMove)) continue;
                ++moving;
                std::smatch vehicle;
                EXPECT_TRUE(std::regex_search(properties, vehicle, named) && vehicles.count(vehicle[1]))
                    << file.filename() << " scene " << (*it)[1] << ": " << properties;
            }
        });
    EXPECT_GE(moving, 5) << "the scan finds the escapes, the chases and the hordes";
}

class PackagedMonacoTest : public incidentstest::PackagedCityFixture {};

// The packaged incident lists as a duty's generators read them, with the
// names the persons they build take.
std::shared_ptr<IncidentTypes> LoadIncidentLists() {
    incidentstest::InstallNames();
    auto catalogue = std::make_shared<IncidentTypes>();
    engine::Routine load = catalogue->Init({}, nullptr, nullptr, IncidentTypes::ReadLists(Data(), "Incidents"));
    while (load.Step()) {
    }
    return catalogue;
}

TEST_F(PackagedMonacoTest, EveryDrawnTypeHasADistrictWithItsKindsAndADutySeldomRepeats) {
    const IncidentTypes& catalogue = LoadPackaged().catalogue;
    const std::map<std::string, std::set<PoiType>> districts = DistrictKinds();
    ASSERT_GE(districts.size(), 10u);
    float total = 0;
    std::vector<float> weights;
    for (const auto& [id, type] : catalogue.incidentTypes) {
        if (!(type->popularity > 0) || type->stage != 1 || type->lastDuty > 0) continue;
        const std::vector<PoiType> needed = type->GetPOIRequired();
        const bool placed = std::any_of(districts.begin(), districts.end(), [&needed](const auto& district) {
            return std::all_of(needed.begin(), needed.end(),
                               [&district](PoiType kind) { return district.second.count(kind) > 0; });
        });
        EXPECT_TRUE(placed) << id << " has no Monaco district with the kinds of all its scenes";
        weights.push_back(type->popularity);
        total += type->popularity;
    }
    // The expected number of different types among a duty's 24 draws.
    double distinct = 0;
    for (float w : weights) distinct += 1.0 - std::pow(1.0 - w / total, 24.0);
    EXPECT_GE(distinct, 17.0) << "of 24 incidents";
    EXPECT_GE(weights.size(), 40u);
}

// Every packaged type is built on packaged Monaco in a district that suits
// it, without a script error, and every land district can draw a type.
TEST_F(PackagedMonacoTest, EveryTypeIsBuiltInASuitableDistrictAndEveryLandDistrictDraws) {
    const std::shared_ptr<IncidentTypes> catalogue = LoadIncidentLists();
    std::shared_ptr<CityArea> area = LoadArea();
    ASSERT_TRUE(area);
    ASSERT_GE(area->LandDistricts().size(), 10u);
    // The set-up's last stage: the districts' fast address look-ups.
    for (District* d : area->LandDistricts())
        if (auto points = d->POI()) points->GenerateBeterPoi();
    PerDistrictIncidentGenerator generator;
    generator.cityArea = area;
    generator.Init(area->LandDistricts(), catalogue, area->CountryIncidents, {}, nullptr);

    int built = 0;
    for (const auto& [id, type] : catalogue->incidentTypes) {
        const std::vector<PoiType> needed = type->GetPOIRequired();
        const auto districts = area->LandDistricts();
        if (std::none_of(districts.begin(), districts.end(), [&needed](District* d) {
                return std::all_of(needed.begin(), needed.end(), [d](PoiType t) { return d->HasPoiOfType(t); });
            }))
            continue;
        engine::LogCapture log;
        auto result = std::make_shared<IIncidentGenerator::Response>();
        engine::Routine build = generator.NewIncidentByID(id, result);
        while (build.Step()) {
        }
        ASSERT_TRUE(result->responseObject) << id;
        EXPECT_FALSE(result->responseObject->Failed()) << id;
        EXPECT_TRUE(log.Messages(LogLevel::Error).empty()) << id << ::testing::PrintToString(log.Messages(LogLevel::Error));
        for (const auto& scene : result->responseObject->Scenes) {
            EXPECT_TRUE(scene->location && !scene->location->unknown) << id << " " << scene->id;
            for (const auto& injured : scene->injured)
                EXPECT_TRUE(injured->hp > 1 && injured->hp <= 100) << id << " " << injured->id << " hp " << injured->hp;
        }
        ++built;
    }
    EXPECT_GE(built, 60);

    ASSERT_EQ(generator.districtIncidentData.Count(), static_cast<int>(area->LandDistricts().size()));
    for (const auto& district : generator.districtIncidentData.Elements())
        EXPECT_TRUE(generator.innerGenerator->GetNewIncidentType(*district))
            << district->District.Get()->DistrictName() << " draws no type";
    generator.Deinit();
    LevelDataHelper::levelDataProvider() = nullptr;
    if (manager) manager->cityArea.reset();
    engine::Engine::Reset();
}

// The water generator over Monaco's water districts builds every type whose
// scenes need water kinds (harbour, coast, deep water, sea), each scene
// placed in a water district, inside its water; a type for which no place is
// found is never handed out as a build.
TEST_F(PackagedMonacoTest, EveryWaterTypeIsBuiltOnTheWater) {
    const std::shared_ptr<IncidentTypes> catalogue = LoadIncidentLists();
    std::shared_ptr<CityArea> area = LoadArea();
    ASSERT_TRUE(area);
    ASSERT_TRUE(area->HasWater());
    std::vector<District*> waters;
    for (const auto& h : area->WaterDistricts)
        if (WaterDistrict* d = h.Get()) waters.push_back(d);
    ASSERT_FALSE(waters.empty());
    PerDistrictIncidentGenerator generator;
    generator.cityArea = area;
    generator.Init(waters, catalogue, area->CountryIncidents, {}, nullptr);

    const std::set<PoiType> waterKinds{PoiType::PORT, PoiType::WATER_COAST, PoiType::WATER_DEEP, PoiType::WATER_SEA};
    std::set<std::string> built;
    for (const auto& [id, type] : catalogue->incidentTypes) {
        const std::vector<PoiType> needed = type->GetPOIRequired();
        if (needed.empty() ||
            !std::all_of(needed.begin(), needed.end(), [&](PoiType t) { return waterKinds.count(t) > 0; }))
            continue;
        engine::LogCapture log;
        auto result = std::make_shared<IIncidentGenerator::Response>();
        engine::Routine build = generator.NewIncidentByID(id, result);
        while (build.Step()) {
        }
        EXPECT_FALSE(log.Contains("Couldn't find location needed to start incident")) << id;
        ASSERT_TRUE(result->responseObject) << id;
        EXPECT_FALSE(result->responseObject->Failed()) << id;
        for (const auto& scene : result->responseObject->Scenes) {
            ASSERT_TRUE(scene->location && !scene->location->unknown) << id << " " << scene->id;
            auto* water = dynamic_cast<WaterDistrict*>(scene->location->district);
            ASSERT_TRUE(water) << id << " " << scene->id << " is not placed in a water district";
            const engine::Vector3 at = scene->location->position;
            ASSERT_TRUE(water->polygons && water->polygons->Water);
            // Ports stand on the shore line itself.
            const Polygon& body = *water->polygons->Water;
            const bool inWater = body.ContainsPoint({at.x, at.z}) || body.PermiterContainsPoint({at.x, at.z});
            EXPECT_TRUE(inWater) << id << " " << scene->id << " at " << at.x << ", " << at.z;
        }
        built.insert(id);
    }
    EXPECT_GE(built.size(), 5u) << ::testing::PrintToString(built);
    for (const char* id : {"rep_boat_engine_fire", "rep_swimmer_cramp", "rep_yacht_adrift", "rep_jetski_collision",
                           "rep_fuel_spill_port"})
        EXPECT_TRUE(built.count(id)) << id;
    generator.Deinit();
    LevelDataHelper::levelDataProvider() = nullptr;
    if (manager) manager->cityArea.reset();
    engine::Engine::Reset();
}

}  // namespace
