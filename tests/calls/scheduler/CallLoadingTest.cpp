// Call files into the call catalogue: packaged, from a mod, the older
// layout, and the files that must not load.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "calls/scheduler/CallFiles.h"
#include "engine/reflect/Reflect.h"
#include "foundation/expressions/ExprNodes.h"
#include "engine/assets/Resources.h"
#include "incidents/catalogue/IncidentType.h"
#include "tests/calls/CallsTestSupport.h"

// A function library with one method marked for scripts and one not.
struct CallScriptLibrary {
    // Both methods are registered by name and differ in their registration only by the
    // scriptCallable() mark, which is what the strict fixtures further down are checked against.
    static void Describe(engine::ClassBuilder<CallScriptLibrary>& c) {
        c.method("Marked", &CallScriptLibrary::Marked).scriptCallable();
        c.method("Unmarked", &CallScriptLibrary::Unmarked);
    }
    // The 2 returned here is the callLevel expected of c_strict_marked, so a script that really
    // called the method can be told from one that did not.
    int Marked() { return 2; }
    int Unmarked() { return 5; }
};
CR_REGISTER(CallScriptLibrary);

namespace {

using engine::LogLevel;

// Adds nothing to CallsTest and only gives these tests a suite name of their own. The scheduler,
// the log and LoadFixture come from the base.
class CallLoadingTest : public CallsTest {};

TEST_F(CallLoadingTest, AFixtureFolderLoadsAndItsPropertiesRun) {
    // Loading reports through a string: empty when nothing failed, "ERROR" when something did. A
    // file that does not exist also gives the empty string, so the catalogue has to be checked as
    // well.
    EXPECT_EQ(LoadFixture("c_fixture"), "");
    // An ASSERT, because at() on the next line throws for an id that is not in the catalogue.
    ASSERT_EQ(scheduler->allConversations.count("c_fixture"), 1u);
    const IncidentType& type = *scheduler->allConversations.at("c_fixture");
    EXPECT_EQ(type.loadPath, FixtureCallFolder("c_fixture"));
    EXPECT_EQ(type.callLevel, 0);
    EXPECT_FLOAT_EQ(type.timeToSetLocation, 90);
    EXPECT_TRUE(type.forceStart);
    ASSERT_TRUE(type.dialog);
    EXPECT_EQ(type.dialog->options.size(), 9u);
    EXPECT_TRUE(log.Contains("Reading conv from: " + FixtureCallFolder("c_fixture") + "c_fixture.xml"));
    EXPECT_EQ(scheduler->GetAllConversionIds(), std::vector<std::string>{"c_fixture"});
}

TEST_F(CallLoadingTest, ALoadedCallIsReadAgainOnlyWhenForced) {
    ASSERT_EQ(LoadFixture("c_fixture"), "");
    // Holding this pointer keeps the first entry alive after the forced load replaces it. The
    // second entry therefore cannot land on the same address, and the EXPECT_NE at the end really
    // tells two objects apart.
    auto first = scheduler->allConversations.at("c_fixture");
    // The first load wrote its own "Reading conv from" line. Without this clear, the EXPECT_FALSE
    // below would find that one.
    log.Clear();
    EXPECT_EQ(LoadFixture("c_fixture"), "");
    EXPECT_TRUE(log.Contains("already loaded?"));
    EXPECT_FALSE(log.Contains("Reading conv from"));
    EXPECT_EQ(scheduler->allConversations.at("c_fixture"), first);

    log.Clear();
    // The second argument forces the load: the file is read again and a new entry takes the place
    // of the old one, rather than the old one being updated in place.
    EXPECT_EQ(LoadFixture("c_fixture", true), "");
    EXPECT_TRUE(log.Contains("Reading conv from"));
    EXPECT_NE(scheduler->allConversations.at("c_fixture"), first);
}

TEST_F(CallLoadingTest, AModsFileOfTheSameIdIsReadWhileTheFolderStaysPackaged) {
    // The resolver gives a folder without a closing slash, while FixtureCallFolder ends in one.
    // For c_fixture, GetCallPath turns ".../Mods/c_fixture" into
    // ".../Mods/c_fixture/c_fixture.xml"; for an id answered with nullopt the folder passed in
    // counts.
    ResourcesLoader::SetCustomCallFolders([](const std::string& id) -> std::optional<std::string> {
        if (id == "c_fixture") return kCallFixtures + "/Mods/c_fixture";
        return std::nullopt;
    });
    EXPECT_EQ(scheduler->GetCallPath("c_fixture", FixtureCallFolder("c_fixture")),
              kCallFixtures + "/Mods/c_fixture/c_fixture.xml");
    EXPECT_EQ(LoadFixture("c_fixture"), "");
    const IncidentType& type = *scheduler->allConversations.at("c_fixture");
    // The packaged file of the same id has callLevel 0, as the first test expects, so 3 can only
    // come from the mod's file.
    EXPECT_EQ(type.callLevel, 3) << "the mod's file";
    EXPECT_EQ(type.loadPath, FixtureCallFolder("c_fixture"));
    // An id that is not a plain name never reaches a mod folder or a file.
    EXPECT_EQ(scheduler->GetCallPath("../c_fixture", "F/"), "F/../c_fixture.xml");
    // GetCallPath still builds a string for such an id, so the refusal has to come from the load.
    // "ERROR" also sets the case apart from a merely missing file, which gives an empty result. A
    // slash inside the id is refused just like a leading "..".
    EXPECT_EQ(scheduler->TryToLoadConversation("../c_fixture", FixtureCallFolder("c_fixture"), false), "ERROR");
    EXPECT_EQ(scheduler->TryToLoadConversation("c_fixture/x", FixtureCallFolder("c_fixture"), false), "ERROR");
}

TEST_F(CallLoadingTest, AMissingFileLeavesTheCatalogueWithoutTheId) {
    // A missing file is no failure to the caller: the result is empty, and only the log line and
    // the absent entry show that nothing was loaded.
    EXPECT_EQ(LoadFixture("c_nothing_here"), "");
    EXPECT_TRUE(log.Contains("no file at: " + FixtureCallFolder("c_nothing_here") + "c_nothing_here.xml"));
    EXPECT_EQ(scheduler->allConversations.count("c_nothing_here"), 0u);
}

TEST_F(CallLoadingTest, TheOlderLayoutKeepsItsFirstConversationOnly) {
    const std::string older =
        "<root><conversations><conversation id=\"c_old\" properties=\"callLevel=0;\"><dialog>"
        "<dialogOption id=\"1\" actionOnEnd=\"a->active=0; b->active=1\"/>"
        "<dialogOption id=\"2\" actionOnEnd=\"actionHangup\"/>"
        "<dialogOption id=\"3\" actionOnEnd=\"x->active=0; actionHangup\"/>"
        "</dialog></conversation><conversation id=\"c_second\"/></conversations></root>";
    // The conversion renames the elements, drops the outer list and rewrites the actions:
    // "a->active=0" becomes "a.isActive=0". "actionHangup" becomes "Action(Hangup)" only where it
    // is the whole value; after "x->active=0; " it stays as written.
    EXPECT_EQ(ScenarioConversations::ParseLegacyConversation(older),
              "<root><incident id=\"c_old\" properties=\"callLevel=0;\"><dialog>"
              "<dialogOption id=\"1\" actionOnEnd=\"a.isActive=0; b.isActive=1\"/>"
              "<dialogOption id=\"2\" actionOnEnd=\"Action(Hangup)\"/>"
              "<dialogOption id=\"3\" actionOnEnd=\"x.isActive=0; actionHangup\"/>"
              "</dialog></incident></root>");

    EXPECT_EQ(LoadFixture("c_legacy"), "");
    ASSERT_EQ(scheduler->allConversations.count("c_legacy"), 1u);
    // The second conversation is dropped without making the load fail, so a file in this layout
    // yields one call at most.
    EXPECT_EQ(scheduler->allConversations.count("c_legacy_second"), 0u);
    const auto& options = scheduler->allConversations.at("c_legacy")->dialog->options;
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0]->actionOnEnd.raw, "timer.isActive=0;");
    EXPECT_EQ(options[1]->actionOnEnd.raw, "Action(Hangup)");
}

