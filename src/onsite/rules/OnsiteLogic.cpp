/*
 * Rates how much a team member wants an on-site item, decides whether a suspect fights, filters
 * the scene's items and orders item records by what blocks them. InitMembersSettings turns two
 * constant tables into named maps and publishes them through MembersSettings::current. A priority
 * combines the member's base value for the item kind with a small share of the work reduction,
 * which in turn takes in rank, skill, gear and vehicle. Template lookups find nothing until
 * Initialize has filled the two name maps. The class cache and the reused result lists are static
 * and unguarded, so calls must stay on one thread.
 */
#include "onsite/rules/OnsiteLogic.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"
#include "onsite/items/IOnsiteItemsScene.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/items/TeamMemberObject.h"
#include "model/people/PersonDetails.h"

using T = OnsiteItemType;

namespace {

// The item kinds the tables hold, in table order; NOT_SET, WAYPOINT and TALL have none.
constexpr T kKinds[18] = {T::SUSPECT_FIGHTING, T::SUSPECT_IN_CHAINS,    T::SUSPECT_IN_TRANSPORT, T::SUSPECT,
                          T::INJURED,          T::INJURED_HEAVY,        T::INJURED_UNSTABLE,     T::DYING,
                          T::INJURED_TO_HOSPITAL, T::INJURED_IN_TRANSPORT, T::FIRE,             T::TECH,
                          T::DEAD,             T::SEARCH,               T::WORK_POLICE,          T::WORK_MEDICAL,
                          T::BOMB,             T::ONSITE_SEARCH};

// Columns: police, medical, fire, defuse robot, dog, soldier (the doctor's
// tables are copies of the medical ones).
constexpr float kPriorities[18][6] = {
    {12, 0, 0, 0, 12, 12}, {6, 0, 0, 0, 0, 0},   {0, 0, 0, 0, 0, 0},    {7, 0, 0, 0, 0, 0},
    {5, 10, 3, 0, 0, 0},   {8, 15, 12, 0, 0, 0}, {11, 20, 16, 0, 0, 0}, {11, 20, 16, 0, 0, 0},
    {0, 9, 0, 0, 0, 0},    {0, 0, 0, 0, 0, 0},   {1, 1, 25, 0, 0, 0},   {3, 3, 15, 0, 0, 5},
    {2, 4, 0, 0, 0, 0},    {4, 2, 10, 0, 10, 10}, {10, 0, 0, 0, 0, 0},  {0, 10, 0, 0, 0, 0},
    {9, 0, 0, 10, 0, 0},   {4, 2, 10, 0, 10, 10},
};
// Rows follow kKinds and columns follow kPriorities, so a new kind needs a row at the same place
// in all three arrays. Priority and efficiency are separate: for FIRE the medical column holds
// priority 1 and efficiency 0.2, the fire column 25 and 1.5.
constexpr float kEfficiencies[18][6] = {
    {0.5f, 1.2f, 1.4f, 0, 0, 0}, {1, 0, 0, 0, 0, 0},      {0, 0, 0, 0, 0, 0},         {1, 0, 0, 0, 0, 0},
    {0.2f, 1, 0.3f, 0, 0, 0},    {0.1f, 1, 0.1f, 0, 0, 0}, {0.1f, 1, 0.1f, 0, 0, 0},  {0.1f, 0.25f, 0.15f, 0, 0, 0},
    {0, 10, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0},      {0.3f, 0.2f, 1.5f, 0, 0, 0}, {0.5f, 0.2f, 1.5f, 0, 0, 1.2f},
    {1, 1, 0, 0, 0, 0},          {0.75f, 0.5f, 1, 0, 1.5f, 1.5f}, {1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0},
    {0.1f, 0, 0, 5, 0, 0},       {0.75f, 0.5f, 1, 0, 1.5f, 1.5f},
};

// Created on the first call and kept until the program ends, so the address that
// InitMembersSettings stores in MembersSettings::current stays valid.
MembersSettings& Tables() {
    static MembersSettings settings;
    return settings;
}

// Turns one profession's column into a map keyed by the kind's numeric value. The array reference
// fixes the shape at 18 by 6, so a table with another size does not compile. Kinds missing from
// kKinds get no entry at all, which differs from an entry of 0.
std::map<int, float> Column(const float (&table)[18][6], int column) {
    std::map<int, float> result;
    for (int row = 0; row < 18; ++row) result[static_cast<int>(kKinds[row])] = table[row][column];
    return result;
}

// Comparing the sizes first keeps std::equal from reading past the end of b. The casts to unsigned
// char are needed because std::tolower is undefined for negative char values, which non-ASCII
// bytes can be.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The first record whose id equals the given one ignoring case; records without an id never match.
OnsiteItemRecord* FindRecord(const std::vector<OnsiteItemRecord*>& records, const std::string& id) {
    // A linear search, run anew for each blocker id that the layout walks look up. With duplicate
    // ids the earlier record in the list wins; null entries are passed over.
    for (OnsiteItemRecord* r : records)
        if (r && !r->id.empty() && EqualsIgnoreCase(r->id, id)) return r;
    return nullptr;
}

}  // namespace

