// The conversation graph built from a call's dialog, the texts of its lines
// and the scripts of its lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "app/state/LEManager.h"
#include "calls/conversation/CallTextHooks.h"
#include "calls/conversation/Conversation.h"
#include "calls/scheduler/CallServices.h"
#include "engine/core/Routine.h"
#include "incidents/catalogue/IncidentType.h"
#include "tests/calls/CallsTestSupport.h"

namespace {

using Speaker = ConversationElement::SpeakerType;

// A null answer becomes "<null>", so a broken link shows up as a readable mismatch instead of a
// crash.
std::vector<std::string> Ids(const std::vector<ConversationElement*>& lines) {
    std::vector<std::string> ids;
    for (const auto* l : lines) ids.push_back(l ? l->id : "<null>");
    return ids;
}

class ConversationTest : public CallsTest {
protected:
    // EXPECT is used because gtest's ASSERT macros cannot return from a function that yields a
    // value. If the load fails, at() throws and the test still ends there.
    std::shared_ptr<IncidentType> Fixture() {
        EXPECT_EQ(LoadFixture("c_fixture"), "");
        return scheduler->allConversations.at("c_fixture");
    }
};

TEST_F(ConversationTest, TheFixtureDialogGivesTheGraphItsAttributesDescribe) {
    std::shared_ptr<IncidentType> type = Fixture();
    // Clears what loading the fixture logged, so that the count of exactly two errors at the end
    // covers the build alone.
    log.Clear();
    std::shared_ptr<Conversation> conversation =
        ICallIncidentBuilder::BuildConversationNow(*type, QuorvaneExpressions::EMPTY_FUNC_LIB());
    ASSERT_TRUE(conversation);
    EXPECT_TRUE(log.Contains("new conversation: c_fixture"));
    ASSERT_TRUE(conversation->Start());
    EXPECT_EQ(conversation->Start()->id, "1");
    EXPECT_EQ(conversation->loadedFromPath, FixtureCallFolder("c_fixture"));
    EXPECT_FLOAT_EQ(conversation->timeToSetLocation, 90);
    // The countdown starts at the full time to set the location.
    EXPECT_FLOAT_EQ(conversation->timeLeftToSetLocation, 90);
    EXPECT_TRUE(conversation->forceStart);
    ASSERT_EQ(conversation->DialogTimers.size(), 1u);
    EXPECT_FLOAT_EQ(conversation->DialogTimers[0]->time, 30) << "the timer's properties ran";

    struct Case {
        const char* id;
        std::vector<std::string> answers;
        Speaker speaker;
        const char* text;
    };
    const Case cases[] = {
        // "-1" and "" add nothing.
        {"1", {"2"}, Speaker::OPERATOR, "112, what is your emergency?"},
        // `option2` alone adds one next line.
        {"2", {"3"}, Speaker::CALLLER, "Help! {Calm down}"},
        // The same id twice gives two entries; the script's options.Add appends.
        {"3", {"4", "4", "end"}, Speaker::OPERATOR, "Where are you? {Ask where}"},
        // A forward reference, and an id no line has.
        {"4", {"later", "ghost"}, Speaker::REDIRECTED, "The fire brigade speaking."},
        // Of two lines with one id the later stands.
        {"later", {}, Speaker::CALLLER, "Later text."},
        {"ghost", {}, Speaker::OPERATOR, "EMPTY ID: ghost"},
        {"nobody", {}, Speaker::CALLLER, "Who says this?"},
        {"odd", {}, Speaker::CALLLER, "Odd speaker."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ConversationElement* line = conversation->GetElementByID(c.id, false);
        ASSERT_TRUE(line);
        EXPECT_EQ(Ids(line->answers), c.answers);
        EXPECT_EQ(line->speakerType, c.speaker);
        EXPECT_EQ(line->text, c.text);
        // Each line points back to the conversation that owns it, including the line made up for
        // "ghost".
        EXPECT_EQ(line->conversation, conversation.get());
    }
    // The two answers "4" are one line.
    ConversationElement* three = conversation->GetElementByID("3", false);
    // Both entries hold the same pointer, so a change made through one answer is seen through the
    // other.
    EXPECT_EQ(three->answers[0], three->answers[1]);
    EXPECT_EQ(conversation->GetElementByID("ghost", false)->answers.size(), 0u);
    EXPECT_EQ(conversation->GetElementByID("nothing", false), nullptr);

    // Line scripts reach the registered fields; a clip named by a script keeps its last part.
    EXPECT_FLOAT_EQ(three->chanceToPlay, 0.5f);
    EXPECT_FLOAT_EQ(conversation->GetElementByID("2", false)->chanceToPlay, 0.33f);
    EXPECT_EQ(three->bgsound, "rain.ogg");
    EXPECT_FALSE(conversation->GetElementByID("nobody", false)->isActive());
    EXPECT_TRUE(conversation->GetElementByID("nobody", false)->wasClicked);

    // Both bad speakers are logged as errors, but the lines stay in the graph and fall back to
    // CALLLER, as the table above shows.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Dialog option nobody does not contain operator"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unrecognized operator neighbour for dialog option odd"));
    // Replacing the first "later" with the second is not an error, and the total of two confirms
    // that nothing else was reported.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "for dialog option later"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(ConversationTest, TheRoutineBuildsOneLinePerStepIntoTheResult) {
    std::shared_ptr<IncidentType> type = Fixture();
    // The routine delivers through this shared result, which the test keeps so that it can read it
    // once the routine has ended.
    auto result = std::make_shared<ScenarioConversations::CallResult>();
    engine::RoutineRunnerForTests runner;
    runner.Start(CallServices::Builder().Build(type, *scheduler, nullptr, result));
    const int steps = runner.RunToEnd();
    ASSERT_TRUE(result->responseObject);
    ASSERT_TRUE(result->responseObject->conversation);
    EXPECT_EQ(result->responseObject->Type, type);
    EXPECT_EQ(result->responseObject->conversation->Start()->id, "1");
    // Eight distinct ids: eight steps after the first.
    EXPECT_EQ(steps, 8);
}

// The start is the line with id "1", not the first line in the dialog. A dialog holding only "2"
// still builds its one element but has no start.
TEST_F(ConversationTest, ACallWithoutLineOneHasNoStart) {
    IncidentDialogTemplate dialog;
    auto only = std::make_shared<IncidentDialogOptionTemplate>();
    only->id = "2";
    only->callOperator = "caller";
    dialog.options.push_back(only);
    Conversation conversation("c_x");
    conversation.LoadFromNow(dialog);
    EXPECT_EQ(conversation.Start(), nullptr);
    EXPECT_EQ(conversation.conversationElements.size(), 1u);
}

TEST_F(ConversationTest, DisplayTextAndButtonLabel) {
    struct Case {
        const char* text;
        const char* shown;
        const char* button;
    };
    // The shown text is trimmed, loses its braces and gets one leading space; the button takes the
    // text between the braces. Without a usable label the button returns the text untouched, so
    // its padding and placeholders stay. District numbers count from one in the text and from zero
    // in the lookup, so [[district2]] asks for id 1.
    const Case cases[] = {
        {"Where are you? {Ask where}", " Where are you?", "Ask where"},
        {"No label here", " No label here", "No label here"},
        // From the first opening to the last closing brace.
        {"A {b} c {d}", " A", "b} c {d"},
        // An empty label gives the whole text.
        {"Hi {}", " Hi", "Hi {}"},
        {"  padded  ", " padded", "  padded  "},
        // Placeholders in any case.
        {"In [[district2]] now", " In Don't have district with id: 1 now", "In [[district2]] now"},
        {"From [[ADDRESS_START]] to [[ADDRESS_END]].", " From ... to .", "From [[ADDRESS_START]] to [[ADDRESS_END]]."},
    };
    Conversation conversation("c_x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ConversationElement line(&conversation, "1");
        line.text = c.text;
        EXPECT_EQ(line.getConvText(), c.shown);
        EXPECT_EQ(line.getButtonText(), c.button);
    }
}

TEST_F(ConversationTest, RandomPlaceholdersAndTheirOwners) {
    Conversation conversation("c_x");
    ConversationElement line(&conversation, "1");

    line.text = "Plates [[Plates]], age [[AGE]].";
    const std::string shown = line.getConvText();
    ASSERT_EQ(shown.rfind(" Plates ", 0), 0u) << shown;
    // " Plates " is eight characters long, so the plate starts at index 8 and runs up to the first
    // comma.
    const std::string plates = shown.substr(8, shown.find(',') - 8);
    // Three letters and a number of at least 100 make six characters the shortest plate. Asserting
    // this first keeps the indexing and substr(3) below within the string.
    ASSERT_GE(plates.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(plates[i])) && plates[i] != 'I') << plates;
    }
    const int number = std::stoi(plates.substr(3));
    EXPECT_GE(number, 100);
    EXPECT_LE(number, 99999);
    // Skips the four characters of "age "; stoi then stops at the full stop after the number.
    const int age = std::stoi(shown.substr(shown.find("age ") + 4));
    EXPECT_GE(age, 65);
    EXPECT_LE(age, 96);

