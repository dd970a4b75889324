#pragma once
// The management screen's tutorials: the screen itself, the dispatchers, a
// new squad, the deployment tip before a duty, the info panels, the new
// districts after a promotion and the end-of-duty summary. None stops the clock.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/management/controller/ManagementTypes.h"
#include "ui/tutorials/steps/TutorialV2.h"

std::vector<std::shared_ptr<GenericTutorial>> MakeManagementTutorials();

class TutorialV2Management : public TutorialV2 {
public:
    TutorialV2Management();
    bool CheckExecutionConditions() override;
    TaskRoutine Execute() override;
    InfoType startingInfo = InfoType::NONE;
};

class TutorialV2DispatcherAssign : public TutorialV2 {
public:
    TutorialV2DispatcherAssign();
    bool CheckExecutionConditions() override;
    TaskRoutine Execute() override;
    InfoType startingInfo = InfoType::NONE;
};

class TutorialV2CreateUnit : public TutorialV2 {
public:
    TutorialV2CreateUnit();
    bool CheckExecutionConditions() override;
    void PreStart() override;
    TaskRoutine Execute() override;
    uint16_t skipCheck = 0;
};

class TutorialV2DeploymentTip : public TutorialV2 {
public:
    TutorialV2DeploymentTip();
    bool CheckExecutionConditions() override;
    void PreStart() override;
    TaskRoutine Execute() override;
    bool wasExecute = false;
};

class TutorialV2EndDuty : public TutorialV2 {
public:
    TutorialV2EndDuty();
    bool CheckExecutionConditions() override;
    TaskRoutine Execute() override;
    void TaskEnded() override;
};
