// The packaged calls: every call file and every call the configuration names
// loads, has a district of packaged Monaco (and, unless it needs the sea, of
// Liechtenstein) with the point kinds its scenes need, has a conversation that
// the call window can walk to its end and line scripts that run on its built
// incident; every incident type the generators draw has its call; the English
// texts are those of the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>
#include <unistd.h>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "app/config/TutorialsConfig.h"
#include "app/config/events/EventConfig.h"
#include "calls/conversation/Conversation.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/testing/SeamSwap.h"
#include "foundation/assets/TmpTextResorces.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "incidents/IncidentsServices.h"
#include "incidents/live/IIncidentCallWindow.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/generation/LocationProviders.h"
#include "calls/window/CallWindowIncidents.h"
#include "calls/scheduler/CallServices.h"
#include "calls/window/CallWindowServices.h"
#include "tests/incidents/IncidentsTestSupport.h"
#include "tests/incidents/PackagedCityFixture.h"
#include "tests/calls/CallsTestSupport.h"
#include "app/loading/LoadingProgress.h"
#include "citybuilder/geometry/MeshAddOns.h"
#include "citybuilder/loading/CityTileMap.h"
#include "citybuilder/loading/MapRootServices.h"
#include "citybuilder/loading/MapWaterService.h"
#include "city/area/MapCityAreaService.h"
#include "engine/core/Engine.h"
#include "engine/path/Pathfinder.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/roads/Navigation.h"
#include "mapdata/tiles/MessagePackOptions.h"
#include "mapdata/water/WaterCityHooks.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/SpawnedPois.h"
#include "start/StartSteps.h"
#include "tests/mapdata/FixtureWebService.h"

namespace {

namespace fs = std::filesystem;
using Speaker = ConversationElement::SpeakerType;

const std::string kData = CONTROLROOM_DATA_DIR;

// Every call folder of the packaged data, with its variant's folder name.
std::map<std::string, std::string> PackagedCalls() {
    std::map<std::string, std::string> ids;
    for (const char* dir : {"Calls", "Calls_911"})
        for (const auto& entry : fs::directory_iterator(fs::path(kData) / dir))
            if (entry.is_directory()) ids[entry.path().filename().string()] = dir;
    return ids;
}

bool HangsUp(const ConversationElement& line) {
    std::string action = line.actionOnEnd.raw;
    std::transform(action.begin(), action.end(), action.begin(), [](unsigned char c) { return std::tolower(c); });
    return action.find("hangup") != std::string::npos;
}

// Walks every way the call window can take through the graph from a line:
// after an operator line the caller says one of its active answers (any may
// be drawn), after a caller line the player picks one of the offered lines
// ("back" offers those of the line two steps back); operator lines are
// inactive once said. Each way must end on a line that hangs up, named "end"
// or "noway". Problems are appended to `faults`.
class Walk {
public:
    explicit Walk(std::vector<std::string>& faults) : faults_(faults) {}

    void From(ConversationElement* start) {
        std::vector<ConversationElement*> path;
        std::set<ConversationElement*> said;
        Step(start, path, said);
    }

private:
    void Step(ConversationElement* line, std::vector<ConversationElement*> path, std::set<ConversationElement*> said) {
        if (++steps_ > 200000) return;
        if (path.size() > 60) return Fault("a way through the call does not end: " + Trace(path, line));
        path.push_back(line);
        if (line->speakerType == Speaker::OPERATOR) said.insert(line);
        if (HangsUp(*line)) {
            if (line->id != "end" && line->id != "noway")
                Fault("line " + line->id + " hangs up but is neither \"end\" nor \"noway\"");
            return;
        }
        std::vector<ConversationElement*> next;
        if (line->speakerType == Speaker::OPERATOR) {
            for (ConversationElement* a : line->answers)
                if (a->isActive()) next.push_back(a);
        } else {
            Offer(*line, path, said, next, 0);
        }
        if (next.empty()) return Fault("a way ends without hanging up: " + Trace(path, nullptr));
        for (ConversationElement* n : next) Step(n, path, said);
    }

