// The developer commands on events, imports, path-search tests and the
// scene's objects: what each hands over, what it refuses and what it reports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "app/config/IncidentsConfig.h"
#include "app/config/WebServiceConfig.h"
#include "devtools/CommandManager.h"
#include "devtools/helpers/DebugHelpers.h"
#include "devtools/importer/ContentImports.h"
#include "devtools/DevCommandSupport.h"
#include "devtools/overlays/DebugMarkers.h"
#include "engine/path/Pathfinder.h"
#include "engine/render/RenderComponents.h"
#include "mapdata/roads/NavConnection.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/roads/Navigation.h"
#include "mapdata/roads/RoadGraph.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/updates/RoutineRunner.h"
#include "model/story/EventParams.h"
#include "story/events/ScenarioEvent.h"
#include "DevtoolsFixture.h"

using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// An event that keeps what it was handed and counts its starts.
class RecordingEvent : public ScenarioEvent {
public:
    // Only the id matters here; the base class's second argument is left empty.
    explicit RecordingEvent(std::string id) : ScenarioEvent(std::move(id), "") {}
    // Stores the list and returns the event itself. shared_from_this needs an event already owned
    // by a shared pointer, so the makers create it with make_shared.
    std::shared_ptr<ScenarioEvent> InitParams(const EventParamList& params) override {
        given = params;
        return shared_from_this();
    }
    // Left empty, so starting the event has no effect on the game.
    void StartEvent() override {}
    EventParamList given;
};

// Replaces a factory row for the test and puts the old one back.
class FactoryRow {
public:
    // Saves the present maker, if there is one, before overwriting it. The new maker may be null,
    // which stands for an event the build does not have.
    FactoryRow(std::string id, ScenarioEvent::Maker maker) : id_(std::move(id)) {
        auto& factory = ScenarioEvent::Factory();
        if (auto found = factory.find(id_); found != factory.end()) old_ = found->second, had_ = true;
        factory[id_] = std::move(maker);
    }
    ~FactoryRow() {
        // Puts the old maker back, or removes the row if the factory had none, so the table ends
        // as it began.
        if (had_)
            ScenarioEvent::Factory()[id_] = old_;
        else
            ScenarioEvent::Factory().erase(id_);
        // Also forgets an event initialised under this id, so that one made by the test's maker
        // does not outlive the row.
        ScenarioEvent::InitializedScenarioEvents().erase(id_);
    }

private:
    std::string id_;
    ScenarioEvent::Maker old_;
    // Needed beside old_, because an empty maker alone could mean either no row or a row that
    // holds no maker.
    bool had_ = false;
};

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so a caller
// comparing two files should first check that one has content.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class DevToolCommandsTest : public DevtoolsFixture {
protected:
    void SetUp() override {
        DevtoolsFixture::SetUp();
        // Set before the command set is created, as in the other command tests.
        DevSection<DevConfig>().devCommands = true;
        set = CommandManager::Create();
        // The events' routines run on it.
        engine::GameObject::Create("RoutineRunner")->AddComponent<RoutineRunner>();
    }
    // The command set made in SetUp, kept so that tests can read its state, such as the sheet
    // remembered for retesting a call.
    CommandManager* set = nullptr;
};

}  // namespace

