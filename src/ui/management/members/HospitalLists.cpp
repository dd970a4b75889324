/*
 * Fills the rows of the hospital and quarantine lists and decides which members each list shows
 * under the service filter. Both lists use the same row class, which draws the member's card and
 * adds a line with the remaining duties.
 */
#include "ui/management/members/HospitalLists.h"

#include <fmt/format.h>

#include "app/state/GameStateServices.h"
#include "engine/log/Log.h"
#include "ui/management/shops/RowWidgets.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {

using ObjectType = ManagementObject::ObjectType;

std::string Text(const std::string& key) { return GameStateServices::Text(key); }

std::string FormatCount(const std::string& text, int count) {
    try {
        // The pattern comes from the language texts, so it is checked only at run time; a
        // malformed one is logged and gives an empty string.
        return fmt::format(fmt::runtime(text), count);
    } catch (const fmt::format_error&) {
        engine::Log::Error("LEManager.Get string.Format");
        return {};
    }
}

bool IsSoldier(const TeamMember& member) { return dynamic_cast<const Soldier*>(&member) != nullptr; }

}  // namespace

TeamMemberInjuredLabel::TeamMemberInjuredLabel() : ListElement("TeamMemberInjuredGridLabel") {
    color = {0.12f, 0.15f, 0.22f, 1};
    SetSizeDelta({280, 72});
    SetPreferredHeight(72);
    BuildCard(*this);
    availableText = ThirdLine(*this, "AvailableText");
}

std::string TeamMemberInjuredLabel::AvailabilityText(const TeamMember& member) {
    // Sickness is tested first, so a member both ill and injured shows the quarantine's count.
    if (member.sickness) {
        const int duties = member.GetDaysToHealFroomSinkness();
        const std::string key = "text.descriptions.AvailableSinkness";
        // A missing text comes back as its key, which has no placeholder and passes through
        // formatting unchanged. With 3 duties left the row then reads "Quarantine 3".
        const std::string text = FormatCount(Text(key), duties);
        // A language without the text still says how long.
        if (text.empty() || text == key) return "Quarantine " + std::to_string(duties);
        return text;
    }
    return FormatCount(Text("text.descriptions.Available"), member.GetDaysToHeal());
}

void TeamMemberInjuredLabel::UpdateElementData(const std::shared_ptr<TeamMember>& member) {
    if (!member) return;
    // Humans with their base efficiencies, dogs and robots with gear and vehicle counted.
    FillCard(*member, true);
    availableText->SetText(AvailabilityText(*member));
}

bool TeamMemberHospital::IsFiltered(const std::shared_ptr<TeamMember>& member) const {
    if (!member) return true;
    // Soldiers are left out even under NONE, which shows all other members.
    if (IsSoldier(*member)) return FilterMode != ObjectType::ARMY;
    return FilterMode != ObjectType::NONE && FilterMode != member->type;
}

bool TeamMemberPandemic::IsFiltered(const std::shared_ptr<TeamMember>& member) const {
    if (!member) return true;
    // Soldiers get no special case here: NONE lists them too.
    return FilterMode != ObjectType::NONE && FilterMode != member->type;
}

void HospitalLists::RegisterTemplates() {
    RowWidgets::RegisterTemplate<TeamMemberInjuredLabel>();
}
