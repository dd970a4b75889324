/*
 * Forwards show, hide and refresh of one tooltip record to the window behind the shared seam, with
 * the displayed flag deciding which hides and refreshes get through.
 */
#include "onsite/figures/OnsiteTooltip.h"

#include <fmt/format.h>

Seam<IOnsiteTooltipWindow> OnsiteTooltip::window{"OnsiteTooltip::window"};

void OnsiteTooltip::ShowTooltip() {
    displayed = true;
    window.Get().Show(*this);
}

void OnsiteTooltip::HideToolTip() {
    // Lets hiding be asked twice: a unit's OnDestroy and this component's own both lead here, and
    // the window hears of it once.
    if (!displayed) return;
    displayed = false;
    window.Get().Hide(*this);
}

void OnsiteTooltip::UpdateTooltip() {
    if (displayed) window.Get().Refresh(*this);
}

void OnsiteTooltip::SetStatus(const std::string& value) {
    status = value;
    UpdateTooltip();
}

std::string OnsiteTooltip::Describe() const {
    std::string out = fmt::format("Onsite tooltip name={} status={} blockedBy={}", name.empty() ? "-" : name,
                                  status.empty() ? "-" : status, blockedBy.empty() ? "-" : blockedBy);
    // Values are rounded to whole numbers here: a rate of 2.6 out of 4 logs as 3/4.
    for (const OnsiteTooltipSkill& s : skills) out += fmt::format(" [{} {:.0f}/{:.0f}]", s.name, s.value, s.maxValue);
    if (!teamMembers.empty()) out += fmt::format(" members={}", teamMembers.size());
    return out;
}

void OnsiteTooltip::OnDestroy() { HideToolTip(); }
