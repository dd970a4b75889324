/*
 * Picks the single best order a dispatcher could give now, by scoring pairs of unit and scene
 * together with orders that need no scene. FindBestAction runs the steps in a fixed order: collect
 * the pairs, refresh the scenes' numbers, apply the modifiers, add returns to post and base, then
 * drop units already doing what suits them best. The steps share `unitSceneScores`, a list of raw
 * pointers into a pool of reused score objects. Those pointers hold until the next decision, so
 * the winner is returned as a copy. Nothing is ordered here; the caller gets the choice or null.
 */
#include "calls/dispatchers/DispatcherAI.h"

#include <algorithm>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/DispatcherConfig.h"
#include "calls/dispatchers/DispatchTargets.h"
#include "calls/dispatchers/DispatcherResources.h"
#include "calls/dispatchers/SquadReading.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/TeamMember.h"
#include "model/squads/ISquadUnit.h"
#include "model/squads/Squad.h"

namespace {

using Order = UnitSceneScore::OrderType;
using Type = ManagementObject::ObjectType;

constexpr int POLICE_FLAG = 1, MEDICAL_FLAG = 2, FIRE_FLAG = 4, SEARCH_FLAG = 16;
// How many members may search at once when the scene has no stage to ask.
constexpr int kSearchWorkLimit = 6;

const DispatcherConfig& TuningConfig() {
    // Copied at the first use and kept for the whole run, so later changes to the section are not
    // seen here.
    static const DispatcherConfig config = DevSection<GameConfig>().dispatcherConfig;
    return config;
}

float SqrDistance(engine::Vector3 a, engine::Vector3 b) { return (a - b).SqrMagnitude(); }

bool Contains(const std::vector<Squad*>& squads, const Squad* squad) {
    return std::find(squads.begin(), squads.end(), squad) != squads.end();
}

}  // namespace

// A config passed in is kept by pointer and not copied, so it must outlive this object. Null
// selects the shared one.
DispatcherAI::DispatcherAI(const DispatcherConfig* config) : config_(config ? config : &TuningConfig()) {}

// Hands out the next score object and adds one when the pool is used up. The pool holds
// unique_ptrs, so growing the vector does not move the objects that `unitSceneScores` already
// points to. A reused object still has its old contents until Init is called.
UnitSceneScore& DispatcherAI::Next() {
    if (next_ == pool_.size()) pool_.push_back(std::make_unique<UnitSceneScore>());
    return *pool_[next_++];
}

// Decides whether a unit may be considered at all. A unit at a site is held back when the site
// says its squad cannot be interrupted; a unit without a squad passes here, and the callers sort
// it out.
bool DispatcherAI::CanTouchUnit(const IDispatchedUnit& unit) const {
    if (!unit.Alive()) return false;
    if (IOnsiteScene* site = unit.AtOnsite())
        if (Squad* squad = unit.GetSquad(); squad && !site->CanInterruptScene(*squad, false)) return false;
    return unit.CurrentTask() != IDispatchedUnit::Task::AREA_FIRE;
}

std::unique_ptr<UnitSceneScore> DispatcherAI::FindBestAction(DispatcherResources& pool) {
    // Makes the whole pool free again, which ends the life of the candidates from the previous
    // decision.
    next_ = 0;
    GetUnitSceneTuples(pool);
    if (!unitSceneScores.empty()) {
        for (DispatcherResources::SceneEntry& entry : pool.scenes)
            if (entry.scene->Alive()) entry.scene->DispatcherInfo.Recalculate(*entry.scene, *config_);
        IterateTroughModifiers();
    }
    // Must follow the modifiers: these candidates have no scene, and IterateTroughModifiers reads
    // the scene of each entry.
    AddScoresWithoutScenes(pool);
    RemoveUnitsThatShouldntBeTouched(pool);
    if (unitSceneScores.empty()) return nullptr;
    float best = unitSceneScores.front()->Score;
    for (const UnitSceneScore* c : unitSceneScores) best = std::max(best, c->Score);
    // A best score of zero or less means that no order is worth giving. The negated form also
    // turns away NaN.
    if (!(best > 0)) return nullptr;
    for (const UnitSceneScore* c : unitSceneScores)
        if (c->Score == best) return std::make_unique<UnitSceneScore>(*c);
    return nullptr;
}

