/*
 * Turns the items on a stage into service flags and head counts, then uses them to judge radio
 * requests. Finished or inactive items are skipped before classification, so they never raise a
 * need. RequestHolds joins both sides: a service is asked for while its flag is set and no
 * suitable squad stands on the site. Nothing is stored, so each call reads the site as it is at
 * that moment.
 */
#include "units/scene/OnsiteNeeds.h"

#include <algorithm>

#include "model/squads/Squad.h"

namespace {

using T = OnsiteItemType;
using Items = std::vector<IOnsiteScene::ItemInfo>;

bool Open(const IOnsiteScene::ItemInfo& item) { return !item.done && item.active; }

bool IsInjured(T t) {
    return t == T::INJURED || t == T::INJURED_HEAVY || t == T::INJURED_UNSTABLE || t == T::DYING ||
           t == T::INJURED_TO_HOSPITAL;
}
bool IsSuspect(T t) { return t == T::SUSPECT_FIGHTING || t == T::SUSPECT || t == T::SUSPECT_IN_CHAINS; }

// Gives one flag per item type, or 0 for types that call for no service, which leaves the combined
// mask unchanged.
std::int32_t ServiceOf(T t) {
    if (t == T::SEARCH || t == T::ONSITE_SEARCH) return OnsiteNeeds::SEARCH;
    if (IsSuspect(t) || t == T::WORK_POLICE || t == T::BOMB) return OnsiteNeeds::POLICE;
    if (IsInjured(t) || t == T::WORK_MEDICAL) return OnsiteNeeds::MEDICAL;
    if (t == T::FIRE || t == T::TECH || t == T::TALL) return OnsiteNeeds::FIRE;
    return 0;
}

// The squads of a service on the site; with seats, only those with a free seat.
bool AnySquadOf(const IOnsiteScene& site, ManagementObject::ObjectType type, bool withFreeSeat) {
    for (const Squad* squad : site.SquadsOnSite())
        if (squad && squad->Type() == type && (!withFreeSeat || squad->HasFreeSeats())) return true;
    return false;
}

}  // namespace

std::int32_t OnsiteNeeds::Open(const Items& items) {
    std::int32_t needs = 0;
    // The leading :: picks the single-item test above; a plain Open here would name this function
    // itself.
    for (const auto& item : items)
        if (::Open(item)) needs |= ServiceOf(item.type);
    return needs;
}

int OnsiteNeeds::InjuredCount(const Items& items) {
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const auto& i) { return ::Open(i) && IsInjured(i.type); }));
}

int OnsiteNeeds::SuspectCount(const Items& items) {
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const auto& i) { return ::Open(i) && IsSuspect(i.type); }));
}

bool OnsiteNeeds::IsRequest(const std::string& id) {
    return id == "medtranreq" || id == "officerdown" || id == "medreq" || id == "poltransreq" || id == "polreq" ||
           id == "fire";
}

bool OnsiteNeeds::RequestHolds(const std::string& id, const IOnsiteScene& site) {
    using S = ManagementObject::ObjectType;
    const Items items = site.ItemsOnSite();
    const std::int32_t needs = Open(items);
    // Full seats matter here: with open injuries and one medical squad that has no free seat,
    // "medtranreq" holds while "medreq" does not.
    if (id == "medtranreq") return (needs & MEDICAL) && !AnySquadOf(site, S::MEDICAL, true);
    if (id == "officerdown") return InjuredCount(items) > 0;
    if (id == "medreq") return (needs & MEDICAL) && !AnySquadOf(site, S::MEDICAL, false);
    if (id == "poltransreq") return (needs & POLICE) && !AnySquadOf(site, S::POLICE, true);
    // Needs a suspect, not just police work: a lone open BOMB sets POLICE but leaves the suspect
    // count at 0, so this request does not hold.
    if (id == "polreq") return SuspectCount(items) >= 1 && (needs & POLICE) && !AnySquadOf(site, S::POLICE, false);
    if (id == "fire") return (needs & FIRE) && !AnySquadOf(site, S::FIRE, false);
    return false;
}
