/*
 * Scores on-site items for one team member and picks the item worth doing next.
 * GetMaxPriorityObject first lets a threatened member drop out through RunFromFight, then rates
 * the items with EffectivePriority, which leaves its result in the item's tempPriority, and
 * finally asks CanSquadHandelObject about the winner. A score of 0 means "no work here"
 * throughout. The candidates go through one static scratch list, so a selection must not start
 * while another is running.
 */
#include "onsite/rules/Priorities.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "onsite/items/IOnsiteItemsScene.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/items/TeamMemberObject.h"
#include "onsite/rules/OnsiteLogic.h"
#include "model/people/PersonDetails.h"

using T = OnsiteItemType;
using Service = ManagementObject::ObjectType;

// The number of workers at which an item counts as full. EffectivePriorityBase then admits a
// newcomer only in place of a weaker worker; the 100 of the default case is in practice no limit.
int Priorities::WorkLimit(T type) {
    switch (type) {
        case T::SUSPECT_IN_CHAINS: case T::SUSPECT_IN_TRANSPORT: case T::INJURED_TO_HOSPITAL:
        case T::INJURED_IN_TRANSPORT:
            return 1;
        case T::SUSPECT: case T::INJURED: case T::INJURED_HEAVY: case T::INJURED_UNSTABLE: case T::DYING:
        case T::DEAD: case T::BOMB: case T::TALL:
            return 2;
        case T::WORK_POLICE: case T::WORK_MEDICAL:
            return 4;
        case T::FIRE: case T::TECH: case T::SEARCH: case T::ONSITE_SEARCH:
            return 6;
        default:
            return 100;  // NOT_SET, SUSPECT_FIGHTING, WAYPOINT
    }
}

// The raw numbers are checked before the switch, because an enum can hold a value that matches no
// case. A null squad counts as Service::NONE and so may handle just the items marked All.
bool Priorities::CanSquadHandelObject(OnsiteItemObject& item, const Squad* squad) {
    auto type = static_cast<int>(item.OnsiteType());
    auto onlyFor = static_cast<int>(item.GetOnlyFor());
    if (onlyFor < 0 || onlyFor > 3 || type < 0 || type > static_cast<int>(T::ONSITE_SEARCH)) {
        // The flag lives on the item: the choice runs again and again, and without it one bad item
        // would repeat the error at each pass.
        if (!item.outOfRangeLogged) {
            item.outOfRangeLogged = true;
            engine::Log::Error(fmt::format("On-site item {0}: only-for {1} or item type {2} out of range, no squad handles it",
                                           item.onsiteItem->id, onlyFor, type));
        }
        return false;
    }
    Service service = squad ? squad->Type() : Service::NONE;
    switch (item.GetOnlyFor()) {
        case OnlyFor::All: return true;
        case OnlyFor::POLICE: return service == Service::POLICE;
        case OnlyFor::MEDIC: return service == Service::MEDICAL;
        case OnlyFor::FIREFIGHTERS: return service == Service::FIRE;
    }
    return false;
}

bool Priorities::RunFromFight(const std::vector<OnsiteItemObject*>& items, TeamMemberObject* member) {
    if (!member || !member->member || !member->member->weapon.empty()) return false;
    // A zombie fighter does not count as a threat here, so a fight with zombies alone leaves the
    // unarmed member available for work.
    bool threatened = std::any_of(items.begin(), items.end(), [](OnsiteItemObject* i) {
        auto* s = dynamic_cast<SuspectObject*>(i);
        return s && s->OnsiteType() == T::SUSPECT_FIGHTING && !s->suspect->zombie;
    });
    if (!threatened) return false;
    for (OnsiteItemObject* i : items)
        if (dynamic_cast<SuspectObject*>(i) && i->OnsiteType() == T::SUSPECT_FIGHTING) {
            member->ThreatenBy = i;
            break;
        }
    return true;
}