TEST_F(DevToolCommandsTest, EventCommandsHandTheirFixedParametersToANewEventEachTime) {
    struct Case {
        const char* command;
        const char* eventId;
        // name, value, x, y of each parameter, in order
        std::vector<std::tuple<std::string, std::string, float, float>> params;
    };
    // The first two rows are one command without and with arguments: typed values replace the
    // default position and the default "howmany" and "citizens" values. The last two hand over a
    // single unnamed parameter that holds a position.
    const Case cases[] = {
        {"StartEventEventZone", "event_zone",
         {{"location", "", 10, -11}, {"howmany", "howmany_50", 0, 0}, {"citizens", "citizens_50", 0, 0}}},
        {"StartEventEventZone 3 4 howmany_10 citizens_20", "event_zone",
         {{"location", "", 3, 4}, {"howmany", "howmany_10", 0, 0}, {"citizens", "citizens_20", 0, 0}}},
        {"StartPlaneCrashEventTest", "event_planecrash", {{"", "", 146359, 86333}}},
        {"StartCampaignProtest", "event_protest", {{"", "", 146359, 86333}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Declared before the row because the maker refers to it: locals are destroyed in reverse
        // order, so the row goes first.
        std::vector<std::shared_ptr<RecordingEvent>> made;
        // Ignores the parameters given to the maker; the test looks at those that arrive through
        // InitParams.
        FactoryRow row(c.eventId, [&](const std::string& id, const EventParamList&) {
            made.push_back(std::make_shared<RecordingEvent>(id));
            return made.back();
        });
        // New level data for each case, so the cheat mark checked below comes from this command.
        game = std::make_shared<LevelData>();
        engine::LogCapture log;
        // The command runs twice to show that the second run does not reuse the first run's event.
        for (int run = 0; run < 2; ++run) ASSERT_TRUE(console.Execute(c.command).ok());
        // Forgotten by the registry: the second run built a new event.
        ASSERT_EQ(made.size(), 2u);
        EXPECT_FALSE(ScenarioEvent::InitializedScenarioEvents().contains(c.eventId));
        ASSERT_EQ(made.back()->given.size(), c.params.size());
        for (std::size_t i = 0; i < c.params.size(); ++i) {
            const EventParam& p = *made.back()->given[i];
            // Compares name, value, x and y at once, and in the command's order, since the index
            // runs over both lists.
            EXPECT_EQ(std::tie(p.name, p.value, p.x, p.y), c.params[i]);
        }
        // Starting an event from the console marks the level as played with cheats.
        EXPECT_TRUE(game->cheatsUsed);
        EXPECT_THAT(log.Messages(LogLevel::Error), IsEmpty());
    }
}

TEST_F(DevToolCommandsTest, AnEventThisBuildLacksIsAWarningAndStartsNothing) {
    for (const char* command : {"StartPlaneCrashEventTest", "StartCampaignProtest"}) {
        SCOPED_TRACE(command);
        const std::string id = std::string(command) == "StartCampaignProtest" ? "event_protest" : "event_planecrash";
        // A null maker makes the factory row present but unable to build anything.
        FactoryRow row(id, nullptr);
        engine::LogCapture log;
        // The command itself still succeeds; the missing event shows as a warning and not as an
        // error.
        ASSERT_TRUE(console.Execute(command).ok());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Event " + id + " is not available in this build: nothing is started"));
        EXPECT_THAT(log.Messages(LogLevel::Error), IsEmpty());
        EXPECT_FALSE(ScenarioEvent::InitializedScenarioEvents().contains(id));
    }
}

TEST_F(DevToolCommandsTest, RetestCallWithoutAConsoleCallSaysSo) {
    engine::LogCapture log;
    ASSERT_TRUE(console.Execute("RetestCall").ok());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "No call to retest, use StartCall()."));
    // The sheet name that stands before any import has run.
    EXPECT_EQ(set->retestCallSheet, "conversations");
}

TEST_F(DevToolCommandsTest, ASecondPathFinderTestWhileOneRunsIsRefused) {
    // No seekers: nothing is searched, so the first test never ends.
    engine::LogCapture log;
    // Accepted and started, although it reports zero seekers.
    ASSERT_TRUE(console.Execute("ODPathFinderTest option1 0").ok());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "tabSeeker.Length=0"));
    ASSERT_TRUE(console.Execute("ODPathFinderTest option2 3").ok());
    // Exactly one warning: the first command logged none, and the second was refused by a warning
    // while its status stayed ok.
    EXPECT_THAT(log.Messages(LogLevel::Warning), ElementsAre("can not start ODPathFinderTest"));
}

