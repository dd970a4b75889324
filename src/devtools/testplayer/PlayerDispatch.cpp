// The census runs' player's orders: the dispatchers' rules' best order given
// as a person gives it, help for the scenes the rules leave waiting, and
// ready-made squads bought for them.
#ifdef CONTROLROOM_TEST_PLAYER

#include "devtools/testplayer/Player.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "calls/dispatchers/DispatchTargets.h"
#include "calls/dispatchers/DispatcherAI.h"
#include "calls/dispatchers/DispatcherResources.h"
#include "calls/dispatchers/SceneDispatcherInfo.h"
#include "calls/dispatchers/UnitSceneScore.h"
#include "city/grids/BigFireGrid.h"
#include "devtools/testplayer/PlayerSupport.h"
#include "devtools/testplayer/TestPlayer.h"
#include "engine/log/Log.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/interaction/SceneInteraction.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/live/Scene.h"
#include "incidents/marker/SceneHints.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/squads/Squad.h"
#include "units/behaviours/ExtinguishGridFireTask.h"
#include "units/behaviours/IUnitFireGrid.h"
#include "units/spawn/DutySquads.h"
#include "units/tasks/OrderTasks.h"
#include "units/tasks/TaskExecuter.h"
#include "units/unit/Unit.h"
#include "units/unit/UnitStates.h"

using engine::Log;

