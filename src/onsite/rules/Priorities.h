#pragma once
// The choice of a member's next item: the workers' limit per item kind, the
// swap margin against weaker workers, the distance bonus and the random
// tie-breaker. Main thread only (one shared scratch list).
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "model/catalogue/OnsiteItemType.h"

class OnsiteItemObject;
class Squad;
class TeamMember;
class TeamMemberObject;

class Priorities {
public:
    static constexpr float RANDOM_BIAS = 0.01f;
    static constexpr float DISTANCE_BONUS = 0.1f;
    static constexpr float MAX_BONUS = 0.11f;
    static constexpr float SWAP_MARGIN = 0.121f;
    static constexpr float DISTANCE_SCALE = 1.0f / 16.0f;

    static int WorkLimit(OnsiteItemType type);

    static OnsiteItemObject* GetMaxPriorityObject(const TeamMember* member, TeamMemberObject* memberObject,
                                                  std::optional<engine::Vector3> position, const Squad* squad,
                                                  const std::vector<OnsiteItemObject*>* items, bool onlyCurrentItems);
    // Also stores the result in the item's tempPriority.
    static float EffectivePriority(const TeamMember& member, std::optional<engine::Vector3> position,
                                   const Squad* squad, OnsiteItemObject& item, bool onlyCurrentItems);
    static float EffectivePriorityBase(const TeamMember& member, std::optional<engine::Vector3> position,
                                       const Squad* squad, OnsiteItemObject& item, bool onlyCurrentItems);
    // An unarmed member facing a real fighter is threatened by the first one and takes no work.
    static bool RunFromFight(const std::vector<OnsiteItemObject*>& items, TeamMemberObject* member);
    // By the item's OnlyFor; a value out of range (or an unknown item kind)
    // is logged once per item and no squad handles it.
    static bool CanSquadHandelObject(OnsiteItemObject& item, const Squad* squad);
    static bool ShouldChangeMember(float mine, float other) { return other < mine - SWAP_MARGIN; }
    static float GetMemberTaskPriority(const TeamMemberObject* member);
    static bool CheckOtherMemberPriorities(OnsiteItemObject& item, float priority);

private:
    static inline std::vector<OnsiteItemObject*> onsiteItemsTmp;
};
