/*
 * Ties a team member's view to its TeamMemberObject. SetTeamMemberObject subscribes to the
 * object's status and damage events, which then put the translated status into the tooltip and
 * start the blink. DisplayInfo fills the same tooltip on request from the stored object and
 * member.
 */
#include "onsite/views/OnsiteTeamMember.h"

#include "app/LEManager.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "onsite/items/TeamMemberObject.h"
#include "onsite/views/OnsiteTooltip.h"

// The enum value is the index, so the names must stay in the enum's order up to REPRIMAND. Index 1
// gives "text.onsiteStatus.RETURNING"; a value out of range gives an empty key.
std::string OnsiteTeamMember::StatusKey(OnsiteStatusType status) {
    static const char* const names[] = {"THINKING",   "RETURNING",          "FIGHTING", "AIDING",
                                        "WORKING",    "WRITING_TICKET",     "EXTINGUISHING_FIRE",
                                        "MOVING",     "TRANSPORTING_INJURED", "HANDCUFFING",
                                        "TRANSPORTING_SUSPECT", "REPRIMAND"};
    const int i = static_cast<int>(status);
    return i >= 0 && i <= static_cast<int>(OnsiteStatusType::REPRIMAND) ? std::string("text.onsiteStatus.") + names[i]
                                                                        : std::string();
}

void OnsiteTeamMember::SetTeamMemberObject(TeamMemberObject* object) {
    teamMemberObject = object;
    member = object ? object->member : nullptr;
    // The old subscriptions go first, so a view given another object stops hearing the earlier
    // one; passing null only unbinds.
    status_.Disconnect();
    damage_.Disconnect();
    if (object) {
        // The callbacks look the view up through this handle at each event and do nothing when it
        // yields null, instead of keeping a bare pointer to the view.
        engine::Handle<engine::Component> self(this);
        status_ = object->StatusChanged.Subscribe([self](OnsiteStatusType status) {
            auto* view = dynamic_cast<OnsiteTeamMember*>(self.Get());
            if (view && view->tooltipTrigger) view->tooltipTrigger->SetStatus(LEManager::Get(StatusKey(status)));
        });
        damage_ = object->DamageTaken.Subscribe([self] {
            if (auto* view = dynamic_cast<OnsiteTeamMember*>(self.Get())) view->DamageBlink();
        });
    }
    ResetColor();
}

void OnsiteTeamMember::OnDisable() {
    OnsiteUnit::OnDisable();
    ResetColor();
}

OnsiteTooltip* OnsiteTeamMember::DisplayInfo() {
    if (!tooltipTrigger) return nullptr;
    OnsiteTooltip& t = *tooltipTrigger;
    t.name = member && member->appearance ? member->appearance->FullName() : std::string();
    t.text.clear();
    t.skills.clear();
    t.blockedBy.clear();
    if (teamMemberObject && teamMemberObject->curentStatus)
        t.status = LEManager::Get(StatusKey(*teamMemberObject->curentStatus));
    return &t;
}
