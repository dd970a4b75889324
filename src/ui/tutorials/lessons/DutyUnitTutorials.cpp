/*
 * Teaches the player about a selected unit by framing its map label until it is pressed. The
 * condition check and Execute share highlightedUnit: it is empty at first, so any selected unit
 * will do, and once Execute has stored a unit the lesson holds only while that one stays first in
 * the selection.
 */
#include "ui/tutorials/lessons/DutyTutorials.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "model/duty/GameManager.h"
#include "model/squads/ISquadUnit.h"
#include "units/tags/UnitTag.h"
#include "units/unit/Unit.h"
#include "ui/tutorials/manager/TutorialManager.h"
#include "ui/tutorials/steps/TutorialSteps.h"

using Slot = TutorialPanelScreenPositions;
using TM = TutorialManager;

// The selected unit: its map label pulses until the player presses it. Apart
// from the other duty tutorials: only it reads a map unit's label.

TutorialV2UnitSelected::TutorialV2UnitSelected() : TutorialV2(TM::TUTORIAL_V2_UNIT_SELECTED) {}

namespace {
// The squad interface knows nothing of game objects, so this casts across to the component side of
// the same object. A null unit, or one that is no component, gives null.
engine::GameObject* ObjectOf(ISquadUnit* unit) {
    auto* component = dynamic_cast<engine::Component*>(unit);
    return component ? component->gameObject() : nullptr;
}
}  // namespace

bool TutorialV2UnitSelected::CheckExecutionConditions() {
    GameManager* duty = GameManager::instance();
    std::vector<ISquadUnit*> selected = duty ? duty->SelectedUnits() : std::vector<ISquadUnit*>{};
    if (selected.empty()) return false;
    // Compares game objects, not interface pointers, because the handle stores the object.
    // Selecting another unit instead makes the condition fail.
    if (highlightedUnit && highlightedUnit.Get() != ObjectOf(selected.front())) return false;
    return true;
}

void TutorialV2UnitSelected::PreStart() {
    // Ends whatever tutorial is running, so that two do not compete for the panel.
    if (TutorialManager* manager = TutorialManager::instance()) manager->AbortTutorial();
}

TaskRoutine TutorialV2UnitSelected::Execute() {
    Pause();
    Text("", Slot::TOP_LEFT);
    GameManager* duty = GameManager::instance();
    std::vector<ISquadUnit*> selected = duty ? duty->SelectedUnits() : std::vector<ISquadUnit*>{};
    engine::GameObject* object = selected.empty() ? nullptr : ObjectOf(selected.front());
    if (!object) {
        engine::Log::Error(fmt::format("Tutorial error - no units selected in {0}", Id()));
        co_return;
    }
    highlightedUnit = engine::Handle<engine::GameObject>(object);
    TutorialManager* manager = TutorialManager::instance();
    if (!manager) co_return;
    ISquadUnit* unit = selected.front();
    // The background of the unit's map label, else the unit itself.
    engine::GameObject* target = object;
    // The cast fails for squad units that are not map units, and a tag or its background may be
    // missing; the target then stays the unit's own object.
    if (auto* mapUnit = dynamic_cast<Unit*>(unit))
        if (UnitTag* tag = mapUnit->Tag(); tag && tag->vehicleBackground && tag->vehicleBackground->gameObject())
            target = tag->vehicleBackground->gameObject();
    // Sets the text a second time, now placed to suit the target's position.
    Text("", manager->GetPositionForTutorialWindow(Slot::TOP_LEFT, target->transform()->position()));
    engine::Handle<engine::GameObject> held = highlightedUnit;
    // Selecting an already selected unit in duty deselects it.
    auto select = [held, unit] {
        // The raw unit pointer is used only while the handle to its object is still filled, so a
        // unit removed during the step is not touched.
        if (GameManager* g = GameManager::instance(); g && held) g->SelectUnit(unit, false, false);
    };
    co_yield manager->FocusOnMapElement(engine::Handle<engine::GameObject>(target), 0, select, true);
}