namespace testplayer {

namespace {

// Game seconds a squad whose orders went round in circles is left alone.
constexpr float kLoopRest = 30.0f;

// Game seconds a squad on a site stays idle before it has nothing to do
// there (its crew's check runs every 10 s).
constexpr float kIdleBeforeCallBack = 30.0f;

// Whether the scene's incident is of the infected kind (its call tells of
// them, its list row shows them): the infected attack whoever comes, so a
// person sends the police alone, even before the site shows them.
bool OfInfected(const Scene& scene) {
    const std::shared_ptr<IncidentInstance> incident =
        scene.incidentScene ? scene.incidentScene->Incident() : nullptr;
    if (!incident || !incident->Type) return false;
    const std::vector<std::string>& kinds = incident->Type->type;
    return std::find(kinds.begin(), kinds.end(), "infected") != kinds.end();
}

// The services a scene asks for, as the flags' squad types: a zone's
// barricade, a story's scene with no service on its icon, shows its
// infected, whom only the police can fight.
std::vector<ManagementObject::ObjectType> SquadTypes(int flags) {
    using Type = ManagementObject::ObjectType;
    std::vector<Type> services;
    if (flags & static_cast<int>(SceneType::POLICE)) services.push_back(Type::POLICE);
    if (flags & static_cast<int>(SceneType::MEDICAL)) services.push_back(Type::MEDICAL);
    if (flags & static_cast<int>(SceneType::FIRE)) services.push_back(Type::FIRE);
    return services;
}

std::vector<ManagementObject::ObjectType> ServicesAsked(const Scene& scene) {
    const IncidentScene* model = scene.incidentScene.get();
    if (OfInfected(scene)) return {ManagementObject::ObjectType::POLICE};
    const SceneHints* hints = model && !model->spawnedByCall && !model->isCallerScene ? model->sceneHints() : nullptr;
    return SquadTypes(TestPlayer::ServicesAsked(scene.sceneType(), hints ? &hints->Hints() : nullptr));
}

// Whether a squad's tasks hold an area fire's fight: the fight, its backing
// out of the flames, or a refill on the way back to it.
bool FightsAnAreaFire(const Unit& unit) {
    const TaskExecuter* runner = unit.taskExecuter;
    return runner && (runner->HasTaskOfType<ExtinguishAnyGridFireTask>() ||
                      runner->HasTaskOfType<ExtinguishGridFireTask>() ||
                      runner->HasTaskOfType<EscapeFromBigFireTask>() || runner->HasTaskOfType<RefillWaterTask>());
}

bool AreaFireBurns() {
    const BigFireGrid* grid = UnitFireGridServices::Grid().FireGrid();
    return grid && !grid->BurningTiles().empty();
}

}  // namespace

// Each scene on the map gets the nearest idle or patrolling road squad of
// every service it asks for, selected and sent with a click on the scene.
void Player::HelpStandingScenes(bool overtime) {
    GameManager* manager = Duty(Mode::DUTY);
    if (!manager) return;
    std::vector<Unit*> units = DutySquads::Current().UnitList();
    const float now = TimeController::TimeSinceDutyStart();
    std::vector<std::pair<const Squad*, float>> idle;
    for (ISceneMarker* marker : DutyServices::Incidents().Scenes()) {
        auto* scene = dynamic_cast<Scene*>(marker);
        if (!scene || !TakesSquads(*scene) || LeftAlone(*scene)) continue;
        IOnsiteScene* site = scene->Onsite.Get();
        // A served scene whose squads radio for a service nobody brings.
        std::vector<ManagementObject::ObjectType> missing;
        // Infected outnumbering the officers at their scene attack now:
        // it takes police squads at once, a hired dispatcher's too.
        const bool attacked = OfInfected(*scene) && WantsMorePolice(*scene);
        const bool late = overtime || attacked ||
                          (scene->incidentScene && scene->incidentScene->timeToReact > 0 &&
                           scene->timeToReact <= scene->incidentScene->timeToReact / 2);
        if (attacked) missing = {ManagementObject::ObjectType::POLICE};
        if (!overtime && !attacked) {
            // In the duty's time only a scene the dispatching left alone
            // gets help: by half its time, or at once where the
            // dispatchers' rules offer it nothing (a horde, a story's
            // scene whose icon names no service, as a zone's barricades,
            // or a scene no squad of its district or near it can take,
            // or one they offer only squads busy elsewhere),
            // or where its squads call for a service none of them brings.
            const bool served = !scene->unitsOnWay().empty() || (site && !site->SquadsOnSite().empty());
            const bool ruled = scene->incidentScene && !scene->incidentScene->horde &&
                               (scene->sceneType() & kServiceFlags) != 0 &&
                               TestPlayer::OfferedAFreeSquad(ai_.Candidates(), DispatchTargets::SceneOf(scene).get());
            // Also one its squads left with work undone (the police done
            // at a concert whose injured still waits, while the crowd
            // brawls on around it).
            if (served || scene->playerReacted()) missing = ServicesMissing(*scene);
            if (missing.empty() && (served || scene->playerReacted() || (ruled && !late))) continue;
        }
        // Squads that stand there with nothing they can do go back to
        // base: what the scene wants none of the player's squads has, and
        // left alone the scene runs out of its time. Those waiting for
        // the service just asked for stay.
        if (site && missing.empty())
            for (Squad* squad : site->SquadsOnSite()) {
                if (!squad || !site->DoingNothing(*squad) || !site->CanLeaveScene(*squad)) continue;
                auto seen = std::find_if(idleSince_.begin(), idleSince_.end(),
                                         [squad](const auto& e) { return e.first == squad; });
                const float since = seen != idleSince_.end() ? seen->second : now;
                idle.emplace_back(squad, since);
                if (now - since < kIdleBeforeCallBack) continue;
                for (Unit* unit : units)
                    if (unit && unit->squad.get() == squad && !unit->Dispatcher())
                        if (auto view = DispatchTargets::UnitOf(unit); view && view->SendToBase()) {
                            calledBack_.emplace_back(UnitRef(unit), SceneRef(scene));
                            Log::Info(fmt::format("Test player calls {0} back from the standing scene {1}",
                                                  squad->Name, scene->SceneId()));
                        }
            }
        std::vector<ManagementObject::ObjectType> services = missing.empty() ? ServicesAsked(*scene) : missing;
        if (overtime) AddServicesCalledFor(*scene, services);
        if (OfInfected(*scene) && !SafeForOtherServices(*scene))
            std::erase_if(services, [](auto s) { return s != ManagementObject::ObjectType::POLICE; });
        // What a big fire's squads radio for (the injured it holds) its
        // extinguish order cannot bring.
        if (scene->sceneType() & static_cast<int>(SceneType::BIGFIRE))
            std::erase_if(services, [](auto s) { return s != ManagementObject::ObjectType::FIRE; });
        for (const auto service : services) {
            // Infected who outnumber the officers get as many officers as
            // they outnumber them by at once: squads sent one a pass each
            // met them alone, and each was killed before the next came.
            const bool police = service == ManagementObject::ObjectType::POLICE;
            for (int wanted = attacked && police ? OfficersShort(*scene) : 1; wanted > 0;) {
                Unit* nearest = NearestFreeSquad(units, *scene, service, false);
                // A scene a hired dispatcher leaves waiting (none of his
                // districts' squads is of the kind it needs, or it lies
                // outside them) gets one of his squads once it is late, as
                // a person takes one: the order takes the squad from him
                // until it is free.
                if (!nearest && late) nearest = NearestFreeSquad(units, *scene, service, true);
                if (!nearest && attacked && police) nearest = OfficersFromAnOrdinaryScene(units, *scene);
                if (!nearest || !SendToStandingScene(*nearest, *scene, units)) break;
                wanted -= attacked && police ? std::max<int>(1, static_cast<int>(nearest->squad->members.size())) : 1;
            }
        }
    }
    idleSince_ = std::move(idle);
}

// Whether a scene takes squads. One that takes none (the plane still in
// the air, a convoy arriving from beyond the border: its interaction
// refuses every order) answers each click with "Unable to comply"; a
// person who heard it once clicks it no more, and the dispatchers' rules
// never offer it.
bool Player::TakesSquads(Scene& scene) {
    return dynamic_cast<NoSolvableSceneInteraction*>(&scene.Interaction().GetSceneToInteract(scene).Interaction()) ==
           nullptr;
}

// The nearest idle or patrolling road squad of the service that can reach
// the scene: of the player's own, or of a hired dispatcher's.
Unit* Player::NearestFreeSquad(const std::vector<Unit*>& units, Scene& scene, ManagementObject::ObjectType service,
                               bool dispatchers) const {
    const engine::Vector3 at = scene.GetPosition();
    Unit* nearest = nullptr;
    float best = 0;
    for (Unit* unit : units) {
        // A boat for a scene on the water, a car for one on land.
        if (!unit || !unit->squad || unit->squad->Type() != service || unit->IsAirUnit() ||
            !unit->CanGoToLocation(scene.location()) || (unit->Dispatcher() != nullptr) != dispatchers ||
            !unit->CurrentState())
            continue;
        // One on a big fire stays there until it is out; one whose fight
        // ended there (backed out of the flames) goes back to it.
        const bool toFire = (scene.sceneType() & static_cast<int>(SceneType::BIGFIRE)) != 0;
        if (OnTheFire(*unit) && (!toFire || FightsAnAreaFire(*unit))) continue;
        // One called back from here had nothing to do here.
        if (std::find(calledBack_.begin(), calledBack_.end(), std::make_pair(UnitRef(unit), SceneRef(&scene))) !=
            calledBack_.end())
            continue;
        // A squad that stands with no order is free whatever its
        // tag still says (an order ended outside the districts
        // leaves the last status).
        const UnitStatusType status = unit->CurrentState()->UnitStatus();
        const bool standing = unit->GetTaskExecuter() && !unit->GetTaskExecuter()->HasAnyTask() &&
                              dynamic_cast<UnitNormalState*>(unit->CurrentState());
        if (status != UnitStatusType::IDLE && status != UnitStatusType::PATROLLING && !standing) continue;
        const float d = (unit->WorldPosition() - at).SqrMagnitude();
        if (!nearest || d < best) nearest = unit, best = d;
    }
    return nearest;
}

// The squad selected and the scene clicked; false when the scene has
// nothing to defend yet or takes no squads (a defended zone's centre),
// which leaves the squad free for the next scene.
bool Player::SendToStandingScene(Unit& unit, Scene& scene, std::vector<Unit*>& units) {
    GameManager* manager = Duty(Mode::DUTY);
    if (!manager || TestPlayer::NothingToDefendYet(scene.Interaction(), scene)) return false;
    manager->DeselectAllUnits();
    manager->SelectUnit(&unit);
    Scene& target = scene.Interaction().GetSceneToInteract(scene);
    const bool sent = target.Interaction().InteractBySquads(target);
    manager->DeselectAllUnits();
    if (!sent) return false;
    std::erase(units, &unit);
    sentTo_.emplace_back(&unit, &scene);
    if ((scene.sceneType() & static_cast<int>(SceneType::BIGFIRE)) && !OnTheFire(unit)) sentToFire_.emplace_back(&unit);
    Log::Info(fmt::format("Test player sends {0} to the standing scene {1}", unit.squad->Name, scene.SceneId()));
    return true;
}

// Infected attacking with no officer free: the nearest police squad of
// the player's that may leave the site of a scene of another kind (a
// burglary, a theft) is taken from there, as a person takes it; left
// there, the infected kill the officers who came alone, one squad after
// another, and the last police squad lost loses the game.
Unit* Player::OfficersFromAnOrdinaryScene(const std::vector<Unit*>& units, Scene& attacked) {
    const engine::Vector3 at = attacked.GetPosition();
    Unit* nearest = nullptr;
    float best = 0;
    for (Unit* unit : units) {
        if (!unit || !unit->squad || unit->squad->Type() != ManagementObject::ObjectType::POLICE ||
            unit->Dispatcher() || unit->IsAirUnit() || !unit->CanGoToLocation(attacked.location()))
            continue;
        IOnsiteScene* site = unit->AtOnsite();
        if (!site || !site->CanLeaveScene(*unit->squad)) continue;
        const auto markers = DutyServices::Incidents().Scenes();
        const auto of = std::find_if(markers.begin(), markers.end(), [site](ISceneMarker* marker) {
            auto* scene = dynamic_cast<Scene*>(marker);
            return scene && scene->Onsite.Get() == site;
        });
        if (of == markers.end() || *of == &attacked || OfInfected(*dynamic_cast<Scene*>(*of))) continue;
        const float d = (unit->WorldPosition() - at).SqrMagnitude();
        if (!nearest || d < best) nearest = unit, best = d;
    }
    return nearest;
}

// What the squads on a site radio for besides what its panel shows: the
// police for suspects or a seat for one, medics for the injured or a seat
// for one, firemen for a fire or a rescue (a caller's scene shows only its
// icon, and a scene that holds the duty open past its time waits on them).
void Player::AddServicesCalledFor(Scene& scene, std::vector<ManagementObject::ObjectType>& services) {
    using Type = ManagementObject::ObjectType;
    std::shared_ptr<IDispatchedScene> view = DispatchTargets::SceneOf(&scene);
    if (!view || !view->Alive() || !view->HasIncidentScene()) return;
    view->DispatcherInfo.Recalculate(*view, DevSection<GameConfig>().dispatcherConfig);
    const SceneDispatcherInfo& info = view->DispatcherInfo;
    const auto add = [&services](Type type) {
        if (std::find(services.begin(), services.end(), type) == services.end()) services.push_back(type);
    };
    if (info.SuspectsCount > 0 || info.NeedPoliceTransport > info.HasPoliceTransport) add(Type::POLICE);
    if (info.InjuredCount > 0 || info.NeedMedicTransport > info.HasMedicTransport) add(Type::MEDICAL);
    if (info.FireWorkSum > 0 || info.TechWorkSum > 0) add(Type::FIRE);
}

// What a served scene's squads radio for and nobody brings, read as the
// rules read the scene.
std::vector<ManagementObject::ObjectType> Player::ServicesMissing(Scene& scene) {
    std::shared_ptr<IDispatchedScene> view = DispatchTargets::SceneOf(&scene);
    if (!view || !view->Alive() || !view->HasIncidentScene()) return {};
    view->DispatcherInfo.Recalculate(*view, DevSection<GameConfig>().dispatcherConfig);
    return SquadTypes(TestPlayer::ServicesMissing(view->DispatcherInfo));
}

// A rule of TestPlayer's on the scene's numbers as the rules read them
// (`otherwise` where the scene has none).
bool Player::ReadScene(Scene& scene, bool (*rule)(const SceneDispatcherInfo&), bool otherwise) {
    std::shared_ptr<IDispatchedScene> view = DispatchTargets::SceneOf(&scene);
    if (!view || !view->Alive() || !view->HasIncidentScene()) return otherwise;
    view->DispatcherInfo.Recalculate(*view, DevSection<GameConfig>().dispatcherConfig);
    return rule(view->DispatcherInfo);
}

bool Player::WantsMorePolice(Scene& scene) { return ReadScene(scene, TestPlayer::WantsMorePolice, false); }

int Player::OfficersShort(Scene& scene) {
    std::shared_ptr<IDispatchedScene> view = DispatchTargets::SceneOf(&scene);
    if (!view || !view->Alive() || !view->HasIncidentScene()) return 0;
    view->DispatcherInfo.Recalculate(*view, DevSection<GameConfig>().dispatcherConfig);
    return TestPlayer::OfficersShort(view->DispatcherInfo);
}

bool Player::SafeForOtherServices(Scene& scene) { return ReadScene(scene, TestPlayer::SafeForOtherServices, true); }

bool Player::OnTheFire(const Unit& unit) const {
    return AreaFireBurns() && std::find(sentToFire_.begin(), sentToFire_.end(), UnitRef(&unit)) != sentToFire_.end();
}

bool Player::HeldToScene(const Unit* unit) {
    // A marker that is no scene has nobody on its way.
    static const std::vector<Unit*> nobody;
    return TestPlayer::HeldToScene(unit, sentTo_, DutyServices::Incidents().Scenes(),
                                   [](ISceneMarker& marker) -> const std::vector<Unit*>& {
                                       auto* scene = dynamic_cast<Scene*>(&marker);
                                       return scene ? scene->unitsOnWay() : nobody;
                                   });
}

bool Player::LeftAlone(const ISceneMarker& scene) const { return leaving_.contains(scene.IncidentTypeId()); }

bool Player::Holds(const std::vector<SceneRef>& scenes, const Scene& scene) {
    return std::find(scenes.begin(), scenes.end(), SceneRef(&scene)) != scenes.end();
}

// A scene on the map is counted once, where it lies and for each
// service its panel asks for.
void Player::NoteScene(Scene& scene) {
    if (!TakesSquads(scene) || Holds(scenesCounted_, scene)) return;
    scenesCounted_.emplace_back(&scene);
    const engine::Vector3 at = scene.GetPosition();
    const bool onWater = scene.location().IsOnWater();
    for (const auto service : ServicesAsked(scene)) scenesSeen_[{service, onWater}].push_back({at.x, at.z});
}

// The squads the player commands (a hired dispatcher's stay his) and the
// scenes on the map, scored by the dispatchers' rules; the best order is
// given the way a person gives it: the squad selected, the scene clicked.
void Player::Dispatch() {
    GameManager* manager = Duty(Mode::DUTY);
    if (!manager) return;
    pool_.units.clear();
    pool_.scenes.clear();
    if (!AreaFireBurns()) sentToFire_.clear();
    pool_.ForgetGone();
    // A squad whose tag says it cannot move (the weather, a flood) is left
    // out, as a person leaves it.
    for (Unit* unit : DutySquads::Current().UnitList()) {
        if (!unit || unit->Dispatcher() || !unit->CurrentState()) continue;
        const UnitStatusType status = unit->CurrentState()->UnitStatus();
        if (status == UnitStatusType::IMMOBILIZED || status == UnitStatusType::DEAD || status == UnitStatusType::INACTIVE)
            continue;
        auto view = DispatchTargets::UnitOf(unit);
        auto resting = std::find_if(resting_.begin(), resting_.end(), [&](const auto& r) { return r.first == view; });
        if (resting != resting_.end()) {
            if (resting->second > TimeController::TimeSinceDutyStart()) continue;
            resting_.erase(resting);
        }
        if (HeldToScene(unit) || OnTheFire(*unit)) continue;
        if (view) pool_.AddUnit(view);
    }
    for (ISceneMarker* marker : DutyServices::Incidents().Scenes())
        if (auto* scene = dynamic_cast<Scene*>(marker)) {
            if (LeftAlone(*scene)) continue;
            if (auto view = DispatchTargets::SceneOf(scene)) pool_.AddScene(view);
            NoteScene(*scene);
        }
    // A squad goes where its kind goes: a boat on the water, a car on land;
    // and only to a scene that takes squads.
    // The infected's scenes take the police alone until they are safe.
    std::unique_ptr<UnitSceneScore> best =
        TestPlayer::BestOrder(ai_, pool_, [](IDispatchedUnit& unit, IDispatchedScene& scene) {
            auto* mover = dynamic_cast<Unit*>(unit.SquadUnit());
            auto* target = dynamic_cast<Scene*>(scene.Marker());
            if (!mover || !target) return true;
            const bool unarmed = !mover->squad || mover->squad->Type() != ManagementObject::ObjectType::POLICE;
            if (unarmed && OfInfected(*target) && !TestPlayer::SafeForOtherServices(scene.DispatcherInfo)) return false;
            return mover->CanGoToLocation(target->location()) && TakesSquads(*target);
        });
    BuyForWaitingScenes();
    if (!best || !best->Unit) return;
    auto order = std::make_shared<UnitSceneScore>(*best);
    OrderHistory* history = pool_.HistoryOf(order->Unit.get());
    if (!history) history = &pool_.MakeHistory(order->Unit);
    history->Enqueue(GivenOrder{order});
    // An order going round in circles is left, as a dispatcher leaves
    // it: the squad is left to what it does for a while, its orders forgotten.
    if (history->IsLooped()) {
        resting_.emplace_back(order->Unit, TimeController::TimeSinceDutyStart() + kLoopRest);
        history->Clear();
        return;
    }
    bool given = false;
    switch (order->Order) {
        case UnitSceneScore::OrderType::GO_TO_SCENE:
        case UnitSceneScore::OrderType::GO_TO_SCENE_AND_WAIT: {
            auto* scene = order->Scene ? dynamic_cast<Scene*>(order->Scene->Marker()) : nullptr;
            ISquadUnit* unit = order->Unit->SquadUnit();
            if (!scene || !unit || TestPlayer::NothingToDefendYet(scene->Interaction(), *scene)) break;
            manager->DeselectAllUnits();
            manager->SelectUnit(unit);
            if (order->Order == UnitSceneScore::OrderType::GO_TO_SCENE_AND_WAIT) {
                manager->GoToSceneAndWait(*scene);
                given = true;
            } else {
                Scene& target = scene->Interaction().GetSceneToInteract(*scene);
                given = target.Interaction().InteractBySquads(target);
            }
            manager->DeselectAllUnits();
            break;
        }
        case UnitSceneScore::OrderType::GO_TO_BASE:
        case UnitSceneScore::OrderType::GO_TO_ASSIGNED_POS:
            given = TestPlayer::SendBack(*order);
            break;
    }
    if (!given) order->Failed = true;
    Log::Info(fmt::format("Test player order {0} {1} score={2:.2f}{3}", UnitSceneScore::OrderName(order->Order),
                          order->ToString(), order->Score, given ? "" : " failed"));
}

}  // namespace testplayer

#endif