    void Offer(const ConversationElement& line, const std::vector<ConversationElement*>& path,
               const std::set<ConversationElement*>& said, std::vector<ConversationElement*>& out, int depth) {
        for (ConversationElement* a : line.answers) {
            if (a->id == "back") {
                // The path ends with `line`; two steps back from it.
                if (depth < 5 && path.size() >= 3) Offer(*path[path.size() - 3], path, said, out, depth + 1);
                continue;
            }
            if (said.count(a) || !a->isActive()) continue;
            if (std::find(out.begin(), out.end(), a) == out.end()) out.push_back(a);
        }
    }

    static std::string Trace(const std::vector<ConversationElement*>& path, ConversationElement* last) {
        std::string text;
        for (auto* p : path) text += p->id + " ";
        if (last) text += last->id;
        return text;
    }
    void Fault(std::string what) {
        if (std::find(faults_.begin(), faults_.end(), what) == faults_.end()) faults_.push_back(std::move(what));
    }

    std::vector<std::string>& faults_;
    long steps_ = 0;
};

class CallContentTest : public CallsTest {
protected:
    fs::path userDir;
    void SetUp() override {
        CallsTest::SetUp();
        std::ifstream in(kData + "/Languages/en-US.json");
        english = nlohmann::json::parse(in, nullptr, false);
        // The game's packaged data and English table, as the game reads them.
        // Its own folder: the same test may run in two processes at once.
        userDir = fs::temp_directory_path() / ("calls_content_user_" + std::to_string(::getpid()));
        ASSERT_TRUE(engine::Paths::Configure(userDir.string(), kData));
        TmpTextResorces::Reset();
        LEManager::UseAssets(std::make_shared<FolderLanguageAssets>(kData + "/Languages"));
        LEManager::SetCurrentLocSet("en-US");
        RunFrames(3);
        ASSERT_EQ(LEManager::CurrentLocSet(), "en-US");
        scheduler = std::make_shared<ScenarioConversations>(QuorvaneExpressions::EMPTY_FUNC_LIB());
        log.Clear();
    }
    void TearDown() override {
        fs::remove_all(userDir);
        engine::Paths::Reset();
        TmpTextResorces::Reset();
        CallsTest::TearDown();
    }
    std::string English(const std::string& key) const {
        auto it = english.find(key);
        return it != english.end() && it->is_string() ? it->get<std::string>() : std::string();
    }

    nlohmann::json english;
};

// A call's scripts run only when their timer or line comes, so a malformed
// opinion change shows as a script exception mid-duty: each one names the
// field and gives a whole number ("opinionOnIgnore-=4"), as the script reads it.
TEST(CallScripts, EveryOpinionEffectNamesItsFieldAndAWholeNumber) {
    const std::string call = "OpinionEffect('";
    int seen = 0;
    for (const auto& [id, dir] : PackagedCalls()) {
        std::ifstream in(kData + "/" + dir + "/" + id + "/" + id + ".xml");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
            const std::size_t from = at + call.size();
            const std::string exp = text.substr(from, text.find('\'', from) - from);
            ++seen;
            const std::size_t eq = exp.find('=');
            ASSERT_NE(eq, std::string::npos) << id << ": OpinionEffect('" << exp << "') names no field";
            std::string name = exp.substr(0, eq);
            if (!name.empty() && (name.back() == '+' || name.back() == '-')) name.pop_back();
            EXPECT_TRUE(name == "opinionOnSuccess" || name == "opinionOnIgnore") << id << ": " << exp;
            const std::string value = exp.substr(eq + 1);
            EXPECT_TRUE(!value.empty() && value.find_first_not_of("-0123456789") == std::string::npos) << id << ": " << exp;
        }
    }
    EXPECT_GT(seen, 0) << "no packaged call changes an opinion: the check reads nothing";
}

