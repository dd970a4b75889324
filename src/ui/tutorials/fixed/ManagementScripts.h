#pragma once
// The fixed management scripts: the tour of the info panels, the districts
// button for dispatchers and the button that starts the duty.
#include <memory>
#include <vector>

#include "ui/tutorials/fixed/FixedTutorial.h"

std::vector<std::shared_ptr<GenericTutorial>> MakeFixedManagementTutorials();

class TutorialMissionMessage : public FixedTutorial {
public:
    TutorialMissionMessage();
    TaskRoutine Execute() override;
};

class TutorialDispatcher : public FixedTutorial {
public:
    TutorialDispatcher();
    TaskRoutine Execute() override;
};

class TutorialStartGame : public FixedTutorial {
public:
    TutorialStartGame();
    TaskRoutine Execute() override;
    void TaskEnded() override;
};
