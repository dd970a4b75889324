#pragma once
// A call's "quitduty" action: the clock stops while the player is asked on
// the duty screen whether to end the duty now. "Yes" ends it early with every
// open incident ignored, but not as a lost game; "No" plays on.
#include "incidents/live/LiveIncidentSeams.h"

class QuitDutyDialog : public IQuitDutyDialog {
public:
    // Does nothing without a duty interface to ask over (the clock is left
    // running, as nobody could answer).
    void AskQuitDuty() override;
};
