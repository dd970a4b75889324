#pragma once
// An event's packaged call as the event plays it, and the check that a line
// the event plans an answer for offers exactly the event's outcomes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calls/conversation/Conversation.h"
#include "calls/scheduler/CallServices.h"
#include "foundation/expressions/QuorvaneExpressions.h"
#include "model/story/ScenarioConversations.h"

// The call of the packaged data folder, built; null (and a failure) when it
// does not load.
inline std::shared_ptr<Conversation> LoadPackagedCall(const std::string& callId) {
    ScenarioConversations scheduler(QuorvaneExpressions::EMPTY_FUNC_LIB());
    const std::string error =
        scheduler.TryToLoadConversation(callId, std::string(CONTROLROOM_DATA_DIR) + "/Calls/" + callId + "/", false);
    EXPECT_EQ(error, "") << callId;
    if (!error.empty()) return nullptr;
    std::shared_ptr<Conversation> call = ICallIncidentBuilder::BuildConversationNow(
        *scheduler.allConversations.at(callId), QuorvaneExpressions::EMPTY_FUNC_LIB());
    EXPECT_TRUE(call) << callId;
    return call;
}

// The operator's line offers these caller lines, in order, each leading on.
inline void ExpectLineOffers(Conversation& call, const std::string& line, const std::vector<std::string>& outcomes) {
    ConversationElement* asked = call.GetElementByID(line, false);
    ASSERT_TRUE(asked) << "the planned line " << line;
    EXPECT_EQ(asked->speakerType, ConversationElement::SpeakerType::OPERATOR) << line;
    std::vector<std::string> offered;
    for (const ConversationElement* answer : asked->answers) {
        offered.push_back(answer->id);
        EXPECT_EQ(answer->speakerType, ConversationElement::SpeakerType::CALLLER) << answer->id;
        EXPECT_FALSE(answer->answers.empty()) << answer->id << " leads nowhere";
    }
    EXPECT_EQ(offered, outcomes) << line;
}
