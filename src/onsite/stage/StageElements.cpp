/*
 * Carries the active flag from the incident's elements over to the stage's own records, matched by
 * id. It only switches flags on, never off.
 */
#include "onsite/stage/StageElements.h"

#include <algorithm>

#include "onsite/items/OnsiteItemObject.h"
#include "onsite/stage/IStageIncident.h"
#include "onsite/stage/OnsiteScene.h"

namespace StageElements {

void TakeSwitchedOnElements(OnsiteScene& stage) {
    // An item that is active, was spawned before or is done must not be switched on again.
    const auto waiting = [](const OnsiteItemObject& item) { return !item.Active() && !item.WasSpawned && !item.Done(); };
    if (std::none_of(stage.onsiteItems.begin(), stage.onsiteItems.end(),
                     [&](const OnsiteItemObject* item) { return waiting(*item); }))
        return;
    for (const std::shared_ptr<OnsiteItemRecord>& element : stage.Incident().Items()) {
        if (!element || !element->isActive) continue;
        for (OnsiteItemObject* item : stage.onsiteItems)
            if (item->onsiteItem->id == element->id && waiting(*item)) {
                // Only the first waiting item with this id is switched on per element.
                item->onsiteItem->isActive = true;
                break;
            }
    }
}

}  // namespace StageElements
