// The walk through a picked-up call: the caller's answers drawn by weight or
// by plan, the operator's answers as buttons (or chosen alone), reminders and
// the timeout, "onarrive", and the content errors.
#include <gtest/gtest.h>

#include "tests/calls/window/CallWindowTestSupport.h"

using engine::LogLevel;
using Speaker = ConversationElement::SpeakerType;

namespace {

// A call graph made in code: the operator's line "1" with the given caller answers.
struct Graph {
    // Owns the lines; the raw pointers that Line returns are valid only while this call lives.
    std::shared_ptr<Conversation> call = std::make_shared<Conversation>("c_graph");
    // The call starts empty, so passing true has to make GetElementByID supply a new element for
    // an unknown id. Asking again for the same id would change the existing line.
    ConversationElement* Line(const std::string& id, Speaker speaker, float weight = 1) {
        ConversationElement* line = call->GetElementByID(id, true);
        line->speakerType = speaker;
        line->chanceToPlay = weight;
        line->text = "Line " + id;
        return line;
    }
};

}  // namespace

class CallWalkTest : public CallWindowTest {
protected:
    // The window in test mode on the graph, the operator's line said.
    void Talk(Graph& graph, ConversationElement* from) {
        // Sets by hand the state that picking up a call would leave behind, so a graph can be
        // walked without ringing or loading. It has to be repeated before each step, because a
        // step moves currentConvEle.
        window->test = true;
        window->currentConv = graph.call;
        graph.call->rolling = true;
        window->currentConvEle = from;
    }
};

TEST_F(CallWalkTest, CallerAnswersOfWeightsOneAndThreeAreDrawnAboutOneInFour) {
    Graph graph;
    ConversationElement* op = graph.Line("1", Speaker::OPERATOR);
    ConversationElement* rare = graph.Line("rare", Speaker::CALLLER, 1);
    ConversationElement* common = graph.Line("common", Speaker::CALLLER, 3);
    op->answers = {rare, common};
    int rareCount = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        Talk(graph, op);
        window->GetNextConversationElement();
        if (window->currentConvEle == rare) ++rareCount;
    }
    // The chance is 1 / (1 + 3) = 0.25. Over 4000 draws the standard deviation is about 0.007, so
    // a margin of 0.03 is more than four of them and a chance failure is very rare.
    EXPECT_NEAR(static_cast<double>(rareCount) / draws, 0.25, 0.03);
    // Two caller answers open at once are drawn by weight and still reported as a content error.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "More than one active option [rare, common] after operator conversation "
                                              "element <color=red>1</color>"));
}

TEST_F(CallWalkTest, APlanNamingAnAnswerInAnotherCaseWinsAndZeroesTheOthersForGood) {
    Graph graph;
    ConversationElement* op = graph.Line("1", Speaker::OPERATOR);
    ConversationElement* first = graph.Line("first", Speaker::CALLLER, 5);
    ConversationElement* planned = graph.Line("Second", Speaker::CALLLER, 0.001f);
    // By weight alone the planned line would come up about once in 5000 draws, so twenty hits in a
    // row can only be the plan's doing.
    op->answers = {first, planned};
    window->AddPlanedAnswerForTest("1", "SECOND");
    for (int i = 0; i < 20; ++i) {
        Talk(graph, op);
        window->GetNextConversationElement();
        ASSERT_EQ(window->currentConvEle, planned);
    }
    // The plan works by changing the graph itself: the weight of 5 is gone for later walks as
    // well.
    EXPECT_EQ(first->chanceToPlay, 0);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "More than one active option")) << "a plan in force is no content error";

    // A plan naming none of the answers is ignored.
    window->planedAnswered = {{"1", "nobody"}};
    // The plan left this weight at 0, so it is set again, and the other goes to 0 to make the draw
    // certain.
    first->chanceToPlay = 1;
    planned->chanceToPlay = 0;
    Talk(graph, op);
    window->GetNextConversationElement();
    EXPECT_EQ(window->currentConvEle, first);
}

TEST_F(CallWalkTest, AnOperatorLineWhoseAnswersAreAllInactiveIsAContentErrorAndTheOperatorGoesOn) {
    Graph graph;
    ConversationElement* op = graph.Line("1", Speaker::OPERATOR);
    ConversationElement* said = graph.Line("said", Speaker::CALLLER);
    // A line that was already said no longer counts as an answer. Both the caller's and the
    // operator's line are marked, so nothing is left to choose.
    said->wasClicked = true;
    op->answers = {said};
    ConversationElement* next = graph.Line("next", Speaker::OPERATOR);
    op->answers.push_back(next);
    next->wasClicked = true;
    Talk(graph, op);
    window->GetNextConversationElement();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Never end call pls fix xml"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No options to use, but still no end in conversation!"));
}