// A horde's scene can reach a station and end the duty lost, so the call that
// brings one rings at random only from the call level the free game sets on
// its seventh duty, when a junior's story-module level opens the outbreak; a
// first duty (call level 0) and the campaign (at most 2) never draw it.
TEST(CallLevels, ACallThatBringsAHordeRingsOnlyFromTheOutbreaksCallLevel) {
    constexpr int kOutbreakCallLevel = 3;
    // The whole number after "NAME =" in a properties script, if any.
    auto number = [](const std::string& text, const std::string& name) -> std::optional<int> {
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_')) continue;
            std::size_t i = text.find_first_not_of(' ', at + name.size());
            if (i == std::string::npos || text[i] != '=') continue;
            i = text.find_first_not_of(' ', i + 1);
            const std::size_t end = text.find_first_not_of("-0123456789", i);
            if (i != std::string::npos && end != i) return std::stoi(text.substr(i, end - i));
        }
        return std::nullopt;
    };
    int hordes = 0;
    for (const auto& [id, dir] : PackagedCalls()) {
        std::ifstream in(kData + "/" + dir + "/" + id + "/" + id + ".xml");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (number(text, "horde") != 1) continue;
        ++hordes;
        const std::optional<int> level = number(text, "callLevel");
        ASSERT_TRUE(level) << id << " has no call level";
        EXPECT_TRUE(*level == -1 || *level >= kOutbreakCallLevel) << id << " rings from call level " << *level;
    }
    EXPECT_GT(hordes, 0) << "no packaged call brings a horde: the check reads nothing";
}

// A script that names a scene finds it only when its line or scene ends, mid-duty:
// a report for a missing scene throws, a missing scene to spawn logs an error and
// the caller's second casualty never appears. Each named scene is one of the
// call's own (a spawn may also take one of the shared generic scenes).
TEST(CallScripts, EveryScriptNamesASceneOfItsCall) {
    auto sceneIds = [](const std::string& text) {
        std::set<std::string> ids;
        const std::string tag = "<scene id=\"";
        for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1)) {
            const std::size_t from = at + tag.size();
            ids.insert(text.substr(from, text.find('"', from) - from));
        }
        return ids;
    };
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::set<std::string> generic = sceneIds(read(kData + "/Incidents/08_system.xml"));
    ASSERT_FALSE(generic.empty());
    // The function, which of its quoted arguments is the scene, and whether a
    // generic scene answers it.
    struct Named {
        std::string function;
        int argument;
        bool generic;
    };
    const std::vector<Named> functions = {
        {"AddAAR", 1, false},         {"OpinionEffect", 1, false},        {"SpawnScene", 0, true},
        {"SpawnSceneAtPosition", 0, true}, {"SolveScene", 0, false},      {"SolveOrRemoveScene", 0, false},
        {"FailScene", 0, false},      {"StopSceneMovement", 0, false},    {"IncreaseSceneMovement", 0, false},
        {"ChangeSearchWorkAmount", 0, false}, {"SetBackgroundElement", 0, false}};
    int seen = 0;
    for (const auto& [id, dir] : PackagedCalls()) {
        const std::string text = read(kData + "/" + dir + "/" + id + "/" + id + ".xml");
        const std::set<std::string> own = sceneIds(text);
        for (const Named& named : functions) {
            const std::string call = named.function + "(";
            for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
                // A longer name that ends in this one is another function.
                if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_')) continue;
                const std::string args = text.substr(at + call.size(), text.find(')', at) - at - call.size());
                std::vector<std::string> quoted;
                for (std::size_t q = args.find('\''); q != std::string::npos; q = args.find('\'', q + 1)) {
                    const std::size_t end = args.find('\'', q + 1);
                    if (end == std::string::npos) break;
                    quoted.push_back(args.substr(q + 1, end - q - 1));
                    q = end;
                }
                ASSERT_GT(quoted.size(), static_cast<std::size_t>(named.argument)) << id << ": " << call << args << ")";
                const std::string& scene = quoted[static_cast<std::size_t>(named.argument)];
                ++seen;
                EXPECT_TRUE(own.count(scene) || (named.generic && generic.count(scene)))
                    << id << ": " << call << args << ") names no scene of the call";
            }
        }
    }
    EXPECT_GT(seen, 0) << "no packaged script names a scene: the check reads nothing";
}

