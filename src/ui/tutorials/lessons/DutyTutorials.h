#pragma once
// The duty screen's tutorials: each explains one thing the first time the
// player meets it (a call ringing, a new incident, a selected unit, ...).
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "ui/tutorials/steps/TutorialV2.h"

class Scene;

// Every duty tutorial, as the manager's list holds them.
std::vector<std::shared_ptr<GenericTutorial>> MakeDutyTutorials();

// A text beside a highlighted button (the new-call or new-incident button)
// that the player must click; the clock stops meanwhile.
class ButtonFocusTutorial : public TutorialV2 {
public:
    enum class Which { NEW_CALL, NEW_INCIDENT };
    ButtonFocusTutorial(std::string id, Which which) : TutorialV2(std::move(id)), which_(which) {}
    bool CheckExecutionConditions() override;
    void PreStart() override;
    TaskRoutine Execute() override;

private:
    Which which_;
};

// A text that stays until the confirm or until the incident panel it
// explains goes away (after a short grace while it opens).
class PanelTextTutorial : public TutorialV2 {
public:
    enum class Which { END_CALL, INCIDENT_PANEL, ONSITE };
    PanelTextTutorial(std::string id, Which which) : TutorialV2(std::move(id)), which_(which) {}
    bool CheckExecutionConditions() override;
    TaskRoutine Execute() override;

private:
    Which which_;
};

class TutorialV2UnitSelected : public TutorialV2 {
public:
    TutorialV2UnitSelected();
    bool CheckExecutionConditions() override;
    void PreStart() override;
    TaskRoutine Execute() override;
    engine::Handle<engine::GameObject> highlightedUnit;
};

// The shoot-out start, the shoot-out help and the VIP convoy: the camera goes
// to the marker and a text beside it points at it.
class MarkerFocusTutorial : public TutorialV2 {
public:
    enum class Which { SHOOTOUT_START, SHOOTOUT_HELP, VIP };
    MarkerFocusTutorial(std::string id, Which which) : TutorialV2(std::move(id)), which_(which) {}
    bool CheckExecutionConditions() override;
    TaskRoutine Execute() override;
    engine::Handle<Scene> shooutoutScene;

private:
    Scene* FindMarker() const;
    Which which_;
};

class TutorialV2FireStart : public TutorialV2 {
public:
    TutorialV2FireStart();
    TaskRoutine Execute() override;
};

class TutorialSpeedMenu : public TutorialV2 {
public:
    TutorialSpeedMenu();
    bool CheckExecutionConditions() override;
    TaskRoutine Execute() override;
};
