#pragma once
// The fixed management scripts: a squad built by hand, a ready-made squad
// bought, a squad deployed on the map, the tour of the info panels, the
// districts button for dispatchers, the button that starts the duty and the
// end-of-duty summary.
#include <memory>
#include <string>
#include <vector>

#include "model/catalogue/ManagementObject.h"
#include "ui/tutorials/lessons/FixedTutorial.h"

class LevelData;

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

class TutorialManagement : public FixedTutorial {
public:
    using ObjectType = ManagementObject::ObjectType;
    TutorialManagement();
    void TaskStarted() override;
    TaskRoutine Execute() override;

    // The reserve gets something to assign: a vehicle of the service when it
    // holds no vehicle, a member of it when it holds no member.
    static void CheckVehicleFromGarage(LevelData& game, ObjectType type);
    static void AddMemberToReserve(LevelData& game, ObjectType type);

    ObjectType newSquadType = ObjectType::POLICE;
    // The label of the squad made in the tutorial.
    std::weak_ptr<engine::Widget> createdSquadPanel;

private:
    TaskRoutine ManagementBeginning();
    TaskRoutine CreateNewSquad();
    TaskRoutine AssignVehicle();
    TaskRoutine AssignMember();
    TaskRoutine FinishTeamEdit();
    // A reserve row framed until the confirm, then its button until pressed.
    TaskRoutine FrameRowThenPress(std::shared_ptr<engine::Widget> row, std::shared_ptr<engine::Button> button,
                                  std::string frameOption, std::string pressOption, std::string missing);
};

class TutorialPredefinedSquads : public FixedTutorial {
public:
    TutorialPredefinedSquads();
    TaskRoutine Execute() override;
};

class TutorialDeployment : public FixedTutorial {
public:
    TutorialDeployment();
    void TaskStarted() override;
    TaskRoutine Execute() override;
    void AssignMapGrid();
    // The selected units go to the map point under the pointer.
    static void MoveSelectedUnits();
    engine::Handle<engine::GameObject> mapGrid;

private:
    TaskRoutine DeployUnit();
};

class TutorialSummary : public FixedTutorial {
public:
    TutorialSummary();
    void TaskStarted() override;
    TaskRoutine Execute() override;
    // A member event for the list to show when the duty left none.
    static void EnsureMemberEvent(LevelData& game);
};