// An unknown action word in a call's script only logs an error when its line
// comes, mid-duty: every `Action('...')` of a call file is one the game knows.
TEST(CallScripts, EveryActionNamesAWordTheGameKnows) {
    EXPECT_TRUE(IncidentInstance::IsKnownAction("SetLocation"));
    EXPECT_FALSE(IncidentInstance::IsKnownAction("setlocations"));
    const std::string call = "Action('";
    int seen = 0;
    for (const auto& [id, dir] : PackagedCalls()) {
        std::ifstream in(kData + "/" + dir + "/" + id + "/" + id + ".xml");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
            // "AddAAR(" and the like end in other letters; only a bare Action counts.
            if (at > 0 && std::isalnum(static_cast<unsigned char>(text[at - 1]))) continue;
            const std::size_t from = at + call.size();
            const std::string word = text.substr(from, text.find('\'', from) - from);
            ++seen;
            EXPECT_TRUE(IncidentInstance::IsKnownAction(word)) << id << ": Action('" << word << "')";
        }
    }
    EXPECT_GT(seen, 0) << "no packaged call names an action: the check reads nothing";
}

TEST_F(CallContentTest, EveryPackagedAndNamedCallLoadsAndItsConversationCanBeWalked) {
    std::map<std::string, std::string> calls = PackagedCalls();
    ASSERT_FALSE(calls.empty());
    // The index the game reads lists the same calls.
    std::set<std::string> indexed;
    for (const auto& id : ScenarioConversations::GetAllCallsIds(true)) indexed.insert(id);
    std::set<std::string> folders;
    for (const auto& [id, dir] : calls) folders.insert(id);
    EXPECT_EQ(indexed, folders);
    std::vector<std::string> named = DevSection<TutorialsConfig>().tutorialCallIds;
    const EventZoneConfig& zone = DevSection<EventConfig>().eventZoneEventConfig;
    const std::string areaFire = DevSection<EventConfig>().bigFireConfig.callId;
    const EventConfig& events = DevSection<EventConfig>();
    const std::string blackout = events.blackoutEventConfig.callId;
    const std::string evacuation = events.evacuationEventConfig.callId;
    const std::string construction = events.constructionEventConfig.callId;
    const std::string vip = events.vipEventConfig.callId;
    const std::string spill = events.spillEventConfig.callId;
    named.insert(named.end(), {"c_water_childsearch", "c_water_sinkingman", zone.callId, zone.LastStationCallId,
                               areaFire, "c_sm_areafire", blackout, evacuation, construction, vip,
                               "c_pre_vip", "c_op_vip1", "c_op_vip2"});
    named.insert(named.end(), {events.fullHospitalEventConfig.callId, events.arrivalEventEventConfig.callId,
                               events.lastAttackEventConfig.callId, events.sinkingShipEventConfig.sinknigShipEventId,
                               events.waterLandingEventConfig.waterLandingCallId});
    const std::string gunfight = events.gunfightEventConfig.callId;
    named.push_back(spill);
    named.push_back(gunfight);
    const std::string backup = events.backupEventConfig.callId;
    named.push_back(backup);
    const std::string tornado = events.tornadoEventConfig.callId;
    named.push_back(tornado);
    const std::string bus = events.busEventConfig.callId, traffic = events.trafficEventConfig.callId;
    const std::string railroad = events.trainCrashEventConfig.callId, protest = events.protestEventConfig.callId;
    named.insert(named.end(), {bus, traffic, railroad, protest, events.protestEventConfig.protestCampaignEventConfig.secondCallId});
    const std::string heavyRain = events.heavyRainEventConfig.heavyRainCallId;
    named.insert(named.end(), {heavyRain, events.planeCrashEventConfig.planeCrashCallId});
    const std::string tsunami = events.tsunamiEventConfig.tsunamiCallId;
    named.push_back(tsunami);
    const std::string finalChase = events.finalChaseEventConfig.callId;
    named.push_back(finalChase);
    // The story call sequence's own two calls.
    named.insert(named.end(), {"c_sm_story1", "c_sm_story1b"});
    // Lines whose caller answer the story event playing the call plans: the
    // call says the planned one, so these may offer several.
    const std::set<std::pair<std::string, std::string>> planned = {
        {zone.callId, "howmany"}, {zone.callId, "citizens"},
        {zone.LastStationCallId, "howmany"}, {zone.LastStationCallId, "citizens"},
        {areaFire, "size"}, {areaFire, "spread"}, {areaFire, "where"},
        {blackout, "where"}, {blackout, "thereason"},
        {evacuation, "where"}, {evacuation, "beh"}, {evacuation, "find"}, {evacuation, "size"},
        {construction, "whatsgoing"}, {construction, "injured"},
        {vip, "who"}, {vip, "dang"}, {vip, "demons"},
        {events.arrivalEventEventConfig.callId, "where"},
        {events.lastAttackEventConfig.callId, "building"}, {events.lastAttackEventConfig.callId, "howmany"},
        {events.sinkingShipEventConfig.sinknigShipEventId, "how_big"},
        {events.waterLandingEventConfig.waterLandingCallId, "when"},
        {events.waterLandingEventConfig.waterLandingCallId, "how_big"},
        {events.waterLandingEventConfig.waterLandingCallId, "how_many"},
        {spill, "happen"}, {spill, "injured"}, {spill, "cont"}, {spill, "leak"}, {spill, "traffic"},
        {gunfight, "injured"}, {gunfight, "howmany"}, {gunfight, "firearms"},
        {backup, "happen"}, {backup, "units"}, {backup, "many"}, {backup, "where"},
        {tornado, "where"}, {tornado, "size"}, {tornado, "when"}, {tornado, "howdev"},
        {bus, "where"}, {bus, "what"}, {bus, "injured"},
        {traffic, "injured"}, {traffic, "traffic"}, {traffic, "what"},
        {railroad, "how"}, {railroad, "injured"}, {railroad, "block"}, {railroad, "damage"},
        {protest, "where"}, {protest, "moving"}, {protest, "how_many"}, {protest, "behavior"},
        {heavyRain, "when"}, {heavyRain, "howlong"}, {heavyRain, "wind"}, {heavyRain, "thunder"},
        {heavyRain, "where"}, {heavyRain, "stonks"},
        {tsunami, "when"}, {tsunami, "high"}, {tsunami, "deep"},
        {finalChase, "w"}};
    for (const std::string& id : named) EXPECT_EQ(calls.count(id), 1u) << "the configuration names " << id;

    for (const auto& [id, dir] : calls) {
        SCOPED_TRACE(id);
        EXPECT_EQ(dir == "Calls_911", ScenarioConversations::IsCallFrom911(id)) << "a call lives in its variant's folder";
        log.Clear();
        ASSERT_EQ(scheduler->TryToLoadConversation(id, kData + "/" + dir + "/" + id + "/", false), "");
        ASSERT_EQ(scheduler->allConversations.count(id), 1u) << "the file's incident is named after its folder";
        const IncidentType& type = *scheduler->allConversations.at(id);
        std::shared_ptr<Conversation> graph =
            ICallIncidentBuilder::BuildConversationNow(type, QuorvaneExpressions::EMPTY_FUNC_LIB());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
        ASSERT_TRUE(graph);
        ASSERT_TRUE(graph->Start()) << "line \"1\"";
        ASSERT_TRUE(graph->GetElementByID("end", false)) << "line \"end\"";
        EXPECT_TRUE(HangsUp(*graph->GetElementByID("end", false)));
        EXPECT_EQ(graph->Start()->speakerType, Speaker::OPERATOR);

        EXPECT_FALSE(English("incident." + id + "." + id).empty()) << "the call's incident name";
        for (const auto& scene : type.scenes)
            EXPECT_FALSE(English("incident." + id + "." + scene->id + "." + scene->id).empty())
                << "scene name " << scene->id;
        for (const auto& option : type.dialog->options) {
            const ConversationElement& line = *graph->GetElementByID(option->id, false);
            EXPECT_EQ(English("incident." + id + ".dialog." + option->id), option->texten) << "line " << option->id;
            std::size_t caller = 0;
            for (const ConversationElement* next : line.answers) {
                EXPECT_EQ(next->text.rfind("EMPTY ID: ", 0), std::string::npos)
                    << "line " << option->id << " leads to the missing line " << next->id;
                if (line.speakerType == Speaker::OPERATOR && next->id != "back") {
                    EXPECT_NE(next->speakerType, Speaker::OPERATOR)
                        << "operator line " << option->id << " is followed by operator line " << next->id;
                    ++caller;
                }
            }
            // Only 911 calls draw among several caller answers.
            if (!ScenarioConversations::IsCallFrom911(id) && !planned.count({id, option->id})) {
                EXPECT_LE(caller, 1u) << "line " << option->id;
            }
        }
        if (ConversationElement* arrive = graph->GetElementByID("onarrive", false)) {
            ASSERT_EQ(arrive->answers.size(), 1u);
            EXPECT_EQ(arrive->answers[0]->id, "end") << "\"onarrive\" leads to \"end\"";
        }
        std::vector<std::string> faults;
        Walk walk(faults);
        walk.From(graph->Start());
        for (const auto& fault : faults) ADD_FAILURE() << fault;
    }
}

