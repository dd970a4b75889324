/*
 * Connects the units code to the hooks other libraries call, and answers which unit a name means
 * and where a unit's move ended. Install hands out plain pointers to function-local statics, which
 * keep one instance each for the rest of the program.
 */
#include "units/UnitsWiring.h"

#include <memory>
#include <string>

#include "model/duty/Order.h"
#include "model/game/ModelServices.h"
#include "units/UnitsModelServices.h"
#include "units/behaviours/CityFireGrid.h"
#include "units/movement/MovementCommands.h"
#include "units/movement/MovementHooks.h"
#include "units/movement/PathCacheHooks.h"
#include "units/orders/OrderGate.h"
#include "units/replay/ReplayCommands.h"
#include "units/scene/SolveSceneTask.h"
#include "units/scene/IUnitScene.h"
#include "units/spawn/DutyUnitsSeams.h"
#include "units/spawn/UnitLookup.h"
#include "units/tags/UnitTagHooks.h"
#include "units/unit/Unit.h"

Unit* UnitsWiring::UnitByName(const std::string& who) { return UnitLookup::Find(who); }

std::string UnitsWiring::ArrivalPlace(const Unit& unit, const ITask* order, const std::string& where) {
    const std::shared_ptr<ITask> current = unit.CurrentTask();
    // Compared by address: an equal order given anew counts as another one, and a null order never
    // matches.
    if (order && current.get() == order) return where;
    if (const auto* solve = dynamic_cast<const SolveSceneTask*>(current.get()))
        if (const IUnitScene* scene = solve->Scene()) {
            const std::string id = scene->IncidentSceneId();
            // The id wins when there is one: id "12" gives "scene 12", while an empty id with the
            // name "Mill" gives "scene Mill".
            return "scene " + (id.empty() ? scene->IncidentSceneName() : id);
        }
    return "another order";
}

void UnitsWiring::Install() {
    UnitTagHooks::InstallMapObjectLocator();
    static CityFireGrid fireGrid;
    UnitFireGridServices::SetGrid(&fireGrid);
    PathCacheHooks::Install();
    DutyUnitsSeams::Install();
    static UnitsModelServices modelUnits;
    ModelSeams::units = &modelUnits;
    MovementHooks::Install();
    MovementHooks::InstallMovers();
    UnitTagHooks::Install();
    MovementCommands::Register();
    // Gate returns a reference to the slot, so this assignment replaces whatever handler it held.
    Orders::Gate() = &OrderGate::Issue;
    ReplayCommands::Register();
}
