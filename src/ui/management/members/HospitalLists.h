#pragma once
// The members who cannot be assigned for some duties: the hospital (injured)
// and the quarantine (ill during the pandemic), two lists under the reserve
// of the member panel, both with one row class showing the member's card and
// the duties until it is available again. Each view is shown only while its
// list has a member; the member panel fills them and sets their filter.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/catalogue/ManagementObject.h"
#include "model/people/TeamMember.h"
#include "ui/management/shops/ShopPanelBase.h"
#include "ui/management/members/MemberCard.h"
#include "ui/toolkit/lists/ListView.h"

// The member panel's chosen order, shared by all its lists.
bool MembersBefore(const PersonResource* a, const PersonResource* b);

// A list of the member panel: its rows in the panel's order.
template <class T, class Row>
class MemberList : public ShopList<T, Row> {
protected:
    bool Before(const T& a, const T& b) const override { return MembersBefore(a.get(), b.get()); }
};

class TeamMemberInjuredLabel : public ListElement<std::shared_ptr<TeamMember>>, public MemberCard {
public:
    static constexpr const char* kTemplate = "TeamMemberInjuredGridLabel";

    TeamMemberInjuredLabel();
    void UpdateElementData(const std::shared_ptr<TeamMember>& member) override;

    // "Available in N duties": the quarantine's count for an ill member, the
    // hospital's for an injured one.
    static std::string AvailabilityText(const TeamMember& member);

    std::shared_ptr<engine::Text> availableText;
};

class TeamMemberHospital : public MemberList<std::shared_ptr<TeamMember>, TeamMemberInjuredLabel> {
public:
    // Soldiers are shown only under ARMY; others under their own service or NONE.
    bool IsFiltered(const std::shared_ptr<TeamMember>& member) const override;
};

class TeamMemberPandemic : public MemberList<std::shared_ptr<TeamMember>, TeamMemberInjuredLabel> {
public:
    bool IsFiltered(const std::shared_ptr<TeamMember>& member) const override;
};

struct HospitalLists {
    static void RegisterTemplates();
};
