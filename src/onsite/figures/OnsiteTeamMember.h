#pragma once
// A team member's display: its tooltip follows the member's on-site status,
// it blinks when the member is hit.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "onsite/figures/OnsiteUnit.h"

struct OnsiteTooltipSkill;
class TeamMember;
class TeamMemberObject;

class OnsiteTeamMember : public OnsiteUnit {
public:
    TeamMemberObject* teamMemberObject = nullptr;
    std::shared_ptr<TeamMember> member;

    void SetTeamMemberObject(TeamMemberObject* object);
    void OnDisable() override;
    OnsiteTooltip* DisplayInfo() override;
    // The status line's text key of a status (thinking and working both read
    // "text.descriptions.Resolving"); throws std::out_of_range for a value
    // outside the enumeration.
    static std::string StatusKey(OnsiteStatusType status);
    // The tooltip's value lines: driving for people, then the on-site work rates.
    static constexpr float kEfficiencyMax = 4;
    static std::vector<OnsiteTooltipSkill> SkillLines(const TeamMember& member);

private:
    engine::Subscription status_, damage_;
};
