// The duty controller's unit selection and control groups.
#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "mapdata/roads/PathLineFactory.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/input/IMapViewInput.h"
#include "model/input/InputServices.h"
#include "model/squads/ISquadUnit.h"
#include "model/squads/Squad.h"

using engine::Log;

namespace {

// The route lines belong to the unit's scene object.
const engine::GameObject* UnitObject(ISquadUnit* unit) {
    // Casts across to the engine's component base, as the two types are not related here. A null
    // unit, or one that is no component, gives nullptr, and the caller then highlights nothing.
    auto* component = dynamic_cast<engine::Component*>(unit);
    return component ? component->gameObject() : nullptr;
}

void ColourSelectedPath(ISquadUnit* unit) {
    PathLineHolder& lines = PathLineHolder::Current();
    // Resetting all lines first leaves the highlight on one unit at most. When several units are
    // added in turn, the one passed last keeps it.
    lines.ChangeAllPathColor(false);
    if (const engine::GameObject* object = UnitObject(unit)) lines.ChangePathColor(object, true);
}

}  // namespace

std::vector<ISquadUnit*> GameManager::SelectedUnits() {
    std::vector<ISquadUnit*> alive;
    // Reading the selection also prunes it: references that no longer resolve are erased here, so
    // the list can shrink and an index taken earlier may name another unit afterwards.
    std::erase_if(selectedUnits, [](const MapObjectRef<ISquadUnit>& u) { return !u; });
    for (const auto& ref : selectedUnits) alive.push_back(ref.Get());
    return alive;
}

std::vector<ISquadUnit*> GameManager::UnitList() const { return DutyServices::Units().UnitList(); }

void GameManager::ResetAllPathColors() { PathLineHolder::Current().ChangeAllPathColor(false); }

// The short form moves the camera to the unit and does not count as a click.
void GameManager::SelectUnit(ISquadUnit* unit) { SelectUnit(unit, true, false); }

void GameManager::SelectUnit(ISquadUnit* unit, bool followCamera, bool wasClicked) {
    if (!unit || unit->IsDead()) return;
    // In a duty a second selection acts as a toggle. With A and B selected, SelectUnit(A) leaves B
    // alone selected and returns before the camera, the radio or OnUnitSelected is reached.
    if (gameMode == GameMode::DUTY && IsSelected(unit)) {
        DeselectUnit(unit);
        return;
    }
    DeselectAllUnits();
    selectedUnits.emplace_back(unit);
    unit->Select();
    if (gameMode == GameMode::DUTY) {
        if (unit->IsImmobilizedByWeather())
            unit->TellOnRadio("immobilizedByWeather");
        else
            unit->TellOnRadio("choose");
    }
    if (followCamera) InputServices::MapView().Follow(*unit, 5);
    if (gameMode == GameMode::MANAGEMENT)
        DutyServices::ManagementScreens().SelectSquadLabel(unit->GetSquad(), InputServices::MapView().BoxSelecting(),
                                                           wasClicked);
    ColourSelectedPath(unit);
    // Raised last, when the selection, the label and the path colours already show the new state.
    // SelectUnitWithoutDeselect does not raise it, so units added to a selection go unannounced
    // here.
    OnUnitSelected.Invoke(*unit);
}

void GameManager::SelectUnit(const std::shared_ptr<Squad>& squad, bool followCamera, bool /*wasClicked*/) {
    if (!squad) return;
    if (squad->unit) {
        SelectUnit(squad->unit, followCamera, false);
        return;
    }
    // A squad with no unit on the map still replaces the selection: it empties the list, and in
    // management its label alone is marked.
    DeselectAllUnits();
    if (gameMode == GameMode::MANAGEMENT)
        DutyServices::ManagementScreens().SelectSquadLabel(squad, InputServices::MapView().BoxSelecting(), false);
}

void GameManager::SelectUnitWithoutDeselect(ISquadUnit* unit, bool forceMultiSelect) {
    if (!unit || unit->IsDead()) return;
    // The list is not searched for the unit first, so adding the same unit twice stores two
    // references. DeselectUnit removes both in one call.
    selectedUnits.emplace_back(unit);
    unit->Select();
    if (gameMode == GameMode::MANAGEMENT)
        DutyServices::ManagementScreens().SelectSquadLabel(unit->GetSquad(),
                                                           forceMultiSelect || InputServices::MapView().BoxSelecting(),
                                                           false);
    ColourSelectedPath(unit);
}

void GameManager::SelectUnitWithoutDeselect(const std::shared_ptr<Squad>& squad, bool forceMultiSelect) {
    if (squad && squad->unit) SelectUnitWithoutDeselect(squad->unit, forceMultiSelect);
}

void GameManager::DeselectUnit(ISquadUnit* unit) {
    if (!unit) return;
    // Erases every reference to the unit, not just the first. A live unit that was not in the list
    // still goes on to Deselect and, in management, loses its label mark.
    const bool wasThere = std::erase_if(selectedUnits, [unit](const MapObjectRef<ISquadUnit>& u) { return u.Is(unit); });
    // A unit destroyed since it was selected is only forgotten.
    if (!wasThere && !IsLive(unit)) return;
    unit->Deselect();
    if (gameMode == GameMode::MANAGEMENT) DutyServices::ManagementScreens().DeselectSquadLabel(unit->GetSquad());
}

void GameManager::DeselectUnit(const std::shared_ptr<Squad>& squad) {
    if (squad && squad->unit) DeselectUnit(squad->unit);
}

