#pragma once
// One change of the player's reputation and why it happened; the facade's
// reputation event carries it, so its listeners need not see the game state.
#include <cstdint>
#include <string>

class ReputationInfo {
public:
    enum class Reason : int32_t { debug = 0, ignoreCall = 1, finishScene = 2, army = 3 };

    float changeReputation = 0;
    Reason reason = Reason::debug;
    std::string sceneTitle;
};
const char* ReasonName(ReputationInfo::Reason reason);
