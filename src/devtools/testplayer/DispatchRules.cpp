// The test player's dispatch rules: which order of the dispatchers' rules it
// gives, which scene wants what, which squads it sends where.
#include "devtools/testplayer/TestPlayer.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "calls/dispatchers/DispatcherAI.h"
#include "calls/dispatchers/DispatcherResources.h"
#include "calls/dispatchers/SceneDispatcherInfo.h"
#include "calls/dispatchers/UnitSceneScore.h"
#include "devtools/testplayer/PlayerSupport.h"
#include "incidents/interaction/SceneInteraction.h"
#include "incidents/marker/SceneHints.h"
#include "model/squads/Squad.h"

using testplayer::kServiceFlags;

// Carries out just the two orders that lead away from a scene and returns whether the unit
// accepted. Any other order, a missing unit or a unit without a squad gives false.
bool TestPlayer::SendBack(const UnitSceneScore& order) {
    if (!order.Unit) return false;
    switch (order.Order) {
        case UnitSceneScore::OrderType::GO_TO_BASE:
            return order.Unit->SendToBase();
        case UnitSceneScore::OrderType::GO_TO_ASSIGNED_POS:
            // Back to the post the squad was given, as a hired dispatcher sends it.
            if (Squad* squad = order.Unit->GetSquad()) return order.Unit->MoveToAssignedPlace(squad->DispatcherAssignedToPlace());
            return false;
        default:
            return false;
    }
}

// Asks the rules again and again until they offer something canGo accepts. Only the two orders
// that send a unit to a scene are put to canGo; a return order, an order lacking a unit or scene,
// or no order at all is handed back at once.
std::unique_ptr<UnitSceneScore> TestPlayer::BestOrder(
    DispatcherAI& ai, DispatcherResources& pool,
    const std::function<bool(IDispatchedUnit& unit, IDispatchedScene& scene)>& canGo) {
    using Order = UnitSceneScore::OrderType;
    // Each pass leaves one more pair out: as many passes as pairs at most.
    const std::size_t passes = pool.units.size() * pool.scenes.size() + 1;
    // Three units and four scenes allow 13 passes: twelve refusals and one last question.
    for (std::size_t pass = 0; pass < passes; ++pass) {
        std::unique_ptr<UnitSceneScore> best = ai.FindBestAction(pool);
        if (!best || !best->Unit || !best->Scene ||
            (best->Order != Order::GO_TO_SCENE && best->Order != Order::GO_TO_SCENE_AND_WAIT) ||
            canGo(*best->Unit, *best->Scene))
            return best;
        // The refusal is recorded as a failed order in the unit's history, which is how the next
        // FindBestAction learns to leave the pair out. The entry stays in the pool after this call
        // returns.
        auto refused = std::make_shared<UnitSceneScore>(*best);
        refused->Failed = true;
        OrderHistory* history = pool.HistoryOf(refused->Unit.get());
        if (!history) history = &pool.MakeHistory(refused->Unit);
        history->Enqueue(GivenOrder{refused});
    }
    return nullptr;
}

bool TestPlayer::OfferedByTheRules(const std::vector<UnitSceneScore*>& candidates, const IDispatchedScene* scene) {
    return scene && std::any_of(candidates.begin(), candidates.end(),
                                [scene](const UnitSceneScore* c) { return c && c->Scene.get() == scene; });
}

// Narrower than OfferedByTheRules: the candidate's unit must also be idle or patrolling and not
// already at work on site.
bool TestPlayer::OfferedAFreeSquad(const std::vector<UnitSceneScore*>& candidates, const IDispatchedScene* scene) {
    return scene && std::any_of(candidates.begin(), candidates.end(), [scene](const UnitSceneScore* c) {
        if (!c || c->Scene.get() != scene || !c->Unit) return false;
        const IDispatchedUnit::Task task = c->Unit->CurrentTask();
        return (task == IDispatchedUnit::Task::NONE || task == IDispatchedUnit::Task::PATROL) && !c->Unit->AtOnsite();
    });
}

// Other kinds of interaction fail the cast and give false, so only an event zone without a boat
// defence scene holds the player back.
bool TestPlayer::NothingToDefendYet(ISceneInteraction& interaction, Scene& scene) {
    return dynamic_cast<EventZoneInteraction*>(&interaction) &&
           !EventZoneInteraction::eventZones.Get().FirstBoatDefenceScene(scene);
}

int TestPlayer::ServicesAsked(int sceneType, const std::vector<HintDetails>* hints) {
    // A big fire's icon is the fire's: its click gives extinguish orders,
    // which only fire squads carry out.
    if (sceneType & static_cast<int>(SceneType::BIGFIRE)) return static_cast<int>(SceneType::FIRE);
    // The mask drops type bits that are not services. Hints can add services, but only those
    // marked to be shown.
    int asked = sceneType & kServiceFlags;
    if (hints)
        for (const HintDetails& hint : *hints)
            if (hint.showInHint) asked |= static_cast<int>(hint.sceneTypeCanBy) & kServiceFlags;
    // A scene that names no service is open to all of them.
    return asked ? asked : kServiceFlags;
}

// A service is missing only when none of its people are there or on the way: three suspects and
// one officer going do not count as missing police here, though OfficersShort gives 2.
int TestPlayer::ServicesMissing(const SceneDispatcherInfo& info) {
    int missing = 0;
    if (info.SuspectsCount > 0 && info.GoingPolicemans + info.OnsitePolicemans == 0)
        missing |= static_cast<int>(SceneType::POLICE);
    if (info.InjuredCount > 0 && info.GoingMedics + info.OnsiteMedics == 0) missing |= static_cast<int>(SceneType::MEDICAL);
    if ((info.FireWorkSum > 0 || info.TechWorkSum > 0) && info.GoingFiremans + info.OnsiteFiremans == 0)
        missing |= static_cast<int>(SceneType::FIRE);
    return missing;
}

// Officers on the way count like those on site. One suspect and two officers would give -1, which
// is raised to 0.
int TestPlayer::OfficersShort(const SceneDispatcherInfo& info) {
    return std::max(0, info.SuspectsCount - info.GoingPolicemans - info.OnsitePolicemans);
}

bool TestPlayer::WantsMorePolice(const SceneDispatcherInfo& info) { return OfficersShort(info) > 0; }

// An officer still on the way is not enough, and a scene without suspects also gives false until
// police are on site.
bool TestPlayer::SafeForOtherServices(const SceneDispatcherInfo& info) {
    return info.OnsitePolicemans > 0 && info.SuspectsCount == 0;
}