void OnsiteLogic::InitMembersSettings() {
    MembersSettings& s = Tables();
    // Starting from an empty map makes a second call rebuild the same tables instead of mixing
    // with old entries.
    s.tables.clear();
    // Built in the order police; medical and doctor; fire; defuse robot; dog; soldier.
    const std::pair<const char*, int> kinds[] = {{"police", 0}, {"medical", 1}, {"doctor", 1}, {"fire", 2},
                                                 {"defuseRobot", 3}, {"dog", 4}, {"soldier", 5}};
    // Each name yields two keys, such as "policePriorities" and "policeEfficiencies". Medical and
    // doctor both read column 1.
    for (const auto& [name, column] : kinds) {
        s.tables[std::string(name) + "Priorities"] = Column(kPriorities, column);
        s.tables[std::string(name) + "Efficiencies"] = Column(kEfficiencies, column);
    }
    // The doctor starts with the medical efficiencies and then differs in two kinds: DYING goes
    // from 0.25 to 1 and INJURED_UNSTABLE from 1 to 2. This has to follow the loop, which would
    // otherwise overwrite both values.
    auto& doctor = s.tables["doctorEfficiencies"];
    doctor[static_cast<int>(T::DYING)] = 1;
    doctor[static_cast<int>(T::INJURED_UNSTABLE)] = 2;
    // Refresh runs once the tables are complete, doctor's changes included, and current is set
    // last, so code going through that pointer does not meet half-built tables.
    s.Refresh();
    MembersSettings::current = &s;
}

const MembersSettings& OnsiteLogic::Settings() { return Tables(); }

// --- predicates

bool OnsiteLogic::IsSuspect(T t) { return t == T::SUSPECT_FIGHTING || t == T::SUSPECT_IN_CHAINS || t == T::SUSPECT; }
bool OnsiteLogic::IsSuspectThatCanFight(T t) { return t == T::SUSPECT_FIGHTING || t == T::SUSPECT; }
bool OnsiteLogic::IsSuspectInChains(T t) { return t == T::SUSPECT_IN_CHAINS; }
bool OnsiteLogic::NeedPoliceTransport(T t) { return t == T::SUSPECT_IN_CHAINS; }
// DYING and INJURED_IN_TRANSPORT are left out, so GetInjured and GetInjuredCount pass over them.
bool OnsiteLogic::IsInjured(T t) {
    return t == T::INJURED || t == T::INJURED_HEAVY || t == T::INJURED_UNSTABLE || t == T::INJURED_TO_HOSPITAL;
}
bool OnsiteLogic::IsInjuredHeavy(T t) { return t == T::INJURED_HEAVY; }
bool OnsiteLogic::IsInjuredUnstable(T t) { return t == T::INJURED_UNSTABLE; }
bool OnsiteLogic::NeedMedicTransport(T t) { return t == T::INJURED_TO_HOSPITAL; }
bool OnsiteLogic::IsDead(T t) { return t == T::DEAD; }
bool OnsiteLogic::IsFireWork(T t) { return t == T::FIRE; }
bool OnsiteLogic::IsTechWork(T t) { return t == T::TECH; }
bool OnsiteLogic::IsPoliceWork(T t) { return t == T::WORK_POLICE; }
bool OnsiteLogic::IsMedicalWork(T t) { return t == T::WORK_MEDICAL; }
bool OnsiteLogic::IsSearch(T t) { return t == T::SEARCH; }
bool OnsiteLogic::IsOnsiteSearch(T t) { return t == T::ONSITE_SEARCH; }
bool OnsiteLogic::IsBomb(T t) { return t == T::BOMB; }
// These are the same seven kinds that GetWorkType maps without an error; a new work kind belongs
// in both places.
bool OnsiteLogic::IsWork(T t) {
    return t == T::FIRE || t == T::TECH || t == T::SEARCH || t == T::WORK_POLICE || t == T::WORK_MEDICAL ||
           t == T::BOMB || t == T::ONSITE_SEARCH;
}
// DEAD is listed here and in RequiresMedical, so one body counts in both CountItemsForPolice and
// CountItemsForMedics.
bool OnsiteLogic::RequiresPolice(T t) {
    return t == T::SUSPECT_FIGHTING || t == T::SUSPECT_IN_CHAINS || t == T::SUSPECT || t == T::WORK_POLICE ||
           t == T::DEAD || t == T::BOMB;
}
bool OnsiteLogic::RequiresMedical(T t) {
    return t == T::INJURED || t == T::INJURED_HEAVY || t == T::INJURED_UNSTABLE || t == T::INJURED_TO_HOSPITAL ||
           t == T::WORK_MEDICAL || t == T::DEAD;
}
bool OnsiteLogic::RequiresFire(T t) { return t == T::FIRE || t == T::TECH; }

