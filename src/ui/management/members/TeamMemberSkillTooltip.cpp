/*
 * Turns a team member into an ordered list of skill lines for display. GetSkills looks at the
 * member's class to decide which parts are wanted, and CreateSkillsList gathers one value for each
 * kind in the Efficiencies table, names it through the text function and puts the class skill,
 * heading and driving lines in front. The values come either from the member's base figures or
 * from a function the caller passes in. The member is only read.
 */
#include "ui/management/members/TeamMemberSkillTooltip.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "app/state/GameStateServices.h"
#include "app/state/LEManager.h"
#include "engine/log/Log.h"
#include "model/people/TeamMember.h"

using ObjectType = ManagementObject::ObjectType;

SeamFn<std::string(std::string_view)> TeamMemberSkillTooltip::text{"TeamMemberSkillTooltip::text", [](std::string_view key) {
    return GameStateServices::Text(key);
}};

// The order here is the order of the bars on screen. CreateSkillsList keeps its values and names
// parallel to this table by index, so a new kind needs just one entry here.
const std::vector<TeamMemberSkillTooltip::Efficiency>& TeamMemberSkillTooltip::Efficiencies() {
    static const std::vector<Efficiency> list = {
        {"text.descriptions.Suspects", OnsiteItemType::SUSPECT},
        {"text.descriptions.Injured", OnsiteItemType::INJURED},
        {"text.descriptions.Critically injured", OnsiteItemType::DYING},
        {"text.descriptions.Fire", OnsiteItemType::FIRE},
        {"text.descriptions.Technical", OnsiteItemType::TECH},
        {"text.descriptions.Search", OnsiteItemType::SEARCH},
        {"text.descriptions.Bomb", OnsiteItemType::BOMB},
    };
    return list;
}

// Police and army share accuracy. Any other type gets an empty key with 0, and the 0 is what makes
// CreateSkillsList leave the line out.
std::pair<std::string, float> TeamMemberSkillTooltip::ClassSkill(const TeamMember& member) {
    switch (member.type) {
        case ObjectType::MEDICAL: return {"text.descriptions.skillMedical", member.firstAid};
        case ObjectType::FIRE: return {"text.descriptions.skillFire", member.technicalSkill};
        case ObjectType::POLICE:
        case ObjectType::ARMY: return {"text.descriptions.skillPolice", member.accuracy};
        default: return {{}, 0.0f};
    }
}

std::vector<Skill> TeamMemberSkillTooltip::CreateSkillsList(const TeamMember& member,
                                                             const WorkReduction& workReduction, bool baseEfficiency,
                                                             bool allEfficiencies, bool drivingAndHeading) {
    // For a medic with firstAid 0.6 and both flags set, the result is ten lines: driving, the
    // medical skill, the heading, then the seven efficiencies.
    const auto [classKey, classValue] = ClassSkill(member);
    const std::vector<Efficiency>& kinds = Efficiencies();
    std::vector<float> values;
    // Calling an empty std::function throws, so without a WorkReduction each value counts as 0.
    for (const Efficiency& e : kinds)
        values.push_back(baseEfficiency ? member.GetBaseEfficiency(static_cast<int>(e.type))
                                        : (workReduction ? workReduction(member, e.type) : 0.0f));
    // Named by their texts: a language that names two kinds alike would
    // merge their lines, so the names are made unique (and the clash logged).
    std::vector<std::string> names;
    for (const Efficiency& e : kinds) names.push_back(text(e.key));
    // Sorting is done on a copy because std::unique drops only neighbouring repeats, while names
    // must stay in the table's order to match values.
    std::vector<std::string> distinct = names;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    if (distinct.size() < kinds.size()) {
        engine::Log::Error("Probly you add same names in skills check keys");
        engine::Log::Error("LEManager.CurrentLocSet=" + LEManager::CurrentLocSet());
        for (std::size_t i = 0; i < kinds.size(); ++i) engine::Log::Error(std::string(kinds[i].key) + "=" + names[i]);
        // All seven names get a suffix, not just the clashing ones. It is the position from 1 in a
        // fully transparent colour, so Fire, fourth in the table, gets an unseen 4: the strings
        // differ but look the same.
        for (std::size_t i = 0; i < kinds.size(); ++i)
            names[i] += fmt::format("<color=#00000000>{}</color>", i + 1);
    }

    std::vector<Skill> lines;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (allEfficiencies || values[i] > 0) lines.emplace_back(names[i], values[i], EfficiencyMaxValue);
    // The front lines are inserted in reverse of their display order, each pushing the earlier
    // ones down.
    if (classValue != 0) lines.insert(lines.begin(), Skill(text(classKey), classValue, 1, false, "{0:P0}"));
    if (drivingAndHeading) {
        // The heading goes after the class skill if there is one, at index 1, and otherwise at 0.
        // The driving line then goes in at 0 and moves both down by one.
        const std::size_t firstEfficiency = classValue != 0 ? 1 : 0;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(std::min(firstEfficiency, lines.size())),
                     Skill(text("text.descriptions.Efficiencies"), true));
        lines.insert(lines.begin(), Skill(text("text.descriptions.Driving"), member.drivingSkill, 1, false, "{0:P0}"));
    }
    return lines;
}

std::vector<Skill> TeamMemberSkillTooltip::GetSkills(const TeamMember& member, const WorkReduction& workReduction,
                                                      bool baseEfficiency) {
    const bool full = !dynamic_cast<const Dog*>(&member) && !dynamic_cast<const DefuseRobot*>(&member);
    return CreateSkillsList(member, workReduction, baseEfficiency, full, full);
}

// The whole list is replaced, so lines from a member shown before don't linger.
void TeamMemberSkillTooltip::SetTooltipDescription(const TeamMember& member, std::vector<Skill>& tooltipSkills,
                                                   const WorkReduction& workReduction, bool baseEfficiency) {
    tooltipSkills = GetSkills(member, workReduction, baseEfficiency);
}

// Members outside police and army still get a line, with an empty name and value 0, so the caller
// has a Skill in every case.
Skill TeamMemberSkillTooltip::TeamMemberToSkills(const TeamMember& member) {
    if (member.type == ObjectType::POLICE || member.type == ObjectType::ARMY)
        return Skill(text("management.teammember.skill.police"), member.accuracy, 1);
    return Skill(std::string(), 0, 1);
}

// An empty list counts as all zero, as std::all_of is true for no elements.
bool TeamMemberSkillTooltip::CheckIfSkillsIsAllZero(const std::vector<Skill>& skills) {
    return std::all_of(skills.begin(), skills.end(), [](const Skill& s) { return s.value == 0; });
}
