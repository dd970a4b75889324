/*
 * Wraps the map's units and scene markers in views that a dispatcher can question and give orders
 * through. UnitOf and SceneOf are the way in: they find the real object behind a city interface
 * and return its stored view, or make one. The views hold handles and look the object up again on
 * each call, so a destroyed object answers with neutral values such as null, 0 or false. Orders to
 * units go out through Orders::Issue, while a dispatcher's request to a scene goes through that
 * scene's interaction. The stored views are shared by all callers, so one live object keeps one
 * identity.
 */
#include "calls/dispatchers/DispatchTargets.h"

#include <unordered_map>

#include "city/area/District.h"
#include "incidents/marker/SceneHints.h"
#include "incidents/interaction/SceneInteraction.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "model/duty/GameManager.h"
#include "model/duty/Order.h"
#include "model/squads/Squad.h"
#include "units/tasks/PatrolTask.h"
#include "units/behaviours/ExtinguishGridFireTask.h"
#include "units/tasks/OrderTasks.h"
#include "units/tasks/TaskExecuter.h"
#include "units/scene/GoToPOITask.h"
#include "units/unit/Unit.h"

namespace {

// Lets a unit or scene outside all districts answer "no id" instead of reading through null.
std::optional<int64_t> IdOf(const District* district) {
    if (!district) return std::nullopt;
    return district->Id();
}

// Each method resolves the handle afresh and checks it, because the unit may be destroyed between
// two calls while someone still holds the view.
class MapUnitView : public IDispatchedUnit {
public:
    explicit MapUnitView(Unit& unit) : unit_(&unit) {}