// The array is indexed by the enum's numeric value, 0 to 20, so its order must match the enum. A
// value outside that range comes back as its number in text, which keeps log messages usable for
// bad input.
std::string OnsiteLogic::TypeName(T t) {
    static const char* const names[] = {"NOT_SET", "SUSPECT_FIGHTING", "SUSPECT_IN_CHAINS", "SUSPECT_IN_TRANSPORT",
                                        "SUSPECT", "INJURED", "INJURED_HEAVY", "INJURED_UNSTABLE", "DYING",
                                        "INJURED_TO_HOSPITAL", "INJURED_IN_TRANSPORT", "FIRE", "TECH", "DEAD",
                                        "SEARCH", "WORK_POLICE", "WORK_MEDICAL", "WAYPOINT", "BOMB", "TALL",
                                        "ONSITE_SEARCH"};
    auto i = static_cast<int>(t);
    return i >= 0 && i <= 20 ? names[i] : std::to_string(i);
}

WorkType OnsiteLogic::GetWorkType(T t) {
    switch (t) {
        case T::FIRE: return WorkType::FIRE;
        case T::TECH: return WorkType::TECH;
        case T::SEARCH: return WorkType::SEARCH;
        case T::WORK_POLICE: return WorkType::POLICE;
        case T::WORK_MEDICAL: return WorkType::MEDICAL;
        case T::BOMB: return WorkType::BOMB;
        case T::ONSITE_SEARCH: return WorkType::ONSITE_SEARCH;
        // A kind that is not work is logged but does not stop the caller, which goes on with
        // HANDCUFF.
        default:
            engine::Log::Error("1111111111111111111111111111");
            engine::Log::Error(fmt::format("Unhandled OnSite work type {0}", TypeName(t)));
            return WorkType::HANDCUFF;
    }
}

// --- rules

OnsiteLogic::MemberKind OnsiteLogic::KindOf(const TeamMember& member) {
    // Remembered for the last class asked: the choice asks it of one member
    // for every item, and a cast costs more than the rest of a rating.
    static const std::type_info* lastClass = nullptr;
    static MemberKind last;
    // TeamMember is polymorphic, so typeid gives the object's real class. Comparing addresses is
    // enough: if one class had two type_info objects, the casts would merely run again and give
    // the same answer.
    const std::type_info& cls = typeid(member);
    if (&cls != lastClass) {
        // dynamic_cast accepts derived classes too, unlike the exact class match in TemplateFor.
        last.fireman = dynamic_cast<const Fireman*>(&member) != nullptr;
        last.dogOrSoldier = dynamic_cast<const Dog*>(&member) || dynamic_cast<const Soldier*>(&member);
        lastClass = &cls;
    }
    return last;
}

// Looks up what the member carries and rides in now, then hands over to the overload below.
// Missing gear, an expired squad or a squad without a vehicle each become a null pointer, which
// that overload counts as a bonus of 0. The locked pointer keeps the squad alive while its vehicle
// is read.
float OnsiteLogic::GetWorkReduction(const TeamMember& member, T type) {
    const GearType* gear = member.equippedGear ? member.equippedGear->GearType() : nullptr;
    std::shared_ptr<Squad> squad = member.assignedSquad.lock();
    const VehicleType* vehicle = squad && squad->vehicle ? squad->vehicle->VehicleType() : nullptr;
    return GetWorkReduction(member, type, gear, vehicle);
}

