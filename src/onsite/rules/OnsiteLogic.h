#pragma once
// The on-site rules: how fast a member works on an item kind, how much it
// wants an item, whether a suspect fights, who fights whom, the order of
// items by their blocks, and the pool templates of on-site objects. The data
// is built once at start-up and never changed. Main thread only: the fast
// queries hand back shared scratch lists.
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "model/catalogue/OnsiteItemType.h"
#include "onsite/items/OnsiteRecords.h"
#include "onsite/items/WorkType.h"

class EquipmentType;
class GearType;
class IFighter;
class InjuredObject;
class IOnsiteItemsScene;
class OnsiteItemObject;
class SuspectObject;
class TeamMember;
class TeamMemberObject;
class VehicleType;
struct MembersSettings;

class OnsiteLogic {
public:
    static constexpr float INJURED_THRESHOLD = 50;
    static constexpr const char* FRIENDLY_FACTION = "FRIENDLY";

    struct BlockedOnsiteItem {
        OnsiteItemRecord* onsiteItem = nullptr;
        int blockDepth = 0;
    };
    using Condition = bool (*)(OnsiteItemType);

    // --- the per-kind tables: 14 tables, 18 item kinds each
    static void InitMembersSettings();
    static const MembersSettings& Settings();

    // --- type predicates
    static bool IsSuspect(OnsiteItemType t);
    static bool IsSuspectThatCanFight(OnsiteItemType t);
    static bool IsSuspectInChains(OnsiteItemType t);
    static bool NeedPoliceTransport(OnsiteItemType t);
    static bool IsInjured(OnsiteItemType t);
    static bool IsInjuredHeavy(OnsiteItemType t);
    static bool IsInjuredUnstable(OnsiteItemType t);
    static bool NeedMedicTransport(OnsiteItemType t);
    static bool IsDead(OnsiteItemType t);
    static bool IsFireWork(OnsiteItemType t);
    static bool IsTechWork(OnsiteItemType t);
    static bool IsPoliceWork(OnsiteItemType t);
    static bool IsMedicalWork(OnsiteItemType t);
    static bool IsSearch(OnsiteItemType t);
    static bool IsOnsiteSearch(OnsiteItemType t);
    static bool IsBomb(OnsiteItemType t);
    static bool IsWork(OnsiteItemType t);
    static bool RequiresPolice(OnsiteItemType t);
    static bool RequiresMedical(OnsiteItemType t);
    static bool RequiresFire(OnsiteItemType t);
    static WorkType GetWorkType(OnsiteItemType t);
    static std::string TypeName(OnsiteItemType t);

    // --- rules
    // What the rules ask of a member's class.
    struct MemberKind {
        bool fireman = false;       // fire fighters, sergeants included
        bool dogOrSoldier = false;  // they take calm suspects on at a fixed priority
    };
    static MemberKind KindOf(const TeamMember& member);
    static float GetWorkReduction(const TeamMember& member, OnsiteItemType type);
    // For an outfit being planned (squad editor); no gear or vehicle adds 0.
    static float GetWorkReduction(const TeamMember& member, OnsiteItemType type, const GearType* gear,
                                  const VehicleType* vehicle);
    static float GetWorkPriority(const TeamMember& member, const OnsiteItemObject& item);
    // The same with the member's work reduction for the item's kind already known.
    static float GetWorkPriority(const TeamMember& member, const OnsiteItemObject& item, float workReduction);
    static bool FightDecision(const SuspectObject& suspect);
    // P = a (1 - a (2 - h/100 - sqrt(A/T))); a target side of 0 is its own case.
    static float FightProbability(float aggressiveness, float health, float attackers, float targets);
    static float WeaponStatSum(const IOnsiteItemsScene& scene, bool attackerSide, const std::string& faction);
    static bool NeedDoctor(const InjuredRecord& injured, const TeamMember& member);

    // --- fighters
    static std::vector<IFighter*>& GetSuspectsFightable(const IOnsiteItemsScene& scene, const std::string& faction);
    static std::vector<IFighter*> GetTargets(const IOnsiteItemsScene& scene, const std::string& attackerFaction,
                                             bool onlyPolice);

