// Printing lines into the transcript: the layout, the caller's colour, the
// typing pace against the voice clip and its time marks, and the texts of
// marks, placeholders, distances and button labels.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "calls/window/CallLineText.h"
#include "engine/audio/AudioClip.h"
#include "tests/calls/window/CallWindowTestSupport.h"

using engine::LogLevel;
using Speaker = ConversationElement::SpeakerType;

// Plays a call through one chosen answer and compares the complete transcript, so the order of the
// lines, their colours and their line breaks are checked together.
TEST_F(CallWindowTest, TheTranscriptOfAWholeCallIsLaidOutLineByLine) {
    // 1 (operator), 2 (caller), then the player asks about injuries: 4, the
    // caller's 6, the redirected 7, then 3 alone, the caller's 5 locates, and
    // the operator's end hangs up.
    PickUpAndWaitForAnswer("c_window");
    Answer("4")->Press();
    // The limit counts frames, 60 to the second, so the call has 30 seconds to play itself out.
    ASSERT_TRUE(RunUntilLog("CALL ENDED", 60 * 30));
    const std::string caller = "<color=#00C7A6>";
    // A caller's line closes its colour tag after the line break, operator lines carry no tag, and
    // the redirected operator's line opens with an extra break that leaves a blank line. The end
    // text has no break of its own.
    const std::string expected = "- 112, what is your emergency?\n" + caller + "- There is a fire!\n</color>" +
                                 "- Is anyone hurt?\n" + caller + "- No, nobody.\n</color>" +
                                 "\n- Fire brigade here.\n" + "- Where are you?\n" + caller +
                                 "- By the harbour.\n</color>" + "- Help is coming.\n" + "CONVERSATION ENDED";
    EXPECT_EQ(window->wholeDialogue, expected);
    EXPECT_EQ(window->dialogueText->text, expected);
}

// Puts a hand-made call straight into the window as the current one, skipping ringing and pick-up,
// so that a test can time PrintText alone.
class CallTypingTest : public CallWindowTest {
protected:
    void SetUp() override {
        CallWindowTest::SetUp();
        call = std::make_shared<Conversation>("c_typing");
        // Typing stands still while a call is held, so the call has to be rolling before anything
        // is printed.
        call->rolling = true;
        line = call->GetElementByID("1", true);
        line->text = "x";
        window->currentConv = call;
        window->currentConvEle = line;
    }
    // The line has been printed when its text joins the call progress.
    bool Finished() const { return !window->callProgress.empty(); }
    std::shared_ptr<Conversation> call;
    ConversationElement* line = nullptr;
};

TEST_F(CallTypingTest, FortyCharactersOverATwoSecondClipTypeAtAboutAFiftiethThenWaitForTheClip) {
    // "-" + 38 characters + "\n" laid out: 40 characters.
    const std::string text(38, 'a');
    auto clip = engine::AudioClip::CreateSilent("voice", 2.0f);
    window->dialogueAudioSource.clip = clip;
    // The voice starts a second late and so outlasts the typing, which makes the wait for the clip
    // visible in the timing.
    window->dialogueAudioSource.PlayDelayed(1.0f);  // the voice ends at 3 s
    const double start = engine::Time::timeAsDouble();
    window->PrintText(text, Speaker::OPERATOR, clip, false);
    // The first character shows at once, so the eleventh comes after ten steps: 10 x 2 s / 40 =
    // 0.5 s.
    ASSERT_TRUE(RunUntil([&] { return window->dialogueText->text.size() >= 11; }));
    const double tenth = engine::Time::timeAsDouble() - start;
    ASSERT_TRUE(RunUntil([&] { return window->dialogueText->text.size() == 40; }));
    const double all = engine::Time::timeAsDouble() - start;
    EXPECT_NEAR(tenth, 0.5, 0.05);
    // The fortieth character follows 39 steps of 0.05 s, which is 1.95 s and not the full 2.
    EXPECT_NEAR(all, 1.95, 0.06);
    ASSERT_TRUE(RunUntil([&] { return Finished(); }, 600));
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, 3.0, 0.05) << "waits for the clip's end";

    // Without the voice still playing, the pause after the last character is 7 characters' time.
    window->callProgress.clear();
    window->dialogueAudioSource.Stop();
    const double again = engine::Time::timeAsDouble();
    window->PrintText(text, Speaker::OPERATOR, clip, false);
    ASSERT_TRUE(RunUntil([&] { return Finished(); }, 600));
    // Seven characters at 0.05 s make the pause of 0.35 s, so the line is done after about 2.3 s.
    EXPECT_NEAR(engine::Time::timeAsDouble() - again, 1.95 + 0.35, 0.06);
}