// Reads nothing about gear or vehicle from the member, so a planned outfit can be rated without
// equipping it. A member without an appearance counts as rank 0.
float OnsiteLogic::GetWorkReduction(const TeamMember& member, T type, const GearType* gear, const VehicleType* vehicle) {
    return TeamMember::WorkRate(member.GetBaseEfficiency(static_cast<int>(type)),
                                member.appearance ? member.appearance->Rank() : 0, member.GetSkillValue(type),
                                gear ? gear->GetEquipmentBonusEfficiency(type) : 0.0f,
                                vehicle ? vehicle->GetVehicleBonusEfficiency(type) : 0.0f);
}

// Tests the item first so that the reduction, with its squad and gear lookups, is not worked out
// for an item that would score 0 anyway.
float OnsiteLogic::GetWorkPriority(const TeamMember& member, const OnsiteItemObject& item) {
    if (!item.sceneObjectActive || !item.Active() || item.Done()) return 0;
    return GetWorkPriority(member, item, GetWorkReduction(member, item.OnsiteType()));
}

// The base priority decides and the reduction refines it: base 15 with a reduction of 40 gives 15
// + 0.4 = 15.4. The added part is clamped to 0..1, so a reduction of 250 adds 1, not 2.5. A base
// of 0 means the member does not take the item, and no reduction can change that.
float OnsiteLogic::GetWorkPriority(const TeamMember& member, const OnsiteItemObject& item, float workReduction) {
    if (!item.sceneObjectActive || !item.Active() || item.Done()) return 0;
    T type = item.OnsiteType();
    float p = member.GetBasePriority(static_cast<int>(type));
    // A zombie is worth at least 5 to any member, even one whose base is 0 for the kind; a base of
    // 7 stays 7. This must come before the test for 0 below.
    if (const SuspectRecord* suspect = item.onsiteItem->AsSuspect(); suspect && suspect->zombie)
        p = std::max(p, 5.0f);
    // For firemen a barque item replaces the base altogether, even a base of 0, and outranks the
    // table values, whose highest is 25.
    if (KindOf(member).fireman && item.Active() && item.Barque())
        p = 100;
    else if (p == 0)
        return 0;
    return p + std::clamp(workReduction / 100.0f, 0.0f, 1.0f);
}

// Health and the square root of the weapon ratio push the result up or down around a. With a =
// 0.5, h = 100 and equal sides it is 0.5 * (1 - 0.5 * 0) = 0.5; at h = 50 it falls to 0.375, and
// with four times the weapons at h = 100 it rises to 0.75. The early return avoids dividing by 0,
// and the max keeps the root's argument from going negative. The result is not limited to 0..1.
float OnsiteLogic::FightProbability(float a, float h, float attackers, float targets) {
    if (targets <= 0) return attackers > 0 ? 1.0f : 0.0f;
    return a * (1 - a * (2 - h / 100 - std::sqrt(std::max(attackers, 0.0f) / targets)));
}

// Settles the certain cases first and draws a random number last, so the shared generator is not
// advanced for them. An aggressiveness of 1 or more fights without looking at the scene, even if
// nobody is armed.
bool OnsiteLogic::FightDecision(const SuspectObject& suspect) {
    T type = suspect.OnsiteType();
    if (type == T::SUSPECT_IN_CHAINS || type == T::SUSPECT_IN_TRANSPORT || suspect.Done()) return false;
    float a = suspect.suspect->aggressiveness;
    if (a <= 0) return false;
    if (a >= 1) return true;
    const IOnsiteItemsScene* scene = suspect.onsiteScene;
    // Without a scene both sums are 0, which ends in the unarmed case below and returns false.
    float attackers = scene ? WeaponStatSum(*scene, true, suspect.Faction()) : 0;
    float targets = scene ? WeaponStatSum(*scene, false, suspect.Faction()) : 0;
    float p = FightProbability(a, suspect.HitPoints(), attackers, targets);
    // Both sides unarmed never fight, whatever the draw.
    if (targets <= 0 && attackers <= 0) return false;
    return GameRandom::Shared().Value() < p;
}