float Priorities::EffectivePriorityBase(const TeamMember& member, std::optional<engine::Vector3> position,
                                        const Squad* squad, OnsiteItemObject& item, bool onlyCurrentItems) {
    T type = item.OnsiteType();
    IOnsiteItemsScene* scene = item.onsiteScene;
    if (const SuspectRecord* suspect = item.onsiteItem->AsSuspect()) {
        // A suspect marked for prison is left to the police, unless it is a zombie, which the
        // other services may take on too.
        if (type == T::SUSPECT && suspect->prison && member.type != Service::POLICE && !suspect->zombie) return 0;
        // Transport needs a free seat in some squad, not necessarily this one. Without a seat the
        // scene is told about it and the item scores 0; a missing scene counts as no seat.
        if (type == T::SUSPECT_IN_CHAINS && !(scene && scene->AnySquadHasFreeSuspectSeat())) {
            if (scene) scene->NotifiedPolTransportNeededOnce(squad);
            return 0;
        }
    }
    // Dogs and soldiers get a flat 1 for a suspect, with no work rate, distance or random part
    // added.
    if (!onlyCurrentItems && type == T::SUSPECT && OnsiteLogic::KindOf(member).dogOrSoldier)
        return 1;
    if (type == T::INJURED_TO_HOSPITAL && item.onsiteItem->AsInjured() &&
        !(scene && scene->SquadHasFreeInjuredSeat(squad)))
        return 0;
    if (!item.sceneObjectActive || !item.Active() || item.Done()) return 0;
    // The rate is needed twice; computed once.
    float wr = OnsiteLogic::GetWorkReduction(member, type);
    float wp = OnsiteLogic::GetWorkPriority(member, item, wr);
    if (wp <= 0) return 0;
    int limit = WorkLimit(type);
    // A full item can still be won by a better worker. For the two transport kinds the member's
    // own squad must also have a free seat, which is stricter than the any-squad test above.
    if (item.CountToWorkingMembers() >= limit) {
        if (type == T::INJURED_TO_HOSPITAL || type == T::SUSPECT_IN_CHAINS) {
            bool seat = scene && (type == T::INJURED_TO_HOSPITAL ? scene->SquadHasFreeInjuredSeat(squad)
                                                                 : scene->SquadHasFreeSuspectSeat(squad));
            if (!seat) return 0;
        }
        // The margin stops two nearly equal members from replacing each other in turn. With wr =
        // 1.0 a current worker must rate below 0.879 to give way.
        bool weaker = std::any_of(item.workingMembers.begin(), item.workingMembers.end(), [&](TeamMemberObject* w) {
            return w->member && OnsiteLogic::GetWorkReduction(*w->member, type) < wr - SWAP_MARGIN;
        });
        if (!weaker) return 0;
    }
    // Distance is the sum of the three axis differences, so the bonus falls from 0.1 at the item
    // to 0 at 16 units and beyond. Without a position there is no bonus.
    float d = 0;
    if (position) {
        float f = (std::fabs(position->x - item.position.x) + std::fabs(position->y - item.position.y) +
                   std::fabs(position->z - item.position.z)) * DISTANCE_SCALE;
        d = DISTANCE_BONUS * (1 - std::min(f, 1.0f));
    }
    float r = GameRandom::Shared().Value();
    if (item.Done() || (item.IsBlocked() && onlyCurrentItems)) return 0;
    // With wp = 2, 8 units of distance and r = 0.5 the score is 2 + 0.05 + 0.005 = 2.055. One
    // worker already there lowers it to 1.055, so members spread over untouched items first. The
    // floor at 0 turns small leftovers into "no work".
    float s = wp + d + RANDOM_BIAS * r;
    if (item.CountToWorkingMembers() > 0) s -= 1;
    return std::max(s, 0.0f);
}

float Priorities::EffectivePriority(const TeamMember& member, std::optional<engine::Vector3> position,
                                    const Squad* squad, OnsiteItemObject& item, bool onlyCurrentItems) {
    item.tempPriority = EffectivePriorityBase(member, position, squad, item, onlyCurrentItems);
    return item.tempPriority;
}

OnsiteItemObject* Priorities::GetMaxPriorityObject(const TeamMember* member, TeamMemberObject* memberObject,
                                                   std::optional<engine::Vector3> position, const Squad* squad,
                                                   const std::vector<OnsiteItemObject*>* items, bool onlyCurrentItems) {
    // When the two arguments disagree, the member held by the scene object wins, since that object
    // is the one entered in the items' worker lists.
    if (memberObject && memberObject->member && memberObject->member.get() != member) {
        engine::Log::Error("Shoud be same");
        member = memberObject->member.get();
    }
    if (!items) {
        engine::Log::Warning("OnSite items list is null ?");
        return nullptr;
    }
    if (!member) return nullptr;
    if (memberObject && RunFromFight(*items, memberObject)) return nullptr;
    onsiteItemsTmp.clear();
    for (OnsiteItemObject* item : *items) {
        // A member still listed as a worker is taken off the item, and that item sits out this
        // round. Otherwise the member would count against the limit of the very item being rated.
        if (memberObject && item->ContainsWorkingMembers(memberObject)) {
            engine::Log::Info(fmt::format(
                "On site items already contains workingMember: {0}, that why item will not be, taken care of",
                member->appearance ? member->appearance->FullName() : std::string()));
            item->RemoveFromWorkingMembers(memberObject);
            continue;
        }
        onsiteItemsTmp.push_back(item);
    }
    OnsiteItemObject* best = nullptr;
    float bestPriority = 0;
    for (OnsiteItemObject* item : onsiteItemsTmp) {
        float p = EffectivePriority(*member, position, squad, *item, onlyCurrentItems);
        // The first item is accepted even at 0, which is why the score is tested again after the
        // loop. On equal scores the earlier item stays.
        if (!best || p > bestPriority) {
            best = item;
            bestPriority = p;
        }
    }
    // The squad test applies to the winner alone; if it is refused the result is null, not the
    // runner-up.
    if (!best || !CanSquadHandelObject(*best, squad) || best->tempPriority == 0) return nullptr;
    return best;
}

float Priorities::GetMemberTaskPriority(const TeamMemberObject* member) { return member ? member->taskPriority : 0; }

bool Priorities::CheckOtherMemberPriorities(OnsiteItemObject& item, float priority) {
    int limit = WorkLimit(item.OnsiteType());
    // At exactly the limit nobody is surplus, so priorities are not compared and the worker list
    // keeps its order. Past this point the list is sorted in place.
    if (item.CountToWorkingMembers() <= limit) return true;
    std::stable_sort(item.workingMembers.begin(), item.workingMembers.end(),
                     [](TeamMemberObject* a, TeamMemberObject* b) { return GetMemberTaskPriority(a) < GetMemberTaskPriority(b); });
    return priority >= GetMemberTaskPriority(item.workingMembers[static_cast<std::size_t>(limit - 1)]);
}