// Pairs each usable unit with the scenes that match its service. Squads of other types get no
// scene here.
void DispatcherAI::GetUnitSceneTuples(DispatcherResources& pool) {
    unitSceneScores.clear();
    for (const std::shared_ptr<IDispatchedUnit>& unit : pool.units) {
        if (!CanTouchUnit(*unit)) continue;
        Squad* squad = unit->GetSquad();
        if (!squad) continue;
        switch (squad->Type()) {
            case Type::POLICE: GetTuplesForType(pool, unit, POLICE_FLAG); break;
            case Type::MEDICAL: GetTuplesForType(pool, unit, MEDICAL_FLAG); break;
            case Type::FIRE: GetTuplesForType(pool, unit, FIRE_FLAG); break;
            default: break;
        }
    }
}

void DispatcherAI::GetTuplesForType(DispatcherResources& pool, const std::shared_ptr<IDispatchedUnit>& unit, int flag) {
    // The distance term divides by the top speed: a unit that cannot move
    // would score infinity or NaN, so it is offered no scene.
    if (!(unit->TopSpeed() > 0)) return;
    const engine::Vector3 at = unit->Position();
    const std::optional<int64_t> unitDistrict = unit->DistrictId();
    // May be null for a unit without a history; its earlier failures are then not checked.
    const OrderHistory* history = pool.HistoryOf(unit.get());
    for (const DispatcherResources::SceneEntry& entry : pool.scenes) {
        const std::shared_ptr<IDispatchedScene>& scene = entry.scene;
        if (!scene->Alive() || !scene->HasIncidentScene() || scene->IsHorde()) continue;
        const std::optional<int64_t> sceneDistrict = scene->DistrictId();
        // The limit is compared with a squared distance, so a configured 10000 means 100 units of
        // length. It applies when the districts differ or one is unknown; inside one district
        // distance does not rule a scene out.
        if ((!unitDistrict || !sceneDistrict || *unitDistrict != *sceneDistrict) &&
            SqrDistance(at, scene->Position()) > config_->maxDistanceFromOtherDistrict)
            continue;
        const int type = scene->SceneTypeFlags();
        // A search scene is open to all three services, whatever its other bits. With type 18
        // (MEDICAL 2 and SEARCH 16), a police unit still passes.
        if ((type & flag) == 0 && (type & SEARCH_FLAG) == 0) continue;
        UnitSceneScore& candidate = Next();
        candidate.Init(unit, scene, config_->defaultSceneScore);
        if (history) {
            const GivenOrder found =
                history->FirstOrDefault([&](const GivenOrder& o) { return o.order->Equals(candidate); });
            if (found.order && found.order->Failed) {
                // An order that has already failed for this unit is not offered again. The object
                // just taken goes back to the pool, which works because it is the last one handed
                // out and is not in the list yet.
                --next_;
                continue;
            }
        }
        unitSceneScores.push_back(&candidate);
    }
}

void DispatcherAI::IterateTroughModifiers() {
    // Found before the main loop because waiting times are scored relative to the longest one.
    float oldest = 0;
    for (const UnitSceneScore* c : unitSceneScores) oldest = std::max(oldest, c->Scene->DispatcherInfo.WaitingTime);
    // The squads of each scene are read once per decision.
    std::size_t used = 0;
    for (UnitSceneScore* c : unitSceneScores) {
        SceneSquads* squads = nullptr;
        for (std::size_t i = 0; i < used && !squads; ++i)
            if (sceneSquads_[i].scene == c->Scene.get()) squads = &sceneSquads_[i];
        if (!squads) {
            if (used == sceneSquads_.size()) sceneSquads_.emplace_back();
            // Entries are left over from earlier decisions, so `used` marks how many are valid
            // now, and each field is written again, policeThere included.
            squads = &sceneSquads_[used++];
            squads->scene = c->Scene.get();
            squads->onWay = c->Scene->SquadsOnWay();
            IOnsiteScene* site = c->Scene->Onsite();
            squads->onSite = site ? site->SquadsOnSite() : std::vector<Squad*>();
            squads->policeThere = false;
            for (const std::vector<Squad*>* list : {&squads->onWay, &squads->onSite})
                for (const Squad* other : *list)
                    if (other && other->Type() == Type::POLICE) squads->policeThere = true;
        }
        ApplyModifiers(*c, oldest, *squads);
    }
}

