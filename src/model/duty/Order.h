#pragma once
// An order to squads on the map, as data. The player's clicks and keys, the
// hired dispatchers, story actions, the test player and the console all give
// orders as these records, and every one goes through the one gate the units
// library installs: it checks the order, logs it as one "Order:" line and
// carries it out. Every library hands its records to it through
// Orders::Issue.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Seam.h"
#include "model/input/MapObjectRef.h"

class ISceneMarker;
class ISquadUnit;

struct Order {
    enum class Kind : int32_t {
        SELECT = 0,
        MOVE = 1,
        TO_SCENE = 2,
        TO_BASE = 3,
        PATROL = 4,
        DEPLOY = 5,
        REFILL = 6,
        TRANSPORT = 7,
        // The siren of the units driving (a double click on the map).
        SIREN = 8,
        // The units that carry water fight an area fire's cells.
        EXTINGUISH = 9,
        // Back to the place the squad was assigned (its position: a station
        // of the squad's own kind is a return to base there).
        TO_ASSIGNED_PLACE = 10,
        // The units drop what they do where they are (a story's request over
        // before they came).
        CALL_OFF = 11,
        // The units go after a moving unit (the target) until they catch it.
        CHASE = 12,
    };
    // At once (dropping what the units do), queued behind their tasks, or
    // (a scene) go there and wait.
    enum class When : int32_t { NOW = 0, QUEUED = 1, WAITING = 2 };

    Kind kind = Kind::MOVE;
    When when = When::NOW;
    std::vector<MapObjectRef<ISquadUnit>> units;
    MapObjectRef<ISceneMarker> scene;
    // A chase's target.
    MapObjectRef<ISquadUnit> target;
    // A move's point (world position); a selection's camera follows the unit
    // when set to follow.
    engine::Vector3 position{};
    // Who gives it: empty for the player (the operator). With aarKey the
    // scene's after-action report names them and the squad.
    std::string dispatcher;
    std::string aarKey;
    // The order is for the player's selection (its units are taken when it
    // is carried out), not for the units listed.
    bool selected = false;
    // The units leave their district dispatcher's control.
    bool takeFromDispatcher = true;
    // A queued move makes its point the squad's assigned place.
    bool assignDispatcherPosition = true;
    // A scene order: units already on that scene's site stay (the player's
    // selection sent to the scene it works on).
    bool skipUnitsOnTheSite = false;
    // The clicked scene takes no squads (its first unit says it is unable).
    bool sceneRefuses = false;
    // A selection: take the units out of it, add them to it instead of
    // replacing it, move the camera to the unit, the unit's tag was clicked.
    // A deselection without units empties the selection.
    // With unlessSelected a unit already selected is left as it is (a
    // plain selection in a duty would take it out again).
    bool deselect = false;
    bool addToSelection = false;
    bool unlessSelected = false;
    bool followCamera = false;
    bool clicked = false;
    // Handed to the unit at once, dropping its tasks, without waiting for its
    // squad to leave a site (the console's orders, a dispatcher's solve order
    // to a free squad).
    bool direct = false;
    // Given by the duty's own course (a story event, the incidents, the
    // developer's solver with the squads it makes): a replayed duty gives it
    // again by itself, so the duty's recording leaves it out.
    bool story = false;
    // A scene order given in a hired dispatcher's name for several squads
    // that set off together (each waits on the scene for the others).
    bool together = false;
    // A patrol order switches the squads' patrolling off (on without it).
    bool patrolOff = false;

    static Order Move(std::vector<ISquadUnit*> units, engine::Vector3 position, When when = When::NOW);
    static Order ToScene(std::vector<ISquadUnit*> units, ISceneMarker& scene, When when = When::NOW);
    static Order Of(Kind kind, std::vector<ISquadUnit*> units);
    static Order Chase(std::vector<ISquadUnit*> units, ISquadUnit& target);
    // The player's selection sent to a scene: those already on its site stay,
    // and the scene's report names the operator.
    static Order PlayerToScene(std::vector<ISquadUnit*> units, ISceneMarker& scene, When when);
    // A scene order in a dispatcher's name (aarKey names it in the scene's
    // report when a dispatcher is named).
    static Order ByDispatcher(const std::vector<ISquadUnit*>& units, ISceneMarker& scene, When when,
                              const std::string& aarKey, const std::string& dispatcher, bool takeFromDispatcher);
    // An order for the player's selection.
    static Order ForSelection(Kind kind);
    // The units that are still on the map.
    std::vector<ISquadUnit*> LiveUnits() const;
};

const char* Name(Order::Kind kind);
const char* Name(Order::When when);

namespace Orders {

// The gate, installed by the units library (empty in the tests of the
// libraries below it, where an order is refused and logged).
SeamFn<bool(const Order&)>& Gate();
// Hands the order to the gate; false when it was refused. A selection
// answers whether it changed the selection (with unlessSelected: whether the
// units are selected afterwards).
bool Issue(const Order& order);

}  // namespace Orders