float OnsiteLogic::WeaponStatSum(const IOnsiteItemsScene& scene, bool attackerSide, const std::string& faction) {
    std::vector<IFighter*> targets;
    // Points at whichever list applies, so the attackers are read from the shared list without a
    // copy, while the targets live in the local vector.
    const std::vector<IFighter*>* fighters = &targets;
    if (attackerSide)
        fighters = &GetSuspectsFightable(scene, faction);
    else
        targets = GetTargets(scene, faction, false);
    float sum = 0;
    // A fighter with no weapon id, or with an id the game content does not know, adds nothing. A
    // side can therefore have fighters and still sum to 0.
    for (IFighter* f : *fighters) {
        std::string id = f->Weapon(true);
        if (id.empty()) continue;
        if (const EquipmentType* weapon = GameContent::instance().GetEquipmentTypeById(id)) sum += WeaponStat(*weapon);
    }
    return sum;
}

// For a nonzero hpchange this asks whether the member's reduction is at most 1. With hpchange -2,
// a reduction of 0.8 gives 1.6 <= 2 and true, while 1.5 gives 3 <= 2 and false. The sign of
// hpchange does not matter, and a value of 0 gives true.
bool OnsiteLogic::NeedDoctor(const InjuredRecord& injured, const TeamMember& member) {
    float h = std::fabs(injured.hpchange);
    return GetWorkReduction(member, injured.onsiteItemType) * h <= h;
}

// --- fighters

std::vector<IFighter*>& OnsiteLogic::GetSuspectsFightable(const IOnsiteItemsScene& scene, const std::string& faction) {
    // The returned reference is to this one static list, so the next call replaces its contents,
    // including a call made through WeaponStatSum for the attacker side. Copy the list to keep it.
    listHelp1.clear();
    for (OnsiteItemObject* item : scene.onsiteItems) {
        // The cast gives null for a null entry as well as for another class, so testing suspect
        // also protects the *item that follows.
        auto* suspect = dynamic_cast<SuspectObject*>(item);
        if (suspect && Workable(*item, IsSuspectThatCanFight) && EqualsIgnoreCase(suspect->Faction(), faction))
            listHelp1.push_back(suspect);
    }
    return listHelp1;
}

// Returns a list of its own, so it can be used while the shared fighter list is still being read.
// Suspects in chains count as targets here, although they cannot be attackers.
std::vector<IFighter*> OnsiteLogic::GetTargets(const IOnsiteItemsScene& scene, const std::string& attackerFaction,
                                               bool onlyPolice) {
    std::vector<IFighter*> targets;
    // Team members come first in the result, and onlyPolice does not remove them; that flag
    // filters suspects alone, keeping those of the "__default" faction.
    if (attackerFaction != FRIENDLY_FACTION)
        for (TeamMemberObject* m : scene.teamMembers) targets.push_back(m);
    for (OnsiteItemObject* item : scene.onsiteItems) {
        auto* suspect = dynamic_cast<SuspectObject*>(item);
        if (!suspect || !Workable(*item, IsSuspect) || suspect->Faction() == attackerFaction) continue;
        if (onlyPolice && suspect->Faction() != "__default") continue;
        targets.push_back(suspect);
    }
    return targets;
}

// --- item queries

bool OnsiteLogic::Workable(const OnsiteItemObject& item, Condition condition) {
    return condition(item.OnsiteType()) && !item.Done() && item.Active();
}

// Dereferences each entry, so the scene's list must hold no null pointers when this is called.
int OnsiteLogic::CountWorkable(const IOnsiteItemsScene& scene, Condition condition) {
    return static_cast<int>(std::count_if(scene.onsiteItems.begin(), scene.onsiteItems.end(),
                                          [&](OnsiteItemObject* i) { return Workable(*i, condition); }));
}

// This, ItemsOf and ReportWrongClass let the Collect template in the header work with the scene
// and item classes, which are merely forward-declared there.
OnsiteItemType OnsiteLogic::ItemType(const OnsiteItemObject& item) { return item.OnsiteType(); }

const std::vector<OnsiteItemObject*>& OnsiteLogic::ItemsOf(const IOnsiteItemsScene& scene) { return scene.onsiteItems; }

// Does not return normally. Collect relies on the throw, since its next step would otherwise store
// a null pointer.
void OnsiteLogic::ReportWrongClass(const OnsiteItemObject& item, const char* wanted) {
    const std::string message =
        fmt::format("On-site item {0} ({1}) is not of the asked class {2}", item.onsiteItem->id, TypeName(item.OnsiteType()), wanted);
    engine::Log::Error(message);
    throw std::logic_error(message);
}

