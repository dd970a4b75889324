/*
 * Connects the member and vehicle views to code that reaches them only through hooks. Install
 * publishes one object behind the IMemberViews interface, and its calls look up the live panels
 * each time, doing nothing where a panel does not exist. InstallSkillLines sets the function that
 * gives the duty screen's crew tags their skill lines.
 */
#include "ui/management/members/MemberViewsSeam.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "onsite/rules/OnsiteLogic.h"
#include "ui/duty/unitpanels/UnitRows.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/management/members/TeamMemberPanel.h"
#include "ui/management/members/TeamMemberTag.h"
#include "ui/management/shell/ShellWidgets.h"
#include "ui/management/members/TeamMemberSkillTooltip.h"
#include "ui/management/squads/SquadsPanel.h"
#include "ui/management/shops/VehiclePanel.h"

namespace {

// The member and vehicle information views of the shops, as the controller
// and the shell reach them.
class ShopInfoViews : public IMemberViews {
public:
    void SetBlockByOnlyViewMode(bool viewOnly) override {
        if (TeamMemberPanel* members = TeamMemberPanel::instance()) members->SetBlockByOnlyViewMode(viewOnly);
    }
    bool BlockLeftRight() const override { return TeamMemberTagShow::blockLeftRight; }
    // The gear view is updated in both cases; gearShopOnly leaves the member shop's view as it
    // was.
    void ShowMember(const std::shared_ptr<TeamMember>& member, bool gearShopOnly) override {
        MemberInfoViews* views = MemberInfoViews::instance();
        if (!views) return;
        if (!gearShopOnly && views->teamMemberTagShow) views->teamMemberTagShow->UpdateView(member);
        if (views->gearTeamMemberTagShow) views->gearTeamMemberTagShow->UpdateView(member);
    }
    void ShowVehicleOfSquad(const std::shared_ptr<Squad>& squad) override {
        if (VehiclePanel* panel = VehiclePanel::instance(); panel && panel->vehicleTagShow)
            panel->vehicleTagShow->UpdateView(squad);
    }
    // Searches the tags of every squad row, since the member's squad is not given. Squads without
    // a row are passed over, and a tag matches only if it holds the same member object.
    void UnmarkMemberTag(const std::shared_ptr<TeamMember>& member) override {
        SquadsPanel* panel = SquadsPanel::instance();
        if (!panel || !member) return;
        for (const auto& squad : panel->Items())
            if (NewSquadLabel* row = panel->RowOfSquad(squad))
                for (TeamMemberTag* tag : row->MemberTags())
                    if (tag->Element == member) {
                        tag->ToggleSelectMember(false);
                        tag->ToggleSelectGear(false);
                    }
    }
};

}  // namespace

void MemberViewsSeam::Install() {
    // A static object, because memberViews keeps a bare pointer to it after this function returns.
    // A second call sets the same pointer again.
    static ShopInfoViews infoViews;
    ManagementSeams::memberViews = &infoViews;
}

void MemberViewsSeam::InstallSkillLines() {
    // The duty screen's crew tags show a member's skill lines as these screens build them.
    SelectedUnitTeamMemberTag::memberSkills = [](const TeamMember& member) {
        std::vector<Skill> lines;
        // The false asks for lines that are not base efficiencies, for members with and without
        // skills alike, unlike the member card, which flips the flag between them.
        TeamMemberSkillTooltip::SetTooltipDescription(
            member, lines, [](const TeamMember& m, OnsiteItemType t) { return OnsiteLogic::GetWorkReduction(m, t); },
            false);
        return lines;
    };
}
