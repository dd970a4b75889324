/*
 * Builds one line of text from two sources: the counts come from the panel's own on-site list, the
 * stage name and pointer state from the side picture currently in use.
 */
#include "ui/duty/reports/OnsiteViewReport.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "onsite/stage/OnsiteScene.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/scenes/OnsitePanelPicture.h"
#include "ui/duty/scenes/SimpleOnSite.h"

// The side view drawn and whether the pointer points into it.
std::string OnsiteViewReport(const IncidentInfo& panel) {
    if (panel.shownView != IncidentInfo::View::onsite) return {};
    OnsitePanelPicture* picture = OnsitePanelPicture::Current();
    // No picture and a picture that draws nothing both give a null stage, printed as a dash.
    OnsiteScene* stage = picture ? picture->Drawn() : nullptr;
    const SimpleOnSite& list = *panel.simpleOnSite;
    const bool listShown = list.lineCanvas && list.lineCanvas->activeInHierarchy();
    // The locked figure counts item tags whose lock icon is itself switched on, even while the
    // list is hidden; the lines figure falls back to 0 without a canvas.
    return fmt::format(" list={} squads={} members={} items={} locked={} lines={}", listShown ? "shown" : "hidden",
                       list.currentOnsiteSquads.size(), list.teamMemberTags.size(), list.itemTags.size(),
                       std::count_if(list.itemTags.begin(), list.itemTags.end(),
                                     [](const auto& tag) { return tag.second->lockIcon->activeSelf(); }),
                       list.lineCanvas ? list.lineCanvas->lines.size() : 0) +
           " stage=" + (stage ? stage->gameObject()->name : std::string("-")) + " pointer " +
           (picture && picture->PointerOver() ? "in" : "out");
}