// Gives the header's GetFightables template access to the comparison, which is local to this
// source.
bool OnsiteLogic::SameFaction(const std::string& a, const std::string& b) { return EqualsIgnoreCase(a, b); }

std::vector<SuspectObject*>& OnsiteLogic::GetSuspectObjectWorkableOnsiteItemsFast(const IOnsiteItemsScene& scene,
                                                                                  Condition condition) {
    // A separate list from listHelp1, so this query does not disturb GetSuspectsFightable. Its own
    // next call does replace the contents. An item of another class is skipped here, where
    // GetSuspects would throw.
    static std::vector<SuspectObject*> suspects;
    suspects.clear();
    for (OnsiteItemObject* item : scene.onsiteItems)
        if (auto* suspect = dynamic_cast<SuspectObject*>(item); suspect && Workable(*item, condition))
            suspects.push_back(suspect);
    return suspects;
}

std::vector<SuspectObject*> OnsiteLogic::GetSuspects(const IOnsiteItemsScene& scene) {
    return GetWorkableOnsiteItems<SuspectObject>(scene, IsSuspect);
}

std::vector<InjuredObject*> OnsiteLogic::GetInjured(const IOnsiteItemsScene& scene) {
    return GetWorkableOnsiteItems<InjuredObject>(scene, IsInjured);
}

// Workable is not used because it would drop barricades that are already done.
std::vector<OnsiteItemObject*> OnsiteLogic::GetTargetsBarque(const IOnsiteItemsScene& scene) {
    std::vector<OnsiteItemObject*> out;
    for (OnsiteItemObject* item : scene.onsiteItems)
        if (item && item->Active() && item->OnsiteType() == T::TECH && item->Barque()) out.push_back(item);
    return out;
}

// Stops at the first match. With view set, an item must also be flagged showInHint, which is how
// RequiresMedicalView differs from RequiresMedical.
bool OnsiteLogic::CheckRequirement(const IOnsiteItemsScene& scene, Condition condition, bool view) {
    for (OnsiteItemObject* i : scene.onsiteItems)
        if (i->Active() && !i->Done() && condition(i->OnsiteType()) && (!view || i->onsiteItem->showInHint)) return true;
    return false;
}

// --- layout