    // --- item queries
    static bool Workable(const OnsiteItemObject& item, Condition condition);
    static OnsiteItemType ItemType(const OnsiteItemObject& item);
    static int CountWorkable(const IOnsiteItemsScene& scene, Condition condition);
    static bool CheckRequirement(const IOnsiteItemsScene& scene, Condition condition, bool view);
    // The workable items meeting the condition, each as T: an item of another
    // class meeting it is the caller's fault (std::logic_error, never a null entry).
    template <class T>
    static std::vector<T*> GetWorkableOnsiteItems(const IOnsiteItemsScene& scene, Condition condition) {
        return Collect<T>(scene, condition, true);
    }
    // The same over every item meeting the condition, done or inactive too.
    template <class T>
    static std::vector<T*> GetAllOnsiteItems(const IOnsiteItemsScene& scene, Condition condition) {
        return Collect<T>(scene, condition, false);
    }
    template <class T>
    static int GetWorkableOnsiteItemsCount(const IOnsiteItemsScene& scene, Condition condition) {
        return static_cast<int>(Collect<T>(scene, condition, true).size());
    }
    // The workable suspects meeting the condition, in list order, in one shared list.
    static std::vector<SuspectObject*>& GetSuspectObjectWorkableOnsiteItemsFast(const IOnsiteItemsScene& scene,
                                                                                Condition condition);
    static std::vector<SuspectObject*> GetSuspects(const IOnsiteItemsScene& scene);
    static std::vector<InjuredObject*> GetInjured(const IOnsiteItemsScene& scene);
    // The active barricades (TECH items with the barque flag), done or not.
    static std::vector<OnsiteItemObject*> GetTargetsBarque(const IOnsiteItemsScene& scene);
    // The fighters of a list, of the faction (ignoring case) when one is given, in one shared list.
    template <class T>
    static std::vector<IFighter*>& GetFightables(const std::vector<T*>& list, const std::string& faction) {
        fightables.clear();
        for (T* fighter : list)
            if (fighter && (faction.empty() || SameFaction(fighter->Faction(), faction))) fightables.push_back(fighter);
        return fightables;
    }
    static bool SameFaction(const std::string& a, const std::string& b);
    static int CountItemsForMedics(const IOnsiteItemsScene& scene) { return CountWorkable(scene, RequiresMedical); }
    static int CountItemsForPolice(const IOnsiteItemsScene& scene) { return CountWorkable(scene, RequiresPolice); }
    static int CountSuspectInChains(const IOnsiteItemsScene& scene) { return CountWorkable(scene, IsSuspectInChains); }
    static int GetInjuredToTransportCount(const IOnsiteItemsScene& scene) { return CountWorkable(scene, NeedMedicTransport); }
    static int GetSuspectsToTransportCount(const IOnsiteItemsScene& scene) { return CountWorkable(scene, NeedPoliceTransport); }
    static int GetInjuredCount(const IOnsiteItemsScene& scene) { return CountWorkable(scene, IsInjured); }
    static int GetSuspectCount(const IOnsiteItemsScene& scene) { return CountWorkable(scene, IsSuspect); }
    static int GetDeadCount(const IOnsiteItemsScene& scene) { return CountWorkable(scene, IsDead); }
    static bool RequiresSearch(const IOnsiteItemsScene& scene) { return CheckRequirement(scene, IsSearch, false); }
    static bool RequiresPolice(const IOnsiteItemsScene& scene) { return CheckRequirement(scene, RequiresPolice, false); }
    static bool RequiresMedical(const IOnsiteItemsScene& scene) { return CheckRequirement(scene, RequiresMedical, false); }
    static bool RequiresMedicalView(const IOnsiteItemsScene& scene) { return CheckRequirement(scene, RequiresMedical, true); }
    static bool RequiresFire(const IOnsiteItemsScene& scene) { return CheckRequirement(scene, RequiresFire, false); }

    // --- layout
    static std::vector<BlockedOnsiteItem> SortItems(const std::vector<OnsiteItemRecord*>& records);
    static void BlockedByDepth(const std::vector<OnsiteItemRecord*>& records, const OnsiteItemRecord* record,
                               int& depth, int& counter);

    // --- pool templates, keyed by exact class
    static void Initialize();
    static bool Initialized() { return initialized; }
    // The template of a member's exact class or of a record's class; empty when it has none.
    static std::string TemplateFor(const TeamMember& member);
    static std::string TemplateFor(const OnsiteItemRecord& record);
    static void ResetForTests();

private:
    template <class T>
    static std::vector<T*> Collect(const IOnsiteItemsScene& scene, Condition condition, bool workableOnly);
    static const std::vector<OnsiteItemObject*>& ItemsOf(const IOnsiteItemsScene& scene);
    static void ReportWrongClass(const OnsiteItemObject& item, const char* wanted);
    static void SetOnsiteTemplates();
    static inline bool initialized = false;
    static inline std::map<std::string, std::string> onsiteTemplates;
    static inline std::map<std::type_index, std::string> memberClassNames;
    static inline std::vector<IFighter*> listHelp1, fightables;
};

template <class T>
std::vector<T*> OnsiteLogic::Collect(const IOnsiteItemsScene& scene, Condition condition, bool workableOnly) {
    std::vector<T*> out;
    for (OnsiteItemObject* item : ItemsOf(scene)) {
        if (!item || (workableOnly ? !Workable(*item, condition) : !condition(ItemType(*item)))) continue;
        T* as = dynamic_cast<T*>(item);
        if (!as) ReportWrongClass(*item, typeid(T).name());
        out.push_back(as);
    }
    return out;
}
