/*
 * Builds order records for squads and passes finished ones to a single installable gate function.
 * The factories stack: Of sets the kind and the units, ToScene adds the scene and timing, and
 * PlayerToScene and ByDispatcher add what the report needs. Units are stored as references rather
 * than raw pointers, and LiveUnits resolves them again on each call, because a unit may be gone by
 * the time an order is handled. Nothing here carries an order out: Issue returns the gate's
 * answer, or logs a refusal when no gate is installed.
 */
#include "model/duty/Order.h"

#include "engine/log/Log.h"
#include "model/duty/ISceneMarker.h"
#include "model/squads/ISquadUnit.h"

namespace {

std::vector<MapObjectRef<ISquadUnit>> Refs(const std::vector<ISquadUnit*>& units) {
    std::vector<MapObjectRef<ISquadUnit>> refs;
    refs.reserve(units.size());
    // Null units are dropped without notice, so an order can hold fewer units than it was given,
    // or none.
    for (ISquadUnit* unit : units)
        if (unit) refs.emplace_back(unit);
    return refs;
}

}  // namespace

Order Order::Move(std::vector<ISquadUnit*> units, engine::Vector3 position, When when) {
    Order order = Of(Kind::MOVE, std::move(units));
    order.position = position;
    order.when = when;
    return order;
}

Order Order::ToScene(std::vector<ISquadUnit*> units, ISceneMarker& scene, When when) {
    Order order = Of(Kind::TO_SCENE, std::move(units));
    order.scene = MapObjectRef<ISceneMarker>(&scene);
    order.when = when;
    return order;
}

Order Order::PlayerToScene(std::vector<ISquadUnit*> units, ISceneMarker& scene, When when) {
    Order order = ToScene(std::move(units), scene, when);
    order.aarKey = "aar_squad_order_solve";
    order.skipUnitsOnTheSite = true;
    return order;
}

Order Order::Chase(std::vector<ISquadUnit*> units, ISquadUnit& target) {
    Order order = Of(Kind::CHASE, std::move(units));
    order.target = MapObjectRef<ISquadUnit>(&target);
    return order;
}

Order Order::ByDispatcher(const std::vector<ISquadUnit*>& units, ISceneMarker& scene, When when,
                          const std::string& aarKey, const std::string& dispatcher, bool takeFromDispatcher) {
    Order order = ToScene(units, scene, when);
    // Without a dispatcher's name the passed key is ignored and aarKey stays empty.
    if (!dispatcher.empty()) order.aarKey = aarKey;
    order.dispatcher = dispatcher;
    order.takeFromDispatcher = takeFromDispatcher;
    return order;
}

Order Order::Of(Kind kind, std::vector<ISquadUnit*> units) {
    Order order;
    order.kind = kind;
    order.units = Refs(units);
    return order;
}

// The units list stays empty and the remaining fields keep their defaults, so the caller fills in
// a scene or position itself where the kind needs one.
Order Order::ForSelection(Kind kind) {
    Order order;
    order.kind = kind;
    order.selected = true;
    return order;
}

std::vector<ISquadUnit*> Order::LiveUnits() const {
    std::vector<ISquadUnit*> live;
    // Keeps the order in which the units were given; references that resolve to null are skipped,
    // so the result may be empty.
    for (const auto& ref : units)
        if (ISquadUnit* unit = ref.Get()) live.push_back(unit);
    return live;
}

const char* Name(Order::Kind kind) {
    switch (kind) {
        case Order::Kind::SELECT: return "select";
        case Order::Kind::MOVE: return "move";
        // The text differs from the enumerator here: a scene order appears as "solve".
        case Order::Kind::TO_SCENE: return "solve";
        case Order::Kind::TO_BASE: return "to base";
        case Order::Kind::PATROL: return "patrol";
        case Order::Kind::DEPLOY: return "deploy";
        case Order::Kind::REFILL: return "refill";
        case Order::Kind::TRANSPORT: return "transport";
        case Order::Kind::SIREN: return "siren";
        case Order::Kind::EXTINGUISH: return "extinguish";
        case Order::Kind::TO_ASSIGNED_PLACE: return "to assigned place";
        case Order::Kind::CALL_OFF: return "call off";
        case Order::Kind::CHASE: return "chase";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer. Having no
    // default case lets a compiler warn when a new kind lacks a name.
    return "?";
}

const char* Name(Order::When when) {
    switch (when) {
        case Order::When::NOW: return "now";
        case Order::When::QUEUED: return "queued";
        case Order::When::WAITING: return "waiting";
    }
    return "?";
}

SeamFn<bool(const Order&)>& Orders::Gate() {
    // A function-local static is built on the first call, so code that installs the gate during
    // static initialisation finds it ready.
    static SeamFn<bool(const Order&)> gate{"Orders::Gate"};
    return gate;
}

bool Orders::Issue(const Order& order) {
    SeamFn<bool(const Order&)>& gate = Orders::Gate();
    if (gate) return gate(order);
    engine::Log::Info(std::string("Order refused (no order gate): ") + Name(order.kind));
    return false;
}