TEST_F(CallLoadingTest, FilesThatAreNoCallListFailWithTheirId) {
    struct Case {
        const char* id;
        const char* why;
        bool stored;  // an entry is stored before its script runs
    };
    const Case cases[] = {
        {"c_empty_legacy", "the older layout holds no conversation", false},
        {"c_not_calls", "", false},
        {"c_broken", "", false},
        {"c_badscript", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case needs an empty log, or an error left by the previous id could satisfy the
        // checks of this one.
        log.Clear();
        EXPECT_EQ(LoadFixture(c.id), "ERROR");
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("ERROR LOADING CONVERSATION ") + c.id + ":\n"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.why));
        // The result alone does not say whether the catalogue changed. c_badscript returns "ERROR"
        // and still leaves its entry behind, while the other three leave none.
        EXPECT_EQ(scheduler->allConversations.count(c.id), c.stored ? 1u : 0u);
    }
    // The failing script's file still gave the calls before it.
    EXPECT_EQ(scheduler->allConversations.count("c_before"), 1u);
}

TEST_F(CallLoadingTest, CallFilesAreReadWithoutTheirDocumentTypeAndScriptsReachOnlyMarkedMethods) {
    ASSERT_EQ(LoadFixture("c_entity"), "");
    const auto& option = scheduler->allConversations.at("c_entity")->dialog->options.at(0);
    // Searches the loaded text for traces that an entity declared in the document type would leave
    // if it were filled in. The text is streamed so that a failure shows what was loaded.
    EXPECT_EQ(option->texten.find("expanded"), std::string::npos) << option->texten;
    EXPECT_EQ(option->texten.find("root:"), std::string::npos) << option->texten;

    // The library's unmarked method is refused even where the game's level only warns.
    const FuncCallVerificationLevel level = FuncCall::VerificationLevel;
    FuncCall::VerificationLevel = FuncCallVerificationLevel::WARN;
    auto library = std::make_shared<CallScriptLibrary>();
    // The function library is handed over in the constructor, so the fixture's scheduler is
    // replaced by one whose scripts can reach CallScriptLibrary.
    scheduler = std::make_shared<ScenarioConversations>(engine::Value(engine::ObjectRef::Of(library)));
    EXPECT_EQ(LoadFixture("c_strict"), "ERROR");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Method Unmarked has no 'ScriptCallable' attribute"));
    EXPECT_EQ(scheduler->allConversations.at("c_strict_marked")->callLevel, 2);
    // The entry exists although its script was refused, and its level is -1, not the 5 that
    // Unmarked returns. At -1 a call does not pass CallLevelIsOk, so it cannot ring at random.
    EXPECT_EQ(scheduler->allConversations.at("c_strict")->callLevel, -1);
    EXPECT_EQ(FuncCall::VerificationLevel, FuncCallVerificationLevel::WARN) << "the game's level is restored";
    FuncCall::VerificationLevel = level;
}