TEST_F(DevToolCommandsTest, TheNewObjectSearchReportsOnlyObjectsMadeAfterTheRememberedOnes) {
    // Remembers the objects that exist now; the three made below are the ones a search should
    // report.
    ASSERT_TRUE(console.Execute("ODAllNewObjectSearcher remberAllObject").ok());
    engine::GameObject* fresh = engine::GameObject::Create("FreshObject").Get();
    engine::GameObject* templates = engine::GameObject::Create("TemplateDatabase").Get();
    // A child of TemplateDatabase, there to show which options leave out the parent, the child or
    // both.
    engine::GameObject* underTemplates = engine::GameObject::Create("Template", templates->transform()).Get();
    (void)underTemplates;
    (void)fresh;
    // The plain option lists all three new objects. The second leaves out what lies under
    // TemplateDatabase, and the last leaves out TemplateDatabase too, so the counts are 3, 2 and
    // 1.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"ShowobjectNew", {"newObjectdetected=FreshObject", "newObjectdetected=TemplateDatabase",
                           "newObjectdetected=Template"}},
        {"ShowobjectNewWithOutOption1", {"newObjectdetected=FreshObject", "newObjectdetected=TemplateDatabase"}},
        {"ShowobjectNewOption2", {"newObjectdetected=FreshObject"}},
    };
    for (const auto& [option, lines] : expected) {
        SCOPED_TRACE(option);
        engine::LogCapture log;
        ASSERT_TRUE(console.Execute("ODAllNewObjectSearcher " + option).ok());
        std::vector<std::string> reported;
        // Keeps the lines that name an object; the summary line starts with exclamation marks and
        // is checked separately.
        for (const std::string& line : log.Messages(LogLevel::Info))
            if (line.starts_with("newObjectdetected=")) reported.push_back(line);
        // The order counts too, as whole lists are compared.
        EXPECT_EQ(reported, lines);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "!!!!!newObjectdetected count=" + std::to_string(lines.size())));
    }
    // Cleared: every active object is new again.
    ASSERT_TRUE(console.Execute("ODAllNewObjectSearcher clearAllObject").ok());
    engine::LogCapture log;
    ASSERT_TRUE(console.Execute("ODAllNewObjectSearcher ShowobjectNew").ok());
    // CommandManager was made in SetUp, before the objects were remembered, so it can count as new
    // only once that memory is cleared.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "newObjectdetected=CommandManager"));
}