void OnsiteLogic::BlockedByDepth(const std::vector<OnsiteItemRecord*>& records, const OnsiteItemRecord* record,
                                 int& depth, int& counter) {
    // An explicit stack instead of recursion: a long chain in a mod's file
    // cannot exhaust the call stack, and the counter bounds the walk to 11
    // records with blockers, cycles included.
    struct Frame {
        const OnsiteItemRecord* record;
        std::size_t next;
    };
    // Adds to depth and counter, so callers start both at 0. A record without blockers leaves
    // depth as it is. If A is blocked by B and B by C, which has none, A adds 2 and B adds 1. A
    // blocker reached along two paths is counted twice, so this is not the longest chain.
    if (!record || record->blockedBy.empty()) return;
    if (counter++ > 10) return;
    std::vector<Frame> stack{{record, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        bool descended = false;
        while (top.next < top.record->blockedBy.size()) {
            OnsiteItemRecord* blocker = FindRecord(records, top.record->blockedBy[top.next++]);
            // A record naming itself ends the scan of its own blocker list, though the record
            // still counts towards depth.
            if (blocker == top.record) {
                top.next = top.record->blockedBy.size();
                break;
            }
            if (!blocker || blocker->blockedBy.empty()) continue;
            if (counter++ > 10) continue;
            // push_back may move the frames and leave top dangling, so the loop is left at once
            // and top is fetched again on the next round.
            stack.push_back({blocker, 0});
            descended = true;
            break;
        }
        if (descended) continue;
        ++depth;
        stack.pop_back();
    }
}

// Walks depth first, storing a record after its blockers, then reverses the list. Without cycles a
// blocked record thus comes before whatever blocks it: for A blocked by B the result is A with
// depth 1, then B with depth 0. Unrelated records come out in reverse input order. Each record
// appears once, and unknown blocker ids are ignored.
std::vector<OnsiteLogic::BlockedOnsiteItem> OnsiteLogic::SortItems(const std::vector<OnsiteItemRecord*>& records) {
    std::vector<BlockedOnsiteItem> pushed;
    std::unordered_set<const OnsiteItemRecord*> visited;
    auto isVisited = [&](const OnsiteItemRecord* r) { return visited.count(r) > 0; };
    struct Frame {
        OnsiteItemRecord* record;
        std::size_t next;
    };
    for (OnsiteItemRecord* start : records) {
        if (!start || isVisited(start)) continue;
        visited.insert(start);
        std::vector<Frame> stack{{start, 0}};
        while (!stack.empty()) {
            Frame& top = stack.back();
            OnsiteItemRecord* blocker = nullptr;
            while (top.next < top.record->blockedBy.size()) {
                OnsiteItemRecord* b = FindRecord(records, top.record->blockedBy[top.next++]);
                if (b && !isVisited(b)) {
                    blocker = b;
                    break;
                }
            }
            if (blocker) {
                // Marked when pushed, not when finished, so a cycle cannot push the same record
                // again.
                visited.insert(blocker);
                stack.push_back({blocker, 0});
                continue;
            }
            // Fresh counters give each record its own limit of 11. Two records that block each
            // other therefore both end with depth 11.
            int depth = 0, counter = 0;
            BlockedByDepth(records, top.record, depth, counter);
            pushed.push_back({top.record, depth});
            stack.pop_back();
        }
    }
    std::reverse(pushed.begin(), pushed.end());
    return pushed;
}

// --- templates

void OnsiteLogic::SetOnsiteTemplates() {
    // Members are found in two steps, class to name and name to template, while records enter the
    // second map directly by ClassName(). The template names must match the ids registered by
    // OnsiteTemplates.
    memberClassNames = {{typeid(Policeman), "Policeman"},   {typeid(Medic), "Medic"},
                        {typeid(Fireman), "Fireman"},       {typeid(PoliceSergeant), "PoliceSergeant"},
                        {typeid(FireSergeant), "FireSergeant"}, {typeid(Doctor), "Doctor"},
                        {typeid(Dog), "Dog"},               {typeid(Soldier), "Soldier"},
                        {typeid(DefuseRobot), "DefuseRobot"}};
    onsiteTemplates = {
        {"Policeman", "SquadMemberPolice"},
        {"Medic", "SquadMemberMedical"},
        {"Fireman", "SquadMemberFire"},
        {"PoliceSergeant", "SquadMemberPoliceSergeant"},
        {"FireSergeant", "SquadMemberFireSergeant"},
        {"Doctor", "SquadMemberDoctor"},
        {"Dog", "SquadMemberDog"},
        {"Soldier", "SquadMemberSoldier"},
        {"DefuseRobot", "SquadMemberDefuseRobot"},
        {"IncidentDead", "Dead"},
        {"IncidentInjured", "Injured"},
        {"IncidentSuspect", "Suspect"},
        {"IncidentTechWork", "TechWork"},
        {"IncidentFireWork", "FireWork"},
        {"IncidentPoliceWork", "PoliceWork"},
        {"IncidentMedicalWork", "MedicalWork"},
        {"IncidentWaypoint", "Waypoint"},
        {"IncidentSearchWork", "SearchWork"},
        {"IncidentDefuseBombWork", "DefuseWork"},
    };
}

void OnsiteLogic::Initialize() {
    if (initialized) return;
    SetOnsiteTemplates();
    // Set after the maps are filled, so an exception while filling them leaves the next call free
    // to try again.
    initialized = true;
}

// Matches the exact class: a class derived from Medic but not listed gets an empty string. Nothing
// is logged here, whereas the record overload reports a miss.
std::string OnsiteLogic::TemplateFor(const TeamMember& member) {
    auto name = memberClassNames.find(typeid(member));
    if (name == memberClassNames.end()) return {};
    auto t = onsiteTemplates.find(name->second);
    return t == onsiteTemplates.end() ? std::string() : t->second;
}

std::string OnsiteLogic::TemplateFor(const OnsiteItemRecord& record) {
    auto t = onsiteTemplates.find(record.ClassName());
    if (t != onsiteTemplates.end()) return t->second;
    engine::Log::Error("No on-site template for class " + record.ClassName());
    return {};
}

// Clearing the flag along with the maps lets Initialize build them again. The member settings
// tables are untouched.
void OnsiteLogic::ResetForTests() {
    initialized = false;
    onsiteTemplates.clear();
    memberClassNames.clear();
}