// Every kind placed at one spot: the scripts, not the places, are checked.
class AnyPlace : public ILocationProvider {
public:
    std::optional<Location> GetPOI(PoiType) override { return Location(nullptr, engine::Vector3{}, nullptr); }
    std::shared_ptr<NavConnection> GetRoadAtPosition(engine::Vector3) override { return nullptr; }
};

// The game's conversation for each built call; the window's actions (no
// window is open) are taken as said, a right answer counted as when the call
// is shown.
class ShownCallWindow : public IIncidentCallWindow {
public:
    explicit ShownCallWindow(IIncidentCallWindow& game) : game_(game) {}
    std::shared_ptr<IIncidentConversation> NewConversation(const IncidentType& type) override {
        return game_.NewConversation(type);
    }
    void HangUp() override {}
    void HangUpWithSetLocation() override {}
    void SetLocation() override {}
    void PlayBackgroundSound(const std::string&) override {}
    void SetBackgroundSound(const std::string&, const std::string&) override {}
    bool IncreaseCorrectAnswer() override { return true; }
    void EndCurrentConversation() override {}

private:
    IIncidentCallWindow& game_;
};

class CallLineScriptsTest : public CallContentTest {
protected:
    SeamSwap<decltype(IncidentsServices::callWindow)> keptCallWindow_{IncidentsServices::callWindow};
    SeamSwap<decltype(CallWindowServices::incidents)> keptIncidents_{CallWindowServices::incidents};
    SeamSwap<decltype(CallServices::builder)> keptBuilder_{CallServices::builder};
};