namespace {

// A penalty never brings a scene order that stood above a return to the
// post down to it or below.
float Floor(float before, float after, float assigned) {
    // With assigned at 10, a drop from 12 to 8 is stopped at 10.01. A score of 9 that drops to 8
    // stays 8, since it was not above the post to begin with.
    return before > assigned && after <= assigned ? assigned + 0.01f : after;
}

// A police squad's score for the seats a scene's arrests need: a squad with no
// free seat is pushed towards a return to the post, one with seats gains for
// each seat the scene still lacks.
float PoliceTransport(float s, const SceneDispatcherInfo& info, int free, bool engaged,
                      const DispatcherPolicemansConfig& pol, float assigned) {
    const int need = info.NeedPoliceTransport, has = info.HasPoliceTransport;
    if (need >= 1 && free == 0) return Floor(s, s - pol.noSeatsModifier, assigned);
    int k = 0;
    if (need > has) {
        // With no seats at the scene yet, a negative score is lifted to 0, so earlier penalties
        // cannot outweigh the first transport.
        if (has == 0) s = std::max(s, 0.0f);
        // With need 3, has 1 and free 4, two seats are lacking and the squad gains twice the
        // modifier.
        k = need - has;
    } else if (engaged) {
        // For a squad already there or on its way, this finds how many of its own seats the scene
        // still relies on. With need 2, has 3 and free 2, the others cover one seat, so one of its
        // two counts.
        k = std::max(0, free + need - has);
    }
    return s + static_cast<float>(std::min(k, free)) * pol.needTransportModifier;
}

// What a squad adds to a search: its members' search work while the search
// still takes more people (or the squad is already on it), else a penalty.
float SearchModifier(const SceneDispatcherInfo& info, IOnsiteScene* site, const Squad& squad, bool engaged,
                     const DispatcherConfig& cfg) {
    // Counts people of all three services, both on the way and on site, against a single limit.
    const int t = info.GoingFiremans + info.OnsiteFiremans + info.GoingMedics + info.OnsiteMedics +
                  info.GoingPolicemans + info.OnsitePolicemans;
    const int limit = site ? site->WorkLimit(OnsiteItemType::SEARCH) : kSearchWorkLimit;
    // An engaged squad is let through, because its own members may be what fills the limit.
    if (t >= limit && !engaged) return -cfg.searchFull;
    float work = 0;
    // With a site the work depends on that site; without one the member's own search skill stands
    // in. Empty member slots are skipped.
    for (const auto& member : squad.members)
        if (member) work += site ? site->GetWorkReduction(*member, OnsiteItemType::SEARCH) : member->GetSearchSkill();
    return work * cfg.searchModifier;
}

}  // namespace