// The mark says when the first part must be complete: it types from 0 to 1.5 s, and the second
// part takes the rest of the clip up to 3 s.
TEST_F(CallTypingTest, AMarkOfOneAndAHalfSecondsSplitsATypingOfThreeSeconds) {
    auto clip = engine::AudioClip::CreateSilent("voice", 3.0f);
    const double start = engine::Time::timeAsDouble();
    window->PrintText("first part[[1.5]] second part", Speaker::CALLLER, clip, false);
    ASSERT_TRUE(RunUntil([&] { return engine::Time::timeAsDouble() - start >= 1.0; }));
    EXPECT_EQ(window->dialogueText->text.find("second"), std::string::npos);
    ASSERT_TRUE(RunUntil([&] { return engine::Time::timeAsDouble() - start >= 1.55; }));
    // The colour tag is closed right behind the last visible character, so the half-typed line is
    // already well formed.
    EXPECT_NE(window->dialogueText->text.find("-first part</color>"), std::string::npos)
        << window->dialogueText->text;
    // The line break is the last character typed, so finding it before the closing tag means the
    // whole line is out.
    ASSERT_TRUE(RunUntil([&] { return window->dialogueText->text.find("second part\n</color>") != std::string::npos; }));
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, 3.0, 0.05);
}

TEST_F(CallTypingTest, SkippingSpeedsTheLineUpAndTheNextLineStartsAtSpeedOne) {
    const std::string text(59, 'a');  // 60 characters at 0.03 s: 1.8 s
    const double start = engine::Time::timeAsDouble();
    window->PrintText(text, Speaker::OPERATOR, nullptr, false);
    // The line must already be typing when the skip comes.
    RunFrames(2);
    window->SkipPrintingText();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "SkipDialogText"));
    EXPECT_EQ(window->dialogueAudioSource.pitch(), 4);
    ASSERT_TRUE(RunUntil([&] { return Finished(); }, 600));
    // Unskipped, the typing alone takes 1.8 s, so staying below 1.3 s shows that the skip sped it
    // up.
    EXPECT_LT(engine::Time::timeAsDouble() - start, 1.3);
    window->PrintText(text, Speaker::OPERATOR, nullptr, false);
    // Read before another frame runs: PrintText itself puts the speed back to 1, so a skip lasts
    // for one line.
    EXPECT_EQ(window->multiPlayerTextPrint, 1);
}

// A bad mark fails the whole line: the split returns nothing, not the parts read so far, and logs
// an error that tells the kind of failure. An empty mark is reported with the text behind it, an
// unreadable one with its value, and a mark with nothing after it has a message of its own.
TEST(CallLineText, TimeMarksSplitTheLineOrFailWithTheirMessage) {
    engine::LogCapture log;
    struct Case {
        const char* line;
        bool ok;
        const char* message;
    } kCases[] = {
        {"-a[[1.5]]b\n", true, ""},
        {"-a[[]]b\n", false, "trying4 parse time fail t=b\n"},
        {"-a[[x1]]b\n", false, "trying2 parse time fail at value: x1"},
        {"-a[[1,5]]b\n", false, "trying2 parse time fail at value: 1,5"},
        {"-a[[1.5]]", false, "trying3 parse time fail"},
    };
    for (const Case& c : kCases) {
        // Each row must find its own message, not one logged by an earlier row.
        log.Clear();
        auto segments = CallLineText::SplitTimeMarks(c.line, 3);
        EXPECT_EQ(segments.has_value(), c.ok) << c.line;
        if (!c.ok) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.line;
        }
    }
    // Times are the moments at which the parts end, not their lengths: the marks give 1.5 and 2,
    // and the last part ends at the total of 3 passed in.
    auto segments = CallLineText::SplitTimeMarks("-a[[1.5]]b[[2]]c\n", 3);
    ASSERT_TRUE(segments);
    ASSERT_EQ(segments->size(), 3u);
    EXPECT_EQ((*segments)[0].text, "-a");
    EXPECT_FLOAT_EQ((*segments)[0].time, 1.5f);
    EXPECT_EQ((*segments)[2].text, "c\n");
    EXPECT_FLOAT_EQ((*segments)[2].time, 3.0f);
}

namespace {
// A number format with a decimal comma, as some players' machines have.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};
}  // namespace