TEST_F(CallWalkTest, ACallerLineWithOneOperatorAnswerIsAnsweredWithoutButtons) {
    Graph graph;
    ConversationElement* caller = graph.Line("2", Speaker::CALLLER);
    ConversationElement* only = graph.Line("only", Speaker::OPERATOR);
    caller->answers = {only};
    Talk(graph, caller);
    // One step goes straight through to the operator's line: no button is made and the window is
    // not left waiting.
    window->GetNextConversationElement();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Chosen option only in c_graph"));
    EXPECT_EQ(window->currentConvEle, only);
    EXPECT_FALSE(window->WaitingForAnswer());
    EXPECT_EQ(window->dialogueOptions->childCount(), 0);
}

TEST_F(CallWalkTest, AnswerButtonsAreNamedAfterTheirLinesAndAClickSaysTheLine) {
    PickUpAndWaitForAnswer("c_window");
    EXPECT_EQ(OfferedAnswers(), (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(Answer("3")->text->text, "Ask where");
    // Pressing one button takes the other away too, so an answer can be given only once.
    Answer("4")->Press();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Chosen option 4 in c_window"));
    EXPECT_EQ(window->currentConvEle->id, "4");
    EXPECT_TRUE(OfferedAnswers().empty());
    EXPECT_FALSE(window->WaitingForAnswer());
}

TEST_F(CallWalkTest, RemindersComeAtSixAndTwelveSecondsAndTheCallTimesOutAtEighteen) {
    PickUpAndWaitForAnswer("c_window");
    const double asked = engine::Time::unscaledTimeAsDouble();
    // Runs the window until the text shows and returns the seconds since the question, not since
    // the last reminder. That is why the second call expects 12 and not 6, and why the calls must
    // stay in this order.
    auto at = [&](const std::string& text) {
        EXPECT_TRUE(RunUntil([&] { return window->dialogueText->text.find(text) != std::string::npos; }, 60 * 20))
            << text;
        return engine::Time::unscaledTimeAsDouble() - asked;
    };
    EXPECT_NEAR(at("- H"), 6.0, 0.2);
    EXPECT_NEAR(at("- An"), 12.0, 0.2);
    ASSERT_TRUE(RunUntilLog("call timeout", 60 * 10));
    EXPECT_NEAR(engine::Time::unscaledTimeAsDouble() - asked, 18.0, 0.2);
    // The timeout costs opinion exactly once.
    EXPECT_EQ(incidents.opinionEffects, std::vector<int>{-10});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "CALL ENDED"));
}

TEST_F(CallWalkTest, OnarriveIsChosenAsSoonAsAUnitHasReachedTheCaller) {
    PickUpAndWaitForAnswer("c_window");
    // Stands in for a unit's arrival. The single frame after it is enough for the window to pick
    // the option while it waits for an answer.
    window->CurrentConversation()->canTriggerOnArrive = true;
    RunFrames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Chosen option onarrive in c_window"));
    EXPECT_FALSE(window->WaitingForAnswer());
}

TEST_F(CallWalkTest, AnEndLineWithoutItsHangUpEndsTheCallWithAnError) {
    Graph graph;
    ConversationElement* end = graph.Line("end", Speaker::OPERATOR);
    Talk(graph, end);
    // The line has the id "end" but no action that hangs up, so finishing its text has to close
    // the call, which leaves no current conversation.
    window->PrintFinish(true, Speaker::OPERATOR);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Conversation should have been ended by 'end' element - ending NOW!"));
    EXPECT_EQ(window->CurrentConversation(), nullptr);
}

TEST_F(CallWalkTest, ReminderIdsCountFromTheSecond) {
    // 0 and 1 share the plain id; a number is appended from 2 on, so no "reminder1" is ever asked
    // for in these cases.
    EXPECT_EQ(CallWindow::GetReminderId(0), "reminder");
    EXPECT_EQ(CallWindow::GetReminderId(1), "reminder");
    EXPECT_EQ(CallWindow::GetReminderId(2), "reminder2");
    EXPECT_EQ(CallWindow::GetReminderId(3), "reminder3");
}