// Adds up the bonuses and penalties for one pair. The order of the steps matters: the floors in
// PoliceTransport and in the distance step look at the score reached so far, so moving a bonus
// across them changes the result.
void DispatcherAI::ApplyModifiers(UnitSceneScore& c, float oldest, const SceneSquads& squads) const {
    const DispatcherConfig& cfg = *config_;
    const DispatcherMedicsConfig& med = cfg.medicsConfig;
    const DispatcherFiremansConfig& fire = cfg.firemansConfig;
    const DispatcherPolicemansConfig& pol = cfg.policemansConfig;
    IDispatchedUnit& unit = *c.Unit;
    IDispatchedScene& scene = *c.Scene;
    const SceneDispatcherInfo& info = scene.DispatcherInfo;
    // The pointer can be used unchecked because GetUnitSceneTuples makes no candidate for a unit
    // without a squad.
    Squad& squad = *unit.GetSquad();
    const Type service = squad.Type();
    const bool police = service == Type::POLICE, medical = service == Type::MEDICAL, fireUnit = service == Type::FIRE;
    const int type = scene.SceneTypeFlags();
    const bool reacted = scene.PlayerReacted();
    IOnsiteScene* site = scene.Onsite();
    const std::vector<Squad*>& onWay = squads.onWay;
    const std::vector<Squad*>& onSite = squads.onSite;
    const bool isOnWay = Contains(onWay, &squad), isOnSite = Contains(onSite, &squad);
    const bool engaged = isOnWay || isOnSite;
    float s = c.Score;

    if (info.IsUrgent) s += cfg.urgencyModifier;
    // Gives a share of the modifier: 30 waited against a longest 120 adds a quarter of it. The
    // test for 0 avoids dividing by zero when no scene has waited.
    if (oldest != 0 && !reacted) s += info.WaitingTime / oldest * cfg.olderModifier;
    // A squad already engaged skips this penalty, so it is not pushed away by a crowd it belongs
    // to. The same goes for the medical and police versions below.
    if ((type & FIRE_FLAG) && fireUnit && !engaged) {
        if (reacted) {
            // After the player has reacted, the work is turned into a number of people needed. If
            // 2 are needed and 3 are there or coming, the penalty is three times the modifier, so
            // it grows with the crowd.
            const float a = static_cast<float>(info.GoingFiremans + info.OnsiteFiremans);
            if (info.TechWorkSum / fire.techWorkForFiremanOnsite + info.FireWorkSum / fire.fireForFiremanOnsite <= a)
                s -= a * fire.dontNeedMoreFiremansModifier;
        } else {
            const float g = static_cast<float>(info.GoingFiremans);
            if ((info.FireWorkSum < 100 && g >= fire.firemanForFire) || (info.FireWorkSum >= 100 && g >= fire.firemanForLargeFire) ||
                (info.TechWorkSum < 120 && g >= fire.firemanForTech) || (info.TechWorkSum >= 120 && g >= fire.firemanForLargeTech))
                s -= g * fire.dontNeedMoreFiremansModifier;
        }
    }
    // Rows 4 and 5 share their shape: enough people on the way for the count.
    auto dontNeedMore = [&](int going, int onsite, float onsiteTest, int n, float one, float few, float group, float factor) {
        if (reacted) {
            const float a = static_cast<float>(going + onsite);
            // `onsiteTest` is the number of people the work calls for, worked out by the caller.
            if (onsiteTest <= a) s -= a * factor;
            return;
        }
        // Before the player has reacted, just those on the way count, and the threshold depends on
        // `n`: one, a few (2 to 4) or a group (5 or more). When `n` is 0, one person on the way is
        // already enough.
        const float g = static_cast<float>(going);
        bool enough;
        if (n == 1)
            enough = g >= one || g >= few;
        else if (n >= 5)
            enough = g >= group;
        else
            enough = g >= few || (n == 0 && g >= 1);
        if (enough) s -= g * factor;
    };
    if ((type & MEDICAL_FLAG) && medical && !engaged)
        dontNeedMore(info.GoingMedics, info.OnsiteMedics,
                     info.InjuredCount / med.injuredsForMedicOnsite + info.MedicsWorkSum / med.medicalWorkForMedicOnsite,
                     info.InjuredCount, med.medicsForOneInjured, med.medicsForFewInjured, med.medicsForGroupInjured,
                     med.dontNeedMoreMedicsModifier);
    if ((type & POLICE_FLAG) && police && !engaged)
        dontNeedMore(info.GoingPolicemans, info.OnsitePolicemans,
                     info.SuspectsCount / pol.suspectForPolicemanOnsite + info.PoliceWorkSum / pol.policeWorkForPoliceman,
                     info.SuspectsCount, pol.policemanForSuspect, pol.policemanForFewSuspects,
                     pol.policemanForGroupSuspects, pol.dontNeedMorePolicemansModifier);
    if (isOnWay) s += cfg.alreadyGoing;
    if (isOnSite) s += cfg.alreadyThere;
    // `site` is not null here: the on-site list is filled from the site, so a squad can be in it
    // only when there is one.
    if (isOnSite && site->DoingNothing(squad)) s -= cfg.alreadyThereDoingNothing;
    if (reacted && info.NothingToDo) s -= cfg.nothingToDo;
    const IDispatchedUnit::Task task = unit.CurrentTask();
    // Patrolling counts as free, so a patrol is as ready for a scene as an idle unit.
    if (task != IDispatchedUnit::Task::NONE && task != IDispatchedUnit::Task::PATROL) s -= cfg.busyUnit;
    const int free = squad.FreeSeats();
    if (police) s = PoliceTransport(s, info, free, engaged, pol, cfg.defaultAssignedToPlaceScore);
    if (info.HasBomb && SquadReading::CanDefuseBomb(squad)) {
        if (info.BombDefusers == 0 || (isOnSite && site->CanLeaveScene(squad))) s += pol.bombModifier;
    }
    if (info.IsChase) {
        const VehicleType* vehicle = squad.VehicleType();
        // Speed counts relative to a base: a vehicle with 200 against a base of 160 gains 40 times
        // the modifier, and one slower than the base loses points.
        if (police && vehicle && vehicle->ChaseProficiency > 0)
            s += (vehicle->MaxSpeed - pol.baseChaseSpeed) * pol.speedModifier;
        else
            s -= cfg.cantChasePenalty;
    }
    if (scene.RoadBlock() > 0) s += scene.RoadBlock() * cfg.roadBlock;
    {
        const int need = info.NeedMedicTransport;
        // An engaged squad's own free seats are taken off first, to see what the scene would have
        // without it. With need 2, has 3 and 2 free seats, 1 remains, so one seat is lacking and
        // the squad gains one modifier.
        const int has = info.HasMedicTransport - (engaged ? free : 0);
        if (has < need) {
            // Tests the full count, not the reduced one, so the lift to 0 applies when seats are
            // short even with this squad counted.
            if (info.HasMedicTransport < need) s = std::max(s, 0.0f);
            s += static_cast<float>(std::min(need - has, free)) * med.needTransportModifier;
        }
    }
    if (police) {
        if (squads.policeThere) {
            const float w = SquadReading::WeaponPower(squad);
            // Compares the suspects with the police power the other squads bring. With suspects at
            // 60, police at 50 and 20 of that from this engaged squad, the ratio is 60 / 30 = 2.
            const float p = info.PoliceWeaponSum - (engaged ? w : 0);
            if (info.SuspectsWeaponSum / p > pol.suspectPowerToPolicePowerRatio) s += w * pol.weaponPowerModifier;
        }
    }
    if (info.NeedDoctor && SquadReading::HasDoctor(squad)) {
        if (info.DoctorsCount == 0 || (isOnSite && site->CanLeaveScene(squad))) s += med.needDoctorModifier;
    }
    if (info.FireWorkSum > 0 && fireUnit) s += squad.WaterAmount * fire.waterAmoutModifier;
    {
        const float d2 = SqrDistance(unit.Position(), scene.Position());
        // The distance stays squared, so twice as far costs four times as much, while twice the
        // top speed halves the cost. GetTuplesForType has already left out speeds of 0.
        s = Floor(s, s - d2 / unit.TopSpeed() * cfg.distanceModifier, cfg.defaultAssignedToPlaceScore);
    }
    if (medical && !isOnSite && info.HasSquadThatWantToLeave && info.HasBlockingInjured) s += med.sceneBlockedByInjured;
    if (police && info.HasThreatenMembers) s += pol.threatenMember;
    if (type & SEARCH_FLAG) s += SearchModifier(info, site, squad, engaged, cfg);
    // This changes the kind of order and not the score: from a weapon sum above 50, police are
    // sent to the scene to wait.
    if (info.SuspectsWeaponSum > 50 && police) c.ChangeOrder(Order::GO_TO_SCENE_AND_WAIT);
    c.Score = s;
}