TEST(CallLineText, MarksAreReadWithADecimalPointWhateverTheLocale) {
    // The locale takes ownership of the new facet. A locale built this way has no name, so making
    // it global leaves the C library's locale alone, which is why that one is set separately.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const char* c = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because a later setlocale call may overwrite the text the pointer
    // refers to.
    const std::string savedC = c ? c : "C";
    // On a machine without this locale the call fails and changes nothing; the C++ locale still
    // has its decimal comma.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // where the machine has it
    auto segments = CallLineText::SplitTimeMarks("-a[[1.5]]b\n", 3);
    auto comma = CallLineText::SplitTimeMarks("-a[[1,5]]b\n", 3);
    // Both locales are put back before the assertions, since a failing ASSERT leaves the test at
    // once.
    std::setlocale(LC_NUMERIC, savedC.c_str());
    std::locale::global(before);
    ASSERT_TRUE(segments);
    EXPECT_FLOAT_EQ((*segments)[0].time, 1.5f);
    EXPECT_FALSE(comma) << "a decimal comma is not a time mark";
}

TEST_F(CallWindowTest, PlaceholdersAndCoastDistancesAreFilledAtPrintTime) {
    struct Case {
        std::optional<float> meters;
        const char* shown;
    } kCases[] = {{1500.0f, "1 km"}, {999.0f, "999 m"}, {2999.5f, "2 km"}, {std::nullopt, "100 m"}};
    // Distances are cut down, not rounded: 1500 m gives 1 km and 2999.5 m gives 2 km. Below 1000
    // they stay in metres, and a missing distance reads as 100 m.
    for (const Case& c : kCases)
        EXPECT_EQ(CallLineText::ReplacePlaceholders("at [[coast_distance]]", "", c.meters), std::string("at ") + c.shown);
    EXPECT_EQ(CallLineText::ReplacePlaceholders("at [[Address]]!", "Rue Grimaldi", std::nullopt), "at Rue Grimaldi!");
    // The mark is recognised whatever its case, and an empty address leaves four dots instead of a
    // gap.
    EXPECT_EQ(CallLineText::ReplacePlaceholders("at [[ADDRESS]]!", "", std::nullopt), "at ....!");
}

TEST(CallLineText, LongButtonLabelsAreCutAtTheirLastDelimiterFromSeventyOn) {
    const std::string hundred(100, 'a');
    // Exactly 100 characters still pass uncut; the labels that follow have 101.
    EXPECT_EQ(CallLineText::CutButtonLabel(hundred), hundred);
    std::string withBlank = std::string(80, 'a') + " " + std::string(20, 'b');  // 101 characters
    // The delimiter at the cut is dropped: the blank at position 80 goes and 80 characters stay.
    EXPECT_EQ(CallLineText::CutButtonLabel(withBlank), std::string(80, 'a') + "[...]");
    // Delimiters stand at 75 and 86. The last one wins, so the comma is kept inside the label and
    // the full stop goes.
    std::string comma = std::string(75, 'a') + "," + std::string(10, 'b') + "." + std::string(14, 'c');
    EXPECT_EQ(CallLineText::CutButtonLabel(comma), std::string(75, 'a') + "," + std::string(10, 'b') + "[...]");
    std::string early = std::string(10, 'a') + " " + std::string(90, 'b');  // blank before position 70
    // The blank at 10 comes too early to cut there, so the label is cut hard after 69 characters.
    EXPECT_EQ(CallLineText::CutButtonLabel(early), early.substr(0, 69) + "[...]");
}

TEST_F(CallTypingTest, QuickQuotesShowACallerLineAtOnceAndDoNotWaitForTheVoice) {
    // The setting lives in one shared instance, so the test turns it off again at its end for the
    // tests that time a caller's typing.
    Config::instance().playerConfig.quickQuotes = true;
    auto clip = engine::AudioClip::CreateSilent("voice", 5.0f);
    window->dialogueAudioSource.clip = clip;
    window->dialogueAudioSource.Play();
    const double start = engine::Time::timeAsDouble();
    window->PrintText("Come quickly", Speaker::CALLLER, clip, false);
    // No frame has run yet, so the text is put up by PrintText itself.
    EXPECT_EQ(window->dialogueText->text, "<color=#00C7A6>-Come quickly</color>") << "all but the line break at once";
    ASSERT_TRUE(RunUntil([&] { return Finished(); }, 600));
    EXPECT_LT(engine::Time::timeAsDouble() - start, 4.0) << "the next line does not wait for the 5 s voice";
    Config::instance().playerConfig.quickQuotes = false;
}