    // Outside a campaign the daughter is the word, with an error.
    line.text = "My [[DAUGHTER]] is gone";
    EXPECT_EQ(line.getConvText(), " My DAUGHTER is gone");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "you starting call in free game not in campane"));

    // A failing placeholder keeps what was prepared before it.
    line.text = "[[DISTRICT1]] and [[WIFE]]";
    // District 1 is replaced first and stays replaced; the wife has no owner yet, so her
    // placeholder is left as written and the error quotes the whole raw text.
    EXPECT_EQ(line.getConvText(), " Don't have district with id: 0 and [[WIFE]]");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "error when ConversationElement getConvText text=[[DISTRICT1]] and [[WIFE]]"));

    // The owners' entries replace the defaults.
    CallTextHooks::Get().districtName = [](int i) { return std::string(i == 0 ? "Fontvieille" : "?"); };
    // The line's text is not set again: getConvText works from the raw text at each call, so the
    // new entries show at once. DISTRICT1 reaches the hook as index 0, which gives "Fontvieille"
    // rather than "?".
    CallTextHooks::Get().wifeName = [] { return std::string("Anna"); };
    EXPECT_EQ(line.getConvText(), " Fontvieille and Anna");
}

// The language of a line's text.
class ConversationLanguageTest : public CallsTest {
protected:
    void SetUp() override {
        CallsTest::SetUp();
        // The language assets are static, so the fixture folder is put in before the call is
        // loaded, and TearDown puts the packaged languages back for the tests that follow.
        LEManager::UseAssets(std::make_shared<FolderLanguageAssets>(kCallFixtures + "/Languages"));
        ASSERT_EQ(LoadFixture("c_fixture"), "");
    }
    void TearDown() override {
        LEManager::UseAssets(std::make_shared<FolderLanguageAssets>(std::string(CONTROLROOM_DATA_DIR) + "/Languages"));
        CallsTest::TearDown();
    }
    void SwitchTo(const std::string& code) {
        LEManager::SetCurrentLocSet(code);
        // The switch is given a few frames to finish. The assert stops a test from going on to
        // compare texts of the previous language.
        RunFrames(3);
        ASSERT_EQ(LEManager::CurrentLocSet(), code);
    }
    // Returns a reference into the dialog held by the scheduler. Having no null to return, it
    // throws on an unknown id.
    const IncidentDialogOptionTemplate& Option(const std::string& id) {
        for (const auto& o : scheduler->allConversations.at("c_fixture")->dialog->options)
            if (o->id == id) return *o;
        throw std::runtime_error("no option " + id);
    }
};

TEST_F(ConversationLanguageTest, EnglishIsTheFilesTextOtherLanguagesTheirKey) {
    SwitchTo("en");
    EXPECT_EQ(Conversation::GetTextForElem(Option("1"), "c_fixture"), "112, what is your emergency?")
        << "\"en\" takes texten though the key exists";

    SwitchTo("pl-PL");
    EXPECT_EQ(Conversation::GetTextForElem(Option("1"), "c_fixture"), "112, co się stało?");
    log.Clear();
    // Option 2 has no Polish text under its key, so the English text is used and a warning names
    // the key.
    EXPECT_EQ(Conversation::GetTextForElem(Option("2"), "c_fixture"), "Help! {Calm down}");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "empty string for key: incident.c_fixture.dialog.2"));
    // With neither a translation nor a text of its own, the option gives the fixed "(not set)".
    IncidentDialogOptionTemplate bare;
    bare.id = "9";
    EXPECT_EQ(Conversation::GetTextForElem(bare, "c_fixture"), "(not set)");
}

}  // namespace