// Offers each usable unit a return to its post and a return to base. These scores stand beside the
// scene orders, so the post's default score is the mark a scene has to beat.
void DispatcherAI::AddScoresWithoutScenes(DispatcherResources& pool) {
    const DispatcherConfig& cfg = *config_;
    for (const std::shared_ptr<IDispatchedUnit>& unit : pool.units) {
        if (!CanTouchUnit(*unit)) continue;
        Squad* squad = unit->GetSquad();
        if (!squad) continue;
        const engine::Vector3 post = squad->DispatcherAssignedToPlace();
        // A post at exactly (0, 0, 0) means that none is assigned. The distance limit is compared
        // squared here too, and it keeps a unit already near its post from being sent there again.
        if (!(post == engine::Vector3{0, 0, 0}) && SqrDistance(unit->Position(), post) > cfg.goBackToStartingPosDistance)
            unitSceneScores.push_back(&Next().Init(unit, Order::GO_TO_ASSIGNED_POS, cfg.defaultAssignedToPlaceScore));
        float score = 0;
        const Type service = squad->Type();
        if (service == Type::POLICE || service == Type::MEDICAL) {
            const int seats = squad->TransportSeats();
            if (seats >= 1) {
                const bool policeRecord = service == Type::POLICE;
                const float freeSeatsModifier =
                    policeRecord ? cfg.policemansConfig.freeSeatsModifier : cfg.medicsConfig.freeSeatsModifier;
                const float noFreeSeats = policeRecord ? cfg.policemansConfig.noFreeSeats : cfg.medicsConfig.noFreeSeats;
                // The pull to base grows with the load: 1 of 2 seats taken gives half the
                // modifier, and an empty vehicle scores 0. Once full, a fixed score takes over.
                score = squad->HasFreeSeats()
                            ? freeSeatsModifier * static_cast<float>(squad->TransportCount()) / static_cast<float>(seats)
                            : noFreeSeats;
            }
        } else if (service == Type::FIRE) {
            const DispatcherFiremansConfig& fire = cfg.firemansConfig;
            if (unit->AtOnsite()) {
                // At a site a fire squad is drawn to base by an empty tank alone; away from one, a
                // partly used tank is enough.
                if (squad->WaterAmount <= 0) score = fire.waterAmountZero;
            } else if (const VehicleType* vehicle = squad->VehicleType(); vehicle && vehicle->WaterCapacity > 0) {
                // A vehicle without a tank has nothing to fill (and would divide by 0).
                score = (1 - squad->WaterAmount / vehicle->WaterCapacity) * fire.waterFillModifier;
                // The base amount is added after the test, so a full tank stays at 0 and gives no
                // order. A tank at 1500 of 2000 scores a quarter of waterFillModifier plus this
                // amount.
                if (score > 0) score += fire.waterAmountBaseModifier;
            }
        }
        if (score > 0) unitSceneScores.push_back(&Next().Init(unit, Order::GO_TO_BASE, score));
    }
}