    bool Alive() const override { return unit_.IsAlive(); }
    IDistrictUnit* DistrictSide() override { return unit_.Get(); }
    std::string Name() const override {
        Unit* u = unit_.Get();
        if (!u) return "-";
        // The squad's name comes first, then the game object's, then "-", so logs get a printable
        // name even for a unit that is gone.
        return u->squad ? u->squad->Name : (u->gameObject() ? u->gameObject()->name : std::string("-"));
    }
    Squad* GetSquad() const override {
        Unit* u = unit_.Get();
        return u ? u->squad.get() : nullptr;
    }
    engine::Vector3 Position() const override {
        Unit* u = unit_.Get();
        return u ? u->GetPosition() : engine::Vector3{};
    }
    std::optional<int64_t> DistrictId() const override {
        Unit* u = unit_.Get();
        return u ? IdOf(u->GetDistrict()) : std::nullopt;
    }
    Task CurrentTask() const override {
        Unit* u = unit_.Get();
        // The shared_ptr keeps the task alive while its type is tested below.
        std::shared_ptr<ITask> task = u ? u->CurrentTask() : nullptr;
        if (!task) return Task::NONE;
        // The kinds matter to the scoring: AREA_FIRE makes DispatcherAI leave the unit alone, and
        // OTHER costs it the busy penalty, while PATROL and NONE do not.
        if (dynamic_cast<PatrolTask*>(task.get())) return Task::PATROL;
        if (dynamic_cast<ExtinguishAnyGridFireTask*>(task.get()) || dynamic_cast<ExtinguishGridFireTask*>(task.get()))
            return Task::AREA_FIRE;
        return Task::OTHER;
    }
    IOnsiteScene* AtOnsite() const override {
        Unit* u = unit_.Get();
        return u ? u->AtOnsite() : nullptr;
    }
    float TopSpeed() const override {
        Unit* u = unit_.Get();
        // A unit without a task executer reports 0, which DispatcherAI takes as unable to move and
        // offers no scene.
        return u && u->taskExecuter ? u->taskExecuter->maxSpeed : 0;
    }
    IDistrictDispatcher* CurrentDispatcher() const override {
        Unit* u = unit_.Get();
        return u ? u->Dispatcher() : nullptr;
    }
    void SetDispatcher(IDistrictDispatcher* dispatcher) override {
        if (Unit* u = unit_.Get()) u->SetDispatcher(dispatcher);
    }
    void TakeFromDispatcher() override {
        if (Unit* u = unit_.Get()) u->TakeFromDispatcher();
    }
    ISquadUnit* SquadUnit() override { return unit_.Get(); }
    bool EnqueueSolveIncidentTask(ISceneMarker& scene) override {
        Unit* u = unit_.Get();
        if (!u) return false;
        Order order = Order::ToScene({u}, scene);
        // Set before Issue, since the order is handed over there. True means that the order was
        // issued, not that the unit has arrived.
        order.direct = true;
        Orders::Issue(order);
        return true;
    }
    bool MoveToAssignedPlace(engine::Vector3 place) override {
        Unit* u = unit_.Get();
        if (!u) return false;
        Order order = Order::Move({u}, place);
        // The unit must stay with its dispatcher while it drives to the post, so the order is told
        // not to release it. SendToBase does the same.
        order.takeFromDispatcher = false;
        Orders::Issue(order);
        return true;
    }
    bool SendToBase() override {
        Unit* u = unit_.Get();
        if (!u) return false;
        Order order = Order::Of(Order::Kind::TO_BASE, {u});
        order.takeFromDispatcher = false;
        Orders::Issue(order);
        return true;
    }

private:
    engine::Handle<Unit> unit_;
};

class MapSceneView : public IDispatchedScene {
public:
    // Reads the scene's hints a single time, when the view is made. The view is then reused, so
    // hints that change later do not reach these fixed parts of DispatcherInfo.
    explicit MapSceneView(Scene& scene) : scene_(&scene) {
        bool urgent = false, arrest = false, chase = false;
        SceneDispatcherInfo::Weapon weapon = SceneDispatcherInfo::Weapon::NO_WEAPON;
        // A marker without an incident scene or without hints keeps the defaults: not urgent, no
        // arrest, no chase, no weapon.
        if (const SceneHints* hints = scene.incidentScene ? scene.incidentScene->sceneHints() : nullptr) {
            for (const HintDetails& hint : hints->Hints()) {
                // The flags add up over the hints, so one BOMB or URGENT hint among several is
                // enough to make the scene urgent.
                urgent = urgent || hint.type == HintType::BOMB || hint.type == HintType::URGENT;
                arrest = arrest || hint.type == HintType::ARREST;
                chase = chase || hint.type == HintType::CHASE;
            }
            // Converted by number, so the values of the hints' weapon setting and of
            // SceneDispatcherInfo::Weapon must stay in step.
            weapon = static_cast<SceneDispatcherInfo::Weapon>(hints->WeaponPossiblity());
        }
        DispatcherInfo.SetUp(urgent, arrest, chase, weapon);
    }

