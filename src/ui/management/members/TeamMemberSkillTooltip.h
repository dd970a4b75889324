#pragma once
// The one builder of a team member's skill lines, wherever a member is shown
// with its abilities: driving and the class skill as percentages, a heading,
// and the seven on-site efficiencies as bars out of 4. Dogs and robots get
// only the efficiencies they have.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Seam.h"
#include "model/catalogue/OnsiteItemType.h"
#include "model/people/Skill.h"

class TeamMember;
class TooltipTrigger;

class TeamMemberSkillTooltip {
public:
    static constexpr float EfficiencyMaxValue = 4;
    // A member's efficiency for one kind of on-site work (with its gear and vehicle).
    using WorkReduction = std::function<float(const TeamMember&, OnsiteItemType)>;
    // The texts the lines are named with (the language's by default).
    static SeamFn<std::string(std::string_view)> text;

    struct Efficiency {
        const char* key;
        OnsiteItemType type;
    };
    static const std::vector<Efficiency>& Efficiencies();

    static std::vector<Skill> CreateSkillsList(const TeamMember& member, const WorkReduction& workReduction,
                                               bool baseEfficiency, bool allEfficiencies, bool drivingAndHeading);
    // Both further flags are set except for a police dog or a defuse robot.
    static std::vector<Skill> GetSkills(const TeamMember& member, const WorkReduction& workReduction,
                                        bool baseEfficiency);
    // The trigger's skill list gets the member's lines.
    static void SetTooltipDescription(const TeamMember& member, std::vector<Skill>& tooltipSkills,
                                      const WorkReduction& workReduction, bool baseEfficiency);
    static Skill TeamMemberToSkills(const TeamMember& member);
    static bool CheckIfSkillsIsAllZero(const std::vector<Skill>& skills);
    // The class skill's name key and value by the member's service; an empty key for none.
    static std::pair<std::string, float> ClassSkill(const TeamMember& member);
};
