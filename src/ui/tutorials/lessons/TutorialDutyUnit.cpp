#include "ui/tutorials/lessons/DutyScripts.h"

// The guided first duty's unit: the police unit it picks and what it asks of it.
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "incidents/live/Scene.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/squads/Squad.h"
#include "ui/tutorials/lessons/DutyScriptSteps.h"
#include "units/spawn/DutySquads.h"
#include "units/tags/UnitTag.h"
#include "units/unit/Unit.h"

using namespace DutyScriptSteps;

Unit* TutorialDuty::GetUnit(engine::Vector3 position) {
    Unit* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (Unit* u : DutySquads::Current().UnitList()) {
        if (!u || !u->squad || u->squad->Type() != ManagementObject::ObjectType::POLICE) continue;
        const float d = engine::Vector3::Distance(u->AttachedToNode(), position);
        if (d < bestDistance) {
            bestDistance = d;
            best = u;
        }
    }
    return best;
}

void TutorialDuty::SetUnit(Unit* u) { unitObject = Hold(u); }

Unit* TutorialDuty::Sent() const { return unitObject ? unitObject->GetComponent<Unit>() : nullptr; }

void TutorialDuty::MoveUnitToScene(const std::vector<ISquadUnit*>& units, Scene& marker) {
    TimeController::UnPauseGame();
    if (GameManager* duty = GameManager::instance()) duty->MoveUnitsToScene(units, marker, "aar_squad_order_solve", "", true);
}

// The nearest police unit to the tutorial's scene, the one the player sends;
// false (with a warning) when there is none whose tag can be framed.
bool TutorialDuty::ChooseUnitToSend() {
    SetUnit(SceneOn(markerObject) ? GetUnit(SceneOn(markerObject)->GetPosition()) : nullptr);
    if (Sent() && Sent()->Tag() && Sent()->Tag()->vehicleBackground) return true;
    engine::Log::Warning("Tutorial duty: no police unit to send");
    return false;
}

engine::GameObject* TutorialDuty::SentIcon() const { return Sent()->Tag()->vehicleBackground->gameObject(); }

bool TutorialDuty::SentOnsite() const { return Sent() && Sent()->atOnsite; }

void TutorialDuty::SelectSent() {
    if (GameManager* duty = GameManager::instance(); duty && Sent()) duty->SelectUnit(Sent(), false, false);
}

void TutorialDuty::SendSentTo(Scene& marker) {
    if (Unit* unit = Sent()) MoveUnitToScene({unit}, marker);
}