    bool Alive() const override { return scene_.IsAlive(); }
    IDistrictScene* DistrictSide() override { return scene_.Get(); }
    std::string Name() const override {
        Scene* s = scene_.Get();
        return s ? s->SceneName() : std::string("-");
    }
    engine::Vector3 Position() const override {
        Scene* s = scene_.Get();
        return s ? s->GetPosition() : engine::Vector3{};
    }
    std::optional<int64_t> DistrictId() const override {
        Scene* s = scene_.Get();
        return s ? IdOf(s->MyDistrict()) : std::nullopt;
    }
    int SceneTypeFlags() const override {
        Scene* s = scene_.Get();
        return s ? s->sceneType() : 0;
    }
    bool HasIncidentScene() const override {
        Scene* s = scene_.Get();
        return s && s->incidentScene;
    }
    bool IsHorde() const override {
        Scene* s = scene_.Get();
        return s && s->incidentScene && s->incidentScene->horde;
    }
    float RoadBlock() const override {
        Scene* s = scene_.Get();
        return s && s->incidentScene ? s->incidentScene->roadBlock : 0;
    }
    bool PlayerReacted() const override {
        Scene* s = scene_.Get();
        return s && s->playerReacted();
    }
    float ReactTimeUsed() const override {
        Scene* s = scene_.Get();
        // The incident's full time less what the marker has left: 120 at the start and 45 left
        // gives 75 used.
        return s && s->incidentScene ? s->incidentScene->timeToReact - s->timeToReact : 0;
    }
    std::vector<Squad*> SquadsOnWay() const override {
        std::vector<Squad*> out;
        if (Scene* s = scene_.Get())
            for (Unit* unit : s->unitsOnWay())
                if (unit && unit->squad) out.push_back(unit->squad.get());
        return out;
    }
    IOnsiteScene* Onsite() const override {
        Scene* s = scene_.Get();
        return s ? s->Onsite.Get() : nullptr;
    }
    ISceneMarker* Marker() override { return scene_.Get(); }
    bool InteractAsDispatcher(ISquadUnit& unit, const IDispatcherController& controller) override {
        Scene* s = scene_.Get();
        // The unit is passed as a list of one. False covers both a refusal and a marker that is
        // gone.
        return s && s->Interaction().InteractAsDispatcher(*s, {&unit}, controller);
    }
    bool InteractAsDispatcherSendTogether(ISquadUnit& unit, const IDispatcherController& controller) override {
        Scene* s = scene_.Get();
        return s && s->Interaction().InteractAsDispatcherSendTogheter(*s, {&unit}, controller);
    }

private:
    engine::Handle<Scene> scene_;
};

// One view per live object; a view of an object that is gone is replaced.
template <class Key, class View>
std::unordered_map<Key*, std::shared_ptr<View>>& Views() {
    // A static inside a template gives one map for each pair of types, so units and scenes do not
    // mix. The keys are plain addresses and say nothing about whether the object still lives.
    static std::unordered_map<Key*, std::shared_ptr<View>> views;
    return views;
}

template <class Key, class View>
void ForgetGone() {
    // Goes through the whole map, so it is called when a new view is needed and not on each
    // look-up.
    std::erase_if(Views<Key, View>(), [](const auto& entry) { return !entry.second->Alive(); });
}

}  // namespace

namespace DispatchTargets {

std::shared_ptr<IDispatchedUnit> UnitOf(IDistrictUnit* unit) {
    if (!unit) return nullptr;
    // Test fakes are both sides at once and own themselves.
    if (auto* view = dynamic_cast<IDispatchedUnit*>(unit)) return std::shared_ptr<IDispatchedUnit>(std::shared_ptr<void>(), view);
    auto* mapUnit = dynamic_cast<Unit*>(unit);
    // The handle check comes before the cache, so an object already destroyed in the engine's
    // sense gets no new view.
    if (!mapUnit || !engine::Handle<Unit>(mapUnit).IsAlive()) return nullptr;
    auto& views = Views<IDistrictUnit, IDispatchedUnit>();
    // An address can be used again by a new object. The Alive check keeps the old object's view
    // from being returned for it.
    if (auto found = views.find(unit); found != views.end() && found->second->Alive()) return found->second;
    ForgetGone<IDistrictUnit, IDispatchedUnit>();
    // Callers compare views by pointer, as DispatcherAI does when it matches candidates and order
    // histories to a unit, so the new view must be stored and not just returned.
    return views[unit] = std::make_shared<MapUnitView>(*mapUnit);
}

// Follows the same steps as UnitOf: fakes first, then the marker, the live check and the stored
// view.
std::shared_ptr<IDispatchedScene> SceneOf(IDistrictScene* scene) {
    if (!scene) return nullptr;
    // The shared_ptr is built on an empty owner, so it points at the fake without ever deleting
    // it; the fake must outlive the pointer.
    if (auto* view = dynamic_cast<IDispatchedScene*>(scene))
        return std::shared_ptr<IDispatchedScene>(std::shared_ptr<void>(), view);
    auto* marker = dynamic_cast<Scene*>(scene);
    if (!marker || !engine::Handle<Scene>(marker).IsAlive()) return nullptr;
    auto& views = Views<IDistrictScene, IDispatchedScene>();
    if (auto found = views.find(scene); found != views.end() && found->second->Alive()) return found->second;
    ForgetGone<IDistrictScene, IDispatchedScene>();
    return views[scene] = std::make_shared<MapSceneView>(*marker);
}

}  // namespace DispatchTargets