TEST_F(CallLoadingTest, ACallFileAboveTheSizeCapIsNotRead) {
    // A folder of this process's own: the suite runs this test alone and in the
    // all-in-one runs at the same time.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("calls_test_big_" + std::to_string(::getpid())) / "c_big";
    std::filesystem::create_directories(folder);
    {
        // The inner block closes the stream, so the whole file is on disk before the load looks at
        // its size.
        std::ofstream out(folder / "c_big.xml");
        // The padding alone is exactly as long as the cap, so the tags around it push the file
        // just above it. The XML is well formed, which leaves size as the reason for the error.
        out << "<data><incident id=\"c_big\"/>" << std::string(CallFiles::kMaxCallFileBytes, ' ') << "</data>";
    }
    EXPECT_EQ(scheduler->TryToLoadConversation("c_big", folder.string() + "/", false), "ERROR");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is larger than"));
    EXPECT_EQ(scheduler->allConversations.count("c_big"), 0u);
    // Removing the parent takes both levels made above, the folder with the process id and c_big
    // inside it.
    std::filesystem::remove_all(folder.parent_path());
}

TEST_F(CallLoadingTest, CallFoldersOfBothVariants) {
    EXPECT_TRUE(ScenarioConversations::IsCallFrom911("c_911_fire"));
    // The marker counts only at the start of the id and in lower case: neither "c_fire_911" nor
    // "C_911_fire" is a 911 call.
    EXPECT_FALSE(ScenarioConversations::IsCallFrom911("c_fire_911"));
    EXPECT_FALSE(ScenarioConversations::IsCallFrom911("C_911_fire"));
    EXPECT_EQ(ScenarioConversations::GetCallDirectory("c_911_fire"), "Calls_911");
    EXPECT_EQ(ScenarioConversations::GetCallDirectory("c_fire"), "Calls");
    const std::string folder = ScenarioConversations::GetConversationPath("c_fire", "Calls");
    EXPECT_EQ(folder, engine::Resources::Root() + "/Calls/c_fire/");
    // GetConversationPath ends its folder with a slash, and GetCallPath relies on that when it
    // appends the file name.
    EXPECT_EQ(scheduler->GetCallPath("c_fire", folder), folder + "c_fire.xml");
    EXPECT_TRUE(ScenarioConversations::AreSameGenTypes("c_911_a", "c_911_b"));
    // Equal ids are not enough: "c_91" compared with itself still gives false.
    EXPECT_FALSE(ScenarioConversations::AreSameGenTypes("c_91", "c_91"));
}

}  // namespace