TEST_F(DevToolCommandsTest, TheCallsImportReadsTheConfiguredExportByNameIntoTheCallsFolder) {
    // A data folder of the test's own: the import writes into it.
    const std::filesystem::path data = folder.path() / ("data" + std::to_string(getpid()));
    std::filesystem::create_directories(data / "SheetExports");
    std::filesystem::create_directories(data / "Languages");
    // The copy's file name without .json is the id configured below; the import finds the export
    // by it.
    std::filesystem::copy_file(std::string(CONTROLROOM_TEST_DIR) + "/fixtures/calls_sheet_export.json",
                               data / "SheetExports" / "calls-fixture.json");
    ASSERT_TRUE(engine::Paths::Configure(user, data.string()));
    // Points the language files at the test's folder and keeps the old path, which is put back at
    // the end.
    const std::string locPath = std::exchange(LEManager::LOC_PATH, (data / "Languages").string());
    // The game's language files, one text of its own among them.
    std::filesystem::copy_file(std::string(CONTROLROOM_DATA_DIR) + "/Languages/LanguageFiles.json",
                               data / "Languages" / "LanguageFiles.json");
    // A text that no import supplies. It must still be there afterwards, which shows that imported
    // texts are added to the file and do not replace it.
    std::ofstream(data / "Languages" / "en-US.json") << R"({"text.descriptions.kept": "Kept"})";

    struct Case {
        const char* configuredId;
        const char* command;
        bool imported;
        bool failed;
    };
    // An empty id and an unknown sheet import nothing and log no error; the known sheet writes the
    // call; the last sheet logs an error.
    const Case cases[] = {
        {"", "ImportCalls conversations", false, false},
        {"calls-fixture", "ImportCalls other_sheet", false, false},
        {"calls-fixture", "ImportCalls conversations", true, false},
        // An item id from the sheet that would leave the folder fails its sheet.
        {"calls-fixture", "ImportCalls hostile", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.configuredId) + " " + c.command);
        // Cleared for each case, so a call file found afterwards was written by this command.
        std::filesystem::remove_all(data / "Calls");
        DevSection<IncidentsConfig>().callsImportSpreadSheetId = c.configuredId;
        engine::LogCapture log;
        // The command is ok in every row, even the failing one: an import's troubles are reported
        // in the log.
        ASSERT_TRUE(console.Execute(c.command).ok());
        // The comparison works both ways: the message must appear in the failing case and must be
        // absent from the others.
        EXPECT_EQ(log.Contains(LogLevel::Error, "the item id '../escaped_call' is no plain file name"), c.failed);
        if (!c.failed) { EXPECT_THAT(log.Messages(LogLevel::Error), IsEmpty()); }
        EXPECT_EQ(std::filesystem::exists(data / "Calls" / "c_fixture_call" / "c_fixture_call.xml"), c.imported);
        // Where the item id would lead: from the Calls folder, ../escaped_call is a neighbour of
        // that folder inside the data folder.
        EXPECT_FALSE(std::filesystem::exists(data / "escaped_call"));
        // After a successful import the sheet is remembered as the one for retesting calls.
        if (c.imported) { EXPECT_EQ(set->retestCallSheet, "conversations"); }
    }
    // A new run's language tables hold the imported texts beside the old ones.
    LEManager::UseAssets(std::make_shared<FolderLanguageAssets>((data / "Languages").string()));
    LEManager::SetCurrentLocSet("en-US");
    RunFrames(3);
    {
        engine::LogCapture log;
        for (const char* key : {"incident.c_fixture_call.d1.d1", "incident.c_fixture_call.d2.d2",
                                "text.descriptions.kept"})
            ASSERT_TRUE(console.Execute(std::string("LEMGetKey ") + key).ok());
        // A superset is enough: the three lines must be there, in any order and among others.
        EXPECT_THAT(log.Messages(LogLevel::Info),
                    ::testing::IsSupersetOf({"LEManager.Get(incident.c_fixture_call.d1.d1)=Help, someone took my bike!",
                                             "LEManager.Get(incident.c_fixture_call.d2.d2)=It is the red one by the harbour.",
                                             "LEManager.Get(text.descriptions.kept)=Kept"}));
    }
    // Back to the packaged languages, since the rest of the test no longer needs its own tables.
    LEManager::UseAssets(std::make_shared<FolderLanguageAssets>(std::string(CONTROLROOM_DATA_DIR) + "/Languages"));

    // The incident types come from the same configured spreadsheet: its
    // "general" sheet into the incident folder.
    std::filesystem::copy_file(std::string(CONTROLROOM_TEST_DIR) + "/fixtures/incident_sheet_export.json",
                               data / "SheetExports" / "incidents-fixture.json");
    DevSection<IncidentsConfig>().callsImportSpreadSheetId = "incidents-fixture";
    {
        engine::LogCapture log;
        ASSERT_TRUE(console.Execute("ImportIncidents").ok());
        // The id set above must reach this command as well, although the setting is named after
        // the calls.
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "no spreadsheet id is set"));
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Import was done"));
        EXPECT_TRUE(std::filesystem::exists(data / "Incidents" / "A.xml"));
    }
    // The calls export is valid and present, so if the next import fell back to it, a call would
    // be written.
    DevSection<IncidentsConfig>().callsImportSpreadSheetId = "calls-fixture";

    // With credentials configured the web API is asked, not the saved export:
    // an unreachable token endpoint leaves the calls folder untouched.
    std::filesystem::remove_all(data / "Calls");
    WebServiceConfig& web = DevSection<WebServiceConfig>();
    // All three are filled in, which is what makes the import choose the web API.
    web.googleClientID = web.googleSecret = web.googleRefresh = "configured";
    // A loopback address, so the failed request does not leave the machine.
    web.googleTokenAddress = "http://127.0.0.1:9/token";
    {
        engine::LogCapture log;
        ASSERT_TRUE(console.Execute("ImportCalls conversations").ok());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "No token in response!"));
        EXPECT_FALSE(log.Contains(LogLevel::Info, "Import was done"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Import failed: no spreadsheet could be read"));
        // The folder was removed just before, so its absence shows that the import did not write
        // even an empty one.
        EXPECT_FALSE(std::filesystem::exists(data / "Calls"));
    }
    // Emptied again, so that the import further down does not take the web route.
    web.googleClientID = web.googleSecret = web.googleRefresh = "";

    // A configured id is a name inside the data folder, never a path.
    for (const char* hostile : {"../outside", "/etc/passwd", "a/b", ""}) {
        SCOPED_TRACE(hostile);
        // A parent step, an absolute path, a subfolder and an empty name are each refused by an
        // exception, before any file is opened by that name.
        EXPECT_THROW(ContentImports::ExportFile(hostile), std::invalid_argument);
    }
    DevSection<IncidentsConfig>().callsImportSpreadSheetId = "../outside";
    // A bad configured id fails the whole command, unlike a bad item id inside a sheet, which left
    // the status ok.
    EXPECT_FALSE(console.Execute("ImportCalls conversations").ok());
    LEManager::LOC_PATH = locPath;
}

