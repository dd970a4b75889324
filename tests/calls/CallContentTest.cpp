// The packaged calls: every call file and every call the configuration names
// loads, can ring in packaged Monaco, and has a conversation that the call
// window can walk to its end; every incident type the generators draw has
// its call; the English texts are those of the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/LEManager.h"
#include "app/config/Config.h"
#include "calls/conversation/Conversation.h"
#include "city/area/CityArea.h"
#include "city/area/CityAreaFactory.h"
#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "foundation/TmpTextResorces.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "tests/calls/CallsTestSupport.h"
#include "tests/city/area/PackagedCities.h"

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
    void SetUp() override {
        CallsTest::SetUp();
        std::ifstream in(kData + "/Languages/en-US.json");
        english = nlohmann::json::parse(in, nullptr, false);
        // The game's packaged data and English table, as the game reads them.
        ASSERT_TRUE(engine::Paths::Configure((fs::temp_directory_path() / "calls_content_user").string(), kData));
        TmpTextResorces::Reset();
        LEManager::UseAssets(std::make_shared<FolderLanguageAssets>(kData + "/Languages"));
        LEManager::SetCurrentLocSet("en-US");
        RunFrames(3);
        ASSERT_EQ(LEManager::CurrentLocSet(), "en-US");
        scheduler = std::make_shared<ScenarioConversations>(QuorvaneExpressions::EMPTY_FUNC_LIB());
        log.Clear();
    }
    void TearDown() override {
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

TEST_F(CallContentTest, EveryPackagedAndNamedCallLoadsAndItsConversationCanBeWalked) {
    std::map<std::string, std::string> calls = PackagedCalls();
    ASSERT_FALSE(calls.empty());
    // The index the game reads lists the same calls.
    std::set<std::string> indexed;
    for (const auto& id : ScenarioConversations::GetAllCallsIds(true)) indexed.insert(id);
    std::set<std::string> folders;
    for (const auto& [id, dir] : calls) folders.insert(id);
    EXPECT_EQ(indexed, folders);
    std::vector<std::string> named = Config::instance().devConfig.tutorialConfig.tutorialCallIds;
    named.insert(named.end(), {"c_water_childsearch", "c_water_sinkingman"});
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
            if (!ScenarioConversations::IsCallFrom911(id)) {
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

TEST_F(CallContentTest, EveryCallCanRingInMonacoAndEveryDrawnIncidentTypeHasItsCall) {
    std::map<std::string, std::string> calls = PackagedCalls();
    PackagedCity city = LoadPackagedCity("monaco");
    ASSERT_FALSE(city.tiles.empty());
    CityAreaFactory factory;
    auto root = engine::GameObject::Create("root");
    auto response = std::make_shared<engine::RoutineResponse<engine::Handle<CityArea>>>();
    struct Runner : engine::Component {};
    auto* runner = root->AddComponent<Runner>();
    auto handle = runner->StartRoutine(factory.CreateCityArea(root->transform(), city.districts, city.w, city.h,
                                                              nullptr, city.tiles, response, nullptr, false));
    ASSERT_TRUE(RunUntil([&] { return !handle.IsRunning(); }, 10000000));
    CityArea* area = response->responseObject.Get();
    ASSERT_TRUE(area);
    scheduler->CityArea = std::shared_ptr<CityArea>(area, [](CityArea*) {});
    for (const auto& [id, dir] : calls) {
        ASSERT_EQ(scheduler->TryToLoadConversation(id, kData + "/" + dir + "/" + id + "/", false), "");
        EXPECT_TRUE(scheduler->CanSpawnCall(id)) << id << ": a district holds every point kind its scenes need";
    }

    IncidentTypes catalogue;
    engine::RoutineRunnerForTests loading;
    loading.Start(catalogue.Init(QuorvaneExpressions::EMPTY_FUNC_LIB(), nullptr, nullptr,
                                 IncidentTypes::ReadLists(kData, Config::instance().devConfig.incidents.incidentsDB)));
    loading.RunToEnd();
    for (const auto& [id, type] : catalogue.incidentTypes) {
        if (id.rfind("rep_", 0) != 0 || !type || type->popularity <= 0) continue;
        EXPECT_EQ(calls.count("c_" + id.substr(4)), 1u) << "the drawn type " << id << " has no call";
    }
    engine::Destroy(root);
    RunFrames(2);
}

}  // namespace
