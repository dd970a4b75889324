/*
 * Lets dispatchers order units about, one turn at a time. DispatchersManager passes each update to
 * one working controller, which waits out a cooldown in game time and then lets the next of its
 * districts act. That DistrictDispatcher asks the AI for the best order over the pool its
 * controller's districts share, drops the order if the unit's history shows a loop, and otherwise
 * sends the unit and marks it on its scene. Units and scenes join the pool when a district is
 * added and are released when it is removed. Each person owns its controller; the manager and the
 * district dispatchers refer to it weakly.
 */
#include "calls/dispatchers/DispatcherController.h"

#include <algorithm>
#include <exception>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "calls/dispatchers/DispatchTargets.h"
#include "calls/dispatchers/DispatcherVoice.h"
#include "city/area/District.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/people/Dispatcher.h"
#include "model/people/PersonDetails.h"
#include "model/squads/Squad.h"

namespace {

using Order = UnitSceneScore::OrderType;

// A hook, when set, replaces the game's own delta. This time drives the cooldown between actions,
// whereas the calls for help run on FrameClock.
float GameTimeDelta() {
    return DispatcherHooks::gameTimeDelta ? DispatcherHooks::gameTimeDelta() : TimeController::GameTimeDelta();
}

// Unscaled time, so the pause between two calls for help does not stretch or shrink with the
// game's time scale.
double FrameClock() {
    return DispatcherHooks::frameClock ? DispatcherHooks::frameClock() : engine::Time::unscaledTimeAsDouble();
}

// When each dispatcher last called for help (frame clock), by controller: an
// entry of a controller that is gone never matches a new one.
std::map<std::weak_ptr<DispatcherController>, double, std::owner_less<>>& NeedHelpTimes() {
    // owner_less compares control blocks, not object addresses. The weak key keeps its control
    // block allocated, so a later controller cannot get the same key, and the transparent
    // comparison lets find take a shared_ptr directly.
    static std::map<std::weak_ptr<DispatcherController>, double, std::owner_less<>> times;
    return times;
}

// Two decimals for log text, for example (1.50, 0.00, -2.25).
std::string Vector(engine::Vector3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

// The order a unit or marker joins a pool taking a whole district in.
template <class Entry>
std::tuple<std::string, float, float, float> JoinKey(const Entry& entry) {
    // Tuples compare from left to right: the name decides first, then x, y and z. Of two units
    // with the same name at x = 1 and x = 5, the one at x = 1 joins first.
    const engine::Vector3 at = entry.Position();
    return {entry.Name(), at.x, at.y, at.z};
}

}  // namespace

// ---- district dispatcher ---------------------------------------------------

DistrictDispatcher::DistrictDispatcher(const std::shared_ptr<DispatcherController>& controller, District* district)
    : controller_(controller), resources_(controller->Resources()), district_(district) {}

// The person's address serves only as an identity here. Like the two getters below, it has a
// fallback for when the controller is gone: null here, 0 for the list position and an empty string
// for the name.
const void* DistrictDispatcher::Dispatcher() const {
    auto controller = controller_.lock();
    return controller ? &controller->DispatcherPerson() : nullptr;
}

int32_t DistrictDispatcher::OrderInList() const {
    auto controller = controller_.lock();
    return controller ? controller->DispatcherPerson().OrderInList : 0;
}

std::string DistrictDispatcher::DispatcherFullName() const {
    auto controller = controller_.lock();
    if (!controller || !controller->DispatcherPerson().appearance) return std::string();
    return controller->DispatcherPerson().appearance->FullName();
}

void DistrictDispatcher::AddScene(IDistrictScene* scene) { AddScene(DispatchTargets::SceneOf(scene)); }

void DistrictDispatcher::RemoveScene(IDistrictScene* scene) {
    for (const auto& entry : resources_->scenes)
        if (entry.scene->DistrictSide() == scene) {
            // Return right after this call, because it changes the list the loop is walking.
            RemoveScene(*entry.scene);
            return;
        }
}

void DistrictDispatcher::AddScene(const std::shared_ptr<IDispatchedScene>& scene) {
    // SceneOf may have found nothing for the district's marker, and such a null ends here.
    if (!scene) return;
    // A gone marker at the same address is not this one.
    std::erase_if(resources_->scenes, [&](const DispatcherResources::SceneEntry& e) {
        return e.scene != scene && e.scene->DistrictSide() == scene->DistrictSide();
    });
    resources_->AddScene(scene);
}

void DistrictDispatcher::RemoveScene(const IDispatchedScene& scene) { resources_->RemoveScene(&scene); }

void DistrictDispatcher::AddUnit(IDistrictUnit* unit) { AddUnit(DispatchTargets::UnitOf(unit)); }

void DistrictDispatcher::RemoveUnit(IDistrictUnit* unit) {
    // Walks a copy of the list: its shared pointers keep the unit alive while RemoveUnit takes it
    // out of the pool, and the loop does not depend on the changing original.
    for (const auto& u : std::vector<std::shared_ptr<IDispatchedUnit>>(resources_->units))
        if (u->DistrictSide() == unit) {
            RemoveUnit(*u);
            return;
        }
    // Not in the pool: the unit still holds none afterwards.
    if (auto view = DispatchTargets::UnitOf(unit); view && view->CurrentDispatcher() == this) view->SetDispatcher(nullptr);
}

void DistrictDispatcher::AddUnit(const std::shared_ptr<IDispatchedUnit>& unit) {
    if (!unit || !unit->Alive()) return;
    // Drops an older view of the same district unit, so that one unit does not stand in the pool
    // twice and get scored twice.
    std::erase_if(resources_->units, [&](const std::shared_ptr<IDispatchedUnit>& u) {
        return u != unit && u->DistrictSide() == unit->DistrictSide();
    });
    // The unit must be in the pool before SetDispatcher runs. The other way round, a squad that
    // leaves at once would be removed before it was added, and would then stay in the pool.
    resources_->AddUnit(unit);
    // A squad not to be used by dispatchers leaves again at once (through RemoveUnit).
    unit->SetDispatcher(this);
}

// Clears the scene marks first, since they are plain pointers to the unit and would otherwise
// outlast its place in the pool. A unit that already answers to another dispatcher keeps that one;
// only this dispatcher's own claim, or none, is reset to null.
void DistrictDispatcher::RemoveUnit(IDispatchedUnit& unit) {
    UnassignFromScenes(unit);
    resources_->RemoveUnit(&unit);
    if (unit.CurrentDispatcher() == this || unit.CurrentDispatcher() == nullptr) unit.SetDispatcher(nullptr);
}

void DistrictDispatcher::DutyStarted() {
    // Gone entries go first, so the sort below asks only the remaining units for name and
    // position.
    resources_->ForgetGone();
    // The district hands its units back at a duty's start in address order:
    // the pool is laid again by name, then place, as when a district is
    // taken, so the first of equal scores is the same unit in every run.
    std::stable_sort(resources_->units.begin(), resources_->units.end(),
                     [](const auto& a, const auto& b) { return JoinKey(*a) < JoinKey(*b); });
    // Orders of the previous duty must not count towards a loop in the new one.
    for (auto& [unit, history] : resources_->lastUnitsOrders) history.Clear();
}

void DistrictDispatcher::RemoveArea(District* district) {
    auto controller = controller_.lock();
    if (!controller || !district) return;
    // The flag is up only while the person lets go of the area, so code reached through that call
    // can tell this release from others.
    releasing_ = true;
    controller->DispatcherPerson().RemoveArea(district->SharedHandle());
    releasing_ = false;
}

// Makes one decision and carries it out. With no order worth giving, only the need for help is
// checked; that check follows an order as well.
void DistrictDispatcher::MakeAction() {
    auto controller = controller_.lock();
    if (!controller) return;
    std::unique_ptr<UnitSceneScore> best = controller->AI().FindBestAction(*resources_);
    if (best) {
        // Becomes shared because the history takes the order too, while this method goes on
        // reading it after SendUnit.
        std::shared_ptr<UnitSceneScore> order(std::move(best));
        const bool given = SendUnit(order);
        // The last field is true only for an order that was neither looped nor failed. An order
        // without a scene, such as a return to base, shows "-" as its scene.
        controller->lastOrder = {order->Unit ? order->Unit->Name() : std::string(),
                                 order->Scene ? order->Scene->Name() : std::string("-"),
                                 UnitSceneScore::OrderName(order->Order), order->Score, given && !order->Failed};
        engine::Log::Info(fmt::format("Dispatcher {} order {} {} score={:.2f}{}", OrderInList(),
                                      UnitSceneScore::OrderName(order->Order), order->ToString(), order->Score,
                                      !given ? " looped" : order->Failed ? " failed" : ""));
    }
    CheckingNeedHelp();
}

// Answers whether the order was tried, not whether it worked: a failed order returns true with
// Failed set, a looped one returns false and the unit is taken from the dispatcher instead of
// sent.
bool DistrictDispatcher::SendUnit(std::shared_ptr<UnitSceneScore> order) {
    if (!order || !order->Unit) return false;
    if (CheckIfOrdersLooped(order)) {
        order->Unit->TakeFromDispatcher();
        return false;
    }
    if (!SendUnitSwitch(*order)) order->Failed = true;
    return true;
}

bool DistrictDispatcher::CheckIfOrdersLooped(const std::shared_ptr<UnitSceneScore>& order) {
    if (OrderHistory* history = resources_->HistoryOf(order->Unit.get())) {
        // The new order is entered before the question is asked, so it counts towards the loop
        // itself. A unit's very first order takes the path below, which creates the history and
        // cannot be looped.
        history->Enqueue(GivenOrder{order});
        return history->IsLooped();
    }
    resources_->MakeHistory(order->Unit).Enqueue(GivenOrder{order});
    return false;
}

bool DistrictDispatcher::SendUnitSwitch(const UnitSceneScore& order) {
    IDispatchedUnit& unit = *order.Unit;
    switch (order.Order) {
        case Order::GO_TO_SCENE:
            return order.Scene && SendUnitToScene(unit, *order.Scene);
        case Order::GO_TO_ASSIGNED_POS: {
            Squad* squad = unit.GetSquad();
            // Read outside the try block so that the error text can name the place.
            const engine::Vector3 place = squad ? squad->DispatcherAssignedToPlace() : engine::Vector3{};
            try {
                const bool moved = unit.MoveToAssignedPlace(place);
                // The unit leaves its scenes once the move call has returned, whatever it
                // answered; an exception skips this and leaves the marks as they were. The return
                // to base below works the same way.
                UnassignFromScenes(unit);
                return moved;
            } catch (const std::exception& e) {
                engine::Log::Error("Cannot send unit: " + unit.Name() + " to position: " + Vector(place) + " - " + e.what());
                return false;
            }
        }
        case Order::GO_TO_BASE:
            try {
                const bool sent = unit.SendToBase();
                UnassignFromScenes(unit);
                return sent;
            } catch (const std::exception& e) {
                engine::Log::Error("Cannot send unit: " + unit.Name() + " to base - " + e.what());
                return false;
            }
        case Order::GO_TO_SCENE_AND_WAIT:
            return order.Scene && SendUnitTogheter(unit, *order.Scene);
    }
    return false;
}

namespace {

// A unit already working the scene's site stays at its work: sending it there
// again would drive it off the site and back (with injured on a site, the
// squad it left alone would be pulled off in turn), and the dispatcher would
// send the two in circles.
bool WorkingAt(const IDispatchedUnit& unit, const IDispatchedScene& scene) {
    // The null test matters: a unit on no site and a scene without a site would otherwise compare
    // as equal and count as working there.
    IOnsiteScene* site = scene.Onsite();
    return site && unit.AtOnsite() == site;
}

}  // namespace

bool DistrictDispatcher::SendUnitToScene(IDispatchedUnit& unit, IDispatchedScene& scene) {
    if (WorkingAt(unit, scene)) {
        MarkSent(unit, scene);
        return true;
    }
    try {
        ISquadUnit* squadUnit = unit.SquadUnit();
        ISceneMarker* marker = scene.Marker();
        // The interaction comes last in the condition, so it is started only when both the squad
        // unit and the marker exist. A refusal returns before MarkSent, and the unit keeps its
        // earlier mark.
        if (!squadUnit || !marker || !scene.InteractAsDispatcher(*squadUnit, *this)) return false;
        // A unit on a site gets its solve order from the interaction once its
        // squad has left the site. Ordered here at once as well, it would
        // drive on while its leave is still pending, and the leave's hand-over
        // would later abort whatever it is doing then.
        if (!unit.AtOnsite()) unit.EnqueueSolveIncidentTask(*marker);
        MarkSent(unit, scene);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Cannot send unit: " + unit.Name() + " to scene: " + scene.Name() + " - " + e.what());
        return false;
    }
}

// Differs from SendUnitToScene in that it needs no marker and queues no solve task itself; the
// scene's send-together interaction does the rest.
bool DistrictDispatcher::SendUnitTogheter(IDispatchedUnit& unit, IDispatchedScene& scene) {
    if (WorkingAt(unit, scene)) {
        MarkSent(unit, scene);
        return true;
    }
    try {
        ISquadUnit* squadUnit = unit.SquadUnit();
        if (!squadUnit || !scene.InteractAsDispatcherSendTogether(*squadUnit, *this)) return false;
        MarkSent(unit, scene);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Cannot send unit: " + unit.Name() + " to scene - " + e.what());
        return false;
    }
}

void DistrictDispatcher::MarkSent(IDispatchedUnit& unit, IDispatchedScene& scene) {
    // Clearing first keeps a unit on one scene at most: sent to scene A and then to scene B, it is
    // marked on B alone, and a repeated order to B does not list it twice.
    UnassignFromScenes(unit);
    for (auto& entry : resources_->scenes)
        if (entry.scene.get() == &scene) entry.sentByDispatcher.push_back(&unit);
}

void DistrictDispatcher::UnassignFromScenes(const IDispatchedUnit& unit) {
    for (auto& entry : resources_->scenes) std::erase(entry.sentByDispatcher, &unit);
}

// Has the dispatcher call for help when the pool holds too many scenes for its units. The interval
// is kept per controller, so a dispatcher with several districts still calls once per interval,
// not once per district.
void DistrictDispatcher::CheckingNeedHelp() {
    auto controller = controller_.lock();
    if (!controller) return;
    auto& times = NeedHelpTimes();
    const double now = FrameClock();
    auto found = times.find(controller);
    if (found != times.end() && now - found->second < howOfftenSayNeedHelp) return;
    // Were the factor 2, three units would stay quiet up to six scenes and call at seven. Without
    // units a single scene is enough, while an empty pool stays quiet.
    if (resources_->units.size() * howMuchMoreSceneToUnitToStalTellingneedHelp >= resources_->scenes.size()) return;
    // Stamped only when a call is really made, so a check that found enough units does not delay
    // the next call.
    times[controller] = now;
    std::vector<District*> districts = controller->Districts();
    DispatcherVoice::Tell("opneedhelp", controller->DispatcherPerson(), districts.empty() ? nullptr : districts.front());
}

// With the times gone, the next check is not held back by an earlier call.
void DistrictDispatcher::CleanStatic() { NeedHelpTimes().clear(); }

// ---- controller ------------------------------------------------------------

DispatcherController::DispatcherController(Dispatcher& person) : person_(person) {
    // Seconds between two actions: 4 actions per minute give 15. Zero would divide by zero and
    // gets 60, the same as one action per minute.
    cooldown_ = person.ActionsPerMinute != 0 ? 60.0f / static_cast<float>(person.ActionsPerMinute) : 60.0f;
}

std::shared_ptr<DispatcherController> DispatcherController::Of(Dispatcher& person) {
    // Made on first use and then kept by the person, so repeated calls give the same controller.
    // It has to live in a shared_ptr, because AddDistrict calls shared_from_this.
    if (!person.controller) person.controller = std::make_shared<DispatcherController>(person);
    return std::static_pointer_cast<DispatcherController>(person.controller);
}

std::vector<District*> DispatcherController::Districts() const {
    std::vector<District*> out;
    for (const auto& [district, dispatcher] : districts_)
        if (District* d = district.Get()) out.push_back(d);
    return out;
}

std::shared_ptr<DistrictDispatcher> DispatcherController::DistrictDispatcherOf(const District& district) const {
    for (const auto& [d, dispatcher] : districts_)
        if (d.Get() == &district) return dispatcher;
    return nullptr;
}

std::shared_ptr<DistrictDispatcher> DispatcherController::AddDistrict(District& district) {
    // A district taken twice keeps its first dispatcher; a second entry would give it two turns in
    // the rotation.
    if (auto existing = DistrictDispatcherOf(district)) {
        engine::Log::Error("trying to add district for dispatcher second time");
        return existing;
    }
    auto dispatcher = std::make_shared<DistrictDispatcher>(shared_from_this(), &district);
    districts_.emplace_back(engine::Handle<District>(&district), dispatcher);
    // The district holds its units and markers by address, in no order of
    // their own: they join the pool by name, then place, so that the rules'
    // ties (the first of equal scores) go the same way in every run of a game.
    std::vector<std::shared_ptr<IDispatchedUnit>> units;
    for (IDistrictUnit* unit : district.Units())
        if (auto view = DispatchTargets::UnitOf(unit)) units.push_back(std::move(view));
    std::stable_sort(units.begin(), units.end(), [](const auto& a, const auto& b) { return JoinKey(*a) < JoinKey(*b); });
    // Goes through AddUnit rather than filling the pool directly, so each unit also learns its
    // dispatcher and one not meant for dispatchers can leave again.
    for (const auto& unit : units) dispatcher->AddUnit(unit);
    std::vector<std::shared_ptr<IDispatchedScene>> scenes;
    for (IDistrictScene* scene : district.Scenes())
        if (auto view = DispatchTargets::SceneOf(scene)) scenes.push_back(std::move(view));
    std::stable_sort(scenes.begin(), scenes.end(), [](const auto& a, const auto& b) { return JoinKey(*a) < JoinKey(*b); });
    for (const auto& scene : scenes) dispatcher->AddScene(scene);
    return dispatcher;
}

void DispatcherController::RemoveDistrict(District& district) {
    auto it = std::find_if(districts_.begin(), districts_.end(), [&](const auto& e) { return e.first.Get() == &district; });
    if (it == districts_.end()) {
        engine::Log::Error("trying to remove non-existing districtDispatcher");
        return;
    }
    // Keeps the district dispatcher alive after the erase, as units may still point to it until
    // the end of this method.
    std::shared_ptr<DistrictDispatcher> leaving = it->second;
    // Erased before the search below, so the leaving district cannot count as one that still holds
    // its own units.
    districts_.erase(it);
    // The district's units and markers leave the pool unless a district the
    // dispatcher still holds has them (it would go on ordering them otherwise).
    auto heldElsewhere = [&](auto contains) -> std::shared_ptr<DistrictDispatcher> {
        for (const auto& [d, dispatcher] : districts_)
            if (District* other = d.Get(); other && contains(*other)) return dispatcher;
        return nullptr;
    };
    // Runs over a copy, so the loop does not depend on the district's set staying unchanged while
    // units are released.
    for (IDistrictUnit* unit : std::vector<IDistrictUnit*>(district.Units().begin(), district.Units().end())) {
        auto view = DispatchTargets::UnitOf(unit);
        if (!view) continue;
        // A unit that another held district also contains stays in the pool; only its pointer
        // moves from the leaving dispatcher to that district's.
        if (auto keeper = heldElsewhere([&](District& d) { return d.Units().count(unit) > 0; })) {
            if (view->CurrentDispatcher() == leaving.get()) view->SetDispatcher(keeper.get());
            continue;
        }
        // Matched by district side, because the pool may hold a different view object than the one
        // just looked up.
        for (const auto& u : std::vector<std::shared_ptr<IDispatchedUnit>>(resources_->units))
            if (u->DistrictSide() == unit) leaving->RemoveUnit(*u);
        // Covers a unit that was not in the pool but still names the leaving dispatcher, which
        // would be left with a dangling pointer.
        if (view->CurrentDispatcher() == leaving.get()) view->SetDispatcher(nullptr);
    }
    for (IDistrictScene* scene : std::vector<IDistrictScene*>(district.Scenes().begin(), district.Scenes().end())) {
        if (heldElsewhere([&](District& d) { return d.Scenes().count(scene) > 0; })) continue;
        leaving->RemoveScene(scene);
    }
    // Units in the pool that still name the leaving district dispatcher
    // (they moved districts) answer to the first district left.
    auto first = districts_.empty() ? nullptr : districts_.front().second;
    for (const auto& u : resources_->units)
        if (u->CurrentDispatcher() == leaving.get()) u->SetDispatcher(first.get());
    // With the last district gone the pool is emptied entirely, including units that belonged to
    // none of the district's sets.
    if (!first)
        for (const auto& u : std::vector<std::shared_ptr<IDispatchedUnit>>(resources_->units)) leaving->RemoveUnit(*u);
}

// The call that fills the timer does not act yet; the next one does. With no districts the timer
// stays full, so a newly added district need not wait out another cooldown.
void DispatcherController::CustomUpdate() {
    if (timer_ < cooldown_) {
        timer_ += GameTimeDelta();
        return;
    }
    if (districts_.empty()) return;
    // Steps before use and wraps at the end: with three districts, 0 is followed by 1, 2 and 0
    // again. The range check also catches an index left too high after a district was removed.
    ++districtIndex_;
    if (districtIndex_ >= static_cast<int>(districts_.size())) districtIndex_ = 0;
    districts_[static_cast<std::size_t>(districtIndex_)].second->MakeAction();
    timer_ = 0;
}

// ---- manager ---------------------------------------------------------------

namespace {

// Members are destroyed in reverse order, so the subscription goes before the manager its callback
// points to.
struct ManagerSlot {
    engine::Handle<GameManager> owner;
    std::unique_ptr<DispatchersManager> manager;
    engine::Subscription dutyStarted;
};

ManagerSlot& Slot() {
    static ManagerSlot slot;
    return slot;
}

}  // namespace

// Gives the manager that belongs to the present GameManager. When that object changes, a fresh
// manager with empty lists replaces the old one, so references should not be kept across a change
// of game.
DispatchersManager& DispatchersManager::Current() {
    ManagerSlot& slot = Slot();
    GameManager* duty = GameManager::instance();
    if (!slot.manager || slot.owner.Get() != duty) {
        // Must come before the manager is replaced, because the old callback holds a plain pointer
        // to it.
        slot.dutyStarted = {};
        slot.manager = std::make_unique<DispatchersManager>();
        slot.owner = engine::Handle<GameManager>(duty);
        if (duty) {
            DispatchersManager* manager = slot.manager.get();
            slot.dutyStarted = duty->DutyStarted.Subscribe([manager] { manager->DutyStarted(); });
        }
    }
    return *slot.manager;
}

// Starts a new pay list from those working now; dispatchers removed during the previous duty drop
// off it here.
void DispatchersManager::DutyStarted() {
    usedDispatchers_.assign(dispatchers_.begin(), dispatchers_.end());
    std::erase_if(usedDispatchers_, [](const auto& c) { return c.expired(); });
}

void DispatchersManager::AddDispatcher(const std::shared_ptr<DispatcherController>& controller) {
    if (!controller) return;
    auto same = [&](const std::weak_ptr<DispatcherController>& c) { return c.lock() == controller; };
    // Adding the same controller again is ignored, since a second entry would give it two turns
    // per round. The pay list has its own test: one removed and added again in the same duty is
    // still paid once.
    if (std::any_of(dispatchers_.begin(), dispatchers_.end(), same)) return;
    dispatchers_.push_back(controller);
    if (std::none_of(usedDispatchers_.begin(), usedDispatchers_.end(), same)) usedDispatchers_.push_back(controller);
}

void DispatchersManager::RemoveDispacher(const DispatcherController& controller) {
    // Leaves the pay list alone. If A and B start a duty and A is removed during it, both salaries
    // count until the next duty starts.
    std::erase_if(dispatchers_, [&](const auto& c) { return c.lock().get() == &controller; });
}

int DispatchersManager::GetDispatchersSalaries() const {
    int sum = 0;
    // A controller that no longer exists adds nothing to the sum.
    for (const auto& c : usedDispatchers_)
        if (auto controller = c.lock()) sum += controller->DispatcherPerson().GetSalary();
    return sum;
}

std::vector<std::shared_ptr<DispatcherController>> DispatchersManager::Working() const {
    std::vector<std::shared_ptr<DispatcherController>> out;
    for (const auto& c : dispatchers_)
        if (auto controller = c.lock()) out.push_back(controller);
    return out;
}

// One dispatcher gets its turn per call, so the cost of a decision is not paid for several
// dispatchers in the same update.
void DispatchersManager::CustomUpdate() {
    // A dispatcher that is gone leaves the turns.
    std::erase_if(dispatchers_, [](const auto& c) { return c.expired(); });
    ++index_;
    if (index_ >= static_cast<int>(dispatchers_.size())) index_ = 0;
    // The lock succeeds because expired entries were just erased, and the temporary pointer keeps
    // the controller alive through its update.
    if (!dispatchers_.empty()) dispatchers_[static_cast<std::size_t>(index_)].lock()->CustomUpdate();
}
