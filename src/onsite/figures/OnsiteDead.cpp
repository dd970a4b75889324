/*
 * Fills the tooltip of a dead body from its item record and the texts of the stage's incident.
 * Each lookup has a fallback, so a body without an object, a stage or a name still gets a tooltip.
 */
#include "onsite/figures/OnsiteDead.h"

#include <fmt/format.h>

#include "app/state/LEManager.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/stage/IStageIncident.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/figures/OnsiteTooltip.h"

OnsiteTooltip* OnsiteDead::DisplayInfo() {
    if (!tooltipTrigger) return nullptr;
    OnsiteTooltip& t = *tooltipTrigger;
    // A tooltip already on show is handed back as it is; its texts are filled again only after it
    // has been hidden.
    if (t.displayed) return &t;
    std::string keyPart;
    if (deadObject)
        if (auto* stage = dynamic_cast<OnsiteScene*>(deadObject->onsiteScene)) keyPart = stage->Incident().LocKeyPart();
    // The id is the second half of the text key: key part "a" with an empty id looks up "a.dead".
    const std::string id = deadObject && !deadObject->onsiteItem->id.empty() ? deadObject->onsiteItem->id : "dead";
    // The scene's text for the person under their name; without one, what they are.
    t.text = keyPart.empty() ? std::string() : LEManager::Get(fmt::format("{0}.{1}", keyPart, id));
    if (t.text.empty()) t.text = LEManager::Get("text.descriptions.Dead");
    std::string fullName;
    if (deadObject)
        if (const InjuredRecord* person = deadObject->onsiteItem->AsInjured()) fullName = person->fullName;
    // The injured record is tried first; the suspect record counts only if that gave no name.
    if (deadObject && fullName.empty())
        if (const SuspectRecord* person = deadObject->onsiteItem->AsSuspect()) fullName = person->fullName;
    t.name = fullName.empty() ? t.text : fullName;
    t.textColor = "#0feabb";
    t.textSize = 16;
    t.textAlignment = engine::TextAnchor::MiddleCenter;
    t.status = LEManager::Get("text.descriptions.Dead");
    t.blockedBy = deadObject ? deadObject->GetBlockerName() : std::string();
    t.skills.clear();
    t.ShowTooltip();
    return &t;
}