// A call file's elements in order, each with its attributes sorted (closing
// tags as "/name"), without comments, the declaration or the wrapper: what
// the game reads of it, whatever its layout.
static std::vector<std::string> CallElements(const std::string& text) {
    std::vector<std::string> out;
    // Goes from one opening bracket to the next, so text between the tags is not compared.
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        if (text.compare(at, 4, "<!--") == 0 || text.compare(at, 2, "<?") == 0) continue;
        const std::size_t end = text.find('>', at);
        // For <line b="2" a="1"> this gives line b="2" a="1", which is split at the first space
        // into the name and the rest.
        std::string tag = text.substr(at + 1, end - at - 1);
        const std::size_t space = tag.find(' ');
        // A tag without a space has no attributes: the name is then the whole tag and the rest is
        // empty.
        std::string name = tag.substr(0, space), rest = space == std::string::npos ? "" : tag.substr(space);
        if (name == "data" || name == "/data") continue;
        std::vector<std::string> attributes;
        // q stands on an opening quote and close on the quote that ends the value. The last space
        // before q marks where the attribute's name begins, so spaces inside a value do no harm.
        for (std::size_t q = rest.find('"'); q != std::string::npos; q = rest.find('"', q + 1)) {
            const std::size_t close = rest.find('"', q + 1);
            std::size_t key = rest.find_last_of(" ", q);
            attributes.push_back(rest.substr(key + 1, close - key - 1) + "\"");
            // Jumps to the closing quote, so that the next search finds the following attribute's
            // opening quote.
            q = close;
        }
        // Sorting makes the order of writing irrelevant: b="2" a="1" and a="1" b="2" both become
        // line a="1" b="2".
        std::sort(attributes.begin(), attributes.end());
        for (const std::string& a : attributes) name += " " + a;
        out.push_back(name);
    }
    return out;
}

TEST_F(DevToolCommandsTest, ThePackagedExportImportsOfflineIntoThePackagedCall) {
    // The packaged export is read as the README says, in a data folder of
    // the test's own: the call it writes is the packaged one.
    const std::filesystem::path data = folder.path() / ("packaged" + std::to_string(getpid()));
    std::filesystem::create_directories(data / "SheetExports");
    std::filesystem::create_directories(data / "Languages");
    std::filesystem::copy_file(std::string(CONTROLROOM_DATA_DIR) + "/SheetExports/calls-example.json",
                               data / "SheetExports" / "calls-example.json");
    ASSERT_TRUE(engine::Paths::Configure(user, data.string()));
    const std::string locPath = std::exchange(LEManager::LOC_PATH, (data / "Languages").string());
    // The id is the name of the export copied above, without its extension.
    DevSection<IncidentsConfig>().callsImportSpreadSheetId = "calls-example";
    engine::LogCapture log;
    ASSERT_TRUE(console.Execute("ImportCalls Calls").ok());
    // Restored before the checks that follow, so a failing one cannot leave the path changed for
    // other tests.
    LEManager::LOC_PATH = locPath;
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Import was done"));
    EXPECT_THAT(log.Messages(LogLevel::Error), IsEmpty());
    const std::string imported = Read(data / "Calls" / "c_bar_brawl" / "c_bar_brawl.xml");
    const std::string packaged = Read(std::string(CONTROLROOM_DATA_DIR) + "/Calls/c_bar_brawl/c_bar_brawl.xml");
    // Two unreadable files would both be empty and compare equal, so the imported one must have
    // content first.
    ASSERT_FALSE(imported.empty());
    EXPECT_EQ(CallElements(imported), CallElements(packaged));
    // Keeps the comparison above from passing on two files with few or no elements.
    EXPECT_GT(CallElements(packaged).size(), 15u) << "the whole call, not a part of it";
}

