#pragma once
// The census runs' player's wait for a screen, shared by the parts that wait.
#include <memory>
#include <string>

#include "devtools/testplayer/Player.h"
#include "devtools/testplayer/PlayerSupport.h"
#include "engine/core/Routine.h"

namespace testplayer {

// Waits until `ready` holds, answering pop-up questions meanwhile; false
// (and the run stopped) when it never does.
template <class Ready>
engine::Routine Player::WaitFor(const char* what, Ready ready, std::shared_ptr<bool> ok) {
    for (int frame = 0; frame < kMaxWaitFrames; ++frame) {
        if (ready()) {
            *ok = true;
            co_return;
        }
        if (TutorialAsks()) {
            co_yield PlayTutorialStep();
            continue;
        }
        if (frame % 30 == 29 && !TutorialHoldsPlay()) AnswerPopUp();
        co_yield nullptr;
    }
    *ok = false;
    Fail(std::string("waited in vain for ") + what);
}

}  // namespace testplayer