// A line's end script runs only when the line is said in a duty, on the
// call's built incident: a script naming an element the call lacks, or an
// action the window does not know, shows only there as a logged error. Each
// line's script is run here on its call's incident as the window runs it.
TEST_F(CallLineScriptsTest, EveryLinesEndScriptRunsOnItsBuiltCallWithoutAnError) {
    incidentstest::InstallNames();
    CallWindowIncidents::Install();
    ShownCallWindow window(*IncidentsServices::callWindow);
    IncidentsServices::callWindow = &window;
    int switched = 0;
    for (const auto& [id, dir] : PackagedCalls()) {
        SCOPED_TRACE(id);
        ASSERT_EQ(scheduler->TryToLoadConversation(id, kData + "/" + dir + "/" + id + "/", false), "");
        const std::shared_ptr<IncidentType> type = scheduler->allConversations.at(id);
        auto built = std::make_shared<IncidentInstance::Response>();
        IncidentInstance::Builder builder(type, std::make_shared<QuorvaneExpressions>());
        builder.SetLocationProvider(std::make_shared<AnyPlace>());
        engine::Routine build = builder.Build(built, false);
        while (build.Step()) {
        }
        const std::shared_ptr<IncidentInstance> incident = built->responseObject;
        ASSERT_TRUE(incident && !incident->Failed());
        for (const auto& option : type->dialog->options) {
            if (!option || option->actionOnEnd.raw.empty()) continue;
            std::vector<bool> before;
            for (const auto& scene : incident->Scenes)
                for (const auto& item : scene->onsiteItems) before.push_back(item->isActive);
            log.Clear();
            incident->Exec(incident, option->actionOnEnd);
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u)
                << "line " << option->id << ": " << option->actionOnEnd.raw << "\n"
                << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
            std::size_t at = 0;
            for (const auto& scene : incident->Scenes)
                for (const auto& item : scene->onsiteItems) switched += !before[at++] && item->isActive;
        }
    }
    EXPECT_GT(switched, 0) << "no line switches on an element of its scene: the check reads nothing";
}