TEST_F(DevToolCommandsTest, TheDroneSearchesOnlyBetweenNodesOfTheRoadGraph) {
    // Without a road graph a random run fails and a given pair starts nothing.
    EXPECT_FALSE(console.Execute("MakeAstarSearchesExplore").ok());
    ASSERT_TRUE(console.Execute("MakeAstarSearchesSpecific 1 2").ok());
    // The command with a given pair is accepted, but the counter shows that no search was made.
    EXPECT_EQ(SeekerDrone::instance()->searchesDone, 0);
    // The whole argument has to be a number; the leading 1 of 1x is not enough.
    EXPECT_FALSE(console.Execute("MakeAstarSearchesSpecific 1x 2").ok());
}

// The node view marks the node with the overlays' square, small, where the
// node stands; an id the graph lacks marks nothing.
TEST_F(DevToolCommandsTest, TheNodeViewDrawsTheOverlaysSquareOnTheNode) {
    // In synchronous mode the scan has finished when Scan returns, so the nodes can be checked
    // right after it.
    engine::Pathfinder paths{engine::Pathfinder::Mode::Synchronous};
    auto graph = std::make_unique<RoadGraph>();
    // Taken before the graph is moved into the pathfinder, which owns it from then on; the pointer
    // is good while paths lives.
    RoadGraph* roads = graph.get();
    auto route = std::make_shared<OsmRoute>();
    route->id = 10;
    route->source = 1;
    route->target = 2;
    // The first point belongs to source node 1 and the last to target node 2, so node 2 stands at
    // x 3 and z 4.
    route->worldCoordinates = {{0, 0, 0}, {3, 0, 4}};
    route->roadClass = 10;
    route->lengthM = 100;
    roads->routes.push_back(route);
    paths.AddGraph(std::move(graph));
    paths.Scan();
    // One route with two different ends gives two nodes, and the later lookup of node 2 depends on
    // them.
    ASSERT_EQ(roads->navNodes.size(), 2u);

    // Searches the loaded scenes anew at each call, so it can be used before and after a marker is
    // drawn.
    auto markers = [] {
        std::vector<engine::MeshRendererComponent*> found;
        for (auto* r : DevCommands::InLoadedScenes<engine::MeshRendererComponent>())
            if (r->gameObject()->name.starts_with("ShowNode")) found.push_back(r);
        return found;
    };
    // An unknown id is no failure: the command is ok and draws nothing.
    ASSERT_TRUE(console.Execute("ShowNode 7").ok());
    EXPECT_TRUE(markers().empty());
    ASSERT_TRUE(console.Execute("ShowNode 2").ok());
    const auto shown = markers();
    ASSERT_EQ(shown.size(), 1u);
    // Compares pointers: the marker uses the overlays' shared cube mesh and not a copy of it.
    EXPECT_EQ(shown[0]->renderer->mesh, DebugMarkers::CubeMesh());
    const engine::Vector3 at = shown[0]->transform()->position();
    EXPECT_FLOAT_EQ(at.x, 3);
    EXPECT_FLOAT_EQ(at.z, 4);
    EXPECT_FLOAT_EQ(shown[0]->transform()->localScale().x, 0.02f);
    EXPECT_FALSE(console.Execute("ShowNode 2x").ok());
    // The scan leaves entries in static tables of nodes and connections, which would otherwise
    // reach the next test.
    NavNode::CleanStatic();
    Navigation::CleanStatic();
    NavConnection::CleanStatic2();
}
