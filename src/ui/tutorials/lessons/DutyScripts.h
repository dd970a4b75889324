#pragma once
// The fixed duty scripts: the guided first duty with the on-site view it
// nests, the call, and the fire, evacuation, search and shoot-out that are
// already on the map when they start.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Math.h"
#include "ui/tutorials/lessons/FixedTutorial.h"

class Conversation;
class Incident;
class Scene;
class Unit;
class ISquadUnit;

// Every fixed duty script, as the manager's list holds them.
std::vector<std::shared_ptr<GenericTutorial>> MakeFixedDutyTutorials();

class TutorialDuty : public FixedTutorial {
public:
    TutorialDuty();
    void TaskStarted() override;
    TaskRoutine Execute() override;
    void Abort() override {
        FinishTutorial();
        tutorialIncident = {};
        unitObject = {};
    }
    void TaskEnded() override;

    // The nearest police unit (its road attachment to the point); the
    // earlier in the list on equal distances.
    static Unit* GetUnit(engine::Vector3 position);
    void MoveUnitToScene(const std::vector<ISquadUnit*>& units, Scene& marker);
    void PlayerClickedOk() { playerClickedOnTimeSpeed = true; }
    void FinishTutorial();

    // The spawned incident's object.
    engine::Handle<engine::GameObject> tutorialIncident;
    // The unit told to go, held by its object (the unit is found on it).
    engine::Handle<engine::GameObject> unitObject;
    // The tutorial incident's first marker.
    engine::Handle<engine::GameObject> markerObject;
    void SetUnit(Unit* u);
    Unit* Sent() const;
    bool ChooseUnitToSend();
    // The sent unit's map icon (its tag's vehicle background; a unit is sent),
    // and whether there is one and it is on site.
    engine::GameObject* SentIcon() const;
    bool SentOnsite() const;
    // Selects the sent unit, or sends it to the marker; nothing without one.
    void SelectSent();
    void SendSentTo(Scene& marker);
    bool lastSceneMergeState = false;
    bool playerClickedOnTimeSpeed = false;

private:
    bool mergeStored_ = false;
    // Other calls wait until the guided duty rings its own.
    engine::Subscription holdCalls_;
};

class TutorialOnsite : public FixedTutorial {
public:
    TutorialOnsite();
    void TaskStarted() override;
    TaskRoutine Execute() override;
    void Abort() override { ClearHighlight(); }
    void TaskEnded() override;

private:
    bool panelHidden_ = false;
};

class TutorialCall : public FixedTutorial {
public:
    TutorialCall();
    void TaskStarted() override;
    TaskRoutine Execute() override;
    void Abort() override { FinishTutorial(); }
    void TaskEnded() override;
    void FinishTutorial();

    std::shared_ptr<Conversation> tutorialConversation;

private:
    engine::Routine WaitUntilConversationRolling();
    engine::RoutineHandle watcher_;
    // Where the incident panel lives in normal play.
    engine::Widget* homeParent_ = nullptr;
    std::shared_ptr<engine::Button> firstOption_;
};

class TutorialFire : public FixedTutorial {
public:
    TutorialFire();
    void TaskStarted() override;
    TaskRoutine Execute() override;
    void Abort() override { FinishFireTutorial(); }
    void TaskEnded() override;
    void FinishFireTutorial();
    engine::Routine WaitForFireSpread();

private:
    engine::RoutineHandle shaping_;
};

class TutorialFireEvacuation : public FixedTutorial {
public:
    TutorialFireEvacuation();
    TaskRoutine Execute() override;
    void Abort() override { ClearHighlight(); }
    void TaskEnded() override;
    engine::Handle<engine::GameObject> markerObject;
};

class TutorialSearch : public FixedTutorial {
public:
    TutorialSearch();
    TaskRoutine Execute() override;
    void Abort() override;
    // The camera height over the search: the setting when above -1, else
    // from the scene's search area.
    static float CameraHeight(float zoomSetting, float searchArea);
    static Scene* SearchScene();
};

class TutorialShootout : public FixedTutorial {
public:
    TutorialShootout();
    void TaskStarted() override;
    TaskRoutine Execute() override;
    void Abort() override { FinishTutorial(); }
    void TaskEnded() override;
    void FinishTutorial();
    // The first live incident whose first scene has two or more dangerous suspects.
    static Scene* ShootoutScene();
    engine::Handle<engine::GameObject> markerObject;
};