class CallsInMonacoTest : public incidentstest::PackagedCityFixture {};

TEST_F(CallsInMonacoTest, EveryCallHasADistrictWithItsKindsAndEveryDrawnIncidentTypeHasItsCall) {
    const std::map<std::string, std::set<PoiType>> districts = DistrictKinds();
    ASSERT_GE(districts.size(), 10u);
    ScenarioConversations scheduler(QuorvaneExpressions::EMPTY_FUNC_LIB());
    const std::map<std::string, std::string> calls = PackagedCalls();
    // Monaco's map data has no rail crossing: the train crash, the railroad
    // call's only caller, refuses to start there (it plays on Liechtenstein).
    const std::set<std::string> elsewhere{DevSection<EventConfig>().trainCrashEventConfig.callId};
    for (const auto& [id, dir] : calls) {
        ASSERT_EQ(scheduler.TryToLoadConversation(id, kData + "/" + dir + "/" + id + "/", false), "");
        if (elsewhere.count(id)) continue;
        const std::vector<PoiType> needed = scheduler.allConversations.at(id)->GetPOIRequired();
        const bool placed = std::any_of(districts.begin(), districts.end(), [&needed](const auto& district) {
            return std::all_of(needed.begin(), needed.end(),
                               [&district](PoiType kind) { return district.second.count(kind) > 0; });
        });
        EXPECT_TRUE(placed) << id << " has no Monaco district with the kinds of all its scenes";
    }

    // The types the generators draw: "rep_" types of the first stage with a
    // popularity, outside the infection pool.
    IncidentTypes catalogue;
    engine::RoutineRunnerForTests loading;
    loading.Start(catalogue.Init(QuorvaneExpressions::EMPTY_FUNC_LIB(), nullptr, nullptr,
                                 IncidentTypes::ReadLists(kData, DevSection<IncidentsConfig>().incidentsDB)));
    loading.RunToEnd();
    for (const auto& [id, type] : catalogue.incidentTypes) {
        if (id.rfind("rep_", 0) != 0 || !type || !(type->popularity > 0) || type->stage != 1 || type->lastDuty > 0)
            continue;
        EXPECT_EQ(calls.count("c_" + id.substr(4)), 1u) << "the drawn type " << id << " has no call";
    }
}

// A landlocked city: a call rings there unless one of its scenes needs the
// sea or its shore; every call that needs land only has a district there.
class CallsInLiechtensteinTest : public CallsInMonacoTest {};

TEST_F(CallsInLiechtensteinTest, EveryCallOnLandHasADistrictWithItsKinds) {
    const std::map<std::string, std::set<PoiType>> districts = DistrictKinds("liechtenstein");
    ASSERT_GE(districts.size(), 5u);
    const std::set<PoiType> sea{PoiType::COASTLINE, PoiType::WATER_COAST, PoiType::WATER_DEEP, PoiType::WATER_SEA,
                                PoiType::PORT, PoiType::BEACH};
    ScenarioConversations scheduler(QuorvaneExpressions::EMPTY_FUNC_LIB());
    int onLand = 0;
    for (const auto& [id, dir] : PackagedCalls()) {
        ASSERT_EQ(scheduler.TryToLoadConversation(id, kData + "/" + dir + "/" + id + "/", false), "");
        const std::vector<PoiType> needed = scheduler.allConversations.at(id)->GetPOIRequired();
        if (std::any_of(needed.begin(), needed.end(), [&sea](PoiType kind) { return sea.count(kind) > 0; })) continue;
        ++onLand;
        const bool placed = std::any_of(districts.begin(), districts.end(), [&needed](const auto& district) {
            return std::all_of(needed.begin(), needed.end(),
                               [&district](PoiType kind) { return district.second.count(kind) > 0; });
        });
        EXPECT_TRUE(placed) << id << " has no Liechtenstein district with the kinds of all its scenes";
    }
    EXPECT_GT(onLand, 0);
}

}  // namespace
