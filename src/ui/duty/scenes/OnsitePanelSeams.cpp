/*
 * Sets the side view's panel and tooltip window to function-local statics, so the stored pointers
 * outlive this call and repeated calls set the same objects.
 */
#include "ui/duty/scenes/OnsitePanelSeams.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "onsite/stage/OnsiteScene.h"
#include "ui/duty/scenes/OnsitePanelPicture.h"

void OnsitePanelSeams::Install() {
    static DutyOnsitePanel onsitePanel;
    OnsiteView::panel = &onsitePanel;
    static DutyOnsiteTooltipWindow onsiteTooltips;
    OnsiteTooltip::window = &onsiteTooltips;
}