// Leaves out units whose best choice equals the order at the front of their history, so the
// dispatcher does not repeat it and can turn to another unit. It has to run after all candidates
// are scored, since it compares a unit's scene orders with its returns.
void DispatcherAI::RemoveUnitsThatShouldntBeTouched(DispatcherResources& pool) {
    for (const std::shared_ptr<IDispatchedUnit>& unit : pool.units) {
        // An idle unit is kept even if the best order is the same as before, so it can be given
        // that order again.
        if (!unit->Alive() || unit->CurrentTask() == IDispatchedUnit::Task::NONE) continue;
        const OrderHistory* history = pool.HistoryOf(unit.get());
        if (!history || !history->First().order) continue;
        float best = 0;
        bool any = false;
        for (const UnitSceneScore* c : unitSceneScores)
            if (c->Unit == unit) {
                // The unit's first score replaces the starting 0, so a unit with negative scores
                // alone still gets its true best.
                best = any ? std::max(best, c->Score) : c->Score;
                any = true;
            }
        if (!any) continue;
        for (auto it = unitSceneScores.rbegin(); it != unitSceneScores.rend(); ++it) {
            // Several candidates may share the best score; one that matches the present order is
            // enough to keep the unit as it is.
            if ((*it)->Unit != unit || (*it)->Score != best) continue;
            if (!history->First().order->Equals(**it)) continue;
            // Drops the unit's other candidates as well, or its second choice could win and pull
            // it off its present order. The erase invalidates the iterator, so the loop must end
            // right after it.
            std::erase_if(unitSceneScores, [&](const UnitSceneScore* c) { return c->Unit == unit; });
            break;
        }
    }
}