void GameManager::DeselectAllUnits() {
    for (std::size_t i = selectedUnits.size(); i-- > 0;) {
        // Walking backwards keeps the lower indices valid while entries are erased, but one
        // DeselectUnit call can remove more than one entry. With A stored twice, the round at
        // index 1 empties the list, and index 0 must then be skipped.
        if (i >= selectedUnits.size()) continue;
        if (ISquadUnit* unit = selectedUnits[i].Get())
            DeselectUnit(unit);
        else
            selectedUnits.erase(selectedUnits.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool GameManager::IsSelected(const ISquadUnit* unit) const {
    return unit && std::any_of(selectedUnits.begin(), selectedUnits.end(),
                               [unit](const MapObjectRef<ISquadUnit>& u) { return u.Get() == unit; });
}

bool GameManager::IsSelected(const std::shared_ptr<Squad>& squad) const { return squad && IsSelected(squad->unit); }

// Compares pointer values without dereferencing the argument, so it can be asked about a unit that
// may already be destroyed.
bool GameManager::IsLive(const ISquadUnit* unit) const {
    const std::vector<ISquadUnit*> units = UnitList();
    return std::find(units.begin(), units.end(), unit) != units.end() || IsSelected(unit);
}

// idx counts within SelectedUnits, not within UnitList. With units A, B, C, D, of which A and B
// are selected, idx 0 finds B after A. B is selected already, so idx becomes 1, C is found after
// B, and C replaces the selection.
void GameManager::SelectNextUnit(int idx) {
    const std::vector<ISquadUnit*> units = UnitList();
    // all_of is true for an empty list, so having no units at all ends here too, before the modulo
    // below could divide by zero.
    if (std::all_of(units.begin(), units.end(), [](ISquadUnit* u) { return !u || u->IsDead(); })) {
        Log::Error("There is no unit to select, all units are dead");
        return;
    }
    // Each round either stops or moves idx on, so it ends within the selection.
    for (;;) {
        const std::vector<ISquadUnit*> selected = SelectedUnits();
        // An empty selection gives no starting point, and a full one leaves no unit to move on to.
        if (selected.empty() || selected.size() >= units.size()) return;
        if (idx < 0 || static_cast<std::size_t>(idx) >= selected.size()) return;
        const auto at = std::find(units.begin(), units.end(), selected[static_cast<std::size_t>(idx)]);
        if (at == units.end()) return;
        const std::size_t start = static_cast<std::size_t>(at - units.begin());
        ISquadUnit* candidate = nullptr;
        // Starting at step 1 leaves out the starting unit itself, and the modulo wraps round the
        // end: with four units and start 3, the indices tried are 0, 1 and 2.
        for (std::size_t step = 1; step < units.size(); ++step) {
            ISquadUnit* u = units[(start + step) % units.size()];
            if (u && !u->IsDead()) {
                candidate = u;
                break;
            }
        }
        if (!candidate) return;
        if (IsSelected(candidate)) {
            ++idx;
            continue;
        }
        // The candidate is known to be unselected, so SelectUnit cannot take its duty branch that
        // would deselect it.
        SelectUnit(candidate);
        return;
    }
}

void GameManager::CreateUnitGroup(int pressedDigit) {
    if (!levelData_ || pressedDigit < 0 || static_cast<std::size_t>(pressedDigit) >= levelData_->unitGroups.size())
        return;
    auto& group = levelData_->unitGroups[static_cast<std::size_t>(pressedDigit)];
    const std::vector<ISquadUnit*> selected = SelectedUnits();
    // Pressing the key with nothing selected leaves an existing group as it was; only a missing
    // group is created, empty.
    if (!selected.empty() || !group) {
        for (ISquadUnit* unit : UnitList()) {
            std::shared_ptr<Squad> squad = unit ? unit->GetSquad() : nullptr;
            if (!squad) continue;
            // Membership is kept twice, in the squad's groupIds and in the group's list. The
            // number is taken off the old members before the list is replaced, so the two stay in
            // step for the listed units.
            if (std::erase(squad->groupIds, pressedDigit) > 0) unit->UpdateGroups();
        }
        group = std::make_shared<std::vector<std::shared_ptr<Squad>>>();
    }
    for (ISquadUnit* unit : selected) {
        std::shared_ptr<Squad> squad = unit->GetSquad();
        // Units sharing a squad would otherwise enter it twice and give it the same number twice.
        if (!squad || std::find(group->begin(), group->end(), squad) != group->end()) continue;
        squad->groupIds.push_back(pressedDigit);
        unit->UpdateGroups();
        group->push_back(squad);
    }
}

void GameManager::SelectUnitGroup(int pressedDigit) {
    if (!levelData_ || pressedDigit < 0 || static_cast<std::size_t>(pressedDigit) >= levelData_->unitGroups.size())
        return;
    const auto& group = levelData_->unitGroups[static_cast<std::size_t>(pressedDigit)];
    if (!group) return;
    std::erase(*group, nullptr);
    DeselectAllUnits();
    ISquadUnit* last = nullptr;
    // Walks the units rather than the group, so the selection follows the order of UnitList, and
    // squads without a listed unit are passed over.
    for (ISquadUnit* unit : UnitList()) {
        std::shared_ptr<Squad> squad = unit ? unit->GetSquad() : nullptr;
        if (!squad || squad->groupIds.empty()) continue;
        if (std::find(group->begin(), group->end(), squad) == group->end()) continue;
        // SelectUnitWithoutDeselect returns nothing and silently refuses a dead unit, so growth of
        // the list is the sign that the unit was taken. Only the last one taken answers on the
        // radio.
        const std::size_t before = selectedUnits.size();
        SelectUnitWithoutDeselect(unit, false);
        if (selectedUnits.size() > before) last = unit;
    }
    if (last) last->TellOnRadio("callall");
}
